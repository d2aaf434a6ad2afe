/*
 * Publishes the button's properties and handles its state and input: radio groups, the linked
 * image list and menu, auto-repeat and keyboard clicks. A left press first runs the inherited
 * handler, then either opens the menu through Click with inDropDown_ set, or, when repeating,
 * clicks at once and starts the repeat timer. The release, WM_CANCELMODE and the destructor free
 * that timer. Accelerators and Return end in the same Click. Group state is spread by UpdateGroup,
 * which writes the siblings' fields directly.
 */
#include "toolbar/panels/rp_tbt_button.h"

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/forms/timer.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"

PR_IMPLEMENT_CLASS(TrpTBTCustomButton)

PR_PUBLISH(TrpTBTButton) {
  using B = TrpTBTButton;
  PublishAlign(p);
  // The defaults here repeat the field initialisers in the header, and a change to one needs the
  // same change to the other.
  p.Property("Alignment", &B::Alignment, &B::SetAlignment).Default(taCenter);
  p.Property("GroupIndex", &B::GroupIndex, &B::SetGroupIndex).Default(0);
  p.Property("AllowAllUnchecked", &B::AllowAllUnchecked, &B::SetAllowAllUnchecked).Default(false);
  PublishAnchors(p);
  PublishAutoSize(p, true);
  PublishBiDiMode(p);
  p.Property("BorderSize", &B::BorderSize, &B::SetBorderSize).Default(4);
  p.Property("ButtonStyle", &B::ButtonStyle, &B::SetButtonStyle).Default(bsNormal);
  PublishCaption(p);
  p.Property("Checked", &B::Checked, &B::SetChecked).Default(false);
  PublishConstraints(p);
  PublishDragging(p);
  p.Property("DropDownCombo", &B::DropDownCombo, &B::SetDropDownCombo).Default(false);
  p.Property("DropDownMenu", &B::DropDownMenu, &B::SetDropDownMenu);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("GlyphSpacing", &B::GlyphSpacing, &B::SetGlyphSpacing).Default(4);
  p.Property("ImageIndex", &B::ImageIndex, &B::SetImageIndex).Default(0);
  p.Property("Images", &B::Images, &B::SetImages);
  p.Property("Layout", &B::Layout, &B::SetLayout).Default(blGlyphLeft);
  p.Property("Margins", &B::Margins, &B::SetMargins);
  p.Property("ModalResult", &B::ModalResult, &B::SetModalResult).Default(0);
  PublishParentBiDiMode(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Repeating", &B::Repeating, &B::SetRepeating).Default(false);
  p.Property("RepeatDelay", &B::RepeatDelay, &B::SetRepeatDelay).Default(400);
  p.Property("RepeatInterval", &B::RepeatInterval, &B::SetRepeatInterval).Default(100);
  p.Property("ShowAccelChar", &B::ShowAccelChar, &B::SetShowAccelChar).Default(true);
  PublishShowHint(p);
  p.Property("SmartFocus", &B::SmartFocus, &B::SetSmartFocus).Default(true);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  p.Property("Wrapping", &B::Wrapping, &B::SetWrapping).Default(twNone);
  PublishOnClick(p);
  p.Property("OnContextPopup", &B::OnContextPopup);
  PublishOnDblClick(p);
  PublishDropEvents(p);
  p.Property("OnDropDown", &B::OnDropDown);
  PublishMouseEvents(p);
  p.Property("OnMouseEnter", &B::OnMouseEnter);
  p.Property("OnMouseLeave", &B::OnMouseLeave);
  PublishOnStartDrag(p);
}

TrpTBTCustomButton::TrpTBTCustomButton(TComponent* AOwner)
    : TrpTBTTextObject(AOwner), imageChangeLink_(std::make_unique<TChangeLink>()) {
  imageChangeLink_->OnChange = [this](TObject* Sender) { ImageListChange(Sender); };
  // SmartFocus and TabStop are published with a default of true, so these calls and those defaults
  // must agree.
  SetSmartFocus(true);
  SetSpaceAsClick(true);
  SetTabStop(true);
}

TrpTBTCustomButton::~TrpTBTCustomButton() {
  // The image list is let go of here, in the destructor's body, because the link and images_ are
  // still alive at this point.
  SetLinkedImageList(*this, *imageChangeLink_, images_, nullptr);
  FreeRepeatTimer();   // while the button is whole, as its Owner would
}

// --- properties ---

void TrpTBTCustomButton::SetAllowAllUnchecked(bool Value) {
  if (allowAllUnchecked_ == Value) return;
  allowAllUnchecked_ = Value;
  UpdateGroup();
}

void TrpTBTCustomButton::SetGroupIndex(Integer Value) {
  if (groupIndex_ == Value) return;
  // A checked button that moves into a group unchecks the one checked there, and it also hands the
  // group its own AllowAllUnchecked.
  groupIndex_ = Value;
  UpdateGroup();
}

void TrpTBTCustomButton::SetChecked(bool Value) {
  // Outside a group v is false whatever the caller asks for, so an ungrouped button cannot become
  // checked here.
  const bool v = groupIndex_ != 0 && Value;
  // A checked button refuses to be unchecked unless AllowAllUnchecked is set. Example: the checked
  // button of group 1 is clicked, Click asks for false, and the button stays checked.
  if (v == checked_ || (checked_ && !allowAllUnchecked_)) return;
  checked_ = v;
  Invalidate();
  // Only checking concerns the siblings; unchecking leaves them as they are.
  if (v) UpdateGroup();
}

void TrpTBTCustomButton::UpdateGroup() {
  // Without a parent there are no siblings to search. Index 0 means no group, so such buttons must
  // not affect each other.
  if (groupIndex_ == 0 || Parent() == nullptr) return;
  for (Integer i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TrpTBTCustomButton*>(Parent()->Controls(i));
    if (other == nullptr || other == this || other->groupIndex_ != groupIndex_) continue;
    if (checked_ && other->checked_) {
      // The field is written directly because SetChecked(false) would refuse while
      // AllowAllUnchecked is off, and two buttons would stay checked.
      other->checked_ = false;
      other->Invalidate();
    }
    // The whole group takes the value of the button that called, so the latest change wins.
    other->allowAllUnchecked_ = allowAllUnchecked_;
  }
}

void TrpTBTCustomButton::SetDropDownMenu(TPopupMenu* Value) {
  if (dropDownMenu_ == Value) return;
  // The notifications are moved from the old menu to the new one, so that Notification can clear
  // the pointer when the current menu is destroyed.
  if (dropDownMenu_ != nullptr) dropDownMenu_->RemoveFreeNotification(this);
  dropDownMenu_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
}

void TrpTBTCustomButton::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  // Without an image list the index has no visible effect, so no repaint is needed.
  if (images_ != nullptr) Invalidate();
}

void TrpTBTCustomButton::SetImages(TCustomImageList* Value) {
  SetLinkedImageList(*this, *imageChangeLink_, images_, Value);
  Invalidate();
  AdjustHeight();
}

void TrpTBTCustomButton::ImageListChange(TObject* Sender) {
  // Changes are taken only from the list now in use.
  if (Sender != images_) return;
  Invalidate();
  AdjustHeight();
}

void TrpTBTCustomButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The component is being destroyed: it is only let go of, never called.
  if (AComponent == images_) {
    LinkedImageListRemoved(*imageChangeLink_, images_, AComponent);
    Invalidate();
    AdjustHeight();
  }
  if (AComponent == dropDownMenu_) {
    dropDownMenu_ = nullptr;
    Invalidate();
  }
}

void TrpTBTCustomButton::DoMouseEnter() {
  inherited::DoMouseEnter();
  // The hover state goes into the theme's draw info, so the face has to be repainted.
  Invalidate();
}

void TrpTBTCustomButton::DoMouseLeave() {
  inherited::DoMouseLeave();
  Invalidate();
}

// --- mouse and auto-repeat ---

void TrpTBTCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The inherited handler runs first and sets the pushed and hover states that the painting and
  // the repeat below rely on.
  inherited::MouseDown(Button, Shift, X, Y);
  if (!Enabled() || Button != mbLeft) return;
  // While a click is still running, a further press does not open the menu. With DropDownCombo
  // only the arrow strip counts: for a right edge of 100 and an arrow 12 wide, that is X from 88
  // on.
  inDropDown_ = !inClick_ && dropDownMenu_ != nullptr &&
                (!dropDownCombo_ || X >= ButtonRect().Right - CurrentTheme()->GetIntMetric(SplitButtonArrowWidth));
  // The flag stays set until Click returns, so anything painted while the menu is open shows the
  // dropped-down state.
  ScopeExit reset([this] { inDropDown_ = false; });
  if (inDropDown_) {
    SetControlState(ControlState() - TControlState{csClicked});
    if (!inClick_) Click();
  } else if (repeating_) {
    // The click happens at the press; csClicked is then cleared so that the release does not click
    // a second time.
    Click();
    SetControlState(ControlState() - TControlState{csClicked});
    StartRepeat();
  }
}

void TrpTBTCustomButton::StartRepeat() {
  if (repeatTimer_ == nullptr) repeatTimer_.reset(NewObject<TTimer>(this));
  // The first wait is RepeatDelay, and the handler then changes to RepeatInterval. With 400 and
  // 100 the clicks come at about 0, 400, 500 and 600 ms.
  repeatTimer_->SetInterval(Cardinal(repeatDelay_));
  TNotifyEvent handler;
  handler = [this](TObject* Sender) { RepeatTimerHandler(Sender); };
  repeatTimer_->SetOnTimer(handler);
  repeatTimer_->SetEnabled(true);
}

void TrpTBTCustomButton::FreeRepeatTimer() {
  repeatTimer_.reset();
}

// A timer is not freed inside its own tick: losing the capture stops it here, and the release,
// WM_CANCELMODE or the button's end frees it.
void TrpTBTCustomButton::RepeatTimerHandler(TObject* /*Sender*/) {
  repeatTimer_->SetInterval(Cardinal(repeatInterval_));
  // A tick carries no mouse position, so the cursor is read afresh and brought into client
  // coordinates.
  TPoint p{};
  GetCursorPos(&p);
  p = ScreenToClient(p);
  if (MouseCapture() && repeating_ && Pushed() && PtInButton(p)) Click();
  else repeatTimer_->SetEnabled(false);
}

void TrpTBTCustomButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  // Resumes a repeat that a tick stopped while the cursor was outside. That tick had already set
  // RepeatInterval, so the long first delay is not repeated.
  if (repeatTimer_ != nullptr && PtInButton(TPoint{X, Y})) repeatTimer_->SetEnabled(true);
}

void TrpTBTCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FreeRepeatTimer();
}

// --- other input ---

void TrpTBTCustomButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case WM_CANCELMODE:
      // CMEnabledChanged performs this message too, so a hovered button that gets disabled loses
      // its repeat timer here.
      FreeRepeatTimer();
      MouseLeft();
      return;
    case WM_LBUTTONDBLCLK:
      // The second press of a fast pair is treated as an ordinary press, so quick clicking loses
      // no clicks.
      Message.Result = Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
      return;
    case WM_NCHITTEST: return WMNCHitTest(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TrpTBTCustomButton::CMDialogChar(TMessage& Message) {
  // With ShowAccelChar off an ampersand is plain text, so no accelerator is looked for. A
  // character that is not taken goes on to the inherited handling.
  if (Enabled() && ShowAccelChar() && IsAccel(MessageCharCode(Message), GetLabelText()) && CanFocus() &&
      Visible()) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TrpTBTCustomButton::CMDialogKey(TMessage& Message) {
  const TShiftState shift = KeyDataToShiftState(Integer(Message.LParam));
  // Return clicks only the focused button and only without Shift, Ctrl or Alt; other keys pass on.
  if (Message.WParam == VK_RETURN && Focused() && !shift.Contains(ssShift) && !shift.Contains(ssCtrl) &&
      !shift.Contains(ssAlt)) {
    Click();
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TrpTBTCustomButton::WMNCHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  // In design mode the margins still belong to the button; at run time they answer HTTRANSPARENT,
  // which passes the mouse to the window below.
  if (ComponentState().Contains(csDesigning)) return;
  const TRect r = ButtonRect();
  const TPoint p = ScreenToClient(MessagePos(Message));
  if (!PtInRect(&r, p)) Message.Result = HTTRANSPARENT;
}
