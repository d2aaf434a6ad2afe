#include "app/records/import_row_shapes.h"

#include <algorithm>
#include <string_view>

#include "app/records/import_cell_text.h"
#include "app/records/import_texts.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

// The width a row may have before the import names it: the file's usual width, or the 26 columns
// the import reads when that is more.
Integer WidthAllowed(const TImportConventions& File) { return std::max(File.UsualFields, kImportColumns); }

// Whether a field of the row's line from FirstCol on holds more than blanks.
bool HoldsTextFrom(const TImportRows& Rows, Integer Row, Integer FirstCol) {
  for (Integer col = FirstCol; col < Rows.FieldCount(Row); ++col)
    if (!TrimCellBlanks(Rows.Cell(col, Row)).empty()) return true;
  return false;
}

// Whether the text is one digit or more and nothing else.
bool IsDigits(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), IsDecimalDigit);
}

// Whether Text is three digits, then nothing, or a tail of a point and digits or of ".-"
// ("000", "500.00", "000.-"); Tail: whether it has a tail of digits.
bool IsThousandsGroup(std::string_view Text, bool& Tail) {
  Tail = Text.size() > 4 && IsDigits(Text.substr(4));
  return Text.size() >= 3 && IsDigits(Text.substr(0, 3)) &&
         (Text.size() == 3 || (Text[3] == '.' && (Tail || Text.substr(4) == "-")));
}

// The words a totals row writes in c0 or c1 (Latin letters upper-cased, compared without case);
// the units of a count.
constexpr std::string_view kTotalsWords[] = {"รวม"_cp874, "ยอดรวม"_cp874, "ทั้งหมด"_cp874, "จำนวน"_cp874,
                                             "TOTAL",      "SUB-TOTAL",    "SUBTOTAL",      "SUM"};
constexpr std::string_view kCountUnits[] = {"คน"_cp874, "ราย"_cp874, "PERSONS", "PERSON"};

// Whether Text (digits ASCII) is only a count: digits, commas among them, then nothing or a unit
// after blanks or none ("10", "1,200 คน", "5 persons").
bool IsCount(std::string_view Text) {
  std::size_t end = 0;
  while (end < Text.size() && (IsDecimalDigit(Text[end]) || (end > 0 && Text[end] == ','))) ++end;
  if (end == 0 || Text[end - 1] == ',') return false;
  const std::string_view unit = TrimCellBlanks(Text.substr(end));
  return unit.empty() || std::any_of(std::begin(kCountUnits), std::end(kCountUnits),
                                     [unit](std::string_view u) { return IsWord(unit, u); });
}

// Whether Text (unwrapped, digits ASCII) labels a totals row: a totals word alone, followed by
// ":", or followed by a blank and only a count.
bool IsTotalsLabel(std::string_view Text) {
  for (const std::string_view word : kTotalsWords) {
    if (Text.size() < word.size() || !IsWord(Text.substr(0, word.size()), word)) continue;
    const std::string_view rest = Text.substr(word.size());
    const std::string_view after = TrimCellBlanks(rest);
    if (after.empty() || after.front() == ':' || (IsCellBlank(rest.front()) && IsCount(after))) return true;
  }
  return false;
}

}  // namespace

Integer DittoMarkLine(const TImportRows& Rows) {
  const auto holdsARow = [](Integer fields) { return fields >= kImportColumns - 1; };
  for (const TQuotedFieldLines& field : Rows.QuotedFields())
    if (!field.LineFields.empty() && holdsARow(field.LineFields.front()) && holdsARow(field.LineFields.back()))
      return field.Line;
  return 0;
}

std::string WideRowFault(const TImportRows& Rows, Integer Row, const TImportConventions& File) {
  const Integer fields = Rows.FieldCount(Row);
  if (const Integer width = WidthAllowed(File); fields > width && HoldsTextFrom(Rows, Row, width))
    return WiderThanTheFileText(Row, fields, width);
  if (HoldsTextFrom(Rows, Row, std::max(File.TitleFields, kImportColumns)))
    return WideRowText(Row, fields, File.TitleFields);
  return {};
}

std::string WiderByEmptyFieldsText(const TImportRows& Rows, Integer Row, const TImportConventions& File) {
  const Integer fields = Rows.FieldCount(Row), width = WidthAllowed(File);
  if (fields <= width || HoldsTextFrom(Rows, Row, width)) return {};
  return WiderThanTheFileText(Row, fields, width);
}

std::string SplitAmountFault(const TImportRows& Rows, Integer Row, const TImportConventions& File) {
  std::string room, digits;
  const auto amount = [&](Integer col) {
    return std::string(AsciiDigits(UnwrappedCell(Rows.Cell(col, Row), col, room), digits));
  };
  const std::string salary = amount(kSalaryCol);
  if (!IsDigits(salary) || salary.size() > 3) return {};
  const std::string second = amount(kSecondAmountCol);
  bool tail = false;
  if (!IsThousandsGroup(second, tail)) return {};
  if (!second.starts_with("000") && !(tail && File.AmountsHaveDecimals) && !HoldsTextFrom(Rows, Row, File.UsualFields))
    return {};
  const std::string salaryCell(TrimCellBlanks(Rows.Cell(kSalaryCol, Row)));   // a view lasts until the next cell
  return SplitAmountText(Row, salaryCell, TrimCellBlanks(Rows.Cell(kSecondAmountCol, Row)));
}

std::string NarrowRowFault(const TImportRows& Rows, Integer Row, const TImportConventions& File) {
  const Integer fields = Rows.FieldCount(Row);
  if (fields >= kImportColumns) return {};
  if (fields == kImportColumns - 1 && (File.UsualFields == fields || Row != File.LastRow)) return {};
  return NarrowRowText(Row, fields, kImportColumns);
}

bool HoldsName(const TImportRows& Rows, Integer Row) {
  std::string room;
  for (const Integer col : {1, 5})
    if (!UnwrappedCell(Rows.Cell(col, Row), col, room).empty()) return true;
  return false;
}

std::string TotalsRowFault(const TImportRows& Rows, Integer Row) {
  std::string room, digits;
  for (const Integer col : {0, 1}) {
    const std::string_view cell = UnwrappedCell(Rows.Cell(col, Row), col, room);
    const std::string_view text = AsciiDigits(cell, digits);
    if (IsTotalsLabel(text) || (col == 1 && IsCount(text))) return TotalsRowText(Row, cell);
  }
  return {};
}
