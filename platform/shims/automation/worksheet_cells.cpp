/*
 * Gathers a sheet's values as small records in the order they are added, then answers the used
 * range and value arrays by scanning them. The public adders all end in Add, which enforces the
 * sheet's bounds and the value limit. Texts sit end to end in one string, and a cell refers to its
 * text by index.
 */
#include "platform/shims/automation/worksheet_cells.h"

#include <algorithm>

#include "platform/core/runtime/assertion.h"
#include "platform/core/strings/format.h"

std::uint32_t TWorksheetCells::PoolText(std::string_view text) {
  // The start is noted before appending. Pooling "ab", "" and "cde" gives starts 0, 2 and 2, so
  // the empty text keeps an index and a length of 0.
  textStarts_.push_back(texts_.size());
  texts_.append(text);
  return std::uint32_t(textStarts_.size() - 1);
}

// The view points into the pool and may dangle after the next PoolText. The index is not checked
// here.
std::string_view TWorksheetCells::Text(std::uint32_t index) const {
  const std::size_t start = textStarts_[index];
  const std::size_t end = index + 1 < textStarts_.size() ? textStarts_[index + 1] : texts_.size();
  return std::string_view(texts_).substr(start, end - start);
}

void TWorksheetCells::AddText(std::uint32_t row, std::uint32_t column, std::string_view text) {
  // Takes the next index of the same pool that shared strings use, so a reader relying on the
  // file's own numbering must pool those first.
  if (!text.empty()) Add(row, column, TKind::Text, PoolText(text), 0);
}

void TWorksheetCells::AddPooledText(std::uint32_t row, std::uint32_t column, std::uint32_t index) {
  Assert(index < PooledTextCount(), "a text that was never pooled");
  // An empty shared string stays in the pool, so later indexes hold, but makes no cell.
  if (!Text(index).empty()) Add(row, column, TKind::Text, index, 0);
}

void TWorksheetCells::AddNumber(std::uint32_t row, std::uint32_t column, double value) {
  Add(row, column, TKind::Number, 0, value);
}

void TWorksheetCells::AddDate(std::uint32_t row, std::uint32_t column, TDateTime value) {
  Add(row, column, TKind::Date, 0, value);
}

void TWorksheetCells::AddBoolean(std::uint32_t row, std::uint32_t column, bool value) {
  Add(row, column, TKind::Boolean, 0, value ? 1 : 0);
}

void TWorksheetCells::AddError(std::uint32_t row, std::uint32_t column, Integer errorNumber) {
  Add(row, column, TKind::Error, 0, errorNumber);
}

void TWorksheetCells::Add(std::uint32_t row, std::uint32_t column, TKind kind, std::uint32_t text, double number) {
  // Must come before the column is narrowed to 16 bits below; 16384 fits.
  if (row < 1 || row > kMaxSheetRows || column < 1 || column > kMaxSheetColumns)
    throw EWorkbookFileError(Format("a cell lies outside the sheet (row %d, column %d)", {row, column}));
  // Counts records, so two cells at the same position use up two.
  if (cells_.size() >= kMaxRangeCells)
    throw EWorkbookFileError(Format("the sheet holds more than %d values", {Int64(kMaxRangeCells)}));
  cells_.push_back({row, std::uint16_t(column), kind, text, number});
}

TCellRect TWorksheetCells::UsedRange() const {
  if (cells_.empty()) return {1, 1, 1, 1};
  // Starts inside out, so the first cell sets all four edges. Cells B3 and D1 give rows 1 to 3 and
  // columns 2 to 4.
  TCellRect rect{kMaxSheetRows, kMaxSheetColumns, 1, 1};
  for (const TCell& cell : cells_) {
    rect.firstRow = std::min(rect.firstRow, cell.row);
    rect.lastRow = std::max(rect.lastRow, cell.row);
    rect.firstColumn = std::min<std::uint32_t>(rect.firstColumn, cell.column);
    rect.lastColumn = std::max<std::uint32_t>(rect.lastColumn, cell.column);
  }
  return rect;
}

Variant TWorksheetCells::ValueOf(const TCell& cell) const {
  switch (cell.kind) {
    case TKind::Text: return Variant(std::string(Text(cell.text)));
    case TKind::Number: return Variant(cell.number);
    case TKind::Date: return Variant::FromDateTime(cell.number);
    case TKind::Boolean: return Variant(cell.number != 0);
    // Error 2007 is 0x7D7, which gives the code 0x800A07D7.
    case TKind::Error: return VarAsError(CellErrorCode(Integer(cell.number)));
  }
  return Variant();
}

Variant TWorksheetCells::Values(const TCellRect& rect) const {
  Assert(WithinValueLimit(rect), "a range beyond the value limit");
  const Integer rows = Integer(rect.lastRow - rect.firstRow + 1);
  const Integer columns = Integer(rect.lastColumn - rect.firstColumn + 1);
  Variant values = VarArrayCreate({{1, rows}, {1, columns}}, varVariant);
  // Visits each stored cell once rather than each position of the rectangle, so the scan costs the
  // same for a small range as for a large one.
  for (const TCell& cell : cells_) {
    if (cell.row < rect.firstRow || cell.row > rect.lastRow || cell.column < rect.firstColumn ||
        cell.column > rect.lastColumn)
      continue;
    // Positions count from the rectangle's corner: in B2:C4 the cell C3 goes to [2, 2]. A later
    // cell at the same position overwrites the earlier one because records stay in the order
    // added.
    values.Put({Integer(cell.row - rect.firstRow + 1), Integer(cell.column - rect.firstColumn + 1)}, ValueOf(cell));
  }
  return values;
}
