#include "app/import/import_conventions.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "app/import/employee_import.h"
#include "app/import/import_cell_text.h"
#include "app/import/import_row_shapes.h"

namespace {

// The title row's fields up to its last title: an exporter's trailing empty fields name no column.
Integer TitledFields(const TImportRows& Rows) {
  Integer fields = Rows.RowCount() > 0 ? Rows.FieldCount(0) : 0;
  while (fields > 0 && TrimCellBlanks(Rows.Cell(fields - 1, 0)).empty()) --fields;
  return fields;
}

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
    if (const Integer fields = Rows.FieldCount(row); fields >= kImportColumns - 1) ++rows[fields];
  Integer usual = kImportColumns, most = 0;
  for (const auto& [fields, count] : rows)   // ascending: the smallest of a tie comes first
    if (count > most || (count == most && fields == kImportColumns)) {
      usual = fields;
      most = count;
    }
  return usual;
}

TImportConventions::TImportConventions(const TImportRows& Rows)
    : TitleFields(TitledFields(Rows)),
      UsualFields(UsualFieldCount(Rows)),
      LastRow(LastRowWithText(Rows)),
      Dates(Rows),
      rows_(Rows) {}

bool TImportConventions::MostRowsHoldMarks() {
  if (!mostHoldMarks_) {
    // The cells each row is judged by, read from the rows (a cell's text lasts until the next is
    // read); not the row's copy of every cell, which the import takes once.
    Integer named = 0, all = 0;
    std::string room, code, name;
    const auto holds = [&](Integer Col, Integer Row) { return !UnwrappedCell(rows_.Cell(Col, Row), Col, room).empty(); };
    for (Integer row = 1; row < rows_.RowCount(); ++row) {
      // A row that names someone: a code and a name, and neither a repeated title row nor a totals
      // row, which the rules before this one name.
      code.assign(rows_.Cell(0, row));
      name.assign(rows_.Cell(1, row));
      if (UnwrappedCell(code, 0, room).empty() || !HoldsName(name, rows_.Cell(5, row)) ||
          TotalsLabelColumn(code, name) >= 0 ||
          std::all_of(ImportTitles().begin(), ImportTitles().end(),
                      [&](const TImportTitle& t) { return IsPieceOfTitle(rows_.Cell(t.Col, row), t.Title); }))
        continue;
      ++named;
      all += std::all_of(std::begin(kEmployeeMarkCols), std::end(kEmployeeMarkCols),
                         [&](Integer col) { return holds(col, row); });
    }
    mostHoldMarks_ = 2 * all > named;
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
