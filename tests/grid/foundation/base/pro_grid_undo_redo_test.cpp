// The undo store: records kept oldest first within MaxLevel, and the links between a grid and its
// store cleared when either goes.
#include "grid/foundation/base/pro_grid_undo_redo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grid/foundation/base/base_grid.h"

namespace {

// Checks the undo store's bounded list and its two-way link with a grid. The helper reduces the
// records to their columns, oldest first; each test registration uses its own column number, so
// the list shows which records survived and in what order.
std::vector<Integer> RecordedCols(const TProGridUndoRedo& store) {
  std::vector<Integer> cols;
  for (Integer i = 0; i < store.Items()->Count(); ++i) cols.push_back(store.Items()->Items(i)->Col());
  return cols;
}

TEST(UndoStoreTest, MaxLevelBoundsTheRecordsAndLoweringItNeverShrinksTheList) {
  const struct {
    const char* what;
    Integer maxLevel, registrations, lowerTo, later;
    std::vector<Integer> cols;
  } cases[] = {
      {"MaxLevel 3, five changes", 3, 5, 3, 0, {2, 3, 4}},
      {"MaxLevel 0 keeps all", 0, 5, 0, 0, {0, 1, 2, 3, 4}},
      {"lowered to 2 after four", 0, 4, 2, 1, {1, 2, 3, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TProGridUndoRedo store(nullptr);
    store.SetMaxLevel(c.maxLevel);
    for (Integer i = 0; i < c.registrations; ++i) store.RegisterChange(i, 7, "was" + std::to_string(i), "now");
    store.SetMaxLevel(c.lowerTo);
    // Once the list is full, a registration drops one record, the oldest. Columns 0 to 3 stay
    // after the limit falls to 2, and adding 10 then gives 1, 2, 3, 10: still four records, above
    // the new limit.
    for (Integer i = 0; i < c.later; ++i) store.RegisterChange(10 + i, 7, "", "now");
    EXPECT_EQ(RecordedCols(store), c.cols);
    EXPECT_EQ(store.Level(), Integer(c.cols.size()));
  }
  TProGridUndoRedo store(nullptr);
  store.RegisterChange(3, 4, "before", "after");
  const TUndoRedoItem* item = store.Items()->Items(0);
  EXPECT_EQ(item->Col(), 3);
  EXPECT_EQ(item->Row(), 4);
  EXPECT_EQ(item->OrigValue(), "before");
  EXPECT_EQ(item->Value(), "after");
}

TEST(UndoStoreTest, TheGridAndTheStoreForgetEachOtherWhenEitherGoes) {
  auto store = std::make_unique<TProGridUndoRedo>(nullptr);
  auto grid = std::make_unique<TBaseGrid>(nullptr);
  grid->SetUndoRedo(store.get());
  EXPECT_EQ(store->Grid(), grid.get());
  // Destroying the grid must clear the store's pointer to it, and the second half checks the
  // opposite order. Without this, the survivor would hold a dangling pointer.
  grid.reset();
  EXPECT_EQ(store->Grid(), nullptr);

  grid = std::make_unique<TBaseGrid>(nullptr);
  grid->SetUndoRedo(store.get());
  store.reset();
  EXPECT_EQ(grid->UndoRedo(), nullptr);
  // Clearing a link that is already null is allowed.
  grid->SetUndoRedo(nullptr);
  EXPECT_EQ(grid->UndoRedo(), nullptr);
}

}  // namespace
