// The spin edit's settings (unit kxSpinEdit): the value type (64-bit integers or floats), the
// increments of the arrow and fast buttons, what a step does at a bound (refuse, clamp or wrap),
// the spin buttons' layout, and the conversions between texts and numbers.
//
// Bounds: a bound is defined by the text properties' rule (exactly one of MinValue and MaxValue
// assigned defines only that one; otherwise both when MaxValue > MinValue).  An integer bound is
// the float bound rounded half to even and saturated to the Int64 range (1e19 gives INT64_MAX, not
// the smallest Int64); an undefined bound is the value type's limit (the Int64 range, or +-1.7e308).
//
// An increment of exactly 0 is not written by the published-property mechanism (0 is the
// stream's default); "ZeroIncrement" and "ZeroLargeIncrement" carry it instead.
#pragma once

#include <memory>
#include <string>

#include "controls/edit_controls/numeric/kx_numeric_edit_properties_values.h"
#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
#include "platform/core/variant/variant.h"

PR_ENUM(TkxSpinEditValueType, vtInt, vtFloat)
PR_ENUM(TkxSpinEditButtonsPosition, sbpHorzLeftRight, sbpHorzRight, sbpVert)

// (Sender, the text, out the value, var the error text, var the error flag)
using TkxSpinEditGetValueEvent = Event<void(TObject* Sender, const std::string& AText, Variant& AValue,
                                            std::string& ErrorText, bool& Error)>;

class TkxCustomSpinEditProperties;

// The spin buttons' settings; the owner is the properties object.
class TkxSpinEditButtons : public TPersistent {
  PR_CLASS(TkxSpinEditButtons, TPersistent)

 public:
  explicit TkxSpinEditButtons(TkxCustomSpinEditProperties* AOwner) : owner_(AOwner) {}

  // The three values inside one update of the owner.
  void Assign(TPersistent* Source) override;

  TkxSpinEditButtonsPosition Position() const { return position_; }
  void SetPosition(TkxSpinEditButtonsPosition Value);
  bool ShowFastButtons() const { return showFastButtons_; }
  void SetShowFastButtons(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);

 protected:
  TPersistent* GetOwner() const override;

 private:
  TkxCustomSpinEditProperties* owner_;
  TkxSpinEditButtonsPosition position_ = sbpVert;
  bool showFastButtons_ = false;
  bool visible_ = true;
};

class TkxSpinEditPropertiesValues : public TkxNumericEditPropertiesValues {
  PR_CLASS(TkxSpinEditPropertiesValues, TkxNumericEditPropertiesValues)

 public:
  using TkxNumericEditPropertiesValues::TkxNumericEditPropertiesValues;
  static TkxCustomEditPropertiesValues* Create(TkxCustomEditProperties* AOwner) {
    return new TkxSpinEditPropertiesValues(AOwner);
  }
  bool ValueType() const { return OwnFlag(); }
  void SetValueType(bool Value) { SetOwnFlag(Value); }
};

class TkxCustomSpinEditProperties : public TkxCustomMaskEditProperties {
  PR_CLASS(TkxCustomSpinEditProperties, TkxCustomMaskEditProperties)

 public:
  explicit TkxCustomSpinEditProperties(TPersistent* AOwner);
  ~TkxCustomSpinEditProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomSpinEditProperties(AOwner); }

  TkxSpinEditPropertiesValues* AssignedValues() const;

  // --- Settings ---
  TkxSpinEditButtons* SpinButtons() const { return spinButtons_.get(); }
  void SetSpinButtons(TkxSpinEditButtons* Value) { spinButtons_->Assign(Value); }
  bool CanEdit() const { return canEdit_; }
  void SetCanEdit(bool Value);
  bool Circular() const { return circular_; }
  void SetCircular(bool Value);
  bool ExceptionOnInvalidInput() const { return exceptionOnInvalidInput_; }
  void SetExceptionOnInvalidInput(bool Value);
  double Increment() const { return increment_; }
  void SetIncrement(double Value);
  bool IsIncrementStored() const { return increment_ != 1.0; }
  double LargeIncrement() const { return largeIncrement_; }
  void SetLargeIncrement(double Value);
  bool IsLargeIncrementStored() const { return largeIncrement_ != 10.0; }
  bool UseCtrlIncrement() const { return useCtrlIncrement_; }
  void SetUseCtrlIncrement(bool Value);
  // The stored type when assigned; else vtFloat when the provider reports float data, vtInt when it
  // reports none, and vtFloat without a provider.  Setting always assigns it.
  TkxSpinEditValueType ValueType() const;
  void SetValueType(TkxSpinEditValueType Value);
  bool IsValueTypeStored() const { return AssignedValues()->ValueType(); }

  TkxSpinEditGetValueEvent OnGetValue;

  // --- The virtual operations of the spin properties ---
  virtual bool ClampsAtLimits() const { return true; }
  // 2 wrap when Circular, else 1 clamp when ClampsAtLimits, else 0 refuse.
  virtual Integer GetSpinLimitMode() const;
  virtual Variant GetEffectiveMaxValue() const;
  virtual Variant GetEffectiveMinValue() const;
  virtual bool ValidatesValueText() const { return true; }
  // Null or "" become 0; the result has the value type (Int64 or Double).
  virtual Variant NormalizeValue(const Variant& Value) const;
  virtual bool PreservesSelectionOnSpin() const { return false; }

  // --- Values ---
  // A numeric value raised to a defined minimum or lowered to a defined maximum; others as they are.
  Variant ClampValue(const Variant& Value) const;
  // vtFloat: a float in the locale's format within +-1.7e308 (a Double); vtInt: an Int64, a
  // fraction within the Int64 range rounded half to even ("12.5" is 12).  A text read through a
  // double must keep every digit it has (HoldsEveryDigit: 20 nines are no 1E20).  False leaves
  // Value Null.
  bool TryStrToValue(const std::string& Text, Variant& Value) const;
  // A number (a fraction rounded on vtInt; a date as its day number) or a text TryStrToValue
  // reads, in the value type; anything else (NaN, the infinities, a number beyond the value type,
  // a text it does not read) raises EConvertError naming it, and Null the variant's cast error.
  Variant NumberOf(const Variant& Value) const;
  // The value converted to the value type (Int64 or Double); non-numeric values are left alone.
  Variant ToValueType(const Variant& Value) const;
  // The upper and lower limits of the value type.
  Variant ValueTypeMax() const;
  Variant ValueTypeMin() const;

  // --- Overrides ---
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;
  // The button collection holds 4, 2 or 0 buttons by SpinButtons, then the change is reported.
  void Changed() override;
  bool AcceptsEditValue(const Variant& Value, bool AEditFocused) const override;
  bool CheckEditValue(std::string& Value, bool AEditFocused) const override;
  void ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error, TkxCustomEdit* AEdit) override;
  // An Int64 as all its digits (focused, or without a display format); others as the text editor's.
  void PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const override;
  // The display of 0 clamped into range.
  void GetDefaultEditValue(Variant& Value) const override;
  bool IsEditValueNumeric() const override { return true; }
  bool HasExternalDisplayText(bool AEditFocused) const override;
  TkxCustomEditPropertiesValuesClass GetValuesFlagsClass() const override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TClass GetEditClass() const override;

 private:
  // True for the upper bound; saturated to the type's range.
  Variant EffectiveBound(bool AUpper) const;

  std::unique_ptr<TkxSpinEditButtons> spinButtons_;
  bool adjustingButtons_ = false;
  bool canEdit_ = true;
  bool circular_ = false;
  bool exceptionOnInvalidInput_ = false;
  double increment_ = 1.0;
  double largeIncrement_ = 10.0;
  bool useCtrlIncrement_ = false;
  TkxSpinEditValueType valueType_ = vtInt;
};

// The settings of TkxSpinEdit, published.
class TkxSpinEditProperties : public TkxCustomSpinEditProperties {
  PR_CLASS(TkxSpinEditProperties, TkxCustomSpinEditProperties)

 public:
  using TkxCustomSpinEditProperties::TkxCustomSpinEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxSpinEditProperties(AOwner); }
};

// The filter control of a numeric column: a spin edit that can be typed into.
class TkxFilterSpinEditHelper : public TkxFilterMaskEditHelper {
  PR_CLASS(TkxFilterSpinEditHelper, TkxFilterMaskEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  TkxFilterOperators GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                 TkxValueTypeClass AValueTypeClass, bool AExtended) const override;
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};
