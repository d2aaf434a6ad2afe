// ShowModified's colour change repaints the modified-row bars at once, without a full repaint.
#include "grid/string_grid/settings/show_modified.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"

namespace gridtest {
namespace {

// Marks rows 2 and 4 as modified and paints them, then changes the bar colour and only settles,
// with no second Paint call, so the last pixel checks pass only if the setter itself asks for the
// repaint.
class ShowModifiedTest : public PaintTest {};

TEST_F(ShowModifiedTest, ANewColourRepaintsTheBarsOfTheRowsInView) {
  TPaintGrid* grid = NewPaintGrid();
  grid->ShowModified()->SetEnabled(true);
  grid->ShowModified()->SetColor(clRed);
  grid->SetRowModified(2, true);
  grid->SetRowModified(4, true);
  Paint(grid);
  for (const Integer row : {2, 4}) EXPECT_EQ(AtCell(grid, 0, row, 57, 10), ColorToRGB(clRed)) << row;

  // Emptied after the first paint, so a row found here later was drawn by the colour change.
  grid->drawnRows.clear();
  grid->ShowModified()->SetColor(clBlue);
  driver_->Settle();
  for (const Integer row : {2, 4}) EXPECT_EQ(AtCell(grid, 0, row, 57, 10), ColorToRGB(clBlue)) << row;
  EXPECT_FALSE(grid->drawnRows.empty());
}

}  // namespace
}  // namespace gridtest
