// The cell graphics' ownership check fires on a graphic the grid would free twice or free though
// it lends it (compiled where asserts are): the grid walks its cells before freeing them.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include "grid/string_grid/data/cell_graphic.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

using GraphicsSoundnessDeathTest = StringGridTest;

TEST_F(GraphicsSoundnessDeathTest, AGraphicHeldTwiceOrTheLentRowCheckBoxFiresTheCheck) {
  const struct {
    const char* what;
    void (*attach)(TTestStringGrid&);
    const char* assertion;
  } cases[] = {
      {"one graphic in two cells",
       [](TTestStringGrid& g) { g.SetCellGraphicObject(2, 2, g.CreateCellGraphic(1, 1)); }, "heldOnce"},
      {"the row check box in a cell", [](TTestStringGrid& g) { g.SetCellGraphicObject(1, 1, g.RowCheckGraphic()); },
       "graphic != rowCheckGraphic_"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          TTestStringGrid* grid = NewGrid();
          c.attach(*grid);
          delete grid;
        },
        c.assertion)
        << c.what;
  }
}

}  // namespace
}  // namespace gridtest

#endif
