// Sizing rows and columns with the mouse through real presses, moves and releases: the events a
// sizing ends with, AllRowSize, the editor control that follows its cell, the grid's own sizing of
// fixed columns, and the columns that follow the grid's width (ColumnSize.SynchWithGrid).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

class SizingTest : public StringGridTest {
 protected:
  // A shown 5 x 6 grid of 64 x 21 cells logging the sizing events.
  TTestStringGrid* LoggedGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetRowCount(6);
    grid->OnEndRowSize = [this](TObject*, Integer ARow) { events_.push_back("end row " + std::to_string(ARow)); };
    grid->OnEndColumnSize = [this](TObject*, Integer ACol) { events_.push_back("end col " + std::to_string(ACol)); };
    grid->OnUpdateColumnSize = [this](TObject*, Integer Index, Integer& Size) {
      events_.push_back("update " + std::to_string(Index) + " " + std::to_string(Size));
      if (updatedSize_ > 0) Size = updatedSize_;
    };
    return grid;
  }
  void Drag(TProStringGrid* Grid, TPoint From, TPoint To) {
    driver_->MoveMouseTo(Grid, From);
    driver_->PressMouse(Grid, From);
    driver_->MoveMouseTo(Grid, To);
    driver_->ReleaseMouse();
  }

  std::vector<std::string> events_;
  Integer updatedSize_ = 0;   // what OnUpdateColumnSize answers (0: the size it gets)
};

// Row 2's lower border, in the fixed column, dragged 21 pixels down.
TEST_F(SizingTest, ARowSizedByDragEndsWithItsEventsAndAllRowSizeScalesTheOthers) {
  const struct {
    const char* what;
    bool all;
    Integer updated;
    Integer row2, others;
    std::vector<std::string> events;
  } cases[] = {
      {"one row", false, 0, 42, 21, {"end row 2", "update 2 42"}},
      {"every row", true, 0, 42, 42, {"end row 2", "update 2 42"}},
      {"the update hook's height wins", true, 30, 30, 42, {"end row 2", "update 2 42"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events_.clear();
    updatedSize_ = c.updated;
    TTestStringGrid* grid = LoggedGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goRowSizing});
    grid->MouseActions()->SetAllRowSize(c.all);
    const TRect cell = grid->CellRect(0, 2);
    Drag(grid, TPoint{20, cell.Bottom}, TPoint{20, cell.Bottom + 21});
    EXPECT_EQ(grid->RowHeights(2), c.row2);
    for (Integer row = 1; row < grid->RowCount(); ++row) {
      if (row == 2) continue;
      EXPECT_EQ(grid->RowHeights(row), c.others) << "row " << row;
    }
    EXPECT_EQ(grid->RowHeights(0), 21) << "the fixed row keeps its height";
    EXPECT_EQ(events_, c.events);
  }
}

// The current cell (2, 1) holds an open edit with a button; the fixed column is widened by 30
// pixels by the grid's own sizing (a press on a header, which a normal column's sizing starts
// with, closes the editor): the edit ends on its cell as it stood there, 30 pixels further right.
TEST_F(SizingTest, AColumnSizedWithAnOpenEditorControlLeavesTheControlOnItsCell) {
  TTestStringGrid* grid = LoggedGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->MouseActions()->SetSizeFixedCol(true);
  grid->OnGetEditorType = [](TObject*, Integer, Integer, TEditorType& Editor) { Editor = edEditBtn; };
  grid->SetCol(2);
  grid->SetRow(1);
  grid->SetFocus();
  grid->ShowCellEditor();
  driver_->Settle();
  TWinControl* editor = grid->ActiveEditControl();
  ASSERT_NE(editor, nullptr);
  const TRect before = editor->BoundsRect();
  Drag(grid, TPoint{65, 50}, TPoint{95, 50});
  EXPECT_EQ(grid->ColWidths(0), 94);
  EXPECT_EQ(events_, (std::vector<std::string>{"end col 0", "update 0 94"}));
  EXPECT_EQ(editor->BoundsRect(), (TRect{before.Left + 30, before.Top, before.Right + 30, before.Bottom}));
  EXPECT_TRUE(editor->Visible());
}

// The grid's own sizing of a fixed column (SizeFixedCol): the release puts the column's right edge
// (after its grid line) at the pointer; then the same events as the platform's sizing.
TEST_F(SizingTest, AFixedColumnSizedByTheGridEndsWhereTheButtonIsReleased) {
  TTestStringGrid* grid = LoggedGrid();
  grid->MouseActions()->SetSizeFixedCol(true);
  Drag(grid, TPoint{65, 30}, TPoint{100, 30});
  EXPECT_EQ(grid->ColWidths(0), 99);
  EXPECT_EQ(events_, (std::vector<std::string>{"end col 0", "update 0 99"}));
  updatedSize_ = 50;
  Drag(grid, TPoint{100, 30}, TPoint{120, 30});
  EXPECT_EQ(grid->ColWidths(0), 50);
}

TEST_F(SizingTest, WithSynchWithGridEveryColumnScalesWithTheGridsWidth) {
  for (bool synch : {false, true}) {
    SCOPED_TRACE(synch);
    TTestStringGrid* grid = NewGrid(true);
    grid->ColumnSize()->SetSynchWithGrid(synch);
    grid->SetBounds(0, 0, 400, 200);
    grid->SetColWidths(1, 100);
    grid->SetWidth(600);   // 1.5 times as wide
    EXPECT_EQ(grid->ColWidths(0), synch ? 96 : 64);
    EXPECT_EQ(grid->ColWidths(1), synch ? 150 : 100);
  }
}

}  // namespace
}  // namespace gridtest
