/*
 * Provides the shared behaviour of button-like controls and the push button built on it. A push
 * button can be pressed by its window's click notification, by Enter or Escape, or by its access
 * key, and each way ends in Click, which gives the form its modal result. The button that answers
 * Enter changes with the focus: default_ is the fixed setting, while active_ is worked out again
 * at every CM_FOCUSCHANGED and also drives the heavy default border.
 */
#include "platform/ui/standard_controls/button.h"

#include "platform/ui/standard_controls/button_action_link.h"
#include "platform/window_classes/standard_controls/button_window.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/controls/control_accessibility.h"
#include "platform/ui/controls/focus_labels.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TButtonControl)

PR_PUBLISH(TButton) {
  PublishAction(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  p.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
  PublishCaption(p);
  PublishConstraints(p);
  p.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
  PublishDragging(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
  PublishParentBiDiMode(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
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

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}

TClass TButtonControl::GetActionLinkClass() const { return TButtonActionLink::StaticClass(); }

void TButtonControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  TWinControl::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  // With CheckDefaults, a control that is already checked keeps its state; otherwise the action's
  // state is copied. Senders that are not a TCustomAction change nothing here.
  if (action != nullptr && (!CheckDefaults || !Checked())) SetChecked(action->Checked());
}

void TButtonControl::Dispatch(TMessage& Message) {
  TWinControl::Dispatch(Message);
  // A button without a caption has its focus labels repainted when it gains or loses the focus,
  // after the inherited handling has run.
  if ((Message.Msg != WM_SETFOCUS && Message.Msg != WM_KILLFOCUS) || !Caption().empty()) return;
  for (TControl* label : FocusLabelsOf(this)) label->Invalidate();
}

void TButtonControl::DescribeAccessible(TAccDescription& Description) {
  // Role is read here, so the caller must have filled it in. A radio button offers only Check,
  // because clicking it does not clear it.
  switch (Description.Role) {
    case ROLE_SYSTEM_CHECKBUTTON: Description.DefaultAction = Checked() ? u"Uncheck" : u"Check"; return;
    case ROLE_SYSTEM_RADIOBUTTON: Description.DefaultAction = u"Check"; return;
    default: Description.DefaultAction = u"Press";
  }
}

// As the access key: a check box or radio button takes the keys, then the click.
void TButtonControl::DoAccessibleAction() {
  if (!CanFocus()) return;
  if (AccessibleRoleOf(this) != ROLE_SYSTEM_PUSHBUTTON) SetFocus();
  // The window answers BM_CLICK like a mouse click, so a push button gets back to Click by way of
  // BN_CLICKED.
  SendMessageA(Handle(), BM_CLICK, 0, 0);
}

bool TButtonControl::IsCheckedStored() const { return StoresProperty(ActionLink(), &TActionLink::IsCheckedLinked); }

void TButtonControl::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  // Wrapping is the style BS_MULTILINE, given when the window is created.
  RecreateWndIfAllocated();
}

void TButtonControl::CreateCheckParams(TCreateParams& Params, DWORD style, TAlignment alignment) {
  RegisterButtonClass();
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  Params.Style |= style;
  // BS_LEFTTEXT puts the text to the left of the box or circle.
  if (alignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
  if (WordWrap()) Params.Style |= BS_MULTILINE;
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetControlStyle({csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& Params) {
  RegisterButtonClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  Params.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (WordWrap()) Params.Style |= BS_MULTILINE;
}

void TButton::CreateWnd() {
  inherited::CreateWnd();
  // Matches the style CreateParams has just given the window, until a focus change decides anew.
  active_ = default_;
}

void TButton::SetDefault(bool Value) {
  default_ = Value;
  if (!HandleAllocated()) return;
  // Repeats the focus message with the unchanged active control, so that active_ and the border
  // are worked out again at once. Without a window, CreateWnd picks up default_ later.
  if (IParentForm* form = ParentFormOf(this))
    form->FormControl()->Perform(CM_FOCUSCHANGED, 0, LPARAM(form->ActiveControl()));
}

void TButton::SetButtonStyle(bool ADefault) {
  if (!HandleAllocated()) return;
  const DWORD style = ADefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // Only the type bits are compared, so other styles such as BS_MULTILINE do not matter, and a
  // button already in the right style is not redrawn.
  if ((DWORD(GetWindowLongPtrA(Handle(), GWL_STYLE)) & BS_TYPEMASK) != style)
    SendMessageA(Handle(), BM_SETSTYLE, style, 1);
}

void TButton::Click() {
  // The result is set before the inherited Click, so code run from there can still replace it.
  if (IParentForm* form = ParentFormOf(this)) form->SetModalResult(modalResult_);
  inherited::Click();
}

void TButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == BN_CLICKED && !ClicksDisabled()) Click();
      // Command notifications stop here, also those that do not click.
      return;
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_FOCUSCHANGED: return CMFocusChanged(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TButton::CMDialogKey(TMessage& Message) {
  const Word key = MessageCharCode(Message);
  // Enter goes by active_, not default_, so a focused button takes it from the default one. Escape
  // goes by cancel_, whatever has the focus.
  const bool presses = (key == VK_RETURN && active_) || (key == VK_ESCAPE && cancel_);
  // Any modifier rules the key out, so Alt+Enter does not press. Result 1 marks the key as used;
  // an unused key goes on to the inherited Dispatch.
  if (presses && KeyDataToShiftState(Integer(Message.LParam)).Empty() && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TButton::CMDialogChar(TMessage& Message) {
  // With the caption "&Save" the character S presses the button, without moving the focus to it.
  if (IsAccel(MessageCharCode(Message), Caption()) && CanFocus()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TButton::CMFocusChanged(TMessage& Message) {
  auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
  // If OK is the default and the focus moves to a Cancel button, Cancel becomes active and OK does
  // not; when it moves on to an edit, or to nothing, OK is active again.
  active_ = dynamic_cast<TButton*>(sender) != nullptr ? sender == this : default_;
  SetButtonStyle(active_);
  inherited::Dispatch(Message);
}
