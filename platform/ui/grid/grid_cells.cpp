#include "platform/ui/grid/grid_cells.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/runtime/large_blocks.h"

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
  std::size_t Bytes() const { return capacity_ * RowBytes(); }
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

const TGridCells::Cell& TGridCells::EmptyCell() {
  static const Cell empty;
  return empty;
}

namespace {

// The most room one block reserves: address space only until rows are built in it, but room far
// ahead of the rows (a block as large as all the rows built, an estimate of a whole file) counts
// against the process's address space and would run a large load out of it long before its rows
// did.  A multiple of the 2 MiB huge page.
constexpr std::size_t kMaxBlockBytes = std::size_t(16) << 20;

}   // namespace

std::shared_ptr<TGridCells::Cell> TGridCells::NewRow(std::size_t Expected) {
  if (!dropped_.empty()) {
    std::shared_ptr<Cell> row = std::move(dropped_.back());
    dropped_.pop_back();
    return row;
  }
  if (!last_ || last_->Room() == 0) {
    const std::size_t rowBytes = std::max<std::size_t>(stride_, 1) * sizeof(Cell);
    const std::size_t most = std::max<std::size_t>(kMaxBlockBytes / rowBytes, 1);
    last_ = std::make_shared<Block>(stride_, std::min(std::max({Expected, built_, std::exchange(expected_, 0)}), most));
    std::erase_if(blocks_, [](const std::weak_ptr<Block>& made) { return made.expired(); });
    blocks_.push_back(last_);
  }
  ++built_;
  return std::shared_ptr<Cell>(last_, last_->BuildRow());
}

std::size_t TGridCells::RoomBytes() const {
  std::size_t bytes = 0;
  for (const std::weak_ptr<Block>& made : blocks_)
    if (const std::shared_ptr<Block> block = made.lock()) bytes += block->Bytes();
  return bytes;
}

namespace {

bool IsEmpty(const TGridCells::Cell& Cell) { return Cell.Text.empty() && Cell.Object == nullptr; }

}   // namespace

void TGridCells::KeepDroppedRows(std::size_t Count) {
  keepDropped_ = Count;
  if (dropped_.size() > Count) dropped_.resize(Count);
}

void TGridCells::Restride(std::size_t Stride, std::size_t Kept) {
  dropped_.clear();   // rows of the old room
  // A row whose surviving cells are all empty (text and object: a cleared grid's rows) is let go
  // rather than moved: it holds no cells again, so widening a cleared grid costs nothing a row.
  for (std::shared_ptr<Cell>& row : rows_)
    if (row != nullptr && std::all_of(row.get(), row.get() + Kept, IsEmpty)) row.reset();
  const auto built =
      static_cast<std::size_t>(std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row != nullptr; }));
  stride_ = Stride;
  last_.reset();
  built_ = 0;
  for (std::shared_ptr<Cell>& row : rows_) {
    if (row == nullptr) continue;
    std::shared_ptr<Cell> old = std::exchange(row, NewRow(built));
    std::move(old.get(), old.get() + Kept, row.get());
  }
}

void TGridCells::EmptyCells(std::size_t FirstCol, std::size_t FirstRow) {
  for (std::size_t r = FirstRow; r < rows_.size(); ++r)
    if (Cell* row = rows_[r].get(); row != nullptr)
      for (Cell* cell = row + FirstCol; cell != row + cols_; ++cell) std::exchange(*cell, Cell{});
}

void TGridCells::Resize(Integer ColCount, Integer RowCount) {
  const auto rows = static_cast<std::size_t>(RowCount);
  const auto cols = static_cast<std::size_t>(ColCount);
  // A dropped row's block may live on with other rows: its texts are freed now.
  EmptyCells(0, rows);
  for (std::size_t r = rows; r < rows_.size() && dropped_.size() < keepDropped_; ++r)
    if (rows_[r] != nullptr) dropped_.push_back(std::move(rows_[r]));
  if (rows < rows_.size()) rows_.resize(rows);
  if (cols > stride_ || cols * 2 < stride_)
    Restride(cols > stride_ ? std::max(cols, stride_ * 2) : cols, std::min(cols, cols_));
  else if (cols < cols_)
    EmptyCells(cols, 0);
  cols_ = cols;
  rows_.resize(rows);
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
  for (std::shared_ptr<Cell>& row : rows_)
    if (row != nullptr) MoveOne(row.get(), FromIndex, ToIndex);
}

void TGridCells::MoveRow(Integer FromIndex, Integer ToIndex) { MoveOne(rows_.begin(), FromIndex, ToIndex); }
