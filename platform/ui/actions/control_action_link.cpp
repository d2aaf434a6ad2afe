/*
 * Passes an action's property changes on to one control for as long as the two still agree. Each
 * setter first asks its linked test, which combines the base class's answer with a comparison of
 * the control's present value and the action's. This relies on the action calling the setters
 * before it stores the new value, so that the comparison is with the old one.
 */
#include "platform/ui/actions/control_action_link.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/actions/custom_action.h"

PR_PUBLISH(TControlActionLink) {}
PR_PUBLISH(TWinControlActionLink) {}

void TControlActionLink::AssignClient(TObject* AClient) {
  client_ = dynamic_cast<TControl*>(AClient);
  // A null client raises as well, since the cast gives null; the methods below use client_ without
  // checking it.
  if (client_ == nullptr) RaiseInvalidCast();
}

bool TControlActionLink::IsCaptionLinked() {
  // The base test stands first so that CustomAction() is used only when that test has passed.
  return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHelpContextLinked() {
  return TActionLink::IsHelpContextLinked() && client_->HelpContext() == CustomAction()->HelpContext();
}

bool TControlActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && client_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() {
  return TActionLink::IsOnExecuteLinked() && SameEvent(client_->OnClick, Action()->OnExecute());
}

void TControlActionLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) client_->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) client_->SetEnabled(Value);
}

void TControlActionLink::SetHelpContext(Integer Value) {
  if (IsHelpContextLinked()) client_->SetHelpContext(Value);
}

void TControlActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) client_->SetHint(Value);
}

void TControlActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) client_->SetVisible(Value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) client_->OnClick = Value;
}
