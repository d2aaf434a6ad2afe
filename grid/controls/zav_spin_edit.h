// TZavSpinEdit: the grid library's spin edit, an edit that steps an integer, a number, a date or a
// time.  Here: its values with their bounds, the steps, the typing rules and the stepping keys
// (Up and PageUp step up, Down and PageDown down, without a key-down event).
//
// Bounds: a pair of equal bounds means no bound for that kind; times have none.  Unreadable texts
// read as the lower bound (Value, FloatValue, DateValue), 0 (TimeValue); "0" or an empty text as a
// date reads as now.  A date step changes the field the caret stands in (the first two fields by
// the order of M and D in ShortDateFormat, the third always the year); a month step keeps the day
// within the new month, and a year step from 29 February gives the 28th.  A time step changes the
// hour, minute or second the caret stands in and wraps around midnight both ways.
//
// Keys: Return with ReturnIsTab moves on as Tab.  With EditorEnabled off nothing is typed, Delete,
// cut and paste do nothing, and entering selects the whole text even by a click (with AutoSelect;
// otherwise only an entry without the left button down selects it).
//
// The edit carries a TZavSpinButton inside its right edge (see embedded_button_edit.h), the text
// kept clear of it; the height never goes below the font's minimum.  The spin button holds two
// TProTimerSpeedButtons stacked (the up button the upper half, the down button from one pixel
// above the up button's bottom), glyphs "ZavSpinUp" and "ZavSpinDown".  A held arrow button clicks
// again 400 ms after the press and then every 100 ms while it is down and holds the capture; the
// release over it clicks once more.  A press on an arrow button makes it the focused one and gives
// the focus to the spin button's FocusControl (the edit), else to the spin button.  The focused
// arrow button shows a focus rectangle while the spin button has the focus.  Arrows: up and down
// are the glyphs; left and right (horizontal) are scroll-bar arrow frames; with the visual-style
// flag (IsWinXP) every arrow is the style's "spin" part (1 up, 2 down, 3 right, 4 left; state 3
// pressed, 2 under the mouse).
#pragma once

#include "platform/core/dates/date_time.h"
#include "platform/ui/edit/mask_edit.h"
#include "platform/ui/bars/speed_button.h"

class TTimer;

PR_ENUM(TZavSpinType, sptNormal, sptFloat, sptDate, sptTime)
PR_ENUM(TSpinDirection, spVertical, spHorizontal)
PR_ENUM(TEditAlign, eaLeft, eaRight, eaCenter)
enum class TSpinArrow { Left, Right, Up, Down };

class TProTimerSpeedButton : public TSpeedButton {
  PR_CLASS(TProTimerSpeedButton, TSpeedButton)

 public:
  explicit TProTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

  bool AutoRepeat() const { return autoRepeat_; }
  void SetAutoRepeat(bool Value) { autoRepeat_ = Value; }
  // The focus mark: set on the spin button's focused arrow button while the spin button has the
  // focus.
  bool FocusRectShown() const { return focusRectShown_; }
  void SetFocusRectShown(bool Value);
  TSpinArrow Arrow() const { return arrow_; }
  void SetArrow(TSpinArrow Value);
  bool IsWinXP() const { return isWinXP_; }
  void SetIsWinXP(bool Value);

  void Dispatch(TMessage& Message) override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Paint() override;

 private:
  void TimerExpired(TObject* Sender);
  // The "spin" part of the visual style over the client area; false when styles are not active.
  bool PaintThemed();

  TTimer* repeatTimer_ = nullptr;   // owned; made on the first press
  bool autoRepeat_ = true;
  bool focusRectShown_ = false;
  TSpinArrow arrow_ = TSpinArrow::Up;
  bool isWinXP_ = false;
  bool mouseOver_ = false;
};

class TZavSpinButton : public TWinControl {
  PR_CLASS(TZavSpinButton, TWinControl)

 public:
  // 15 x 25; both buttons with their own arrows.
  explicit TZavSpinButton(TComponent* AOwner);

  TProTimerSpeedButton* UpButton() const { return up_; }
  TProTimerSpeedButton* DownButton() const { return down_; }
  // The buttons take the layout of the requested size first: vertical (at least 15 wide) the up
  // button the upper half, the down button from one pixel above its bottom; horizontal (at least 20
  // wide) the down button the left half, the up button from one pixel past the middle.  While the
  // control is loading the size is taken as asked and the buttons stay; Loaded lays them out, and
  // so does a window sized from outside (WM_SIZE), each taking the size the layout needs.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // The window made again and the width 15 (vertical) or 20 (horizontal).
  TSpinDirection Direction() const { return direction_; }
  void SetDirection(TSpinDirection Value);
  // The arrow button Space clicks (the up button at first).  Up and Down make their button the
  // focused one (only while the spin button is a tab stop that can take the focus) and click it.
  TProTimerSpeedButton* FocusedButton() const { return focused_; }
  // Takes the focus when an arrow button is pressed (cleared when it is freed).
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* Value);
  // The arrow buttons' glyphs, kept by the buttons.  Setting none gives the button its own arrow
  // ("ZavSpinUp", "ZavSpinDown") as its one glyph.
  TBitmap* UpGlyph() const { return up_->Glyph(); }
  void SetUpGlyph(TBitmap* Value) { SetArrowGlyph(up_, Value, "ZavSpinUp"); }
  TBitmap* DownGlyph() const { return down_->Glyph(); }
  void SetDownGlyph(TBitmap* Value) { SetArrowGlyph(down_, Value, "ZavSpinDown"); }
  Integer UpNumGlyphs() const { return up_->NumGlyphs(); }
  void SetUpNumGlyphs(Integer Value) { up_->SetNumGlyphs(Value); }
  Integer DownNumGlyphs() const { return down_->NumGlyphs(); }
  void SetDownNumGlyphs(Integer Value) { down_->SetNumGlyphs(Value); }
  // The visual-style flag, given to both arrow buttons.
  bool IsWinXP() const { return upIsWinXP_; }
  void SetIsWinXP(bool Value);
  // A left press on an arrow button: it becomes the focused one, then the focus goes to
  // FocusControl (a tab stop that can take it) or to the spin button (likewise).
  void ButtonPressed(TProTimerSpeedButton* Button);

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;

 private:
  // Places the buttons for a Width x Height control and raises Width to the direction's minimum;
  // nothing while loading.
  void LayOut(Integer& Width, Integer& Height);
  // The layout of the current size, the size it needs applied.
  void LayOutCurrentSize();
  static void SetArrowGlyph(TProTimerSpeedButton* Button, TBitmap* Value, const char* Resource);
  void UpClicked(TObject*) { OnUpClick(this); }
  void DownClicked(TObject*) { OnDownClick(this); }
  void ClickButton(TProTimerSpeedButton* Button);
  void SetFocusedButton(TProTimerSpeedButton* Button);

  TProTimerSpeedButton* up_;
  TProTimerSpeedButton* down_;
  TProTimerSpeedButton* focused_;
  TSpinDirection direction_ = spVertical;
  TWinControl* focusControl_ = nullptr;
  bool upIsWinXP_ = false;

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;
};

class TZavSpinEdit : public TCustomMaskEdit {
  PR_CLASS(TZavSpinEdit, TCustomMaskEdit)

 public:
  explicit TZavSpinEdit(TComponent* AOwner);

  Integer MinValue() const { return minValue_; }
  void SetMinValue(Integer Value) { minValue_ = Value; }
  Integer MaxValue() const { return maxValue_; }
  void SetMaxValue(Integer Value) { maxValue_ = Value; }
  double MinFloatValue() const { return minFloatValue_; }
  void SetMinFloatValue(double Value) { minFloatValue_ = Value; }
  double MaxFloatValue() const { return maxFloatValue_; }
  void SetMaxFloatValue(double Value) { maxFloatValue_ = Value; }
  TDateTime MinDateValue() const { return minDateValue_; }
  void SetMinDateValue(TDateTime Value) { minDateValue_ = Value; }
  TDateTime MaxDateValue() const { return maxDateValue_; }
  void SetMaxDateValue(TDateTime Value) { maxDateValue_ = Value; }
  Integer Increment() const { return increment_; }
  void SetIncrement(Integer Value) { increment_ = Value; }
  double IncrementFloat() const { return incrementFloat_; }
  void SetIncrementFloat(double Value) { incrementFloat_ = Value; }
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool Value) { editorEnabled_ = Value; }
  // Setting either writes the current type's value again (the text is reformatted).
  TZavSpinType SpinType() const { return spinType_; }
  void SetSpinType(TZavSpinType Value);
  Integer Precision() const { return precision_; }
  void SetPrecision(Integer Value);
  // On: Return moves on as Tab does (a Tab key-down is posted to the edit).
  bool ReturnIsTab() const { return returnIsTab_; }
  void SetReturnIsTab(bool Value) { returnIsTab_ = Value; }
  // Flat and Transparent of both arrow buttons (a transparency change redoes the layout).
  bool SpinFlat() const { return spinFlat_; }
  void SetSpinFlat(bool Value);
  bool SpinTransparent() const { return spinTransparent_; }
  void SetSpinTransparent(bool Value);
  // The text's alignment; the window is made again.
  TEditAlign EditAlign() const { return editAlign_; }
  void SetEditAlign(TEditAlign Value);
  // On: the keypad's "." (key data bit 22) types the locale's decimal separator.
  bool ExcelStyleDecimalSeparator() const { return excelStyleDecimalSeparator_; }
  void SetExcelStyleDecimalSeparator(bool Value) { excelStyleDecimalSeparator_ = Value; }

  // Written limited to the bounds; Value selects the whole text while EditorEnabled is off;
  // FloatValue in fixed notation with Precision decimals (0: the general format); DateValue in
  // ShortDateFormat and TimeValue in LongTimeFormat, the caret kept.
  Integer Value() const;
  void SetValue(Integer AValue);
  double FloatValue() const;
  void SetFloatValue(double AValue);
  TDateTime DateValue() const;
  void SetDateValue(TDateTime AValue);
  TDateTime TimeValue() const;
  void SetTimeValue(TDateTime AValue);

  // One step of the spin type; a read-only edit beeps and changes nothing.
  virtual void StepUp() { Step(1); }
  virtual void StepDown() { Step(-1); }
  // Whether a typed character is taken; a refused one is dropped with a beep.
  virtual bool AcceptsChar(char Key);

  TZavSpinButton* Button() const { return button_; }
  // The visual-style flag of the spin edit, passed to its spin button.
  bool IsWinXP() const { return button_->IsWinXP(); }
  void SetIsWinXP(bool Value) { button_->SetIsWinXP(Value); }
  // Passed to the spin button; the edit's layout is redone.
  TSpinDirection Direction() const { return button_->Direction(); }
  void SetDirection(TSpinDirection Value);

  void Dispatch(TMessage& Message) override;

 protected:
  // The window is multi-line (so its formatting rectangle can be set), aligned by EditAlign, and
  // clips the spin button.
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // Return with ReturnIsTab becomes Tab; Delete does nothing with the editor disabled.
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  // A date or time edit shows the value read with it (ShortDateFormat, LongTimeFormat), then the
  // spin type is applied again (limited, formatted).
  void Loaded() override;
  // Leaving writes an integer, number or date outside its bounds again, which limits it.
  void DoExit() override;

 private:
  // The text from 0 (1 without a border) to 2 pixels short of the spin button (3 without a border),
  // down to one pixel past the client area.
  void SetEditRect();
  // The font's text height, a quarter of the smaller of it and the screen font's, 2 pixels, and
  // with a border 4 border heights.
  Integer GetMinHeight();
  // A size below GetMinHeight is raised to it; otherwise the spin button is placed inside the right
  // edge (within the 3D border: 5 pixels in with a border, 1 without); the edit rectangle follows.
  void WMSize(TMessage& Message);
  // The layout of the current size done again (through two size changes).
  void RedoLayout();
  void ButtonStepUp(TObject*) { StepUp(); }
  void ButtonStepDown(TObject*) { StepDown(); }
  void Step(Integer Direction);
  void StepDate(Integer Direction);
  void StepTime(Integer Direction);
  // The caret's field: 0 before the first Separator, 1 before the second, else 2.
  Integer CaretField(char Separator);
  void SetTextKeepingCaret(const std::string& Value);
  bool TypedCharAllowed(char Key);

  TZavSpinButton* button_ = nullptr;   // owned child
  Integer minValue_ = 0;
  Integer maxValue_ = 100;
  double minFloatValue_ = 0;
  double maxFloatValue_ = 100;
  TDateTime minDateValue_ = 0;
  TDateTime maxDateValue_ = 0;
  TDateTime dateValue_ = 0;
  TDateTime timeValue_ = 0;
  Integer increment_ = 1;
  double incrementFloat_ = 0.1;
  bool editorEnabled_ = true;
  TZavSpinType spinType_ = sptNormal;
  Integer precision_ = 0;
  bool excelStyleDecimalSeparator_ = false;
  bool returnIsTab_ = false;
  bool spinFlat_ = false;
  bool spinTransparent_ = false;
  TEditAlign editAlign_ = eaLeft;
};
