/*
 * Keeps a radio button's check state in the control and mirrors it into the BUTTON window. Clicks
 * and accelerators both end in SetChecked, which updates the window and the tab stop, unchecks the
 * siblings and runs Click. The window's copy is lost with the window, so CreateWnd sends the state
 * again after each creation.
 */
#include "platform/ui/standard_controls/radio_button.h"

#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/standard_controls/button_window.h"

PR_PUBLISH(TRadioButton) {
  PublishAction(p);
  p.Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).Default(taRightJustify);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishCaption(p);
  p.Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Stored(&TButtonControl::IsCheckedStored).Default(false);
  PublishColor(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  PublishFont(p);
  PublishParentBiDiMode(p);
  PublishParentColor(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p);
  PublishVisible(p);
  p.Property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).Default(false);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 113, 17);
}

void TRadioButton::SetChecked(bool Value) {
  // Clicking a button that is already checked stops here and runs no second Click.
  if (checked_ == Value) return;
  checked_ = Value;
  SetTabStop(Value);
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, WPARAM(checked_), 0);
  // A sibling being unchecked leaves here, so TurnSiblingsOff does not set off another round
  // through the group.
  if (!Value) return;
  TurnSiblingsOff();
  // Runs last, so that an OnClick handler finds the siblings already unchecked.
  if (!ClicksDisabled()) Click();
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWndIfAllocated();
}

void TRadioButton::TurnSiblingsOff() {
  TWinControl* parent = Parent();
  if (parent == nullptr) return;
  // Visits direct children of the parent only: radio buttons inside a nested panel form a group of
  // their own.
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
    if (sibling != nullptr && sibling != this) sibling->SetChecked(false);
  }
}

// With BS_RADIOBUTTON, unlike BS_AUTORADIOBUTTON, the window does not change its check on a click;
// it waits for the BM_SETCHECK from SetChecked.
void TRadioButton::CreateParams(TCreateParams& Params) { CreateCheckParams(Params, BS_RADIOBUTTON, alignment_); }

void TRadioButton::CreateWnd() {
  inherited::CreateWnd();
  SendMessageA(Handle(), BM_SETCHECK, WPARAM(checked_), 0);
}

void TRadioButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == BN_CLICKED) SetChecked(true);
      if (HIWORD(Message.WParam) == BN_DOUBLECLICKED) DblClick();
      return;
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TRadioButton::CMDialogChar(TMessage& Message) {
  if (!IsAccel(MessageCharCode(Message), Caption()) || !CanFocus()) return inherited::Dispatch(Message);
  SetFocus();
  // SetFocus need not succeed, for instance when a focus handler moves the focus elsewhere; the
  // button is checked only if the focus arrived. The result is 1 either way, so the character
  // counts as handled.
  if (Focused()) SetChecked(true);
  Message.Result = 1;
}
