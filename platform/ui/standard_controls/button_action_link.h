// The action links of buttons.
//
// TButtonActionLink (push buttons, bit buttons, check boxes, radio buttons): a control action link
// that also links Checked while the button's Checked equals the action's.
// TGroupButtonActionLink (the speed button's link, platform/ui/bars/speed_button_action_link.h, and
// its kin): Checked goes to Down, linked only for a button of a group (GroupIndex > 0) that may be
// all up (AllowAllUp) and whose Down equals the action's Checked; GroupIndex is linked while the
// button's equals the action's.
#pragma once

#include "platform/ui/actions/control_action_link.h"
#include "platform/ui/actions/custom_action.h"

class TButtonControl;

class TButtonActionLink : public TWinControlActionLink {
  PR_CLASS(TButtonActionLink, TWinControlActionLink)

 public:
  using TWinControlActionLink::TWinControlActionLink;

  bool IsCheckedLinked() override;
  void SetChecked(bool Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TButtonControl* button_ = nullptr;
};

// The rules of a button with Down, GroupIndex and AllowAllUp (the speed button and its kin): see
// above.  Button is the client's class; any other client raises.
template <class Button>
class TGroupButtonActionLink : public TControlActionLink {
 public:
  using TControlActionLink::TControlActionLink;

  bool IsCheckedLinked() override {
    return TControlActionLink::IsCheckedLinked() && button_->GroupIndex() != 0 && button_->AllowAllUp() &&
           button_->Down() == CustomAction()->Checked();
  }
  bool IsGroupIndexLinked() override {
    return TControlActionLink::IsGroupIndexLinked() && button_->GroupIndex() == CustomAction()->GroupIndex();
  }
  void SetChecked(bool Value) override {
    if (IsCheckedLinked()) button_->SetDown(Value);
  }
  void SetGroupIndex(Integer Value) override {
    if (IsGroupIndexLinked()) button_->SetGroupIndex(Value);
  }

 protected:
  void AssignClient(TObject* AClient) override {
    TControlActionLink::AssignClient(AClient);
    button_ = dynamic_cast<Button*>(AClient);
    if (button_ == nullptr) RaiseInvalidCast();
  }

 private:
  Button* button_ = nullptr;
};
