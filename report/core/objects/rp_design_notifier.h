// TrpDesignNotifier: where report objects announce design-time changes.
//
// The notifier has four groups of channels; a channel is an event called with the notifier and the
// object concerned.  `TrpCommunicator::DesignNotify` maps each notification code to one channel,
// `PropertyChanging` fires channel 2.2 after storing the object and the property name in the
// notifier's property-change record, and `DesignModified` fires channel 2.10.  What a channel means
// is the design environment's choice; nothing in this system connects one.  A notifier is a
// communicator, so the objects that use it forget it when it is freed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "report/core/objects/rp_communicator.h"

class TrpDesignNotifier;
using TrpDesignChannel = Event<void(TrpDesignNotifier* Notifier, TObject* Object)>;

class TrpDesignNotifier : public TrpCommunicator {
  PR_CLASS(TrpDesignNotifier, TrpCommunicator)

 public:
  static constexpr Integer kGroups = 4;

  explicit TrpDesignNotifier(TComponent* AOwner);

  // Channel Position (from 1) of Group (1 to 4); EListError for one that does not exist.
  TrpDesignChannel& Channel(Integer Group, Integer Position);
  void Fire(Integer Group, Integer Position, TObject* Object);

  // The object and property of the last PropertyChanging.
  TObject* ChangingObject() const { return changingObject_; }
  const std::string& ChangingProperty() const { return changingProperty_; }
  void SetPropertyChange(TObject* Object, const std::string& PropertyName);

 private:
  std::array<std::vector<TrpDesignChannel>, kGroups> channels_;
  TObject* changingObject_ = nullptr;
  std::string changingProperty_;
};
