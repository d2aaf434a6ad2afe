/*
 * Runs a push button that has no window of its own: mouse events and broadcast messages change a
 * few flags, and Paint draws whatever they say. A left press starts a drag, moves switch the look,
 * and the release toggles the held state of a grouped button and then clicks. Buttons of a group
 * don't know each other; they agree through CM_BUTTONPRESSED, which UpdateExclusive sends through
 * the parent and CMButtonPressed answers. down_ is the lasting fact, while state_ is the look
 * derived from it, from the drag and from Enabled.
 */
#include "platform/ui/bars/speed_button.h"

#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/bars/speed_button_action_link.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/user/windows/window_pos.h"

PR_PUBLISH(TSpeedButton) {
  PublishAction(p);
  PublishAlign(p);
  p.Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishConstraints(p);
  // GroupIndex stands ahead of Down because SetDown turns true into false while the group is 0;
  // code that sets the properties in this order needs the group first.
  p.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  p.Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).Default(false);
  PublishCaption(p);
  PublishEnabled(p);
  p.Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(false);
  PublishFont(p);
  p.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  p.Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).Default(-1);
  p.Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishParentBiDiMode(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  p.Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).Default(4);
  p.Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).Default(true);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishMouseEvents(p);
}

// The style set here leaves out csOpaque, which agrees with transparent_ starting as true.
// SetGlyph and SetNumGlyphs only forward to glyph_, so a change there leads to a repaint through
// the OnChange callback.
TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TButtonGlyph>()) {
  SetBounds(Left(), Top(), 23, 22);
  SetControlStyle({csCaptureMouse, csDoubleClicks});
  SetParentFont(true);
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() = default;

PR_PUBLISH(TSpeedButtonActionLink) {}

TClass TSpeedButton::GetActionLinkClass() const { return TSpeedButtonActionLink::StaticClass(); }

// With CheckDefaults, values already set on the button win over the action's: a GroupIndex of 3
// stays 3 and a down button stays down. Without it both are taken from the action.
void TSpeedButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  TGraphicControl::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  // The group first: a button outside any group never stays down.
  if (!CheckDefaults || groupIndex_ == 0) SetGroupIndex(action->GroupIndex());
  if (!CheckDefaults || !down_) SetDown(action->Checked());
}

// MouseMove calls this for each move of a drag, so the early return keeps an unchanged look from
// being repainted.
void TSpeedButton::SetState(TButtonState Value) {
  if (state_ == Value) return;
  state_ = Value;
  Invalidate();
}

// The new value has to reach the whole group, because each button consults its own copy in
// SetDown; the broadcast makes the others take it over.
void TSpeedButton::SetAllowAllUp(bool Value) {
  if (allowAllUp_ == Value) return;
  allowAllUp_ = Value;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(Integer Value) {
  if (groupIndex_ == Value) return;
  groupIndex_ = Value;
  UpdateExclusive();
}

// A down button that may not go up ignores every call: with down_ true and allowAllUp_ false,
// SetDown(false) returns at the second test. Such a button is released by CMButtonPressed, which
// writes down_ directly when another of the group goes down.
void TSpeedButton::SetDown(bool Value) {
  if (groupIndex_ == 0) Value = false;
  if (Value == down_ || (down_ && !allowAllUp_)) return;
  down_ = Value;
  // A disabled button keeps its bsDisabled look while down_ changes underneath; CMEnabledChanged
  // picks up the new resting state later.
  if (Enabled()) SetState(RestState());
  Invalidate();
  if (Value) UpdateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
  if (flat_ == Value) return;
  flat_ = Value;
  Invalidate();
}

// csOpaque is kept the exact opposite of transparent_. A flat transparent button doesn't fill its
// face, so it must not claim to cover what lies behind it.
void TSpeedButton::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  TControlStyle style = ControlStyle();
  if (Value) style.Exclude(csOpaque);
  else style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Invalidate();
}

// -1 is the lowest value accepted; setting -5 leaves the old margin in place.
void TSpeedButton::SetMargin(Integer Value) {
  if (margin_ == Value || Value < -1) return;
  margin_ = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value) {
  if (spacing_ == Value) return;
  spacing_ = Value;
  Invalidate();
}

// LParam carries a bare pointer to this button, so receivers may use it only during the broadcast.
// Group 0 is no group and sends nothing.
void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || Parent() == nullptr) return;
  TMessage message{CM_BUTTONPRESSED, WPARAM(groupIndex_), LPARAM(this), 0};
  Parent()->Broadcast(message);
}

// --- mouse ---

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // A button already held down keeps its bsExclusive look under the press, but the drag still
  // starts so that the release can toggle it.
  if (!down_) SetState(bsDown);
  dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (!dragging_) return;
  // Off the button it shows its resting look; back on it, pressed (a down button stays held).
  SetState(Inside(X, Y) && !down_ ? bsDown : RestState());
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (!dragging_) return;
  dragging_ = false;
  const bool clicked = Inside(X, Y);
  // An up button goes down and makes the others rise; a down one goes up only if SetDown permits
  // it. This must come before SetState, since RestState reads down_.
  if (groupIndex_ != 0 && clicked) SetDown(!down_);
  if (Enabled()) SetState(RestState());
  // CMMouseLeave is ignored during a drag, so the hover flag is worked out afresh here; otherwise
  // a flat button released outside would keep its raised edge.
  mouseInControl_ = flat_ && Enabled() && Inside(X, Y);
  Invalidate();
  // Click comes last, so its handler sees the settled Down and State, and no member is touched
  // after it.
  if (clicked) Click();
}

// --- messages ---

void TSpeedButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_BUTTONPRESSED: return CMButtonPressed(Message);
    case CM_DIALOGCHAR: return ClickOnAccelerator(Message);
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_MOUSEENTER: return CMMouseEnter(Message);
    case CM_MOUSELEAVE: return CMMouseLeave(Message);
    case WM_LBUTTONDBLCLK:
      inherited::Dispatch(Message);
      if (down_) DblClick();
      return;
    default: return inherited::Dispatch(Message);
  }
}

void TSpeedButton::CMButtonPressed(TMessage& Message) {
  // The cast relies on the sender being a speed button, as in UpdateExclusive. The pointer is
  // followed only after the group has matched and the sender proved to be another button.
  auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
  if (Integer(Message.WParam) != groupIndex_ || sender == this) return;
  // With two buttons of group 2, pressing the second finds the first down and raises it. A sender
  // that is itself up, having only changed its group or AllowAllUp, leaves this one down.
  if (sender->Down() && down_) {
    down_ = false;
    if (Enabled()) SetState(bsUp);
    Invalidate();
  }
  // Written straight to the field: SetAllowAllUp would broadcast again from every receiver.
  allowAllUp_ = sender->AllowAllUp();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // Disabling in the middle of a press cancels it: with dragging_ cleared, the later MouseUp
  // returns before any toggle or click.
  dragging_ = false;
  mouseInControl_ = false;
  state_ = Enabled() ? RestState() : bsDisabled;
  Invalidate();
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // While some control holds the mouse capture, passing over this button doesn't light it up.
  if (!flat_ || mouseInControl_ || !Enabled() || GetCaptureControl() != nullptr) return;
  mouseInControl_ = true;
  Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!flat_ || !mouseInControl_ || dragging_) return;
  mouseInControl_ = false;
  Invalidate();
}

// --- painting ---

void TSpeedButton::PaintFace(TRect& Rect, bool Pressed) {
  HDC dc = Canvas()->Handle();
  if (!flat_) {
    // DFCS_ADJUSTRECT shrinks Rect to the inside of the frame; Paint then uses that smaller
    // rectangle for the checkerboard and the glyph.
    DrawFrameControl(dc, &Rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Pressed ? DFCS_PUSHED : 0));
    return;
  }
  if (Pressed || mouseInControl_) {
    DrawEdge(dc, &Rect, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | (transparent_ ? 0 : BF_MIDDLE));
  } else if (!transparent_) {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(Rect);
  }
  // DrawEdge is called without BF_ADJUST, so the border is taken off here, and also when no edge
  // was drawn. The content thus stays put when the mouse enters: 23 by 22 always leaves 1,1 to
  // 22,21.
  InflateRect(&Rect, -1, -1);
}

void TSpeedButton::Paint() {
  Canvas()->SetFont(Font());
  Canvas()->RequiredState({csHandleValid});
  TRect rect{0, 0, Width(), Height()};
  const bool pressed = state_ == bsDown || state_ == bsExclusive;
  PaintFace(rect, pressed);
  if (state_ == bsExclusive && (!flat_ || !mouseInControl_)) {
    gdi::FillCheckerboard(Canvas()->Handle(), rect, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnFace));
  }
  const TPoint offset = pressed ? TPoint{1, 1} : TPoint{0, 0};
  glyph_->Draw(Canvas(), rect, offset, Caption(), layout_, margin_, spacing_, state_,
               UINT(DrawTextBiDiModeFlags(0)));
}
