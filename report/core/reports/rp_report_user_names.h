// The names a report answers for beyond its own bands, groups and their objects
// (TrpCustomReport::FindUserName; the objects are TrpBandObjectNames'): the communicators among the
// report's owner's components that are no band, component or group.  The owner's list is walked
// once, then only the components appended to it since (an owner appends what it takes in); a
// component leaving the owner's list (its ComponentsRemoved count moved on, however it left: freed
// on its own, freed with the others by the owner, taken by another owner), the report moving to
// another owner (ChangeOwner), or a list that no longer holds at the walk's end what the walk ended
// on, starts the walk again.  The others are never asked to tell of their freeing: an owner
// telling every component it holds of each of N components it frees costs the square of N.
//
// Names are compared as every user name is (EqualText), read from the others when asked.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

class TComponent;
class TrpCommunicator;
class TrpCustomReport;

class TrpReportUserNames {
 public:
  explicit TrpReportUserNames(TrpCustomReport* Report) : report_(Report) {}
  TrpReportUserNames(const TrpReportUserNames&) = delete;
  TrpReportUserNames& operator=(const TrpReportUserNames&) = delete;

  // A component left the report's owner, or the report changed owner: the others are walked again.
  void OwnerListChanged() { othersValid_ = false; }
  // The first other of the owner, in the owner's order, whose user name is Name; nil when none.
  TrpCommunicator* FindOther(std::string_view Name);

 private:
  // Walks what the owner appended since the last walk (all of it after a change).
  void WalkOwner();

  TrpCustomReport* report_;
  std::vector<TrpCommunicator*> others_;
  bool othersValid_ = false;
  Integer walked_ = 0;                       // the owner's components walked
  const TComponent* lastWalked_ = nullptr;   // the last of them
  UInt64 removedAtWalk_ = 0;                 // the owner's ComponentsRemoved at the walk
};
