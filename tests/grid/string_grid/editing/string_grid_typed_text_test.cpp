// What a person types goes to the cell it was typed in, and nowhere else, whatever a handler or the
// program does to the rows and columns meanwhile: the cases the generated handler test
// (tests/grid/properties) shrank its failures to, each with the cells it must leave.  The grid: a
// fixed row and a fixed column of labels, data cells "t<row><col>", editing on, (1,1) current.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/string_grid/data/grid_filter.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

using TRows = std::vector<std::vector<std::string>>;

// The helpers are public because the case lambdas receive the fixture as a plain TypedTextTest
// pointer. C++ does not let the derived test class reach protected members through such a pointer.
class TypedTextTest : public StringGridTest {
 public:
  TTestDriver& Driver() { return *driver_; }
  void ClickCell(TProStringGrid* Grid, Integer ACol, Integer ARow) {
    const TRect cell = Grid->CellRect(ACol, ARow);
    driver_->ClickAt(Grid, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  }
  static void FilterOut(TProStringGrid* Grid, const std::string& Label) {
    TFilterData* condition = Grid->Filter()->Add();
    condition->SetColumn(0);
    // The condition keeps the rows whose label in column 0 differs from Label, so one labelled row
    // disappears and the rows below it move up.
    condition->SetCondition("!" + Label);
    Grid->SetFilterActive(true);
  }

 protected:
  // A shown grid of DataRows data rows and Cols columns as above.
  TTestStringGrid* NewLabelledGrid(Integer DataRows, Integer Cols) {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetBounds(0, 0, 480, 380);
    grid->SetColCount(Cols);
    grid->SetRowCount(DataRows + 1);
    // Row 0 is never filled, so the expected tables start with a row of empty strings. An empty
    // row further down is one that a case inserted.
    TRows cells(static_cast<std::size_t>(DataRows + 1), std::vector<std::string>(static_cast<std::size_t>(Cols)));
    for (Integer row = 1; row <= DataRows; ++row) {
      cells[row][0] = "L" + std::to_string(row);
      for (Integer col = 1; col < Cols; ++col) cells[row][col] = "t" + std::to_string(row) + std::to_string(col);
    }
    Fill(grid, cells);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetCol(1);
    grid->SetRow(1);
    grid->SetFocus();
    driver_->Settle();
    return grid;
  }

  // Every row shown again, then the grid's texts row by row.
  static TRows Texts(TProStringGrid* Grid) {
    // RowCount leaves hidden rows out, so the rows hidden by a filter or by HideRow have to come
    // back before the loop. Otherwise text that went away with its row would not be compared.
    if (Grid->FilterActive()) Grid->SetFilterActive(false);
    Grid->UnHideRowsAll();
    TRows rows;
    for (Integer row = 0; row < Grid->RowCount(); ++row) {
      rows.emplace_back();
      for (Integer col = 0; col < Grid->ColCount(); ++col) rows.back().push_back(Grid->GetCellText(col, row));
    }
    return rows;
  }
};

// The handler does its one operation on its Call-th call.
std::function<void()> OnCall(Integer Call, std::function<void()> Operation) {
  // The count is shared because std::function copies its target: each copy of the handler must
  // advance the same number. It is raised before Operation runs, so a nested call made by the
  // operation itself finds the next number and does not repeat it.
  auto calls = std::make_shared<Integer>(0);
  return [calls, Call, Operation] {
    if (++*calls == Call) Operation();
  };
}

TEST_F(TypedTextTest, WhatAPersonTypesStaysInItsCellWhateverTheRowsDo) {
  const struct {
    const char* what;
    Integer dataRows, cols;
    std::function<void(TypedTextTest*, TTestStringGrid*)> run;
    TRows expected;
  } cases[] = {
      {"OnEditChange inserts a row at the edited one: the edit goes on in its cell, a row further down", 2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // The insert happens on the "a", while the edit is still open. The "b" must then follow
         // the cell to row 2, which gives "ab" beside L1 and leaves the new row 1 empty.
         const auto once = OnCall(1, [g] { g->InsertRows(1, 1); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().Type("ab");
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"", "", ""}, {"L1", "ab", "t12"}, {"L2", "t21", "t22"}}},
      {"OnEditChange removes a column before the edited one: the edit goes on in its cell", 2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->ClickCell(g, 2, 1);
         // The edit starts in column 2 over "t12". Removing column 1 takes "t11" away and moves
         // the edited cell to column 1, where "a" must arrive.
         const auto once = OnCall(1, [g] { g->RemoveCols(1, 1); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().Type("a");
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", ""}, {"L1", "a"}, {"L2", "t22"}}},
      {"OnEditChange hides the edited row after an edit the person ended with Return: the new edit's text "
       "goes with the row (the editor's filling calls no handler)",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->Driver().Type("a");
         t->Driver().PressKey(VK_RETURN);
         // Installed only after the first edit has ended, so the counted call belongs to the
         // second edit. Its "b" replaces the stored "a" in the hidden row, and row L2, now in its
         // place, keeps "t21".
         const auto once = OnCall(1, [g] { g->HideRow(1); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().Type("b");
       },
       {{"", "", ""}, {"L1", "b", "t12"}, {"L2", "t21", "t22"}}},
      {"OnEditChange hides the edited row while Escape puts its text back: the kept text goes with the row and "
       "the editor writes nothing into the row that takes its place",
       3, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->ClickCell(g, 1, 3);
         t->Driver().Type("aa");
         // Installed after "aa" was typed, so the first call it counts is the change that Escape
         // makes when it restores "t31".
         const auto once = OnCall(1, [g] { g->HideRow(3); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().PressKey(VK_ESCAPE);
       },
       {{"", "", ""}, {"L1", "t11", "t12"}, {"L2", "t21", "t22"}, {"L3", "t31", "t32"}}},
      {"a filter hides the edited row (the grid does not redraw meanwhile): the text stays in its row and the "
       "editor goes with it",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->Driver().Type("a");
         FilterOut(g, "L1");
         // Either outcome will do, no editor object or one that is not shown. The "b" that follows
         // must open a fresh edit in row L2, which now stands under the current cell.
         EXPECT_TRUE(g->InplaceEditor() == nullptr || !g->InplaceEditor()->IsShown());
         t->Driver().Type("b");
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"L1", "a", "t12"}, {"L2", "b", "t22"}}},
      {"a click leaves an edit, a filter moves another row under the current cell, then Escape: nothing is put "
       "back",
       3, 4,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->Driver().Type("aaa");
         // The click stays in row 1, so the current row is L2 once the filter has taken L1 away.
         // An Escape that still remembered the finished edit would write "t11" into a cell of L2.
         t->ClickCell(g, 3, 1);
         FilterOut(g, "L1");
         t->Driver().PressKey(VK_ESCAPE);
       },
       {{"", "", "", ""}, {"L1", "aaa", "t12", "t13"}, {"L2", "t21", "t22", "t23"}, {"L3", "t31", "t32", "t33"}}},
      {"a click leaves an edit, then the program removes rows: the left edit is not validated again", 5, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         t->Driver().Type("a");
         t->ClickCell(g, 1, 4);
         // Rows L1 and L2 go, together with the accepted "a", and L3 moves up to row 1. A second
         // validation of the old edit would write over "t31" there.
         g->RemoveRows(1, 2);
       },
       {{"", "", ""}, {"L3", "t31", "t32"}, {"L4", "t41", "t42"}, {"L5", "t51", "t52"}}},
      {"OnCellValidate clears the cells while the editor stays open (Up on the first row): the editor shows the "
       "cleared cell and writes nothing back",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // The range starts at column 1 and row 1, so the labels survive. Only the first
         // validation clears; the second Up and the Return then show whether the editor still
         // holds the typed "a".
         const auto once = OnCall(1, [g] { g->ClearRange(1, 1, g->ColCount() - 1, g->RowCount() - 1); });
         g->OnCellValidate = [once](TObject*, Integer, Integer, std::string&, bool&) { once(); };
         t->Driver().Type("a");
         t->Driver().PressKey(VK_UP);
         t->Driver().PressKey(VK_UP);
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"L1", "", ""}, {"L2", "", ""}}},
      {"OnEditChange removes the edited row: the keys typed after it start no edit in the row that takes its "
       "place",
       3, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // The "E" opens the edit and removes its row, so "DIT" must leave L2 untouched. Down then
         // moves to L3, where "x" begins an ordinary edit.
         const auto once = OnCall(1, [g] { g->RemoveRows(1, 1); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().Type("EDIT");
         t->Driver().PressKey(VK_DOWN);
         t->Driver().Type("x");
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"L2", "t21", "t22"}, {"L3", "x", "t32"}}},
      {"OnEditChange gives the edited column no width: the typed text stays in its cell, the edit ends, and no "
       "editor opens over the column again",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         const auto once = OnCall(1, [g] { g->SetColWidths(1, 0); });
         g->OnEditChange = [once](TObject*, Integer, Integer, const std::string&) { once(); };
         t->Driver().Type("a");
         EXPECT_FALSE(g->InplaceEditor()->IsShown());
         // Down and Up leave the column without width and come back to it, which is another chance
         // for an editor to open. The "b" must not be stored, so the cell keeps "a".
         t->Driver().PressKey(VK_DOWN);
         t->Driver().PressKey(VK_UP);
         t->Driver().Type("b");
         EXPECT_FALSE(g->EditorActive());
       },
       {{"", "", ""}, {"L1", "a", "t12"}, {"L2", "t21", "t22"}}},
      {"the program gives the edited column no width: the edit ends as leaving the cell ends it, validated",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // The handler appends a mark at each validation, so "a!" proves that it ran exactly once.
         // No run would leave "a", and a second one, say at the Return below, would give "a!!".
         g->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool&) { Value += "!"; };
         t->Driver().Type("a");
         g->SetColWidths(1, 0);
         EXPECT_FALSE(g->EditorActive());
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"L1", "a!", "t12"}, {"L2", "t21", "t22"}}},
      {"OnCellValidate inserts a row above the edited one and refuses: the text accepted before goes back into "
       "the edited cell, one row down, and the edit goes on there",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         const auto once = OnCall(1, [g] { g->InsertRows(1, 1); });
         // The row is inserted on the first call only, but every call refuses. The old text "t11"
         // must therefore follow its row to row 2 and appear in the editor there.
         g->OnCellValidate = [once](TObject*, Integer, Integer, std::string&, bool& Valid) {
           once();
           Valid = false;
         };
         t->Driver().Type("d");
         t->Driver().PressKey(VK_RETURN);
         EXPECT_EQ(g->Row(), 2);
         EXPECT_TRUE(g->InplaceEditor()->IsShown());
         EXPECT_EQ(g->InplaceEditor()->Text(), "t11");
         // Without this the handler would go on refusing, and Escape could not be checked as the
         // plain end of the edit.
         g->OnCellValidate = {};
         t->Driver().PressKey(VK_ESCAPE);
       },
       {{"", "", ""}, {"", "", ""}, {"L1", "t11", "t12"}, {"L2", "t21", "t22"}}},
      {"OnDrawCell gives the edited column no width as the typed text is drawn: the edit ends as leaving the "
       "cell ends it, validated, and the rows inserted later carry the text",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         g->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool&) { Value += "!"; };
         // Drawing that is still pending has to finish before OnDrawCell is set, or it would use
         // up the single counted call before any text is typed.
         t->Driver().Settle();
         const auto once = OnCall(1, [g] { g->SetColWidths(1, 0); });
         g->OnDrawCell = [once](TObject*, Integer, Integer, TRect, TGridDrawState) { once(); };
         t->Driver().Type("b");
         t->Driver().Settle();
         g->OnDrawCell = {};
         EXPECT_FALSE(g->EditorActive());
         // The text must already be stored as "b!" in row L1 when the row goes in above it. It
         // then moves down to row 2 with its label.
         g->InsertRows(1, 1);
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", ""}, {"", "", ""}, {"L1", "b!", "t12"}, {"L2", "t21", "t22"}}},
      {"OnCellValidate gives the edited column no width and refuses: the text accepted before goes back and "
       "the edit ends, as no editor can stand over the cell",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // No call counter is needed, since setting the width to 0 again changes nothing. Down
         // starts the validation, and the refusal must restore "t11" although no editor can
         // reopen.
         g->OnCellValidate = [g](TObject*, Integer, Integer, std::string&, bool& Valid) {
           g->SetColWidths(1, 0);
           Valid = false;
         };
         t->Driver().Type("d");
         t->Driver().PressKey(VK_DOWN);
         EXPECT_FALSE(g->EditorActive());
         EXPECT_FALSE(g->EditStarted());
         g->OnCellValidate = {};
       },
       {{"", "", ""}, {"L1", "t11", "t12"}, {"L2", "t21", "t22"}}},
      {"a program's column insert ends an edit whose validation changes and refuses its text: the handler's "
       "text stays in its cell and no editor reopens to write into another",
       2, 3,
       [](TypedTextTest* t, TTestStringGrid* g) {
         // The handler's "dB" differs from the typed "db" only in case, which tells the two texts
         // apart in the result. The insert at column 1 carries the cell from column 2 to column 3.
         g->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
           Value = "dB";
           Valid = false;
         };
         t->ClickCell(g, 2, 1);
         t->Driver().Type("db");
         g->InsertCols(1, 1);
         EXPECT_FALSE(g->EditorActive());
         g->OnCellValidate = {};
         t->Driver().PressKey(VK_RETURN);
       },
       {{"", "", "", ""}, {"L1", "", "t11", "dB"}, {"L2", "", "t21", "t22"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewLabelledGrid(c.dataRows, c.cols);
    c.run(this, grid);
    // Work that is still queued gets its chance to write before the texts are read, so a late
    // write into a wrong cell is caught as well.
    driver_->Settle();
    EXPECT_EQ(Texts(grid), c.expected);
    // The grid's handlers come off before the next case starts, so later events on this grid
    // cannot run a finished case's operation.
    grid->OnEditChange = {};
    grid->OnCellValidate = {};
  }
}

}   // namespace
}   // namespace gridtest
