// Disjunct row and column selection of the string grid: the range checks, the flags and the
// selected-row numbers, a refused selection, the rectangular fall-back and IsCellSelected.
#include <gtest/gtest.h>

#include <functional>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/user/painting/painting.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

class SelectionTest : public StringGridTest {
 protected:
  TTestStringGrid* Grid(bool Disjunct) {
    TTestStringGrid* grid = NewGrid(true);
    grid->MouseActions()->SetDisjunctRowSelect(Disjunct);
    return grid;
  }
};

TEST_F(SelectionTest, RowFlagsAreCheckedAgainstShownAndHiddenRows) {
  TTestStringGrid* grid = Grid(true);
  // Hiding one row lowers RowCount from 10 to 9 but leaves the flags' range alone, so rows 0 to 9
  // all stay valid arguments.
  grid->HideRows(4, 4);
  EXPECT_FALSE(grid->GetRowSelect(9));   // RowCount 9 + 1 hidden row
  EXPECT_EQ(grid->SelectedRowCount(), 0);
  // A call that throws nothing yields "no error", so a missing range check shows as an unequal
  // string and the remaining checks still run.
  const auto error = [](const std::function<void()>& call) -> std::string {
    try {
      call();
    } catch (const EProGridError& e) {
      return e.Message();
    }
    return "no error";
  };
  for (Integer row : {-1, 10}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(error([&] { grid->GetRowSelect(row); }), SInvalidRowAccessed);
    EXPECT_EQ(error([&] { grid->SetDisjunctRowSelected(row, true); }), SInvalidRowAccessed);
  }
  EXPECT_EQ(error([&] { grid->GetColSelect(grid->ColCount()); }), SInvalidColumnAccessed);
  EXPECT_EQ(error([&] { grid->SetDisjunctColSelected(-1, true); }), SInvalidColumnAccessed);
}

TEST_F(SelectionTest, SelectingKeepsOneNumberPerRowAndARefusalChangesNothing) {
  TTestStringGrid* grid = Grid(true);
  std::vector<Integer> selected;
  // The log must end as 5, 2, 5, 5: two new rows, the repeat of row 5 and its deselection. The two
  // refused calls leave no entry.
  grid->OnRowDisjunctSelected = [&](TObject*, Integer row) { selected.push_back(row); };
  grid->SetDisjunctRowSelected(5, true);
  grid->SetDisjunctRowSelected(2, true);
  // Row 5 is already selected: the list keeps its order of selection and gains no duplicate,
  // though the event is heard again.
  grid->SetDisjunctRowSelected(5, true);
  EXPECT_EQ(grid->SelectedRows()->GetCommaText(), "5,2");
  EXPECT_EQ(grid->SelectedRowCount(), 2);
  bool refuse = true;
  // Holds refuse by reference, so clearing that variable later lets calls through without a new
  // handler. Both directions are refused: deselecting row 2 and selecting row 3.
  grid->OnRowDisjunctSelect = [&](TObject*, Integer, bool, bool& allow) { allow = !refuse; };
  grid->SetDisjunctRowSelected(2, false);
  grid->SetDisjunctRowSelected(3, true);
  EXPECT_TRUE(grid->GetRowSelect(2));
  EXPECT_FALSE(grid->GetRowSelect(3));
  EXPECT_EQ(grid->SelectedRows()->GetCommaText(), "5,2");
  refuse = false;
  grid->SetDisjunctRowSelected(5, false);
  EXPECT_EQ(grid->SelectedRows()->GetCommaText(), "2");
  EXPECT_EQ(selected, (std::vector<Integer>{5, 2, 5, 5}));
  grid->ClearDisjunctRowSelection();
  EXPECT_EQ(grid->SelectedRowCount(), 0);
  EXPECT_EQ(grid->SelectedRows()->Count(), 0);
}

TEST_F(SelectionTest, WithoutDisjunctRowsTheSelectionRectangleAnswers) {
  TTestStringGrid* grid = Grid(false);
  // Top 7 is greater than bottom 3, so the rectangle stands upside down. The count must still be 7
  // - 3 + 1 = 5, with row 3 inside.
  grid->SetSelection(TGridRect{1, 7, 2, 3});
  EXPECT_EQ(grid->SelectedRowCount(), 5);
  EXPECT_TRUE(grid->GetRowSelect(3));
  EXPECT_FALSE(grid->GetRowSelect(8));
}

TEST_F(SelectionTest, TheSelectionCopiedIntoTheFlags) {
  TTestStringGrid* grid = Grid(true);
  grid->SetDisjunctRowSelected(1, true);
  grid->SetDisjunctRowSelected(8, true);
  grid->SetSelection(TGridRect{1, 3, 1, 4});
  // With false, rows 3 and 4 join the flagged 1 and 8, which makes four. With true the old flags
  // go first, so only 3 and 4 remain.
  grid->SelectionToDisjunctRows(false);
  EXPECT_EQ(grid->SelectedRowCount(), 4);
  grid->SelectionToDisjunctRows(true);
  EXPECT_EQ(grid->SelectedRowCount(), 2);
  EXPECT_FALSE(grid->GetRowSelect(1));
  EXPECT_TRUE(grid->GetRowSelect(4));
  grid->SelectionToDisjunctCols(true);
  EXPECT_TRUE(grid->GetColSelect(1));
  EXPECT_FALSE(grid->GetColSelect(2));
}

TEST_F(SelectionTest, IsCellSelectedInEachMode) {
  TTestStringGrid* grid = Grid(false);
  grid->SetSelection(TGridRect{1, 2, 2, 3});
  EXPECT_TRUE(grid->IsCellSelected(2, 3));
  EXPECT_FALSE(grid->IsCellSelected(3, 3));
  EXPECT_FALSE(grid->IsCellSelected(0, 2));   // fixed
  // From here the column flags answer in place of the rectangle: (3, 7) counts although it lies
  // outside it, and (2, 3) no longer does although it lies inside.
  grid->MouseActions()->SetDisjunctColSelect(true);
  grid->SetDisjunctColSelected(3, true);
  EXPECT_TRUE(grid->IsCellSelected(3, 7));
  EXPECT_FALSE(grid->IsCellSelected(2, 3));
  // The column mode stays on, yet the row flags now decide alone: (3, 7) is in a flagged column
  // but not in a flagged row.
  grid->MouseActions()->SetDisjunctRowSelect(true);
  grid->SetDisjunctRowSelected(6, true);
  EXPECT_TRUE(grid->IsCellSelected(1, 6));
  EXPECT_FALSE(grid->IsCellSelected(3, 7));
  EXPECT_FALSE(grid->IsCellSelected(1, 0));
  // With persistent rows the flags count real rows: row 6 shows at 5 once row 2 is hidden.
  grid->MouseActions()->SetRowSelectPersistent(true);
  // The shown rows are now real rows 0, 1, 3, 4, 5, 6 and so on. Index 5 is therefore the flagged
  // row 6, and index 6 is real row 7, which has no flag.
  grid->HideRows(2, 2);
  EXPECT_TRUE(grid->IsCellSelected(1, 5));
  EXPECT_FALSE(grid->IsCellSelected(1, 6));
}

// What each repaint routine invalidates, seen as the window's update rectangle.
TEST_F(SelectionTest, EachRepaintRoutineInvalidatesItsPart) {
  TTestStringGrid* grid = Grid(false);
  driver_->Settle();
  // Validating the whole window first empties its update region, so the rectangle read afterwards
  // comes from the repaint call alone. It stays empty if that call invalidated nothing.
  const auto updated = [grid](const std::function<void()>& repaint) {
    ValidateRect(grid->Handle(), nullptr);
    repaint();
    TRect rect{};
    GetUpdateRect(grid->Handle(), &rect, FALSE);
    return rect;
  };
  const TRect cell22 = grid->CellRect(2, 2), cell33 = grid->CellRect(3, 3);
  EXPECT_EQ(updated([&] { grid->RepaintRect(TGridRect{2, 2, 3, 3}); }),
            (TRect{cell22.Left, cell22.Top, cell33.Right, cell33.Bottom}));
  EXPECT_EQ(updated([&] { grid->RepaintRect(TGridRect{2, -1, 3, 3}); }), (TRect{})) << "a negative coordinate";
  grid->SetRowCount(30);
  driver_->Settle();   // the vertical bar that came with the rows repaints the frame first
  EXPECT_EQ(updated([&] { grid->RepaintRect(TGridRect{2, 2, 3, 29}); }), grid->ClientRect())
      << "a corner out of view: the whole grid";
  EXPECT_EQ(updated([&] { grid->RepaintRow(2); }), (TRect{0, cell22.Top, grid->ClientWidth(), cell22.Bottom}));
  EXPECT_EQ(updated([&] { grid->RepaintCol(2); }),
            (TRect{cell22.Left, grid->CellRect(2, 1).Top, cell22.Right, grid->ClientHeight()}));
  // The old cell (2, 2) and the new (3, 3): their headers in row 0 and column 0.
  const TRect head2 = grid->CellRect(2, 0), head3 = grid->CellRect(3, 0);
  const TRect side2 = grid->CellRect(0, 2), side3 = grid->CellRect(0, 3);
  // GetUpdateRect gives the bounding box of all invalid pieces, so the expected value spans from
  // the corner at column 0 and row 0 to the right of header 3 and the bottom of row 3.
  EXPECT_EQ(updated([&] { grid->RepaintHeaders(2, 2, 3, 3); }),
            (TRect{side2.Left, head2.Top, head3.Right, side3.Bottom}));
}

}   // namespace
}   // namespace gridtest
