// The pocket calculator control (unit kxCalc): 27 buttons drawn on one control, a state machine
// with a pending operator, an operand, a memory register and an error state, computing in 80-bit
// extended precision (platform/core/extended80/extended80_math.h, never the host's long double) and writing
// results with the chosen number of significant digits.  It has no display of its own: it reads and
// writes the display text through FormatDisplayText and SetDisplayText, which the popup calculator
// binds to its calc edit.
//
// Results chain left to right without precedence (2 + 3 * 4 = is 20); "%" takes a percentage of
// the operand for "+" and "-" and divides by 100 for "*" and "/".  A division by zero, the root of a
// negative number, the reciprocal of 0 and a result beyond the 80-bit range put it into the error
// state ("Error"), which only "C" and "CE" leave; a display text that does not read as a number
// counts as 0.  Laying the buttons out again (every resize) ends a pending operation but keeps the
// memory.
#pragma once

#include <array>
#include <string>

#include "controls/foundation/controls/kx_control.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/core/extended80/extended80.h"

// The button numbers; 27 is none.
enum TkxCalcButtonKind : Byte {
  cbBack, cbCancelEntry, cbClear, cbMC, cbMR, cbMS, cbMP,
  cbNum0, cbNum1, cbNum2, cbNum3, cbNum4, cbNum5, cbNum6, cbNum7, cbNum8, cbNum9,
  cbSign, cbDecimal, cbDiv, cbMul, cbSub, cbAdd, cbSqrt, cbPercent, cbRev, cbEqual, cbNone
};

// 0 ready (showing a result or nothing entered), 1 entering a number, 2 error.
enum TkxCalcState : Byte { csFirst, csValid, csError };

PR_ENUM(TkxCalcBorderStyle, cbsCalcNone, cbsCalcSingle)

struct TkxCalcButton {
  TkxCalcButtonKind Kind = cbNone;
  std::string Caption;
  TColor Color = clBlack;
  TRect Bounds{};
  bool Down = false;
  bool Grayed = false;
};

// (Sender, var the button about to act)
using TkxCalcButtonClickEvent = Event<void(TObject* Sender, TkxCalcButtonKind& Button)>;
// (Sender, the closing reason of the drop-down editors)
using TkxCalcPopupCloseEvent = Event<void(TObject* Sender, Byte AReason)>;

class TkxCustomCalculator : public TkxControl {
  PR_CLASS(TkxCustomCalculator, TkxControl)

 public:
  explicit TkxCustomCalculator(TComponent* AOwner);
  ~TkxCustomCalculator() override;

  // --- The virtual operations of the calculator ---
  virtual TkxLookAndFeelPainterClass GetCalculatorPainter();
  virtual std::string FormatDisplayText() { return std::string(); }
  virtual void SetDisplayText(const std::string&) {}
  virtual void RequestPopupClose(Byte AReason);

  // --- The machine ---
  void ProcessButton(TkxCalcButtonKind AButton);
  // 0 in the error state; otherwise the display text read as a number (thousand separators
  // removed); a text that is not one counts as 0.
  Extended80 GetDisplayValue();
  // The value with max(Precision, 2) significant digits; a value beyond the 80-bit range (an
  // infinity or a NaN) is the error state instead.
  void ShowDisplayValue(const Extended80& X);
  void CopyDisplay();
  void PasteDisplay();
  // Pending operator "=", ready state, memory 0.
  void ResetCalculator();

  // --- Layout ---
  void LayoutButtons();
  // The button height for a client area (the first from 22 up whose calculator comes closest to
  // the height for the width), then the widths, gap and font, and the client size.
  void CalculateSize(Integer& AWidth, Integer& AHeight);
  // The button at P (cbNone for none).
  TkxCalcButtonKind GetButtonAt(TPoint P) const;

  const TkxCalcButton& Button(TkxCalcButtonKind AKind) const { return buttons_[AKind]; }
  TkxCalcState State() const { return state_; }
  TkxCalcButtonKind PendingOperator() const { return pendingOperator_; }
  const Extended80& Memory() const { return memory_; }
  Byte Precision() const { return precision_; }
  void SetPrecision(Byte Value) { precision_ = Value; }
  bool BeepOnError() const { return beepOnError_; }
  void SetBeepOnError(bool Value) { beepOnError_ = Value; }
  bool AutoFontSize() const { return autoFontSize_; }
  void SetAutoFontSize(bool Value);
  TkxCalcBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TkxCalcBorderStyle Value);
  bool ShowFocusRect() const { return showFocusRect_; }
  void SetShowFocusRect(bool Value);
  bool IsPopup() const { return isPopup_; }
  TkxCalcButtonKind HotButton() const { return hotButton_; }
  TkxCalcButtonKind KeyPressedButton() const { return keyPressedButton_; }
  // The layout values: button width and height, gap, large button width, font size.
  Integer ButtonWidth() const { return buttonWidth_; }
  Integer ButtonHeight() const { return buttonHeight_; }
  Integer Gap() const { return gap_; }
  Integer LargeButtonWidth() const { return largeButtonWidth_; }
  Integer FontSize() const { return fontSize_; }
  Integer CalcWidth() const { return calcWidth_; }
  Integer CalcHeight() const { return calcHeight_; }

  TkxCalcButtonClickEvent OnCalcButtonClick;
  TNotifyEvent OnCalcResult;
  TNotifyEvent OnDisplayTextChange;
  TkxCalcPopupCloseEvent OnPopupCloseRequest;

 protected:
  TkxCustomCalculator(TComponent* AOwner, bool AIsPopup);

  void Paint() override;
  void Resize() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoMouseLeave(TControl* AControl) override;
  void DoFocusChanged() override;
  void CreateParams(TCreateParams& Params) override;
  // A key or character mapped to a button: it becomes the key-pressed button and acts.
  void PressByKey(TkxCalcButtonKind AButton);
  // The key-pressed button is drawn up again and no button is key-pressed any more.
  void ReleaseKeyPressedButton();

 private:
  void BeginNumberEntry();
  void ShowError();
  void Beep();
  void ApplyPendingOperator(const Extended80& X);
  void UpdateMemoryButtons();
  void RepaintButton(TkxCalcButtonKind AKind);
  TkxButtonState PaintStateOf(const TkxCalcButton& AButton);
  std::string DisplayText() { return FormatDisplayText(); }

  std::array<TkxCalcButton, cbNone> buttons_;
  TkxCalcState state_ = csFirst;
  TkxCalcButtonKind pendingOperator_ = cbEqual;
  Extended80 operand_{};
  Extended80 memory_{};
  Byte precision_ = 15;
  bool beepOnError_ = true;
  bool autoFontSize_ = true;
  TkxCalcBorderStyle borderStyle_ = cbsCalcNone;
  bool showFocusRect_ = true;
  TkxCalcButtonKind hotButton_ = cbNone, mouseDownButton_ = cbNone, keyPressedButton_ = cbNone;
  bool tracking_ = false;
  Integer buttonWidth_ = 28, buttonHeight_ = 22, gap_ = 3, largeButtonWidth_ = 47, fontSize_ = 8;
  Integer calcWidth_ = 198, calcHeight_ = 131;
  bool isPopup_ = false;
  bool sizing_ = false;
};

