/*
 * Turns typed, pasted and assigned text into a monetary amount held as a float, and that amount
 * back into text for a focused or unfocused editor. The properties object holds the rules:
 * TryTextToValue reads, CheckDecimals judges a text still being typed, TakeText trims and rounds,
 * and HeldAmount gives a number the same rounding. The editor sends key presses, pastes and value
 * writes through those rules before the text edit base gets them. Bounds are applied in SetValue,
 * which PropertiesChanged calls again when new settings leave the held amount outside them.
 */
#include "controls/edit_controls/currency_edit/kx_currency_edit.h"

#include <algorithm>
#include <cmath>

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/numeric/kx_numeric_edit_utils.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/editors/values/kx_number_text.h"
#include "controls/editors/values/kx_formats.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"

PR_PUBLISH(TkxCurrencyEditPropertiesValues) {
  using P = TkxCurrencyEditPropertiesValues;
  p.Property("DecimalPlaces", &P::DecimalPlaces, &P::SetDecimalPlaces).Default(false);
}

PR_PUBLISH(TkxCurrencyEditProperties) {
  using P = TkxCurrencyEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  // No fixed default can be named here: while unassigned, DecimalPlaces reads the locale, so the
  // assigned flag decides whether it is stored.
  p.Property("DecimalPlaces", &P::DecimalPlaces, &P::SetDecimalPlaces).Stored(&P::IsDecimalPlacesStored);
  p.Property("DisplayFormat", &P::DisplayFormat, &P::SetDisplayFormat).Stored(&P::IsDisplayFormatStored);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("EditFormat", &P::EditFormat, &P::SetEditFormat).Stored(&P::IsEditFormatStored);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("MaxValue", &P::MaxValue, &P::SetMaxValue).Stored(&P::IsMaxValueStored);
  p.Property("MinValue", &P::MinValue, &P::SetMinValue).Stored(&P::IsMinValueStored);
  p.Property("Nullable", &P::Nullable, &P::SetNullable).Default(true);
  p.Property("NullString", &P::NullString, &P::SetNullString);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseDisplayFormatWhenEditing", &P::UseDisplayFormatWhenEditing, &P::SetUseDisplayFormatWhenEditing)
      .Default(false);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("UseThousandSeparator", &P::UseThousandSeparator, &P::SetUseThousandSeparator).Default(false);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxCurrencyEdit) {
  PublishTextEditMembers(p);
  PublishBiDiMode(p);
  PublishParentBiDiMode(p);
  PublishEditValue(p);
  // Value is a second view of the edit value published just above, so it is kept out of the stored
  // data.
  p.Property("Value", &TkxCustomCurrencyEdit::Value, &TkxCustomCurrencyEdit::SetValue).Stored(false);
}

PR_IMPLEMENT_CLASS(TkxCustomCurrencyEditProperties)
PR_IMPLEMENT_CLASS(TkxCustomCurrencyEdit)
PR_IMPLEMENT_CLASS(TkxFilterCurrencyEditHelper)

namespace {
// Registration and removal both build their list here, so the two cannot drift apart when a class
// is added.
TkxEditorUnitClasses CurrencyEditUnitClasses() {
  return {ClassOf<TkxCurrencyEdit>(), ClassOf<TkxCurrencyEditProperties>(), ClassOf<TkxFilterCurrencyEditHelper>(),
          &sCurrencyEditRegistryText};
}

}  // namespace

const Unit kxCurrencyEditUnit = {"kxCurrencyEdit", [] { RegisterEditorUnitClasses(CurrencyEditUnitClasses()); },
                                 [] { UnregisterEditorUnitClasses(CurrencyEditUnitClasses()); }};

// --- TkxCustomCurrencyEditProperties ---

TkxCustomCurrencyEditProperties::TkxCustomCurrencyEditProperties(TPersistent* AOwner)
    : TkxCustomTextEditProperties(AOwner) {
  // While the base constructor runs, virtual calls do not reach this class's GetValuesFlagsClass.
  // The flags object is therefore built again here, and the static_cast in AssignedValues relies
  // on its being the currency type.
  RecreateValuesFlagsAndButtons();
  SetValidateOnEnter(true);
}

TkxCurrencyEditPropertiesValues* TkxCustomCurrencyEditProperties::AssignedValues() const {
  return static_cast<TkxCurrencyEditPropertiesValues*>(TkxCustomEditProperties::AssignedValues());
}

TkxCustomEditPropertiesValuesClass TkxCustomCurrencyEditProperties::GetValuesFlagsClass() const {
  return &TkxCurrencyEditPropertiesValues::Create;
}

TClass TkxCustomCurrencyEditProperties::GetEditClass() const { return ClassOf<TkxCurrencyEdit>(); }

Integer TkxCustomCurrencyEditProperties::DecimalPlaces() const {
  return AssignedValues()->DecimalPlaces() ? decimalPlaces_ : Integer(FormatSettings.CurrencyDecimals);
}

// An early return needs both an equal number and the assigned flag. Setting 2 while the locale
// also says 2 still marks the property assigned, so a later change of the locale's decimals no
// longer moves it.
void TkxCustomCurrencyEditProperties::SetDecimalPlaces(Integer Value) {
  if (AssignedValues()->DecimalPlaces() && decimalPlaces_ == Value) return;
  BeginUpdate();
  // The scope exit closes the update even if a step below throws, so the properties are not left
  // locked.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  decimalPlaces_ = Value;
  AssignedValues()->SetDecimalPlaces(true);
  Changed();
}

void TkxCustomCurrencyEditProperties::SetNullable(bool Value) {
  if (StoreIfChanged(nullable_, Value)) Changed();
}

void TkxCustomCurrencyEditProperties::SetNullString(const std::string& Value) {
  if (StoreIfChanged(nullString_, Value)) Changed();
}

void TkxCustomCurrencyEditProperties::SetUseThousandSeparator(bool Value) {
  if (StoreIfChanged(useThousandSeparator_, Value)) Changed();
}

// Failure and an empty text both leave 0 in Value, so callers must look at the result and not at
// the number.
bool TkxCustomCurrencyEditProperties::TryTextToValue(const std::string& Text, double& Value) const {
  Value = 0;
  if (Text.empty()) return true;
  return TryNumberTextToFloat(Text, Value, TNumberReading::Taken);
}

// An incomplete but typable text passes without a numeric reading, otherwise "-" or "1.2E" could
// not be typed on the way to a full number. The limit on decimals is still applied to it: with two
// places "1.234" fails, as 3 - 0 is more than 2.
bool TkxCustomCurrencyEditProperties::CheckDecimals(const std::string& Text) const {
  const TNumberTextShape shape = ScanNumberText(Text, true);
  double value = 0;
  // The places the number has: "1.5e-2" has three, "1.234e2" one.
  return shape.Decimals - shape.Exponent <= DecimalPlaces() &&
         (Text.empty() || (shape.Typable && !shape.Complete) ||
          TryNumberTextToFloat(Text, value, TNumberReading::Typing));
}

// Text is changed in place, and the trimming stays even when the result is false. Callers that
// need the original must pass a copy.
bool TkxCustomCurrencyEditProperties::TakeText(std::string& Text) const {
  Text = Trim(Text);
  // A lone "-" is accepted as the start of a negative amount, though it reads as no number.
  // DisplayTextToEditValue later turns it into Null or 0.
  if (Text.empty() || Text == "-") return true;
  double value = 0;
  if (!TryTextToValue(Text, value)) return false;
  if (CheckDecimals(Text)) return true;
  // The surplus decimals are rounded by the display's own formatting, so the amount held is the
  // one shown.
  const Integer places = std::max<Integer>(DecimalPlaces(), 0);
  // The format is built from the number of places: 2 gives "0.00" and 0 gives "0". "1,234.567"
  // with two places thus becomes "1234.57", its group separators gone because the new text is made
  // from the number. A negative DecimalPlaces counts as 0.
  Text = FormatFloat(places == 0 ? "0" : "0." + std::string(std::size_t(places), '0'), value);
  return true;
}

// Going through text makes a number round just as a typed one does. With two places 2.5 becomes
// "2.5", passes CheckDecimals and comes back as it was, while 1234.567 comes back as 1234.57.
double TkxCustomCurrencyEditProperties::HeldAmount(double Value) const {
  std::string text = ExactFloatText(Value);
  double held = Value;
  // A failed reading has already set held to 0, so the untouched argument is returned instead.
  if (!TakeText(text) || !TryTextToValue(text, held)) return Value;
  return held == 0 ? 0.0 : held;   // "-0.00" holds no negative zero
}

// Expects a Value already clamped by the caller and repairs only what rounding does to it. With
// two places the step is 0.01: a minimum of 0.001 is held as 0.00, falls below the bound and moves
// up to 0.01.
double TkxCustomCurrencyEditProperties::HeldWithinBounds(double Value) const {
  const double held = HeldAmount(Value);
  const double step = std::pow(10.0, -double(std::max<Integer>(DecimalPlaces(), 0)));   // one in the last place
  // The moved amount goes through HeldAmount again, because adding or subtracting a decimal step
  // in binary can leave stray digits behind.
  if (IsValueBoundDefined(0) && held < MinValue()) return HeldAmount(held + step);
  if (IsValueBoundDefined(1) && held > MaxValue()) return HeldAmount(held - step);
  return held;
}

// NullString is compared before the number is read, so a NullString that looks like a number still
// means no value. Nothing is rounded here; a caller that needs rounding must run TakeText first.
Variant TkxCustomCurrencyEditProperties::DisplayTextToEditValue(const std::string& Text) const {
  double value = 0;
  if (!Text.empty() && Text != nullString_ && TryTextToValue(Text, value)) return Variant(value);
  return nullable_ ? Null() : Variant(Currency());
}

void TkxCustomCurrencyEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomCurrencyEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  // Clearing the flag first returns this object to the locale's decimals when the source has none
  // assigned. It also keeps SetDecimalPlaces from returning early on an equal number.
  AssignedValues()->SetDecimalPlaces(false);
  if (source->AssignedValues()->DecimalPlaces()) SetDecimalPlaces(source->DecimalPlaces());
  SetNullable(source->Nullable());
  SetNullString(source->NullString());
  SetUseThousandSeparator(source->UseThousandSeparator());
}

void TkxCustomCurrencyEditProperties::GetDefaultDisplayFormat(std::string& Format) const {
  Format = GetFormatController()->CurrencyText;
}

// The handler's text counts only for an unfocused editor; a focused one must show text that can be
// edited and read back.
bool TkxCustomCurrencyEditProperties::HasExternalDisplayText(bool AEditFocused) const {
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  return !AEditFocused && provider != nullptr && provider->HasGetTextHandler();
}

// An absent value and an empty string take the same path: blank while focused, NullString when
// nullable, otherwise 0 in the display format. Other values are formatted by the base class, and a
// number being edited without an edit format is then replaced by its exact text.
void TkxCustomCurrencyEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  if (Source.IsNull() || Source.IsEmpty() || (VarIsStr(Source) && Source.AsString().empty())) {
    if (AEditFocused) Dest = Variant(std::string());
    else if (nullable_) Dest = Variant(nullString_);
    else inherited::PrepareValue(Variant(0.0), Dest, false);
    return;
  }
  try {
    inherited::PrepareValue(Source, Dest, AEditFocused);
    // The exact text keeps digits the base formatting could round away, so entering and leaving
    // the field does not alter the amount.
    if (AEditFocused && VarIsNumeric(Source) && !HasEditFormat()) {
      std::string text = ExactFloatText(Source.AsDouble());
      // The argument is false on purpose: IsEditValueFormatted(true) is false in this class, and
      // what is wanted here is the UseThousandSeparator setting itself. With it on, 1234.5 is
      // edited as "1,234.5" where the locale groups with commas.
      if (IsEditValueFormatted(false)) FormatNumberWithThousandSeparators(text);
      Dest = Variant(text);
    }
  } catch (const EConvertError&) {
    // A value that cannot be converted must not break painting or focusing: the focused editor
    // starts blank, the unfocused one shows the raw value as text.
    Dest = AEditFocused ? Variant(std::string()) : Variant(VarToStr(Source));
  } catch (const EVariantError&) {
    Dest = AEditFocused ? Variant(std::string()) : Variant(VarToStr(Source));
  }
}

// Focused, a text set is read as a typed one (refused when typing would refuse it).  Unfocused any
// text is taken as before, but an amount is held as shown all the same: its surplus decimals
// rounded, so that the field never holds 1.005 under $1.00.
bool TkxCustomCurrencyEditProperties::CheckEditValue(std::string& Value, bool AEditFocused) const {
  // A text laid out by an edit format may hold more than a plain number, so the number rules are
  // not applied to it.
  if (HasEditFormat()) return true;
  if (AEditFocused) return TakeText(Value);
  // TakeText works on a copy because it trims even a text it then refuses; " abc " must stay as
  // given.
  std::string taken = Value;
  if (TakeText(taken)) Value = taken;
  return true;
}

void TkxCustomCurrencyEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                           TkxCustomEdit* AEdit) {
  const std::string text = VarToStr(DisplayValue);
  double value = 0;
  // Error is raised here but not cleared, so an error set by the caller survives. An empty text
  // reads as 0 and raises none.
  if (text != nullString_ && !TryTextToValue(text, value)) Error = true;
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// --- TkxCustomCurrencyEdit ---

TkxCustomCurrencyEdit::TkxCustomCurrencyEdit(TComponent* AOwner, bool AIsInplace,
                                             TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomTextEdit(AOwner, AIsInplace, APropertiesClass) {}

// While typing is pending the text is read instead of the stored value, so callers see the amount
// on screen before it is validated.
double TkxCustomCurrencyEdit::Value() {
  const Variant value = InternalFocused() && ModifiedAfterEnter() ? DisplayToEditValue() : GetEditValue();
  if (value.IsNull() || value.IsEmpty()) return 0;
  if (VarIsStr(value)) {
    double read = 0;
    return ActiveProperties()->TryTextToValue(value.AsString(), read) ? read : 0;
  }
  return VarIsNumeric(value) ? value.AsDouble() : 0;
}

void TkxCustomCurrencyEdit::SetValue(double X) {
  if (!std::isfinite(X)) RaiseNotValid(FloatToStr(X), "floating point value");
  TkxCustomCurrencyEditProperties* properties = ActiveProperties();
  // Clamping comes before rounding, since the bound itself may have too many decimals. With
  // MaxValue 9.999 and two places, 50 becomes 9.999, which HeldWithinBounds then turns into 9.99.
  if (properties->IsValueBoundDefined(0) && X < properties->MinValue()) X = properties->MinValue();
  else if (properties->IsValueBoundDefined(1) && !(X <= properties->MaxValue())) X = properties->MaxValue();
  InternalSetEditValue(Variant(properties->HeldWithinBounds(X)));
}

// Rounding happens here for floats and texts, but bounds do not: those belong to SetValue.
// Integers and Null are neither float nor text and pass through unchanged.
void TkxCustomCurrencyEdit::InternalSetEditValue(const Variant& Value) {
  TkxCustomCurrencyEditProperties* properties = ActiveProperties();
  if (VarIsFloat(Value))
    return TkxCustomTextEdit::InternalSetEditValue(Variant(properties->HeldAmount(Value.AsDouble())));
  if (!VarIsStr(Value)) return TkxCustomTextEdit::InternalSetEditValue(Value);
  std::string text = Value.AsString();
  // NullString skips TakeText, since it is usually no number and would be refused. For other texts
  // the error names the trimmed form.
  if (text != properties->NullString() && !properties->TakeText(text)) RaiseNotValid(text, "floating point value");
  TkxCustomTextEdit::InternalSetEditValue(properties->DisplayTextToEditValue(text));
}

Variant TkxCustomCurrencyEdit::DisplayToEditValue() { return ActiveProperties()->DisplayTextToEditValue(Text()); }

Variant TkxCustomCurrencyEdit::GetValueToValidate() { return DisplayToEditValue(); }

void TkxCustomCurrencyEdit::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  EditValue = ActiveProperties()->DisplayTextToEditValue(VarToStr(DisplayValue));
}

void TkxCustomCurrencyEdit::PasteFromClipboard() {
  if (!CanModifyValue() || !IsClipboardFormatAvailable(CF_TEXT)) return;
  if (ActiveProperties()->HasEditFormat()) return TkxCustomTextEdit::PasteFromClipboard();
  // The check runs on the whole text the paste would produce, not on the clipboard alone: "5"
  // pasted after "1.23" is judged as "1.235".
  std::string text = TextWithTyped(*this, ClipboardText(HandleAllocated() ? WindowHandle() : nullptr));
  const std::string typed = text;
  if (!ActiveProperties()->TakeText(text)) {
    MessageBeep(0);
    return;
  }
  // An unchanged text can take the ordinary paste. Rounding or trimming needs the whole text
  // replaced, because the inserted piece no longer matches the clipboard.
  if (text == typed) return TkxCustomTextEdit::PasteFromClipboard();
  // The rounded amount replaces the whole text as a paste does, so Ctrl+Z gives back the text
  // before the paste.
  SelectAllText();
  ReplaceSelectionUndoably(text);
}

void TkxCustomCurrencyEdit::PropertiesChanged(TObject* Sender) {
  if (!InternalFocused()) SynchronizeDisplayValue();
  TkxCustomTextEdit::PropertiesChanged(Sender);
  TkxCustomCurrencyEditProperties* properties = ActiveProperties();
  // Pending typing is left alone, and Null is skipped because Value() reports it as 0: with a
  // MinValue of 10 an empty editor would otherwise turn into 10.
  if (properties->IsValueBoundsDefined() && !EditModified() && !GetEditValue().IsNull()) {
    const double value = Value();
    if ((properties->IsValueBoundDefined(0) && value < properties->MinValue()) ||
        (properties->IsValueBoundDefined(1) && value > properties->MaxValue()))
      SetValue(value);
  }
}

void TkxCustomCurrencyEdit::DoEditKeyPress(char& Key) {
  // The separator is mapped before the base class sees the key, so its handling works on the
  // mapped character.
  Key = TypedNumberSeparator(Key);
  TkxCustomTextEdit::DoEditKeyPress(Key);
}

bool TkxCustomCurrencyEdit::IsValidChar(char Key) {
  TkxCustomCurrencyEditProperties* properties = ActiveProperties();
  if (!IsNumberTextChar(Key)) return false;
  bool isCurrency = false, isOnGetText = false;
  std::string format;
  properties->GetEditFormatInfo(isCurrency, isOnGetText, format, this);
  // A formatted text may already fail the decimals rule, and then each further key would be
  // refused too. In that state number characters are let through; otherwise the text with the key
  // added must pass, so "4" after "1.23" is refused at two places.
  if ((isCurrency || !format.empty()) && !properties->CheckDecimals(Text())) return true;
  return properties->CheckDecimals(TextWithTyped(*this, std::string(1, Key)));
}

// --- TkxFilterCurrencyEditHelper ---

TClass TkxFilterCurrencyEditHelper::GetFilterEditorClass() const { return ClassOf<TkxCurrencyEdit>(); }

TkxFilterOperators TkxFilterCurrencyEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties*,
                                                                            TkxValueTypeClass, bool AExtended) const {
  return NumericFilterOperators(AExtended);
}

void TkxFilterCurrencyEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                       TkxCustomEditProperties* AEditProperties,
                                                       bool AHasButtons) const {
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomCurrencyEditProperties*>(AProperties);
  if (properties == nullptr) return;
  // Set after the inherited call, so these values win over what it put there. Nullable lets an
  // emptied filter editor give Null instead of an amount of 0.
  properties->SetMinValue(0);
  properties->SetMaxValue(0);
  properties->SetNullable(true);
  properties->SetNullString(std::string());
}
