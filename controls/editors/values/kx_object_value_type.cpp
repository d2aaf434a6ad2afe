/*
 * Keeps an owned object pointer in the buffer and exposes it to Variants and comparisons only as a
 * number.
 */
#include "controls/editors/values/kx_object_value_type.h"

#include <cstdint>

#include "controls/editors/values/value_buffer.h"
#include "platform/classes/components/object.h"
#include "platform/core/strings/format.h"

using namespace value_buffer;

void TkxObjectValueType::ReleaseBuffer(void* Buffer) const {
  FreeObject(Load<TObject*>(Buffer));
  // Cleared so that later reads and comparisons don't use the number of an object already freed.
  Store<TObject*>(Buffer, nullptr);
}

Integer TkxObjectValueType::GetBufferSize() const { return Integer(sizeof(TObject*)); }

void TkxObjectValueType::ReadBufferValue(const void* Buffer, Variant& Value) const {
  Value = Variant::FromInteger(varInt64, Int64(reinterpret_cast<std::uintptr_t>(Load<TObject*>(Buffer))));
}

// Consumes nothing, which matches SaveValue writing nothing, so the values streamed after this one
// stay in step.
void TkxObjectValueType::LoadValue(void*, TStream*) const {}

void TkxObjectValueType::StoreValue(void*, const Variant& Value) const {
  throw EVariantTypeCastError(
      Format("Could not convert variant of type (%s) into type (Object)", {VarTypeAsText(Value.VarType())}));
}

void TkxObjectValueType::SaveValue(const void*, TStream*) const {}

Integer TkxObjectValueType::CompareData(const void* Data1, const void* Data2) const {
  // The order is that of the addresses, not of the objects' contents; a null reference comes
  // first.
  return Sign(reinterpret_cast<std::uintptr_t>(Load<TObject*>(Data1)),
              reinterpret_cast<std::uintptr_t>(Load<TObject*>(Data2)));
}
