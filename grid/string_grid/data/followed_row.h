// TFollowedRow: a cell's row of the string grid followed through the grid's row operations while a
// handler the grid calls may change the rows (an edit's validation: the edited text belongs to its
// own row wherever the handler put it).  Rows are real rows (hiding and showing leave them as they
// are): rows inserted at or above it move it down, rows removed above it move it up, its own
// removal, or a row count that cuts it off, leaves it gone; swaps and moves carry it.  A sort that
// swaps one column's cells only (SingleColumn) carries it when that is its column.
//
// TFollowedRows: the rows the grid follows at a moment (usually none), each told of every row
// operation; a Scope follows one for its length.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/runtime/types.h"

class TFollowedRow {
 public:
  TFollowedRow(Integer ACol, Integer ARealRow) : col_(ACol), row_(ARealRow) {}

  Integer Col() const { return col_; }
  // The real row; meaningless once Gone.
  Integer Row() const { return row_; }
  bool Gone() const { return row_ < 0; }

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
    if (row_ == ARealRow1) row_ = ARealRow2;
    else if (row_ == ARealRow2) row_ = ARealRow1;
  }
  void CellsSwapped(Integer ACol, Integer ARealRow1, Integer ARealRow2) {
    if (ACol == col_) RowsSwapped(ARealRow1, ARealRow2);
  }
  // One row moved to ToRealRow, those between shifting by one (a list move).
  void RowMoved(Integer FromRealRow, Integer ToRealRow) {
    if (Gone()) return;
    if (row_ == FromRealRow) row_ = ToRealRow;
    else if (FromRealRow < row_ && row_ <= ToRealRow) --row_;
    else if (ToRealRow <= row_ && row_ < FromRealRow) ++row_;
  }
  // The grid holds RealRowCount rows now.
  void RowsCut(Integer RealRowCount) {
    if (row_ >= RealRowCount) row_ = -1;
  }

 private:
  Integer col_;
  Integer row_;
};

class TFollowedRows {
 public:
  bool Empty() const { return rows_.empty(); }
  // Tells every followed row of one change: Tell<&TFollowedRow::RowsInserted>(row, count).
  template <auto Change, typename... Args>
  void Tell(const Args&... Arguments) {
    for (TFollowedRow* row : rows_) (row->*Change)(Arguments...);
  }

  class Scope {
   public:
    Scope(TFollowedRows& Rows, TFollowedRow& Row) : rows_(Rows), row_(&Row) { rows_.rows_.push_back(row_); }
    ~Scope() { std::erase(rows_.rows_, row_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TFollowedRows& rows_;
    TFollowedRow* row_;
  };

 private:
  std::vector<TFollowedRow*> rows_;
};
