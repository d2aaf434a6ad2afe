/*
 * Keeps the design-time channels in one vector per group and reaches them by 1-based group and
 * position. Fire goes through Channel, so a bad number raises before anything is called.
 */
#include "report/core/objects/rp_design_notifier.h"

#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"

PR_IMPLEMENT_CLASS(TrpDesignNotifier)

TrpDesignNotifier::TrpDesignNotifier(TComponent* AOwner) : TrpCommunicator(AOwner) {
  // The highest channel each group's codes use.
  constexpr Integer kChannels[kGroups] = {8, 12, 18, 17};
  // The vectors get their full size here, so references handed out by Channel stay valid.
  for (Integer g = 0; g < kGroups; ++g) channels_[g].resize(kChannels[g]);
}

TrpDesignChannel& TrpDesignNotifier::Channel(Integer Group, Integer Position) {
  // Group 2 ends at 12, so Channel(2, 13) raises with 213 as the index.
  if (Group < 1 || Group > kGroups || Position < 1 || Position > static_cast<Integer>(channels_[Group - 1].size()))
    throw EListError(Format(classes_text::kListIndexError, {Group * 100 + Position}));
  return channels_[Group - 1][Position - 1];
}

void TrpDesignNotifier::Fire(Integer Group, Integer Position, TObject* Object) { Channel(Group, Position)(this, Object); }

void TrpDesignNotifier::SetPropertyChange(TObject* Object, const std::string& PropertyName) {
  changingObject_ = Object;
  changingProperty_ = PropertyName;
}
