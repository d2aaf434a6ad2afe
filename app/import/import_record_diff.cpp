/*
 * Turns each column of two employee records into the text a user would read and collects the
 * columns whose texts differ. A table gives every column its place in the record and its kind of
 * storage, and the kind picks how the value is written. The comparison runs on the written texts,
 * so a difference that does not show is not reported.
 */
#include "app/import/import_record_diff.h"

#include <array>
#include <variant>

#include "app/record_layouts/record_fields.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/strings/cp874.h"
#include "suite/texts/money_text.h"

namespace {

using namespace employee_record;

// How a column's field is stored: a text, a "yymmdd" date, a choice byte, an amount.
struct TDateField {
  // A type of its own because a date is stored as a text field too, and the variant must tell them
  // apart.
  TextField Field;
};
struct TAmountField {
  Integer Offset;
};
using TColumnField = std::variant<TextField, TDateField, Integer, TAmountField>;

// The field of each column c0 .. c25 (a byte offset alone is a choice byte).
const std::array<TColumnField, 26>& ColumnFields() {
  // The position in the array is the column number that a difference reports, so the order must be
  // kept.
  static const std::array<TColumnField, 26> kFields{
      EmployeeCode, ThaiName,   Col2Text,   Col3Text,   Col4Text,   EnglishName,  Col6Choice,
      DepartmentCode, Position, Col9Byte,   Col10Byte,  Col11Byte,  Col12Byte,    Col13Byte,
      Col14Byte,    Col15Text,  Col16Text,  Col17Text,  Col18Text,  Col19Date,    TDateField{Col20Date},
      TDateField{Col21Date},    TDateField{Col22Date},  Col23Flag,  TAmountField{Col24Amount},
      TAmountField{Col25Amount}};
  return kFields;
}

constexpr Integer kStartCol = 20;

// Written without quotes, so a field holding these very characters, shown in quotes, still differs
// from an empty one.
std::string Empty() { return std::string("(ว่าง)"_cp874); }

std::string Shown(const Byte* Record, const TColumnField& Field) {
  if (const auto* text = std::get_if<TextField>(&Field)) {
    const std::string value = GetFieldText(Record, text->offset, text->width);
    return value.empty() ? Empty() : "\"" + value + "\"";
  }
  if (const auto* date = std::get_if<TDateField>(&Field)) {
    const std::string yymmdd = GetFieldText(Record, date->Field.offset, date->Field.width);
    if (yymmdd.size() != 6) return yymmdd.empty() ? Empty() : "\"" + yymmdd + "\"";
    // "670131" becomes "31/01/2567"; the century is always written as 25.
    return yymmdd.substr(4, 2) + "/" + yymmdd.substr(2, 2) + "/25" + yymmdd.substr(0, 2);
  }
  if (const auto* amount = std::get_if<TAmountField>(&Field))
    return FormatAmountTrim(Extended80ToDouble(GetFieldFloat(Record, amount->Offset)));
  return std::to_string(Record[std::size_t(std::get<Integer>(Field))]);
}

}  // namespace

std::vector<TColumnDiff> DifferingColumns(const EmployeeRecord& Stored, const EmployeeRecord& Row, bool StartEmpty) {
  std::vector<TColumnDiff> diffs;
  for (Integer col = 0; col < Integer(ColumnFields().size()); ++col) {
    if (col == kStartCol && StartEmpty) continue;
    const TColumnField& field = ColumnFields()[std::size_t(col)];
    std::string stored = Shown(Stored.data(), field), inRow = Shown(Row.data(), field);
    if (stored != inRow) diffs.push_back({col, std::move(stored), std::move(inRow)});
  }
  return diffs;
}
