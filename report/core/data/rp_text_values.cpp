#include "report/core/data/rp_text_values.h"

#include <cmath>

#include "platform/core/dates/date_time.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/types/rp_messages.h"

namespace {

constexpr Integer kTextInvalidValue = 1024;

// The days since 1899-12-30 of Text as a date, time or date-time field reads it: only the valid
// dates (0001-01-01 to 9999-12-31), whose parts a date can show; anything else raises (and reads
// as "Invalid Value"), where it would print as "0/0/0000".
double DateNumber(std::string_view Text) {
  constexpr double kLastDate = 2958465;   // 9999-12-31
  const double value = StrToFloat(Text);
  if (!(value > -DateDelta && value < kLastDate + 1)) throw EConvertError("no date of the years 1 to 9999");
  return value;
}

}  // namespace

Integer TextInteger(std::string_view Text) {
  if (Text.empty()) return 0;
  // StrToInt skips the blanks before the number, not those after it: those go too, so that " 12"
  // and "12 " read alike (blanks alone still read no number).
  while (Text.size() > 1 && Text.back() == ' ') Text.remove_suffix(1);
  return StrToInt(Text);
}

double TextFloat(std::string_view Text) { return Text.empty() ? 0 : StrToFloat(Text); }

bool IsTextValueType(TrpDataType DataType) {
  switch (DataType) {
    case dtInteger: case dtLongint: case dtDouble: case dtDate: case dtTime: case dtDateTime:
      return true;
    default:
      return false;
  }
}

Variant TextValue(TrpDataType DataType, std::string_view Text) {
  switch (DataType) {
    case dtInteger: case dtLongint: return Variant(TextInteger(Text));
    case dtDouble: return Variant(TextFloat(Text));
    default: break;
  }
  if (!IsTextValueType(DataType) || Text.empty()) return Null();
  const double days = DateNumber(Text);
  switch (DataType) {
    case dtDate: return Variant::FromDateTime(std::trunc(days));
    case dtTime: return Variant::FromDateTime(days - std::trunc(days));
    default: return Variant::FromDateTime(days);
  }
}

std::string InvalidValueText(const std::string& FieldName, std::optional<std::string> Text) {
  const std::string value = LoadMessageText(kTextInvalidValue) + ": " + FieldName;
  return Text ? value + " = '" + *Text + "'" : value;
}
