/*
 * Ties the value descriptors to program start-up and shut-down through one unit record. Both
 * directions walk the same table, so a kind added there is registered and removed alike.
 */
#include "controls/editors/values/kx_value_types_unit.h"

#include <array>

#include "controls/editors/values/kx_custom_value_types.h"
#include "controls/editors/values/kx_number_value_types.h"
#include "controls/editors/values/kx_object_value_type.h"
#include "controls/editors/values/kx_text_value_types.h"
#include "controls/editors/values/kx_variant_value_type.h"

namespace {

// The array size must grow with the table: too many entries fail to compile, but too few would
// leave null class references at the end.
std::array<TkxValueTypeClass, 14> RegisteredClasses() {
  return {ValueTypeClassOf<TkxStringValueType>(),     ValueTypeClassOf<TkxWideStringValueType>(),
          ValueTypeClassOf<TkxSmallintValueType>(),   ValueTypeClassOf<TkxIntegerValueType>(),
          ValueTypeClassOf<TkxWordValueType>(),       ValueTypeClassOf<TkxBooleanValueType>(),
          ValueTypeClassOf<TkxFloatValueType>(),      ValueTypeClassOf<TkxCurrencyValueType>(),
          ValueTypeClassOf<TkxDateTimeValueType>(),   ValueTypeClassOf<TkxLargeIntValueType>(),
          ValueTypeClassOf<TkxFMTBcdValueType>(),     ValueTypeClassOf<TkxSQLTimeStampValueType>(),
          ValueTypeClassOf<TkxVariantValueType>(),    ValueTypeClassOf<TkxObjectValueType>()};
}

void RegisterValueTypes() {
  for (TkxValueTypeClass cls : RegisteredClasses()) GetValueTypeClassList()->Register(cls);
}

void UnregisterValueTypes() {
  const auto classes = RegisteredClasses();
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) GetValueTypeClassList()->Unregister(*it);
  // Freed last, since GetValueTypeClassList in the loop above would make a new list if the old one
  // were already gone.
  FreeValueTypeClassList();
}

}  // namespace

const Unit kxValueTypesUnit = {"kxValueTypes", RegisterValueTypes, UnregisterValueTypes};
