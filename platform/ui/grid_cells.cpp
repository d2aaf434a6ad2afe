#include "platform/ui/grid_cells.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/os/large_blocks.h"

// Room for rows of Cols cells: the rows built so far are constructed, the rest is raw memory (never
// touched, so never faulted in).
class TGridCells::Block {
 public:
  // Room for at least Capacity rows: a large block's rounding up to whole huge pages is room too.
  Block(std::size_t Cols, std::size_t Capacity)
      : cols_(Cols), capacity_(Cols == 0 ? Capacity : LargeBlockSize(RowBytes() * Capacity) / RowBytes()),
        cells_(static_cast<Cell*>(AllocateLargeBlock(RowBytes() * capacity_))) {}
  ~Block() {
    std::destroy_n(cells_, built_ * cols_);
    FreeLargeBlock(cells_);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  std::size_t Room() const { return capacity_ - built_; }
  std::size_t RowBytes() const { return cols_ * sizeof(Cell); }
  // Constructs the next row and answers its first cell.
  Cell* BuildRow() {
    Cell* row = cells_ + built_ * cols_;
    std::uninitialized_default_construct_n(row, cols_);
    ++built_;
    return row;
  }

 private:
  std::size_t cols_;
  std::size_t capacity_;
  Cell* cells_;
  std::size_t built_ = 0;
};

void TGridCells::AddRows(std::size_t Count) {
  for (; Count > 0; --Count) {
    // A new block has room for the rows still to add, and at least for as many as there are.
    if (!last_ || last_->Room() == 0) last_ = std::make_shared<Block>(cols_, std::max(Count, rows_.size()));
    rows_.emplace_back(last_, last_->BuildRow());
  }
}

void TGridCells::Resize(Integer ColCount, Integer RowCount) {
  const auto rows = static_cast<std::size_t>(RowCount);
  if (ColCount != cols_) {
    const auto kept = static_cast<std::size_t>(std::min(ColCount, cols_));
    std::vector<std::shared_ptr<Cell>> old;
    old.swap(rows_);
    old.resize(std::min(old.size(), rows));
    cols_ = ColCount;
    last_.reset();
    AddRows(old.size());
    for (std::size_t r = 0; r < old.size(); ++r)
      std::move(old[r].get(), old[r].get() + kept, rows_[r].get());
  }
  // A dropped row's block may live on with other rows: its texts are freed now.
  for (std::size_t r = rows; r < rows_.size(); ++r)
    for (Cell* cell = rows_[r].get(); cell != rows_[r].get() + cols_; ++cell) std::exchange(*cell, Cell{});
  if (rows < rows_.size()) rows_.resize(rows);
  AddRows(rows - std::min(rows, rows_.size()));
}

namespace {

// Moves the element at FromIndex to ToIndex, shifting those between by one.
template <class It>
void MoveOne(It begin, size_t FromIndex, size_t ToIndex) {
  if (FromIndex < ToIndex)
    std::rotate(begin + FromIndex, begin + FromIndex + 1, begin + ToIndex + 1);
  else
    std::rotate(begin + ToIndex, begin + FromIndex, begin + FromIndex + 1);
}

}   // namespace

void TGridCells::MoveCol(Integer FromIndex, Integer ToIndex) {
  for (std::shared_ptr<Cell>& row : rows_) MoveOne(row.get(), FromIndex, ToIndex);
}

void TGridCells::MoveRow(Integer FromIndex, Integer ToIndex) { MoveOne(rows_.begin(), FromIndex, ToIndex); }
