// Sizing and moving columns and rows with the mouse: the sizing zones of the fixed cells, the
// inverted sizing line while dragging, the new width with ColWidthsChanged, the split cursor, moving
// a column by its header and the wheel moving the current row.  Column 1 spans pixels 31..60 with
// its line at 61; row 1 spans 21..40 with its line at 41.
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"
#include "grid_test_support.h"

namespace uitest {
namespace {

// Sends mouse messages to string grids and checks what they leave behind: column widths, row
// heights, texts, grid state, capture, cursor and single pixels. Drag plays a whole gesture for
// tests that need only its outcome, while tests that look at the grid in mid-gesture send press,
// move and release themselves. Sizing and moving depend on grid options, which those tests add to
// the defaults before the press. The coordinates rest on the fixture's pitch of 31 x 21 pixels, so
// changing its cell sizes invalidates them.
class GridSizingTest : public GridTest {
 protected:
  // Both points are client pixels. The release repeats the end point, so the gesture finishes
  // where the last move left it.
  void Drag(TTestGrid* grid, TPoint from, TPoint to) {
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.X, from.Y));
    grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.X, to.Y));
    grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(to.X, to.Y));
  }
};

TEST_F(GridSizingTest, DraggingALineInTheFixedCellsSizesItsCell) {
  const struct {
    const char* what;
    TGridOptions options;
    TPoint from, to;
    // The size grows by the distance dragged, not to the pointer's position: 62 to 80 gives 30 +
    // 18 = 48, and 59 to 69 gives 40. Dragging 61 to 0 would give -31 and stops at 0. The row case
    // counts no width change, since only ColWidthsChanged raises that counter.
    Integer col1Width, row1Height, widthChanges;
  } cases[] = {
      {"column line", {goColSizing}, {62, 10}, {80, 10}, 48, 20, 1},
      {"zone's left edge", {goColSizing}, {59, 10}, {69, 10}, 40, 20, 1},
      {"narrowed to nothing", {goColSizing}, {61, 10}, {0, 10}, 0, 20, 1},
      {"row line", {goRowSizing}, {10, 42}, {10, 60}, 30, 38, 0},
      {"mid cell", {goColSizing}, {45, 10}, {80, 10}, 30, 20, 0},
      {"line in a normal row", {goColSizing}, {62, 30}, {80, 30}, 30, 20, 0},
      {"no sizing option", {}, {62, 10}, {80, 10}, 30, 20, 0},
  };
  for (const auto& c : cases) {
    // A new grid for each case keeps sizes and the change counter from carrying over.
    TTestGrid* grid = NewGrid();
    grid->SetOptions(grid->Options() + c.options);
    Drag(grid, c.from, c.to);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(grid->ColWidths(1), c.col1Width);
    EXPECT_EQ(grid->RowHeights(1), c.row1Height);
    EXPECT_EQ(grid->widthChanges, c.widthChanges);
    EXPECT_EQ(grid->GridState(), gsNormal);
  }
}

TEST_F(GridSizingTest, TheSizingLineIsInvertedWhileDragging) {
  TTestGrid* grid = NewGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
  grid->Repaint();
  // x 79 lies inside column 2 (62..91), so it is plain background until the sizing line reaches
  // it.
  ASSERT_EQ(driver_->Pixel(grid, 79, 50), ColorToRGB(clWindow));
  grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(62, 10));
  EXPECT_EQ(grid->GridState(), gsColSizing);
  grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 10));
  // The line keeps the pointer's offset from the grid line: 61 + (80 - 62) = 79. The mask flips
  // the three colour bytes, so inverting the same pixel twice restores it.
  EXPECT_EQ(driver_->Pixel(grid, 79, 50), ColorToRGB(clWindow) ^ 0xFFFFFF);
  EXPECT_EQ(driver_->Pixel(grid, 61, 50), ColorToRGB(clSilver));   // the first line was erased
  grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(80, 10));
  grid->Repaint();
  EXPECT_EQ(driver_->Pixel(grid, 79, 50), ColorToRGB(clSilver));   // column 1's new line
}

TEST_F(GridSizingTest, ACancelledDragLeavesSizesAndPixelsAsTheyWere) {
  const struct {
    const char* what;
    TGridOptions options;
    // The sizing probes follow from the drag: x 61 + 18 = 79 and y 41 + 18 = 59. For the move, x
    // 93 is the first pixel of column 3, the column under the pointer at 110.
    TPoint from, to, probe;   // probe: a pixel of the inverted line or indicator
    TGridState during;
  } cases[] = {
      {"column sizing", {goColSizing}, {62, 10}, {80, 10}, {79, 50}, gsColSizing},
      {"row sizing", {goRowSizing}, {10, 42}, {10, 60}, {50, 59}, gsRowSizing},
      {"column moving", {goColMoving}, {45, 10}, {110, 10}, {93, 50}, gsColMoving},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestGrid* grid = NewGrid();
    grid->SetOptions(grid->Options() + c.options);
    // The text marks column 1, so a move that went through despite the cancel would show as a
    // changed cell.
    grid->SetCells(1, 1, "a");
    grid->Repaint();
    const COLORREF before = driver_->Pixel(grid, c.probe.X, c.probe.Y);
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.from.X, c.from.Y));
    grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.to.X, c.to.Y));
    ASSERT_EQ(grid->GridState(), c.during);
    ASSERT_EQ(GetCapture(), grid->Handle());
    // Without a visible change here, finding the old pixel after the cancel would prove nothing.
    ASSERT_NE(driver_->Pixel(grid, c.probe.X, c.probe.Y), before);
    grid->CancelSizingOrMoving();
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(driver_->Pixel(grid, c.probe.X, c.probe.Y), before);   // erased, not repainted
    // The button still comes up after a cancel; this late release must not apply the abandoned
    // size or move.
    grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(c.to.X, c.to.Y));
    EXPECT_EQ(grid->ColWidths(1), 30);
    EXPECT_EQ(grid->RowHeights(1), 20);
    EXPECT_EQ(grid->Cells(1, 1), "a");
    EXPECT_EQ(grid->widthChanges, 0);
  }
}

TEST_F(GridSizingTest, SplitCursorShowsOverTheSizingZones) {
  TTestGrid* grid = NewGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goColSizing, goRowSizing});
  const struct {
    TPoint at;
    TCursor cursor;
  } cases[] = {{{62, 10}, crHSplit}, {{10, 42}, crVSplit}, {{100, 50}, crDefault}};
  for (const auto& c : cases) {
    // WM_SETCURSOR carries a hit test code and a message number but no position, so the pointer
    // itself has to be in place first.
    driver_->MoveMouseTo(grid, c.at);
    const LRESULT set = grid->Perform(WM_SETCURSOR, WPARAM(grid->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    SCOPED_TRACE(std::to_string(c.at.X) + "," + std::to_string(c.at.Y));
    EXPECT_EQ(set != 0, c.cursor != crDefault);   // elsewhere the grid leaves the cursor to the default
    if (c.cursor != crDefault) {
      EXPECT_EQ(GetCursor(), Screen->Cursors(c.cursor));
    }
  }
}

TEST_F(GridSizingTest, DraggingAHeaderMovesItsColumnOrRow) {
  TTestGrid* grid = NewGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goColMoving, goRowMoving});
  for (Integer c = 0; c < 10; ++c) grid->SetCells(c, 0, "h" + std::to_string(c));
  grid->SetCells(0, 2, "r2");
  std::vector<std::string> moved;
  grid->OnColumnMoved = [&](TObject*, Integer from, Integer to) { moved.push_back("col " + std::to_string(from) + ">" + std::to_string(to)); };
  grid->OnRowMoved = [&](TObject*, Integer from, Integer to) { moved.push_back("row " + std::to_string(from) + ">" + std::to_string(to)); };
  // Column 3 spans 93..122 and column 1 spans 31..60. The dragged column takes index 1, and the
  // former columns 1 and 2 shift right.
  Drag(grid, {100, 10}, {40, 10});   // header of column 3 onto column 1
  EXPECT_EQ(grid->Rows(0)->CommaText(), "h0,h3,h1,h2,h4,h5,h6,h7,h8,h9");
  // Row 2 spans 42..61 and row 4 spans 84..103.
  Drag(grid, {10, 50}, {10, 90});    // row 2 onto row 4
  EXPECT_EQ(grid->Cells(0, 4), "r2");
  Drag(grid, {100, 10}, {10, 10});   // over the fixed column: stays in place
  // Two entries for three drags: the one dropped on the fixed column fires no event.
  EXPECT_EQ(moved, (std::vector<std::string>{"col 3>1", "row 2>4"}));
}

TEST_F(GridSizingTest, WheelMovesTheCurrentRow) {
  TTestGrid* grid = NewGrid();
  const struct {
    Integer delta, row;
  } steps[] = {{-120, 2}, {-120, 3}, {120, 2}, {120, 1}, {120, 1}};
  for (const auto& s : steps) {
    grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, s.delta), MAKELPARAM(50, 50));
    EXPECT_EQ(grid->Row(), s.row);
  }
}

}  // namespace
}  // namespace uitest
