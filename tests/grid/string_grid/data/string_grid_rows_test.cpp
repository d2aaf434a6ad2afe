// Rows and columns of the string grid: inserting, removing (with what travels with rows: texts,
// properties, graphics, heights, flags, cell controls), the current row afterwards, clearing.  The
// cases with properties and graphics run under the leak checker: every freed object must be gone
// and no object still in use may be freed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "grid/foundation/base/cell_properties.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/control_list.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/show_modified.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Rows() derives each row's text, height and node level from its row number, so once rows have
// moved, Column(), Levels() and Heights() show which original row now stands where and whether its
// parts travelled together.
class RowsTest : public StringGridTest {
 protected:
  // Rows "r0".."r<n-1>" in column 1; each data row has properties with its row number as node
  // level and a check-box graphic in column 2; row i has height 21 + i.
  TTestStringGrid* Rows(Integer n) {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetRowCount(n);
    for (Integer row = 0; row < n; ++row) {
      grid->SetCellText(1, row, "r" + std::to_string(row));
      grid->SetRowHeights(row, 21 + row);
      // Row 0 gets a text and a height but neither properties nor a graphic, which is why the
      // level lists expected from these grids start with -1.
      if (row == 0) continue;
      // GetCellProperties makes the properties when the cell has none yet, so this call is what
      // gives the row its object.
      grid->GetCellProperties(1, row)->SetNodeLevel(row);
      grid->CreateCellGraphic(2, row)->SetCellType(ctCheckBox);
    }
    return grid;
  }
  static std::vector<Integer> Levels(TProStringGrid* Grid) {
    std::vector<Integer> levels;
    // HasCellProperties has to be asked first: GetCellProperties on a bare cell would create the
    // properties, and reading the levels would change the grid under test. -1 marks a bare cell
    // and cannot be mistaken for a level, since Rows() sets levels from 1 up.
    for (Integer row = 0; row < Grid->RowCount(); ++row)
      levels.push_back(Grid->HasCellProperties(1, row) ? Grid->GetCellProperties(1, row)->NodeLevel() : -1);
    return levels;
  }
  static std::vector<Integer> Heights(TProStringGrid* Grid) {
    std::vector<Integer> heights;
    for (Integer row = 0; row < Grid->RowCount(); ++row) heights.push_back(Grid->RowHeights(row));
    return heights;
  }
};

// Removing two rows from index 2 takes out r2 and r3, so r4 lands on row 2 and r5 on row 3. Their
// heights were 25 and 26: the list 21, 22, 25, 26 means the heights moved too, while 21, 22, 23,
// 24 means only the last two were dropped.
TEST_F(RowsTest, RemovingRowsMovesTextsPropertiesAndGraphicsUpAndFreesTheRemovedOnes) {
  const struct {
    const char* what;
    std::function<void(TProStringGrid*)> remove;
    std::vector<Integer> heights;
  } cases[] = {
      // RemoveRows leaves the heights where they are; the other two move them with their rows.
      {"RemoveRows", [](TProStringGrid* g) { g->RemoveRows(2, 2); }, {21, 22, 23, 24}},
      {"RemoveRowsEx", [](TProStringGrid* g) { g->RemoveRowsEx(2, 2); }, {21, 22, 25, 26}},
      {"DeleteRows", [](TProStringGrid* g) { g->DeleteRows(2, 2); }, {21, 22, 25, 26}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = Rows(6);
    c.remove(grid);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(Column(grid, 1, 0, 3), (std::vector<std::string>{"r0", "r1", "r4", "r5"}));
    EXPECT_EQ(Levels(grid), (std::vector<Integer>{-1, 1, 4, 5}));
    EXPECT_EQ(grid->GetCellType(2, 3), ctCheckBox);
    EXPECT_EQ(Heights(grid), c.heights);
  }
}

// The current row 5 is itself the one removed. RemoveRows sends the current row back to 1, the
// other two leave it on 4, the new last row; the top row is 1 in each case.
TEST_F(RowsTest, TheCurrentRowAfterRemovingTheLastNormalRow) {
  const struct {
    const char* what;
    std::function<void(TProStringGrid*)> remove;
    Integer row, topRow;
  } cases[] = {
      {"RemoveRows", [](TProStringGrid* g) { g->RemoveRows(5, 1); }, 1, 1},
      {"RemoveRowsEx", [](TProStringGrid* g) { g->RemoveRowsEx(5, 1); }, 4, 1},
      {"DeleteRows", [](TProStringGrid* g) { g->DeleteRows(5, 1); }, 4, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = Rows(6);
    grid->SetRow(5);
    c.remove(grid);
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_EQ(grid->TopRow(), c.topRow);
  }
}

TEST_F(RowsTest, ARowRemovalKeepsTheRowSelectOptionAsItWas) {
  // Both starting states are needed: a removal that left the option switched on would pass with
  // true alone, and one that left it off would pass with false alone.
  for (const bool rowSelect : {false, true}) {
    TTestStringGrid* grid = Rows(6);
    if (rowSelect) grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->DeleteRows(2, 1);
    grid->RemoveRowsEx(2, 1);
    EXPECT_EQ(grid->Options().Contains(goRowSelect), rowSelect);
  }
}

TEST_F(RowsTest, RemovingEveryNormalRowPutsTheSelectionAsideUntilRowsComeBack) {
  for (const bool ex : {true, false}) {
    SCOPED_TRACE(ex ? "RemoveRowsEx" : "DeleteRows");
    // Three rows are the header and two data rows, so removing two from index 1 leaves the header
    // alone, with FixedRows equal to RowCount and no normal row for the current row to stand on.
    TTestStringGrid* grid = Rows(3);
    grid->SetFixedRowAlways(true);
    if (ex)
      grid->RemoveRowsEx(1, 2);
    else
      grid->DeleteRows(1, 2);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_GE(grid->Row(), grid->RowCount());   // outside the grid
    EXPECT_FALSE(grid->SelectionHidden());
    // Growing again from one row to four must bring the current row back to an index that exists,
    // with the header still fixed.
    grid->SetRowCount(4);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_LT(grid->Row(), 4);
  }
}

TEST_F(RowsTest, RowRemovalsKeepTheFlagsAndControlsInStep) {
  TTestStringGrid* grid = Rows(6);
  grid->MouseActions()->SetDisjunctRowSelect(true);
  grid->ShowModified()->SetEnabled(true);
  // Only row 4 is marked, so a flag that stayed behind or was copied to a neighbour shows up as a
  // wrong answer below.
  for (Integer row = 0; row < 6; ++row) grid->SetRowModified(row, row == 4);
  TControl* control = grid;   // any control will do: the entries only refer to it
  // The list keeps the order of adding, not of rows: entry 0 is the control on row 5, entry 1 the
  // one on row 1. The checks below rely on these indexes.
  grid->CellControls()->AddControl(std::make_unique<TCellControl>(1, 5, control));
  grid->CellControls()->AddControl(std::make_unique<TCellControl>(1, 1, control));
  // Rows 2 and 3 go: the control on row 5 moves to 3, and the one on row 1, above the gap, stays.
  grid->RemoveRowsEx(2, 2);
  EXPECT_TRUE(grid->GetRowModified(2));   // row 4 moved up to 2
  EXPECT_FALSE(grid->GetRowModified(4));
  EXPECT_EQ(grid->CellControls()->GetControl(0)->Row, 3);
  EXPECT_EQ(grid->CellControls()->GetControl(1)->Row, 1);
  // Two rows inserted at 1 push everything from row 1 down by two: the flag goes from 2 to 4, the
  // controls from 3 to 5 and from 1 to 3.
  grid->InsertRows(1, 2);
  EXPECT_TRUE(grid->GetRowModified(4));
  EXPECT_FALSE(grid->GetRowModified(1));
  EXPECT_EQ(grid->CellControls()->GetControl(0)->Row, 5);
  EXPECT_EQ(grid->CellControls()->GetControl(1)->Row, 3);
  // With false as the third argument the cell controls keep their row numbers, so entry 0 still
  // says 5 although a row was inserted above it.
  grid->InsertRows(1, 1, false);
  EXPECT_EQ(grid->CellControls()->GetControl(0)->Row, 5);
}

TEST_F(RowsTest, InsertedRowsAreEmptyWithTheDefaultHeightAndTheRowsBelowMoveDown) {
  TTestStringGrid* grid = Rows(4);
  // It starts as all zeros, so the last expectation also fails when the insertion never calls the
  // handler.
  TRect changed{};
  grid->OnCellsChanged = [&](TObject*, TRect r) { changed = r; };
  grid->InsertRows(2, 2);
  EXPECT_EQ(Column(grid, 1, 0, 5), (std::vector<std::string>{"r0", "r1", "", "", "r2", "r3"}));
  EXPECT_EQ(Levels(grid), (std::vector<Integer>{-1, 1, -1, -1, 2, 3}));
  // r2 and r3 take their 23 and 24 down to rows 4 and 5, and the two new rows get the default 21.
  EXPECT_EQ(Heights(grid), (std::vector<Integer>{21, 22, 21, 21, 23, 24}));
  EXPECT_EQ(changed, (TRect{0, 2, 4, 4}));
}

// An index range outside the grid is refused with "Grid index out of range" before anything
// changes: every text, count and width is as it was.
TEST_F(RowsTest, ARefusedIndexLeavesTheGridAsItWas) {
  // With five rows, the start past the end is 6; ClearRows(3, 1000) starts inside the grid and
  // only its end lies outside; and adding the largest Integer to the row count gives a number an
  // Integer cannot hold, so the check must not rely on that sum.
  const struct {
    const char* what;
    std::function<void(TProStringGrid*)> operation;
  } cases[] = {
      {"InsertRows(-1, 1)", [](TProStringGrid* g) { g->InsertRows(-1, 1); }},
      {"InsertRows past the end", [](TProStringGrid* g) { g->InsertRows(g->RowCount() + 1, 1); }},
      {"InsertRows beyond any count", [](TProStringGrid* g) { g->InsertRows(1, std::numeric_limits<Integer>::max()); }},
      {"InsertCols(-1, 1)", [](TProStringGrid* g) { g->InsertCols(-1, 1); }},
      {"InsertCols past the end", [](TProStringGrid* g) { g->InsertCols(g->ColCount() + 1, 1); }},
      {"ClearRows(3, 1000)", [](TProStringGrid* g) { g->ClearRows(3, 1000); }},
      {"ClearRows(-1, 2)", [](TProStringGrid* g) { g->ClearRows(-1, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = Rows(5);
    grid->SetCellText(4, 3, "c4");
    // The snapshot opens with the size, "5x5" here, then holds the texts row by row and the column
    // widths. Heights are not in it and are compared separately below.
    const auto texts = [](TProStringGrid* g) {
      std::vector<std::string> all{std::to_string(g->ColCount()) + "x" + std::to_string(g->RowCount())};
      for (Integer row = 0; row < g->RowCount(); ++row)
        for (Integer col = 0; col < g->ColCount(); ++col) all.push_back(g->GetCellText(col, row));
      for (Integer col = 0; col < g->ColCount(); ++col) all.push_back(std::to_string(g->ColWidths(col)));
      return all;
    };
    const std::vector<std::string> before = texts(grid);
    try {
      c.operation(grid);
      // ADD_FAILURE records the failure and lets the test go on, so the state of the grid is still
      // compared after an operation that was wrongly accepted.
      ADD_FAILURE() << "not refused";
    } catch (const EInvalidGridOperation& e) {
      EXPECT_EQ(e.Message(), "Grid index out of range");
    }
    EXPECT_EQ(texts(grid), before);
    EXPECT_EQ(Heights(grid), (std::vector<Integer>{21, 22, 23, 24, 25}));
  }
}

TEST_F(RowsTest, AppendRowAddsARowAboveAVisibleFooterRow) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetRowCount(3);
  Fill(grid, {{"", "r0"}, {"", "r1"}, {"", "footer"}});
  // While the footer is visible the last row counts as the footer, so the new row goes in at index
  // 2 and "footer" moves from 2 to 3.
  grid->FloatingFooter()->SetVisible(true);
  grid->AppendRow();
  EXPECT_EQ(Column(grid, 1, 0, 3), (std::vector<std::string>{"r0", "r1", "", "footer"}));
  // Without a visible footer the same call adds at the very end: the count goes from 4 to 5 and
  // the empty row is row 4, below the "footer" text.
  grid->FloatingFooter()->SetVisible(false);
  grid->AppendRow();
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->GetCellText(1, 4), "");
  grid->AddRow();
  EXPECT_EQ(grid->RowCount(), 6);
}

TEST_F(RowsTest, ColumnsInsertedAndRemovedCarryTheirCellsAndWidths) {
  TTestStringGrid* grid = NewGrid();
  Fill(grid, {{"a", "b", "c", "d"}});
  grid->GetCellProperties(3, 0)->SetNodeLevel(7);
  grid->CreateCellGraphic(1, 0)->SetCellType(ctProgress);
  grid->SetColWidths(3, 99);
  // Two columns inserted at 1 move "b" from 1 to 3, "c" from 2 to 4 and "d" from 3 to 5, with its
  // node level 7 and width 99; a new column has the default width 64.
  grid->InsertCols(1, 2);
  EXPECT_EQ(grid->ColCount(), 7);
  EXPECT_EQ(grid->GetCellText(3, 0), "b");
  EXPECT_EQ(grid->GetCellText(1, 0), "");
  EXPECT_EQ(grid->GetCellProperties(5, 0)->NodeLevel(), 7);
  EXPECT_EQ(grid->ColWidths(5), 99);
  EXPECT_EQ(grid->ColWidths(1), 64);
  // Columns 2 and 3 go, so "c" comes back from 4 to 2 and "d" from 5 to 3.
  grid->RemoveCols(2, 2);   // an empty column and "b" with its graphic
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->GetCellText(2, 0), "c");
  EXPECT_EQ(grid->GetCellProperties(3, 0)->NodeLevel(), 7);
  EXPECT_EQ(grid->ColWidths(3), 99);
}

TEST_F(RowsTest, ClearingFreesPropertiesAndGraphicsAndKeepsTheCounts) {
  TTestStringGrid* grid = Rows(5);
  // 80 differs from the default 64, so a Clear that reset the widths would be noticed at the end.
  grid->SetColWidths(1, 80);
  // The arguments are a first row and a count: rows 1 and 2 are emptied, and row 4 keeps its check
  // box until ClearCols takes column 2.
  grid->ClearRows(1, 2);
  EXPECT_EQ(Column(grid, 1, 0, 4), (std::vector<std::string>{"r0", "", "", "r3", "r4"}));
  EXPECT_FALSE(grid->HasCellProperties(1, 2));
  EXPECT_EQ(grid->GetCellType(2, 1), ctEmpty);
  grid->ClearCols(2, 1);
  EXPECT_EQ(grid->GetCellType(2, 4), ctEmpty);
  grid->Clear();
  EXPECT_EQ(Column(grid, 1, 0, 4), std::vector<std::string>(5, ""));
  EXPECT_FALSE(grid->HasCellProperties(1, 4));
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->ColWidths(1), 80);
}

// A program's objects in the cells' slots are its own: it may free them before the grid clears or
// goes, and the grid must not read them then (the sanitizers see any read of a freed object).
TEST_F(RowsTest, AProgramMayFreeItsCellObjectsBeforeTheGridClearsOrGoes) {
  TTestStringGrid* grid = Rows(5);
  std::vector<std::unique_ptr<TObject>> objects;
  for (Integer row = 0; row < 5; ++row) {
    // The vector may move its pointers as it grows, but the objects stay where they are, so the
    // raw pointers given to the grid hold good until objects.clear().
    objects.push_back(std::make_unique<TObject>());
    grid->SetObjects(3, row, objects.back().get());
  }
  grid->HideRow(4);   // a hidden row keeps its object too
  objects.clear();
  // From here on the slots in column 3 point to freed objects; asking for a text or for properties
  // must answer without following them.
  EXPECT_EQ(grid->GetCellText(3, 1), "");
  EXPECT_FALSE(grid->HasCellProperties(3, 1));
  // This takes the slots of rows 0 and 1 and leaves those of rows 2 and 3 to Clear(), so both ways
  // of clearing meet freed objects.
  grid->ClearRange(3, 0, 3, 1);
  grid->Clear();
  EXPECT_EQ(Column(grid, 1, 0, 3), std::vector<std::string>(4, ""));
  EXPECT_FALSE(grid->HasCellProperties(1, 2));
  delete grid;   // the properties and graphics it owned are freed, nothing else
}

TEST_F(RowsTest, SelectedRowsAreDeletedAndSelectedCellsCleared) {
  TTestStringGrid* grid = Rows(6);
  // The selection is given upside down, from row 4 to row 2, and must still cover rows 2 to 4.
  grid->SetSelection(TGridRect{1, 4, 1, 2});
  grid->ClearSelectedCells();
  EXPECT_EQ(Column(grid, 1, 0, 5), (std::vector<std::string>{"r0", "r1", "", "", "", "r5"}));
  grid->SetSelection(TGridRect{1, 2, 1, 3});
  // Rows 2 and 3 go, so the cleared row 4 arrives at row 2 without properties and r5 at row 3 with
  // its level 5.
  grid->RemoveSelectedRows();
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(Levels(grid), (std::vector<Integer>{-1, 1, -1, 5}));   // row 4's properties were cleared
}

TEST_F(RowsTest, ShrinkingTheGridFreesThePropertiesOfTheCellsItCutsOff) {
  TTestStringGrid* grid = Rows(6);
  // The two cuts reach different cells: fewer rows drop the properties in rows 3 to 5, fewer
  // columns drop the check boxes left in rows 1 and 2. Growing back must show bare cells in both
  // places.
  grid->SetRowCount(3);
  grid->SetColCount(2);
  grid->SetRowCount(6);
  grid->SetColCount(5);
  EXPECT_FALSE(grid->HasCellProperties(1, 4));
  EXPECT_EQ(grid->GetCellType(2, 1), ctEmpty);
  // Cell (1, 2) lay inside the grid all along, so its properties must have survived both cuts.
  EXPECT_EQ(grid->GetCellProperties(1, 2)->NodeLevel(), 2);
}

}   // namespace
}   // namespace gridtest
