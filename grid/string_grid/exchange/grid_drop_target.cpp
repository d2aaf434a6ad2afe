// The string grid's drop target; see grid_drop_target.h.
#include "grid/string_grid/exchange/grid_drop_target.h"

#include <algorithm>

#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/drag_drop_settings.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"

// Turns drag events, whose points are in screen coordinates, into edits of the string grid. While
// a drag moves, the cell under the pointer decides whether a drop is allowed, whether the grid
// scrolls and where the drop marks show. Each drop handler finds its cell again from its own
// point, clears the marks and lets the grid's events have their say. Text is pasted as a block,
// rich text goes into one cell, a column is only reported, and a single file is loaded.
TGridCoord TGridDropTarget::CellAt(TPoint Screen) const {
  TGridCoord cell{};
  grid_->ScreenToCell(Screen, cell.X, cell.Y);
  return cell;
}

HRESULT TGridDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  // Set before the base call, which reads this flag to decide whether the drag is accepted; a
  // changed setting therefore counts from the next drag that enters.
  SetAcceptColumns(grid_->DragDropSettings()->OleColumnDragDrop());
  return TPSGDropTarget::DragEnter(data, keys, point, effect);
}

void TGridDropTarget::AutoScroll(TGridCoord Cell) {
  TProStringGrid* grid = grid_;
  // With TopRow 1 and 10 visible rows, row 11 is the one just below the view, so pointing at it
  // moves TopRow to 2. The RowCount test stops this at the end of the grid.
  if (Cell.Y == grid->TopRow() + grid->VisibleRowCount() && Cell.Y < grid->RowCount())
    grid->SetTopRow(grid->TopRow() + 1);
  else if (Cell.Y == 0 && grid->TopRow() > grid->FixedRows())
    grid->SetTopRow(grid->TopRow() - 1);
  const bool leftOne = Cell.X == 0 && grid->LeftCol() > grid->FixedCols();
  const bool rightOne = Cell.X == grid->LeftCol() + grid->VisibleColCount() && Cell.X < grid->ColCount();
  // TakeOleScrollTick is asked last, so it is called only when a column scroll is due. Row
  // scrolling above does not wait for a tick.
  if ((leftOne || rightOne) && grid->TakeOleScrollTick()) grid->SetLeftCol(grid->LeftCol() + (leftOne ? -1 : 1));
}

void TGridDropTarget::DragMoved(TPoint Point, bool& Allow, DWORD Formats) {
  TProStringGrid* grid = grid_;
  const TGridCoord cell = CellAt(Point);
  const bool overCell = cell.IsCell();
  const bool column = (Formats & dfColumn) != 0;
  Allow = overCell;
  // Scrolls before the header tests, so that row 0 can scroll the grid up although text may not be
  // dropped there. The tests and marks below still use the cell found before the scroll.
  if (overCell && !column) AutoScroll(cell);
  // A grid that consists of its header row alone must still take text; TextDropped then pastes
  // into row 1.
  const bool oneRowHeader = grid->RowCount() == 1 && grid->FixedRowAlways();
  if (!column && cell.Y < grid->FixedRows() && !oneRowHeader) Allow = false;
  if (column && (cell.Y >= grid->FixedRows() || cell.X < grid->FixedCols())) Allow = false;
  grid->OnOleDragOver(grid, cell.Y, cell.X, Allow);
  // The event may have turned a refusal into a permission, but a point outside the cells has no
  // place to drop on.
  Allow = Allow && overCell;
  if (Allow)
    grid->ShowOleDropMarks(cell, column);
  else
    grid->HideOleDropMarks();
}

void TGridDropTarget::DragLeft() { grid_->HideOleDropMarks(); }

void TGridDropTarget::TextDropped(TPoint Point, const std::string& Text) {
  TProStringGrid* grid = grid_;
  TDragDropSettings* settings = grid->DragDropSettings();
  const TGridCoord cell = CellAt(Point);
  Integer col = cell.X;
  Integer row = cell.Y;
  bool allow = true;
  Integer cols = 0;
  Integer extraRows = 0;
  TProStringGrid::MeasureTextBlock(Text, cols, extraRows);
  const bool rowSelect = grid->Options().Contains(goRowSelect);
  if (rowSelect) col = settings->OleEntireRows() ? 0 : grid->FixedCols();
  grid->OnOleDrop(grid, row, col, Text, allow);
  // With row selection col was replaced above, so the row test is what catches a point outside the
  // cells.
  if (allow && col >= 0 && row >= 0) {
    if (row == 0 && grid->FixedRowAlways() && grid->RowCount() == 1) row = 1;
    // Rows inserted at or above a range this grid is dragging out move it down with its cells
    // (only then: without inserted rows the range still holds the dragged cells).
    if (settings->OleInsertRows()) {
      if (settings->OleRemoveRows()) grid->ShiftOleDragSource(row, extraRows + 1);
      const Integer top = grid->TopRow();
      // extraRows counts the rows after the first: a block of three rows has 2 and gets 2 + 1 = 3
      // new rows.
      grid->InsertRows(row, extraRows + 1);
      grid->SetTopRow(top > grid->FixedRows() ? top + 1 : top);
    }
    grid->PasteTextAt(col, row, Text);
    const Integer left = std::max(col, grid->FixedCols());
    const Integer right = rowSelect ? left + cols - grid->FixedCols() : left + cols - 1;
    // A row-select block narrower than the fixed columns would end left of its start: with 2 fixed
    // columns and 1 text column, right is 2 + 1 - 2 = 1. The maximum keeps it at 2.
    grid->SetSelection(TGridRect{left, row, std::max(left, right), row + extraRows});
  }
  grid->HideOleDropMarks();
  grid->OnOleDropped(grid, grid->Selection());
}

void TGridDropTarget::ColumnDropped(TPoint Point, Integer ColumnIndex) {
  grid_->HideOleDropMarks();
  const TGridCoord cell = CellAt(Point);
  // Nothing is moved here; what a dropped column does is left to the event handler.
  grid_->OnOleDropCol(grid_, cell.Y, cell.X, ColumnIndex);
}

void TGridDropTarget::RichTextDropped(TPoint Point, const std::string& RtfText) {
  const TGridCoord cell = CellAt(Point);
  bool allow = true;
  grid_->OnOleDrop(grid_, cell.Y, cell.X, RtfText, allow);
  if (allow && cell.IsCell()) grid_->SetCellText(cell.X, cell.Y, RtfText);
  grid_->HideOleDropMarks();
}

void TGridDropTarget::FilesDropped(TPoint Point, TStringList* FileNames) {
  grid_->HideOleDropMarks();   // first: a load may raise
  if (FileNames->Count() != 1) return;
  TProStringGrid* grid = grid_;
  const std::string name = FileNames->Strings(0);
  const TGridCoord cell = CellAt(Point);
  bool allow = true;
  if (grid->OnOleDropFile) grid->OnOleDropFile(grid, cell.Y, cell.X, name, allow);
  if (!allow) return;
  // Upper case makes the search below find "data.csv" as well as "DATA.CSV".
  const std::string upper = AnsiUpperCase(name);
  const auto askDrop = [grid, &name] {
    bool dropAllowed = true;
    // The event for dropped text is used here too; row and column -1 say that no cell is meant.
    if (grid->OnOleDrop) grid->OnOleDrop(grid, -1, -1, name, dropAllowed);
    return dropAllowed;
  };
  if (upper.find(".CSV") != std::string::npos && askDrop()) grid->LoadCSVFile(name, -1);
  if (upper.find(".XLS") != std::string::npos && askDrop()) grid->LoadWorksheetFile(name);
}
