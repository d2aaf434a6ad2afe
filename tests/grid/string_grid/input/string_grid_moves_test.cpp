// Moving columns and rows: the column order list, the hidden rows' cells that follow a moved
// column, a header dragged and released over another data column (row), and the right button that
// does not end such a drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/data/int_list.h"
#include "platform/user/messages/message_ids.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

std::string Order(TProStringGrid* Grid) { return Grid->ColumnOrder()->GetCommaText(); }

class MovesTest : public StringGridTest {
 protected:
  // A shown 5 x 5 grid: row 0 "h0".."h4", rows 1..4 "<column><row>" ("a1", "b1" ...).
  TTestStringGrid* LetterGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetRowCount(5);
    for (Integer col = 0; col < 5; ++col) {
      grid->SetCellText(col, 0, "h" + std::to_string(col));
      for (Integer row = 1; row < 5; ++row) grid->SetCellText(col, row, std::string(1, char('a' + col)) + std::to_string(row));
    }
    return grid;
  }
  static std::string Row(TProStringGrid* Grid, Integer ARow) {
    std::string text;
    for (Integer col = 1; col < Grid->ColCount(); ++col) text += Grid->GetCellText(col, ARow) + " ";
    return text;
  }
  void DragHeader(TProStringGrid* Grid, Integer From, TPoint To) {
    const TRect from = Grid->CellRect(From, 0);
    const TPoint press{(from.Left + from.Right) / 2, 8};
    driver_->MoveMouseTo(Grid, press);
    driver_->PressMouse(Grid, press);
    driver_->MoveMouseTo(Grid, To);
  }
  static TPoint MiddleOf(TProStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect r = Grid->CellRect(ACol, ARow);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
};

TEST_F(MovesTest, TheColumnOrderListFollowsEveryMoveOnceBuilt) {
  TTestStringGrid* grid = LetterGrid();
  EXPECT_EQ(Order(grid), "") << "nothing before the first move";
  grid->DoColumnMove(1, 3);
  EXPECT_EQ(Order(grid), "0,2,3,1,4");
  EXPECT_EQ(Row(grid, 1), "c1 d1 b1 e1 ");
  grid->DoColumnMove(4, 1);
  EXPECT_EQ(Order(grid), "0,4,2,3,1");
  grid->ResetColumnOrder();
  EXPECT_EQ(Order(grid), "0,1,2,3,4");
  grid->DoRowMove(1, 3);
  EXPECT_EQ(grid->GetCellText(1, 3), "e1");
}

// Row 2 is hidden while column 1 moves to 3: shown again, its cells stand in the moved order too.
TEST_F(MovesTest, HiddenRowsCellsFollowAMovedColumn) {
  TTestStringGrid* grid = LetterGrid();
  grid->HideRow(2);
  grid->DoColumnMove(1, 3);
  grid->UnHideRowsAll();
  EXPECT_EQ(Row(grid, 1), "c1 d1 b1 e1 ");
  EXPECT_EQ(Row(grid, 2), "c2 d2 b2 e2 ");
}

TEST_F(MovesTest, AHeaderDraggedOntoADataColumnMovesThereAndTheRightButtonDoesNotEndTheDrag) {
  TTestStringGrid* grid = LetterGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goColMoving});
  DragHeader(grid, 1, MiddleOf(grid, 3, 0));
  ASSERT_EQ(grid->GridState(), gsColMoving);
  grid->Perform(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(grid->GridState(), gsColMoving) << "the right button is ignored while the header moves";
  driver_->ReleaseMouse();
  EXPECT_EQ(grid->GridState(), gsNormal);
  EXPECT_EQ(Row(grid, 0), "h2 h3 h1 h4 ");
  EXPECT_EQ(Order(grid), "0,2,3,1,4");

  // Released over the fixed column: the drag ends and nothing moves.
  DragHeader(grid, 1, MiddleOf(grid, 0, 0));
  driver_->ReleaseMouse();
  EXPECT_EQ(grid->GridState(), gsNormal);
  EXPECT_EQ(Row(grid, 0), "h2 h3 h1 h4 ");
}

TEST_F(MovesTest, WithoutEnhRowColMoveTheRightButtonEndsTheDragAsThePlatformGridDoes) {
  TTestStringGrid* grid = LetterGrid();
  grid->SetEnhRowColMove(false);
  grid->SetOptions(grid->Options() + TGridOptions{goColMoving});
  DragHeader(grid, 1, MiddleOf(grid, 3, 0));
  ASSERT_EQ(grid->GridState(), gsColMoving);
  grid->Perform(WM_RBUTTONUP, 0, MAKELPARAM(MiddleOf(grid, 3, 0).X, 8));
  EXPECT_EQ(grid->GridState(), gsNormal);
  EXPECT_EQ(Row(grid, 0), "h2 h3 h1 h4 ");
  driver_->ReleaseMouse();
}

}  // namespace
}  // namespace gridtest
