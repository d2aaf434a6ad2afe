// TZavSpinEdit; see zav_spin_edit.h.
#include "grid/controls/zav_spin_edit.h"

#include <algorithm>
#include <cmath>

#include "grid/controls/embedded_button_edit.h"
#include "grid/foundation/text/control_chars.h"
#include "grid/foundation/text/theme_api.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/os/system/clock.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/edit_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/timer.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

// The spin arrows (grid/resources/draw_glyphs.py draws them).
#include "ZavSpinDown.res.inc"
#include "ZavSpinUp.res.inc"

namespace {

using namespace grid_chars;
// Implements a spin edit for whole numbers, floats, dates and times, together with its pair of
// arrow buttons. A press on an arrow goes from the timer button to TZavSpinButton, whose up and
// down events the edit binds to its stepping. The edit's text is the working value: a step parses
// it according to the spin type, changes it and writes it back through the matching setter. For
// dates and times the caret position decides which field is stepped, so those setters put the
// caret back. Typed characters are filtered before they reach the text, while number and date
// ranges are applied by the setters and again on leaving the edit.
constexpr Integer kFloatDigits = 15;
constexpr Cardinal kFirstRepeatMs = 400;
constexpr Cardinal kRepeatMs = 100;
constexpr Integer kSpinButtonMinWidth = 15;
constexpr Integer kHorizontalSpinMinWidth = 20;
constexpr Integer kFocusInset = 2;   // the focused arrow button's dotted rectangle stands this far in

// Equal bounds mean no limit: Bounded(5, 0, 0) gives 5, while Bounded(150, 0, 100) gives 100.
// std::clamp requires Low not to be above High, so a minimum must not exceed its maximum.
template <class T>
T Bounded(T Value, T Low, T High) {
  return Low == High ? Value : std::clamp(Value, Low, High);
}

}   // namespace

PR_IMPLEMENT_CLASS(TProTimerSpeedButton)

// ---- TProTimerSpeedButton ----

void TProTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // After the inherited press, the spin button is told which arrow was hit, so that it can move
  // its inner focus and the keyboard focus before any repeat begins.
  if (auto* spin = dynamic_cast<TZavSpinButton*>(Parent()); spin != nullptr && Button == mbLeft)
    spin->ButtonPressed(this);
  if (!autoRepeat_) return;
  // The timer is made at the first press that needs it and belongs to this button, which frees it.
  if (repeatTimer_ == nullptr) {
    repeatTimer_ = new TTimer(this);
    TNotifyEvent expired;
    expired.Bind(this, &TProTimerSpeedButton::TimerExpired);
    repeatTimer_->SetOnTimer(expired);
  }
  // Switching it off and on restarts the full first delay, even if the timer was still set to the
  // short repeat interval from an earlier press.
  repeatTimer_->SetEnabled(false);
  repeatTimer_->SetInterval(kFirstRepeatMs);
  repeatTimer_->SetEnabled(true);
}

void TProTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (repeatTimer_ != nullptr) repeatTimer_->SetEnabled(false);
}

// The first tick shortens the interval from 400 to 100 ms, so a held arrow clicks at about 400,
// 500 and 600 ms after the press.
void TProTimerSpeedButton::TimerExpired(TObject*) {
  repeatTimer_->SetInterval(kRepeatMs);
  // A tick without the pressed state or the mouse capture clicks nothing, but the timer keeps
  // running, so the repeat resumes if the button becomes pressed again before the release.
  if (State() != bsDown || !MouseCapture()) return;
  try {
    Click();
  } catch (...) {
    // Without this stop, a click handler that throws would be called again at the next tick and
    // raise the same error over and over.
    repeatTimer_->SetEnabled(false);
    throw;
  }
}

// ---- TZavSpinButton ----

TZavSpinButton::TZavSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
  up_ = new TProTimerSpeedButton(this);
  up_->SetParent(this);
  up_->OnClick.Bind(this, &TZavSpinButton::UpClicked);
  // A null glyph selects the built-in arrow bitmap; see SetArrowGlyph.
  SetUpGlyph(nullptr);
  down_ = new TProTimerSpeedButton(this);
  down_->SetParent(this);
  down_->OnClick.Bind(this, &TZavSpinButton::DownClicked);
  SetDownGlyph(nullptr);
  down_->SetArrow(TSpinArrow::Down);
  // Must never be null: the focus messages and the space key use it without a test.
  focused_ = up_;
  // Comes last because LayOut places both arrow buttons and needs them to exist.
  SetBounds(0, 0, 15, 25);
}

// With a null Value the arrow is loaded from the resource; if that fails, the button keeps the
// glyph it has. The built-in arrow is a single image, hence NumGlyphs 1.
void TZavSpinButton::SetArrowGlyph(TProTimerSpeedButton* Button, TBitmap* Value, const char* Resource) {
  if (Value != nullptr) return Button->SetGlyph(Value);
  HBITMAP handle = LoadBitmapA(nullptr, Resource);
  if (handle == nullptr) return;
  TBitmap glyph;
  glyph.SetHandle(handle);
  Button->SetGlyph(&glyph);
  Button->SetNumGlyphs(1);
  Button->Invalidate();
}

// Width is passed by reference and raised to the minimum for the direction, so the caller must use
// the changed value for the control itself. During loading neither the size nor the buttons are
// touched; Loaded catches up.
void TZavSpinButton::LayOut(Integer& Width, Integer& Height) {
  if (ComponentState().Contains(csLoading)) return;
  if (direction_ == spHorizontal) {
    Width = std::max(Width, kHorizontalSpinMinWidth);
    down_->SetBounds(0, 0, Width / 2, Height);
    up_->SetBounds(Width / 2 + 1, 0, Width / 2, Height);
    return;
  }
  Width = std::max(Width, kSpinButtonMinWidth);
  const Integer upHeight = Height / 2;
  up_->SetBounds(0, 0, Width, upHeight);
  // The lower button starts one row higher so that the two borders share a row. At height 25 the
  // upper one covers rows 0 to 11, and the lower one starts at 11 with height 14 and ends exactly
  // at 25.
  down_->SetBounds(0, upHeight - 1, Width, Height - upHeight + 1);
}

void TZavSpinButton::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  LayOut(AWidth, AHeight);
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Lays out for the size the control already has. It calls the inherited SetBounds, and only if
// LayOut raised the width, so the WM_SIZE that follows finds nothing left to change and the calls
// come to an end.
void TZavSpinButton::LayOutCurrentSize() {
  Integer width = Width(), height = Height();
  LayOut(width, height);
  if (width != Width() || height != Height()) inherited::SetBounds(Left(), Top(), width, height);
}

void TZavSpinButton::Loaded() {
  inherited::Loaded();
  LayOutCurrentSize();
}

// Horizontally, up becomes the right arrow and down the left one. The width is reset to the
// minimum of the new direction, which also places the buttons again.
void TZavSpinButton::SetDirection(TSpinDirection Value) {
  if (Value == direction_) return;
  direction_ = Value;
  up_->SetArrow(Value == spHorizontal ? TSpinArrow::Right : TSpinArrow::Up);
  down_->SetArrow(Value == spHorizontal ? TSpinArrow::Left : TSpinArrow::Down);
  RecreateWndIfAllocated();
  SetWidth(Value == spHorizontal ? kHorizontalSpinMinWidth : kSpinButtonMinWidth);
}

// The old control's notification is withdrawn before the new one is requested, so just the current
// control reports its destruction to Notification.
void TZavSpinButton::SetFocusControl(TWinControl* Value) {
  if (focusControl_ != nullptr) focusControl_->RemoveFreeNotification(this);
  focusControl_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TZavSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TZavSpinButton::SetIsWinXP(bool Value) {
  upIsWinXP_ = Value;
  up_->SetIsWinXP(Value);
  down_->SetIsWinXP(Value);
}

// Called by an arrow on a left press. TZavSpinEdit sets itself as the focus control, so pressing
// an arrow there puts the focus into the edit; without a focus control the spin button takes it,
// if it is a tab stop.
void TZavSpinButton::ButtonPressed(TProTimerSpeedButton* Button) {
  SetFocusedButton(Button);
  if (focusControl_ != nullptr && focusControl_->TabStop() && focusControl_->CanFocus() && !focusControl_->Focused())
    focusControl_->SetFocus();
  else if (focusControl_ == nullptr && TabStop() && !Focused() && CanFocus())
    SetFocus();
}

void TZavSpinButton::ClickButton(TProTimerSpeedButton* Button) {
  if (Button == up_)
    OnUpClick(this);
  else
    OnDownClick(this);
}

// Moves the inner focus between the arrows, but only if this control can take part in tabbing. The
// dotted rectangle appears at once only when the control has the focus; otherwise WM_SETFOCUS
// shows it later on the remembered arrow.
void TZavSpinButton::SetFocusedButton(TProTimerSpeedButton* Button) {
  if (!TabStop() || !CanFocus() || Button == focused_) return;
  focused_->SetFocusRectShown(false);
  focused_ = Button;
  if (Focused()) {
    Button->SetFocusRectShown(true);
    Invalidate();
  }
}

// Space repeats the arrow used last, while the up and down keys first make their own arrow the
// focused one. The events are fired directly, without a visible press of the button.
void TZavSpinButton::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
    case VK_SPACE: ClickButton(focused_); break;
    case VK_UP:
      SetFocusedButton(up_);
      ClickButton(up_);
      break;
    case VK_DOWN:
      SetFocusedButton(down_);
      ClickButton(down_);
      break;
    default: inherited::KeyDown(Key, Shift); break;
  }
}

void TZavSpinButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // Tells a dialog to leave the arrow keys to this control; otherwise they would move the focus
    // and never reach KeyDown.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    case WM_SIZE:
      inherited::Dispatch(Message);
      LayOutCurrentSize();
      Message.Result = 0;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      inherited::Dispatch(Message);
      focused_->SetFocusRectShown(Message.Msg == WM_SETFOCUS);
      return;
    default: inherited::Dispatch(Message);
  }
}

void TProTimerSpeedButton::SetFocusRectShown(bool Value) {
  if (Value == focusRectShown_) return;
  focusRectShown_ = Value;
  Invalidate();
}

void TProTimerSpeedButton::SetArrow(TSpinArrow Value) {
  arrow_ = Value;
  Invalidate();
}

void TProTimerSpeedButton::SetIsWinXP(bool Value) {
  isWinXP_ = Value;
  Invalidate();
}

void TProTimerSpeedButton::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Message.Msg != CM_MOUSEENTER && Message.Msg != CM_MOUSELEAVE) return;
  mouseOver_ = Message.Msg == CM_MOUSEENTER;
  Invalidate();
}

// Returns false when no theme can be used, and Paint then draws the classic face. The theme is
// opened with the owner's window because a speed button has no window of its own.
bool TProTimerSpeedButton::PaintThemed() {
  TWinControl* owner = dynamic_cast<TWinControl*>(Owner());
  if (!isWinXP_ || !VerUZED::ThemeApiLoaded() || VerUZED::IsThemeActive() == nullptr || !VerUZED::IsThemeActive()() ||
      owner == nullptr || !owner->HandleAllocated())
    return false;
  // Indexed by the value of arrow_, so the order must match TSpinArrow.
  constexpr int kParts[] = {4, 3, 1, 2};   // left, right, up, down
  const int state = State() == bsDown ? 3 : mouseOver_ ? 2 : 1;
  HTHEME theme = VerUZED::OpenThemeData()(owner->Handle(), u"spin");
  const RECT r{0, 0, Width(), Height()};
  VerUZED::DrawThemeBackground()(theme, Canvas()->Handle(), kParts[static_cast<int>(arrow_)], state, &r, nullptr);
  VerUZED::CloseThemeData()(theme);
  return true;
}

void TProTimerSpeedButton::Paint() {
  const bool sideways = arrow_ == TSpinArrow::Left || arrow_ == TSpinArrow::Right;
  if (!PaintThemed()) {
    // The sideways arrows come from the system's scroll bar drawing; the up and down arrows are
    // the button's glyphs, drawn by the inherited Paint.
    if (sideways) {
      TRect r{0, 0, Width(), Height()};
      const UINT state = (arrow_ == TSpinArrow::Left ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) |
                         (State() == bsDown ? DFCS_PUSHED : 0u) | (Flat() ? DFCS_FLAT : 0u);
      DrawFrameControl(Canvas()->Handle(), &r, DFC_SCROLL, state);
    } else {
      inherited::Paint();
    }
  }
  // Drawn last, on a fresh face: DrawFocusRect inverts pixels, so a second call on the same face
  // would erase the rectangle.
  if (!focusRectShown_) return;
  const TRect focus{kFocusInset, kFocusInset, Width() - kFocusInset, Height() - kFocusInset};
  DrawFocusRect(Canvas()->Handle(), &focus);
}

PR_PUBLISH(TZavSpinButton) {
  p.Property("Direction", &TZavSpinButton::Direction, &TZavSpinButton::SetDirection).Default(spVertical);
  p.Property("FocusControl", &TZavSpinButton::FocusControl, &TZavSpinButton::SetFocusControl);
  p.Property("UpGlyph", &TZavSpinButton::UpGlyph, &TZavSpinButton::SetUpGlyph);
  p.Property("DownGlyph", &TZavSpinButton::DownGlyph, &TZavSpinButton::SetDownGlyph);
  p.Property("UpNumGlyphs", &TZavSpinButton::UpNumGlyphs, &TZavSpinButton::SetUpNumGlyphs).Default(1);
  p.Property("DownNumGlyphs", &TZavSpinButton::DownNumGlyphs, &TZavSpinButton::SetDownNumGlyphs).Default(1);
  p.Property("OnUpClick", &TZavSpinButton::OnUpClick);
  p.Property("OnDownClick", &TZavSpinButton::OnDownClick);
}

// ---- TZavSpinEdit ----

PR_PUBLISH(TZavSpinEdit) {
  // The usual edit properties and events; the edit starts without auto-size.
  PublishEditMembers(p, false);
  p.Property("Direction", &TZavSpinEdit::Direction, &TZavSpinEdit::SetDirection).Default(spVertical);
  p.Property("MinValue", &TZavSpinEdit::MinValue, &TZavSpinEdit::SetMinValue).Default(0);
  p.Property("MaxValue", &TZavSpinEdit::MaxValue, &TZavSpinEdit::SetMaxValue).Default(100);
  p.Property("MinFloatValue", &TZavSpinEdit::MinFloatValue, &TZavSpinEdit::SetMinFloatValue);
  p.Property("MaxFloatValue", &TZavSpinEdit::MaxFloatValue, &TZavSpinEdit::SetMaxFloatValue);
  p.Property("MinDateValue", &TZavSpinEdit::MinDateValue, &TZavSpinEdit::SetMinDateValue).Type(DateTimeTypeInfo());
  p.Property("MaxDateValue", &TZavSpinEdit::MaxDateValue, &TZavSpinEdit::SetMaxDateValue).Type(DateTimeTypeInfo());
  p.Property("Increment", &TZavSpinEdit::Increment, &TZavSpinEdit::SetIncrement).Default(1);
  p.Property("IncrementFloat", &TZavSpinEdit::IncrementFloat, &TZavSpinEdit::SetIncrementFloat);
  p.Property("EditorEnabled", &TZavSpinEdit::EditorEnabled, &TZavSpinEdit::SetEditorEnabled).Default(true);
  p.Property("SpinType", &TZavSpinEdit::SpinType, &TZavSpinEdit::SetSpinType).Default(sptNormal);
  p.Property("Precision", &TZavSpinEdit::Precision, &TZavSpinEdit::SetPrecision).Default(0);
  p.Property("ReturnIsTab", &TZavSpinEdit::ReturnIsTab, &TZavSpinEdit::SetReturnIsTab).Default(false);
  p.Property("SpinFlat", &TZavSpinEdit::SpinFlat, &TZavSpinEdit::SetSpinFlat).Default(false);
  p.Property("SpinTransparent", &TZavSpinEdit::SpinTransparent, &TZavSpinEdit::SetSpinTransparent).Default(false);
  p.Property("EditAlign", &TZavSpinEdit::EditAlign, &TZavSpinEdit::SetEditAlign).Default(eaLeft);
  p.Property("ExcelStyleDecimalSeparator", &TZavSpinEdit::ExcelStyleDecimalSeparator,
             &TZavSpinEdit::SetExcelStyleDecimalSeparator)
      .Default(false);
  // After the fields: while loading, the value of the spin type is kept and shown by Loaded.
  p.Property("Value", &TZavSpinEdit::Value, &TZavSpinEdit::SetValue);
  p.Property("FloatValue", &TZavSpinEdit::FloatValue, &TZavSpinEdit::SetFloatValue);
  p.Property("DateValue", &TZavSpinEdit::DateValue, &TZavSpinEdit::SetDateValue).Type(DateTimeTypeInfo());
  p.Property("TimeValue", &TZavSpinEdit::TimeValue, &TZavSpinEdit::SetTimeValue).Type(DateTimeTypeInfo());
}

TZavSpinEdit::TZavSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  // The edit's height follows its font alone: sizing to the embedded button would shrink it.
  SetAutoSize(false);
  button_ = new TZavSpinButton(this);
  button_->SetBounds(0, 0, 15, 17);
  button_->SetParent(this);
  button_->OnUpClick.Bind(this, &TZavSpinEdit::ButtonStepUp);
  button_->OnDownClick.Bind(this, &TZavSpinEdit::ButtonStepDown);
  // Makes a press on an arrow focus this edit and not the spin button.
  button_->SetFocusControl(this);
  SetText("0");
}

void TZavSpinEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // EM_SETRECTNP, used by SetEditRect, works only on a multiline edit, and clipping the children
  // keeps the edit from painting over its button.
  Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
  if (editAlign_ == eaRight) Params.Style |= ES_RIGHT;
  if (editAlign_ == eaCenter) Params.Style |= ES_CENTER;
}

// A new window starts with the default text rectangle, so it must be set again whenever the window
// is recreated.
void TZavSpinEdit::CreateWnd() {
  inherited::CreateWnd();
  SetEditRect();
}

// Keeps the text clear of the button. With a border, a client width of 100 and a button of 15, the
// text ends at 83; without a border it is inset by one pixel and ends at 82.
void TZavSpinEdit::SetEditRect() {
  const Integer inset = BorderStyle() == bsNone ? 1 : 0;
  TRect format{inset, inset, ClientWidth() - button_->Width() - 2 - inset, ClientHeight() + 1};
  SendMessageA(Handle(), EM_SETRECTNP, 0, LPARAM(&format));
}

// Measures the screen's default font and then the edit's own. With heights 16 and 13, a single
// border and SM_CYBORDER 1, the result is 13 + 4 + 13 / 4 + 2 = 22. The old font is selected back
// before the DC is released.
Integer TZavSpinEdit::GetMinHeight() {
  HDC dc = GetDC(nullptr);
  TEXTMETRICA screen{}, own{};
  GetTextMetricsA(dc, &screen);
  HGDIOBJ old = SelectObject(dc, Font()->Handle());
  GetTextMetricsA(dc, &own);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const Integer border = BorderStyle() == bsSingle ? 4 * GetSystemMetrics(SM_CYBORDER) : 0;
  return own.tmHeight + border + std::min(screen.tmHeight, own.tmHeight) / 4 + 2;
}

// The order matters: the button is fitted to the new size first, because the text rectangle is
// computed from the button's width.
void TZavSpinEdit::WMSize(TMessage& Message) {
  inherited::Dispatch(Message);
  FitEmbeddedButton(*this, *button_, GetMinHeight());
  SetEditRect();
}

void TZavSpinEdit::SetSpinFlat(bool Value) {
  spinFlat_ = Value;
  button_->UpButton()->SetFlat(Value);
  button_->DownButton()->SetFlat(Value);
}

void TZavSpinEdit::SetSpinTransparent(bool Value) {
  spinTransparent_ = Value;
  button_->UpButton()->SetTransparent(Value);
  button_->DownButton()->SetTransparent(Value);
  RedoLayout();
}

void TZavSpinEdit::SetEditAlign(TEditAlign Value) {
  editAlign_ = Value;
  // The alignment is a window style set in CreateParams, so an existing window must be made anew
  // to show it.
  RecreateWndIfAllocated();
}

void TZavSpinEdit::SetDirection(TSpinDirection Value) {
  button_->SetDirection(Value);
  RedoLayout();
}

// Changes the width by one pixel and back, so the final size is the old one while WM_SIZE still
// runs.
void TZavSpinEdit::RedoLayout() {
  const Integer width = Width();
  SetWidth(width + 1);   // a size change places the button and the text again
  SetWidth(width);
}

// ---- Values ----

Integer TZavSpinEdit::Value() const {
  // Text that is not a whole number counts as the minimum, so a step from such text starts there.
  Integer value = 0;
  return TryStrToInt(Text(), value) ? value : minValue_;
}

void TZavSpinEdit::SetValue(Integer AValue) {
  SetText(IntToStr(Bounded(AValue, minValue_, maxValue_)));
  // With typing switched off, the whole value stays selected after each change.
  if (!editorEnabled_) SelectAll();
}

double TZavSpinEdit::FloatValue() const {
  double value = 0;
  return TryStrToFloat(Text(), value) ? value : minFloatValue_;
}

void TZavSpinEdit::SetFloatValue(double AValue) {
  const double value = Bounded(AValue, minFloatValue_, maxFloatValue_);
  // A precision of 2 shows 3.14159 as 3.14 with fixed decimals; precision 0 means the general
  // format with as many digits as the value needs.
  SetText(precision_ != 0 ? FloatToStrF(value, ffFixed, kFloatDigits, precision_) : FloatToStr(value));
}

TDateTime TZavSpinEdit::DateValue() const {
  const std::string text = Text();
  // A new edit holds the text "0", so switching it to dates starts from the current date and not
  // from the minimum.
  if (text.empty() || text == "0") return Now();
  TDateTime value = 0;
  return TryStrToDate(text, value) ? value : minDateValue_;
}

// While loading, the value is only stored; Loaded writes it as text and the range is applied then.
// Afterwards the bounded date goes into both the field and the text.
void TZavSpinEdit::SetDateValue(TDateTime AValue) {
  dateValue_ = AValue;
  if (ComponentState().Contains(csLoading)) return;
  dateValue_ = Bounded(AValue, minDateValue_, maxDateValue_);
  SetTextKeepingCaret(DateToStr(dateValue_));
}

TDateTime TZavSpinEdit::TimeValue() const {
  TDateTime value = 0;
  return TryStrToTime(Text(), value) ? value : 0;
}

void TZavSpinEdit::SetTimeValue(TDateTime AValue) {
  timeValue_ = AValue;
  if (ComponentState().Contains(csLoading)) return;
  SetTextKeepingCaret(TimeToStr(timeValue_));
}

// Setting the text can move the caret. Without putting it back, the next step of a held arrow
// could change another field of the date or time.
void TZavSpinEdit::SetTextKeepingCaret(const std::string& Value) {
  const Integer caret = SelStart();
  SetText(Value);
  SetSelStart(caret);
}

// Reads the current text as the new type and writes it back in that type's format. Text that does
// not fit falls back as the getter says: "12.5" switched to sptNormal becomes the minimum.
void TZavSpinEdit::SetSpinType(TZavSpinType Value) {
  spinType_ = Value;
  switch (spinType_) {
    case sptNormal: SetValue(this->Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
  }
}

void TZavSpinEdit::Loaded() {
  // Must come first: it ends the loading state, in which SetDateValue and SetTimeValue return
  // before writing any text.
  inherited::Loaded();
  if (spinType_ == sptDate) SetText(DateToStr(dateValue_));
  if (spinType_ == sptTime) SetText(TimeToStr(timeValue_));
  SetSpinType(spinType_);
}

void TZavSpinEdit::SetPrecision(Integer Value) {
  precision_ = Value;
  if (spinType_ == sptFloat) SetFloatValue(FloatValue());
}

// ---- Stepping ----

void TZavSpinEdit::Step(Integer Direction) {
  // Direction is a signed count of steps. The number setters apply the range, so 99 plus an
  // increment of 5 stops at a maximum of 100.
  if (ReadOnly()) {
    MessageBeep(0);
    return;
  }
  switch (spinType_) {
    case sptNormal: SetValue(Value() + Direction * increment_); break;
    case sptFloat: SetFloatValue(FloatValue() + Direction * incrementFloat_); break;
    case sptDate: StepDate(Direction); break;
    case sptTime: StepTime(Direction); break;
  }
}

// Returns 0, 1 or 2 for the field holding the caret; a caret right before a separator still
// belongs to the field on its left. In "12:34:56" positions 0 to 2 give 0, positions 3 to 5 give 1
// and later ones give 2. Without a separator the answer is 0.
Integer TZavSpinEdit::CaretField(char Separator) {
  const std::string text = Text();
  const auto caret = static_cast<size_t>(SelStart());
  const size_t first = text.find(Separator);
  if (first == std::string::npos || caret <= first) return 0;
  const size_t second = text.find(Separator, first + 1);
  return second == std::string::npos || caret <= second ? 1 : 2;
}

void TZavSpinEdit::StepDate(Integer Direction) {
  const TDateTime date = DateValue();
  const std::string format = AnsiUpperCase(FormatSettings.ShortDateFormat);
  // Only the order of month and day is taken from the format; the third field steps the year.
  const bool monthFirst = format.find('M') < format.find('D');
  const Integer field = CaretField(FormatSettings.DateSeparator);
  TDateTime stepped = date;
  if (field == 2) {
    Word year, month, day;
    DecodeDate(date, year, month, day);
    year = static_cast<Word>(year + Direction);
    // 29 February in a year without it: the last day of February.
    day = std::min(day, DaysInAMonth(year, month));
    // EncodeDate yields a whole day, so the time of day of the old value is added back.
    stepped = EncodeDate(year, month, day) + (date - std::floor(date));
  } else if ((field == 0) == monthFirst) {
    // Reached for the first field when the month comes first and for the second when the day does.
    // IncMonth keeps the day inside the target month: 31 January plus one month gives the last day
    // of February.
    stepped = IncMonth(date, Direction);
  } else {
    stepped = date + Direction;
  }
  SetDateValue(stepped);
}

void TZavSpinEdit::StepTime(Integer Direction) {
  // A time is a fraction of a day, so the entries are one hour, one minute and one second, in the
  // order of the fields CaretField numbers.
  static constexpr double kUnits[] = {1.0 / 24, 1.0 / (24 * 60), 1.0 / (24 * 60 * 60)};
  const double unit = kUnits[CaretField(FormatSettings.TimeSeparator)];
  TDateTime time = TimeValue();
  if (Direction > 0) {
    time += unit;
  } else {
    // Adding a whole day first keeps the value from going negative: 00:30 less one hour becomes
    // 23:30. Forward steps past midnight lose their whole day at the end, so 23:30 plus one hour
    // shows 00:30.
    time = time + 1 - unit;
    if (time > 1) time -= 1;
  }
  // Only the time of day shows.
  SetTimeValue(time - std::floor(time));
}

// ---- Typing ----

bool TZavSpinEdit::TypedCharAllowed(char Key) {
  const TFormatSettings& fs = FormatSettings;
  const bool numeric = spinType_ == sptNormal || spinType_ == sptFloat;
  auto isNumberChar = [&](char c) { return c == fs.DecimalSeparator || c == fs.ThousandSeparator || c == '-' || c == '+'; };
  // The widest set for all spin types, narrowed by the tests below. Control characters pass,
  // except Enter, which could otherwise start a new line in this multiline edit.
  bool ok = Key == fs.DecimalSeparator || Key == fs.ThousandSeparator || Key == fs.TimeSeparator ||
            Key == fs.DateSeparator || Key == '-' || (Key >= '0' && Key <= '9') ||
            (static_cast<unsigned char>(Key) < 32 && Key != kReturn);
  // A date or time separator is refused outside its own type, unless the same character also
  // serves in numbers and the type is numeric; a locale may use one character for both.
  if (Key == fs.TimeSeparator && spinType_ != sptTime && !(isNumberChar(Key) && numeric)) ok = false;
  if (Key == fs.DateSeparator && spinType_ != sptDate && !(isNumberChar(Key) && numeric)) ok = false;
  const std::string text = Text();
  const Integer selStart = SelStart(), selLength = SelLength();
  // True for a character inside the selection, which the typed key is about to replace and which
  // therefore does not count as already present.
  auto selectionCovers = [&](size_t Pos) {
    return Integer(Pos) >= selStart && Integer(Pos) < selStart + selLength;
  };
  // A minus goes only at the very start, and only if no other minus would remain: "-5" takes a new
  // one when the whole text is selected, but not with a bare caret at 0.
  if (Key == '-') {
    const size_t minus = text.find('-');
    if ((minus != std::string::npos && !selectionCovers(minus)) || selStart != 0) ok = false;
  }
  if (spinType_ == sptNormal && ok && Key >= 32) ok = Key == '-' || (Key >= '0' && Key <= '9');
  if (spinType_ == sptFloat && ok && Key != kBackspace && Key != kReturn && Key != kEscape) {
    const size_t separator = text.find(fs.DecimalSeparator);
    if (Key == fs.ThousandSeparator) ok = false;
    if (Key == fs.DecimalSeparator && separator != std::string::npos && !selectionCovers(separator)) ok = false;
    const bool afterSeparator = separator != std::string::npos && selStart >= Integer(separator) + 1;
    // Limits the decimals while typing. With precision 2, "12.34" has its separator at 2 and
    // length 5, so a caret behind the separator takes no further digit, whereas one before it
    // still does. A selection is let through because it is replaced.
    if (ok && precision_ > 0 && afterSeparator && selLength == 0 &&
        Integer(text.size()) >= Integer(separator) + 1 + precision_)
      ok = false;
  }
  if (spinType_ == sptTime && Key == fs.TimeSeparator && std::count(text.begin(), text.end(), fs.TimeSeparator) >= 2)
    ok = false;
  // With typing switched off only control characters remain; the value then changes through the
  // arrows.
  if (!editorEnabled_ && static_cast<unsigned char>(Key) >= 32) ok = false;
  return ok;
}

bool TZavSpinEdit::AcceptsChar(char Key) {
  if (Key == kBackspace) return editorEnabled_;
  return TypedCharAllowed(Key);
}

void TZavSpinEdit::KeyPress(char& Key) {
  if (!AcceptsChar(Key)) {
    // Clearing the key, which is passed by reference, discards the character; the inherited
    // handler is then skipped.
    Key = 0;
    MessageBeep(0);
  }
  if (Key != 0) inherited::KeyPress(Key);
}

void TZavSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_RETURN && returnIsTab_) {
    Key = VK_TAB;
    // Posted, so that the Tab arrives through the message queue like a real key press.
    PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
  }
  if (Key == VK_DELETE && !editorEnabled_) Key = 0;
  inherited::KeyDown(Key, Shift);
}

void TZavSpinEdit::Dispatch(TMessage& Message) {
  // WMSize passes the message on to the inherited Dispatch itself, so it must not go there a
  // second time.
  if (Message.Msg == WM_SIZE) return WMSize(Message);
  if (RefusesClipboardEdit(Message.Msg, editorEnabled_, ReadOnly())) return;
  SelectAllOnEntering(*this, Message.Msg, !editorEnabled_);
  // In WM_CHAR, bits 16 to 23 of LParam hold the scan code. Bit 22 is set for the keypad's decimal
  // key (0x53) and clear for the period of the main keys (0x34), so only the keypad's one turns
  // into the locale's decimal separator.
  constexpr LPARAM kKeypadBit = LPARAM(1) << 22;
  if (Message.Msg == WM_CHAR && Message.WParam == '.' && (Message.LParam & kKeypadBit) != 0 &&
      excelStyleDecimalSeparator_)
    Message.WParam = WPARAM(static_cast<unsigned char>(FormatSettings.DecimalSeparator));
  if (Message.Msg == WM_KEYDOWN) {
    // These keys step the value and return at once, so they neither move the caret nor reach
    // KeyDown.
    switch (Message.WParam) {
      case VK_PRIOR:
      case VK_UP: StepUp(); return;
      case VK_NEXT:
      case VK_DOWN: StepDown(); return;
      default: break;
    }
  }
  inherited::Dispatch(Message);
}

// Typing does not check the range, so it is applied here: with 0 to 100, a typed 150 becomes 100.
// The text is rewritten only when the value is out of range, so a valid entry keeps the form it
// was typed in. Times have no range.
void TZavSpinEdit::DoExit() {
  inherited::DoExit();
  switch (spinType_) {
    case sptNormal:
      if (Value() != Bounded(Value(), minValue_, maxValue_)) SetValue(Value());
      break;
    case sptFloat:
      if (FloatValue() != Bounded(FloatValue(), minFloatValue_, maxFloatValue_)) SetFloatValue(FloatValue());
      break;
    case sptDate:
      if (DateValue() != Bounded(DateValue(), minDateValue_, maxDateValue_)) SetDateValue(DateValue());
      break;
    case sptTime: break;
  }
}
