/*
 * Holds the settings of a text editor and turns edit values into the text it shows. Display
 * format, edit format and maximum length each pair a value with a flag in AssignedValues; while
 * the flag is clear, the getter answers with a default from the data provider or the class.
 * Setters report real changes through Changed, and compound ones sit between BeginUpdate and
 * EndUpdate. A value travels from FormatDisplayText through FormatValueToText, AcceptsEditValue
 * and PrepareValue, and echo mode and letter case are applied last. Numeric values are also
 * checked against the bounds in ValidateDisplayValue.
 */
#include "controls/editors/text_edit/kx_text_edit_properties.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "controls/editors/values/kx_number_text.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/variant/bcd.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/store_if_changed.h"

PR_PUBLISH(TkxTextEditPropertiesValues) {
  using V = TkxTextEditPropertiesValues;
  p.Property("DisplayFormat", &V::DisplayFormat, &V::SetDisplayFormat).Stored(&V::IsDisplayFormatStored);
  p.Property("EditFormat", &V::EditFormat, &V::SetEditFormat).Stored(&V::IsEditFormatStored);
  // The flag is never stored by itself: loading the properties' own MaxLength goes through its
  // setter, which sets the flag.
  p.Property("MaxLength", &V::MaxLength, &V::SetMaxLength).Stored(false);
  p.Property("MaxValue", &V::MaxValue, &V::SetMaxValue).Stored(&V::IsMaxValueStored);
  p.Property("MinValue", &V::MinValue, &V::SetMinValue).Stored(&V::IsMinValueStored);
}

PR_PUBLISH(TkxTextEditProperties) {
  using P = TkxTextEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  // Default names the value a property has when nothing is stored for it, so it must agree with
  // the field's initial value; change both together.
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  p.Property("CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false);
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(false);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText);
  p.Property("OnValidate", &P::OnValidate);
}

PR_IMPLEMENT_CLASS(TkxCustomTextEditProperties)
PR_IMPLEMENT_CLASS(TkxFilterTextEditHelper)

namespace {

inline constexpr TResStringRec sCouldNotConvertToNumericValue = {64890, "Could not convert to numeric value"};
inline constexpr TResStringRec sValueOutOfBounds = {64891, "Value out of bounds"};

// The registry text of the published properties class.
constexpr const char* kTextEditRegistryText = "TextEdit|Represents a single line text editor";

void ApplyCharCase(TEditCharCase CharCase, std::string& Text) {
  if (CharCase == ecUpperCase) Text = AnsiUpperCase(Text);
  else if (CharCase == ecLowerCase) Text = AnsiLowerCase(Text);
}

// An assigned format string: nothing when the flag is set and the text equal; else flag, value
// and one change.
void SetAssignedFormat(TkxCustomTextEditProperties& Properties, bool Assigned, std::string& Field,
                       const std::string& Value, void (TkxTextEditPropertiesValues::*SetFlag)(bool)) {
  // Assigning an empty format while the flag is clear still goes on, because "assigned and empty"
  // differs from "not assigned": it stops the fallback to the defaults.
  if (Assigned && Field == Value) return;
  // Setting the flag may notify the properties too, so the update block holds that and the call to
  // Changed together.
  Properties.BeginUpdate();
  (Properties.AssignedValues()->*SetFlag)(true);
  Field = Value;
  Properties.Changed();
  Properties.EndUpdate();
}

// Callers test this beside VarIsNumeric so that BCD values count as numbers as well.
bool IsBcdVariant(const Variant& Value) { return Value.VarType() == varFMTBcd; }

bool IsVarDate(const Variant& Value) { return Value.VarType() == varDate; }

// A numeric value's text in the editing layout: currency in fixed notation, else general; both
// only when the text reads as a decimal number.
std::string NumericEditText(const Variant& Value, bool AIsCurrency, Integer APrecision) {
  std::string text = VarToStr(Value);
  TBcd number;
  // A text that is no decimal number is returned untouched, so nothing the user could recognise is
  // lost.
  if (!TryStrToBcd(text, number)) return text;
  const double value = BcdToDouble(number);
  // With two currency decimals, 12.5 reads "12.50" as currency and "12.5" otherwise.
  return AIsCurrency ? FloatToStrF(value, ffFixed, APrecision, FormatSettings.CurrencyDecimals)
                     : FloatToStrF(value, ffGeneral, APrecision, 0);
}

}  // namespace

const Unit kxTextEditUnit = {"kxTextEdit",
                             [] {
                               GetEditPropertiesRegistry().RegisterClassWithText(ClassOf<TkxTextEditProperties>(),
                                                                                 kTextEditRegistryText);
                               GetFilterEditsController()->RegisterPair(ClassOf<TkxTextEditProperties>(),
                                                                        ClassOf<TkxFilterTextEditHelper>());
                             },
                             [] {
                               // Undoes the two registrations in reverse order, the filter pair
                               // before the class it refers to.
                               GetFilterEditsController()->UnregisterPair(ClassOf<TkxTextEditProperties>(),
                                                                          ClassOf<TkxFilterTextEditHelper>());
                               GetEditPropertiesRegistry().UnregisterClassEntry(ClassOf<TkxTextEditProperties>());
                             }};

// --- TkxTextEditPropertiesValues ---

void TkxTextEditPropertiesValues::SetDisplayFormat(bool Value) {
  // Only a real change is passed on, so setting the same flag twice costs the owner nothing.
  if (StoreIfChanged(displayFormat_, Value)) NotifyOwnerChanged();
}

void TkxTextEditPropertiesValues::SetEditFormat(bool Value) {
  if (StoreIfChanged(editFormat_, Value)) NotifyOwnerChanged();
}

void TkxTextEditPropertiesValues::SetMaxLength(bool Value) {
  if (!StoreIfChanged(maxLength_, Value)) return;
  // The length limit has its own change hook in text properties. An owner of another type gets the
  // ordinary notification.
  if (auto* owner = dynamic_cast<TkxCustomTextEditProperties*>(Properties())) owner->MaxLengthChanged();
  else NotifyOwnerChanged();
}

void TkxTextEditPropertiesValues::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxTextEditPropertiesValues*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The owner update spans the inherited part as well, so copying several flags is handled as one
  // group; the call at the end must balance this one.
  BeginOwnerUpdate();
  inherited::Assign(Source);
  SetDisplayFormat(source->DisplayFormat());
  SetEditFormat(source->EditFormat());
  SetMaxLength(source->MaxLength());
  EndOwnerUpdate();
}

void TkxTextEditPropertiesValues::RestoreDefaults() {
  BeginOwnerUpdate();
  inherited::RestoreDefaults();
  // Only the flags are cleared. The format and length stay in the properties' fields, but their
  // getters ignore them until the flag is set again.
  SetDisplayFormat(false);
  SetEditFormat(false);
  SetMaxLength(false);
  EndOwnerUpdate();
}

bool TkxTextEditPropertiesValues::IsDisplayFormatStored() const {
  auto* owner = dynamic_cast<TkxCustomTextEditProperties*>(Properties());
  // A format that is not empty sets the flag when it is loaded, so the flag needs storing only for
  // an assigned empty format, and only in a class that publishes DisplayFormat.
  return displayFormat_ && owner != nullptr && owner->DisplayFormat().empty() &&
         GetPropInfo(owner, "DisplayFormat") != nullptr;
}

bool TkxTextEditPropertiesValues::IsEditFormatStored() const {
  auto* owner = dynamic_cast<TkxCustomTextEditProperties*>(Properties());
  // Same rule as for the display format: only an assigned empty text needs the flag to survive
  // storing.
  return editFormat_ && owner != nullptr && owner->EditFormat().empty() && GetPropInfo(owner, "EditFormat") != nullptr;
}

// --- TkxCustomTextEditProperties ---

TkxCustomTextEditProperties::TkxCustomTextEditProperties(TPersistent* AOwner)
    : TkxCustomEditProperties(AOwner), lookupItems_(std::make_unique<TStringList>()) {
  // While the base constructor runs, virtual calls do not reach this class. Calling it here makes
  // the flags through this class's GetValuesFlagsClass, the type AssignedValues casts to.
  RecreateValuesFlagsAndButtons();
  // Equal items are kept even when the list is sorted, so sorting does not shorten it.
  lookupItems_->SetDuplicates(dupAccept);
  // Edits made directly in the list reach the editors as well, not just those made through the
  // setters here.
  lookupItems_->OnChange = [this](TObject*) { Changed(); };
  GetFormatController()->AddListener(this);
}

TkxCustomTextEditProperties::~TkxCustomTextEditProperties() {
  // The controller may no longer exist at this point. While it does, it must not keep a pointer to
  // this object.
  if (TkxFormatController* controller = FindFormatController()) controller->RemoveListener(this);
  // The handler captures this object, so it is detached before the members are destroyed.
  lookupItems_->OnChange = nullptr;
}

TkxTextEditPropertiesValues* TkxCustomTextEditProperties::AssignedValues() const {
  // The cast is unchecked and relies on GetValuesFlagsClass: an override must return a class
  // derived from TkxTextEditPropertiesValues.
  return static_cast<TkxTextEditPropertiesValues*>(TkxCustomEditProperties::AssignedValues());
}

TkxCustomEditPropertiesValuesClass TkxCustomTextEditProperties::GetValuesFlagsClass() const {
  return &TkxTextEditPropertiesValues::Create;
}

TkxCustomEditViewDataClass TkxCustomTextEditProperties::GetViewDataClass() const {
  return &TkxCustomTextEditViewData::Create;
}

TkxEditViewInfoClass TkxCustomTextEditProperties::GetViewInfoClass() const { return &TkxCustomTextEditViewInfo::Create; }

TClass TkxCustomTextEditProperties::GetEditClass() const { return ClassOf<TkxTextEdit>(); }

void TkxCustomTextEditProperties::SetCharCase(TEditCharCase Value) {
  // As in the other simple setters, Changed runs only when the value differs, so assigning the
  // same value does not refresh the editors.
  if (StoreIfChanged(charCase_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetEchoMode(TkxEditEchoMode Value) {
  if (StoreIfChanged(echoMode_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetPasswordChar(char Value) {
  if (StoreIfChanged(passwordChar_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetHideCursor(bool Value) {
  if (StoreIfChanged(hideCursor_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetHideSelection(bool Value) {
  if (StoreIfChanged(hideSelection_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetIncrementalSearch(bool Value) {
  if (StoreIfChanged(incrementalSearch_, Value)) Changed();
}

Integer TkxCustomTextEditProperties::MaxLength() const {
  // With the flag clear, maxLength_ is ignored even if it holds an earlier value.
  return AssignedValues()->MaxLength() ? maxLength_ : GetDefaultMaxLength();
}

void TkxCustomTextEditProperties::SetMaxLength(Integer Value) {
  if (Value < 0) Value = 0;
  // Assigning the default explicitly is not skipped: with the flag clear it still turns the value
  // into an assigned one.
  if (AssignedValues()->MaxLength() && maxLength_ == Value) return;
  BeginUpdate();
  // Turning the flag on already calls MaxLengthChanged while maxLength_ is old. The call after the
  // store delivers the new value, and the update block groups both.
  AssignedValues()->SetMaxLength(true);
  maxLength_ = Value;
  MaxLengthChanged();
  EndUpdate();
}

Integer TkxCustomTextEditProperties::GetDefaultMaxLength() const {
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  return provider != nullptr ? provider->GetDefaultTextLimit() : 0;
}

bool TkxCustomTextEditProperties::FindLookupItem(const std::string& AText) const {
  // The wanted text is converted once, before the loop; the comparison ignores case like the
  // lookup's FindItem.
  const std::string wanted = AnsiUpperCase(AText);
  for (Integer i = 0; i < lookupItems_->Count(); ++i)
    if (AnsiUpperCase(lookupItems_->Strings(i)) == wanted) return true;
  return false;
}

void TkxCustomTextEditProperties::ApplyEchoMode(std::string& Text) const {
  // Each byte is replaced by the password character, or by '*' when none is set: "abc" becomes
  // "***". Letter case is left out because none of the text remains visible.
  if (echoMode_ == eemPassword) Text.assign(Text.size(), passwordChar_ == '\0' ? '*' : passwordChar_);
  else ApplyCharCase(charCase_, Text);
}

bool TkxCustomTextEditProperties::CheckEditValue(std::string& Value, bool) const {
  const TkxTextEntryStyle style = GetEditingStyle();
  // In the list styles a text must be one of the items, but an empty one is accepted so that the
  // editor can be cleared. A refused text is left unchanged.
  if (!Value.empty() && (style == tesListAssisted || style == tesListOnly) && !FindLookupItem(Value)) return false;
  ApplyCharCase(charCase_, Value);
  return true;
}

bool TkxCustomTextEditProperties::IsValueBoundDefined(Integer ABound) const {
  const bool min = AssignedValues()->MinValue(), max = AssignedValues()->MaxValue();
  // With exactly one limit assigned, only that bound holds: with MinValue alone, bound 0 is
  // defined and bound 1 is not.
  if (min != max) return ABound == 0 ? min : max;
  // With both or neither assigned, the limits count only as a real range. Limits of 0 and 0
  // therefore mean no bounds at all, while 0 and 10 define both.
  return GetMaxValueLimit() > GetMinValueLimit();
}

// --- Further settings ---

void TkxCustomTextEditProperties::SetFindSelectionInListOnly(bool Value) {
  // The value is stored in any style, but it affects the editors only in tesListOnly, so other
  // styles are not notified.
  if (StoreIfChanged(findSelectionInListOnly_, Value) && GetEditingStyle() == tesListOnly) Changed();
}

void TkxCustomTextEditProperties::SetExactLookup(bool Value) {
  if (StoreIfChanged(exactLookup_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetImeMode(TImeMode Value) {
  if (StoreIfChanged(imeMode_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetImeName(const std::string& Value) {
  if (StoreIfChanged(imeName_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetOEMConvert(bool Value) {
  if (StoreIfChanged(oemConvert_, Value)) Changed();
}

void TkxCustomTextEditProperties::SetUseDisplayFormatWhenEditing(bool Value) {
  if (StoreIfChanged(useDisplayFormatWhenEditing_, Value)) Changed();
}

bool TkxCustomTextEditProperties::LookupItemsSorted() const { return lookupItems_->Sorted(); }
// No call to Changed is needed in these list setters, because the list's OnChange handler reports
// the change.
void TkxCustomTextEditProperties::SetLookupItemsSorted(bool Value) { lookupItems_->SetSorted(Value); }
// Copies the items into the list already held, so its OnChange handler stays attached and the
// caller keeps its own list.
void TkxCustomTextEditProperties::SetLookupItems(TStringList* Value) { lookupItems_->Assign(Value); }

bool TkxCustomTextEditProperties::IsIncrementalSearchActive() const {
  const TkxTextEntryStyle style = GetEditingStyle();
  // The IncrementalSearch setting counts only in free text; the two list styles search regardless
  // of it, since they depend on finding an item.
  return (style == tesFreeText && incrementalSearch_) || style == tesListAssisted || style == tesListOnly;
}

TkxTextEditLookupDataClass TkxCustomTextEditProperties::GetLookupDataClass() const {
  return [](TPersistent* AOwner) { return new TkxCustomTextEditLookupData(AOwner); };
}

// --- View style ---

TkxTextEditViewStyle TkxCustomTextEditProperties::ViewStyle() const {
  // The style is derived, not stored: a buttons style wins, and hideCursor_ is looked at only when
  // the buttons are neither alone nor of automatic width.
  switch (ButtonsViewStyle()) {
    case bvsButtonsOnly: return vsButtonsOnly;
    case bvsButtonsAutoWidth: return vsButtonsAutoWidth;
    default: return hideCursor_ ? vsHideCursor : vsNormal;
  }
}

void TkxCustomTextEditProperties::SetViewStyle(TkxTextEditViewStyle Value) {
  if (Value == ViewStyle()) return;
  // Indexed by the value of TkxTextEditViewStyle, so the entries must follow the order of that
  // enumeration.
  static constexpr TkxEditButtonsViewStyle kButtonsStyle[] = {bvsNormal, bvsNormal, bvsButtonsOnly,
                                                              bvsButtonsAutoWidth};
  BeginUpdate();
  SetButtonsViewStyle(kButtonsStyle[Value]);
  // Both buttons styles hide the cursor as well. If only the buttons style is later set back to
  // normal, ViewStyle answers vsHideCursor.
  SetHideCursor(Value != vsNormal);
  EndUpdate(true);
}

// --- Formats ---

void TkxCustomTextEditProperties::FormatChanged() {
  // The flag is up only while Changed runs and then returns to its earlier value, so code reached
  // from there can tell a change of regional formats from a changed setting.
  const ScopedValue<bool> changing(formatChanging_, true);
  Changed();
}

std::string TkxCustomTextEditProperties::DisplayFormat() const {
  // An assigned format is returned even when empty. Otherwise the provider is asked first, and the
  // class default serves only when the provider gives nothing.
  if (AssignedValues()->DisplayFormat()) return displayFormat_;
  std::string format;
  if (IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider()) {
    provider->GetDefaultDisplayFormatText(format);
    if (!format.empty()) return format;
  }
  GetDefaultDisplayFormat(format);
  return format;
}

void TkxCustomTextEditProperties::SetDisplayFormat(const std::string& Value) {
  SetAssignedFormat(*this, AssignedValues()->DisplayFormat(), displayFormat_, Value,
                    &TkxTextEditPropertiesValues::SetDisplayFormat);
}

std::string TkxCustomTextEditProperties::EditFormat() const {
  bool isCurrency = false, isOnGetText = false;
  std::string format;
  // The null editor counts as not in place, so a provider's get-text handler can end the search
  // and leave the format empty.
  GetEditFormatInfo(isCurrency, isOnGetText, format, nullptr);
  return format;
}

void TkxCustomTextEditProperties::SetEditFormat(const std::string& Value) {
  SetAssignedFormat(*this, AssignedValues()->EditFormat(), editFormat_, Value,
                    &TkxTextEditPropertiesValues::SetEditFormat);
}

void TkxCustomTextEditProperties::GetEditFormatInfo(bool& AIsCurrency, bool& AIsOnGetTextAssigned,
                                                    std::string& AFormat, TkxCustomEdit* AEdit) const {
  // The results are reset first, so each early return below leaves all three defined.
  AIsCurrency = false;
  AIsOnGetTextAssigned = false;
  AFormat.clear();
  if (AssignedValues()->EditFormat()) {
    AFormat = editFormat_;
    return;
  }
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  // A provider that makes the text itself outranks the default formats, except for an in-place
  // editor, which goes on to look for a format.
  if (provider != nullptr && (AEdit == nullptr || !AEdit->IsInPlaceMode()) && provider->HasGetTextHandler()) {
    AIsOnGetTextAssigned = true;
    return;
  }
  if (provider != nullptr) {
    provider->GetDefaultEditFormatText(AFormat);
    if (!AFormat.empty()) return;
  }
  // The display format is fetched even if editing will not use it, because the currency question
  // below depends on it being empty.
  AFormat = DisplayFormat();
  if (AFormat.empty() && provider != nullptr && (GetFormatSourceOptions() & 2) == 0)
    AIsCurrency = provider->IsCurrencyData();
  // Must follow the currency test. With the display format "0.00" and useDisplayFormatWhenEditing_
  // off, the result is an empty format that is not currency; clearing it earlier would let the
  // provider's currency flag in.
  if (!useDisplayFormatWhenEditing_) AFormat.clear();
}

bool TkxCustomTextEditProperties::HasEditFormat() const {
  bool isCurrency = false, isOnGetText = false;
  std::string format;
  GetEditFormatInfo(isCurrency, isOnGetText, format, nullptr);
  return isCurrency || isOnGetText || !format.empty();
}

// --- Values ---

std::string TkxCustomTextEditProperties::GetInvalidInputText(Integer AErrorKind) const {
  return AErrorKind == 1 ? LoadResStringOrReplacement(&sValueOutOfBounds) : inherited::GetInvalidInputText(AErrorKind);
}

Word TkxCustomTextEditProperties::GetButtonsFeatureFlags() const {
  return inherited::GetButtonsFeatureFlags() | 0x002 | 0x004 | 0x008 | 0x010 | 0x040 | 0x100;
}

bool TkxCustomTextEditProperties::AcceptsEditValue(const Variant& Value, bool AEditFocused) const {
  // Only texts can be refused; null, numbers and dates pass at once.
  if (Value.IsNull() || !VarIsStr(Value)) return true;
  // Works on a copy, so the change of letter case made by CheckEditValue does not reach the
  // caller's value.
  std::string text = Value.AsString();
  return CheckEditValue(text, AEditFocused);
}

void TkxCustomTextEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  if (!IsEditValueNumeric()) {
    // An array has no single text form, so it becomes an empty text instead of being converted.
    Dest = Variant(Source.IsArray() ? std::string() : VarToStr(Source));
    return;
  }
  // Handled before the type check, since null is no number and would otherwise raise the
  // conversion error.
  if (Source.IsNull() || (VarIsStr(Source) && Source.AsString().empty())) {
    Dest = Variant(std::string());
    return;
  }
  // Numbers, BCD values and texts go on; a date, for one, raises the error.
  if (!VarIsNumeric(Source) && !VarIsStr(Source) && !IsBcdVariant(Source))
    throw EConvertError(LoadResStringOrReplacement(&sCouldNotConvertToNumericValue));
  std::string text;
  if (AEditFocused) {
    bool isCurrency = false, isOnGetText = false;
    std::string format;
    GetEditFormatInfo(isCurrency, isOnGetText, format, nullptr);
    IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
    const Integer precision = provider != nullptr ? provider->GetDefaultDigits() : 15;
    // A format found for editing decides the layout alone. Without one, or for currency, the
    // number is written with the provider's digits.
    if (!isCurrency && !format.empty()) {
      text = FormatFloat(format, Source.AsDouble());
    } else {
      text = NumericEditText(Source, isCurrency, precision);
      // Separators are added only to plain numbers whose editing text is meant to be formatted;
      // currency keeps its fixed notation.
      if (!isCurrency && IsEditValueFormatted(false)) FormatNumberWithThousandSeparators(text);
    }
  } else {
    const std::string format = DisplayFormat();
    // With the format "0.00", 3.5 is shown as "3.50"; without a format the value's ordinary text
    // is used.
    text = format.empty() ? VarToStr(Source) : FormatFloat(format, Source.AsDouble());
  }
  Dest = Variant(text);
}

void TkxCustomTextEditProperties::FormatValueToText(const Variant& Value, bool AEditFocused,
                                                    std::string& Result) const {
  // A refused value is still shown as it is: a text missing from the items in tesListOnly stays
  // visible instead of turning empty.
  if (AcceptsEditValue(Value, AEditFocused)) {
    Variant text;
    PrepareValue(Value, text, AEditFocused);
    Result = VarToStr(text);
  } else if (IsVarDate(Value)) {
    Result = FormatDateTime("", Value.AsDateTime());
  } else {
    Result = VarToStr(Value);
  }
}

void TkxCustomTextEditProperties::FormatDisplayText(const Variant& Value, bool, bool AByFocus,
                                                    std::string& Text) const {
  Text.clear();
  // Runs on leaving the method, so both ways of making the text below end in the same masking or
  // letter case.
  const ScopeExit applyEchoMode([&] { ApplyEchoMode(Text); });
  // With the provider's display format, the value is taken to be finished text and gets no second
  // formatting. Otherwise the editing layout is used only when both AByFocus and FormatsByFocus()
  // are false.
  if (UsesProviderDisplayFormat()) Text = VarToStr(Value);
  else FormatValueToText(Value, !AByFocus && !FormatsByFocus(), Text);
}

bool TkxCustomTextEditProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  std::string text1, text2;
  // Values are equal when they display the same: for numeric values with the format "0.00", 1.001
  // and 1.002 both give "1.00". True for AByFocus selects the display layout for both.
  FormatDisplayText(V1, true, true, text1);
  FormatDisplayText(V2, true, true, text2);
  return text1 == text2;
}

void TkxCustomTextEditProperties::ValidateValueBounds(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                      TkxCustomEdit* AEdit) {
  Variant value = DisplayValue;
  // The limits apply to the edit value, so the editor translates the displayed one first. Without
  // an editor the displayed value itself is tested.
  if (AEdit != nullptr) AEdit->DisplayValueToEditValue(DisplayValue, value, AEdit->InternalFocused());
  // What is no number or date after that cannot be compared, so it is left to the other checks and
  // Error keeps its state.
  if (!VarIsNumeric(value) && !IsVarDate(value) && !IsBcdVariant(value)) return;
  // The limits themselves are allowed: with 1 to 10, both 1 and 10 pass and 10.01 does not. An
  // undefined bound is never compared.
  const bool below = IsValueBoundDefined(0) && VarCompareValue(value, Variant(GetMinValueLimit())) == vrLessThan;
  const bool above = IsValueBoundDefined(1) && VarCompareValue(value, Variant(GetMaxValueLimit())) == vrGreaterThan;
  if (!below && !above) return;
  // Error is only ever raised here, so an error found earlier is not cancelled by a value within
  // bounds.
  Error = true;
  ErrorText = GetInvalidInputText(1);
}

void TkxCustomTextEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  // The bounds come first, so the inherited validation receives Error and ErrorText with their
  // result.
  if (IsEditValueNumeric() && IsValueBoundsDefined()) ValidateValueBounds(DisplayValue, ErrorText, Error, AEdit);
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// --- Streaming, alignment and Assign ---

void TkxCustomTextEditProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Older form images say so instead of storing the flag.
  Filer->DefineProperty(
      "IsDisplayFormatAssigned", [this](TReader* Reader) { AssignedValues()->SetDisplayFormat(Reader->ReadBoolean()); },
      nullptr, false);
}

void TkxCustomTextEditProperties::AlignmentChanged(TObject* Sender) {
  // The update block keeps whatever the inherited handler changes together as one step.
  BeginUpdate();
  inherited::AlignmentChanged(Sender);
  EndUpdate(true);
}

void TkxCustomTextEditProperties::SetAlignment(TkxEditAlignment* Value) {
  BeginUpdate();
  inherited::SetAlignment(Value);
  EndUpdate(true);
}

void TkxCustomTextEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomTextEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // Balances BeginUpdate even if a setter below throws; otherwise the properties would stay locked
  // and report no further changes.
  const ScopeExit endUpdate([&] { EndUpdate(true); });
  inherited::Assign(Source);
  SetCharCase(source->CharCase());
  SetEchoMode(source->EchoMode());
  SetFindSelectionInListOnly(source->FindSelectionInListOnly());
  SetHideCursor(source->HideCursor());
  SetHideSelection(source->HideSelection());
  updateTextOnListNavigation_ = source->updateTextOnListNavigation_;
  SetIncrementalSearch(source->IncrementalSearch());
  SetExactLookup(source->ExactLookup());
  acceptedChars_ = source->acceptedChars_;
  // Sorting is switched off so that the items arrive in the source's order; a sorted list would
  // place them by its own rule. The source's setting is applied afterwards.
  SetLookupItemsSorted(false);
  lookupItems_->Assign(source->LookupItems());
  SetLookupItemsSorted(source->LookupItemsSorted());
  TkxTextEditPropertiesValues* own = AssignedValues();
  const TkxTextEditPropertiesValues* theirs = source->AssignedValues();
  // The flag is cleared first, so a format assigned here earlier does not survive when the source
  // has none.
  own->SetDisplayFormat(false);
  // DisplayFormat() also returns defaults, so it is copied only when really assigned; otherwise
  // the source's default would be fixed here as a chosen format.
  if (theirs->DisplayFormat()) SetDisplayFormat(source->DisplayFormat());
  own->SetEditFormat(false);
  if (theirs->EditFormat()) SetEditFormat(source->EditFormat());
  own->SetMaxLength(false);
  // Same rule for the length: a source without a flag whose provider gives 20 must not leave 20
  // assigned here, as this object may have another provider.
  if (theirs->MaxLength()) SetMaxLength(source->MaxLength());
  SetOEMConvert(source->OEMConvert());
  SetImeMode(source->ImeMode());
  SetImeName(source->ImeName());
  SetPasswordChar(source->PasswordChar());
  SetUseDisplayFormatWhenEditing(source->UseDisplayFormatWhenEditing());
  OnNewLookupDisplayText = source->OnNewLookupDisplayText;
}

// --- TkxFilterTextEditHelper ---

TClass TkxFilterTextEditHelper::GetFilterEditorClass() const { return ClassOf<TkxTextEdit>(); }

void TkxFilterTextEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  // The inherited setup runs first, so that the three settings below win over whatever it put into
  // AProperties.
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomTextEditProperties*>(AProperties);
  if (properties == nullptr) return;
  properties->SetAutoSelect(true);
  properties->SetHideSelection(true);
  // Also switches the cursor back on and returns the buttons to their normal style, so a filter
  // value can be typed even if the original editor only showed buttons.
  properties->SetViewStyle(vsNormal);
}

void TkxFilterTextEditHelper::SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties*,
                                             const Variant& AValue) const {
  AEdit->AssignEditValue(AValue);
}
