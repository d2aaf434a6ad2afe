// How a text pipeline's field reads its raw text (the column's bytes, quotes kept) as a value of
// its data type; docs/format-text-pipeline.md "Values" tells the rules:
// - dtInteger, dtLongint: the platform's StrToInt (decimal, or hexadecimal after "$", "x", "X" or
//   "0x") of the text without the blanks (' ') on either side; 0 when empty;
// - dtDouble: StrToFloat in the locale's decimal separator (blanks on either side); 0 when empty;
// - dtDate, dtTime, dtDateTime: the text as a number of days since 30 December 1899, its whole
//   part, its fraction or all of it, within the years 1 to 9999; Null when empty (it prints empty,
//   where day 0 would print 12/30/1899).
// A text that does not convert raises EConvertError; the pipeline turns it into "Invalid Value".
// Booleans and strings are read by the line reader (they need the pipeline's settings).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "platform/core/variant/variant.h"
#include "report/core/types/rp_types.h"

Integer TextInteger(std::string_view Text);
double TextFloat(std::string_view Text);
// The value of a number, date or time field read from Text; Null for any other data type.
Variant TextValue(TrpDataType DataType, std::string_view Text);
// Whether DataType is read by TextValue.
bool IsTextValueType(TrpDataType DataType);

// "Invalid Value: FIELD = 'TEXT'" (message 1024, the field and its text as a string field reads
// it), or "Invalid Value: FIELD" without a text: what a value a field cannot read says.
std::string InvalidValueText(const std::string& FieldName, std::optional<std::string> Text = std::nullopt);
