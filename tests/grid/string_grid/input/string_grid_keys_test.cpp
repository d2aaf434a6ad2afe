// Keys of the string grid: what each key does to the current cell, the selection, the rows and the
// events under the options that change it, typed characters that open the editor, and dialog
// characters kept from the form's accelerators.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Each test builds a shown grid, switches on the settings it needs, sends keys or dialog
// characters and compares the resulting state with expected values. Key hands a key-down message
// straight to a grid; the driver sends the keys that need Shift or Ctrl and the typed letter. The
// handlers that KeyGrid installs append to one list in the fixture, which outlives the grid of a
// single case. Loops that compare this list therefore empty it after their setup, just before the
// key.
class KeysTest : public StringGridTest {
 protected:
  // A shown 4 x 5 grid (normal cells 1..3 x 1..4), current cell (1, 1), events logged.
  TTestStringGrid* KeyGrid() {
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(4);
    grid->SetRowCount(5);
    // Codes are logged in decimal, so VK_RETURN appears as "keydown 13". A handler can set Key to
    // 0 to swallow the key; this one only records it.
    grid->OnKeyDown = [this](TObject*, Word& Key, TShiftState) { events.push_back("keydown " + std::to_string(Key)); };
    grid->OnAutoAddRow = [this](TObject*, Integer ARow) { events.push_back("added " + std::to_string(ARow)); };
    grid->OnCheckBoxClick = [this](TObject*, Integer ACol, Integer ARow, bool State) {
      events.push_back("check " + std::to_string(ACol) + "," + std::to_string(ARow) + (State ? " on" : " off"));
    };
    // The driver's PressKey and Type name no grid, so their input reaches this one only because it
    // holds the focus.
    grid->SetFocus();
    driver_->Settle();
    return grid;
  }
  // Perform calls the grid's message handling directly and returns when it is done, so results can
  // be checked at once. No character message follows, and no modifier key is pressed.
  static void Key(TProStringGrid* Grid, Word AKey) { Grid->Perform(WM_KEYDOWN, AKey, 0); }
  static TPoint Current(TProStringGrid* Grid) { return TPoint{Grid->Col(), Grid->Row()}; }

  std::vector<std::string> events;
};

struct KeyCase {
  const char* name;
  // Runs after KeyGrid, so it can override the row count, current cell and handlers set there.
  std::function<void(TTestStringGrid*)> setup;
  Word key;
  TPoint current;
  Integer rowCount;
  // The exact log in order, not just its contents: an appended row must be reported before the key
  // event, as in "added 5", "keydown 40".
  std::vector<std::string> events;
};

TEST_F(KeysTest, KeysMoveAddInsertAndRemoveRowsByTheirOptions) {
  const KeyCase cases[] = {
      {"Enter on a read-only cell",
       [](TTestStringGrid* g) {
         // Editing is on and only OnCanEditCell refuses it, so the EditorMode check after the key
         // shows that the refusal holds.
         g->SetOptions(g->Options() + TGridOptions{goEditing});
         g->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
       },
       VK_RETURN, {1, 1}, 5, {"keydown 13"}},
      {"End to the last data row above the footer",
       [](TTestStringGrid* g) {
         g->Navigation()->SetHomeEndKey(heFirstLastRow);
         // With 5 rows the footer takes row 4, so End from row 1 must stop at row 3.
         g->SetFixedFooters(1);
       },
       VK_END, {1, 3}, 5, {"keydown 35"}},
      {"Home to the first data row",
       [](TTestStringGrid* g) {
         g->Navigation()->SetHomeEndKey(heFirstLastRow);
         // Starts on the last row, since from row 1 a Home key that did nothing would pass as
         // well.
         g->SetRow(4);
       },
       VK_HOME, {1, 1}, 5, {"keydown 36"}},
      {"Right over a column fixed by OnIsFixedCell",
       [](TTestStringGrid* g) {
         // Column 2 counts as fixed in every row, so Right from column 1 must skip it and land on
         // column 3.
         g->OnIsFixedCell = [](TObject*, Integer, Integer ACol, bool& IsFixed) { IsFixed = ACol == 2; };
       },
       VK_RIGHT, {3, 1}, 5, {"keydown 39"}},
      {"Down on the last row appends one",
       [](TTestStringGrid* g) {
         g->Navigation()->SetAppendOnArrowDown(true);
         // Row 4 is the last of 5. The appended row gets index 5, becomes current and raises the
         // count to 6.
         g->SetRow(4);
       },
       VK_DOWN, {1, 5}, 6, {"added 5", "keydown 40"}},
      {"Down on the last row refused by OnCanAddRow",
       [](TTestStringGrid* g) {
         g->Navigation()->SetAppendOnArrowDown(true);
         // Appending stays switched on, so the refusal alone must keep the count at 5, the current
         // row at 4 and "added" out of the log.
         g->OnCanAddRow = [](TObject*, bool& CanAdd) { CanAdd = false; };
         g->SetRow(4);
       },
       VK_DOWN, {1, 4}, 5, {"keydown 40"}},
      {"Insert after the current row",
       [](TTestStringGrid* g) {
         g->Navigation()->SetAllowInsertRow(true);
         // The current row is 1, so the new row goes in at index 2 and becomes the current one.
         g->Navigation()->SetInsertPosition(pInsertAfter);
       },
       VK_INSERT, {1, 2}, 6, {"keydown 45"}},
      {"Insert after in a grid of only its kept fixed row",
       [](TTestStringGrid* g) {
         g->Navigation()->SetAllowInsertRow(true);
         g->Navigation()->SetInsertPosition(pInsertAfter);
         // Set before the count drops to 1, so the setting is already in force when the header is
         // the only row left. Insert must then create row 1 and move to it.
         g->SetFixedRowAlways(true);
         g->SetRowCount(1);
       },
       VK_INSERT, {1, 1}, 2, {"keydown 45"}},
      {"Delete removes a data row",
       [](TTestStringGrid* g) { g->Navigation()->SetAllowDeleteRow(true); },
       VK_DELETE, {1, 1}, 4, {"keydown 46"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    TTestStringGrid* grid = KeyGrid();
    c.setup(grid);
    // Drops whatever building the grid and running the setup logged, so that only the key's own
    // events are compared.
    events.clear();
    Key(grid, c.key);
    EXPECT_EQ(Current(grid), c.current);
    EXPECT_EQ(grid->RowCount(), c.rowCount);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(grid->EditorMode());
  }
}

// The same key has two outcomes: without the kept fixed row the count stays at 2 and row 1 loses
// its text; with it the count falls to 1 and only the header remains.
TEST_F(KeysTest, DeleteOnTheOnlyDataRowEmptiesItOrWithAKeptFixedRowRemovesIt) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept);
    TTestStringGrid* grid = KeyGrid();
    grid->Navigation()->SetAllowDeleteRow(true);
    grid->SetFixedRowAlways(kept);
    grid->SetRowCount(2);
    Fill(grid, {{"h0", "h1"}, {"a", "b"}});
    Key(grid, VK_DELETE);
    EXPECT_EQ(grid->RowCount(), kept ? 1 : 2);
    EXPECT_EQ(grid->GetCellText(0, 0), "h0");
    // With the fixed row kept, row 1 no longer exists after the key, so its text is read only in
    // the other case.
    if (!kept) {
      EXPECT_EQ(grid->GetCellText(1, 1), "");
    }
  }
}

struct ClipboardKeyCase {
  const char* name;
  Word key;
  TShiftState shift;
  bool shortCuts;
  // Makes the event handler clear Allow. The event is still logged, but cell and clipboard must
  // stay as they were.
  bool refuse;
  std::string cell;        // cell (1, 1) afterwards; it held "a"
  std::string clipboard;   // it held "p"
  Integer rowCount;        // Insert and Delete may add and remove rows as well
  // Clipboard events only, because the test replaces the key logger with an empty handler.
  std::vector<std::string> events;
};

TEST_F(KeysTest, ClipboardKeysCopyCutAndPasteAfterTheirEventAllowsIt) {
  const ClipboardKeyCase cases[] = {
      {"Ctrl+C copies", 'C', {ssCtrl}, true, false, "a", "a", 5, {"copy"}},
      {"Ctrl+Insert copies", VK_INSERT, {ssCtrl}, true, false, "a", "a", 5, {"copy"}},
      {"Ctrl+X cuts", 'X', {ssCtrl}, true, false, "", "a", 5, {"cut"}},
      {"Shift+Delete cuts and removes no row", VK_DELETE, {ssShift}, true, false, "", "a", 5, {"cut"}},
      {"Ctrl+V pastes", 'V', {ssCtrl}, true, false, "p", "p", 5, {"paste"}},
      {"Shift+Insert pastes and inserts no row", VK_INSERT, {ssShift}, true, false, "p", "p", 5, {"paste"}},
      {"a refused copy", 'C', {ssCtrl}, true, true, "a", "p", 5, {"copy"}},
      {"a refused cut", 'X', {ssCtrl}, true, true, "a", "p", 5, {"cut"}},
      {"a refused paste", 'V', {ssCtrl}, true, true, "a", "p", 5, {"paste"}},
      {"Ctrl+C without short cuts", 'C', {ssCtrl}, false, false, "a", "p", 5, {}},
      {"Shift+Delete without short cuts deletes the row", VK_DELETE, {ssShift}, false, false, "", "p", 4, {}},
  };
  for (const ClipboardKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = KeyGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->Navigation()->SetAllowClipboardShortCuts(c.shortCuts);
    // Row insertion and deletion are allowed in every case, so Shift+Insert and Shift+Delete could
    // change the count. It stays at 5 while the short cuts are on, and falls to 4 for Shift+Delete
    // once they are off.
    grid->Navigation()->SetAllowInsertRow(true);
    grid->Navigation()->SetAllowDeleteRow(true);
    grid->SetCellText(1, 1, "a");
    // Builds a handler that logs the given name before it refuses, so refused operations appear in
    // the list too. The captured c is an element of cases and stays valid for the whole test.
    auto log = [this, &c](const char* Name) {
      return [this, &c, Name](TObject*, bool& Allow) {
        events.push_back(Name);
        if (c.refuse) Allow = false;
      };
    };
    grid->OnClipboardCopy = log("copy");
    grid->OnClipboardCut = log("cut");
    grid->OnClipboardPaste = log("paste");
    grid->OnKeyDown = [](TObject*, Word&, TShiftState) {};
    // The clipboard is shared by all cases, so it is reset each time. A "p" afterwards shows that
    // nothing was copied, an "a" that the cell's text was.
    ASSERT_TRUE(SetClipboardText(nullptr, "p"));
    events.clear();
    driver_->PressKey(c.key, c.shift);
    EXPECT_EQ(grid->GetCellText(1, 1), c.cell);
    EXPECT_EQ(ClipboardText(nullptr), c.clipboard);
    EXPECT_EQ(grid->RowCount(), c.rowCount);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(KeysTest, ShiftEndWithDisjunctRowsSelectsEveryRowOnTheWay) {
  TTestStringGrid* grid = KeyGrid();
  grid->Navigation()->SetHomeEndKey(heFirstLastRow);
  grid->MouseActions()->SetDisjunctRowSelect(true);
  grid->SetRow(2);
  driver_->PressKey(VK_END, TShiftState{ssShift});
  EXPECT_EQ(grid->Row(), 4);
  // The rectangle reads left, top, right, bottom: whole rows 2 to 4, with fixed column 0 included.
  EXPECT_EQ(grid->Selection(), (TGridRect{0, 2, 3, 4}));
  for (Integer row = 1; row <= 4; ++row) EXPECT_EQ(grid->GetRowSelect(row), row >= 2) << row;
}

// Ctrl+A selects every normal cell and tells the hook, or with disjunct rows selects every data row.
TEST_F(KeysTest, CtrlASelectsEveryNormalCellAndCallsTheHookUnlessRowsAreSelectedDisjunctly) {
  // Records each rectangle passed to the protected hook, so the test can tell one call from none
  // or several.
  class HookGrid : public TTestStringGrid {
   public:
    using TTestStringGrid::TTestStringGrid;
    std::vector<TGridRect> hooked;

   protected:
    void SelectAllHook(const TGridRect& Rect) override { hooked.push_back(Rect); }
  };
  for (const bool disjunct : {false, true}) {
    SCOPED_TRACE(disjunct);
    auto* grid = NewGrid<HookGrid>(true);
    grid->SetColCount(5);
    grid->SetRowCount(6);
    grid->SetFixedRightCols(1);
    grid->SetOptions(grid->Options() + TGridOptions{goRangeSelect});
    grid->MouseActions()->SetDisjunctRowSelect(disjunct);
    grid->SetFocus();
    driver_->Settle();
    driver_->PressKey('A', TShiftState{ssCtrl});
    // Of 5 columns, column 0 and the right one are fixed, leaving 1 to 3; of 6 rows the header is
    // fixed, leaving 1 to 5.
    const TGridRect all{1, 1, 3, 5};
    EXPECT_EQ(grid->Selection(), all);
    EXPECT_EQ(grid->hooked, disjunct ? std::vector<TGridRect>{} : std::vector<TGridRect>{all});
    // The loop condition includes disjunct, so the row flags are checked only in that mode.
    for (Integer row = 1; row <= 5 && disjunct; ++row) EXPECT_TRUE(grid->GetRowSelect(row)) << row;
  }
}

TEST_F(KeysTest, SpaceTogglesACheckBoxWithoutEditingOnlyWhenChecksAreAlwaysActive) {
  for (const bool alwaysActive : {false, true}) {
    SCOPED_TRACE(alwaysActive);
    TTestStringGrid* grid = KeyGrid();
    grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
    grid->ControlLook()->SetCheckAlwaysActive(alwaysActive);
    events.clear();
    Key(grid, VK_SPACE);
    bool state = false;
    ASSERT_TRUE(grid->GetCheckBoxState(1, 1, state));
    EXPECT_EQ(state, alwaysActive);
    // The toggle is reported before the key event. With the setting off, the key event still comes
    // but the box keeps its state.
    const std::vector<std::string> expected =
        alwaysActive ? std::vector<std::string>{"check 1,1 on", "keydown 32"} : std::vector<std::string>{"keydown 32"};
    EXPECT_EQ(events, expected);
  }
}

TEST_F(KeysTest, RightExpandsAndLeftContractsANodeRow) {
  TTestStringGrid* grid = KeyGrid();
  grid->SetRowCount(6);
  // The node at row 1 spans 3 rows including itself, so contracting it hides two and 6 rows become
  // 4.
  grid->AddNode(1, 3);
  grid->ContractNode(1);
  // Row 1 becomes one cell across columns 1 to 3, leaving Right and Left no other normal column in
  // that row to move to.
  grid->MergeCells(1, 1, 3, 1);
  grid->SetRow(1);
  grid->SetCol(1);
  Key(grid, VK_RIGHT);
  // GetNodeState returns true for a contracted node, so false here means that Right expanded it.
  EXPECT_FALSE(grid->GetNodeState(1));
  EXPECT_EQ(grid->RowCount(), 6);
  Key(grid, VK_LEFT);
  EXPECT_TRUE(grid->GetNodeState(1));
  EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(KeysTest, ATypedLetterOpensTheEditorWithItUnderEditingOrRangeSelectAndEdit) {
  for (const bool rangeSelectAndEdit : {false, true}) {
    SCOPED_TRACE(rangeSelectAndEdit);
    TTestStringGrid* grid = KeyGrid();
    // Each pass switches on only one of the two settings, which shows that either is enough by
    // itself.
    if (rangeSelectAndEdit) grid->MouseActions()->SetRangeSelectAndEdit(true);
    else grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    driver_->Type("x");
    ASSERT_NE(grid->GetInplaceEditor(), nullptr);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->GetInplaceEditor()->Text(), "x");
  }
}

TEST_F(KeysTest, APlainLetterReachesNoAcceleratorButAltLetterDoes) {
  TTestStringGrid* grid = KeyGrid();
  auto* button = new TButton(grid->Owner());
  button->SetParent(grid->Parent());
  // The ampersand makes G the button's accelerator, and the button shares the grid's parent, so
  // the form can offer it the character.
  button->SetCaption("&Go");
  Integer clicks = 0;
  button->OnClick = uitest::NotifyEvent([&](TObject*) { ++clicks; });
  TCustomForm* form = static_cast<TCustomForm*>(grid->Parent());
  form->Perform(CM_DIALOGCHAR, 'g', 0);
  EXPECT_EQ(clicks, 0);
  // Bit 29 of the key data is the only difference from the first call. The counter is not reset,
  // so 1 means that this call alone clicked.
  form->Perform(CM_DIALOGCHAR, 'g', 1 << 29);   // key data: Alt down
  EXPECT_EQ(clicks, 1);
}

}   // namespace
}   // namespace gridtest
