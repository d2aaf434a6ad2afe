// The currency edit (unit kxCurrencyEdit): a text editor for an amount of money held as a float.
// Unfocused it shows the locale's currency format (the format controller's), or NullString for a
// Null value of a nullable editor; typing accepts only texts that still read as a number with at
// most DecimalPlaces decimals ("-" alone into an empty editor too), the locale's thousand separator
// typed as itself; pastes and texts set as the edit value are read as typed texts are; a text
// taken as the value groups its digits in threes or is refused; Value clamps into MinValue and
// MaxValue by the text properties' bound rule.  An amount given with more decimals than
// DecimalPlaces (by Value, the edit value or a paste) is held rounded to them, as it is shown.
#pragma once

#include <string>

#include "controls/edit_controls/numeric/kx_numeric_edit_properties_values.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "platform/core/runtime/units.h"

// The currency edit's registry text (number 65130).
inline constexpr TResStringRec sCurrencyEditRegistryText = {
    65130, "CurrencyEdit|Represents an editor enabling editing currency data"};

class TkxCurrencyEditPropertiesValues : public TkxNumericEditPropertiesValues {
  PR_CLASS(TkxCurrencyEditPropertiesValues, TkxNumericEditPropertiesValues)

 public:
  using TkxNumericEditPropertiesValues::TkxNumericEditPropertiesValues;
  static TkxCustomEditPropertiesValues* Create(TkxCustomEditProperties* AOwner) {
    return new TkxCurrencyEditPropertiesValues(AOwner);
  }
  bool DecimalPlaces() const { return OwnFlag(); }
  void SetDecimalPlaces(bool Value) { SetOwnFlag(Value); }
};

class TkxCustomCurrencyEditProperties : public TkxCustomTextEditProperties {
  PR_CLASS(TkxCustomCurrencyEditProperties, TkxCustomTextEditProperties)

 public:
  explicit TkxCustomCurrencyEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomCurrencyEditProperties(AOwner); }

  TkxCurrencyEditPropertiesValues* AssignedValues() const;
  // The stored value when assigned, else the locale's currency decimals.
  Integer DecimalPlaces() const;
  void SetDecimalPlaces(Integer Value);
  bool IsDecimalPlacesStored() const { return AssignedValues()->DecimalPlaces(); }
  bool Nullable() const { return nullable_; }
  void SetNullable(bool Value);
  const std::string& NullString() const { return nullString_; }
  void SetNullString(const std::string& Value);
  bool UseThousandSeparator() const { return useThousandSeparator_; }
  void SetUseThousandSeparator(bool Value);

  // A complete number text (ScanNumberText: the locale's thousand separators only in the whole
  // part, grouping its digits in threes) read without them as a float in the locale's format that
  // is 0 or within 5e-324 .. 1.7e308 in magnitude and holds every digit of the text (20 nines are
  // no 1E20); an empty text is 0.  Value is 0 on failure.  The reading of a text taken as the
  // value: leaving the field, Enter, a paste, a text set.
  bool TryTextToValue(const std::string& Text, double& Value) const;
  // What typing may leave: at most DecimalPlaces decimal places (the digits after the decimal
  // separator less the exponent: "1.5e-2" has three) of a text TryTextToValue reads, that its
  // grouping or its count of digits alone keeps from reading ("1,23" on the way to "1,234"), that
  // is a beginning of a number without all its digits yet ("-", ".", "1.2E",
  // TNumberTextShape::Typable), or that holds a mark kept for the reading to refuse ("(1,234.50)",
  // "12,5" where "," is no separator: Foreign).
  bool CheckDecimals(const std::string& Text) const;
  // A text pasted or set: blanks around it trimmed, then "-", empty, or a text TryTextToValue
  // reads with at most DecimalPlaces decimals; one with more becomes the amount rounded to them
  // as the display rounds it ("1234.567" is "1234.57").  False for anything else: what typing
  // would refuse, and a grouping that is not in threes ("1,5", "12,34.5").
  bool TakeText(std::string& Text) const;
  // The amount held for Value: Value itself when it has at most DecimalPlaces decimals, else the
  // amount rounded to them as TakeText rounds a typed or pasted text (the display's own rounding,
  // "1.005" is 1.00), so that the editor holds the amount it shows.
  double HeldAmount(double Value) const;
  // The HeldAmount of a Value inside the defined bounds, kept inside them: a bound with more
  // decimals than DecimalPlaces rounds outside itself (9.999 to 10.00), and the amount shown
  // nearest to it inside is held instead (9.99).
  double HeldWithinBounds(double Value) const;
  // A non-empty text other than NullString that reads as a number gives it as a Double; anything
  // else Null when Nullable, else the currency 0.
  Variant DisplayTextToEditValue(const std::string& Text) const;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  void GetDefaultDisplayFormat(std::string& Format) const override;
  Byte GetFormatSourceOptions() const override { return 3; }
  bool IsEditValueNumeric() const override { return true; }
  bool IsEditValueFormatted(bool AEditFocused) const override { return !AEditFocused && useThousandSeparator_; }
  bool HasExternalDisplayText(bool AEditFocused) const override;
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  bool CheckEditValue(std::string& Value, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override;
  TClass GetEditClass() const override;

 private:
  Integer decimalPlaces_ = 2;
  bool nullable_ = true;
  std::string nullString_;
  bool useThousandSeparator_ = false;
};

class TkxCurrencyEditProperties : public TkxCustomCurrencyEditProperties {
  PR_CLASS(TkxCurrencyEditProperties, TkxCustomCurrencyEditProperties)

 public:
  using TkxCustomCurrencyEditProperties::TkxCustomCurrencyEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCurrencyEditProperties(AOwner); }
};

class TkxCustomCurrencyEdit : public TkxCustomTextEdit {
  PR_CLASS(TkxCustomCurrencyEdit, TkxCustomTextEdit)

 public:
  explicit TkxCustomCurrencyEdit(TComponent* AOwner) : TkxCustomCurrencyEdit(AOwner, false) {}
  TkxCustomCurrencyEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomCurrencyEdit(AOwner, AIsInplace, &TkxCustomCurrencyEditProperties::Create) {}

  TkxCustomCurrencyEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomCurrencyEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomCurrencyEditProperties::Create; }

  // The typed text while focused and not yet validated, else the edit value, as a float (Null and
  // texts that are no amount give 0).
  double Value();
  // Clamped into a defined MinValue / MaxValue and rounded to DecimalPlaces (HeldWithinBounds); the edit
  // value becomes a Double.  NaN and the infinities raise EConvertError naming the value, and
  // change nothing.
  void SetValue(double X);

  Variant DisplayToEditValue() override;
  Variant GetValueToValidate() override;
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  // Only while the value may be changed; without an edit format a paste whose text typing would
  // refuse is refused with typing's beep, and one with surplus decimals leaves the amount rounded
  // (TakeText).
  void PasteFromClipboard() override;
  void PropertiesChanged(TObject* Sender) override;

 protected:
  TkxCustomCurrencyEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // A text is read as a pasted one (TakeText): the edit value is the amount it gives, Null for
  // an empty text or NullString (the currency 0 when not Nullable); a text typing would refuse
  // raises EConvertError naming it and changes nothing.  A float (Single, Double, Currency) becomes
  // its HeldAmount, a Double; other values are set as they are.
  void InternalSetEditValue(const Variant& Value) override;
  void DoEditKeyPress(char& Key) override;
  bool IsValidChar(char Key) override;
};

class TkxCurrencyEdit : public TkxCustomCurrencyEdit {
  PR_CLASS(TkxCurrencyEdit, TkxCustomCurrencyEdit)

 public:
  explicit TkxCurrencyEdit(TComponent* AOwner)
      : TkxCustomCurrencyEdit(AOwner, false, &TkxCurrencyEditProperties::Create) {}

  TkxCurrencyEditProperties* Properties() const {
    return static_cast<TkxCurrencyEditProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxCurrencyEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCurrencyEditProperties::Create; }
};

class TkxFilterCurrencyEditHelper : public TkxFilterTextEditHelper {
  PR_CLASS(TkxFilterCurrencyEditHelper, TkxFilterTextEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  // MinValue and MaxValue 0, Nullable, no NullString.
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

extern const Unit kxCurrencyEditUnit;
