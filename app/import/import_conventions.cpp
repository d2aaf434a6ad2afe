#include "app/import/import_conventions.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "app/import/employee_import.h"
#include "app/import/import_cell_text.h"

namespace {

// The last row holding more than blanks in c0 .. c25; 0 when none does.
Integer LastRowWithText(const TImportRows& Rows) {
  for (Integer row = Rows.RowCount() - 1; row > 0; --row)
    for (Integer col = 0; col < kImportColumns; ++col)
      if (!TrimCellBlanks(Rows.Cell(col, row)).empty()) return row;
  return 0;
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

TImportConventions::TImportConventions(const TImportRows& Rows)
    : TitleFields(Rows.RowCount() > 0 ? Rows.FieldCount(0) : 0),
      UsualFields(UsualFieldCount(Rows)),
      LastRow(LastRowWithText(Rows)),
      Dates(Rows),
      rows_(Rows) {}

bool TImportConventions::MostRowsHoldMarks() {
  if (!mostHoldMarks_) {
    Integer some = 0, all = 0;
    std::string room;
    for (Integer row = 1; row < rows_.RowCount(); ++row) {
      // A repeated title row holds titles in those columns, no marks of anyone.
      if (std::all_of(ImportTitles().begin(), ImportTitles().end(),
                      [&](const TImportTitle& t) { return IsPieceOfTitle(rows_.Cell(t.Col, row), t.Title); }))
        continue;
      Integer held = 0;
      for (const Integer col : kEmployeeMarkCols) held += !UnwrappedCell(rows_.Cell(col, row), col, room).empty();
      some += held != 0;
      all += held == Integer(std::size(kEmployeeMarkCols));
    }
    mostHoldMarks_ = 2 * all > some;
  }
  return *mostHoldMarks_;
}

Integer TImportConventions::WidthAllowed() const { return std::max(UsualFields, kImportColumns); }

bool TImportConventions::MostRowsLeaveEmpty(Integer Col) {
  if (!emptyColumnsRead_) {
    emptyColumnsRead_ = true;
    const Integer columns = std::max(UsualFields - kImportColumns, 0);
    std::vector<Integer> filled(std::size_t(columns), 0);
    Integer rows = 0;
    for (Integer row = 1; row < rows_.RowCount(); ++row) {
      if (rows_.FieldCount(row) != UsualFields) continue;
      ++rows;
      for (Integer col = 0; col < columns; ++col)
        filled[std::size_t(col)] += !TrimCellBlanks(rows_.Cell(kImportColumns + col, row)).empty();
    }
    for (const Integer count : filled) leftEmpty_.push_back(2 * count < rows);
  }
  const Integer index = Col - kImportColumns;
  return index >= 0 && std::size_t(index) < leftEmpty_.size() && leftEmpty_[std::size_t(index)];
}
