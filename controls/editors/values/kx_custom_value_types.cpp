/*
 * Moves BCD numbers and SQL time stamps between raw edit buffers and Variants. Reading loads the
 * whole record and wraps it; storing converts the Variant first and then writes the record, so a
 * buffer must hold GetBufferSize() bytes. Comparison works on the records themselves, without
 * going through a Variant.
 */
#include "controls/editors/values/kx_custom_value_types.h"

#include "controls/editors/values/value_buffer.h"

using namespace value_buffer;

Integer TkxFMTBcdValueType::GetBufferSize() const { return Integer(sizeof(TBcd)); }

void TkxFMTBcdValueType::ReadBufferValue(const void* Buffer, Variant& Value) const { Value = Variant(Load<TBcd>(Buffer)); }

void TkxFMTBcdValueType::StoreValue(void* Buffer, const Variant& Value) const { Store(Buffer, Value.AsBcd()); }

Integer TkxFMTBcdValueType::CompareData(const void* Data1, const void* Data2) const {
  return BcdCompare(Load<TBcd>(Data1), Load<TBcd>(Data2));
}

Integer TkxSQLTimeStampValueType::GetBufferSize() const { return Integer(sizeof(TSQLTimeStamp)); }

void TkxSQLTimeStampValueType::ReadBufferValue(const void* Buffer, Variant& Value) const {
  TDateTime dateTime;
  // dateTime is used only when the conversion succeeds, so a stamp that is no valid date becomes
  // Null.
  Value = TrySQLTimeStampToDateTime(Load<TSQLTimeStamp>(Buffer), dateTime) ? Variant::FromDateTime(dateTime) : Null();
}

void TkxSQLTimeStampValueType::StoreValue(void* Buffer, const Variant& Value) const {
  Store(Buffer, Value.AsSQLTimeStamp());
}

Integer TkxSQLTimeStampValueType::CompareData(const void* Data1, const void* Data2) const {
  return CompareSQLTimeStamps(Load<TSQLTimeStamp>(Data1), Load<TSQLTimeStamp>(Data2));
}
