/*
 * Passes a Checked value on to the button only while button and action agree, through button_,
 * which AssignClient must set first.
 */
#include "platform/ui/standard_controls/button_action_link.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/actions/custom_action.h"

PR_PUBLISH(TButtonActionLink) {}

void TButtonActionLink::AssignClient(TObject* AClient) {
  TWinControlActionLink::AssignClient(AClient);
  button_ = dynamic_cast<TButtonControl*>(AClient);
  // A null client ends here too, since casting null gives null.
  if (button_ == nullptr) RaiseInvalidCast();
}

bool TButtonActionLink::IsCheckedLinked() {
  return TWinControlActionLink::IsCheckedLinked() && button_->Checked() == CustomAction()->Checked();
}

void TButtonActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) button_->SetChecked(Value);
}
