// TProStringGrid: the ends of sizing columns and rows with the mouse (the platform grid's drag of a
// normal column or row, and the grid's own sizing of fixed ones), the follow-ups of every change of
// widths and heights, and the columns that follow the grid's width (ColumnSize.SynchWithGrid).
#include <algorithm>
#include <cmath>

#include "grid/string_grid/data/control_list.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/mouse_actions.h"

namespace {

// Extent x New / Start, rounded (halves to even).
Integer Scaled(Integer Extent, Integer New, Integer Start) {
  return Integer(std::nearbyint(double(Extent) * New / Start));
}

}   // namespace

void TProStringGrid::DoUpdateColumnSize(Integer ACol, Integer& AWidth) { OnUpdateColumnSize(this, ACol, AWidth); }

// There is no row event: the row's height goes through OnUpdateColumnSize with the row's index.
void TProStringGrid::DoUpdateRowSize(Integer ARow, Integer& AHeight) { OnUpdateColumnSize(this, ARow, AHeight); }

// ---- Ends of a sizing by the mouse ----

void TProStringGrid::ColumnSizedByDrag(Integer ACol, Integer StartWidth) {
  const Integer width = ColWidths(ACol);
  if (mouseActions_->AllColumnSize() && StartWidth > 0)
    for (Integer col = FixedCols(); col < ColCount() - FixedRightCols(); ++col)
      if (col != ACol) SetColWidths(col, Scaled(ColWidths(col), width, StartWidth));
  EndColumnSizing(ACol);
}

void TProStringGrid::RowSizedByDrag(Integer ARow, Integer StartHeight) {
  const Integer height = RowHeights(ARow);
  if (mouseActions_->AllRowSize() && StartHeight > 0)
    for (Integer row = FixedRows(); row < RowCount() - FixedFooters(); ++row)
      if (row != ARow) SetRowHeights(row, Scaled(RowHeights(row), height, StartHeight));
  EndRowSizing(ARow);
}

void TProStringGrid::EndColumnSizing(Integer ACol) {
  OnEndColumnSize(this, ACol);
  Integer width = ColWidths(ACol);
  DoUpdateColumnSize(ACol, width);
  if (width != ColWidths(ACol)) SetColWidths(ACol, width);
}

void TProStringGrid::EndRowSizing(Integer ARow) {
  OnEndRowSize(this, ARow);
  Integer height = RowHeights(ARow);
  DoUpdateRowSize(ARow, height);
  if (height != RowHeights(ARow)) SetRowHeights(ARow, height);
}

// The grid's own sizing of a fixed column (row) ends where the line was released: the column's
// right edge (after its grid line) comes to the release point.
void TProStringGrid::EndFixedSizing(Integer X, Integer Y) {
  const TGridPointerState& p = pointer_;
  const Integer line = GridLineWidth();
  if (p.FixedColSizing && p.FixedSizingCol >= 0 && p.FixedSizingCol < ColCount()) {
    Integer left = 0;
    for (Integer col = 0; col < p.FixedSizingCol; ++col) left += ColWidths(col) + line;
    SetColWidths(p.FixedSizingCol, std::max(0, X - left - line));
    EndColumnSizing(p.FixedSizingCol);
  } else if (p.FixedRowSizing && p.FixedSizingRow >= 0 && p.FixedSizingRow < RowCount()) {
    Integer top = 0;
    for (Integer row = 0; row < p.FixedSizingRow; ++row) top += RowHeights(row) + line;
    SetRowHeights(p.FixedSizingRow, std::max(0, Y - top - line));
    EndRowSizing(p.FixedSizingRow);
  }
}

// ---- After every change of widths or heights ----

void TProStringGrid::PlaceEditControlOnCurrentCell() {
  if (activeEditControl_ == nullptr || !activeEditControl_->Visible()) return;
  const TRect cell = CellSpanRect(Col(), Row());
  const TRect& in = editControlInsets_;
  activeEditControl_->SetBounds(cell.Left + in.Left, cell.Top + in.Top, cell.Right + in.Right - cell.Left - in.Left,
                                cell.Bottom + in.Bottom - cell.Top - in.Top);
}

// The current cell's editor control moves onto the cell (keeping the place it took in the cell),
// a check-box cell shows no in-place editor, the footer follows the columns and the cell controls
// their cells.
void TProStringGrid::ColumnWidthsFollowUp() {
  PlaceEditControlOnCurrentCell();
  HideEditorOnCheckBox();
  if (floatingFooter_->Visible()) floatingFooter_->Invalidate();
  PlaceCellControls();
  if (columnSize_->Stretch() && ScrollProportional()) UpdateProportionalVert();
}

void TProStringGrid::RowHeightsChanged() {
  inherited::RowHeightsChanged();
  if (destroying_ || cellControls_ == nullptr) return;
  HideEditorOnCheckBox();
  PlaceCellControls();
}

void TProStringGrid::HideEditorOnCheckBox() {
  if (Col() < ColCount() && Row() < RowCount() && IsCheckBoxCell(RealCol(), Row())) HideEditor();
}

// ---- Columns that follow the grid's width ----

void TProStringGrid::SynchColumnsWithWidth() {
  const Integer width = Width();
  if (columnSize_->SynchWithGrid() && syncedWidth_ > 0 && width != syncedWidth_) {
    HideCellEdit();
    for (Integer col = 0; col < ColCount(); ++col) SetColWidths(col, Scaled(ColWidths(col), width, syncedWidth_));
  }
  syncedWidth_ = width;
}
