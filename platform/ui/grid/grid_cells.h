// TGridCells: the string grid's store: one string and one object slot per cell, held row by row,
// each row in a block of its own.  Resizing keeps the cells that survive (at the same column and
// row); the store never owns or frees the objects.  Indexes are the caller's to check.
//
// A row's cells are built when one of them is first reached for writing (At): until then the row
// is a null pointer, reads of it see an empty cell, and keeping, dropping or widening it costs
// nothing.  So a grid grown ahead of its rows (a load grows by a thousand rows at a time) or
// widened while most rows are unused costs memory only for the rows that hold cells.
//
// A change of the row count adds or drops whole rows and never moves the cells of the others, so
// growing a grid row by row (a load, a paste) touches each cell's memory once: no store-wide copy.
// Rows are built in blocks of cells whose rows are constructed only as they are built: a new
// block has room for as many rows as the store has built (so building row by row makes few
// blocks), but never for more than 16 MiB holds, so that the room reserved ahead of the rows is at
// most one such block (a load of a million rows reserves its address space as its rows need it,
// and runs out of memory only when they do); large blocks lie on huge pages where the kernel
// allows (see platform/core/runtime/large_blocks.h), and memory of rows never built is never
// touched.  A block is freed with the last of its rows; a dropped row's cells are emptied at once
// and its place is not used again.  An owner that knows how many rows are coming (a load) says so
// with ExpectRows: the next block then has room for them (up to the same 16 MiB), so a large
// load's cells lie on huge pages from its first row instead of filling small blocks 4 KiB page by
// page first.
//
// An owner whose rows go and come back (rows hidden and shown again) says how many dropped rows to
// keep (KeepDroppedRows): up to that many rows dropped by a lower count are kept, emptied, and the
// rows built next take their places before any block is made.  Without it each return of the rows
// built them in new blocks while the old ones lived on with their other rows, so memory grew with
// every round.
//
// A built row has room for Stride() cells, from ColCount() to twice as many; the cells past
// ColCount() are always empty.  A column count within the room only empties the cells it cuts off;
// one past it, or below half of it, moves every built row's surviving cells into one new block
// with room for the new count, or for twice the old room when that is more, so a grid widened step
// by step moves its cells a logarithmic number of times.
// Memory: sizeof(Cell) (40 bytes) a slot, whatever the text when it fits the string's own buffer
// (15 bytes with the standard library used here), plus the pointer of each row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

class TObject;

class TGridCells {
 public:
  struct Cell {
    std::string Text;
    TObject* Object = nullptr;
  };

  Integer ColCount() const { return static_cast<Integer>(cols_); }
  Integer RowCount() const { return static_cast<Integer>(rows_.size()); }
  std::size_t Stride() const { return stride_; }
  void Resize(Integer ColCount, Integer RowCount);
  // About Count rows are to be built next: the next block made has room for at least Count rows,
  // or for as many as a block holds when that is fewer (an estimate, never binding: building more
  // makes further blocks as usual).  The next block made uses it up; 0 withdraws it.  Room only:
  // the rows are still constructed one by one as built.
  void ExpectRows(std::size_t Count) { expected_ = Count; }
  // The bytes of room the store's blocks have, built or not: the address space it holds.
  std::size_t RoomBytes() const;
  // Up to Count rows dropped from now on are kept for the rows built next; rows kept beyond Count
  // go at once (0: none is kept).
  void KeepDroppedRows(std::size_t Count);
  // The cell to read or write: its row is built first when it holds no cells yet.
  Cell& At(Integer ACol, Integer ARow) { return BuiltRow(ARow)[ACol]; }
  // The cell to read: an empty one for a row that holds no cells.
  const Cell& At(Integer ACol, Integer ARow) const {
    const Cell* row = rows_[ARow].get();
    return row != nullptr ? row[ACol] : EmptyCell();
  }
  // Whether the row's cells were ever reached for writing (a row that was not holds only empty
  // cells without objects).
  bool RowBuilt(Integer ARow) const { return rows_[ARow] != nullptr; }
  // Moves one column or row to ToIndex, shifting those between by one (as a list move does).
  void MoveCol(Integer FromIndex, Integer ToIndex);
  void MoveRow(Integer FromIndex, Integer ToIndex);
  // Exchanges two whole rows (texts and objects) by their blocks: no cell is copied or moved.
  void SwapRows(Integer ARow1, Integer ARow2) { rows_[ARow1].swap(rows_[ARow2]); }

 private:
  class Block;

  static const Cell& EmptyCell();
  Cell* BuiltRow(Integer ARow) {
    std::shared_ptr<Cell>& row = rows_[ARow];
    if (row == nullptr) row = NewRow(1);
    return row.get();
  }
  // A row of Stride() fresh cells: a kept dropped row, else from the last block's room; a new block
  // has room for Expected rows, and at least for as many as are built.
  std::shared_ptr<Cell> NewRow(std::size_t Expected);
  // Moves the first Kept cells of every built row into rows with room for Stride cells.
  void Restride(std::size_t Stride, std::size_t Kept);
  // Empties the cells from FirstCol on of every built row from FirstRow on.
  void EmptyCells(std::size_t FirstCol, std::size_t FirstRow);

  // Each built row points at its first cell and shares the ownership of the block that holds it.
  std::vector<std::shared_ptr<Cell>> rows_;
  // The block the next rows are built in while it has room (none after a change of room).
  std::shared_ptr<Block> last_;
  std::size_t cols_ = 0;
  std::size_t stride_ = 0;
  std::size_t built_ = 0;   // rows built since the last change of room (block sizing only)
  std::size_t expected_ = 0;   // see ExpectRows
  std::vector<std::weak_ptr<Block>> blocks_;   // the blocks made that still stand (RoomBytes)
  // Dropped rows kept for reuse, emptied, of the current stride, at most keepDropped_ of them.
  std::vector<std::shared_ptr<Cell>> dropped_;
  std::size_t keepDropped_ = 0;   // see KeepDroppedRows
};
