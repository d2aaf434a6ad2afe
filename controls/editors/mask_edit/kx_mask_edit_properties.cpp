/*
 * Holds the settings of a masked editor and turns edit values into the text shown. Formatting and
 * the test whether a mask holds a text go through one cached mode that has no editor; changed
 * settings drop it and the next request builds it again. Validation asks the editor's own mode
 * instead. Setters that alter the mask or its kind also clear the length limit before they notify.
 * The filter helper at the end adapts the same properties for use in a filter, and the unit's
 * start and end register and unregister that pairing.
 */
#include "controls/editors/mask_edit/kx_mask_edit_properties.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_ex_mode.h"
#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_mode.h"
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/store_if_changed.h"
#include "platform/core/variant/variant.h"

PR_PUBLISH(TkxMaskEditProperties) {
  using P = TkxMaskEditProperties;
  PublishEditAlignment(p);
  p.Property("AlwaysShowBlanksAndLiterals", &P::AlwaysShowBlanksAndLiterals, &P::SetAlwaysShowBlanksAndLiterals)
      .Default(false);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  p.Property("CaseInsensitive", &P::CaseInsensitive, &P::SetCaseInsensitive).Default(true);
  p.Property("CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("EditMask", &P::EditMask, &P::SetEditMask);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("IgnoreMaskBlank", &P::IgnoreMaskBlank, &P::SetIgnoreMaskBlank).Default(false);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false);
  p.Property("MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard);
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText);
  p.Property("OnValidate", &P::OnValidate);
}

PR_IMPLEMENT_CLASS(TkxCustomMaskEditProperties)
PR_IMPLEMENT_CLASS(TkxFilterMaskEditHelper)

namespace {

inline constexpr TResStringRec sMaskEditRegistryText = {64880, "MaskEdit|Represents a generic masked edit control."};
inline constexpr TResStringRec sEditValueInvalid = {64881, "The edit value is invalid"};

// An edit value's text; Null and an array (no text of their own) give the empty text.
std::string ValueText(const Variant& Value) {
  return Value.IsNull() || Value.IsEmpty() || Value.IsArray() ? std::string() : VarToStr(Value);
}

}  // namespace

const Unit kxMaskEditUnit = {"kxMaskEdit",
                             [] {
                               GetEditPropertiesRegistry().RegisterClassWithText(
                                   ClassOf<TkxMaskEditProperties>(), LoadResStringOrReplacement(&sMaskEditRegistryText));
                               GetFilterEditsController()->RegisterPair(ClassOf<TkxMaskEditProperties>(),
                                                                        ClassOf<TkxFilterMaskEditHelper>());
                             },
                             [] {
                               GetFilterEditsController()->UnregisterPair(ClassOf<TkxMaskEditProperties>(),
                                                                          ClassOf<TkxFilterMaskEditHelper>());
                             }};

TkxCustomMaskEditProperties::TkxCustomMaskEditProperties(TPersistent* AOwner) : TkxCustomTextEditProperties(AOwner) {
  // Agrees with the default of true published for ValidateOnEnter above; the two have to change
  // together.
  SetValidateOnEnter(true);
}

TkxCustomMaskEditProperties::~TkxCustomMaskEditProperties() = default;

// True for an empty string as well as for one made of the listed blanks. A single other character
// is enough for a mask: " 0" is not empty.
bool TkxCustomMaskEditProperties::IsMaskEmpty(const std::string& Mask) {
  for (const char ch : Mask) {
    if (ch != ' ' && ch != '\0' && ch != '\t' && ch != '\n' && ch != '\f' && ch != '\r') return false;
  }
  return true;
}

// Only the classic kind falls back to the provider's mask, and only while no own mask is set. The
// result can therefore change without any setter being called, so callers compare it anew instead
// of remembering it.
std::string TkxCustomMaskEditProperties::EditMask() const {
  if (maskKind_ != emkStandard || !editMask_.empty()) return editMask_;
  std::string mask;
  if (IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider()) provider->GetDefaultMaskText(mask);
  return mask;
}

void TkxCustomMaskEditProperties::SetEditMask(const std::string& Value) {
  // The comparison is with the mask in effect, not the stored one. If the provider supplies "000"
  // and "000" is set, it becomes the own mask, but nothing changes for the editors and no
  // notification is sent.
  if (Value == EditMask()) {
    editMask_ = Value;
    return;
  }
  // The new mask is tried on a throwaway mode first. A mask that cannot be used raises here,
  // before editMask_ is touched, so the old mask stays in force and nobody is notified.
  std::unique_ptr<TkxMaskEditCustomMode> probe(GetModeClass(maskKind_)(nullptr, this));
  probe->ApplyEditMask(Value);
  editMask_ = Value;
  MaskChanged();
  Changed();
}

void TkxCustomMaskEditProperties::SetMaskKind(TkxEditMaskKind Value) {
  if (!StoreIfChanged(maskKind_, Value)) return;
  MaskChanged();
  Changed();
}

void TkxCustomMaskEditProperties::SetCaseInsensitive(bool Value) {
  // A CharCase other than ecNormal forces this to true, so passing false then has no effect.
  // SetCharCase keeps the same rule from its side; going back to ecNormal leaves the flag true
  // until it is cleared here.
  caseInsensitive_ = CharCase() != ecNormal || Value;
  Changed();
}

void TkxCustomMaskEditProperties::SetIgnoreMaskBlank(bool Value) {
  if (StoreIfChanged(ignoreMaskBlank_, Value)) Changed();
}

void TkxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool Value) {
  if (StoreIfChanged(alwaysShowBlanksAndLiterals_, Value)) Changed();
}

void TkxCustomMaskEditProperties::SetCharCase(TEditCharCase Value) {
  if (Value != ecNormal) caseInsensitive_ = true;
  inherited::SetCharCase(Value);
}

TkxMaskEditModeClass TkxCustomMaskEditProperties::GetModeClass(TkxEditMaskKind Kind) const {
  switch (Kind) {
    case emkStandard: return &TkxMaskEditStandardMode::Create;
    case emkRegExpr: return &TkxMaskEditRegExprMode::Create;
    // Takes emkRegExprEx and also any kind added later without a case of its own.
    default: return &TkxMaskEditRegExprExMode::Create;
  }
}

// A mask sets the length itself, so MaxLength goes to 0 whenever a mask is in effect. Removing the
// mask does not bring the former limit back.
void TkxCustomMaskEditProperties::MaskChanged() {
  if (maxLengthGuard_ || !IsMasked()) return;
  maxLengthGuard_ = true;
  BeginUpdate();
  // EndUpdate runs before the guard is released, so a notification it sends that leads back here
  // returns at once instead of starting another round.
  const ScopeExit endUpdate([&] {
    EndUpdate();
    maxLengthGuard_ = false;
  });
  SetMaxLength(0);
}

void TkxCustomMaskEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomMaskEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(); });
  inherited::Assign(Source);
  // The kind goes first because SetEditMask tries the mask under the current kind; a regular
  // expression would otherwise be tested as a classic mask. The mask read from the source is the
  // one in effect, so a mask its provider supplied becomes an own mask here.
  SetMaskKind(source->MaskKind());
  SetEditMask(source->EditMask());
  SetCaseInsensitive(source->CaseInsensitive());
  SetIgnoreMaskBlank(source->IgnoreMaskBlank());
  SetAlwaysShowBlanksAndLiterals(source->AlwaysShowBlanksAndLiterals());
}

void TkxCustomMaskEditProperties::Changed() {
  // Dropped before the inherited call notifies, so that a listener asking for formatted text gets
  // a mode built from the new settings. A pointer obtained from FormattingMode must not be kept
  // across this call.
  formattingMode_.reset();
  inherited::Changed();
}

TClass TkxCustomMaskEditProperties::GetEditClass() const { return ClassOf<TkxMaskEdit>(); }

TkxTextEditLookupDataClass TkxCustomMaskEditProperties::GetLookupDataClass() const {
  return IsMasked() ? nullptr : inherited::GetLookupDataClass();
}

bool TkxCustomMaskEditProperties::AcceptsEditValue(const Variant& Value, bool AEditFocused) const {
  // Under a mask no value is turned down at this point: one that does not fit is shown as it is,
  // and refusing it is left to validation or AssignEditValueStrictly.
  return IsMasked() || inherited::AcceptsEditValue(Value, AEditFocused);
}

Byte TkxCustomMaskEditProperties::GetFormatSourceOptions() const { return IsMasked() ? 0 : inherited::GetFormatSourceOptions(); }

TkxMaskEditCustomMode* TkxCustomMaskEditProperties::FormattingMode() const {
  const TkxMaskEditModeClass modeClass = GetModeClass(maskKind_);
  const std::string mask = EditMask();
  // Changed already discards the mode, but a mask supplied by the provider can change without it,
  // so kind and mask are compared on every request. With both unchanged the mode is reused and the
  // mask is not applied again.
  if (formattingMode_ == nullptr || formattingMode_->GetModeKind() != maskKind_ || formattingMode_->EditMaskText() != mask) {
    formattingMode_.reset(modeClass(nullptr, const_cast<TkxCustomMaskEditProperties*>(this)));
    formattingMode_->ApplyEditMask(mask);
  }
  return formattingMode_.get();
}

bool TkxCustomMaskEditProperties::MaskHoldsWhole(const std::string& Text, bool TextHasLiterals) const {
  return !IsMasked() || FormattingMode()->FitsWhole(Text, TextHasLiterals);
}

bool TkxCustomMaskEditProperties::TextFitsMask(const std::string& Text, bool TextHasLiterals) const {
  // Where edit values are not mask texts, every text counts as fitting, so the mask never causes a
  // mark there.
  return !IsEditValueMaskText() || MaskHoldsWhole(Text, TextHasLiterals);
}

bool TkxCustomMaskEditProperties::ValueFitsMask(const Variant& Value) const {
  // Null, an empty Variant and an array are all tested as the empty text.
  return TextFitsMask(ValueText(Value), false);
}

void TkxCustomMaskEditProperties::PrepareValue(const Variant& Source, Variant& Dest, bool AEditFocused) const {
  IkxEditDefaultValuesProvider* provider = GetDefaultValuesProvider();
  // A display format from the provider takes precedence over the mask, but only without focus; a
  // focused editor still needs the mask's text to type into.
  if (!IsMasked() || (!AEditFocused && provider != nullptr && provider->HasDisplayFormat(false)))
    return inherited::PrepareValue(Source, Dest, AEditFocused);
  TkxMaskEditCustomMode* mode = FormattingMode();
  const std::string text = ValueText(Source);
  // This test has to come before any formatting, which would drop the characters without a
  // position. With "000;1;_" the value "1234" comes out as "1234", not as "123".
  if (!TextFitsMask(text, false)) {
    Dest = Variant(text);
  } else if (AEditFocused || mode->GetModeKind() != emkStandard || alwaysShowBlanksAndLiterals_) {
    Dest = Variant(mode->GetFormattedText(text, false));
  } else {
    // Reached only by a classic mask without focus and with AlwaysShowBlanksAndLiterals off. In
    // the other cases the text appears as it does during editing.
    Dest = Variant(mode->FormatText(text, false));
  }
}

void TkxCustomMaskEditProperties::ValidateDisplayValue(Variant& DisplayValue, std::string& ErrorText, bool& Error,
                                                       TkxCustomEdit* AEdit) {
  auto* edit = dynamic_cast<TkxCustomMaskEdit*>(AEdit);
  // Without a mask an error passed in is cleared before the inherited check. With one, an earlier
  // error keeps its own text and the mask is not consulted. An AEdit that is null or not a masked
  // editor skips the mask check too.
  if (!IsMasked()) {
    Error = false;
  } else if (!Error && edit != nullptr && !edit->Mode()->IsFullValidText(VarToStr(DisplayValue))) {
    Error = true;
    ErrorText = LoadResStringOrReplacement(&sEditValueInvalid);
  }
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

// --- TkxFilterMaskEditHelper ---

TClass TkxFilterMaskEditHelper::GetFilterEditorClass() const { return ClassOf<TkxMaskEdit>(); }

TkxFilterOperators TkxFilterMaskEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties* AProperties,
                                                                        TkxValueTypeClass AValueTypeClass,
                                                                        bool AExtended) const {
  const TkxFilterOperators offered = inherited::GetSupportedFilterOperators(AProperties, AValueTypeClass, AExtended);
  TkxFilterOperators operators = 0;
  // These eight are offered whatever the inherited helper says; its answer matters only for 7 and
  // 8, which need both its consent and the absence of a mask. A masked field that is not extended
  // thus gets exactly 1 to 6, 9 and 10.
  for (const Integer ordinal : {1, 2, 3, 4, 5, 6, 9, 10}) operators |= FilterOperatorBit(ordinal);
  auto* properties = dynamic_cast<TkxCustomMaskEditProperties*>(AProperties);
  if (properties == nullptr || !properties->IsMasked())
    operators |= offered & (FilterOperatorBit(7) | FilterOperatorBit(8));
  if (AExtended) {
    for (const Integer ordinal : {11, 12, 13, 14}) operators |= FilterOperatorBit(ordinal);
  }
  return operators;
}

void TkxFilterMaskEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  // Runs first so that the kind and AutoSelect set below have the last word.
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomMaskEditProperties*>(AProperties);
  if (properties == nullptr) return;
  // Only emkRegExpr is exchanged; a classic mask and emkRegExprEx stay as they are.
  if (properties->MaskKind() == emkRegExpr) properties->SetMaskKind(emkRegExprEx);
  properties->SetAutoSelect(!properties->IsMasked());
}
