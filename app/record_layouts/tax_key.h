// The key of the tax-table file PRFILE03 (records of 705 bytes): the tax code, a text of 10 at
// offset 4 (code page 874; the tool writes the code "01").
#pragma once

#include <string>

#include "platform/core/runtime/types.h"

inline constexpr Integer kTaxCodeOffset = 4;
inline constexpr Integer kTaxCodeFieldWidth = 10;

// The key builder of PRFILE03: key 1 is the tax code; other numbers give "".
std::string BuildTaxKey(const void* record, SmallInt keyNo);
// Whether `record` is in the tax record's layout as far as the key reads it: the code no longer
// than its field.
bool IsTaxRecord(const Byte* record);
