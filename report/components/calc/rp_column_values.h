// TrpColumnValues: the values a page or column total keeps for each column of a report whose columns
// fill left to right, where the columns of a row take turns.  The total calculates and prints with
// the values it holds in its own members; this keeps those of the other columns, and swaps them in
// as the column changes.  A total and a variable share it, each with its own values.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpCustomReport;

// Report's detail band fills two or more columns left to right.
bool ColumnsFillLeftToRight(const TrpCustomReport* Report);

template <class Values>
class TrpColumnValues {
 public:
  // Columns of cleared values (none: the total is not kept per column); no column held.
  void Clear(std::size_t Columns) {
    kept_.assign(Columns, Values{});
    held_ = -1;
  }
  bool Empty() const { return kept_.empty(); }
  std::size_t Count() const { return kept_.size(); }
  Values& operator[](std::size_t Column) { return kept_[Column]; }
  const Values& operator[](std::size_t Column) const { return kept_[Column]; }

  // Makes Column the one Held holds, keeping Held's values as those of the column held before;
  // nothing for the column already held or one outside the list.  Answers whether Held changed.
  bool Select(Integer Column, Values& Held) {
    if (Column == held_ || Column < 0 || Column >= static_cast<Integer>(kept_.size())) return false;
    Keep(Held);
    Held = kept_[static_cast<std::size_t>(Column)];
    held_ = Column;
    return true;
  }
  // Held's values into the place of the column held (before they are saved).
  void Keep(const Values& Held) {
    if (held_ >= 0) kept_[static_cast<std::size_t>(held_)] = Held;
  }
  // Every column's values are those kept here now (read back from a cache record): the next column
  // selected takes its own.
  void Release() { held_ = -1; }

 private:
  std::vector<Values> kept_;
  Integer held_ = -1;
};
