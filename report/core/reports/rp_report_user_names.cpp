#include "report/core/reports/rp_report_user_names.h"

#include <algorithm>

#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_utils.h"

void TrpReportUserNames::ObjectJoined(TrpComponent* Object) {
  ObjectLeft(Object);
  std::string name = Object->GetUserName();
  // No name is asked for empty (it is no identifier): an object read joins its band before its name.
  if (!name.empty()) objects_[name].push_back(Object);
  keyOf_.emplace(Object, std::move(name));
}

void TrpReportUserNames::ObjectLeft(TrpComponent* Object) {
  const auto key = keyOf_.find(Object);
  if (key == keyOf_.end()) return;
  const auto named = key->second.empty() ? objects_.end() : objects_.find(key->second);
  if (named != objects_.end()) {
    std::erase(named->second, Object);
    if (named->second.empty()) objects_.erase(named);
  }
  keyOf_.erase(key);
}

void TrpReportUserNames::ObjectRenamed(TrpComponent* Object) {
  if (keyOf_.contains(Object)) ObjectJoined(Object);
}

std::vector<TrpComponent*> TrpReportUserNames::ObjectsNamed(std::string_view Name) const {
  const auto named = objects_.find(Name);
  if (named == objects_.end()) return {};
  std::vector<TrpComponent*> result;
  for (TrpComponent* object : named->second)
    if (EqualText(object->GetUserName(), Name)) result.push_back(object);
  return result;
}

void TrpReportUserNames::WalkOwner() {
  const TComponent* owner = report_->Owner();
  const Integer count = owner != nullptr ? owner->ComponentCount() : 0;
  // The walk goes on from where it ended only while the list still holds what was walked, in
  // place, and nothing left it (a removal told OwnerListChanged).
  if (othersValid_ && (count < walked_ || (walked_ > 0 && owner->Components(walked_ - 1) != lastWalked_)))
    othersValid_ = false;
  if (!othersValid_) {
    others_.clear();
    walked_ = 0;
    othersValid_ = true;
  }
  for (; walked_ < count; ++walked_) {
    TComponent* component = owner->Components(walked_);
    auto* other = dynamic_cast<TrpCommunicator*>(component);
    if (other == nullptr || other == report_ || dynamic_cast<TrpBand*>(other) != nullptr ||
        dynamic_cast<TrpComponent*>(other) != nullptr || dynamic_cast<TrpGroup*>(other) != nullptr)
      continue;
    others_.push_back(other);
    other->FreeNotification(report_);
  }
  lastWalked_ = walked_ > 0 ? owner->Components(walked_ - 1) : nullptr;
}

TrpCommunicator* TrpReportUserNames::FindOther(std::string_view Name) {
  if (report_->Owner() == nullptr) return nullptr;
  WalkOwner();
  for (TrpCommunicator* other : others_)
    if (EqualText(other->GetUserName(), Name)) return other;
  return nullptr;
}
