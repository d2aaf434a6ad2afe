// The soundness checks of merged ranges fire on a range broken on purpose (compiled where asserts
// are): a covered cell that no longer points at its base cell, a base cell that lost its extent, and
// a merge over part of another range, which would leave the rest of that range pointing at a base
// cell that no longer covers it.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <memory>

#include "tests/grid/foundation/base/base_grid_fixture.h"

namespace gridtest {
namespace {

TEST(BaseGridSoundnessDeathTest, ABrokenOrOverlappedRangeFiresTheCheck) {
  const struct {
    const char* what;
    void (*act)(TTestBaseGrid&);   // on a grid holding the range (1, 1)-(3, 2)
    const char* assertion;
  } cases[] = {
      {"a covered cell pointing elsewhere",
       [](TTestBaseGrid& g) {
         g.GetCellProperties(3, 2)->SetCellSpanX(1);
         g.SplitCells(1, 1);
       },
       "covered->CellSpanX\\(\\) == col - ACol"},
      {"a base cell without its extent",
       [](TTestBaseGrid& g) {
         g.GetCellProperties(1, 1)->SetIsBaseCell(false);
         g.SplitCells(2, 2);
       },
       "base->IsBaseCell\\(\\)"},
      {"a merge over part of the range", [](TTestBaseGrid& g) { g.MergeCells(2, 2, 3, 2); }, "RangesMetLieWithin"},
      {"a merge from inside the range", [](TTestBaseGrid& g) { g.MergeCells(2, 1, 1, 1); }, "RangesMetLieWithin"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          TTestBaseGrid grid(nullptr);
          grid.SetColCount(6);
          grid.SetRowCount(6);
          grid.MergeCells(1, 1, 3, 2);
          c.act(grid);
        },
        c.assertion)
        << c.what;
  }
}

// What the checks must let pass: a merge over whole ranges takes their cells over.
TEST(BaseGridSoundnessTest, AMergeOverWholeRangesPasses) {
  TTestBaseGrid grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  grid.MergeCells(1, 1, 2, 2);
  grid.MergeCells(3, 3, 1, 1);
  grid.MergeCells(0, 0, 4, 4);
  EXPECT_EQ(grid.GetBaseCell(2, 2), (TPoint{0, 0}));
  EXPECT_EQ(grid.GetBaseCell(3, 3), (TPoint{0, 0}));
  grid.SplitCells(3, 3);
  EXPECT_FALSE(grid.IsMergedCell(1, 1));
}

}  // namespace
}  // namespace gridtest

#endif
