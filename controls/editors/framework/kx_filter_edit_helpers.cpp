/*
 * Turns a column editor's settings into those of a filter editor, reads the entered value back and
 * answers which comparison operators suit a value type. InitializeFilterEdit sends the edit's
 * active properties through InitializeProperties, which copies, then overrides, then drops the
 * handlers; virtual hooks let a descendant keep the buttons or the provider. FindHelper yields the
 * helper class that MakeFilterEditHelper turns into an object, and registration and lookup share
 * the one controller held in a function-local static.
 */
#include "controls/editors/framework/kx_filter_edit_helpers.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxCustomFilterEditHelper)

namespace {

// Returns the owning pointer by reference, so that GetFilterEditsController can fill it and
// UnregisterPair can empty it.
std::unique_ptr<TkxFilterEditsController>& Controller() {
  static std::unique_ptr<TkxFilterEditsController> controller;
  return controller;
}

// Starts at ordinal 1, so bit 0 stays clear: Last = 10 gives 0x7FE and Last = 14 gives 0x7FFE.
constexpr TkxFilterOperators OperatorsUpTo(Integer Last) {
  TkxFilterOperators operators = 0;
  for (Integer ordinal = 1; ordinal <= Last; ++ordinal) operators |= FilterOperatorBit(ordinal);
  return operators;
}

constexpr TkxFilterOperators kTextPatternOperators = FilterOperatorBit(7) | FilterOperatorBit(8);

}  // namespace

// --- TkxCustomFilterEditHelper ---

void TkxCustomFilterEditHelper::ClearPropertiesEvents(TkxCustomEditProperties* AProperties) const {
  if (AProperties == nullptr) return;
  AProperties->OnButtonClick.Clear();
  AProperties->OnChange.Clear();
  AProperties->OnEditValueChanged.Clear();
  AProperties->OnValidate.Clear();
}

void TkxCustomFilterEditHelper::InitializeFilterEdit(TkxCustomEdit* AEdit,
                                                     TkxCustomEditProperties* AEditProperties) const {
  InitializeProperties(AEdit->GetActiveProperties(), AEditProperties, KeepsButtons());
}

void TkxCustomFilterEditHelper::GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                               std::string& DisplayText, Variant& Value) const {
  // Value must be read first, because the display text is formatted from it.
  Value = AEdit->GetEditValue();
  AEditProperties->FormatDisplayText(Value, false, true, DisplayText);
}

bool TkxCustomFilterEditHelper::KeepsDefaultValuesProvider(TkxCustomEditProperties*) const { return true; }

TkxFilterOperators TkxCustomFilterEditHelper::GetSupportedFilterOperators(TkxCustomEditProperties*,
                                                                          TkxValueTypeClass AValueTypeClass,
                                                                          bool AExtended) const {
  TkxFilterOperators operators = OperatorsUpTo(AExtended ? 14 : 10);
  // A null type class counts as not text. For such a type the short set 0x7FE loses bits 7 and 8
  // (0x180) and becomes 0x67E.
  if (AValueTypeClass == nullptr || !AValueTypeClass->IsTextType()) operators &= ~kTextPatternOperators;
  return operators;
}

void TkxCustomFilterEditHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                     TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  // Assign has to come first: every later step overrides something it may have copied.
  AProperties->Assign(AEditProperties);
  AProperties->Alignment()->SetHorz(taLeftJustify);
  AProperties->Alignment()->SetVert(taTopJustify);
  AProperties->SetBeepOnError(false);
  if (!AHasButtons) AProperties->Buttons()->Clear();
  AProperties->SetReadOnly(false);
  AProperties->SetValidateOnEnter(true);
  // The hook is asked about the column's properties, but the provider is removed from the filter's
  // own.
  if (!KeepsDefaultValuesProvider(AEditProperties)) AProperties->SetDefaultValuesProvider(nullptr);
  ClearPropertiesEvents(AProperties);
}

bool TkxCustomFilterEditHelper::IsValueValid(TkxValueTypeClass AValueTypeClass, Variant& Value) const {
  return AValueTypeClass->CanConvert(Value);
}

// --- TkxFilterEditsController ---

void TkxFilterEditsController::RegisterPair(TClass AItemClass, TClass ARegisteredClass) {
  // UnregisterPair derives its key from the parent in the same way, so pass both the same
  // published class, never null.
  TkxRegisteredClassList::RegisterPair(AItemClass->ClassParent(), ARegisteredClass);
}

void TkxFilterEditsController::UnregisterPair(TClass AItemClass, TClass ARegisteredClass) {
  TkxRegisteredClassList::UnregisterPair(AItemClass->ClassParent(), ARegisteredClass);
  // The comparison with this keeps another controller object that runs empty from freeing the
  // shared one.
  if (GetCount() == 0 && Controller().get() == this) Controller().reset();   // frees this object: nothing follows
}

TkxCustomFilterEditHelperClass TkxFilterEditsController::FindHelper(TClass APropertiesClass) const {
  Integer index = -1;
  // index is used only after a successful find, so the initial -1 never reaches GetItem.
  return FindPosition(APropertiesClass, index) ? GetItem(index).RegisteredClass : nullptr;
}

TkxFilterEditsController* GetFilterEditsController() {
  // After the last pair is unregistered, the next call makes a new, empty controller; fetch the
  // pointer again instead of keeping it.
  if (Controller() == nullptr) Controller() = std::make_unique<TkxFilterEditsController>();
  return Controller().get();
}

std::unique_ptr<TkxCustomFilterEditHelper> MakeFilterEditHelper(TkxCustomFilterEditHelperClass AHelperClass) {
  return std::unique_ptr<TkxCustomFilterEditHelper>(CreateInstance<TkxCustomFilterEditHelper>(AHelperClass));
}
