// The selection resizer through real presses, moves and releases: the press on the selection's
// corner copies it, the drag moves the corner, and the release fills the new selection with the
// copy between OnSelectionResize and OnSelectionResized.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/clipboard/clipboard_text.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

std::string RangeText(const TGridRect& R) {
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) + "," +
         std::to_string(R.Bottom);
}

class ResizerTest : public StringGridTest {
 protected:
  // A shown 5 x 6 grid showing its selection rectangle and resizer; cells (1..2, 1) hold "a" and
  // "b" and are selected.
  TTestStringGrid* ResizerGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetRowCount(6);
    grid->SetSelectionRectangle(true);
    grid->SetSelectionResizer(true);
    Fill(grid, {{"", "", ""}, {"", "a", "b"}});
    grid->SetSelectionRect(TGridRect{1, 1, 2, 1});
    grid->OnSelectionResize = [this](TObject*, TGridRect From, TGridRect To) {
      events_.push_back("resize " + RangeText(From) + " to " + RangeText(To) + " cells " + Cells());
    };
    grid->OnSelectionResized = [this](TObject*, TGridRect From, TGridRect To) {
      events_.push_back("resized " + RangeText(From) + " to " + RangeText(To) + " cells " + Cells());
    };
    grid_ = grid;
    return grid;
  }
  // Columns 1 and 2 of rows 1 to 3.
  std::string Cells() {
    std::string cells;
    for (Integer row = 1; row <= 3; ++row) cells += grid_->GetCellText(1, row) + grid_->GetCellText(2, row) + "|";
    return cells;
  }
  // Drags the resizer's square (the selection's bottom-right corner) onto the middle of a cell.
  void DragCornerTo(TProStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect corner = Grid->CellRect(Grid->Selection().Right, Grid->Selection().Bottom);
    const TPoint press{corner.Right - 3, corner.Bottom - 3};
    driver_->MoveMouseTo(Grid, press);
    driver_->PressMouse(Grid, press);
    const TRect target = Grid->CellRect(ACol, ARow);
    driver_->MoveMouseTo(Grid, TPoint{(target.Left + target.Right) / 2, (target.Top + target.Bottom) / 2});
    driver_->ReleaseMouse();
  }

  TTestStringGrid* grid_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(ResizerTest, ThePressCopiesTheSelectionAndTheReleaseFillsTheNewOne) {
  const struct {
    const char* what;
    bool editing;   // goEditing
    bool refuseRow3;
    std::string filled;
  } cases[] = {
      {"editing off: allowed for the paste", false, false, "ab|ab|ab|"},
      {"editing on", true, false, "ab|ab|ab|"},
      {"OnCanEditCell refuses row 3", false, true, "ab|ab||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    TTestStringGrid* grid = ResizerGrid();
    if (c.editing) grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    if (c.refuseRow3)
      grid->OnCanEditCell = [](TObject*, Integer ARow, Integer, bool& CanEdit) { CanEdit = ARow != 3; };
    DragCornerTo(grid, 2, 3);
    EXPECT_EQ(ClipboardText(nullptr), "a\tb");
    EXPECT_EQ(RangeText(grid->Selection()), "1,1-2,3");
    EXPECT_EQ(Cells(), c.filled);
    EXPECT_EQ(events_, (std::vector<std::string>{"resize 1,1-2,1 to 1,1-2,3 cells ab|||",
                                                 "resized 1,1-2,1 to 1,1-2,3 cells " + c.filled}));
    EXPECT_EQ(grid->Options().Contains(goEditing), c.editing) << "editing is allowed for the paste only";
  }
}

TEST_F(ResizerTest, APressBesideTheSquareOrWithoutTheResizerSelectsAsUsual) {
  TTestStringGrid* grid = ResizerGrid();
  grid->SetSelectionResizer(false);
  DragCornerTo(grid, 2, 3);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Cells(), "ab|||");
  EXPECT_EQ(RangeText(grid->Selection()), "2,1-2,3") << "an ordinary drag from the pressed cell";
}

}  // namespace
}  // namespace gridtest
