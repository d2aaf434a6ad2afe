// TProStringGrid: the disjunct selection of rows and columns and the selection queries.
//
// Row flags are indexed by display row, or by real row while MouseActions.RowSelectPersistent is
// on (callers map first); the lists grow on demand with false flags.  The selected-row numbers
// keep each row selected through SetDisjunctRowSelected once, in the order of selection.
#include <algorithm>
#include <cstdlib>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/painting/painting.h"

namespace {

// Only lengthens the list, so flags already set keep their values. Callers pass index + 1: row 4
// on an empty list appends five zeros, which makes index 4 readable.
void GrowFlags(TIntList* Flags, Integer Count) {
  while (Flags->Count() < Count) Flags->Add(0);
}

// Both ends count and may come in either order: 3 lies between 5 and 2.
bool Between(Integer Value, Integer A, Integer B) { return Value >= std::min(A, B) && Value <= std::max(A, B); }

}   // namespace

// The upper bound includes the hidden rows because a real row number can exceed the last display
// row. Without DisjunctRowSelect the flags are ignored and the selection rectangle answers.
bool TProStringGrid::GetRowSelect(Integer ARow) {
  if (ARow < 0 || ARow >= RowCount() + NumHiddenRows()) throw EProGridError(SInvalidRowAccessed);
  if (!mouseActions_->DisjunctRowSelect()) return Between(ARow, Selection().Top, Selection().Bottom);
  GrowFlags(rowSelect_.get(), ARow + 1);
  return rowSelect_->GetItem(ARow) != 0;
}

// Unlike the row query, this reads the flags whatever the selection mode, with no fallback to the
// rectangle.
bool TProStringGrid::GetColSelect(Integer ACol) {
  if (ACol < 0 || ACol >= ColCount()) throw EProGridError(SInvalidColumnAccessed);
  GrowFlags(colSelect_.get(), ACol + 1);
  return colSelect_->GetItem(ACol) != 0;
}

void TProStringGrid::SetDisjunctRowSelected(Integer ARow, bool State) {
  if (ARow < 0 || ARow >= RowCount() + NumHiddenRows()) throw EProGridError(SInvalidRowAccessed);
  bool allow = true;
  // Asked before anything changes, so a handler that clears allow leaves the flag, the list and
  // the painting as they were.
  OnRowDisjunctSelect(this, ARow, State, allow);
  if (!allow) return;
  GrowFlags(rowSelect_.get(), ARow + 1);
  const bool wasSelected = rowSelect_->GetItem(ARow) != 0;
  // The flag index may be a real row, but painting needs the display row.
  const Integer shownRow = mouseActions_->RowSelectPersistent() ? RealToDisplayRow(ARow) : ARow;
  if (wasSelected != State && shownRow < RowCount()) InvalidateRow(shownRow);
  rowSelect_->SetItem(ARow, State ? 1 : 0);
  // Selecting a row again neither duplicates it nor moves it from its place in the order of
  // selection.
  if (State && !selectedRows_->HasValue(ARow)) selectedRows_->Add(ARow);
  if (!State) selectedRows_->DeleteValue(ARow);
  OnRowDisjunctSelected(this, ARow);
}

void TProStringGrid::SetDisjunctColSelected(Integer ACol, bool State) {
  if (ACol < 0 || ACol >= ColCount()) throw EProGridError(SInvalidColumnAccessed);
  GrowFlags(colSelect_.get(), ACol + 1);
  if ((colSelect_->GetItem(ACol) != 0) != State) InvalidateCol(ACol);
  colSelect_->SetItem(ACol, State ? 1 : 0);
}

// Walks the flag list rather than the grid's rows, so flags beyond the present row count are
// cleared too, just without a repaint. The list keeps its length, and no selection event is
// raised.
void TProStringGrid::ClearDisjunctRowSelection() {
  const bool byRealRow = mouseActions_->RowSelectPersistent();
  for (Integer row = 0; row < rowSelect_->Count(); ++row) {
    if (rowSelect_->GetItem(row) == 0) continue;
    const Integer shownRow = byRealRow ? RealToDisplayRow(row) : row;
    if (shownRow < RowCount()) InvalidateRow(shownRow);
    rowSelect_->SetItem(row, 0);
  }
  selectedRows_->Clear();
}

void TProStringGrid::ClearDisjunctColSelection() {
  for (Integer col = 0; col < colSelect_->Count(); ++col) {
    if (colSelect_->GetItem(col) == 0) continue;
    if (col < ColCount()) InvalidateCol(col);
    colSelect_->SetItem(col, 0);
  }
}

// With All the rectangle replaces the flags of the non-fixed rows; without it, it adds to them.
// With one fixed row, six rows, row 5 flagged and rows 2 to 3 in the rectangle, All leaves 2 and
// 3, otherwise 2, 3 and 5. Flags are written directly, bypassing the events and the selected-row
// numbers.
void TProStringGrid::SelectionToDisjunctRows(bool All) {
  const TGridRect selection = Selection();
  const bool byRealRow = mouseActions_->RowSelectPersistent();
  for (Integer row = FixedRows(); row < RowCount(); ++row) {
    const bool inside = Between(row, selection.Top, selection.Bottom);
    if (!inside && !All) continue;
    const Integer flag = byRealRow ? DisplayToRealRow(row) : row;
    GrowFlags(rowSelect_.get(), flag + 1);
    rowSelect_->SetItem(flag, inside ? 1 : 0);
  }
}

void TProStringGrid::SelectionToDisjunctCols(bool All) {
  const TGridRect selection = Selection();
  for (Integer col = FixedCols(); col < ColCount(); ++col) {
    const bool inside = Between(col, selection.Left, selection.Right);
    if (!inside && !All) continue;
    GrowFlags(colSelect_.get(), col + 1);
    colSelect_->SetItem(col, inside ? 1 : 0);
  }
}

Integer TProStringGrid::SelectedRowCount() {
  // The rectangle may run upwards: Top 5 and Bottom 2 give 4 rows.
  if (!mouseActions_->DisjunctRowSelect()) return std::abs(Selection().Bottom - Selection().Top) + 1;
  Integer count = 0;
  // Counts flags, not the selected-row numbers, so rows flagged by SelectionToDisjunctRows are
  // included.
  for (Integer row = 0; row < rowSelect_->Count(); ++row)
    if (rowSelect_->GetItem(row) != 0) ++count;
  return count;
}

// Fixed cells are never selected. Row mode takes precedence over column mode, and the rectangle
// decides only when both are off.
bool TProStringGrid::IsCellSelected(Integer ACol, Integer ARow) {
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  if (mouseActions_->DisjunctRowSelect())
    return DisjunctRowFlag(mouseActions_->RowSelectPersistent() ? DisplayToRealRow(ARow) : ARow);
  if (mouseActions_->DisjunctColSelect()) return DisjunctColFlag(ACol);
  const TGridRect selection = Selection();
  return Between(ACol, selection.Left, selection.Right) && Between(ARow, selection.Top, selection.Bottom);
}

// ---- Repainting ----

void TProStringGrid::RepaintRect(const TGridRect& Rect) {
  if (Rect.Left < 0 || Rect.Top < 0 || Rect.Right < 0 || Rect.Bottom < 0 || !HandleAllocated()) return;
  const TRect first = CellSpanRect(Rect.Left, Rect.Top);
  // The two corner cells are enough, since their union encloses everything between. UnionRect
  // ignores an empty rectangle, so a corner out of view would shrink the area to the other corner;
  // hence the test first.
  const TRect last = CellSpanRect(Rect.Right, Rect.Bottom);
  // A corner out of view has an empty rectangle: the whole grid then.
  if (IsRectEmpty(&first) || IsRectEmpty(&last)) return Invalidate();
  TRect both{};
  UnionRect(&both, &first, &last);
  InvalidateRect(WindowHandle(), &both, TRUE);
}

// The row across the client width: column 0 up to the column after the last one in view.
void TProStringGrid::RepaintRow(Integer ARow) {
  // LeftCol must be an existing column, as its cell supplies the row's top and bottom.
  if (!HandleAllocated() || ARow < 0 || ARow >= RowCount() || LeftCol() >= ColCount()) return;
  const TRect cell = CellRect(LeftCol(), ARow);   // empty while the row is out of view
  if (IsRectEmpty(&cell)) return;
  const TRect row{0, cell.Top, ClientWidth(), cell.Bottom};
  InvalidateRect(WindowHandle(), &row, FALSE);
}

// The column from the top row in view down the client height.
void TProStringGrid::RepaintCol(Integer ACol) {
  if (!HandleAllocated() || ACol < 0 || ACol >= ColCount() || TopRow() >= RowCount()) return;
  const TRect cell = CellRect(ACol, TopRow());   // empty while the column is out of view
  if (IsRectEmpty(&cell)) return;
  const TRect column{cell.Left, cell.Top, cell.Right, ClientHeight()};
  InvalidateRect(WindowHandle(), &column, FALSE);
}

// Repaints the innermost header cells of the old and new position: with two fixed rows, the one in
// row 1 above each column. A coordinate outside the grid, such as -1, is skipped on its own, so
// the other still repaints.
void TProStringGrid::RepaintHeaders(Integer OldCol, Integer OldRow, Integer NewCol, Integer NewRow) {
  for (const TPoint cell : {TPoint{OldCol, OldRow}, TPoint{NewCol, NewRow}}) {
    if (FixedRows() > 0 && cell.X >= 0 && cell.X < ColCount()) RepaintCell(cell.X, FixedRows() - 1);
    if (FixedCols() > 0 && cell.Y >= 0 && cell.Y < RowCount()) RepaintCell(FixedCols() - 1, cell.Y);
  }
}
