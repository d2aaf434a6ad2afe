/*
 * Lets a text follow a value that settles after its page was made. SetLookAhead creates the
 * listener, whose handler passes each look-ahead event to LookAheadValueArrived; that updates the
 * text, ignores the event or clears the event mask. The mask is the shared state:
 * IsLookAheadPending reads it and Assign carries it to copies. The key must be set before events
 * arrive, since one with a different key ends the listening.
 */
#include "report/output/draw_commands/rp_draw_variable.h"

#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/scripting/sc_param_list.h"

PR_IMPLEMENT_CLASS(TrpDrawVariable)

TrpDrawVariable::TrpDrawVariable(TComponent* AOwner) : TrpDrawText(AOwner) {}

TrpDrawVariable::~TrpDrawVariable() = default;

void TrpDrawVariable::SetLookAhead(bool Value) {
  lookAhead_ = Value;
  if (!Value) {
    listener_.reset();
    return;
  }
  // Setting True again keeps the listener with its senders and mask, so a finished one is not
  // revived.
  if (listener_ != nullptr) return;
  listener_.reset(NewObject<TrpCommunicator>(nullptr));
  listener_->EventMask().set(kEventLookAheadValue);
  listener_->OnEventNotify = [this](TObject*, TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
    if (EventID != kEventLookAheadValue || Params == nullptr || LookAheadValueArrived(Params)) return;
    // Done for good: leave the sender's list, whose every later value would pass by here again.
    if (Sender != nullptr) Sender->RemoveEventNotify(listener_.get());
  };
}

bool TrpDrawVariable::LookAheadValueArrived(TscParamList* Params) {
  std::string key, text;
  Integer count = 0;
  const Integer keyIndex = Params->IndexOf("aLookAheadKey");
  const Integer countIndex = Params->IndexOf("aTraversalCount");
  const Integer textIndex = Params->IndexOf("aText");
  // An event lacking one of the three parameters is ignored and the listening goes on.
  if (keyIndex < 0 || countIndex < 0 || textIndex < 0) return true;
  Params->GetParamValue(keyIndex, key);
  Params->GetParamValue(countIndex, count);
  Params->GetParamValue(textIndex, text);
  if (key != lookAheadKey_) {
    listener_->EventMask().reset();
    return false;
  }
  // Equal or lower counts are stale: starting from 0, the counts 2, 1, 3 take the texts of 2 and 3
  // only.
  if (count > traversalCount_) {
    SetText(text);
    traversalCount_ = count;
  }
  return true;
}

bool TrpDrawVariable::IsLookAheadPending() { return lookAhead_ && listener_ != nullptr && listener_->EventMask().any(); }

void TrpDrawVariable::Assign(TPersistent* Source) {
  TrpDrawText::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawVariable*>(Source);
  if (other == nullptr || other == this) return;
  lookAheadKey_ = other->lookAheadKey_;
  traversalCount_ = other->traversalCount_;
  SetLookAhead(other->lookAhead_);
  if (listener_ == nullptr || other->listener_ == nullptr) return;
  // Replaces the mask SetLookAhead sets on a new listener, so the copy of a finished source is
  // finished too.
  listener_->EventMask() = other->listener_->EventMask();
  // The copy hears every sender the source hears (the publisher's cache, the preview's page).
  std::vector<TrpCommunicator*> senders;
  for (Integer i = 0; i < other->listener_->GetNotifyCount(); ++i) senders.push_back(other->listener_->GetNotify(i));
  for (TrpCommunicator* sender : senders) sender->AddEventNotify(listener_.get());
}
