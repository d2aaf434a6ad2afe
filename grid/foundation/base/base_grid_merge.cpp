// TBaseGrid: merged ranges (recorded in the cells' properties), the base-cell rule, the geometry of
// cells in and out of view, and repainting a cell's range.
#include "grid/foundation/base/base_grid.h"

#include <algorithm>
#include <cassert>

#include "grid/foundation/base/cell_properties.h"
#include "platform/user/painting/painting.h"

namespace {

// Sums of column widths or row heights over [From, To).
template <class Extent>
Integer SumExtents(Integer From, Integer To, Extent extent) {
  // An empty or reversed range adds nothing, so the left edge of column 0 comes out as 0.
  Integer sum = 0;
  for (Integer i = From; i < To; ++i) sum += extent(i);
  return sum;
}

TRect UnionOf(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

}  // namespace

// ---- Ranges ----

void TBaseGrid::SetSpans(Integer ACol, Integer ARow, bool IsBase, Integer SpanX, Integer SpanY) {
  // The result is used without a null test, unlike that of PropertiesAt, so callers must pass a
  // cell inside the grid.
  TCellProperties* props = GetCellProperties(ACol, ARow);
  props->SetIsBaseCell(IsBase);
  props->SetCellSpanX(SpanX);
  props->SetCellSpanY(SpanY);
}

void TBaseGrid::RepaintRange(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
  // After a merge these calls all invalidate the same rectangle, since RepaintCell widens to the
  // range; after a split they invalidate the cells one by one.
  for (Integer col = FromCol; col <= ToCol; ++col)
    for (Integer row = FromRow; row <= ToRow; ++row) RepaintCell(col, row);
}

void TBaseGrid::MergeCells(Integer ACol, Integer ARow, Integer NumCols, Integer NumRows) {
  if (NumCols < 1 || NumRows < 1) return;
  const Integer lastCol = ACol + NumCols - 1;
  const Integer lastRow = ARow + NumRows - 1;
  // A range reaching outside the grid raises the index error before any cell changes.
  GetRawCellObject(ACol, ARow);
  // The two opposite corners are enough: the other cells of the range lie between them.
  GetRawCellObject(lastCol, lastRow);
  // A range that is only partly overwritten would keep cells pointing at a base that is gone, so
  // ranges already here must fit wholly inside the new one. The check exists only in builds
  // without NDEBUG.
  assert(RangesMetLieWithin(ACol, ARow, lastCol, lastRow));
  for (Integer col = ACol; col <= lastCol; ++col) {
    for (Integer row = ARow; row <= lastRow; ++row) {
      const bool isBase = col == ACol && row == ARow;
      // The spans mean two things: in the base cell the extent minus one, in a covered cell the
      // distance back to the base. Merging 3 columns by 2 rows at (2, 3) gives the base 2 and 1;
      // the covered cell (4, 4) also gets 2 and 1, which lead back to (4 - 2, 4 - 1) = (2, 3).
      SetSpans(col, row, isBase, isBase ? NumCols - 1 : col - ACol, isBase ? NumRows - 1 : row - ARow);
    }
  }
  AssertRangeSound(ACol, ARow);
  RepaintRange(ACol, ARow, lastCol, lastRow);
}

void TBaseGrid::SplitCells(Integer ACol, Integer ARow) {
  // ACol and ARow may name a covered cell; the whole range is split either way.
  const TPoint base = GetCellProperties(ACol, ARow)->ResolveBaseCell(ACol, ARow);
  const TCellProperties* baseProps = GetCellProperties(base.X, base.Y);
  // Splitting a range that is not sound would leave cells pointing at a base cell that is no
  // longer one.
  if (baseProps->CellSpanX() >= 0) AssertRangeSound(base.X, base.Y);
  // For a cell in no range the spans are -1, so lastCol is base.X - 1, the loops below do not run
  // and nothing is repainted.
  const Integer lastCol = base.X + baseProps->CellSpanX();
  const Integer lastRow = base.Y + baseProps->CellSpanY();
  for (Integer col = base.X; col <= lastCol; ++col)
    for (Integer row = base.Y; row <= lastRow; ++row) SetSpans(col, row, true, -1, -1);
  RepaintRange(base.X, base.Y, lastCol, lastRow);
}

// ---- Soundness ----

void TBaseGrid::AssertRangeSound([[maybe_unused]] Integer ACol, [[maybe_unused]] Integer ARow) const {
#ifndef NDEBUG
  const TCellProperties* base = PropertiesAt(ACol, ARow);
  assert(base != nullptr && base->IsBaseCell() && base->CellSpanX() >= 0 && base->CellSpanY() >= 0);
  // A range may reach past the grid after the column or row count was lowered; only the part still
  // inside is checked.
  const Integer lastCol = std::min(ACol + base->CellSpanX(), ColCount() - 1);
  const Integer lastRow = std::min(ARow + base->CellSpanY(), RowCount() - 1);
  for (Integer col = ACol; col <= lastCol; ++col) {
    for (Integer row = ARow; row <= lastRow; ++row) {
      if (col == ACol && row == ARow) continue;
      const TCellProperties* covered = PropertiesAt(col, row);
      assert(covered != nullptr && !covered->IsBaseCell() && covered->CellSpanX() == col - ACol &&
             covered->CellSpanY() == row - ARow);
    }
  }
#endif
}

#ifndef NDEBUG
bool TBaseGrid::RangesMetLieWithin(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) const {
  for (Integer col = FromCol; col <= ToCol; ++col) {
    for (Integer row = FromRow; row <= ToRow; ++row) {
      const TCellProperties* props = PropertiesAt(col, row);
      // No properties or a span of -1 means the cell belongs to no range and cannot conflict.
      if (props == nullptr || props->CellSpanX() < 0) continue;
      const TPoint base = props->ResolveBaseCell(col, row);
      const TCellProperties* baseProps = PropertiesAt(base.X, base.Y);
      // Both ends of the old range are compared, as it may start before the new one or run on
      // beyond it. With new columns 2 to 4, an old range over columns 4 and 5 fails because 4 + 1
      // > 4.
      if (baseProps == nullptr || base.X < FromCol || base.Y < FromRow || base.X + baseProps->CellSpanX() > ToCol ||
          base.Y + baseProps->CellSpanY() > ToRow)
        return false;
    }
  }
  return true;
}
#endif

// Each covered cell lies within the extent of the base cell it points at, and each base cell's
// range points back at it: so no cell belongs to two ranges.
void TBaseGrid::AssertMergesSound() const {
#ifndef NDEBUG
  for (Integer row = 0; row < RowCount(); ++row) {
    for (Integer col = 0; col < ColCount(); ++col) {
      const TCellProperties* props = PropertiesAt(col, row);
      if (props == nullptr) continue;
      // The spans are negative together or not at all: GetCellSpan treats one -1 as no range,
      // while CellSpanRect needs both to be -1 for that.
      assert((props->CellSpanX() < 0) == (props->CellSpanY() < 0));
      if (props->IsBaseCell()) {
        if (props->CellSpanX() >= 0) AssertRangeSound(col, row);
        continue;
      }
      // A distance larger than the cell's own column or row would put the base at a negative index
      // in the lookup below.
      assert(props->CellSpanX() >= 0 && props->CellSpanX() <= col && props->CellSpanY() <= row);
      const TCellProperties* base = PropertiesAt(col - props->CellSpanX(), row - props->CellSpanY());
      assert(base != nullptr && base->IsBaseCell() && base->CellSpanX() >= props->CellSpanX() &&
             base->CellSpanY() >= props->CellSpanY());
    }
  }
#endif
}

TPoint TBaseGrid::GetBaseCell(Integer ACol, Integer ARow) const {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  return props != nullptr ? props->ResolveBaseCell(ACol, ARow) : TPoint{ACol, ARow};
}

// A cell without properties, or in no range, counts as its own base, so true does not mean that
// the cell is merged.
bool TBaseGrid::IsBaseCell(Integer ACol, Integer ARow) const {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  return props == nullptr || props->IsBaseCell();
}

// A range of one cell has spans 0 and 0 and does not count as merged. A covered cell does, since
// it is at least one column or row away from its base.
bool TBaseGrid::IsMergedCell(Integer ACol, Integer ARow) const {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  return props != nullptr && (props->CellSpanX() >= 1 || props->CellSpanY() >= 1);
}

bool TBaseGrid::IsCoveredCell(Integer ACol, Integer ARow) const {
  // IsMergedCell is true only when the properties exist, so the second lookup can be dereferenced.
  return IsMergedCell(ACol, ARow) && !PropertiesAt(ACol, ARow)->IsBaseCell();
}

bool TBaseGrid::IsColSpanned(Integer ACol, Integer ARow) const {
  return HasCellProperties(ACol, ARow) && GetCellSpan(ACol, ARow).X > 0;
}

bool TBaseGrid::IsRowSpanned(Integer ACol, Integer ARow) const {
  return HasCellProperties(ACol, ARow) && GetCellSpan(ACol, ARow).Y > 0;
}

// For a covered cell this returns the extent held by its base, not the cell's own distance to it,
// so the cells of a sound range give the same answer.
TPoint TBaseGrid::GetCellSpan(Integer ACol, Integer ARow) const {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  if (props == nullptr || props->CellSpanX() == -1 || props->CellSpanY() == -1) return TPoint{0, 0};
  const TPoint base = props->ResolveBaseCell(ACol, ARow);
  const TCellProperties* baseProps = PropertiesAt(base.X, base.Y);
  if (baseProps == nullptr) return TPoint{0, 0};   // a range whose base cell lost its properties
  return TPoint{baseProps->CellSpanX(), baseProps->CellSpanY()};
}

// Columns where either row lies in no range taller than one row are skipped, and with no column
// left the result is false. If column 0 merges rows 2 to 4, rows 2 and 4 share it; if column 1
// also merges rows 2 to 3 and rows 4 to 5, its bases 2 and 4 differ and the result is false.
bool TBaseGrid::RowsShareMergedRanges(Integer RowA, Integer RowB) const {
  bool counted = false;
  for (Integer col = 0; col < ColCount(); ++col) {
    if (GetCellSpan(col, RowA).Y <= 0 || GetCellSpan(col, RowB).Y <= 0) continue;
    if (GetBaseCell(col, RowA).Y != GetBaseCell(col, RowB).Y) return false;
    counted = true;
  }
  return counted;
}

void TBaseGrid::SnapToBaseCell() {
  if (!HasCellProperties(Col(), Row())) return;
  // Both coordinates come from one lookup, made before SetCol changes the current cell.
  const TPoint base = GetBaseCell(Col(), Row());
  SetCol(base.X);
  SetRow(base.Y);
}

// ---- Geometry ----

Integer TBaseGrid::FixedColsWidth() const {
  return SumExtents(0, FixedCols(), [this](Integer i) { return ColWidths(i); });
}

Integer TBaseGrid::FixedRowsHeight() const {
  return SumExtents(0, FixedRows(), [this](Integer i) { return RowHeights(i); });
}

// Sums the widths and heights before the cell, so cells scrolled out of view get a rectangle too,
// possibly with negative coordinates.
TRect TBaseGrid::VirtualCellRect(Integer ACol, Integer ARow) {
  const auto width = [this](Integer i) { return ColWidths(i); };
  const auto height = [this](Integer i) { return RowHeights(i); };
  Integer x = SumExtents(0, ACol, width);
  Integer y = SumExtents(0, ARow, height);
  // Normal cells move with the scrolled view; the first cell in view sits at its CellRect.
  const TRect origin = CellRect(LeftCol(), TopRow());
  // Fixed cells keep the plain sum. With columns 50 wide, one of them fixed, LeftCol 3 and that
  // column drawn at 50, column 1 gets 50 + 50 - 150 = -50.
  if (ACol >= FixedCols()) x += origin.Left - SumExtents(0, LeftCol(), width);
  if (ARow >= FixedRows()) y += origin.Top - SumExtents(0, TopRow(), height);
  return TRect{x, y, x + ColWidths(ACol), y + RowHeights(ARow)};
}

TRect TBaseGrid::CellSpanRect(Integer ACol, Integer ARow) {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  // A covered cell yields the rectangle of its whole range, which is why repainting one cell of a
  // range repaints all of it.
  if (props != nullptr && (props->CellSpanX() != -1 || props->CellSpanY() != -1)) {
    const TPoint base = props->ResolveBaseCell(ACol, ARow);
    const TCellProperties* baseProps = PropertiesAt(base.X, base.Y);
    const TPoint span = baseProps != nullptr ? TPoint{baseProps->CellSpanX(), baseProps->CellSpanY()} : TPoint{0, 0};
    // Kept inside the grid, so a range cut by a lower count still paints.
    const TPoint last{std::clamp(base.X + span.X, base.X, ColCount() - 1),
                      std::clamp(base.Y + span.Y, base.Y, RowCount() - 1)};
    // The base and the last cell are opposite corners, so their union spans the range even when
    // one of them is out of view.
    return UnionOf(VirtualCellRect(base.X, base.Y), VirtualCellRect(last.X, last.Y));
  }
  if (props != nullptr && props->Control() != nullptr) return VirtualCellRect(ACol, ARow);
  const TRect rect = CellRect(ACol, ARow);
  // An empty rectangle is passed on as it is; adding the width and height below would turn it into
  // a visible area at the top left.
  if (rect == TRect{}) return rect;
  return TRect{rect.Left, rect.Top, rect.Left + ColWidths(ACol), rect.Top + RowHeights(ARow)};
}

TPoint TBaseGrid::MergedCellExtent(Integer ACol, Integer ARow) {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  TRect rect;
  if (props == nullptr || (props->CellSpanX() == -1 && props->CellSpanY() == -1)) {
    rect = VirtualCellRect(ACol, ARow);
  } else {
    const TPoint base = props->ResolveBaseCell(ACol, ARow);
    const TPoint span = GetCellSpan(ACol, ARow);
    rect = UnionOf(VirtualCellRect(base.X, base.Y), VirtualCellRect(base.X + span.X, base.Y + span.Y));
  }
  // Only the size is returned; the position served just to join the two corner cells.
  return TPoint{rect.Width(), rect.Height()};
}

void TBaseGrid::RepaintCell(Integer ACol, Integer ARow) {
  if (!HandleAllocated()) return;
  const TRect rect = CellSpanRect(ACol, ARow);
  // This only marks the area as invalid, background included; the drawing follows with the next
  // paint message.
  InvalidateRect(WindowHandle(), &rect, TRUE);
}
