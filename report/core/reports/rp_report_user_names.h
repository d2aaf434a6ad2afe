// The user names a report answers for (TrpCustomReport::FindUserName), kept so that checking a name
// costs the few objects of that name, not a walk over every component: reading a template of N
// components checks N names.
//
//   objects: the components on the report's bands, by user name (ASCII letter case aside), each
//            under the name it had when the report was last told of it: when it joined or left a
//            band of the report, when its band joined or left the report, when its user name
//            changed.
//   others:  the communicators among the report's owner's components that are no band, component or
//            group.  The owner's list is walked once, then only the components appended to it since
//            (an owner appends what it takes in); a component leaving the owner, the report moving to
//            another owner (ChangeOwner), or a list that no longer holds at the walk's end what the
//            walk ended on, starts the walk again.  Each other found is told to tell the owner of its freeing, so that the owner's
//            freeing of its components (which tells nobody else) still starts the walk again.
//
// Names are compared as every user name is (EqualText): the answers are the objects' own, read
// when asked, so an object kept under a stale name is never answered for it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/core/strings/text_hash.h"

class TComponent;
class TrpCommunicator;
class TrpComponent;
class TrpCustomReport;

class TrpReportUserNames {
 public:
  explicit TrpReportUserNames(TrpCustomReport* Report) : report_(Report) {}
  TrpReportUserNames(const TrpReportUserNames&) = delete;
  TrpReportUserNames& operator=(const TrpReportUserNames&) = delete;

  // Object is on a band of the report now, under its current user name.
  void ObjectJoined(TrpComponent* Object);
  void ObjectLeft(TrpComponent* Object);
  // Object's user name changed: kept under the new one.
  void ObjectRenamed(TrpComponent* Object);
  // The report's objects named Name, in no order; empty when none.
  std::vector<TrpComponent*> ObjectsNamed(std::string_view Name) const;

  // A component left the report's owner, or the report changed owner: the others are walked again.
  void OwnerListChanged() { othersValid_ = false; }
  // The first other of the owner, in the owner's order, whose user name is Name; nil when none.
  TrpCommunicator* FindOther(std::string_view Name);

 private:
  // Walks what the owner appended since the last walk (all of it after a change).
  void WalkOwner();

  TrpCustomReport* report_;
  std::unordered_map<std::string, std::vector<TrpComponent*>, TTextHash, TTextEqual> objects_;
  std::unordered_map<const TrpComponent*, std::string> keyOf_;
  std::vector<TrpCommunicator*> others_;
  bool othersValid_ = false;
  Integer walked_ = 0;                   // the owner's components walked
  const TComponent* lastWalked_ = nullptr;   // the last of them
};
