/*
 * Turns a data value into the text that prints, and lists ready-made format strings per data type.
 * Format settles null values, then dispatches on the data type to the Boolean, date and time, or
 * number helper, or to the edit-mask formatter for texts. GetDisplayFormats fills a list from the
 * constant tables, which Format itself does not consult. FormatDisplayValue reaches the formatter
 * through the DisplayFormatClass pointer, which the unit sets at start-up and clears at exit;
 * outside that span it gives empty text.
 */
#include "report/core/formats/rp_display_format.h"

#include <array>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/curr_text.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format_settings.h"
#include "platform/ui/edit/parsed_mask.h"

namespace {

// 15 significant digits: what the report writes of every float and amount.
constexpr Integer kDisplayPrecision = 15;

// Both views point into string literals, which live as long as the program, so the tables own
// nothing.
struct TDisplayFormatEntry {
  std::string_view Sample;
  std::string_view Format;
};

// The text before the semicolon prints for true, the text after it for false. "OK;" therefore
// prints nothing for false, and ";Not OK" prints nothing for true.
constexpr std::array<TDisplayFormatEntry, 8> kBooleanFormats = {{{"Yes", "Yes;No"},
                                                                 {"Y", "Y;N"},
                                                                 {"True", "True;False"},
                                                                 {"T", "T;F"},
                                                                 {"OK", "OK;"},
                                                                 {"Done", "Done;"},
                                                                 {"", ";Not OK"},
                                                                 {"", ";Not Done"}}};
// The samples "4-Mar-95 " and "04-Mar-95 " end with a blank.
constexpr std::array<TDisplayFormatEntry, 9> kDateFormats = {{{"3/4/95", "m/d/yy"},
                                                              {"03/04/95", "mm/dd/yy"},
                                                              {"03/04/1995", "mm/dd/yyyy"},
                                                              {"4-Mar-95 ", "d-mmm-yy"},
                                                              {"04-Mar-95 ", "dd-mmm-yy"},
                                                              {"March 4, 1995", "mmmm d, yyyy"},
                                                              {"3/4", "m/d"},
                                                              {"Mar-95", "mmm-yy"},
                                                              {"March-95", "mmmm-yy"}}};
// Minutes are written nn, because m stands for the month in these format strings.
constexpr std::array<TDisplayFormatEntry, 4> kTimeFormats = {
    {{"1:30 PM", "h:nn AM/PM"}, {"13:30", "h:nn"}, {"1:30:55 PM", "h:nn:ss AM/PM"}, {"13:30:55", "h:nn:ss"}}};
constexpr std::array<TDisplayFormatEntry, 2> kDateTimeFormats = {
    {{"3/4/95 1:30:55 PM", "m/d/yy h:nn:ss AM/PM"}, {"3/4/95 13:30:55", "m/d/yy h:nn:ss"}}};
// An edit mask has three parts: the mask, whether the literals are stored in the value (0: they
// are not), and the character for blanks. With the phone mask the value 5551234567 prints as (555)
// 123-4567.
constexpr std::array<TDisplayFormatEntry, 8> kMaskFormats = {{{"Phone", "!\\(999\\)\\ 000\\-0000;0; "},
                                                              {"Extension", "!99999;0; "},
                                                              {"Social Security", "000\\-00\\-0000;0; "},
                                                              {"Short Zip Code", "00000;0; "},
                                                              {"Long Zip Code", "00000\\-9999;0; "},
                                                              {"Date", "!99/99/00;0; "},
                                                              {"Long Time", "!90:00:00\\ >LL;0; "},
                                                              {"Short Time", "!90:00;0; "}}};
// The part after the semicolon is the layout of negative numbers. Entries with a '$' take the
// regional currency path in FormatNumberValue, where the string only chooses the number of
// decimals.
constexpr std::array<TDisplayFormatEntry, 9> kNumberFormats = {{{"-1,234", "#,0;-#,0"},
                                                                {"-1,234.40", "#,0.00;-#,0.00"},
                                                                {"(1,234.40)", "#,0.00;(#,0.00)"},
                                                                {"($1,234.40)", "$#,0.00;($#,0.00)"},
                                                                {"-$1,234.40", "$#,0.00;-$#,0.00"},
                                                                {"-$1,234", "$#,0;-$#,0"},
                                                                {"($1,234)", "$#,0;($#,0)"},
                                                                {"-1234.4 %", "0 %"},
                                                                {"-1234.40 %", "0.00 %"}}};

// Appends without clearing, so that one list can take several tables; N lets tables of different
// lengths share the code.
template <std::size_t N>
void AddDisplayFormatEntries(const std::array<TDisplayFormatEntry, N>& Entries, TStrings* List) {
  for (const TDisplayFormatEntry& entry : Entries) {
    // Character 1 occurs in no sample and no format, so it splits an entry without ambiguity,
    // where a comma, blank or semicolon would not.
    List->Add(std::string(entry.Sample) + '\x01' + std::string(entry.Format));
  }
}

std::string FormatBooleanValue(std::string_view DisplayFormat, const Variant& Value) {
  // A Boolean field can carry a variant of another type; that one prints its own text, whatever
  // the format says.
  if (DisplayFormat.empty() || Value.VarType() != varBoolean) return Value.AsString();
  const std::size_t semicolon = DisplayFormat.find(';');
  // Without a semicolon the position is npos and substr takes the whole string: "Yes" prints "Yes"
  // for true and nothing for false. Only the first semicolon splits, so "a;b;c" has the false text
  // "b;c".
  const std::string_view trueText = DisplayFormat.substr(0, semicolon);
  const std::string_view falseText =
      semicolon == std::string_view::npos ? std::string_view() : DisplayFormat.substr(semicolon + 1);
  return std::string(Value.AsBoolean() ? trueText : falseText);
}

std::string FormatDateTimeValue(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value) {
  if (!DisplayFormat.empty()) return FormatDateTime(DisplayFormat, Value.AsDateTime());
  // The format "c" writes the regional short date followed by the long time. The settings are read
  // at each call, so a change of region shows in the next value.
  const std::string_view fallback = DataType == dtDate   ? std::string_view(FormatSettings.ShortDateFormat)
                                    : DataType == dtTime ? std::string_view(FormatSettings.LongTimeFormat)
                                                         : std::string_view("c");
  return FormatDateTime(fallback, Value.AsDateTime());
}

std::string FormatNumberValue(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value) {
  // The '$' test comes before the data type is looked at, so a plain double with such a format
  // also prints as currency. "$#,0.00;($#,0.00)" passes on 2 decimals; symbol, sign and grouping
  // come from the regional settings.
  if (DisplayFormat.find('$') != std::string_view::npos) {
    return FloatToStrF(Value.AsDouble(), ffCurrency, kDisplayPrecision, TrpDisplayFormat::DecimalsOf(DisplayFormat));
  }
  if (!DisplayFormat.empty()) {
    // Currency is a fixed-point type with four decimals; formatting it as such avoids a detour
    // through binary floating point.
    return DataType == dtCurrency ? FormatCurr(DisplayFormat, Value.AsCurrency())
                                  : FormatFloat(DisplayFormat, Value.AsDouble());
  }
  // The general layout drops trailing zeros, so 1234.50 prints as 1234.5; its last argument
  // concerns the exponent's digits, not decimals.
  return DataType == dtCurrency
             ? FloatToStrF(Value.AsDouble(), ffCurrency, kDisplayPrecision, FormatSettings.CurrencyDecimals)
             : FloatToStrF(Value.AsDouble(), ffGeneral, kDisplayPrecision, 0);
}

}  // namespace

// Points to an object it does not own. Null is a constant initialiser, so the pointer is already
// valid to test while other start-up code runs.
TrpDisplayFormatClass DisplayFormatClass = nullptr;

// The instance is built at the first call, so callers do not depend on the order in which source
// files initialise.
const TrpDisplayFormat& TrpDisplayFormat::Class() {
  static const TrpDisplayFormat instance;
  return instance;
}

std::string TrpDisplayFormat::Format(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value) const {
  // Settled before the dispatch, so none of the helpers has to handle a null value.
  if (Value.IsNull()) return {};
  switch (DataType) {
    case dtBoolean: return FormatBooleanValue(DisplayFormat, Value);
    case dtDate:
    case dtTime:
    case dtDateTime: return FormatDateTimeValue(DisplayFormat, DataType, Value);
    case dtChar:
    case dtString:
    case dtMemo:
    case dtGUID: return DisplayFormat.empty() ? Value.AsString() : FormatMaskText(DisplayFormat, Value.AsString());
    default: return IsNumberDataType(DataType) ? FormatNumberValue(DisplayFormat, DataType, Value) : std::string();
  }
}

void TrpDisplayFormat::GetDisplayFormats(TrpDataType DataType, TStrings* List) const {
  List->Clear();
  switch (DataType) {
    case dtBoolean: AddDisplayFormatEntries(kBooleanFormats, List); break;
    case dtDate: AddDisplayFormatEntries(kDateFormats, List); break;
    case dtTime: AddDisplayFormatEntries(kTimeFormats, List); break;
    case dtDateTime:
      AddDisplayFormatEntries(kDateTimeFormats, List);
      // A date-time field is offered 11 entries: its own 2 first, then the 9 date formats, which
      // print the value without its time of day.
      AddDisplayFormatEntries(kDateFormats, List);
      break;
    // Only strings are offered masks, though Format also applies a mask to characters, memos and
    // GUIDs.
    case dtString: AddDisplayFormatEntries(kMaskFormats, List); break;
    default:
      if (IsNumberDataType(DataType)) AddDisplayFormatEntries(kNumberFormats, List);
      break;
  }
}

// Counts characters, not just digits, after the point of the positive part. In "#,0.00;-#,0.00"
// that part is "#,0.00", 6 long with the point at index 3, which gives 6 - 3 - 1 = 2. A point
// found only after the semicolon, as in "0;0.0", gives 0.
Integer TrpDisplayFormat::DecimalsOf(std::string_view DisplayFormat) {
  if (DisplayFormat.find('.') == std::string_view::npos) return 0;
  const std::string_view positive = DisplayFormat.substr(0, DisplayFormat.find(';'));
  const std::size_t dot = positive.find('.');
  return dot == std::string_view::npos ? 0 : static_cast<Integer>(positive.size() - dot - 1);
}

std::string FormatDisplayValue(std::string_view DisplayFormat, TrpDataType DataType, const Variant& Value) {
  return DisplayFormatClass == nullptr ? std::string() : DisplayFormatClass->Format(DisplayFormat, DataType, Value);
}

// Start-up overwrites the pointer unconditionally, so a program that wants its own descendant
// there must set it after this unit has started.
const Unit rpDisplayFormatUnit = {"rpDisplayFormat", [] { DisplayFormatClass = &TrpDisplayFormat::Class(); },
                                  [] { DisplayFormatClass = nullptr; }};
