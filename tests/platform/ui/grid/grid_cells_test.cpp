// The string grid's cell store on its own: rows added and dropped without moving the others' cells,
// built in blocks that grow geometrically up to a cap and only once written, room for columns that
// grows geometrically, surviving cells kept in every case.
#include "platform/ui/grid/grid_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classes/components/object.h"

namespace {

// The most room one block of the store has.
constexpr std::size_t kMostBlockBytes = std::size_t(16) << 20;

TEST(GridCellsStore, GrowingRowByRowNeverMovesTheCellsAlreadyStored) {
  TGridCells store;
  store.Resize(30, 1);
  store.At(7, 0).Text = "first";
  const TGridCells::Cell* first = &store.At(7, 0);
  int moves = 0;
  for (Integer rows = 2; rows <= 10000; ++rows) {
    store.Resize(30, rows);
    store.At(29, rows - 1).Text = std::to_string(rows);
    if (&store.At(7, 0) != first) ++moves;
  }
  EXPECT_EQ(moves, 0);   // no store-wide copy as the grid grows
  EXPECT_EQ(store.At(7, 0).Text, "first");
  EXPECT_EQ(store.At(29, 4999).Text, "5000");
  EXPECT_EQ(store.RowCount(), 10000);
}

TEST(GridCellsStore, GrowingBySmallStepsBuildsTheRowsInRoomKeptByEarlierSteps) {
  // A row that follows the row before it in memory came from the same block: growing one row at a
  // time to 4,096 rows makes a block per doubling, not one per step.
  TGridCells store;
  Integer blocks = 1;
  store.Resize(3, 1);
  for (Integer rows = 2; rows <= 4096; ++rows) {
    store.Resize(3, rows);
    if (&store.At(0, rows - 1) != &store.At(2, rows - 2) + 1) ++blocks;
  }
  EXPECT_LE(blocks, 14);
  store.At(2, 4095).Text = "last";
  store.Resize(3, 4000);
  store.Resize(3, 4096);
  EXPECT_EQ(store.At(2, 4095).Text, "");   // a dropped row comes back fresh
}

TEST(GridCellsStore, ShrinkingRowsInPlaceLeavesFreshCellsWhenTheyGrowBack) {
  TGridCells store;
  TObject object;
  store.Resize(3, 4);
  store.At(2, 3) = {"gone", &object};
  store.At(2, 1) = {"kept", &object};
  store.Resize(3, 2);
  store.Resize(3, 5);
  EXPECT_EQ(store.At(2, 1).Text, "kept");
  EXPECT_EQ(store.At(2, 1).Object, &object);
  EXPECT_EQ(store.At(2, 3).Text, "");
  EXPECT_EQ(store.At(2, 3).Object, nullptr);
}

// Rows that go and come back (a grid's hidden rows) are built again in the places of the rows
// dropped while they were kept, fresh; without keeping, or past the count kept, the rows built
// again take new room while the old block lives on with the rows left.
TEST(GridCellsStore, KeptDroppedRowsAreBuiltAgainInTheirOwnPlaces) {
  const struct {
    const char* what;
    std::size_t kept;
    int reused;   // of the four rows built again
  } cases[] = {{"none kept", 0, 0}, {"two kept", 2, 2}, {"all kept", 4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGridCells store;
    store.Resize(3, 10);
    for (Integer row = 0; row < 10; ++row) store.At(2, row).Text = "row " + std::to_string(row) + " of the store";
    std::vector<const TGridCells::Cell*> places;
    for (Integer row = 6; row < 10; ++row) places.push_back(&store.At(0, row));
    store.KeepDroppedRows(c.kept);
    store.Resize(3, 6);
    store.Resize(3, 10);
    int reused = 0;
    for (Integer row = 6; row < 10; ++row) {
      EXPECT_EQ(store.At(2, row).Text, "");
      if (std::find(places.begin(), places.end(), &store.At(0, row)) != places.end()) ++reused;
    }
    EXPECT_EQ(reused, c.reused);
    EXPECT_EQ(store.At(2, 5).Text, "row 5 of the store");
  }
}

TEST(GridCellsStore, AColumnCountChangeKeepsEveryCellAtItsPlace) {
  TGridCells store;
  store.Resize(2, 3);
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 2; ++c) store.At(c, r).Text = std::to_string(c) + "." + std::to_string(r);
  store.Resize(4, 2);
  EXPECT_EQ(store.At(1, 1).Text, "1.1");
  EXPECT_EQ(store.At(3, 1).Text, "");
  store.Resize(1, 2);
  EXPECT_EQ(store.At(0, 1).Text, "0.1");
  EXPECT_EQ(store.ColCount(), 1);
}

TEST(GridCellsStore, SwappingRowsExchangesTheirBlocksAndLeavesTheOthers) {
  TGridCells store;
  TObject object;
  store.Resize(3, 3);
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 3; ++c) store.At(c, r).Text = std::to_string(c) + "." + std::to_string(r);
  store.At(1, 2).Object = &object;
  const TGridCells::Cell* lowCell = &store.At(2, 2);
  store.SwapRows(0, 2);
  for (Integer c = 0; c < 3; ++c) {
    EXPECT_EQ(store.At(c, 0).Text, std::to_string(c) + ".2");
    EXPECT_EQ(store.At(c, 1).Text, std::to_string(c) + ".1");
    EXPECT_EQ(store.At(c, 2).Text, std::to_string(c) + ".0");
  }
  EXPECT_EQ(store.At(1, 0).Object, &object);
  EXPECT_EQ(store.At(1, 2).Object, nullptr);
  EXPECT_EQ(&store.At(2, 0), lowCell);   // the row's block moved, its cells did not
  store.SwapRows(1, 1);
  EXPECT_EQ(store.At(0, 1).Text, "0.1");
}

TEST(GridCellsStore, RowsOfDifferentGrowthStepsMoveAndResizeTogether) {
  // Rows 0-1 come from one growth step, rows 2-4 from another; moves, swaps, a column change and a
  // shrink keep every surviving text with its row.
  TGridCells store;
  store.Resize(2, 2);
  store.Resize(2, 5);
  for (Integer r = 0; r < 5; ++r) store.At(1, r).Text = "row" + std::to_string(r);
  store.SwapRows(0, 4);
  store.MoveRow(1, 3);   // 4 2 3 1 0
  store.Resize(3, 5);
  store.MoveCol(1, 2);
  const char* expected[] = {"row4", "row2", "row3", "row1", "row0"};
  for (Integer r = 0; r < 5; ++r) {
    EXPECT_EQ(store.At(2, r).Text, expected[r]) << r;
    EXPECT_EQ(store.At(1, r).Text, "") << r;
  }
  store.Resize(3, 2);
  store.Resize(3, 4);
  EXPECT_EQ(store.At(2, 1).Text, "row2");
  EXPECT_EQ(store.At(2, 2).Text, "");
  EXPECT_EQ(store.At(2, 3).Text, "");
}

TEST(GridCellsStore, RowsNeverWrittenHoldNoCellsWhateverTheirWidth) {
  // A load grows a thousand rows ahead; a one-line file then widens them all to its fields.
  TGridCells store;
  store.Resize(1, 1000);
  store.At(0, 0).Text = "a";
  store.Resize(100000, 1000);
  store.At(99999, 0).Text = "z";
  const TGridCells& reader = store;
  EXPECT_EQ(reader.At(99999, 500).Text, "");
  EXPECT_EQ(reader.At(99999, 500).Object, nullptr);
  EXPECT_TRUE(store.RowBuilt(0));
  EXPECT_FALSE(store.RowBuilt(500));
  EXPECT_FALSE(store.RowBuilt(999));
  store.Resize(100000, 1);
  EXPECT_EQ(store.At(0, 0).Text, "a");
  EXPECT_EQ(store.At(99999, 0).Text, "z");
  // A cleared grid's rows (every cell written empty) are let go when the columns move.
  store.Resize(1, 3);
  for (Integer r = 0; r < 3; ++r) store.At(0, r).Text = "";
  store.At(0, 1).Text = "kept";
  store.Resize(50, 3);
  EXPECT_FALSE(store.RowBuilt(0));
  EXPECT_TRUE(store.RowBuilt(1));
  EXPECT_FALSE(store.RowBuilt(2));
  EXPECT_EQ(store.At(0, 1).Text, "kept");
}

TEST(GridCellsStore, RowsExpectedAreBuiltInOneBlockAndOnlyAsWritten) {
  // A load says how many rows are coming: they all go into one block from the first, and the rows
  // not written yet stay unbuilt.  A wild estimate still makes a block the system grants.
  TGridCells store;
  store.Resize(26, 3000);
  store.ExpectRows(2500);
  Integer blocks = 1;
  for (Integer r = 0; r < 2000; ++r) {
    store.At(25, r).Text = "row " + std::to_string(r) + " of a load";
    if (r > 0 && &store.At(0, r) != &store.At(0, r - 1) + store.Stride()) ++blocks;
  }
  EXPECT_EQ(blocks, 1);
  EXPECT_FALSE(store.RowBuilt(2000));
  EXPECT_EQ(store.At(25, 1999).Text, "row 1999 of a load");
  TGridCells wild;
  wild.Resize(2, 2);
  wild.ExpectRows(std::size_t(1) << 60);
  wild.At(1, 1).Text = "built";
  EXPECT_EQ(wild.At(1, 1).Text, "built");
  EXPECT_LE(wild.RoomBytes(), kMostBlockBytes) << "a wild estimate reserves one block at most";
}

TEST(GridCellsStore, RowsBuiltOneByOneReserveAtMostOneBlockAheadOfThem) {
  // A large load's address space grows with its rows: the room beyond the rows built is at most
  // one block (it was as much again as all the rows built: a 1,600,000-row file ran out of address
  // space with half of it unused).
  TGridCells store;
  constexpr Integer kRows = 40000, kCols = 26;
  store.Resize(kCols, kRows);
  for (Integer r = 0; r < kRows; ++r) store.At(0, r).Text = "x";
  const std::size_t built = std::size_t(kRows) * store.Stride() * sizeof(TGridCells::Cell);
  EXPECT_GE(store.RoomBytes(), built);
  EXPECT_LE(store.RoomBytes() - built, kMostBlockBytes);
}

TEST(GridCellsStore, WideningAColumnAtATimeMovesTheCellsRarelyAndKeepsTheRoomTight) {
  TGridCells store;
  store.Resize(1, 2);
  store.At(0, 0).Text = "first";
  const TGridCells::Cell* first = &store.At(0, 0);
  int moves = 0;
  for (Integer cols = 2; cols <= 4096; ++cols) {
    store.Resize(cols, 2);
    store.At(cols - 1, 0).Text = std::to_string(cols);
    if (&store.At(0, 0) == first) continue;
    ++moves;
    first = &store.At(0, 0);
  }
  EXPECT_LE(moves, 13);   // once per doubling
  EXPECT_EQ(store.At(0, 0).Text, "first");
  EXPECT_EQ(store.At(2999, 0).Text, "3000");
  store.Resize(26, 2);
  EXPECT_LE(store.Stride(), 52u);   // a narrower grid gives the room back
  EXPECT_EQ(store.At(25, 0).Text, "26");
  store.Resize(20, 2);   // within the room: the cells cut off are emptied
  store.Resize(26, 2);
  EXPECT_EQ(store.At(19, 0).Text, "20");
  EXPECT_EQ(store.At(25, 0).Text, "");
}

}   // namespace
