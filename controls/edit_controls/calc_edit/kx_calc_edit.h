// The calc edit (unit kxCalcEdit): a popup editor whose popup control is its own pocket calculator
// (TkxPopupCalculator).  The editor's text is the calculator's display: every button reads and
// writes the text directly, so the result is in the editor when the popup closes.  The edit value
// is a float (a Double variant, or Null for an empty text); typing keeps a text that still reads
// as a number ("-" alone into an empty editor too).
//
// The calculator is the editor's PopupControl, set again before every opening and after every
// change of the settings: it lives in the popup window, takes the focus there and closes the popup
// through the popup editor's ClosePopupWithReason (a posted close request carrying the reason).  Closing with reason 3 (cancel: Esc) puts back the text and modified state from when
// the popup opened, so that Esc, which clears the calculator first, never destroys the value; a
// text "Error" left by the calculator becomes the value 0.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/calculator/kx_calculator.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "controls/edit_controls/numeric/kx_numeric_edit_properties_values.h"
#include "platform/core/runtime/units.h"

// The calc edit's registry text.
inline constexpr TResStringRec sCalcEditRegistryText = {
    65150, "CalcEdit|Represents an edit control with a dropdown calculator window"};

class TkxCustomCalcEdit;

class TkxCalcEditPropertiesValues : public TkxNumericEditPropertiesValues {
  PR_CLASS(TkxCalcEditPropertiesValues, TkxNumericEditPropertiesValues)

 public:
  using TkxNumericEditPropertiesValues::TkxNumericEditPropertiesValues;
  static TkxCustomEditPropertiesValues* Create(TkxCustomEditProperties* AOwner) {
    return new TkxCalcEditPropertiesValues(AOwner);
  }
  bool Precision() const { return OwnFlag(); }
  void SetPrecision(bool Value) { SetOwnFlag(Value); }
};

class TkxCustomCalcEditProperties : public TkxCustomPopupEditProperties {
  PR_CLASS(TkxCustomCalcEditProperties, TkxCustomPopupEditProperties)

 public:
  explicit TkxCustomCalcEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomCalcEditProperties(AOwner); }

  TkxCalcEditPropertiesValues* AssignedValues() const;
  // The stored value when assigned, else the default-values provider's digits (15 without one);
  // 16 and more read as 15.
  Byte Precision() const;
  void SetPrecision(Byte Value);
  bool IsPrecisionStored() const { return AssignedValues()->Precision(); }
  bool QuickClose() const { return quickClose_; }
  void SetQuickClose(bool Value);
  bool ScientificFormat() const { return scientificFormat_; }
  void SetScientificFormat(bool Value);
  bool UseThousandSeparator() const { return useThousandSeparator_; }
  void SetUseThousandSeparator(bool Value);

  // What typing may leave: the locale's thousand separators (anywhere after a whole digit)
  // removed, the rest a float in the locale's format that is 0 or within 5e-324 .. 1.7e308 in
  // magnitude.  (With UseThousandSeparator typing refuses the separator itself, since the text
  // editor groups the whole digits in threes again after every change; without it a typed one is
  // kept, as are brackets and a "," or "." the locale does not read, and refused on validation.)
  bool TryTextToValue(const std::string& Text, double& Value) const;
  // An empty (trimmed) text is Null and succeeds; otherwise the number as a Double, or Null and
  // failure.  Thousand separators count as formatting only with UseThousandSeparator and without
  // ScientificFormat.
  bool TextToEditValue(const std::string& Text, Variant& EditValue) const;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  bool PostsValueAfterClose() const override { return true; }
  bool PopupCanAdjustToWorkArea() const override { return false; }
  bool CheckEditValue(std::string&, bool) const override { return true; }
  bool IsEditValueNumeric() const override { return true; }
  bool IsEditValueFormatted(bool) const override { return useThousandSeparator_ && !scientificFormat_; }
  bool HasExternalDisplayText(bool AEditFocused) const override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  // Focused or without a DisplayFormat: general (or exponent) format with Precision digits, the
  // integer digits grouped with UseThousandSeparator, the exponent form's mantissa without its
  // trailing zeros; unfocused with a DisplayFormat: that format.  Null or empty: an empty text.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  // The error flag cleared, then the masked editor's validation.
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override;
  TClass GetEditClass() const override;

 private:
  Byte precision_ = 15;
  bool quickClose_ = false;
  bool scientificFormat_ = false;
  bool useThousandSeparator_ = false;
};

class TkxCalcEditProperties : public TkxCustomCalcEditProperties {
  PR_CLASS(TkxCalcEditProperties, TkxCustomCalcEditProperties)

 public:
  using TkxCustomCalcEditProperties::TkxCustomCalcEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCalcEditProperties(AOwner); }
};

// The calculator in a calc edit's popup: its display is the editor's text.
class TkxPopupCalculator : public TkxCustomCalculator {
  PR_CLASS(TkxPopupCalculator, TkxCustomCalculator)

 public:
  explicit TkxPopupCalculator(TkxCustomCalcEdit* AEdit);

  TkxCustomCalcEdit* Edit() const { return edit_; }
  // No key holds a button down any more (the popup has just been shown).
  void ResetPressedButton();

  // The editor's text.
  std::string FormatDisplayText() override;
  // Into the editor's text, marked modified, when the editor lets editing start.
  void SetDisplayText(const std::string& Text) override;
  // The editor's skin painter when its view info has one, else its style's look-and-feel painter.
  TkxLookAndFeelPainterClass GetCalculatorPainter() override;

 protected:
  // After the calculator's keys: Tab to the editor; Enter closes with reason 4, Esc 3, Alt+Up,
  // Alt+Down and F4 2; Shift+Insert pastes, Ctrl+Insert copies.
  void KeyDown(Word& Key, TShiftState Shift) override;
  // "=" closes with reason 4 when the editor's QuickClose is set.
  void KeyPress(char& Key) override;

 private:
  TkxCustomCalcEdit* edit_;
};

class TkxCustomCalcEdit : public TkxCustomPopupEdit {
  PR_CLASS(TkxCustomCalcEdit, TkxCustomPopupEdit)

 public:
  explicit TkxCustomCalcEdit(TComponent* AOwner) : TkxCustomCalcEdit(AOwner, false) {}
  TkxCustomCalcEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomCalcEdit(AOwner, AIsInplace, &TkxCustomCalcEditProperties::Create) {}
  ~TkxCustomCalcEdit() override;

  TkxCustomCalcEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomCalcEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomCalcEditProperties::Create; }

  // The calculator the popup shows (the PopupControl of the settings).
  TkxPopupCalculator* Calculator() const { return calculator_.get(); }

  // 0 for Null and an empty text; otherwise the edit value as a float (a text that is no number
  // raises the platform's conversion error).
  double Value() const;
  void SetValue(double X);

  // --- Overrides ---
  // Not ReadOnly, and the default-values provider reports data.
  bool CanShowPopup() override;
  // The popup editor's preparation (OnInitPopup), then the calculator is the PopupControl again.
  void PreparePopupContent() override;
  void HandlePopupShown(TObject* Sender) override;
  void HandlePopupClosed(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;
  void PasteFromClipboard() override;
  Variant DisplayToEditValue() override;
  Variant GetValueToValidate() override { return DisplayToEditValue(); }
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;

 protected:
  TkxCustomCalcEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // The calculator's window, the editor style's font and the settings, then its size for that font.
  void ConfigurePopupWindow() override;
  // "." and "," type the decimal separator; a printable character that would leave a text that
  // is no number is refused (with a beep under BeepOnError); then the masked editor's handling
  // (the drop-down base's would send typing to the closed popup).
  void DoEditKeyPress(char& Key) override;
  // Forgets a calculator freed with the popup window (a program freeing every form).
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TkxPopupCalculator;
  // The typed character's test: a number's character giving, when it replaces the selection, a
  // readable text, a beginning of one ("1e") or one holding a mark kept for validation to refuse
  // (TNumberTextShape::Foreign); validation refuses the last two.
  bool IsCalcTextChar(char Key);
  // BeepOnError and Precision to the calculator.
  void PassSettingsToCalculator();
  // The calculator as PopupControl, without reporting a change of the settings.
  void MakeCalculatorPopupControl();

  std::unique_ptr<TkxPopupCalculator, TObjectDeleter> calculator_;   // the editor is its Owner too
  // What a cancelled popup puts back.
  std::string openingText_;
  bool openingEditModified_ = false;
  bool openingModifiedAfterEnter_ = false;
};

class TkxCalcEdit : public TkxCustomCalcEdit {
  PR_CLASS(TkxCalcEdit, TkxCustomCalcEdit)

 public:
  explicit TkxCalcEdit(TComponent* AOwner) : TkxCustomCalcEdit(AOwner, false, &TkxCalcEditProperties::Create) {}

  TkxCalcEditProperties* Properties() const { return static_cast<TkxCalcEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxCalcEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCalcEditProperties::Create; }
};

class TkxFilterCalcEditHelper : public TkxFilterDropDownEditHelper {
  PR_CLASS(TkxFilterCalcEditHelper, TkxFilterDropDownEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  // QuickClose on.
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

extern const Unit kxCalcEditUnit;
