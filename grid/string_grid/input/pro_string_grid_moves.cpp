// TProStringGrid: moving columns and rows.  The platform grid moves widths (heights) and calls
// ColumnMoved (RowMoved); the grid moves the cell texts with everything that follows a column (the
// column order list, the hidden rows' cells, the sort columns, the current column).  A header
// dragged with EnhRowColMove is moved by the grid itself when the button is released over a data
// column (row): DoColumnMove (DoRowMove).
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/lists/collection.h"
#include "platform/classes/lists/string_list.h"
#include "platform/user/messages/timers.h"

namespace {

// Where a column index stands after the column at From moved to To.
Integer ColumnAfterMove(Integer ACol, Integer From, Integer To) {
  if (ACol == From) return To;
  if (From < ACol && ACol <= To) return ACol - 1;
  if (To <= ACol && ACol < From) return ACol + 1;
  return ACol;
}

}   // namespace

void TProStringGrid::ResetColumnOrder() {
  colOrder_->Clear();
  for (Integer col = 0; col < ColCount(); ++col) colOrder_->Add(col);
}

void TProStringGrid::DoColumnMove(Integer FromIndex, Integer ToIndex) {
  if (colOrder_->Count() == 0) ResetColumnOrder();
  MoveColumn(FromIndex, ToIndex);
}

void TProStringGrid::DoRowMove(Integer FromIndex, Integer ToIndex) { MoveRow(FromIndex, ToIndex); }

void TProStringGrid::ColumnMoved(Integer FromIndex, Integer ToIndex) {
  const Integer from = DisplToRealCol(FromIndex), to = DisplToRealCol(ToIndex);
  if (from < colOrder_->Count() && to < colOrder_->Count()) {
    const Integer entry = colOrder_->GetItem(from);
    colOrder_->Delete(from);
    colOrder_->Insert(to, entry);
  }
  followedCells_.Tell<&TFollowedCell::ColMoved>(FromIndex, ToIndex);
  inherited::ColumnMoved(FromIndex, ToIndex);
  for (Integer i = 0; i < hiddenRows_->Count(); ++i) {
    TStrings* cells = static_cast<TGridItem*>(hiddenRows_->Items(i))->Items();
    if (from < cells->Count() && to < cells->Count()) cells->Move(from, to);
  }
  sortSettings_->SetColumn(ColumnAfterMove(sortSettings_->Column(), FromIndex, ToIndex));
  for (Integer i = 0; i < sortIndex_->Count(); ++i) {
    const Integer descending = Integer(Cardinal(sortIndex_->Items(i)) & TSortIndexList::kDescending);
    sortIndex_->SetItem(i, ColumnAfterMove(sortIndex_->GetSortColumn(i), FromIndex, ToIndex) | descending);
  }
  const Integer current = ColumnAfterMove(Col(), FromIndex, ToIndex);
  if (current != Col()) MoveColRow(current, Row(), true, false);
  floatingFooter_->Invalidate();
}

// A row moved onto the footer row of a visible fsFixedLastRow footer stays where it was.
void TProStringGrid::RowMoved(Integer FromIndex, Integer ToIndex) {
  const bool ontoFooter = floatingFooter_->Visible() && floatingFooter_->FooterStyle() == fsFixedLastRow &&
                          ToIndex == RowCount() - 1;
  if (!ontoFooter) {
    if (!removingRowsByMoves_) {
      const Integer from = DisplayToRealRow(FromIndex), to = DisplayToRealRow(ToIndex);
      followedCells_.Tell<&TFollowedCell::RowMoved>(from, to);
      ShiftHiddenRowsForMove(from, to);
    }
    return inherited::RowMoved(FromIndex, ToIndex);
  }
  // The platform grid has moved the heights already; they go back (the texts never moved).
  const Integer moved = RowHeights(ToIndex);
  for (Integer row = ToIndex; row > FromIndex; --row) SetRowHeights(row, RowHeights(row - 1));
  SetRowHeights(FromIndex, moved);
}

void TProStringGrid::EndHeaderMove(Integer X, Integer Y) {
  const TGridState state = GridState();
  if (!EnhRowColMove() || (state != gsColMoving && state != gsRowMoving)) return;
  const Integer from = SizingIndex();
  const TGridCoord target = MouseCoord(X, Y);
  CancelSizingOrMoving();
  KillTimer(WindowHandle(), kAutoScrollTimer);
  if (state == gsColMoving && target.X >= FixedCols() && target.X != from) DoColumnMove(from, target.X);
  if (state == gsRowMoving && target.Y >= FixedRows() && target.Y != from) DoRowMove(from, target.Y);
}
