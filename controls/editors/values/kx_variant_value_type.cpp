/*
 * Keeps a whole Variant in a heap cell and lets the buffer carry only the pointer. Reading follows
 * that pointer first, while CompareData and DataToVariant expect the cell itself, so callers
 * holding a buffer must go through DerefBuffer.
 */
#include "controls/editors/values/kx_variant_value_type.h"

#include "controls/editors/values/value_buffer.h"
#include "controls/foundation/classes/kx_variants.h"

using namespace value_buffer;

void TkxVariantValueType::ReleaseBuffer(void* Buffer) const { FreeCell<Variant>(Buffer); }

Integer TkxVariantValueType::GetBufferSize() const { return Integer(sizeof(void*)); }

void TkxVariantValueType::ReadBufferValue(const void* Buffer, Variant& Value) const {
  DerefBuffer(Buffer);
  DataToVariant(Buffer, Value);
}

void TkxVariantValueType::StoreValue(void* Buffer, const Variant& Value) const { EnsureCell<Variant>(Buffer) = Value; }

Integer TkxVariantValueType::CompareData(const void* Data1, const void* Data2) const {
  const auto* a = static_cast<const Variant*>(Data1);
  const auto* b = static_cast<const Variant*>(Data2);
  // Null against a cell gives 0 - 1 = -1, a cell against null gives 1, and two nulls give 0.
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  return CompareVariants(*a, *b);
}

void TkxVariantValueType::DataToVariant(const void* Data, Variant& Value) const {
  const auto* cell = static_cast<const Variant*>(Data);
  Value = cell != nullptr ? *cell : Null();
}

void TkxVariantValueType::DerefBuffer(const void*& Data) const { Data = CellOf<void>(Data); }
