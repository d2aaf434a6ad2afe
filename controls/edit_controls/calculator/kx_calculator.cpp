/*
 * Runs a pocket calculator drawn as one control: mouse and key handlers find a button, show it
 * pressed and hand it to ProcessButton, which drives the state machine. The current number lives
 * in the display text, not in a field, so GetDisplayValue reads it back from there and
 * ShowDisplayValue writes results to it, rounded to the chosen precision. pendingOperator_ and
 * operand_ hold the left half of an operation until the next operator arrives. Resize goes through
 * CalculateSize to LayoutButtons, whose rectangles serve both Paint and GetButtonAt.
 */
#include "controls/edit_controls/calculator/kx_calculator.h"

#include <algorithm>
#include <cstdlib>

#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/extended80/extended80_math.h"
#include "platform/core/extended80/extended80_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(TkxCustomCalculator) { p.Property("TabStop", &TkxCustomCalculator::TabStop, &TkxCustomCalculator::SetTabStop).Default(true); }

namespace {

constexpr TColor kCalcMaroon = TColor(0x000080), kCalcRed = TColor(0x0000FF), kCalcBlue = TColor(0xFF0000),
                 kCalcNavy = TColor(0x800000);
constexpr Integer kCalcBaseHeight = 22;   // the button height the layout ratios are taken at
constexpr char kCalcErrorText[] = "Error";

struct CalcButtonLook {
  const char* caption;
  TColor color;
};

// Captions and colours by button number (button 18 shows the locale's decimal separator).
constexpr CalcButtonLook kCalcLooks[cbNone] = {
    {"Back", kCalcMaroon}, {"CE", kCalcMaroon}, {"C", kCalcMaroon},  {"MC", kCalcRed},  {"MR", kCalcRed},
    {"MS", kCalcRed},      {"M+", kCalcRed},    {"0", kCalcBlue},    {"1", kCalcBlue},  {"2", kCalcBlue},
    {"3", kCalcBlue},      {"4", kCalcBlue},    {"5", kCalcBlue},    {"6", kCalcBlue},  {"7", kCalcBlue},
    {"8", kCalcBlue},      {"9", kCalcBlue},    {"+/-", kCalcBlue},  {",", kCalcBlue},  {"/", kCalcRed},
    {"*", kCalcRed},       {"-", kCalcRed},     {"+", kCalcRed},     {"sqrt", kCalcNavy}, {"%", kCalcNavy},
    {"1/x", kCalcNavy},    {"=", kCalcRed},
};

// The main block, row by row from the top, column by column.
constexpr TkxCalcButtonKind kCalcMainRows[4][5] = {
    {cbNum7, cbNum8, cbNum9, cbDiv, cbSqrt},
    {cbNum4, cbNum5, cbNum6, cbMul, cbPercent},
    {cbNum1, cbNum2, cbNum3, cbSub, cbRev},
    {cbNum0, cbSign, cbDecimal, cbAdd, cbEqual},
};
constexpr TkxCalcButtonKind kCalcMemoryColumn[4] = {cbMC, cbMR, cbMS, cbMP};

// Relies on cbDiv, cbMul, cbSub and cbAdd standing next to each other in the enum; a button
// inserted among them would count as an operator.
bool IsCalcOperator(TkxCalcButtonKind B) { return B >= cbDiv && B <= cbAdd; }

Extended80 CalcNumber(Int64 Value) { return Int64ToExtended80(Value); }

}  // namespace

TkxCustomCalculator::TkxCustomCalculator(TComponent* AOwner) : TkxCustomCalculator(AOwner, false) {}

TkxCustomCalculator::TkxCustomCalculator(TComponent* AOwner, bool AIsPopup) : TkxControl(AOwner), isPopup_(AIsPopup) {
  for (Integer i = 0; i < cbNone; ++i) {
    // Kind equals the array index, which lets callers of GetButtonAt use the returned kind
    // directly as an index.
    buttons_[std::size_t(i)].Kind = TkxCalcButtonKind(i);
    buttons_[std::size_t(i)].Caption = kCalcLooks[i].caption;
    buttons_[std::size_t(i)].Color = kCalcLooks[i].color;
  }
  buttons_[cbDecimal].Caption = std::string(1, FormatSettings.DecimalSeparator);
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csOpaque);
  SetControlStyle(style);
  SetBounds(Left(), Top(), calcWidth_, calcHeight_);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetTabStop(true);
  SetDialogKeys(TkxDialogKeys{dkArrows, dkChars, dkTab});
  LayoutButtons();
}

TkxCustomCalculator::~TkxCustomCalculator() = default;

TkxLookAndFeelPainterClass TkxCustomCalculator::GetCalculatorPainter() { return LookAndFeel()->GetPainterClass(); }

void TkxCustomCalculator::RequestPopupClose(Byte AReason) {
  if (OnPopupCloseRequest) OnPopupCloseRequest(this, AReason);
}

// --- The machine ---

void TkxCustomCalculator::Beep() {
  if (beepOnError_) MessageBeep(0);
}

// Sets the state first, so code that reads GetDisplayValue while the text changes already meets
// the error. The text is set directly, without OnDisplayTextChange.
void TkxCustomCalculator::ShowError() {
  state_ = csError;
  SetDisplayText(kCalcErrorText);
  Beep();
}

// Turns a shown result into a new entry: the text becomes "0", which the digit branch of
// ProcessButton then drops. During an entry or an error it does nothing.
void TkxCustomCalculator::BeginNumberEntry() {
  if (state_ != csFirst) return;
  state_ = csValid;
  SetDisplayText("0");
}

Extended80 TkxCustomCalculator::GetDisplayValue() {
  if (state_ == csError) return CalcNumber(0);
  std::string text = Trim(DisplayText());
  if (text.empty()) text = "0";
  std::string plain;
  for (const char ch : text)
    if (ch != FormatSettings.ThousandSeparator) plain += ch;
  Extended80 value = CalcNumber(0);
  if (!TryStrToExtended80(plain, value)) return CalcNumber(0);   // "-" alone, or any other unreadable text
  return value;
}

void TkxCustomCalculator::ShowDisplayValue(const Extended80& X) {
  if (Extended80IsNaN(X) || Extended80IsInfinite(X)) return ShowError();
  const std::string text = Extended80ToStrF(X, ffGeneral, std::max<Integer>(precision_, 2), 0);
  // An unchanged text raises no event: after 0 + 5 = the display already reads 5. Typed digits
  // bypass this method.
  if (text == DisplayText()) return;
  SetDisplayText(text);
  if (OnDisplayTextChange) OnDisplayTextChange(this);
}

// operand_ is the left side and X the right side. With cbEqual or cbPercent pending there is
// nothing to combine, so the display keeps the entered number.
void TkxCustomCalculator::ApplyPendingOperator(const Extended80& X) {
  switch (pendingOperator_) {
    case cbDiv:
      if (Extended80IsZero(X)) return ShowError();
      return ShowDisplayValue(operand_ / X);
    case cbMul: return ShowDisplayValue(operand_ * X);
    case cbSub: return ShowDisplayValue(operand_ - X);
    case cbAdd: return ShowDisplayValue(operand_ + X);
    default: return;
  }
}

// Handles the special buttons first and the operators last. Tracing 2 + 3 * 4 =: "+" stores
// operand 2, "*" applies the waiting "+" and stores operand 5, and "=" applies the waiting "*" to
// show 20.
void TkxCustomCalculator::ProcessButton(TkxCalcButtonKind AButton) {
  TkxCalcButtonKind b = AButton;
  // The handler gets b by reference and may swap in another button, or cbNone to cancel the press.
  if (OnCalcButtonClick) OnCalcButtonClick(this, b);
  if (b >= cbNone) return;
  if (state_ == csError && b != cbCancelEntry && b != cbClear) return ShowError();
  if (b == cbDecimal) {
    BeginNumberEntry();
    const std::string text = DisplayText();
    if (text.find(FormatSettings.DecimalSeparator) == std::string::npos) SetDisplayText(text + FormatSettings.DecimalSeparator);
    return;
  }
  if (b >= cbNum0 && b <= cbNum9) {
    BeginNumberEntry();
    std::string text = DisplayText();
    if (text == "0") text.clear();
    const std::size_t minus = text.find('-');
    // The limit counts characters, so a decimal separator uses up a place. A leading minus sits at
    // index 0 and adds one: with precision 15 a plain number may grow to 15 characters and a
    // negative one to 16.
    const std::size_t limit = std::size_t(std::max<Integer>(precision_, 2)) + (minus == std::string::npos ? 0 : minus + 1);
    if (text.size() < limit) SetDisplayText(text + char('0' + (b - cbNum0)));
    else Beep();
    return;
  }
  switch (b) {
    case cbBack: {
      BeginNumberEntry();
      const std::string text = DisplayText();
      // Removing the last digit must not leave an empty text or a bare sign, so both 7 and -7
      // become 0.
      if (text.size() <= 1 || (text.size() == 2 && text[0] == '-')) SetDisplayText("0");
      else SetDisplayText(text.substr(0, text.size() - 1));
      return;
    }
    case cbCancelEntry:
    case cbClear:
      // Leaving csError has to be explicit, because ShowDisplayValue does not touch the state for
      // a normal value. Both buttons also drop the waiting operator; the memory stays.
      state_ = csFirst;
      ShowDisplayValue(CalcNumber(0));
      pendingOperator_ = cbEqual;
      return;
    case cbSign: return ShowDisplayValue(Extended80Negate(GetDisplayValue()));
    case cbSqrt:
    case cbRev: {
      // With an operator waiting, the result counts as an entered right side: 9 + 16 sqrt = takes
      // the root 4 and gives 13. Otherwise it stands as a finished result and the next digit
      // starts a new number.
      state_ = IsCalcOperator(pendingOperator_) ? csValid : csFirst;
      const Extended80 x = GetDisplayValue();
      if (b == cbSqrt) {
        if (Extended80Compare(x, CalcNumber(0)) < 0) return ShowError();
        return ShowDisplayValue(Extended80Sqrt(x));
      }
      if (Extended80IsZero(x)) return ShowError();
      return ShowDisplayValue(CalcNumber(1) / x);
    }
    case cbMP:
    case cbMS:
    case cbMC:
      if (b == cbMC) memory_ = CalcNumber(0);
      else {
        state_ = csFirst;
        memory_ = b == cbMS ? GetDisplayValue() : memory_ + GetDisplayValue();
      }
      return UpdateMemoryButtons();
    case cbMR:
      // csFirst makes BeginNumberEntry act even in mid-entry. The recalled value thus ends in
      // csValid and the next operator uses it like typed digits.
      state_ = csFirst;
      BeginNumberEntry();
      return ShowDisplayValue(memory_);
    default: break;
  }
  // The operators, "%" and "=".
  if (state_ == csValid) {
    state_ = csFirst;
    Extended80 x = GetDisplayValue();
    const Extended80 hundred = CalcNumber(100);
    if (b == cbPercent) {
      // For 200 * 10 % the 10 becomes 0.1 and the result is 20; for 200 + 10 % it becomes 200 * 10
      // / 100 = 20 and the result is 220. With no operator waiting the number stays as it is.
      if (pendingOperator_ == cbDiv || pendingOperator_ == cbMul) x = x / hundred;
      else if (pendingOperator_ == cbSub || pendingOperator_ == cbAdd) x = operand_ * x / hundred;
    }
    ApplyPendingOperator(x);
  }
  pendingOperator_ = b;
  // Read back from the display, so a chain goes on with the rounded number shown. After an error
  // it is 0.
  operand_ = GetDisplayValue();
  if ((b == cbPercent || b == cbEqual) && OnCalcResult) OnCalcResult(this);
}

void TkxCustomCalculator::UpdateMemoryButtons() {
  const bool empty = Extended80IsZero(memory_);
  for (const TkxCalcButtonKind kind : {cbMC, cbMR}) {
    buttons_[kind].Grayed = empty;
    RepaintButton(kind);
  }
}

void TkxCustomCalculator::ResetCalculator() {
  pendingOperator_ = cbEqual;
  state_ = csFirst;
  memory_ = CalcNumber(0);
}

void TkxCustomCalculator::CopyDisplay() { SetClipboardText(HandleAllocated() ? Handle() : nullptr, DisplayText()); }

void TkxCustomCalculator::PasteDisplay() {
  const std::string text = ClipboardText(HandleAllocated() ? Handle() : nullptr);
  if (text.empty()) return;
  std::string plain = text;
  // Strips each occurrence of the currency text. The empty() test matters because find returns 0
  // for an empty string and the loop would not end.
  for (std::size_t at; !FormatSettings.CurrencyString.empty() && (at = plain.find(FormatSettings.CurrencyString)) != std::string::npos;)
    plain.erase(at, FormatSettings.CurrencyString.size());
  Extended80 value = CalcNumber(0);
  if (!TryStrToExtended80(Trim(plain), value)) value = CalcNumber(0);
  ShowDisplayValue(value);
  // The pasted number counts as typed, so a waiting operator takes it as its right side.
  state_ = csValid;
}

// --- Layout ---

void TkxCustomCalculator::LayoutButtons() {
  const Integer w = buttonWidth_, h = buttonHeight_, g = gap_, large = largeButtonWidth_;
  // Left margin, memory column, then a wider space of two gaps and 4 pixels. With width 28 and gap
  // 3 the main block starts at 41.
  const Integer x0 = w + 3 * g + 4;
  const auto rowTop = [&](Integer r) { return r * (h + g) + g; };
  for (Integer r = 1; r <= 4; ++r) {
    const Integer top = rowTop(r), bottom = (r + 1) * (h + g);
    buttons_[kCalcMemoryColumn[r - 1]].Bounds = TRect{g, top, g + w, bottom};
    for (Integer c = 0; c < 5; ++c) {
      const Integer left = x0 + c * (w + g);
      buttons_[kCalcMainRows[r - 1][c]].Bounds = TRect{left, top, left + w, bottom};
    }
  }
  const Integer right = x0 + 4 * (w + g) + w;
  buttons_[cbClear].Bounds = TRect{right - large, g, right, g + h};
  buttons_[cbCancelEntry].Bounds = TRect{right - 2 * large - g, g, right - large - g, g + h};
  buttons_[cbBack].Bounds = TRect{right - 3 * large - 2 * g, g, right - 2 * large - 2 * g, g + h};
  // The right edge of the main block plus one gap: width 28 and gap 3 give 193 + 3 = 196. Five
  // rows of 22 with six gaps make 128 high.
  calcWidth_ = 6 * w + 8 * g + 4;
  calcHeight_ = 5 * h + 6 * g;
  // A new layout ends the operation in progress; the memory stays.
  pendingOperator_ = cbEqual;
  state_ = csFirst;
  UpdateMemoryButtons();
}

void TkxCustomCalculator::CalculateSize(Integer& AWidth, Integer& AHeight) {
  Integer h = kCalcBaseHeight;
  if (autoFontSize_) {
    const Integer target = std::min(MulDiv(AWidth, 131, 198), AHeight);
    // The loop below climbs from 22 while the next step lands closer to the target. For 198 by 131
    // the target is 131: 22 gives 128, 23 gives 133 and is closer, 24 gives 138, so it stops at
    // 23. A small target keeps 22.
    const auto height = [](Integer H) { return 5 * H + 6 * MulDiv(H, 3, kCalcBaseHeight); };
    while (std::abs(height(h + 1) - target) < std::abs(height(h) - target)) ++h;
  } else {
    h = std::max<Integer>(2 * std::abs(Font()->Height()), 1);
  }
  buttonHeight_ = h;
  buttonWidth_ = MulDiv(h, 28, kCalcBaseHeight);
  gap_ = MulDiv(h, 3, kCalcBaseHeight);
  largeButtonWidth_ = MulDiv(buttonWidth_, 17, 10);
  fontSize_ = MulDiv(h, 8, kCalcBaseHeight);
  LayoutButtons();
  AWidth = calcWidth_;
  AHeight = calcHeight_;
}

void TkxCustomCalculator::Resize() {
  TkxControl::Resize();
  // SetClientSize below can lead back into Resize; the flag stops that recursion.
  if (sizing_) return;
  sizing_ = true;
  Integer w = ClientWidth(), h = ClientHeight();
  CalculateSize(w, h);
  SetClientSize(TPoint{w, h});
  sizing_ = false;
  Invalidate();
}

void TkxCustomCalculator::SetAutoFontSize(bool Value) {
  if (autoFontSize_ == Value) return;
  autoFontSize_ = Value;
  Resize();
}

void TkxCustomCalculator::SetBorderStyle(TkxCalcBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TkxCustomCalculator::SetShowFocusRect(bool Value) {
  if (showFocusRect_ == Value) return;
  showFocusRect_ = Value;
  RepaintButton(cbEqual);
}

TkxCalcButtonKind TkxCustomCalculator::GetButtonAt(TPoint P) const {
  for (const TkxCalcButton& button : buttons_)
    if (PtInRect(&button.Bounds, P)) return button.Kind;
  return cbNone;
}

// --- Painting ---

void TkxCustomCalculator::CreateParams(TCreateParams& Params) {
  TkxControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
  // Without double-click messages the second of two quick clicks arrives as a normal press, so
  // rapid clicking enters two digits.
  Params.WindowClass.style &= ~UINT(CS_DBLCLKS);
  if (borderStyle_ == cbsCalcSingle && !isPopup_) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TkxCustomCalculator::RepaintButton(TkxCalcButtonKind AKind) {
  if (AKind < cbNone && HandleAllocated()) InvalidateRect(buttons_[AKind].Bounds, false);
}

// The tests run from strongest to weakest, so a grayed button does not look pressed. A button held
// by the mouse but dragged off is neither pressed nor hot.
TkxButtonState TkxCustomCalculator::PaintStateOf(const TkxCalcButton& AButton) {
  if (AButton.Grayed || !Enabled()) return kxbsDisabled;
  if (AButton.Down) return kxbsPressed;
  if (AButton.Kind == hotButton_ && AButton.Kind != mouseDownButton_) return kxbsHot;
  if (AButton.Kind == cbEqual && Focused()) return kxbsDefault;
  return kxbsNormal;
}

void TkxCustomCalculator::Paint() {
  TkxCanvas& canvas = *KxCanvas();
  const TkxLookAndFeelPainterClass painter = GetCalculatorPainter();
  painter->PaintWindowBackground(canvas, ClientRect());
  if (autoFontSize_) {
    Font()->SetSize(fontSize_);
    TFontStyles styles = Font()->Style();
    // Sizes from 10 up are bold, which CalculateSize reaches at a button height of 27: 27 * 8 / 22
    // rounds to 10.
    if (fontSize_ >= 10) styles.Include(fsBold);
    else styles.Exclude(fsBold);
    Font()->SetStyle(styles);
  }
  canvas.SetFont(Font());
  for (const TkxCalcButton& button : buttons_) {
    const TkxButtonState state = PaintStateOf(button);
    painter->PaintButton(canvas, button.Bounds, std::string(), state, true, clDefault, clDefault, false);
    TRect text = button.Bounds;
    if (state == kxbsPressed) OffsetRect(&text, painter->GetPressedTextShift(), painter->GetPressedTextShift());
    canvas.GetFont()->SetColor(button.Color);
    // A clear brush keeps the text output from filling its background over the button face;
    // bsSolid is put back for what is drawn next.
    canvas.GetBrush()->SetStyle(bsClear);
    canvas.DrawText(button.Caption, text, tfAlignHCenter | tfAlignVCenter | tfSingleLine | tfShowPrefix,
                    state != kxbsDisabled);
    canvas.GetBrush()->SetStyle(bsSolid);
    if (button.Kind == cbEqual && Focused() && showFocusRect_) {
      const TRect r = button.Bounds;
      canvas.DrawFocusRect(TRect{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3});
    }
  }
}

void TkxCustomCalculator::DoFocusChanged() {
  TkxControl::DoFocusChanged();
  RepaintButton(cbEqual);
}

// --- Mouse ---

void TkxCustomCalculator::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (!IsDesigning() && !isPopup_ && (CanFocus() || GetParentForm(this) == nullptr)) SetFocus();
  TkxControl::MouseDown(Button, Shift, X, Y);
  const TkxCalcButtonKind kind = GetButtonAt(TPoint{X, Y});
  if (Button != mbLeft || kind == cbNone || buttons_[kind].Grayed) return;
  // Capture brings the release here even when it happens outside the control, so tracking_ gets
  // cleared.
  SetMouseCapture(true);
  tracking_ = true;
  mouseDownButton_ = kind;
  buttons_[kind].Down = true;
  RepaintButton(kind);
}

void TkxCustomCalculator::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TkxControl::MouseMove(Shift, X, Y);
  const TkxCalcButtonKind kind = GetButtonAt(TPoint{X, Y});
  if (tracking_) {
    TkxCalcButton& down = buttons_[mouseDownButton_];
    if (down.Down != (kind == mouseDownButton_)) {
      down.Down = kind == mouseDownButton_;
      RepaintButton(mouseDownButton_);
    }
    return;
  }
  if (!GetCalculatorPainter()->HotTracksButtons() || kind == hotButton_) return;
  const TkxCalcButtonKind old = hotButton_;
  hotButton_ = kind;
  if (old != cbNone && !buttons_[old].Grayed) RepaintButton(old);
  if (kind != cbNone && !buttons_[kind].Grayed) RepaintButton(kind);
}

void TkxCustomCalculator::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TkxControl::MouseUp(Button, Shift, X, Y);
  if (!tracking_) return;
  tracking_ = false;
  SetMouseCapture(false);
  const TkxCalcButtonKind kind = mouseDownButton_;
  mouseDownButton_ = cbNone;
  // Sampled before it is cleared: a release away from the button cancels the press.
  const bool wasDown = buttons_[kind].Down;
  buttons_[kind].Down = false;
  RepaintButton(kind);
  // Acting comes last, so event handlers run from ProcessButton meet a control whose press and
  // capture are already over.
  if (wasDown && Button == mbLeft) ProcessButton(kind);
}

void TkxCustomCalculator::DoMouseLeave(TControl* AControl) {
  TkxControl::DoMouseLeave(AControl);
  if (hotButton_ == cbNone) return;
  const TkxCalcButtonKind old = hotButton_;
  hotButton_ = cbNone;
  RepaintButton(old);
}

// --- Keys ---

void TkxCustomCalculator::PressByKey(TkxCalcButtonKind AButton) {
  // A second key pressed while the first is held lifts the first button, so the keyboard holds at
  // most one button down.
  if (AButton != keyPressedButton_) {
    if (keyPressedButton_ != cbNone) {
      buttons_[keyPressedButton_].Down = false;
      RepaintButton(keyPressedButton_);
    }
    keyPressedButton_ = AButton;
    buttons_[AButton].Down = true;
    RepaintButton(AButton);
  } else if (AButton != cbBack) {
    return;   // the keyboard's repeat presses only "Back" again
  }
  ProcessButton(AButton);
}

// Handles keys without a printable character, plus the letters; digits and signs come through
// KeyPress. Enter also reaches KeyPress as a carriage return, which has no case there, so it acts
// once. Ctrl+C is left to KeyPress for copying.
void TkxCustomCalculator::KeyDown(Word& Key, TShiftState Shift) {
  TkxControl::KeyDown(Key, Shift);
  const bool ctrl = Shift.Contains(ssCtrl);
  TkxCalcButtonKind button = cbNone;
  switch (Key) {
    case VK_RETURN: button = cbEqual; break;
    case VK_ESCAPE: button = cbClear; break;
    case VK_DELETE: button = cbCancelEntry; break;
    case VK_F9: button = cbSign; break;
    case 'C': button = ctrl ? cbNone : cbClear; break;
    case 'R': button = ctrl ? cbMR : cbRev; break;
    case 'L': button = ctrl ? cbMC : cbNone; break;
    case 'M': button = ctrl ? cbMS : cbNone; break;
    case 'P': button = ctrl ? cbMP : cbNone; break;
    default: break;
  }
  if (button != cbNone) PressByKey(button);
}

void TkxCustomCalculator::KeyPress(char& Key) {
  TkxControl::KeyPress(Key);
  TkxCalcButtonKind button = cbNone;
  switch (Key) {
    case '\b': button = cbBack; break;
    case '%': button = cbPercent; break;
    case '*': button = cbMul; break;
    case '+': button = cbAdd; break;
    case '-': button = cbSub; break;
    case '/': button = cbDiv; break;
    case '=': button = cbEqual; break;
    case ',':
    case '.': button = cbDecimal; break;
    case '@': button = cbSqrt; break;
    case 0x16: return PasteDisplay();   // Ctrl+V
    case 0x03: return CopyDisplay();    // Ctrl+C
    default:
      if (Key >= '0' && Key <= '9') button = TkxCalcButtonKind(cbNum0 + (Key - '0'));
      break;
  }
  if (button != cbNone) PressByKey(button);
}

// The release of whatever key lifts the pressed button. If it stayed set, PressByKey would take
// the next press of the same key for a repeat and ignore it.
void TkxCustomCalculator::KeyUp(Word& Key, TShiftState Shift) {
  TkxControl::KeyUp(Key, Shift);
  ReleaseKeyPressedButton();
}

void TkxCustomCalculator::ReleaseKeyPressedButton() {
  if (keyPressedButton_ == cbNone) return;
  buttons_[keyPressedButton_].Down = false;
  RepaintButton(keyPressedButton_);
  keyPressedButton_ = cbNone;
}
