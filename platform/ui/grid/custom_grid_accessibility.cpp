// TCustomGrid: the cells a screen reader meets, as items of the grid's window.
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/ui/grid/custom_grid.h"

namespace {

// The columns (or rows) in view, in order: the fixed ones, then from the first scrolled one while
// a cell of it shows (a partly shown last one included).
template <class Shows>
std::vector<Integer> LinesInView(Integer Fixed, Integer First, Integer Count, Shows CellShows) {
  std::vector<Integer> found;
  for (Integer i = 0; i < Fixed && i < Count; ++i)
    if (CellShows(i)) found.push_back(i);
  for (Integer i = First; i < Count && CellShows(i); ++i) found.push_back(i);
  return found;
}

struct TCellsInView {
  std::vector<Integer> cols, rows;
};

TCellsInView CellsInView(TCustomGrid& Grid) {
  const Integer anyRow = Grid.FixedRows() > 0 ? 0 : Grid.TopRow();
  const Integer anyCol = Grid.FixedCols() > 0 ? 0 : Grid.LeftCol();
  auto shows = [](const TRect& r) { return r.Right > r.Left && r.Bottom > r.Top; };
  TCellsInView view;
  view.cols = LinesInView(Grid.FixedCols(), Grid.LeftCol(), Grid.ColCount(),
                     [&](Integer c) { return shows(Grid.CellRect(c, anyRow)); });
  view.rows = LinesInView(Grid.FixedRows(), Grid.TopRow(), Grid.RowCount(),
                     [&](Integer r) { return shows(Grid.CellRect(anyCol, r)); });
  return view;
}

}  // namespace

Integer TCustomGrid::AccessibleItemCount() {
  const TCellsInView view = CellsInView(*this);
  return Integer(view.cols.size() * view.rows.size());
}

bool TCustomGrid::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  const TCellsInView view = CellsInView(*this);
  if (Index < 0 || view.cols.empty() || std::size_t(Index) >= view.cols.size() * view.rows.size()) return false;
  const Integer col = view.cols[std::size_t(Index) % view.cols.size()];
  const Integer row = view.rows[std::size_t(Index) / view.cols.size()];
  TAccDescription& d = Item.Description;
  d.Role = ROLE_SYSTEM_CELL;
  d.Name = Cp874ToUtf16(AccessibleCellText(col, row));
  d.State = STATE_SYSTEM_SELECTABLE;
  if (col == Col() && row == Row()) d.State |= STATE_SYSTEM_SELECTED | (Focused() ? STATE_SYSTEM_FOCUSED : 0);
  Item.Bounds = CellRect(col, row);
  return true;
}
