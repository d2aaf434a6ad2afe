// The string grid's dimensions: fixed areas kept by FixedRowAlways, the recorded counts, the
// current row's event, the save range, the selection put aside, headers (also lists shorter or
// longer than the grid) and merged runs of equal cells.
#include <gtest/gtest.h>

#include "grid/string_grid/data/int_list.h"
#include "platform/classes/lists/string_list.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

using DimensionsTest = StringGridTest;

TEST_F(DimensionsTest, FixedRowAlwaysKeepsOneFixedRowAndRestoresTheRememberedOnes) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetFixedRowAlways(true);
  // A single row leaves no room for a fixed one beside a normal one, so the base class holds 0
  // while the grid's own getter still answers 1. The qualified call below reads the stored value.
  grid->SetRowCount(1);
  EXPECT_EQ(grid->FixedRows(), 1);   // stored 0, reported 1
  EXPECT_EQ(grid->TBaseGrid::FixedRows(), 0);
  grid->SetRowCount(10);
  EXPECT_EQ(grid->TBaseGrid::FixedRows(), 1);
  // With the option off, the fixed row lost on shrinking to one row does not return when the grid
  // grows again.
  grid->SetFixedRowAlways(false);
  grid->SetRowCount(1);
  EXPECT_EQ(grid->FixedRows(), 0);
  grid->SetRowCount(10);
  EXPECT_EQ(grid->FixedRows(), 0);
}

TEST_F(DimensionsTest, CountsRecordTheirLargestValueAndTheRealRowCount) {
  TTestStringGrid* grid = NewGrid();
  grid->SetRowCount(30);
  grid->SetRowCount(4);
  grid->SetColCount(9);
  grid->SetColCount(3);
  // The maxima keep the largest counts of 30 and 9 after the grid shrinks, while the real row
  // count follows the last request.
  EXPECT_EQ(grid->MaxRowCount(), 30);
  EXPECT_EQ(grid->MaxColCount(), 9);
  EXPECT_EQ(grid->RealRowCount(), 4);
  grid->SetRowCount(0);   // the class library keeps one row; the requested value is recorded
  EXPECT_EQ(grid->RowCount(), 1);
  EXPECT_EQ(grid->RealRowCount(), 0);
}

TEST_F(DimensionsTest, FixedSizes) {
  TTestStringGrid* grid = NewGrid();
  grid->SetFixedCols(2);
  grid->SetFixedColWidth(64);   // the default column width: nothing changes
  grid->SetColWidths(0, 50);
  // Asking for the default width is ignored even when column 0 differs from it, so 50 stays. The
  // getter reads column 0.
  grid->SetFixedColWidth(64);
  EXPECT_EQ(grid->FixedColWidth(), 50);
  // Any fixed column takes the new width: columns 0 and 1 become 40, and column 2, the first
  // normal one, keeps 64.
  grid->SetFixedColWidth(40);
  EXPECT_EQ(grid->ColWidths(0), 40);
  EXPECT_EQ(grid->ColWidths(1), 40);
  EXPECT_EQ(grid->ColWidths(2), 64);
  grid->SetFixedRowHeight(30);
  EXPECT_EQ(grid->RowHeights(0), 30);
  EXPECT_EQ(grid->RowHeights(1), 21);
  EXPECT_EQ(grid->FixedRowHeight(), 30);
}

TEST_F(DimensionsTest, SetRowReportsToOnRowUpdateOnlyWhileItIsAssigned) {
  TTestStringGrid* grid = NewGrid();
  grid->SetRow(3);
  // Without a handler the move to row 3 is not recorded, so the first event below reports -1 as
  // the old row and not 3.
  EXPECT_EQ(grid->LastUpdatedRow(), -1);
  std::vector<std::pair<Integer, Integer>> updates;
  grid->OnRowUpdate = [&](TObject*, Integer oldRow, Integer newRow) { updates.emplace_back(oldRow, newRow); };
  grid->SetRow(5);
  grid->SetRow(5);
  grid->SetRow(2);
  // The second SetRow(5) changes nothing and is not reported.
  EXPECT_EQ(updates, (std::vector<std::pair<Integer, Integer>>{{-1, 5}, {5, 2}}));
  EXPECT_EQ(grid->LastUpdatedRow(), 2);
}

TEST_F(DimensionsTest, TheSaveRangeIsTheWholeGrid) {
  TTestStringGrid* grid = NewGrid();
  // Footer rows and fixed right columns are set to show that they do not shorten the range: it
  // still ends at column 4 and row 9.
  grid->SetFixedFooters(1);
  grid->SetFixedRightCols(1);
  EXPECT_EQ(grid->FirstSaveCol(), 0);
  EXPECT_EQ(grid->FirstSaveRow(), 0);
  EXPECT_EQ(grid->LastSaveCol(), 4);
  EXPECT_EQ(grid->LastSaveRow(), 9);
  EXPECT_EQ(grid->SaveColCount(), 5);
  EXPECT_EQ(grid->SaveRowCount(), 10);
}

TEST_F(DimensionsTest, HiddenSelectionComesBackWhenItStillFitsOrOnTheFirstNormalCell) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetSelection(TGridRect{2, 3, 3, 4});
  grid->HideSelection();
  EXPECT_TRUE(grid->SelectionHidden());
  // The selection is parked one past the last column and the last row of the 5 by 10 grid, where
  // no cell can look selected.
  EXPECT_EQ(grid->Selection(), (TGridRect{5, 10, 5, 10}));
  grid->RestoreSelection();
  EXPECT_FALSE(grid->SelectionHidden());
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 3, 4}));
  grid->SetSelection(TGridRect{1, 8, 1, 8});
  grid->HideSelection();
  // Row 8 is gone when the grid has five rows, so the remembered selection no longer fits. The
  // first cell after the fixed column and row is selected instead.
  grid->SetRowCount(5);
  grid->RestoreSelection();
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(DimensionsTest, HeadersAreWrittenAsFarAsTheListAndTheGridReach) {
  const struct {
    const char* what;
    std::vector<std::string> headers;
    Integer cols;
    std::vector<std::string> row0;
  } cases[] = {
      // The company dialog's list: two headers over three columns.
      {"shorter list", {"Code", "Name"}, 3, {"Code", "Name", ""}},
      {"longer list", {"a", "b", "c", "d"}, 2, {"a", "b"}},
      {"escaped line break", {"one\\ntwo"}, 1, {"one\rtwo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(c.cols);
    // Row 0 starts with old text, which tells a cleared cell from an untouched one: a column past
    // the end of the list is emptied.
    Fill(grid, {std::vector<std::string>(c.cols, "old")});
    TStringList headers;
    for (const auto& h : c.headers) headers.Add(h);
    // A backslash followed by n, two characters in the list, arrives in the cell as one carriage
    // return.
    grid->SetColumnHeaders(&headers);
    std::vector<std::string> row0;
    for (Integer col = 0; col < grid->ColCount(); ++col) row0.push_back(grid->GetCellText(col, 0));
    EXPECT_EQ(row0, c.row0);
  }
}

TEST_F(DimensionsTest, RowHeadersFillColumnZeroAndNothingIsWrittenWithoutFixedCells) {
  TTestStringGrid* grid = NewGrid();
  grid->SetRowCount(3);
  TStringList headers;
  for (const char* h : {"r0", "r1", "r2", "r3", "r4"}) headers.Add(h);
  grid->SetRowHeaders(&headers);
  // Five headers meet three rows, so the last two are dropped.
  EXPECT_EQ(Column(grid, 0, 0, 2), (std::vector<std::string>{"r0", "r1", "r2"}));
  grid->SetFixedRows(0);
  grid->SetCellText(1, 0, "kept");
  // The new header changes the list, but row 0 is not fixed any more, so its cell keeps its own
  // text.
  grid->ColumnHeaders()->Add("h");
  EXPECT_EQ(grid->GetCellText(1, 0), "kept");
  grid->RefreshColumnHeaders();
  EXPECT_EQ(grid->log, (std::vector<std::string>{"headers"}));
}

TEST_F(DimensionsTest, RunsOfEqualCellsMergeWithinTheRunsOfTheFirstListedColumn) {
  TTestStringGrid* grid = NewGrid();
  Fill(grid, {{"", "", ""}, {"", "A", "x"}, {"", "A", "x"}, {"", "A", "y"}, {"", "B", "y"}, {"", "B", "y"}});
  grid->SetRowCount(6);
  // The order of listing matters: column 1 comes first, so its runs are the borders that runs in
  // column 2 may not cross.
  grid->MergeColumns()->Add(1);
  grid->MergeColumns()->Add(2);
  grid->MergeListedColumns();
  // The span counts the rows added to the first one, so 2 means three rows.
  EXPECT_EQ(grid->GetCellSpan(1, 1).Y, 2);   // A over rows 1-3
  EXPECT_EQ(grid->GetCellSpan(1, 4).Y, 1);   // B over rows 4-5
  EXPECT_EQ(grid->GetCellSpan(2, 1).Y, 1);   // x over rows 1-2
  EXPECT_FALSE(grid->IsMergedCell(2, 3));    // y at row 3 belongs to A's run, the y below to B's
  EXPECT_EQ(grid->GetCellSpan(2, 4).Y, 1);
  grid->SplitAllColumnMerges();
  for (Integer row = 0; row < 6; ++row)
    for (Integer col = 0; col < 3; ++col) EXPECT_FALSE(grid->IsMergedCell(col, row)) << col << "," << row;
  grid->RemergeColumns();
  // Asked at row 2, inside the run and not at its top, the span still describes the whole run of
  // A.
  EXPECT_EQ(grid->GetCellSpan(1, 2).Y, 2);
}

TEST_F(DimensionsTest, AWideCellBeginsWithTheWideMarker) {
  TTestStringGrid* grid = NewGrid();
  // The marker is two characters, a bar and a backslash, and counts at the start of the text
  // alone.
  grid->SetCellText(1, 1, "|\\");
  grid->SetCellText(2, 1, "x|\\");
  EXPECT_TRUE(grid->IsWideCell(1, 1));
  EXPECT_FALSE(grid->IsWideCell(2, 1));
}

}   // namespace
}   // namespace gridtest
