// TrpBandObjectNames: the components on a report's bands by user name (ASCII letter case aside),
// kept so that checking a name costs the few objects of that name, not a walk over every component:
// reading a template of N components checks N names.  Each object is kept under the name it had
// when the report was last told of it: when it joined or left a band of the report, when its band
// joined or left the report, when its user name changed.  The bands and their objects tell the
// report's list (TrpCustomReport::ObjectNames); the report asks it (FindUserName).
//
// Names are compared as every user name is (EqualText): the answers are the objects' own, read
// when asked, so an object kept under a stale name is never answered for it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/strings/text_hash.h"

class TrpComponent;

class TrpBandObjectNames {
 public:
  TrpBandObjectNames() = default;
  TrpBandObjectNames(const TrpBandObjectNames&) = delete;
  TrpBandObjectNames& operator=(const TrpBandObjectNames&) = delete;

  // Object is on a band of the report now, under its current user name.
  void ObjectJoined(TrpComponent* Object);
  void ObjectLeft(TrpComponent* Object);
  // Object's user name changed: kept under the new one.
  void ObjectRenamed(TrpComponent* Object);
  // The report's objects named Name, in no order; empty when none.
  std::vector<TrpComponent*> ObjectsNamed(std::string_view Name) const;

 private:
  std::unordered_map<std::string, std::vector<TrpComponent*>, TTextHash, TTextEqual> objects_;
  std::unordered_map<const TrpComponent*, std::string> keyOf_;
};
