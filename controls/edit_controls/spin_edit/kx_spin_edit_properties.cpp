/*
 * Turns a spin edit's settings, typed texts and variants into numbers of one value type, and keeps
 * the button collection in step with the button settings. The text and variant conversions branch
 * on ValueType(), so integers travel as Int64 and floats as Double, and bounds are compared in
 * that same type. TryStrToValue is the common reader of text: NormalizeValue falls back to 0 when
 * it fails, NumberOf raises, and the validation methods report failure. The setters store a value
 * and call Changed() when it differs, and Changed() adds or deletes buttons before passing the
 * notification on. Compound changes run between BeginUpdate and EndUpdate.
 */
#include "controls/edit_controls/spin_edit/kx_spin_edit_properties.h"

#include <cmath>
#include <limits>

#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit_view.h"
#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"

// The defaults given here repeat the member initialisers of the class (sbpVert, false, true).
// Change both together, since a default tells the stream which value it may leave out.
PR_PUBLISH(TkxSpinEditButtons) {
  using P = TkxSpinEditButtons;
  p.Property("Position", &P::Position, &P::SetPosition).Default(sbpVert);
  p.Property("ShowFastButtons", &P::ShowFastButtons, &P::SetShowFastButtons).Default(false);
  p.Property("Visible", &P::Visible, &P::SetVisible).Default(true);
}

PR_PUBLISH(TkxSpinEditPropertiesValues) {
  using P = TkxSpinEditPropertiesValues;
  p.Property("ValueType", &P::ValueType, &P::SetValueType).Default(false);
}

PR_PUBLISH(TkxSpinEditProperties) {
  using P = TkxSpinEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  p.Property("CanEdit", &P::CanEdit, &P::SetCanEdit).Default(true);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("DisplayFormat", &P::DisplayFormat, &P::SetDisplayFormat).Stored(&P::IsDisplayFormatStored);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("EditFormat", &P::EditFormat, &P::SetEditFormat).Stored(&P::IsEditFormatStored);
  p.Property("ExceptionOnInvalidInput", &P::ExceptionOnInvalidInput, &P::SetExceptionOnInvalidInput).Default(false);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  // Stored while it differs from 1. The one value this route cannot carry is 0, which
  // DefineProperties writes under a name of its own.
  p.Property("Increment", &P::Increment, &P::SetIncrement).Stored(&P::IsIncrementStored);
  p.Property("LargeIncrement", &P::LargeIncrement, &P::SetLargeIncrement).Stored(&P::IsLargeIncrementStored);
  p.Property("MaxValue", &P::MaxValue, &P::SetMaxValue).Stored(&P::IsMaxValueStored);
  p.Property("MinValue", &P::MinValue, &P::SetMinValue).Stored(&P::IsMinValueStored);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("SpinButtons", &P::SpinButtons, &P::SetSpinButtons);
  p.Property("UseCtrlIncrement", &P::UseCtrlIncrement, &P::SetUseCtrlIncrement).Default(false);
  p.Property("UseDisplayFormatWhenEditing", &P::UseDisplayFormatWhenEditing, &P::SetUseDisplayFormatWhenEditing)
      .Default(false);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  // Written only when the type was assigned explicitly, so a type derived from the data provider
  // is not frozen into the stream and keeps following the provider after loading.
  p.Property("ValueType", &P::ValueType, &P::SetValueType).Stored(&P::IsValueTypeStored);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnGetValue", &P::OnGetValue);
  p.Property("OnValidate", &P::OnValidate);
}

PR_IMPLEMENT_CLASS(TkxCustomSpinEditProperties)
PR_IMPLEMENT_CLASS(TkxFilterSpinEditHelper)


// --- TkxSpinEditButtons ---

TPersistent* TkxSpinEditButtons::GetOwner() const { return owner_; }

// A source of another class goes to the base implementation. The owner is used without a test, so
// a buttons object must have an owner that outlives it.
void TkxSpinEditButtons::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxSpinEditButtons*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  owner_->BeginUpdate();
  // Runs on each way out, including an exception from a setter, so the owner's update count stays
  // balanced.
  const ScopeExit endUpdate([&] { owner_->EndUpdate(true); });
  SetPosition(source->Position());
  SetShowFastButtons(source->ShowFastButtons());
  SetVisible(source->Visible());
}

void TkxSpinEditButtons::SetPosition(TkxSpinEditButtonsPosition Value) {
  if (StoreIfChanged(position_, Value)) owner_->Changed();
}

void TkxSpinEditButtons::SetShowFastButtons(bool Value) {
  if (StoreIfChanged(showFastButtons_, Value)) owner_->Changed();
}

void TkxSpinEditButtons::SetVisible(bool Value) {
  if (StoreIfChanged(visible_, Value)) owner_->Changed();
}

// --- TkxCustomSpinEditProperties ---

TkxCustomSpinEditProperties::TkxCustomSpinEditProperties(TPersistent* AOwner) : TkxCustomMaskEditProperties(AOwner) {
  // While the base constructor runs, virtual calls do not yet reach this class's
  // GetValuesFlagsClass. Creating the flags again here gives an object of the spin class, which
  // the static_cast in AssignedValues() relies on.
  RecreateValuesFlagsAndButtons();
  // Two buttons match the initial settings, visible without fast buttons, so the first Changed()
  // finds the count it wants.
  Buttons()->Add();
  Buttons()->Add();
  // Created last; until then spinButtons_ is null, and Changed() tests for that and skips the
  // button adjustment.
  spinButtons_ = std::make_unique<TkxSpinEditButtons>(this);
}

TkxCustomSpinEditProperties::~TkxCustomSpinEditProperties() = default;

// The cast is unchecked. It holds because GetValuesFlagsClass names TkxSpinEditPropertiesValues,
// so a derived class that overrides that method must return a descendant of it.
TkxSpinEditPropertiesValues* TkxCustomSpinEditProperties::AssignedValues() const {
  return static_cast<TkxSpinEditPropertiesValues*>(TkxCustomEditProperties::AssignedValues());
}

TkxCustomEditPropertiesValuesClass TkxCustomSpinEditProperties::GetValuesFlagsClass() const {
  return &TkxSpinEditPropertiesValues::Create;
}

TkxCustomEditViewDataClass TkxCustomSpinEditProperties::GetViewDataClass() const {
  return &TkxSpinEditViewData::Create;
}

TkxEditViewInfoClass TkxCustomSpinEditProperties::GetViewInfoClass() const { return &TkxSpinEditViewInfo::Create; }

TClass TkxCustomSpinEditProperties::GetEditClass() const { return ClassOf<TkxSpinEdit>(); }

void TkxCustomSpinEditProperties::SetCanEdit(bool Value) {
  if (StoreIfChanged(canEdit_, Value)) Changed();
}

void TkxCustomSpinEditProperties::SetCircular(bool Value) {
  if (StoreIfChanged(circular_, Value)) Changed();
}

void TkxCustomSpinEditProperties::SetExceptionOnInvalidInput(bool Value) {
  if (StoreIfChanged(exceptionOnInvalidInput_, Value)) Changed();
}

void TkxCustomSpinEditProperties::SetIncrement(double Value) {
  if (StoreIfChanged(increment_, Value)) Changed();
}

void TkxCustomSpinEditProperties::SetLargeIncrement(double Value) {
  if (StoreIfChanged(largeIncrement_, Value)) Changed();
}

void TkxCustomSpinEditProperties::SetUseCtrlIncrement(bool Value) {
  if (StoreIfChanged(useCtrlIncrement_, Value)) Changed();
}

// valueType_ counts only while its flag is set. Its initial vtInt is therefore not what a fresh
// object reports: without a provider the answer is vtFloat.
TkxSpinEditValueType TkxCustomSpinEditProperties::ValueType() const {
  if (AssignedValues()->ValueType()) return valueType_;
  if (IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider())
    return provider->IsDefaultFloat() ? vtFloat : vtInt;
  return vtFloat;
}

void TkxCustomSpinEditProperties::SetValueType(TkxSpinEditValueType Value) {
  // The flag is part of the test because an equal value can still be news: setting vtInt on a
  // fresh object finds valueType_ already vtInt, yet must mark it as assigned.
  if (AssignedValues()->ValueType() && valueType_ == Value) return;
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  // The value goes in before the flag, so whoever reads ValueType() once the flag is set gets the
  // new type.
  valueType_ = Value;
  AssignedValues()->SetValueType(true);
  Changed();
}

Integer TkxCustomSpinEditProperties::GetSpinLimitMode() const {
  if (circular_) return 2;
  return ClampsAtLimits() ? 1 : 0;
}

// The integer limit stays an Int64 because 9223372036854775807 has no exact double; passing it
// through one would give 9223372036854775808, beyond the range.
Variant TkxCustomSpinEditProperties::ValueTypeMax() const {
  return ValueType() == vtInt ? Variant(std::numeric_limits<Int64>::max()) : Variant(kMaxEditFloat);
}

Variant TkxCustomSpinEditProperties::ValueTypeMin() const {
  return ValueType() == vtInt ? Variant(std::numeric_limits<Int64>::min()) : Variant(-kMaxEditFloat);
}

Variant TkxCustomSpinEditProperties::EffectiveBound(bool AUpper) const {
  // Index 0 asks about the lower bound and 1 about the upper. An undefined bound yields the type's
  // limit, so callers always get a comparable number. With vtInt a MaxValue of 10.5 gives 10.
  if (!IsValueBoundDefined(AUpper ? 1 : 0)) return AUpper ? ValueTypeMax() : ValueTypeMin();
  const double bound = AUpper ? MaxValue() : MinValue();
  return ValueType() == vtInt ? Variant(SaturatedRoundToInt64(bound)) : Variant(bound);
}

Variant TkxCustomSpinEditProperties::GetEffectiveMaxValue() const { return EffectiveBound(true); }
Variant TkxCustomSpinEditProperties::GetEffectiveMinValue() const { return EffectiveBound(false); }

Variant TkxCustomSpinEditProperties::ToValueType(const Variant& Value) const {
  if (!VarIsNumeric(Value)) return Value;
  if (ValueType() == vtFloat) return Variant(Value.AsDouble());
  // Ordinals skip the double on purpose: above 2^53 a double drops digits, and 9007199254740993
  // would come back as 9007199254740992.
  if (VarIsOrdinal(Value)) return Variant(Value.AsInt64());
  return Variant(SaturatedRoundToInt64(Value.AsDouble()));
}

// The lenient conversion: a text that cannot be read becomes 0 instead of raising. Use NumberOf
// where bad input has to be reported.
Variant TkxCustomSpinEditProperties::NormalizeValue(const Variant& Value) const {
  if (Value.IsNull() || Value.IsEmpty() || (VarIsStr(Value) && Value.AsString().empty()))
    return ToValueType(Variant(0));
  if (VarIsStr(Value)) {
    Variant read;
    return TryStrToValue(Value.AsString(), read) ? read : ToValueType(Variant(0));
  }
  // ToValueType leaves non-numeric variants alone, so one such as a date is first read as a double
  // to make sure a number comes out.
  return ToValueType(VarIsNumeric(Value) ? Value : Variant(Value.AsDouble()));
}

Variant TkxCustomSpinEditProperties::ClampValue(const Variant& Value) const {
  if (!VarIsNumeric(Value)) return Value;
  const Variant v = ToValueType(Value);
  if (IsValueBoundDefined(0) && VarCompareValue(v, GetEffectiveMinValue()) == vrLessThan) return GetEffectiveMinValue();
  if (IsValueBoundDefined(1) && VarCompareValue(v, GetEffectiveMaxValue()) == vrGreaterThan)
    return GetEffectiveMaxValue();
  return v;
}

bool TkxCustomSpinEditProperties::TryStrToValue(const std::string& Text, Variant& Value) const {
  Value = Null();
  // A number read through a double keeps every digit typed, or is no number.
  double d = 0;
  const bool readsAsFloat = TryStrToFloat(Text, d) && HoldsEveryDigit(Text, d);
  if (ValueType() == vtFloat) {
    if (!readsAsFloat || std::fabs(d) > kMaxEditFloat) return false;
    Value = Variant(d);
    return true;
  }
  Int64 i = 0;
  // The integer reading is tried first so that long integers keep all their digits. The float
  // reading is left for texts such as "13.5", which gives 14.
  if (TryStrToInt64(Text, i)) {
    Value = Variant(i);
  } else if (readsAsFloat && IsWithinInt64(d)) {
    Value = Variant(SaturatedRoundToInt64(d));
  } else {
    return false;
  }
  return true;
}

// The strict counterpart of NormalizeValue: it either returns a number of the value type or
// raises. Ordinals leave early, so they are not squeezed through the double used for the rest.
Variant TkxCustomSpinEditProperties::NumberOf(const Variant& Value) const {
  const bool isInt = ValueType() == vtInt;
  const char* what = isInt ? "integer value" : "floating point value";
  if (VarIsStr(Value)) {
    Variant number;
    if (!TryStrToValue(Value.AsString(), number)) RaiseNotValid(Value.AsString(), what);
    return number;
  }
  if (VarIsOrdinal(Value)) return ToValueType(Value);
  // Anything but a number raises the variant's own conversion error (Null, an array).
  const double d = VarAsType(Value, varDouble).AsDouble();
  // The float test is written as "not within" rather than "beyond" because comparisons with NaN
  // are false: this form rejects NaN, whereas fabs(d) > kMaxEditFloat would let it pass.
  if (isInt ? !IsWithinInt64(d) : !(std::fabs(d) <= kMaxEditFloat)) RaiseNotValid(FloatToStr(d), what);
  return ToValueType(Variant(d));
}

void TkxCustomSpinEditProperties::Changed() {
  // A nested call that arrives while buttons are being added or deleted finds adjustingButtons_
  // set and goes straight to the inherited notification, which stops the adjustment from
  // recursing.
  if (spinButtons_ != nullptr && !adjustingButtons_) {
    adjustingButtons_ = true;
    const ScopeExit reset([&] { adjustingButtons_ = false; });
    // Visible wins over ShowFastButtons: hidden buttons give 0 even with fast buttons on.
    const Integer wanted = !spinButtons_->Visible() ? 0 : spinButtons_->ShowFastButtons() ? 4 : 2;
    if (Buttons()->Count() != wanted) {
      BeginUpdate();
      // This scope closes before the outer one, so EndUpdate runs with adjustingButtons_ still
      // true and a change it reports cannot start a second adjustment.
      const ScopeExit endUpdate([&] { EndUpdate(false); });
      while (Buttons()->Count() < wanted) Buttons()->Add();
      while (Buttons()->Count() > wanted) Buttons()->Delete(0);
    }
  }
  inherited::Changed();
}

void TkxCustomSpinEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomSpinEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  // The provider comes first because ValueType() asks it whenever no type is assigned.
  SetDefaultValuesProvider(source->GetDefaultValuesProvider());
  // Clearing the flag first lets an unassigned type be copied as unassigned; a type this object
  // had before would otherwise survive. The type is settled before the inherited part and the
  // setters below run.
  AssignedValues()->SetValueType(false);
  if (source->AssignedValues()->ValueType()) SetValueType(source->ValueType());
  inherited::Assign(Source);
  SetCanEdit(source->CanEdit());
  SetCircular(source->Circular());
  SetExceptionOnInvalidInput(source->ExceptionOnInvalidInput());
  SetIncrement(source->Increment());
  SetLargeIncrement(source->LargeIncrement());
  // Copies the values into this object's own buttons settings; the two properties objects never
  // share one.
  spinButtons_->Assign(source->SpinButtons());
  SetUseCtrlIncrement(source->UseCtrlIncrement());
  OnGetValue = source->OnGetValue;
}

void TkxCustomSpinEditProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  auto* ancestor = dynamic_cast<TkxCustomSpinEditProperties*>(Filer->Ancestor());
  // A zero is written only when the reader could not infer it: with no ancestor, or with one whose
  // value is not 0. Own 0 against an inherited 5 is written, own 0 against 0 is not. The fallbacks
  // 1 and 10 below have no effect, since a null ancestor already decides.
  const auto zero = [&](double own, double theirs) { return own == 0 && (ancestor == nullptr || theirs != 0); };
  Filer->DefineProperty(
      "ZeroIncrement", [this](TReader* Reader) { if (Reader->ReadBoolean()) SetIncrement(0); },
      [](TWriter* Writer) { Writer->WriteBoolean(true); },
      zero(increment_, ancestor != nullptr ? ancestor->increment_ : 1));
  Filer->DefineProperty(
      "ZeroLargeIncrement", [this](TReader* Reader) { if (Reader->ReadBoolean()) SetLargeIncrement(0); },
      [](TWriter* Writer) { Writer->WriteBoolean(true); },
      zero(largeIncrement_, ancestor != nullptr ? ancestor->largeIncrement_ : 10));
}

bool TkxCustomSpinEditProperties::AcceptsEditValue(const Variant& Value, bool) const {
  try {
    if (Value.IsNull() || Value.IsEmpty() || Value.VarType() == varDate) return true;
    if (VarIsStr(Value) && Value.AsString().empty()) return true;
    if (!VarIsStr(Value) && !VarIsNumeric(Value)) return false;
    Variant read;
    // Numbers are checked through their text as well, so they meet the same digit and range rules
    // as typed input.
    if (!TryStrToValue(VarToStr(Value), read)) return false;
    // The result is dropped; the call matters only because an override of NormalizeValue may
    // raise, which the handler turns into a refusal.
    NormalizeValue(read);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool TkxCustomSpinEditProperties::CheckEditValue(std::string& Value, bool AEditFocused) const {
  if (!inherited::CheckEditValue(Value, AEditFocused)) return false;
  if (!ValidatesValueText() || Value.empty()) return true;
  try {
    Variant read;
    if (!TryStrToValue(Value, read)) return false;
    const Variant converted = ToValueType(read);
    const bool outside = (IsValueBoundDefined(0) && VarCompareValue(converted, GetEffectiveMinValue()) == vrLessThan) ||
                         (IsValueBoundDefined(1) && VarCompareValue(converted, GetEffectiveMaxValue()) == vrGreaterThan);
    // The text becomes the converted number, not the bound: with vtInt and a maximum of 10, "12.5"
    // turns into "12". Clamping is left to ValidateDisplayValue, and a text in range stays as
    // typed.
    if (outside) Value = VarToStr(converted);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

void TkxCustomSpinEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  auto* edit = dynamic_cast<TkxCustomSpinEdit*>(AEdit);
  Variant value;
  // The value has three sources: text typed since the last conversion is parsed by the edit,
  // otherwise the edit's held value is used so that a formatted display is not parsed back, and
  // without a spin edit the text itself is read.
  if (edit != nullptr && edit->TypedTextCurrent()) {
    Error = !edit->TextToValue(VarToStr(DisplayValue), false, ErrorText, value);
  } else if (edit != nullptr) {
    value = edit->InternalValue();
  } else {
    Error = !TryStrToValue(VarToStr(DisplayValue), value);
  }
  if (!Error) {
    // An empty or Null value validates as 0 brought into range, so bounds 5 to 10 give 5.
    if (!VarIsNumeric(value)) value = ClampValue(ToValueType(Variant(0)));
    value = ToValueType(value);
    const Variant clamped = ClampValue(value);
    // Must be worked out before the next statement can overwrite value with the clamped one. With
    // a maximum of 10, entering 12 gives "10" and no error, or keeps "12" and sets the error when
    // exceptionOnInvalidInput_ is on.
    const bool outside = VarCompareValue(clamped, value) != vrEqual;
    if (!exceptionOnInvalidInput_) value = clamped;
    // Every digit of a float: the value read back from this text is the one validated.
    DisplayValue = Variant(VarIsOrdinal(value) ? VarToStr(value) : ExactFloatText(value.AsDouble()));
    if (exceptionOnInvalidInput_ && outside) {
      Error = true;
      ErrorText = LoadResStringOrReplacement(&sSpinEditValueOutOfBounds);
    }
  }
  // Names the base class instead of inherited, which bypasses any handling in the classes between.
  // It also runs after a failure, so it receives the final text and error state.
  TkxCustomEditProperties::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

void TkxCustomSpinEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  // An integer shows all its digits unless a display format applies.
  if (VarIsOrdinal(Source) && (AEditFocused || DisplayFormat().empty()) && !IsMasked()) {
    Dest = Variant(IntToStr(Source.AsInt64()));
    return;
  }
  // A float is edited with the fewest digits that read back as itself, so that the digits edited
  // are the digits held (15 would make 9007199254740992 "9.00719925474099E15").
  if (AEditFocused && VarIsNumeric(Source) && !IsMasked() && !HasEditFormat()) {
    Dest = Variant(ExactFloatText(Source.AsDouble()));
    return;
  }
  inherited::PrepareValue(Source, Dest, AEditFocused);
}

// Asks for the focused form, which keeps the display format out of the result: an integer edit
// with bounds 5 to 10 yields the text "5".
void TkxCustomSpinEditProperties::GetDefaultEditValue(Variant& Value) const {
  PrepareValue(ClampValue(ToValueType(Variant(0))), Value, true);
}

// A display format assigned to these properties takes precedence over a text supplied from
// outside, and a focused editor shows its own text.
bool TkxCustomSpinEditProperties::HasExternalDisplayText(bool AEditFocused) const {
  return !AEditFocused && !AssignedValues()->DisplayFormat();
}

// --- TkxFilterSpinEditHelper ---

TClass TkxFilterSpinEditHelper::GetFilterEditorClass() const { return ClassOf<TkxSpinEdit>(); }

// The operators depend on AExtended alone; the properties and the column's value type are ignored.
TkxFilterOperators TkxFilterSpinEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties*, TkxValueTypeClass,
                                                                        bool AExtended) const {
  return NumericFilterOperators(AExtended);
}

void TkxFilterSpinEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  // Comes after the inherited call so that it overrides whatever CanEdit that call left: a filter
  // value must be typeable even when the column's editor only spins.
  if (auto* properties = dynamic_cast<TkxCustomSpinEditProperties*>(AProperties)) properties->SetCanEdit(true);
}
