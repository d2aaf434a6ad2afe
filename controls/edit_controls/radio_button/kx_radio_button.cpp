/*
 * Draws a radio button on the platform's own button window and keeps its glyph in step with the
 * mouse. CreateParams makes the window owner-drawn, so a repaint arrives as CN_DRAWITEM, whose
 * device context is lent to canvas_ while Paint lays down the background, the glyph and then the
 * caption. Mouse, focus and enable messages end in UpdateState, which stores glyphState_ and
 * invalidates the glyph alone. Paint also stores buttonRect_, which DrawCaption and
 * InvalidateButtonRect rely on, so the glyph has to be placed before either is of use. The
 * questions about background, native style and in-place mode are virtual, so that a button owned
 * by a group can answer them from its group.
 */
#include "controls/edit_controls/radio_button/kx_radio_button.h"

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_radio_button_glyphs.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/controls/message.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/standard_controls/button_window.h"

PR_PUBLISH(TkxRadioButton) {
  using E = TkxRadioButton;
  p.Property("LookAndFeel", &E::LookAndFeel, &E::SetLookAndFeel);
  p.Property("PopupMenu", &E::GetKxPopupMenu, &E::SetKxPopupMenu);
  // Default tells the streaming which value to leave out of the form file, so it has to agree with
  // what a new button starts with: SetParentBackground(true) in the constructor, and transparent_
  // false below.
  p.Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
}

namespace {

constexpr ThemedObjectType kRadioButtonThemeType = 0;   // "Button"
constexpr TkxTextFlags kRadioCaptionFlags = 609, kRadioWrappedCaptionFlags = 1697;

// The shift state of the last press or release, kept between the mouse messages of every radio
// button (the interface thread's).
TShiftState& RadioButtonShiftState() {
  static TShiftState state;
  return state;
}

// Moves each side inwards by its own amount. A negative amount moves the side outwards, which
// AdjustTextRect uses to gain a pixel at the top.
void ShrinkRadioTextRect(TRect& R, Integer L, Integer T, Integer Rt, Integer B) {
  R.Left += L;
  R.Top += T;
  R.Right -= Rt;
  R.Bottom -= B;
}

}  // namespace

TkxRadioButton::TkxRadioButton(TComponent* AOwner)
    : TRadioButton(AOwner),
      canvas_(std::make_unique<TControlCanvas>()),
      lookAndFeel_(std::make_unique<TkxLookAndFeel>(this)) {
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  // canvas_ is bound to the control before kxCanvas_ wraps it by raw pointer. The header declares
  // canvas_ first, so the wrapper is destroyed before the canvas it points to.
  canvas_->SetControl(this);
  kxCanvas_ = std::make_unique<TkxCanvas>(canvas_.get());
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { HandleLookAndFeelChange(); };
  SetParentBackground(true);
  GetSharedRadioButtonImageList();
}

// The tracker holds this button as a plain pointer, and _AddRef counts nothing, so tracking has to
// end before the object goes away.
TkxRadioButton::~TkxRadioButton() { StopMouseLeaveTracking(this); }

// Asking a control canvas for its Handle creates a device context on demand, hence the
// HandleAllocated test first.
HDC TkxRadioButton::CanvasHandle() const { return canvas_->HandleAllocated() ? canvas_->Handle() : nullptr; }

// Copies the settings into the owned object; the pointer in Value is not kept.
void TkxRadioButton::SetLookAndFeel(TkxLookAndFeel* Value) { lookAndFeel_->Assign(Value); }

void TkxRadioButton::SetKxPopupMenu(TComponent* Value) {
  TComponent* menu = IsKxPopupMenu(Value) ? Value : nullptr;
  TComponent* old = PopupMenu();
  // Setting the same menu again stops here, so the free notification is not removed and registered
  // anew.
  if (menu == old) return;
  if (old != nullptr) old->RemoveFreeNotification(this);
  SetPopupMenu(menu);
  // The menu may belong to another owner. With this registration its destruction reaches
  // Notification, which clears the reference; otherwise PopupMenu would keep pointing at a
  // destroyed component.
  if (menu != nullptr) menu->FreeNotification(this);
}

void TkxRadioButton::Notification(TComponent* AComponent, TOperation Operation) {
  TRadioButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == PopupMenu()) SetPopupMenu(nullptr);
}

void TkxRadioButton::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Invalidate();
}

bool TkxRadioButton::IsNativeStyle() { return CanUseNativeTheme(lookAndFeel_->NativeStyle(), kRadioButtonThemeType); }

// Requiring transparent_ to be off keeps this case and IsTransparentOverParent exclusive, so Paint
// has one source for the background. In place both are false, and the button fills itself with
// Color.
bool TkxRadioButton::UsesNativeParentBackground() {
  return IsNativeStyle() && ParentBackground() && !IsGroupInplace() && !transparent_;
}

bool TkxRadioButton::IsTransparentOverParent() { return transparent_ && !IsGroupInplace(); }

bool TkxRadioButton::HasParentBackground() { return UsesNativeParentBackground() || IsTransparentOverParent(); }

void TkxRadioButton::FillBackground() {
  // Paint has already drawn the parent's picture in this case, and a solid fill would cover it.
  if (HasParentBackground()) return;
  kxCanvas_->FillSolidRect(TRect{0, 0, Width(), Height()}, Color());
}

bool TkxRadioButton::Focused() const { return !ComponentState().Contains(csDesigning) && TRadioButton::Focused(); }

void TkxRadioButton::Invalidate() {
  if (HandleAllocated()) InvalidateControlRect(this, TRect{0, 0, Width(), Height()}, false);
}

void TkxRadioButton::HandleLookAndFeelChange() { Invalidate(); }

void TkxRadioButton::CreateParams(TCreateParams& Params) {
  TRadioButton::CreateParams(Params);
  // The button type is a number within BS_TYPEMASK, not a set of flags, so the old type has to be
  // cleared first: BS_RADIOBUTTON (4) or-ed with BS_OWNERDRAW (11) would give 15, another type.
  Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TkxRadioButton::CreateHandle() {
  TRadioButton::CreateHandle();
  // A window can be created under a resting pointer, and then no mouse message would come to make
  // the glyph hot.
  RefreshStateFromCursor();
}

void TkxRadioButton::Paint() {
  const TRect local{0, 0, Width(), Height()};
  if (IsTransparentOverParent()) DrawParentImage(this, kxCanvas_.get(), local);
  else if (UsesNativeParentBackground()) PaintParentBackground(this, kxCanvas_.get(), local);
  const bool native = IsNativeStyle();
  // With native style the whole background is filled first and the glyph drawn over it. Otherwise
  // the fill waits until the glyph's rectangle is clipped out below, so that it cannot paint over
  // the glyph.
  if (native) FillBackground();
  const TkxLookAndFeelPainterClass painter = lookAndFeel_->GetPainterClass();
  const TSize glyph = painter->GetRadioButtonGlyphSize();
  // Centres the glyph vertically: a height of 17 and a glyph of 13 give a top of 2. A control
  // lower than its glyph gets a negative top, cutting the glyph at both ends.
  const Integer top = (Height() - glyph.cy) / 2;
  if (Alignment() == taRightJustify) {
    const Integer left = !native && !IsGroupInplace() ? 1 : 0;
    buttonRect_ = TRect{left, top, left + glyph.cx, top + glyph.cy};
  } else {
    buttonRect_ = TRect{Width() - glyph.cx, top, Width(), top + glyph.cy};
  }
  TColor background = Color();
  // Over a parent background there is no single colour to hand the painter, so it gets clNone when
  // a skin is active and clDefault otherwise.
  if (HasParentBackground()) background = lookAndFeel_->SkinPainter() != nullptr ? clNone : clDefault;
  painter->PaintRadioButton(*kxCanvas_, buttonRect_.Left, buttonRect_.Top, glyphState_, Checked(), Focused(),
                            background, ComponentState().Contains(csDesigning));
  kxCanvas_->PushClipRegion();
  kxCanvas_->ExcludeClipRect(buttonRect_);
  if (!native) FillBackground();
  DrawCaption(*kxCanvas_, native);
  kxCanvas_->PopClipRegion();
}

// Takes the area beside buttonRect_, shrinks it by AdjustTextRect and draws the caption there. A
// focused button with a caption then gets a focus frame around the measured text, not around the
// whole area.
void TkxRadioButton::DrawCaption(TkxCanvas& ACanvas, bool ANative) {
  ACanvas.SetFont(Font());
  if (!Enabled() && !IsGroupInplace()) ACanvas.GetFont()->SetColor(clBtnShadow);
  TRect r{0, 0, Width(), Height()};
  if (Alignment() == taRightJustify) r.Left = buttonRect_.Right;
  else r.Right = buttonRect_.Left;
  ACanvas.GetBrush()->SetStyle(bsClear);
  AdjustTextRect(r, ANative);
  const TkxTextFlags flags = WordWrap() ? kRadioWrappedCaptionFlags : kRadioCaptionFlags;
  const std::string caption = Caption();
  ACanvas.DrawText(caption, r, flags, IsGroupInplace() || ANative || Enabled());
  ACanvas.GetBrush()->SetStyle(bsSolid);
  if (!Focused() || caption.empty()) return;
  TRect focus = r;
  // Measured with the same flags as the drawing, so a wrapped caption gives the same lines. A text
  // of (20, 3, 60, 16) ends up with the frame (19, 2, 61, 18): one pixel on each side and one more
  // at the bottom.
  ACanvas.CalcTextRect(caption, focus, flags);
  InflateRect(&focus, 1, 1);
  focus.Bottom += 1;
  // In place the frame is held inside the cell: with a height of 17 its top is at least 1 and its
  // bottom at most 16.
  if (IsGroupInplace()) {
    focus.Top = std::max<Integer>(focus.Top, 1);
    focus.Bottom = std::min<Integer>(focus.Bottom, Height() - 1);
    focus.Right = std::min<Integer>(focus.Right, Width());
  }
  ACanvas.SetBrushColor(Color());
  ACanvas.GetFont()->SetColor(Font()->Color());
  ACanvas.DrawFocusRect(focus);
}

void TkxRadioButton::AdjustTextRect(TRect& R, bool ANative) {
  const bool right = Alignment() == taRightJustify;
  if (IsGroupInplace()) {
    if (ANative) ShrinkRadioTextRect(R, 3, 0, 0, 0);
    else ShrinkRadioTextRect(R, 5, 0, 1, 0);
  } else if (ANative) {
    if (right) ShrinkRadioTextRect(R, 3, -1, 0, 0);
    else ShrinkRadioTextRect(R, 0, -1, WordWrap() ? 3 : 1, 0);
  } else if (right) {
    // For example, a glyph ending at 14 in a button 100 wide gives a caption from 19 to 100, or to
    // 98 with word wrap, starting one pixel above the control.
    ShrinkRadioTextRect(R, 5, -1, WordWrap() ? 2 : 0, 0);
  } else {
    ShrinkRadioTextRect(R, 2, -1, WordWrap() ? 6 : 1, 0);
  }
}

void TkxRadioButton::InvalidateButtonRect() {
  if (!HandleAllocated()) return;
  TRect r = buttonRect_;
  InflateRect(&r, 1, 1);
  InvalidateControlRect(this, r, false);
}

// The tests are in order of precedence: disabled first, then design time, then mouse capture, and
// the plain pointer position last. An unchanged state returns before any repaint, so moving the
// mouse within the button costs nothing.
void TkxRadioButton::UpdateState(Integer, TShiftState AShift, TPoint P) {
  const TRect local{0, 0, Width(), Height()};
  TkxButtonState state = kxbsNormal;
  if (!Enabled()) state = kxbsDisabled;
  else if (ComponentState().Contains(csDesigning)) state = kxbsNormal;
  else if (MouseCapture()) state = PtInRect(&local, P) ? kxbsPressed : kxbsHot;
  else state = !PtInRect(&local, P) || !AShift.Empty() ? kxbsNormal : kxbsHot;
  if (state == glyphState_) return;
  glyphState_ = state;
  InvalidateButtonRect();
}

void TkxRadioButton::RefreshStateFromCursor() {
  if (!HandleAllocated()) return;
  UpdateState(kxmbNone, GetCurrentShiftState(), ScreenToClient(ReadCursorScreenPos()));
}

void TkxRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRadioButton::MouseDown(Button, Shift, X, Y);
  RadioButtonShiftState() = Shift;
  // Runs after the inherited handler so that it sees the capture and enabled state which that
  // handler and its events leave behind.
  UpdateState(MouseButtonToContainerButton(Button), Shift, TPoint{X, Y});
}

void TkxRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRadioButton::MouseUp(Button, Shift, X, Y);
  RadioButtonShiftState() = Shift;
  UpdateState(MouseButtonToContainerButton(Button), Shift, TPoint{X, Y});
}

void TkxRadioButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TRadioButton::MouseMove(Shift, X, Y);
  UpdateState(kxmbNone, Shift, TPoint{X, Y});
  // Renewed with every move, because handling CM_MOUSELEAVE stops the tracking.
  StartMouseLeaveTracking(this, TRect{0, 0, Width(), Height()}, this);
}

// The tracker's call is turned into the message, so both ways of leaving reset the glyph and stop
// the tracking at one place in Dispatch.
void TkxRadioButton::MouseLeave() { Perform(CM_MOUSELEAVE, 0, 0); }

void TkxRadioButton::DoEnter() {
  TRadioButton::DoEnter();
  if (Checked() || ClicksDisabled()) return;
  // Clicks are disabled while the check changes so that the setter raises none, and Click is then
  // called once by hand. If they were disabled on entry, nothing is checked and the flag is left
  // to whoever set it.
  SetClicksDisabled(true);
  SetChecked(true);
  SetClicksDisabled(false);
  if (!ComponentState().Contains(csLoading)) Click();
}

bool TkxRadioButton::ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y) { return ShowPopupMenuAt(this, AMenu, X, Y); }

void TkxRadioButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  TRadioButton::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  // (-1, -1) marks a menu asked for from the keyboard, which has no mouse position; the menu then
  // opens at the button's top left corner.
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = TPoint{0, 0};
  const TPoint screen = ClientToScreen(MousePos);
  Handled = ShowPopupMenu(PopupMenu(), screen.X, screen.Y);
}

void TkxRadioButton::WMContextMenu(TMessage& Message) {
  if (Message.Result != 0 || ComponentState().Contains(csDesigning)) return TRadioButton::Dispatch(Message);
  TPoint p = MessagePos(Message);
  if (p.X != -1 || p.Y != -1) {
    p = ScreenToClient(p);
    const TRect client = ClientRect();
    // A click outside the client area goes to the inherited handling. A keyboard request skips
    // this test, since its (-1, -1) is no real point.
    if (!PtInRect(&client, p)) return TRadioButton::Dispatch(Message);
  }
  bool handled = false;
  DoContextPopup(p, handled);
  Message.Result = handled ? 1 : 0;
  if (!handled) TRadioButton::Dispatch(Message);
}

void TkxRadioButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM: {
      if (ComponentState().Contains(csDestroying)) return;
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
      canvas_->PaintOn(item.hDC, [this] { Paint(); });
      Message.Result = 1;
      return;
    }
    case CN_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      item.itemWidth = UINT(Width());
      item.itemHeight = UINT(Height());
      return;
    }
    // Paint covers the whole button, so erasing is reported as done; a separate erase would
    // flicker.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_CONTEXTMENU: return WMContextMenu(Message);
    case WM_WINDOWPOSCHANGED:
      TRadioButton::Dispatch(Message);
      // The piece of the parent behind the button changes when the button moves, so a picture
      // taken from the parent has to be drawn again.
      if (!ComponentState().Contains(csDestroying) && HasParentBackground()) Invalidate();
      return;
    case BM_SETCHECK:
      TRadioButton::Dispatch(Message);
      // The check shows in the glyph alone, so the caption need not be repainted.
      return InvalidateButtonRect();
    case CM_ENABLEDCHANGED:
      TRadioButton::Dispatch(Message);
      RefreshStateFromCursor();
      return Invalidate();
    case CM_MOUSEENTER:
      TRadioButton::Dispatch(Message);
      RefreshStateFromCursor();
      return StartMouseLeaveTracking(this, TRect{0, 0, Width(), Height()}, this);
    case CM_MOUSELEAVE:
      TRadioButton::Dispatch(Message);
      RadioButtonShiftState() = TShiftState{};
      // (-1, -1) lies outside the local rectangle, so the glyph turns normal, or stays hot while
      // the button still holds the capture.
      UpdateState(kxmbNone, TShiftState{}, TPoint{-1, -1});
      return StopMouseLeaveTracking(this);
    case CM_SYSCOLORCHANGE:
      TRadioButton::Dispatch(Message);
      return Invalidate();
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      // The popup menu's shortcuts are tried first, and a key that matches one does not reach the
      // inherited handling.
      if (IsPopupMenuShortCut(PopupMenu(), Message)) {
        Message.Result = 1;
        return;
      }
      return TRadioButton::Dispatch(Message);
    default: return TRadioButton::Dispatch(Message);
  }
}
