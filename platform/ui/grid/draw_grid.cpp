/*
 * Turns the grid's virtual hooks into events, passing itself as the sender; the queries hand a
 * local variable to the handler by reference and return what it leaves there.
 */
#include "platform/ui/grid/draw_grid.h"

#include "platform/ui/grid/grid_publishing.h"

PR_PUBLISH(TDrawGrid) { PublishGrid(p); }

void TDrawGrid::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDrawGrid::SelectCell(Integer ACol, Integer ARow) {
  // A handler vetoes the selection by clearing this; one that leaves it alone lets the cell be
  // selected.
  bool canSelect = true;
  OnSelectCell(this, ACol, ARow, canSelect);
  return canSelect;
}

void TDrawGrid::ColumnMoved(Integer FromIndex, Integer ToIndex) { OnColumnMoved(this, FromIndex, ToIndex); }

void TDrawGrid::RowMoved(Integer FromIndex, Integer ToIndex) { OnRowMoved(this, FromIndex, ToIndex); }

void TDrawGrid::TopLeftChanged() { OnTopLeftChanged(this); }

std::string TDrawGrid::GetEditMask(Integer ACol, Integer ARow) {
  // A handler that sets nothing yields an empty mask.
  std::string value;
  OnGetEditMask(this, ACol, ARow, value);
  return value;
}

std::string TDrawGrid::GetEditText(Integer ACol, Integer ARow) {
  std::string value;
  OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TDrawGrid::SetEditText(Integer ACol, Integer ARow, const std::string& Value) {
  OnSetEditText(this, ACol, ARow, Value);
}
