/*
 * Keeps the check state in the control and uses the window only to show it. Mouse, keyboard and
 * accelerator input ends in Toggle, which picks the next state and hands it to SetState, the one
 * place that stores it, updates the window and runs Click.
 */
#include "platform/ui/standard_controls/check_box.h"

#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/standard_controls/button_window.h"

PR_PUBLISH(TCheckBox) {
  PublishAction(p);
  p.Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).Default(taRightJustify);
  p.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).Default(false);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishCaption(p);
  p.Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Stored(false);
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
  p.Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).Default(cbUnchecked);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  p.Property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).Default(false);
  PublishClickEvents(p);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
}

PR_IMPLEMENT_CLASS(TCustomCheckBox)

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (state_ == Value) return;
  // Stored before the window message and Click, so an OnClick handler reads the new state, and
  // setting the same value again from there returns at once.
  state_ = Value;
  if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, WPARAM(state_), 0);
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  RecreateWndIfAllocated();
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it grayed is
// skipped, though a box already grayed still goes to checked.
void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::CreateParams(TCreateParams& Params) { CreateCheckParams(Params, BS_3STATE, alignment_); }

void TCustomCheckBox::CreateWnd() {
  inherited::CreateWnd();
  // A new window starts unchecked, so it is told the kept state directly; SetState would return
  // early on the equal value.
  SendMessageA(Handle(), BM_SETCHECK, WPARAM(state_), 0);
}

void TCustomCheckBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == BN_CLICKED) Toggle();
      return;
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TCustomCheckBox::CMDialogChar(TMessage& Message) {
  if (!IsAccel(MessageCharCode(Message), Caption()) || !CanFocus()) return inherited::Dispatch(Message);
  SetFocus();
  // Focus may not have arrived despite SetFocus; then the state stays, but the character still
  // counts as handled.
  if (Focused()) Toggle();
  Message.Result = 1;
}
