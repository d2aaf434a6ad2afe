#include "app/records/import_conventions.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/records/import_cell_text.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

// The last row holding more than blanks in c0 .. c25; 0 when none does.
Integer LastRowWithText(const TImportRows& Rows) {
  for (Integer row = Rows.RowCount() - 1; row > 0; --row)
    for (Integer col = 0; col < kImportColumns; ++col)
      if (!TrimCellBlanks(Rows.Cell(col, row)).empty()) return row;
  return 0;
}

// Whether more than half of c24's amounts (cells with a digit) have a decimal tail.
bool MostAmountsHaveDecimals(const TImportRows& Rows) {
  Integer amounts = 0, decimals = 0;
  std::string unwrapped, digits;
  for (Integer row = 1; row < Rows.RowCount(); ++row) {
    const std::string_view text = AsciiDigits(UnwrappedCell(Rows.Cell(kSalaryCol, row), kSalaryCol, unwrapped), digits);
    if (std::none_of(text.begin(), text.end(), IsDecimalDigit)) continue;
    ++amounts;
    decimals += text.find('.') != std::string_view::npos;
  }
  return 2 * decimals > amounts;
}

}  // namespace

Integer UsualFieldCount(const TImportRows& Rows) {
  std::map<Integer, Integer> rows;   // field count -> rows
  for (Integer row = 1; row < Rows.RowCount(); ++row)
    if (const Integer fields = Rows.FieldCount(row); fields > 0) ++rows[fields];
  Integer usual = kImportColumns, most = 0;
  for (const auto& [fields, count] : rows)   // ascending: the smallest of a tie comes first
    if (count > most || (count == most && fields == kImportColumns)) {
      usual = fields;
      most = count;
    }
  return usual;
}

TImportConventions ReadImportConventions(const TImportRows& Rows) {
  TImportConventions conventions;
  conventions.TitleFields = Rows.RowCount() > 0 ? Rows.FieldCount(0) : 0;
  conventions.UsualFields = UsualFieldCount(Rows);
  conventions.LastRow = LastRowWithText(Rows);
  conventions.AmountsHaveDecimals = MostAmountsHaveDecimals(Rows);
  conventions.Dates = ReadImportDates(Rows);
  return conventions;
}
