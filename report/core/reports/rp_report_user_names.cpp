/*
 * Finds a communicator by user name among the components of the report's owner, keeping the
 * candidates from one search to the next. FindOther has WalkOwner bring the list up to date before
 * it searches, so a stale pointer is dropped before it is read.
 */
#include "report/core/reports/rp_report_user_names.h"

#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_utils.h"

void TrpReportUserNames::WalkOwner() {
  const TComponent* owner = report_->Owner();
  const Integer count = owner != nullptr ? owner->ComponentCount() : 0;
  const UInt64 removed = owner != nullptr ? owner->ComponentsRemoved() : 0;
  // The walk goes on from where it ended only while the list still holds what was walked, in
  // place, and nothing left it.
  if (othersValid_ && (removed != removedAtWalk_ || count < walked_ ||
                       (walked_ > 0 && owner->Components(walked_ - 1) != lastWalked_)))
    othersValid_ = false;
  if (!othersValid_) {
    others_.clear();
    walked_ = 0;
    othersValid_ = true;
  }
  // walked_ outlives the call: with 10 components walked and 12 there now, only those at 10 and 11
  // are looked at.
  for (; walked_ < count; ++walked_) {
    TComponent* component = owner->Components(walked_);
    auto* other = dynamic_cast<TrpCommunicator*>(component);
    if (other == nullptr || other == report_ || dynamic_cast<TrpBand*>(other) != nullptr ||
        dynamic_cast<TrpComponent*>(other) != nullptr || dynamic_cast<TrpGroup*>(other) != nullptr)
      continue;
    others_.push_back(other);
  }
  // Remembered with the removal count for the next call to compare.
  lastWalked_ = walked_ > 0 ? owner->Components(walked_ - 1) : nullptr;
  removedAtWalk_ = removed;
}

TrpCommunicator* TrpReportUserNames::FindOther(std::string_view Name) {
  if (report_->Owner() == nullptr) return nullptr;
  WalkOwner();
  for (TrpCommunicator* other : others_)
    if (EqualText(other->GetUserName(), Name)) return other;
  return nullptr;
}
