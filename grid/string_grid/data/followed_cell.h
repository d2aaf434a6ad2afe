// TFollowedCell: a cell of the string grid followed through the grid's row and column operations
// while a handler the grid calls may change them (an edit's validation: the edited text belongs to
// its own cell wherever the handler put it).  Rows are real rows (hiding and showing leave them as
// they are): rows inserted at or above it move it down, rows removed above it move it up, its own
// removal, or a row count that cuts it off, leaves it gone; swaps and moves carry it.  A sort that
// swaps one column's cells only (SingleColumn) carries it when that is its column.  Columns (no
// column is ever hidden: display and real columns are one) shift, move and go the same way.  A
// load of the grid takes every cell away, a clear of the program's the cells it empties.
//
// TFollowedCells: the cells the grid follows at a moment (usually none), each told of every row
// and column operation; a Scope follows one for its length.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/runtime/types.h"

class TFollowedCell {
 public:
  TFollowedCell(Integer ACol, Integer ARealRow) : col_(ACol), row_(ARealRow) {}

  // The column and the real row; meaningless once Gone.
  Integer Col() const { return col_; }
  Integer Row() const { return row_; }
  bool Gone() const { return row_ < 0; }

  // ---- Rows ----
  void RowsInserted(Integer FromRealRow, Integer ACount) {
    if (!Gone() && row_ >= FromRealRow) row_ += ACount;
  }
  // RealRows ascending, each removed.
  void RowsRemoved(const std::vector<Integer>& RealRows) {
    if (Gone()) return;
    const auto below = std::lower_bound(RealRows.begin(), RealRows.end(), row_);
    row_ = below != RealRows.end() && *below == row_ ? -1 : row_ - static_cast<Integer>(below - RealRows.begin());
  }
  void RowsSwapped(Integer ARealRow1, Integer ARealRow2) {
    if (Gone()) return;
    if (row_ == ARealRow1) row_ = ARealRow2;
    else if (row_ == ARealRow2) row_ = ARealRow1;
  }
  void CellsSwapped(Integer ACol, Integer ARealRow1, Integer ARealRow2) {
    if (ACol == col_) RowsSwapped(ARealRow1, ARealRow2);
  }
  // One row moved to ToRealRow, those between shifting by one (a list move).
  void RowMoved(Integer FromRealRow, Integer ToRealRow) {
    if (!Gone()) row_ = IndexAfterMove(row_, FromRealRow, ToRealRow);
  }

  // ---- Columns ----
  void ColsInserted(Integer FromCol, Integer ACount) {
    if (!Gone() && col_ >= FromCol) col_ += ACount;
  }
  void ColsRemoved(Integer FromCol, Integer ACount) {
    if (Gone() || col_ < FromCol) return;
    if (col_ < FromCol + ACount) row_ = -1;
    else col_ -= ACount;
  }
  void ColMoved(Integer FromCol, Integer ToCol) {
    if (!Gone()) col_ = IndexAfterMove(col_, FromCol, ToCol);
  }

  // The grid holds RealRowCount rows and ColCount columns now: a cell past them went.
  void Cut(Integer ColCount, Integer RealRowCount) {
    if (col_ >= ColCount || row_ >= RealRowCount) row_ = -1;
  }

  // ---- Contents ----
  // The grid was loaded anew (a file, a text stream, another grid): its rows are others now, and the
  // cell's own went with them.
  void Reloaded() { row_ = -1; }
  // The program emptied the columns FromCol..ToCol of the real row: a cell among them is its to
  // fill no more.
  void Cleared(Integer FromCol, Integer ToCol, Integer ARealRow) {
    if (row_ == ARealRow && col_ >= FromCol && col_ <= ToCol) row_ = -1;
  }

 private:
  static Integer IndexAfterMove(Integer Index, Integer From, Integer To) {
    if (Index == From) return To;
    if (From < Index && Index <= To) return Index - 1;
    if (To <= Index && Index < From) return Index + 1;
    return Index;
  }

  Integer col_;
  Integer row_;
};

class TFollowedCells {
 public:
  bool Empty() const { return cells_.empty(); }
  // Tells every followed cell of one change: Tell<&TFollowedCell::RowsInserted>(row, count).
  template <auto Change, typename... Args>
  void Tell(const Args&... Arguments) {
    for (TFollowedCell* cell : cells_) (cell->*Change)(Arguments...);
  }

  class Scope {
   public:
    Scope(TFollowedCells& Cells, TFollowedCell& Cell) : cells_(Cells), cell_(&Cell) { cells_.cells_.push_back(cell_); }
    ~Scope() { std::erase(cells_.cells_, cell_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TFollowedCells& cells_;
    TFollowedCell* cell_;
  };

 private:
  std::vector<TFollowedCell*> cells_;
};
