// The spin edit (unit kxSpinEdit): a masked editor for a number, stepped by up to four embedded
// spin buttons (0 backward, 1 forward, 2 fast backward, 3 fast forward), by Up, Down, PageUp and
// PageDown, by the mouse wheel, or typed.  TkxSpinEdit is the control placed on forms.
//
// Stepping (Spin): at a bound a step is refused, clamped or wrapped (the properties' limit mode);
// the allowed increments Min - Value and Max - Value are computed without overflow, so a step next
// to the Int64 limits is exact in every mode.  A mouse press on a spin button steps once and starts
// the repeat timer (400 ms, then every 100 ms while the button shows pressed); a spin key steps and
// shows its button pressed until the key goes up or another key comes.
//
// The value lives as the internal value (Int64 or Double) while the editor shows its text; typed
// text is read back (TextToValue) only after the user typed: a pending flag set by typing becomes
// the current flag at the next text change, and a step clears both.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/spin_edit/kx_spin_edit_properties.h"
#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "platform/core/runtime/units.h"

class TkxTimer;

// The spin edit's texts (numbers 65110 to 65114).
inline constexpr TResStringRec sSpinEditRegistryText = {65110, "SpinEdit|Represents a spin editor"};
inline constexpr TResStringRec sSpinEditInvalidNumericValue = {65111, "Invalid numeric value"};
inline constexpr TResStringRec sSpinEditValueOutOfBounds = {65112, "Value out of bounds"};

// The repeat timer's first and later intervals, in milliseconds.
inline constexpr Cardinal kSpinFirstRepeatInterval = 400;
inline constexpr Cardinal kSpinRepeatInterval = 100;

class TkxCustomSpinEdit : public TkxCustomMaskEdit {
  PR_CLASS(TkxCustomSpinEdit, TkxCustomMaskEdit)

 public:
  explicit TkxCustomSpinEdit(TComponent* AOwner) : TkxCustomSpinEdit(AOwner, false) {}
  TkxCustomSpinEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomSpinEdit(AOwner, AIsInplace, &TkxCustomSpinEditProperties::Create) {}
  ~TkxCustomSpinEdit() override;

  TkxCustomSpinEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomSpinEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomSpinEditProperties::Create; }

  // --- The virtual operations of the spin edit ---
  // LargeIncrement for buttons 2 and 3, else Increment; for vtInt rounded half to even and
  // saturated to the Int64 range; negated for the backward buttons 0 and 2.  In the value type.
  virtual Variant GetIncrement(Integer AButton);
  // The Value property: from the typed text or the internal value while focused, else from the
  // edit value; 0 clamped into range for anything that is not a number.  In the value type.
  virtual Variant GetValue();
  virtual std::string ValueToText(const Variant& Value);
  // A number (a fraction rounded on vtInt) or a numeric text becomes the edit value; anything else
  // raises, naming it (the properties' NumberOf), and changes nothing.
  virtual void SetValue(const Variant& Value);
  // One step of the spin button; true when the text changed.  A step from a typed text that does
  // not read as a number is refused with a beep and the text stays (it stepped from the value
  // before, and "12,5" became 6 without a word).  A number the mask cannot hold is shown whole,
  // marked (IsTextOutsideMask), as a value given by a program is.
  virtual bool Spin(Integer AButton);

  // The text read as a number (see the properties' OnGetValue); false with ErrorText when it is not
  // one (the value is then the internal value), raising EkxEditError when asked and
  // ExceptionOnInvalidInput is set.
  bool TextToValue(const std::string& AText, bool RaiseErrors, std::string& ErrorText, Variant& Value);
  // Clears the pressed states (keyboard and mouse), frees the repeat timer and the mouse capture.
  void StopSpinning();
  // 0 none, else the spin button pressed by a key plus 1.
  Byte KeyboardPressedButton() const { return keyboardPressed_; }
  // The repeat timer (null when no button is held with the mouse).
  TkxTimer* RepeatTimer() const { return repeatTimer_.get(); }
  bool TypedTextCurrent() const { return typedTextCurrent_; }
  const Variant& InternalValue() const { return internalValue_; }

  // --- Overrides ---
  TkxContainerStyleValues GetUnsupportedStyleValues() override;
  void ButtonPressed(Integer AButtonIndex) override;
  void HandleTextChanged() override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void DoFocusChanged() override;
  bool RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void PropertiesChanged(TObject* Sender) override;
  void SynchronizeDisplayValue() override;
  void SynchronizeEditValue() override;
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  // A paste (blanks around it trimmed) whose text typing would refuse, that holds a mark typing
  // keeps for the reading to refuse (IsTypableText), or that the editor does not take as its text
  // (a number beyond the value type), is refused with typing's beep.  With an OnGetValue handler
  // or a mask the text is pasted as the masked editor pastes it.
  void PasteFromClipboard() override;
  void CutToClipboard() override;
  void ClearSelection() override;

 protected:
  TkxCustomSpinEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // A text is read as the value type reads typed text (the properties' NumberOf, raising for one
  // it does not read); other values are set as they are.
  void InternalSetEditValue(const Variant& Value) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(char& Key) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  // The character test of typing: a number's character (the decimal separator also on vtInt) that
  // leaves a typable text, a control character, or any character with an OnGetValue handler or in
  // the extra accepted set.  The thousand separator, a "," or "." the locale does not read and a
  // bracket are kept where they stand (TNumberTextShape::Foreign) and refused when the text is
  // taken, so that "12,5" is never 125.
  virtual bool IsValidSpinChar(char Key);
  // What typing (KeepsMarks) or a paste may leave: a beginning of a number (ScanNumberText without
  // thousand separators), holding marks the locale does not read only while typing; any text with
  // an OnGetValue handler or a mask (which decides by itself).
  bool IsTypableText(const std::string& Text, bool KeepsMarks);
  // The new value of a step; false when the step is refused (steps 4 to 6).
  bool ComputeSpinValue(Integer AButton, Variant& NewValue);
  // False while the focused editor shows a typed text that does not read as a number.
  bool TypedTextReads();
  // Sets the pending typed-text flag around a text change the user makes.
  template <class F>
  void AsUserTextChange(F Change);

 private:
  // The view info laid out again for the pressed states, and the editor repainted.
  void ShowSpinButtonStates();
  void StartRepeating();
  void RepeatTimerTick(TObject* Sender);
  // The spin button whose view info shows pressed; -1 for none.
  Integer PressedSpinButton();
  // 0 clamped into range.
  Variant ClampedZero();

  Variant internalValue_;
  bool typedTextPending_ = false;
  bool typedTextCurrent_ = false;
  Byte keyboardPressed_ = 0;
  std::unique_ptr<TkxTimer> repeatTimer_;
};

class TkxSpinEdit : public TkxCustomSpinEdit {
  PR_CLASS(TkxSpinEdit, TkxCustomSpinEdit)

 public:
  explicit TkxSpinEdit(TComponent* AOwner) : TkxCustomSpinEdit(AOwner, false, &TkxSpinEditProperties::Create) {}

  TkxSpinEditProperties* Properties() const { return static_cast<TkxSpinEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxSpinEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxSpinEditProperties::Create; }

  Variant Value() { return GetValue(); }
  bool IsValueStored();
};

extern const Unit kxSpinEditUnit;
