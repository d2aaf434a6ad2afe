/*
 * Takes key 1 from the tax code field and checks that field's length byte against the same width.
 */
#include "app/record_layouts/tax_key.h"

#include "app/record_layouts/record_fields.h"

std::string BuildTaxKey(const void* record, SmallInt keyNo) {
  if (keyNo != 1) return {};
  return GetFieldText(static_cast<const Byte*>(record), kTaxCodeOffset, kTaxCodeFieldWidth);
}

bool IsTaxRecord(const Byte* record) { return FieldTextFits(record, kTaxCodeOffset, kTaxCodeFieldWidth); }
