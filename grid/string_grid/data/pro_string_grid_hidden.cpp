// TProStringGrid: the hidden-row store, the row and column index mappings and the cell access by
// real row.
//
// The store's entries stand in ascending Idx, no index twice.  A hidden row's properties objects
// live in its entry's Items (as the strings' objects) and nowhere else: hiding detaches them from
// the grid's slots, showing puts them back, and freeing the grid frees what the store still holds.
// The column half (visibility flags, saved widths, the hidden column count) is kept but never
// changed: no operation of this system hides a column, so every column mapping is the identity.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/control_list.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/data/order_by_swaps.h"
#include "grid/string_grid/grid_update_lock.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/lists/collection.h"

namespace {

constexpr Integer kMappedColumns = 512;

}   // namespace

// ---- The store ----

TGridItem* TProStringGrid::HiddenEntry(Integer Index) const {
  return static_cast<TGridItem*>(hiddenRows_->Items(Index));
}

Integer TProStringGrid::NumHiddenRows() const { return hiddenRows_->Count(); }

// The entries stand in ascending Idx: the first not below the row, by halving.
Integer TProStringGrid::HiddenBelow(Integer ARealRow) const {
  Integer low = 0, high = NumHiddenRows();
  while (low < high) {
    const Integer middle = low + (high - low) / 2;
    if (HiddenEntry(middle)->Idx() < ARealRow) low = middle + 1;
    else high = middle;
  }
  return low;
}

Integer TProStringGrid::HiddenEntryOf(Integer ARealRow) const {
  const Integer position = HiddenBelow(ARealRow);
  return position < NumHiddenRows() && HiddenEntry(position)->Idx() == ARealRow ? position : -1;
}

bool TProStringGrid::IsHiddenRow(Integer ARow) const { return HiddenEntryOf(ARow) >= 0; }

void TProStringGrid::StoreRow(Integer ADisplayRow, Integer ARealRow) {
  auto* entry = static_cast<TGridItem*>(hiddenRows_->Add());
  entry->SetIdx(ARealRow);
  entry->SetHeight(RowHeights(ADisplayRow));
  TStringList* cells = entry->Items();
  cells->SetCapacity(AllColCount());
  for (Integer col = 0; col < AllColCount(); ++col) cells->AddObject(GetRawCellText(col, ADisplayRow), GetRawCellObject(col, ADisplayRow));
}

// The entries before Stored and those from it on each stand in ascending Idx; one merge of the two
// runs, made by exchanging entries, puts the whole store in order.
void TProStringGrid::MergeStoredRows(Integer Stored) {
  const Integer count = NumHiddenRows();
  std::vector<Integer> order;
  order.reserve(count);
  Integer older = 0, newer = Stored;
  while (older < Stored || newer < count) {
    const bool takeOlder = newer == count || (older < Stored && HiddenEntry(older)->Idx() < HiddenEntry(newer)->Idx());
    order.push_back(takeOlder ? older++ : newer++);
  }
  OrderBySwaps(order, [this](Integer A, Integer B) { HiddenEntry(A)->Exchange(*HiddenEntry(B)); });
  AssertHiddenRowsSound();
}

void TProStringGrid::RestoreRow(Integer Position, Integer ADisplayRow) {
  TGridItem* entry = HiddenEntry(Position);
  TStringList* cells = entry->Items();
  for (Integer col = 0; col < AllColCount(); ++col) {
    const bool stored = col < cells->Count();
    SetRawCellText(col, ADisplayRow, stored ? cells->Strings(col) : std::string());
    SetRawCellObject(col, ADisplayRow, stored ? cells->Objects(col) : nullptr);
  }
  // Cells of columns removed while the row was hidden have nowhere to go.
  for (Integer col = AllColCount(); col < cells->Count(); ++col) FreeDetachedProperties(cells->Objects(col));
  SetRowHeights(ADisplayRow, entry->Height());
  hiddenRows_->Delete(Position);
}

// The controls of hidden rows move with the rows' entries.
void TProStringGrid::ShiftHiddenRows(Integer FromRealRow, Integer Delta) {
  for (Integer i = HiddenBelow(FromRealRow); i < NumHiddenRows(); ++i)
    HiddenEntry(i)->SetIdx(HiddenEntry(i)->Idx() + Delta);
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    TCellControl* entry = cellControls_->GetControl(i);
    if (entry->RowHidden && entry->Row >= FromRealRow) entry->Row += Delta;
  }
  AssertHiddenRowsSound();
}

void TProStringGrid::ShiftHiddenRowsForMove(Integer FromRealRow, Integer ToRealRow) {
  const Integer low = std::min(FromRealRow, ToRealRow), high = std::max(FromRealRow, ToRealRow);
  const Integer step = FromRealRow < ToRealRow ? -1 : 1;
  for (Integer i = HiddenBelow(low); i < NumHiddenRows() && HiddenEntry(i)->Idx() < high; ++i)
    HiddenEntry(i)->SetIdx(HiddenEntry(i)->Idx() + step);
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    TCellControl* entry = cellControls_->GetControl(i);
    if (entry->RowHidden && low < entry->Row && entry->Row < high) entry->Row += step;
  }
  AssertHiddenRowsSound();
}

std::vector<Integer> TProStringGrid::RealRowsOf(Integer ADisplayRow, Integer ACount) const {
  std::vector<Integer> rows;
  if (NumHiddenRows() == 0 && followedCells_.Empty()) return rows;
  for (Integer i = 0; i < ACount; ++i) rows.push_back(DisplayToRealRow(ADisplayRow + i));
  return rows;
}

// Each entry moves up by the number of removed rows below it, so that hidden rows between removed
// shown rows keep their places too.
void TProStringGrid::CloseHiddenGaps(const std::vector<Integer>& RealRows) {
  for (Integer i = 0; i < NumHiddenRows(); ++i) {
    TGridItem* entry = HiddenEntry(i);
    const auto below = std::lower_bound(RealRows.begin(), RealRows.end(), entry->Idx()) - RealRows.begin();
    entry->SetIdx(entry->Idx() - static_cast<Integer>(below));
  }
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    TCellControl* entry = cellControls_->GetControl(i);
    if (!entry->RowHidden) continue;
    const auto below = std::lower_bound(RealRows.begin(), RealRows.end(), entry->Row) - RealRows.begin();
    entry->Row -= static_cast<Integer>(below);
  }
  AssertHiddenRowsSound();
}

void TProStringGrid::CellControlsToRealRows() {
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    TCellControl* entry = cellControls_->GetControl(i);
    if (!entry->RowHidden) entry->Row = DisplayToRealRow(entry->Row);
  }
}

void TProStringGrid::CellControlsToDisplayRows() {
  for (Integer i = 0; i < cellControls_->Count(); ++i) {
    TCellControl* entry = cellControls_->GetControl(i);
    entry->RowHidden = IsHiddenRow(entry->Row);
    if (!entry->RowHidden) entry->Row = RealToDisplayRow(entry->Row);
  }
}

void TProStringGrid::FreeHiddenRows() {
  for (Integer i = 0; i < NumHiddenRows(); ++i) {
    TStringList* cells = HiddenEntry(i)->Items();
    for (Integer col = 0; col < cells->Count(); ++col) FreeDetachedProperties(cells->Objects(col));
  }
  hiddenRows_->Clear();
  KeepDroppedStoredRows(0);
  AssertHiddenRowsSound();
}

void TProStringGrid::InsertHiddenCells(Integer ACol, Integer ACount) {
  for (Integer i = 0; i < NumHiddenRows(); ++i) {
    TStringList* cells = HiddenEntry(i)->Items();
    const Integer at = std::min(ACol, cells->Count());
    for (Integer n = 0; n < ACount; ++n) cells->InsertObject(at, "", nullptr);
  }
  AssertHiddenRowsSound();
}

void TProStringGrid::RemoveHiddenCells(Integer ACol, Integer ACount) {
  for (Integer i = 0; i < NumHiddenRows(); ++i) {
    TStringList* cells = HiddenEntry(i)->Items();
    for (Integer n = 0; n < ACount && ACol < cells->Count(); ++n) {
      FreeDetachedProperties(cells->Objects(ACol));
      cells->Delete(ACol);
    }
  }
  AssertHiddenRowsSound();
}

#ifndef NDEBUG
// Linear in the store's size, as the store operations are: the order of the entries, then the
// maps where the store begins and ends (a hidden row's display row is its real index less the
// entries before it; the shown rows next to it go to display and back unchanged).
void TProStringGrid::AssertHiddenRowsSound() const {
  const Integer count = NumHiddenRows();
  Integer previous = -1;
  for (Integer i = 0; i < count; ++i) {
    const Integer real = HiddenEntry(i)->Idx();
    assert(real > previous && "hidden rows: entries in strictly ascending real index from 0 on");
    previous = real;
  }
  if (count == 0) return;
  for (const Integer position : {Integer{0}, count - 1}) {
    const Integer real = HiddenEntry(position)->Idx();
    assert(RealToDisplayRow(real) == real - position && "hidden rows: a hidden row's display row");
    for (const Integer shown : {real - 1, real + 1}) {
      if (shown < 0 || IsHiddenRow(shown)) continue;
      assert(DisplayToRealRow(RealToDisplayRow(shown)) == shown && "hidden rows: real <-> display maps inverse");
    }
  }
}
#endif

// ---- Hiding ----

// The range's shown rows stand at consecutive display indexes: they go to the store as a list, in
// one walk over the rows.  The current row stays on its display row while that is a normal row.
void TProStringGrid::HideRows(Integer FromRow, Integer ToRow) {
  ToRow = std::min(ToRow, RowCount() + NumHiddenRows() - 1);
  if (FromRow < 0 || FromRow > ToRow) return;
  const Integer position = HiddenBelow(FromRow);
  const Integer shown = ToRow - FromRow + 1 - (HiddenBelow(ToRow + 1) - position);
  if (shown == 0) return;
  LinesChange lines(this);
  const Integer displayStart = FromRow - position;
  TIntList rows(-1, -1);
  for (Integer row = displayStart; row < displayStart + shown; ++row) rows.Add(row);
  {
    GridUpdateLock lock(this);
    const Integer oldRow = Row(), oldTopRow = TopRow();
    HideRowList(&rows);
    PlaceRowAfterRemoval(oldRow, oldTopRow, fixedFooters_);
  }
  CellsChanged(TRect{0, displayStart, ColCount() - 1, displayStart + shown});
}

// The listed rows are display indexes in ascending order; rows may be hidden already (contracted
// nodes).  One walk over the list beside the store gives each listed row its real index, one merge
// puts the new entries among the stored ones, one walk over the rows closes the grid up: linear in
// the rows.  The grid shows at least one row, and the footer row while the floating footer shows
// the last row (it is no data row): a list holding every shown row leaves the first of them, one
// holding the footer row leaves that.
void TProStringGrid::HideRowList(TIntList* List) {
  Integer first = 0, listed = List->Count();
  if (listed > 0 && floatingFooter_->ShowsLastRow() && List->GetItem(listed - 1) == RowCount() - 1) --listed;
  if (listed >= RowCount()) ++first;
  if (listed <= first) return;
  LinesChange lines(this);
  CellControlsToRealRows();
  const Integer stored = NumHiddenRows();
  Integer below = 0;   // the stored entries below the listed row's real index
  for (Integer i = first; i < listed; ++i) {
    const Integer row = List->GetItem(i);
    while (below < stored && HiddenEntry(below)->Idx() <= row + below) ++below;
    StoreRow(row, row + below);
  }
  MergeStoredRows(stored);
  std::vector<Integer> heights;
  for (Integer row = 0; row < RowCount(); ++row) heights.push_back(RowHeights(row));
  Integer next = first;
  Integer free = 0;
  for (Integer row = 0; row < RowCount(); ++row) {
    if (next < listed && List->GetItem(next) == row) {
      ++next;
      continue;
    }
    if (free != row) {
      CopyRow(row, free);
      SetRowHeights(free, heights[row]);
    }
    ++free;
  }
  DetachRows(free, RowCount() - 1);
  const Integer fixedRows = FixedRows();
  KeepDroppedStoredRows(NumHiddenRows());   // the rows that come back are built in their places
  SetRowCount(RowCount() - (listed - first));
  // Too few rows left: the class library lowered FixedRows; they come back with the rows.
  if (FixedRows() < fixedRows) loweredFixedRows_ = std::max(loweredFixedRows_, fixedRows);
  CellControlsToDisplayRows();
}

// After rows came back: the store keeps no more dropped rows than rows may still come back, and
// FixedRows are as they were before hiding lowered them, once the rows shown hold them again.
void TProStringGrid::RowsShownAgain() {
  KeepDroppedStoredRows(NumHiddenRows());
  RaiseLoweredFixedRows();
}

void TProStringGrid::RaiseLoweredFixedRows() {
  if (loweredFixedRows_ == 0 || loweredFixedRows_ >= RowCount()) return;
  const Integer fixedRows = std::exchange(loweredFixedRows_, 0);
  if (FixedRows() < fixedRows) TBaseGrid::SetFixedRows(fixedRows);
}

// ---- Showing ----

void TProStringGrid::UnHideRowsAll() {
  const Integer hidden = NumHiddenRows();
  if (hidden == 0) return;
  LinesChange lines(this);
  CellControlsToRealRows();
  Integer shown = RowCount() - 1;
  SetRowCount(RowCount() + hidden);
  Integer entry = hidden - 1;
  for (Integer position = RowCount() - 1; position >= 0 && entry >= 0; --position) {
    if (shown < 0 || HiddenEntry(entry)->Idx() >= position) {
      RestoreRow(entry--, position);
    } else {
      CopyRow(shown, position);
      SetRowHeights(position, RowHeights(shown--));
    }
  }
  AssertHiddenRowsSound();
  CellControlsToDisplayRows();
  RowsShownAgain();
}

void TProStringGrid::UnHideRows(Integer FromRow, Integer ToRow) {
  Integer position = HiddenEntryOf(FromRow);
  if (position < 0) return;
  LinesChange lines(this);
  CellControlsToRealRows();
  while (position < NumHiddenRows() && HiddenEntry(position)->Idx() <= ToRow) {
    const Integer displayRow = HiddenEntry(position)->Idx() - position;
    InsertEmptyRows(displayRow, 1, false);
    RestoreRow(position, displayRow);
  }
  AssertHiddenRowsSound();
  CellControlsToDisplayRows();
  RowsShownAgain();
}

// ---- Index mappings ----

// Entry e lies below the real row of display row d exactly when Idx - e <= d (Idx - e never falls
// along the store): the count of such entries, by halving, is what d lacks of its real index.
Integer TProStringGrid::DisplayToRealRow(Integer ARow) const {
  Integer low = 0, high = NumHiddenRows();
  while (low < high) {
    const Integer middle = low + (high - low) / 2;
    if (HiddenEntry(middle)->Idx() - middle <= ARow) low = middle + 1;
    else high = middle;
  }
  return ARow + low;
}

Integer TProStringGrid::RealToDisplayRow(Integer ARow) const { return ARow - HiddenBelow(ARow); }

Integer TProStringGrid::DisplToRealCol(Integer ACol) const {
  if (ACol >= kMappedColumns || hiddenColCount_ == 0) return ACol;
  Integer visible = 0;
  for (Integer col = 0; col < kMappedColumns; ++col) {
    if (!visibleCols_[col]) continue;
    if (visible == ACol) return col;
    ++visible;
  }
  return 0;
}

Integer TProStringGrid::RealToDisplCol(Integer ACol) const {
  if (ACol >= kMappedColumns || hiddenColCount_ == 0) return ACol;
  return ACol - static_cast<Integer>(std::count(visibleCols_, visibleCols_ + ACol, false));
}

bool TProStringGrid::IsHiddenColumn(Integer ACol) const {
  return ACol >= 0 && ACol < kMappedColumns && !visibleCols_[ACol];
}

Integer TProStringGrid::GetRealColWidth(Integer ACol) {
  if (IsHiddenColumn(ACol)) return savedColWidths_[ACol];
  return ColWidths(RealToDisplCol(ACol));
}

void TProStringGrid::SetRealColWidth(Integer ACol, Integer Width) {
  if (ACol >= 0 && ACol < kColumnFlags) savedColWidths_[ACol] = static_cast<SmallInt>(Width);
  if (!IsHiddenColumn(ACol)) SetColWidths(RealToDisplCol(ACol), Width);
}

// ---- Cells by real row ----

std::string TProStringGrid::GetCellTextInclHidden(Integer ACol, Integer ARealRow) {
  const Integer position = HiddenEntryOf(ARealRow);
  if (position < 0) return GetCellText(ACol, RealToDisplayRow(ARealRow));
  TStringList* cells = HiddenEntry(position)->Items();
  std::string text = ACol >= 0 && ACol < cells->Count() ? cells->Strings(ACol) : std::string();
  DoGetDisplText(ACol, ARealRow, text);
  return text;
}

void TProStringGrid::SetHiddenCellText(Integer ACol, Integer ARealRow, const std::string& Text) {
  TStringList* cells = GetRowItems(ARealRow);
  if (cells != nullptr && ACol >= 0 && ACol < cells->Count()) cells->SetStrings(ACol, Text);
}

TStringList* TProStringGrid::GetRowItems(Integer ARealRow) const {
  const Integer position = HiddenEntryOf(ARealRow);
  return position < 0 ? nullptr : HiddenEntry(position)->Items();
}

double TProStringGrid::GetAllFloats(Integer ACol, Integer ARealRow) {
  return ReadFloat(GetCellTextInclHidden(ACol, ARealRow));
}

std::u16string TProStringGrid::GetWideCells(Integer ACol, Integer ARow) {
  return DecodeWideCellText(GetCellText(ACol, ARow));
}

void TProStringGrid::SetWideCells(Integer ACol, Integer ARow, const std::u16string& Value) {
  SetRawCellText(ACol, ARow, EncodeWideCellText(Value));
}

// ---- Node marks ----

// As bringing every contracted row back does: every node from the first normal row on is marked
// expanded.
void TProStringGrid::MarkNodesExpanded() {
  for (Integer row = FixedRows(); row < RowCount(); ++row)
    if (GetCellType(0, row) == ctNode) GetCellGraphic(0, row)->SetCellBoolean(false);
}

// ---- Column flags ----

void TProStringGrid::MoveColumnFlags(Integer ACol, Integer Delta) {
  if (ACol < 0 || ACol >= kColumnFlags || Delta == 0) return;
  const Integer count = std::min(std::abs(Delta), kColumnFlags - ACol);
  bool* flags = visibleCols_ + ACol;
  SmallInt* widths = savedColWidths_ + ACol;
  const Integer length = kColumnFlags - ACol;
  if (Delta > 0) {
    std::move_backward(flags, flags + length - count, flags + length);
    std::move_backward(widths, widths + length - count, widths + length);
    std::fill(flags, flags + count, true);
    std::fill(widths, widths + count, SmallInt{0});
  } else {
    std::move(flags + count, flags + length, flags);
    std::move(widths + count, widths + length, widths);
    std::fill(flags + length - count, flags + length, true);
    std::fill(widths + length - count, widths + length, SmallInt{0});
  }
}
