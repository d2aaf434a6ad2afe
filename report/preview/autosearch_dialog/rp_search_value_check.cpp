/*
 * Decides whether typed text fits a criterion's data type by trying the conversion and discarding
 * the result. Each type is paired with the number of the message that explains a failure, and
 * ValidateSearchValue builds the error text from it.
 */
#include "report/preview/autosearch_dialog/rp_search_value_check.h"

#include <cctype>

#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_text_utils.h"

namespace {

// Text must not be empty, since front() needs a character; ValidateSearchValue returns before that
// case. Only the first character counts, so "yellow" passes as Y.
bool IsBooleanText(std::string_view Text) {
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(Text.front())));
  return std::string_view("01FNTY").find(first) != std::string_view::npos;
}

// TextToDateTime reports bad text by throwing. Only EConvertError means "not a date"; other
// exceptions go on to the caller.
bool IsDateTimeText(std::string_view Text) {
  try {
    TextToDateTime(Text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// With "," as separator, "1,234" becomes "1234". Position is not checked, so "1,2,3" becomes
// "123".
std::string WithoutThousandSeparators(std::string_view Text) {
  return RemoveChar(FormatSettings.ThousandSeparator, Text);
}

// Whether Text converts to DataType; the message number that says it does not (0: no message,
// the type's own text).
bool Converts(std::string_view Text, TrpDataType DataType, Integer& Message) {
  TDateTime dateTime = 0;
  Integer integer = 0;
  double number = 0;
  switch (DataType) {
    case dtBoolean: Message = 60; return IsBooleanText(Text);
    case dtDate: Message = 56; return TryStrToDate(Text, dateTime);
    case dtTime: Message = 57; return TryStrToTime(Text, dateTime);
    case dtDateTime: Message = 58; return IsDateTimeText(Text);
    case dtInteger:
    case dtLongint: Message = 59; return TryStrToInt(WithoutThousandSeparators(Text), integer);
    case dtSingle:
    case dtDouble:
    case dtExtended:
    case dtCurrency: Message = 59; return TryStrToFloat(WithoutThousandSeparators(Text), number);
    default: return true;
  }
}

}  // namespace

bool ValidateSearchValue(std::string_view Text, TrpDataType DataType, std::string& ErrorText) {
  if (Text.empty()) return true;
  Integer message = 0;
  // Success leaves ErrorText as it was, so a caller that reads an empty text as valid, as
  // ValidateEdit does, must pass it in empty.
  if (Converts(Text, DataType, message)) return true;
  // The Boolean message stands alone; the others follow the text the user typed.
  ErrorText = DataType == dtBoolean ? LoadMessageText(message) : std::string(Text) + " " + LoadMessageText(message);
  return false;
}
