// The string grid's grouping: Group and UnGroup (the column taken out and put back), GroupOnColumn
// and UnGroupOnColumn (in place), summary rows, merged headers and summaries, and the round trips
// with a filter on, contracted nodes and settings changed in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/settings/grouping_settings.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace {

using gridtest::StringGridTest;
using gridtest::TTestStringGrid;

using Rows = std::vector<std::vector<std::string>>;

// Groups small grids by a column and checks the header and summary rows that appear, then ungroups
// and compares what comes back. ValuesGrid writes the row number into columns 0 and 2, which ties
// a row to its origin, so a comparison also shows whether its cells travelled together. Group is
// undone by UnGroup, which takes no argument and relies on the column the grid remembers, while
// UnGroupOnColumn has to be given the same column again.
class GroupingTest : public StringGridTest {
 protected:
  // Row 0 the titles, then one row per value: (row number, value, "x" + row number).
  TTestStringGrid* ValuesGrid(const std::vector<std::string>& Values, Integer FixedCols = 1) {
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(4);
    grid->SetRowCount(static_cast<Integer>(Values.size()) + 1);
    grid->SetFixedCols(FixedCols);
    grid->SetCellText(1, 0, "key");
    grid->SetCellText(2, 0, "other");
    for (size_t i = 0; i < Values.size(); ++i) {
      const auto row = static_cast<Integer>(i + 1);
      grid->SetCellText(0, row, std::to_string(row));
      grid->SetCellText(1, row, Values[i]);
      grid->SetCellText(2, row, "x" + std::to_string(row));
    }
    return grid;
  }

  // Copies the texts of the displayed rows only, titles included. Hidden rows, colours, merges and
  // widths are not in it, so equal snapshots say nothing about those.
  static Rows Snapshot(TProStringGrid* Grid) {
    Rows rows;
    for (Integer row = 0; row < Grid->RowCount(); ++row) {
      rows.emplace_back();
      for (Integer col = 0; col < Grid->ColCount(); ++col) rows.back().push_back(Grid->GetCellText(col, row));
    }
    return rows;
  }
};

TEST_F(GroupingTest, GroupMakesHeaderNodesAndUnGroupRestores) {
  TTestStringGrid* grid = ValuesGrid({"B", "A", "A"});
  grid->SetColWidths(1, 77);
  grid->Group(1);
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->GroupColumn(), 1);
  // Title, two headers and three data rows: 1 + 2 + 3 = 6. The input starts with B, so A standing
  // first also shows the sort.
  ASSERT_EQ(grid->RowCount(), 6);
  EXPECT_TRUE(grid->IsNode(1));
  // A node's span counts its header row too: 3 for A with two rows, 2 for B with one.
  EXPECT_EQ(grid->GetNodeSpan(1), 3);
  EXPECT_EQ(grid->GetCellText(1, 1), "A");   // header text in column 1 (column 2 before)
  EXPECT_TRUE(grid->IsNode(4));
  EXPECT_EQ(grid->GetNodeSpan(4), 2);
  EXPECT_EQ(grid->GetCellText(1, 4), "B");
  EXPECT_EQ(grid->NodeCount(), 2);
  grid->UnGroup();
  EXPECT_EQ(grid->GroupColumn(), -1);
  EXPECT_EQ(grid->NodeCount(), 0);
  EXPECT_EQ(grid->ColCount(), 4);
  EXPECT_EQ(grid->ColWidths(1), 77);
  // The rows come back in the grouping's sort order with their own values.
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(Column(grid, 1, 0, 3), (std::vector<std::string>{"key", "A", "A", "B"}));
  EXPECT_EQ(grid->GetCellText(2, 3), "x1");
  // Columns 0 and 2 got the same number when the grid was filled. If the sort moved only some
  // cells of a row, the pair would disagree here.
  for (Integer row = 1; row <= 3; ++row)
    EXPECT_EQ(grid->GetCellText(2, row), "x" + grid->GetCellText(0, row)) << row;
}

TEST_F(GroupingTest, SummaryRowsFollowEveryGroupAndLeaveNothingBehind) {
  TTestStringGrid* grid = ValuesGrid({"A", "A", "B"});
  // ValuesGrid made four rows, so the added fifth, row 4, is the footer. It has to stay last and
  // outside the groups, or "total" would get a header of its own.
  grid->SetFixedFooters(1);
  grid->SetRowCount(5);
  grid->SetCellText(1, 4, "total");
  grid->Grouping()->SetSummary(true);
  grid->Grouping()->SetSummaryColor(clYellow);
  grid->Group(1);
  // A, its two rows, summary, B, its row, summary, footer.
  ASSERT_EQ(grid->RowCount(), 9);
  const bool node[] = {false, true, false, false, false, true, false, false, false};
  const bool summary[] = {false, false, false, false, true, false, false, true, false};
  for (Integer row = 0; row < 9; ++row) {
    EXPECT_EQ(grid->IsNode(row), node[row]) << row;
    EXPECT_EQ(grid->IsSummary(row), summary[row]) << row;
  }
  EXPECT_EQ(grid->GetCellColor(1, 4), clYellow);
  grid->UnGroup();
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(Column(grid, 1, 0, 4), (std::vector<std::string>{"key", "A", "A", "B", "total"}));
  // While grouped, row 4 was A's summary; now it is the footer, so a mark left behind at that
  // position would show here.
  EXPECT_FALSE(grid->IsSummary(4));
}

TEST_F(GroupingTest, MergedHeadersAndSummariesTakeTheirColours) {
  TTestStringGrid* grid = ValuesGrid({"A", "A", "B"});
  grid->Grouping()->SetSummary(true);
  grid->Grouping()->SetMergeHeader(true);
  grid->Grouping()->SetMergeSummary(true);
  grid->Grouping()->SetHeaderColor(clAqua);
  grid->Grouping()->SetSummaryColor(clYellow);
  grid->Group(1);
  EXPECT_TRUE(grid->IsMergedCell(1, 1));
  // Three columns are left after Group, so the expected X is 1 and the header runs from column 1
  // to the last column.
  EXPECT_EQ(grid->GetCellSpan(1, 1).X, grid->ColCount() - 2);
  EXPECT_EQ(grid->GetCellColor(1, 1), clAqua);
  EXPECT_TRUE(grid->IsMergedCell(1, 4));
  EXPECT_EQ(grid->GetCellColor(1, 4), clYellow);
  EXPECT_FALSE(grid->IsMergedCell(1, 2));
  grid->UnGroup();
  for (Integer row = 1; row < grid->RowCount(); ++row) EXPECT_FALSE(grid->IsMergedCell(1, row)) << row;
  EXPECT_EQ(Column(grid, 1, 1, 3), (std::vector<std::string>{"A", "A", "B"}));
}

TEST_F(GroupingTest, GroupRefusesTheNodeColumnAndEmptyGrids) {
  // Without fixed columns, the refusal of Group(0) cannot come from column 0 being fixed.
  TTestStringGrid* grid = ValuesGrid({"A", "B"}, 0);
  const Rows before = Snapshot(grid);
  grid->Group(0);
  EXPECT_EQ(Snapshot(grid), before);
  EXPECT_EQ(grid->GroupColumn(), -1);
  grid->UnGroup();
  EXPECT_EQ(Snapshot(grid), before);

  TTestStringGrid* footerOnly = ValuesGrid({"A"});
  footerOnly->SetFixedFooters(1);   // the one row after the fixed row is the footer
  const Rows footerBefore = Snapshot(footerOnly);
  footerOnly->Group(1);
  EXPECT_EQ(Snapshot(footerOnly), footerBefore);
  EXPECT_FALSE(footerOnly->IsNode(1));
}

TEST_F(GroupingTest, SummarySettingsChangedInBetweenStillRestore) {
  // UnGroup must go by the rows that are there, not by the current setting. Grouped with summaries
  // the grid has 1 + 2 + 3 + 2 = 8 rows and must shrink to 4; grouped without them it has 6, and
  // no data row may be taken for a summary.
  for (bool summaryAtGroup : {true, false}) {
    SCOPED_TRACE(summaryAtGroup);
    TTestStringGrid* grid = ValuesGrid({"A", "A", "B"});
    grid->Grouping()->SetSummary(summaryAtGroup);
    grid->Group(1);
    grid->Grouping()->SetSummary(!summaryAtGroup);
    grid->UnGroup();
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(Column(grid, 1, 1, 3), (std::vector<std::string>{"A", "A", "B"}));
  }
  // MergeSummary alone merges each group's last data row; ungrouping keeps every row.
  TTestStringGrid* grid = ValuesGrid({"A", "A", "B"});
  grid->Grouping()->SetMergeSummary(true);
  grid->Group(1);
  grid->UnGroup();
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(Column(grid, 1, 1, 3), (std::vector<std::string>{"A", "A", "B"}));
  for (Integer row = 1; row < 4; ++row) EXPECT_FALSE(grid->IsMergedCell(1, row)) << row;
}

TEST_F(GroupingTest, GroupingWithAFilterOrAContractedNodeKeepsEveryValue) {
  TTestStringGrid* grid = ValuesGrid({"A", "B", "A", "C"});
  TFilterData* item = grid->Filter()->Add();
  item->SetColumn(1);
  item->SetCondition("A");
  grid->SetFilterActive(true);
  ASSERT_EQ(grid->RowCount(), 3);
  grid->Group(1);
  EXPECT_FALSE(grid->FilterActive());
  // Three nodes, A, B and C, show that the filtered rows were brought back before grouping; the
  // shown rows alone would give one.
  EXPECT_EQ(grid->NodeCount(), 3);
  grid->UnGroup();
  std::vector<std::string> keys = Column(grid, 1, 1, 4);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "A", "B", "C"}));

  TTestStringGrid* nodes = ValuesGrid({"A", "B", "B", "C"});
  // The node covers both B rows, so contracting it hides the second one. Grouping has to bring
  // that row back, or a B would be missing at the end.
  nodes->AddNode(2, 2);
  nodes->ContractNode(2);
  nodes->GroupOnColumn(1);
  nodes->UnGroupOnColumn(1);
  EXPECT_EQ(Column(nodes, 1, 1, 4), (std::vector<std::string>{"A", "B", "B", "C"}));
}

TEST_F(GroupingTest, GroupOnColumnRoundTrips) {
  // The runs include a last group of one row and a grid with a single data row, where a scan
  // stopping one row early would lose a header.
  const struct {
    std::vector<std::string> values, headers;
  } cases[] = {{{"A", "A", "B"}, {"A", "B"}}, {{"A", "B"}, {"A", "B"}}, {{"A"}, {"A"}}};
  for (const auto& c : cases) {
    for (bool summary : {false, true}) {
      SCOPED_TRACE(std::to_string(c.values.size()) + (summary ? " with summary" : ""));
      TTestStringGrid* grid = ValuesGrid(c.values);
      grid->SetColCount(5);
      for (Integer row = 1; row < grid->RowCount(); ++row) {   // the values into column 2
        grid->SetCellText(2, row, grid->GetCellText(1, row));
        grid->SetCellText(1, row, "x" + std::to_string(row));
      }
      const Rows before = Snapshot(grid);
      grid->Grouping()->SetSummary(summary);
      grid->GroupOnColumn(2);
      std::vector<std::string> headers;
      for (Integer row = 1; row < grid->RowCount(); ++row) {
        if (grid->IsNode(row)) {
          // The header text stands one column to the right of the grouped one.
          headers.push_back(grid->GetCellText(3, row));
        } else if (!grid->IsSummary(row)) {
          // Grouping in place empties the value in the data rows, so UnGroupOnColumn has to fill
          // it in again.
          EXPECT_EQ(grid->GetCellText(2, row), "") << row;
        }
      }
      EXPECT_EQ(headers, c.headers);   // each run its own header, the last row's included
      // For A, A, B with summaries: 1 + 3 + 2 + 1 = 7. The summary term is one for the whole grid,
      // not one per header.
      const auto rows = static_cast<Integer>(1 + c.values.size() + c.headers.size() + (summary ? 1 : 0));
      EXPECT_EQ(grid->RowCount(), rows);
      grid->UnGroupOnColumn(2);
      EXPECT_EQ(Snapshot(grid), before);
      EXPECT_EQ(grid->NodeCount(), 0);
    }
  }
}

}   // namespace
