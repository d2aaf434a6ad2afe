// Cell selection and keyboard navigation of the string grid: which cells may become current and
// the switching of goEditing, the Enter advance in both directions with wrapping and insertion,
// Tab over merged ranges, the stop when nothing may be edited, the incremental lookup, and the
// cell checker consulted by validation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/cell_checker.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Counts the SelectCell calls that ask for each cell.
class TSelectCountingGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  using TProStringGrid::KeyPress;
  using TProStringGrid::MoveColRow;
  // Every cell put to SelectCell, in call order with the column in X. Moves made while setting up
  // also land here, so a test clears the list right before the step it measures.
  std::vector<TPoint> asked;
  std::vector<std::string> clicks;   // "down x,y" / "up x,y" as the grid's mouse handling sees them
  // Gives tests a public way to the protected SelectCell. The call goes through the override
  // below, so a question asked here is recorded in asked too.
  bool AskSelectCell(Integer ACol, Integer ARow) { return SelectCell(ACol, ARow); }

 protected:
  // Records before delegating, so a cell that the base class refuses is listed as well, and
  // questions the base class asks in turn come after the one that caused them.
  bool SelectCell(Integer ACol, Integer ARow) override {
    asked.push_back(TPoint{ACol, ARow});
    return TTestStringGrid::SelectCell(ACol, ARow);
  }
  // Logs the point before the base class acts on the press, so the entry stands whatever the
  // handling then does to the grid.
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    clicks.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
    TTestStringGrid::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    clicks.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    TTestStringGrid::MouseUp(Button, Shift, X, Y);
  }
};

class NavigationTest : public StringGridTest {
 protected:
  // A shown 5 x 5 grid (normal cells 1..4 x 1..4) with goEditing and AdvanceOnEnter.
  TSelectCountingGrid* NewEditingGrid() {
    // The counter gives each form of one test its own name, since several tests call this in a
    // loop: "NavigationForm1", then "NavigationForm2".
    TForm* form = NewForm("NavigationForm" + std::to_string(++forms_), false);
    form->SetBounds(0, 0, 500, 400);
    // The form is the grid's owner as well as its parent. Tests rely on that when they reach the
    // form through grid->Owner().
    auto* grid = new TSelectCountingGrid(form);
    grid->SetParent(form);
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->Navigation()->SetAdvanceOnEnter(true);
    form->Show();
    driver_->Settle();
    return grid;
  }
  // Column in X and row in Y. Several of the grid's events pass the row first, so handlers and
  // expected points read in opposite orders.
  static TPoint Current(TProStringGrid* Grid) { return TPoint{Grid->Col(), Grid->Row()}; }
  // Starts from the current cell, so a test places the grid with MoveColRow first. The third
  // argument, true in the restart tests below, stays false here: this is a move without a
  // restarted edit.
  static void Advance(TProStringGrid* Grid, bool Forward, bool Force = false) {
    Grid->AdvanceToNextCell(Grid->Col(), Grid->Row(), false, false, Forward, false, Force);
  }

 private:
  Integer forms_ = 0;
};

TEST_F(NavigationTest, AdvanceMovesToTheNextCellInBothDirectionsAndWraps) {
  struct Case {
    TAdvanceDirection direction;
    bool forward;
    TPoint start, expected;
  };
  // Left to right, {4,1} is the end of its row, so the advance goes on at {1,2}; from the last
  // cell {4,4} it wraps to {1,1}. Top to bottom swaps the roles, so {1,4} leads to {2,1}. The
  // backward entries are the same steps reversed.
  const Case cases[] = {
      {adLeftRight, true, {1, 1}, {2, 1}},  {adLeftRight, true, {4, 1}, {1, 2}},  {adLeftRight, true, {4, 4}, {1, 1}},
      {adLeftRight, false, {2, 1}, {1, 1}}, {adLeftRight, false, {1, 2}, {4, 1}}, {adLeftRight, false, {1, 1}, {4, 4}},
      {adTopBottom, true, {1, 1}, {1, 2}},  {adTopBottom, true, {1, 4}, {2, 1}},  {adTopBottom, true, {4, 4}, {1, 1}},
      {adTopBottom, false, {1, 2}, {1, 1}}, {adTopBottom, false, {2, 1}, {1, 4}}, {adTopBottom, false, {1, 1}, {4, 4}},
  };
  TSelectCountingGrid* grid = NewEditingGrid();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + (c.forward ? " forward from " : " backward from ") +
                 std::to_string(c.start.X) + "," + std::to_string(c.start.Y));
    // One grid serves all the cases, so the direction and the start cell are set anew on each
    // pass.
    grid->Navigation()->SetAdvanceDirection(c.direction);
    grid->MoveColRow(c.start.X, c.start.Y, true, true);
    Advance(grid, c.forward);
    EXPECT_EQ(Current(grid), c.expected);
    // Wrapping at the last cell must not add a row or column, since SetAdvanceInsert is not called
    // in this test.
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->ColCount(), 5);
  }
}

TEST_F(NavigationTest, AdvanceNeedsAdvanceOnEnterOrForceAndSkipsCellsThatMayNotBeEdited) {
  TSelectCountingGrid* grid = NewEditingGrid();
  // NewEditingGrid switched this on. With it off and no Force, the advance leaves the grid on
  // {1,1}.
  grid->Navigation()->SetAdvanceOnEnter(false);
  Advance(grid, true);
  EXPECT_EQ(Current(grid), (TPoint{1, 1}));
  // The handler receives the row before the column. It refuses only the cell at column 2, row 1.
  grid->OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 1); };
  // Force stands in for AdvanceOnEnter, which is still off. From {1,1} the refused {2,1} is passed
  // over and {3,1} becomes current.
  Advance(grid, true, true);
  EXPECT_EQ(Current(grid), (TPoint{3, 1}));
}

TEST_F(NavigationTest, AdvanceInsertAppendsARowUnlessRefusedOrAColumnTopToBottom) {
  TSelectCountingGrid* grid = NewEditingGrid();
  grid->Navigation()->SetAdvanceInsert(true);
  std::vector<std::string> log;
  bool canAdd = false;
  // Reads the local canAdd by reference, so flipping that variable later changes the answer
  // without setting a new handler.
  grid->OnCanAddRow = [&](TObject*, bool& CanAdd) { CanAdd = canAdd; };
  grid->OnAutoAddRow = [&](TObject*, Integer ARow) { log.push_back("row " + std::to_string(ARow)); };
  grid->OnAutoInsertCol = [&](TObject*, Integer ACol) { log.push_back("col " + std::to_string(ACol)); };

  grid->MoveColRow(4, 4, true, true);
  Advance(grid, true);
  EXPECT_EQ(grid->RowCount(), 5);   // refused: the row stays, the column goes to the first one
  EXPECT_EQ(Current(grid), (TPoint{1, 4}));

  canAdd = true;
  grid->MoveColRow(4, 4, true, true);
  Advance(grid, true);
  // The five rows were 0 to 4, so the appended one has index 5, which is also what OnAutoAddRow
  // reports.
  EXPECT_EQ(grid->RowCount(), 6);
  EXPECT_EQ(Current(grid), (TPoint{1, 5}));

  grid->Navigation()->SetAdvanceDirection(adTopBottom);
  // Row 5 is now the last one. Going down from {4,5} leaves the last column too, so column 5 is
  // added and the advance ends at its first normal cell, {5,1}.
  grid->MoveColRow(4, 5, true, true);
  Advance(grid, true);
  EXPECT_EQ(grid->ColCount(), 6);
  EXPECT_EQ(Current(grid), (TPoint{5, 1}));
  // The refused advance left no entry, and each insertion was reported exactly once.
  EXPECT_EQ(log, (std::vector<std::string>{"row 5", "col 5"}));
}

TEST_F(NavigationTest, OnAutoAdvanceMovesTheTargetOrRefusesTheMove) {
  TSelectCountingGrid* grid = NewEditingGrid();
  bool allow = true;
  // Replaces the target with column 4, row 3. Both advances below start at {1,1}, so the checks on
  // the old cell hold for each.
  grid->OnAutoAdvance = [&](TObject*, Integer OldRow, Integer OldCol, Integer& NewRow, Integer& NewCol, bool& Allow) {
    EXPECT_EQ(OldRow, 1);
    EXPECT_EQ(OldCol, 1);
    NewRow = 3;
    NewCol = 4;
    Allow = allow;
  };
  Advance(grid, true);
  EXPECT_EQ(Current(grid), (TPoint{4, 3}));
  // The handler still writes its own target, but a false Allow outweighs it and the grid stays
  // put.
  allow = false;
  grid->MoveColRow(1, 1, true, true);
  grid->asked.clear();
  Advance(grid, true);
  EXPECT_EQ(Current(grid), (TPoint{1, 1}));
  EXPECT_EQ(grid->asked, (std::vector<TPoint>{{1, 1}}));   // the start cell selected again
}

TEST_F(NavigationTest, AnAdvanceInsertsAtMostOneColumnWhenOnlyTheStartCellMayBeEdited) {
  TSelectCountingGrid* grid = NewEditingGrid();
  grid->Navigation()->SetAdvanceDirection(adTopBottom);
  grid->Navigation()->SetAdvanceInsert(true);
  // Only the start cell may be edited, so the cells of the inserted column are refused too. The
  // search has to come round to {4,4} instead of adding another column each time it reaches the
  // end.
  grid->OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) { CanEdit = ACol == 4 && ARow == 4; };
  grid->MoveColRow(4, 4, true, true);
  Advance(grid, true);
  EXPECT_EQ(grid->ColCount(), 6);
  EXPECT_EQ(Current(grid), (TPoint{4, 4}));
}

TEST_F(NavigationTest, WithNoEditableCellAdvanceAndTabStayOnTheStartCellSelectedAgain) {
  TSelectCountingGrid* grid = NewEditingGrid();
  // Refuses the start cell as well, so the search finds no cell to end on and has to stop by
  // itself.
  grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
  for (const bool tab : {false, true}) {
    SCOPED_TRACE(tab ? "Tab" : "advance");
    grid->MoveColRow(2, 3, true, true);
    // Moving onto a cell that may not be edited takes goEditing out of the options, so it is put
    // back before each pass.
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->asked.clear();
    if (tab)
      grid->HandleTabKey(false);
    else
      Advance(grid, true, true);
    EXPECT_EQ(Current(grid), (TPoint{2, 3}));
    // A single entry also shows that the cells passed over in the search were not put to
    // SelectCell.
    EXPECT_EQ(grid->asked, (std::vector<TPoint>{{2, 3}}));
  }
}

TEST_F(NavigationTest, TabWalksOverMergedRangesBothWaysAndWrapsToTheNextRow) {
  TSelectCountingGrid* grid = NewEditingGrid();
  // The arguments are column, row, and the span in columns and rows: {1,1} covers {2,1}.
  grid->MergeCells(1, 1, 2, 1);
  struct Case {
    TPoint start;
    bool backwards;
    TPoint expected;
  };
  // Tab from {1,1} skips the covered {2,1} and reaches {3,1}; going back from {3,1} lands on the
  // base cell {1,1}, not on the covered one. The other cases cross row ends and wrap between {4,4}
  // and {1,1}.
  const Case cases[] = {
      {{1, 1}, false, {3, 1}}, {{3, 1}, true, {1, 1}}, {{4, 1}, false, {1, 2}},
      {{1, 2}, true, {4, 1}},  {{4, 4}, false, {1, 1}}, {{1, 1}, true, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start.X) + "," + std::to_string(c.start.Y) + (c.backwards ? " back" : ""));
    grid->MoveColRow(c.start.X, c.start.Y, true, true);
    grid->HandleTabKey(c.backwards);
    EXPECT_EQ(Current(grid), c.expected);
  }
}

TEST_F(NavigationTest, TabToNextAtEndMovesTheFocusToTheNextControl) {
  TSelectCountingGrid* grid = NewEditingGrid();
  auto* next = new TEdit(grid->Owner());
  // The cast holds because NewEditingGrid makes the form the grid's owner.
  next->SetParent(static_cast<TWinControl*>(grid->Owner()));
  next->SetBounds(0, 300, 100, 21);
  grid->SetFocus();
  driver_->Settle();
  grid->Navigation()->SetTabToNextAtEnd(true);
  // Only a Tab from the last cell counts as the end, so the grid is placed there first.
  grid->MoveColRow(4, 4, true, true);
  grid->HandleTabKey(false);
  driver_->Settle();
  // The current cell wraps to the first one even though the focus leaves the grid.
  EXPECT_EQ(Current(grid), (TPoint{1, 1}));
  EXPECT_EQ(driver_->FocusedControl(), next);
}

TEST_F(NavigationTest, SelectCellSwitchesGoEditingMovesCoveredCellsToTheirBaseAndAsksForRowChanges) {
  TSelectCountingGrid* grid = NewEditingGrid();
  grid->OnCanEditCell = [](TObject*, Integer, Integer ACol, bool& CanEdit) { CanEdit = ACol != 3; };
  // Column 3 is refused: the move still succeeds, but goEditing is taken out of the options and
  // the grid reports editing as suspended. Moving on to column 2 undoes both.
  grid->SetCol(3);
  EXPECT_FALSE(grid->Options().Contains(goEditing));
  EXPECT_TRUE(grid->EditingSuspended());
  grid->SetCol(2);
  EXPECT_TRUE(grid->Options().Contains(goEditing));
  EXPECT_FALSE(grid->EditingSuspended());

  // Three columns by two rows from {1,2} cover columns 1 to 3 of rows 2 and 3, so the move to
  // {3,3} ends on {1,2}.
  grid->MergeCells(1, 2, 3, 2);
  grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
  grid->MoveColRow(3, 3, true, true);
  EXPECT_EQ(Current(grid), (TPoint{1, 2}));

  bool allow = false;
  // The old row is 2, the row of the base cell, not the 3 asked for above. The refused change
  // leaves it there, so the second attempt reports the same pair.
  grid->OnRowChanging = [&](TObject*, Integer OldRow, Integer NewRow, bool& Allow) {
    EXPECT_EQ(OldRow, 2);
    EXPECT_EQ(NewRow, 4);
    Allow = allow;
  };
  grid->SetRow(4);
  EXPECT_EQ(grid->Row(), 2);
  allow = true;
  grid->SetRow(4);
  EXPECT_EQ(grid->Row(), 4);
}

TEST_F(NavigationTest, WithNodesColumnZeroIsOutOfReachUnlessRowsAreSelected) {
  struct Case {
    bool nodes, rowSelect, reachable;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nodes ? "nodes" : "no nodes") + (c.rowSelect ? ", goRowSelect" : ""));
    TSelectCountingGrid* grid = NewEditingGrid();
    // Without fixed columns, column 0 is an ordinary cell, so a refusal can only come from the
    // nodes.
    grid->SetFixedCols(0);
    if (c.nodes) grid->AddNode(1, 2);
    if (c.rowSelect) grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->MoveColRow(2, 2, true, true);
    EXPECT_EQ(grid->AskSelectCell(0, 3), c.reachable);
    EXPECT_EQ(grid->AskSelectCell(1, 3), true);
    // The first normal column depends on the nodes alone: with goRowSelect it is still 1, although
    // column 0 can be selected then.
    EXPECT_EQ(grid->FirstNormalColumn(), c.nodes ? 1 : 0);
  }
}

TEST_F(NavigationTest, RestartingOntoAClickableCellSelectsAgainAndClicksItUnlessTheStartIsClickable) {
  for (bool startClickable : {false, true}) {
    SCOPED_TRACE(startClickable ? "clickable start" : "plain start");
    TSelectCountingGrid* grid = NewEditingGrid();
    grid->CreateCellGraphic(2, 1)->SetCellType(ctCheckBox);
    if (startClickable) grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
    grid->MoveColRow(1, 1, true, true);
    grid->asked.clear();
    grid->clicks.clear();
    grid->AdvanceToNextCell(1, 1, true, false, true, false, false);
    EXPECT_EQ(Current(grid), (TPoint{2, 1}));
    // At least three, because the click may ask again. An assertion is needed here since the next
    // lines index the list: the start cell is selected again, then the target.
    ASSERT_GE(grid->asked.size(), 3u);
    EXPECT_EQ(grid->asked[1], (TPoint{1, 1}));
    EXPECT_EQ(grid->asked[2], (TPoint{2, 1}));
    const TRect cell = grid->CellRect(2, 1);
    const std::string at = std::to_string(cell.Left + 2) + "," + std::to_string(cell.Top + 2);
    // The click lands two pixels inside the target cell: a cell beginning at 70,20 would give
    // "down 72,22" and "up 72,22".
    const std::vector<std::string> pressAndRelease{"down " + at, "up " + at};
    EXPECT_EQ(grid->clicks, startClickable ? std::vector<std::string>{} : pressAndRelease);
  }
}

TEST_F(NavigationTest, EnterOnAClickableCellAdvancesAndFiresOnKeyPress) {
  struct Case {
    bool clickable;
    Integer colAfter;
    int keyPresses;
  };
  for (const Case& c : {Case{true, 2, 1}, Case{false, 1, 1}}) {   // exactly once either way
    SCOPED_TRACE(c.clickable ? "clickable" : "plain");
    TSelectCountingGrid* grid = NewEditingGrid();
    if (c.clickable) grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
    grid->MoveColRow(1, 1, true, true);
    grid->SetFocus();
    int keyPresses = 0;
    // Adds one for Enter and nothing for another key.
    grid->OnKeyPress = [&](TObject*, char& Key) { keyPresses += Key == VK_RETURN; };
    char key = VK_RETURN;
    grid->KeyPress(key);
    // The handler refers to a counter local to this pass, so it is removed before that counter
    // goes out of scope.
    grid->OnKeyPress = {};
    EXPECT_EQ(Current(grid), (TPoint{c.colAfter, 1}));
    EXPECT_EQ(keyPresses, c.keyPresses);
  }
}

TEST_F(NavigationTest, ARestartedEditIsHiddenAgainWhenTheStartCellsKindIsAnEditorControl) {
  struct Case {
    TEditorType startKind;
    bool editorShown;
  };
  for (const Case& c : {Case{edNormal, true}, Case{edNone, true}, Case{edSpinEdit, false}}) {
    SCOPED_TRACE(std::to_string(c.startKind));
    TSelectCountingGrid* grid = NewEditingGrid();
    // Sets the kind for column 1 only, so the target in column 2 keeps its default editor and the
    // cases differ in the start cell alone.
    grid->OnGetEditorType = [&c](TObject*, Integer ACol, Integer, TEditorType& Editor) {
      if (ACol == 1) Editor = c.startKind;
    };
    grid->MoveColRow(1, 1, true, true);
    grid->SetFocus();
    driver_->Settle();
    grid->AdvanceToNextCell(1, 1, true, false, true, true, false);
    EXPECT_EQ(Current(grid), (TPoint{2, 1}));
    EXPECT_EQ(grid->EditorMode(), c.editorShown);
    // Checks the editor itself besides the grid's mode; a grid that has not created one counts as
    // not shown.
    EXPECT_EQ(grid->InplaceEditor() != nullptr && grid->InplaceEditor()->IsShown(), c.editorShown);
    grid->OnGetEditorType = {};
  }
}

// Enter restarts the edit in the next cell while an editor is in use for the current one
// (EditorActive), not merely while the class library keeps its editor mode (goAlwaysShowEditor on
// a check box cell, which no editor edits).  A restart onto a check box clicks it.
TEST_F(NavigationTest, EnterRestartsTheEditOnlyWhileAnEditorIsActive) {
  struct Case {
    const char* name;
    bool alwaysShowEditor;
    bool startClickable;
    bool restarted;
  };
  // The second case has the editor mode on without an active editor, which tells the two states
  // apart.
  const Case cases[] = {
      {"in-place edit open", false, false, true},
      {"editor mode on a check box", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSelectCountingGrid* grid = NewEditingGrid();
    grid->CreateCellGraphic(2, 1)->SetCellType(ctCheckBox);
    if (c.startClickable) grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
    grid->MoveColRow(1, 1, true, true);
    grid->SetFocus();
    if (c.alwaysShowEditor) grid->SetOptions(grid->Options() + TGridOptions{goAlwaysShowEditor});
    else grid->ShowCellEditor();
    driver_->Settle();
    EXPECT_EQ(grid->EditorActive(), !c.alwaysShowEditor);
    EXPECT_TRUE(grid->EditorMode());
    grid->asked.clear();
    char key = VK_RETURN;
    grid->KeyPress(key);
    EXPECT_EQ(Current(grid), (TPoint{2, 1}));
    // A restart selects the start cell and the target again after the move.
    EXPECT_EQ(grid->asked.size() >= 3, c.restarted) << grid->asked.size();
  }
}

TEST_F(NavigationTest, IncrementalLookupGoesToTheFirstRowStartingWithWhatWasTyped) {
  TSelectCountingGrid* grid = NewEditingGrid();
  // Editing is switched off so that typed characters go to the lookup instead of an editor.
  grid->SetOptions(grid->Options() - TGridOptions{goEditing});
  grid->Navigation()->SetAutoGotoWhenSorted(true);
  grid->Navigation()->SetAutoGotoIncremental(true);
  // Column 1 holds Apple, axe, abc and about in rows 1 to 4. Typing "a" finds Apple regardless of
  // case, "aB" passes Apple and axe and stops at abc in row 3, and a further "q" matches nothing,
  // so the row stays and the typed text is dropped.
  Fill(grid, {{"", "x"}, {"", "Apple"}, {"", "axe"}, {"", "abc"}, {"", "about"}});
  char key = 'a';
  grid->KeyPress(key);
  EXPECT_EQ(grid->Row(), 1);
  key = 'B';
  grid->KeyPress(key);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->LookupText(), "aB");
  key = 'q';
  grid->KeyPress(key);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->LookupText(), "");
}

TEST_F(NavigationTest, TheBaseCellCheckerStoresWhatValidationLeavesAndIsForgottenWhenFreed) {
  TSelectCountingGrid* grid = NewEditingGrid();
  auto* checker = new TProStringGridCheck(grid->Owner());
  // Both switches are on, yet only the handler's "!" is added: the base checker passes values
  // through unchanged.
  checker->SetAutoCorrect(true);
  checker->SetAutoMarkError(true);
  grid->SetCellChecker(checker);
  grid->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool&) { Value += "!"; };
  // ValidateCell takes just the text, so the cell it writes to is named here. This and
  // SetEditStarted are repeated before each validation.
  grid->RememberCellValue(2, 2);
  grid->SetEditStarted(true);
  EXPECT_TRUE(grid->ValidateCell("typed"));
  EXPECT_EQ(grid->GetCellText(2, 2), "typed!");
  // The grid does not own the checker and must drop its pointer when the checker goes, or the
  // validation below would call a freed object.
  delete checker;
  EXPECT_EQ(grid->CellChecker(), nullptr);
  grid->RememberCellValue(2, 2);
  grid->SetEditStarted(true);
  EXPECT_TRUE(grid->ValidateCell("again"));
  EXPECT_EQ(grid->GetCellText(2, 2), "again!");
}

// Records the calls the grid makes, each changing the value visibly.
class TRecordingChecker : public TProStringGridCheck {
 public:
  using TProStringGridCheck::TProStringGridCheck;
  // Belongs to the test. It must be set before a validation with either switch on, since both
  // methods use it without a null check.
  std::vector<std::string>* log = nullptr;
  // The suffix makes the order of the steps readable in the stored text, and the log holds the
  // value as it came in.
  std::string Correct(Integer ACol, Integer ARow, const std::string& Value) override {
    log->push_back("correct " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
    return Value + "+c";
  }
  std::string MarkError(Integer ACol, Integer ARow, const std::string& Value) override {
    log->push_back("mark " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
    return Value + "+m";
  }
};

TEST_F(NavigationTest, TheCheckerCorrectsBeforeAndMarksAfterOnCellValidateEachOnlyWhenSwitchedOn) {
  TSelectCountingGrid* grid = NewEditingGrid();
  auto* checker = new TRecordingChecker(grid->Owner());
  std::vector<std::string> log;
  checker->log = &log;
  grid->SetCellChecker(checker);
  grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool&) { log.push_back("validate " + Value); };
  // With both on, "t" becomes "t+c", OnCellValidate hears "t+c", and marking turns that into the
  // stored "t+c+m". A step switched off leaves neither a suffix nor a log entry.
  const struct {
    bool correct, mark;
    std::string stored;
    std::vector<std::string> log;
  } cases[] = {
      {false, false, "t", {"validate t"}},
      {true, false, "t+c", {"correct 3,2 t", "validate t+c"}},
      {false, true, "t+m", {"validate t", "mark 3,2 t"}},
      {true, true, "t+c+m", {"correct 3,2 t", "validate t+c", "mark 3,2 t+c"}},
  };
  for (const auto& c : cases) {
    checker->SetAutoCorrect(c.correct);
    checker->SetAutoMarkError(c.mark);
    log.clear();
    // Empties the cell so that text stored by the previous case cannot satisfy the check, and does
    // so before the value is remembered.
    grid->SetCellText(3, 2, "");
    grid->RememberCellValue(3, 2);
    grid->SetEditStarted(true);
    EXPECT_TRUE(grid->ValidateCell("t"));
    EXPECT_EQ(grid->GetCellText(3, 2), c.stored);
    EXPECT_EQ(log, c.log);
  }
}

}   // namespace
}   // namespace gridtest
