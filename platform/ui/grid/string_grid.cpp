/*
 * Joins the drawing grid to its cell store: access by column and row is checked here and passed to
 * cells_, which checks nothing itself. Count changes and moves reach the store through
 * SizeChanged, ColumnMoved and RowMoved, each updating it before the inherited call so that code
 * run from there finds cells and grid in step. The in-place editor reads through GetEditText and
 * writes through SetEditText.
 */
#include "platform/ui/grid/string_grid.h"

#include <utility>

#include "platform/ui/grid/grid_publishing.h"

#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"

PR_PUBLISH(TStringGrid) { PublishGrid(p); }

// Sized here because a virtual call made while the base class is being constructed cannot reach
// this class's SizeChanged, and cells_ does not exist yet at that point.
TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) { cells_.Resize(ColCount(), RowCount()); }

TStringGrid::~TStringGrid() = default;

void TStringGrid::CheckCell(Integer ACol, Integer ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) throw EInvalidGridOperation(SGridIndexOutOfRange);
}

// Builds the row's cells if it has none, even when the caller only reads; the const overload
// leaves the row unbuilt.
TGridCells::Cell& TStringGrid::StoredCell(Integer ACol, Integer ARow) {
  CheckCell(ACol, ARow);
  return cells_.At(ACol, ARow);
}

const TGridCells::Cell& TStringGrid::StoredCell(Integer ACol, Integer ARow) const {
  CheckCell(ACol, ARow);
  return cells_.At(ACol, ARow);
}

bool TStringGrid::StoredRowBuilt(Integer ARow) const {
  // Column 0 stands in for the whole row, so only the row index is really tested while the grid
  // has a column.
  CheckCell(0, ARow);
  return cells_.RowBuilt(ARow);
}

void TStringGrid::SwapStoredRows(Integer ARow1, Integer ARow2) {
  CheckCell(0, ARow1);
  CheckCell(0, ARow2);
  cells_.SwapRows(ARow1, ARow2);
}

std::string TStringGrid::Cells(Integer ACol, Integer ARow) const { return StoredCell(ACol, ARow).Text; }

void TStringGrid::SetCells(Integer ACol, Integer ARow, const std::string& Value) {
  // Stored before the calls below, since a reloaded editor reads the cell's text back.
  StoredCell(ACol, ARow).Text = Value;
  InvalidateCell(ACol, ARow);
  EditedCellChanged(ACol, ARow);
}

TObject* TStringGrid::Objects(Integer ACol, Integer ARow) const { return StoredCell(ACol, ARow).Object; }

// No repaint: DrawCell draws only the text.
void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value) { StoredCell(ACol, ARow).Object = Value; }

TStrings* TStringGrid::View(std::vector<std::unique_ptr<TStringGridStrings>>& Views, bool IsRow, Integer Index,
                            Integer Count) {
  if (Index < 0 || Index >= Count) throw EInvalidGridOperation(SGridIndexOutOfRange);
  // Views are made on demand: asking for index 3 first grows the list to 4 with three empty
  // places. Growing moves only the owning pointers, so views handed out earlier stay valid, and
  // the grid keeps owning them.
  if (Views.size() <= static_cast<size_t>(Index)) Views.resize(Index + 1);
  if (!Views[Index]) Views[Index] = std::make_unique<TStringGridStrings>(this, IsRow, Index);
  return Views[Index].get();
}

TStrings* TStringGrid::Rows(Integer Index) { return View(rowViews_, true, Index, RowCount()); }

TStrings* TStringGrid::Cols(Integer Index) { return View(colViews_, false, Index, ColCount()); }

std::string TStringGrid::GetEditText(Integer ACol, Integer ARow) {
  std::string value = Cells(ACol, ARow);
  // The handler changes a copy, so the stored text stays as it is.
  OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const std::string& Value) {
  // An unchanged text skips the store and the repaint, but the inherited call still follows.
  if (Value != Cells(ACol, ARow)) SetCells(ACol, ARow, Value);
  inherited::SetEditText(ACol, ARow, Value);
}

void TStringGrid::SizeChanged(Integer OldColCount, Integer OldRowCount) {
  cells_.Resize(ColCount(), RowCount());
  inherited::SizeChanged(OldColCount, OldRowCount);
}

void TStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex) {
  cells_.MoveCol(FromIndex, ToIndex);
  inherited::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(Integer FromIndex, Integer ToIndex) {
  cells_.MoveRow(FromIndex, ToIndex);
  inherited::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(AState.Contains(gdSelected) ? clHighlightText : Font()->Color());
    // The const access keeps painting from building cells for rows that hold none.
    canvas->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, std::as_const(cells_).At(ACol, ARow).Text);
  }
  // Runs whether or not the text was drawn, and after it, so whatever it paints lies on top.
  inherited::DrawCell(ACol, ARow, ARect, AState);
}
