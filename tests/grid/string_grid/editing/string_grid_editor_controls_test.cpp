// The string grid's editor controls driven through the grid under injected input: which control a
// kind opens and what it shows, what closing stores, the grid keys with validation and Escape, the
// start key, the typing rules, walking to the neighbour cell, the check box and the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/controls/zav_edit.h"
#include "grid/foundation/text/theme_api.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/float_text.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/grid/pinned_locale.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/string_grid/editing/editor_grid_fixture.h"

namespace gridtest {
namespace {

// Fixture for the tests of single controls and the base of the combo fixture below. A test here
// typically builds a grid with one editor kind, opens the editor on cell (1, 1), injects input
// through driver_, leaves by a column change, a key or a focus change, and then compares the cell
// with the control. The fixture adds a beep counter and a validator that accepts a fixed list of
// values.
class EditorControlsTest : public EditorGridTest {
 protected:
  EditorControlsTest() {
    // The listener captures this, so it must not stay registered longer than the fixture lives.
    user::SetBeepListener([this](UINT) { ++beeps_; });
  }
  // An empty listener replaces the one holding this; without it a beep after the test would
  // increment a counter in a destroyed object.
  ~EditorControlsTest() override { user::SetBeepListener({}); }

  // Refuses every value but those in Accepted.
  static void AcceptOnly(TTestStringGrid* Grid, std::vector<std::string> Accepted) {
    // Accepted is captured by value because the handler runs long after AcceptOnly has returned.
    // The comparison is exact, and an empty list refuses every value, which the refusal cases rely
    // on.
    Grid->OnCellValidate = [Accepted](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      Valid = std::find(Accepted.begin(), Accepted.end(), Value) != Accepted.end();
    };
  }

  // Counts up for the whole test, so a test that checks one stretch of typing sets it to 0 just
  // before that stretch.
  int beeps_ = 0;
};

// One table drives five kinds through open, type and leave. In the unit case "12.5kg" is split
// into the text "12.5" and the unit "kg"; typing "0" makes the text "12.50", and closing joins
// both parts again to "12.50kg".
TEST_F(EditorControlsTest, EachKindOpensItsControlFilledFromTheCellAndClosingStoresItsValue) {
  struct Case {
    TEditorType kind;
    std::string cell;
    std::string shownText;   // the control's text or caption
    std::string unit;
    // False for the check box alone: it takes the focus like the others, yet the grid reports no
    // ActiveEditControl while it is open.
    bool active;             // recorded as ActiveEditControl
    std::string typed;       // typed into the control before the cell is left
    std::string stored;
  };
  const Case cases[] = {
      {edEditBtn, "abc", "abc", "", true, "d", "abcd"},
      {edNumericEditBtn, "12", "12", "", true, "3", "123"},
      {edUnitEditBtn, "12.5kg", "12.5", "kg", true, "0", "12.50kg"},
      {edCheckBox, "label", "label", "", false, "", "label"},
      {edButton, "press", "press", "", true, "", "press"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind));
    TTestStringGrid* grid = NewEditGrid(c.kind, c.cell);
    Open(grid);
    TWinControl* focused = driver_->FocusedControl();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Parent(), grid);
    EXPECT_TRUE(focused->Visible() && focused->Enabled());
    EXPECT_EQ(grid->ActiveEditControl(), c.active ? focused : nullptr);
    EXPECT_EQ(focused->Caption(), c.shownText);
    // The other kinds have no unit, so the cast skips them and their empty unit column is not
    // checked.
    if (auto* unitEdit = dynamic_cast<TGridUnitEditBtn*>(focused)) {
      EXPECT_EQ(unitEdit->UnitID(), c.unit);
    }
    const TRect cell = grid->CellRect(1, 1);
    const Integer outside = c.kind == edButton ? 1 : 0;   // the button stands one pixel out
    EXPECT_EQ(focused->Left(), cell.Left - outside);
    EXPECT_EQ(focused->Top(), cell.Top - outside);
    // Puts the caret behind the text and drops any selection, so that typing appends: "abc" and
    // "d" give "abcd" instead of "d" replacing the text. The check box and the button are no edits
    // and are skipped; their cases type nothing.
    if (auto* edit = dynamic_cast<TCustomEdit*>(focused)) edit->SetSelStart(Integer(edit->Text().size()));
    driver_->Type(c.typed);
    // Changing the column is what closes the editor here. No key is pressed, so the stored value
    // comes from the closing itself and not from a key handler.
    grid->SetCol(2);
    driver_->Settle();
    EXPECT_EQ(grid->GetCellText(1, 1), c.stored);
    // The control is still examined after the close: the grid hides it and does not destroy it.
    EXPECT_FALSE(focused->Visible());
    EXPECT_FALSE(grid->EditorActive());
    EXPECT_EQ(grid->ActiveEditControl(), nullptr);
  }
}

// The spin and button edits write what is typed into the cell at once, as the in-place editor
// does; the unit edit's number waits for its unit until the edit closes.
TEST_F(EditorControlsTest, TypingIntoASpinOrButtonEditReachesTheCellAtOnce) {
  const struct {
    TEditorType kind;
    const char* cell;
    const char* during;   // the cell while the control is still open
  } cases[] = {
      {edSpinEdit, "1", "12"},
      {edTimeSpinEdit, "10:20:3", "10:20:32"},
      {edEditBtn, "ab", "ab2"},
      {edFloatEditBtn, "1.5", "1.52"},
      {edUnitEditBtn, "1kg", "1kg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind));
    TTestStringGrid* grid = NewEditGrid(c.kind, c.cell);
    Open(grid);
    auto* edit = dynamic_cast<TCustomEdit*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    // With the caret at the end "1" becomes "12"; at the start it would become "21", and over a
    // selection just "2".
    edit->SetSelStart(Integer(edit->Text().size()));
    driver_->Type("2");
    EXPECT_TRUE(edit->Visible());
    // Read before anything closes the editor. In the unit case the control already holds a changed
    // number while the cell still reads "1kg".
    EXPECT_EQ(grid->GetCellText(1, 1), c.during);
  }
}

// Each kind is run twice. The first grid is opened and left untouched, to show that opening and
// closing alone do not alter the encoded cell; the second gets typed characters, to show what the
// key handlers see and what is stored.
TEST_F(EditorControlsTest, EachWideEditorKeepsAWideCellWholeAndTypedCharactersAboveFF) {
  // Five UTF-16 units, since the last character is a surrogate pair; the caret check further down
  // therefore expects 5.
  const std::u16string wide = u"a\u00E9\u4E2D\U0001F600";   // none but "a" is in code page 874
  for (TEditorType kind : {edUniEdit, edUniEditBtn, edUniMemo}) {
    SCOPED_TRACE(std::to_string(kind));
    // Left unchanged, the cell comes back byte for byte.
    TTestStringGrid* grid = NewEditGrid(kind, EncodeWideCellText(wide));
    // Set before the editor opens and checked on the control afterwards, to show that the control
    // follows the grid's font.
    grid->Font()->SetName("Courier New");
    Open(grid);
    auto* edit = dynamic_cast<TCustomUNIEdit*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    // Compares the exact class, because the cast above succeeds for any class derived from
    // TCustomUNIEdit and would not tell the three kinds apart.
    EXPECT_EQ(edit->ClassType(), kind == edUniEdit      ? ClassOf<TGridUniEdit>()
                                 : kind == edUniEditBtn ? ClassOf<TGridUniEditBtn>()
                                                        : ClassOf<TGridUniMemo>());
    EXPECT_EQ(grid->ActiveEditControl(), edit);
    EXPECT_EQ(edit->Text(), wide);
    // The edit with a button on the cell rectangle, the others inside the grid's text margins.
    const TRect cell = grid->CellRect(1, 1);
    const bool inMargins = kind != edUniEditBtn;
    EXPECT_EQ(edit->Left(), cell.Left + (inMargins ? grid->XMargin() + 1 : 0));
    EXPECT_EQ(edit->Top(), cell.Top + (inMargins ? grid->YMargin() + 1 : 0));
    EXPECT_EQ(edit->Font()->Name(), "Courier New");   // the grid's font
    grid->SetCol(2);
    driver_->Settle();
    EXPECT_EQ(grid->GetCellText(1, 1), EncodeWideCellText(wide));
    EXPECT_FALSE(edit->Visible());

    // Typed characters from U+0100 up (the Thai letter too) reach the key handlers as 255 and the
    // cell as themselves; "x" as itself.
    grid = NewEditGrid(kind, EncodeWideCellText(wide));
    // With the whole text selected on opening, the first typed character would replace it;
    // switched off, the typed characters are appended to the old text.
    grid->Navigation()->SetEditSelectAll(false);
    std::u16string stored;
    grid->OnSetEditWideText = [&stored](TObject*, Integer, Integer, const std::u16string& Value) { stored = Value; };
    Open(grid);
    edit = dynamic_cast<TCustomUNIEdit*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->SelStart(), Integer(wide.size()));   // without EditSelectAll: the caret at the end
    std::vector<int> keys;
    // Going through unsigned char matters where char is signed: the byte 255 would otherwise be
    // recorded as -1.
    edit->OnKeyPress = [&keys](TObject*, char& Key) { keys.push_back(static_cast<unsigned char>(Key)); };
    user::TypeText(u"\u0E01x\u4E00");
    driver_->Settle();
    EXPECT_EQ(keys, (std::vector<int>{255, 'x', 255}));
    grid->SetCol(2);
    driver_->Settle();
    // The wide text event and the cell must agree. The event receives the complete new text, the
    // old characters followed by the typed ones, and not just the part that was added.
    EXPECT_EQ(stored, wide + u"\u0E01x\u4E00");
    EXPECT_EQ(grid->GetWideCells(1, 1), wide + u"\u0E01x\u4E00");
    // Both handlers refer to variables of this loop pass, so they are removed before those go out
    // of scope.
    edit->OnKeyPress = {};
    grid->OnSetEditWideText = {};
  }
}

// Each case types "!" behind the old character, presses one key and checks where the grid stands,
// what the cell holds and who has the focus. Example, "button Up refused": the cell already reads
// the typed text when the validation runs, the refusal puts the old text back, and the control
// keeps the focus on row 1.
TEST_F(EditorControlsTest, WideEditorGridKeysValidateTheWideTextAndLeaveOrStay) {
  const std::u16string old = u"\u4E2D", typed = u"\u4E2D!";   // the CJK character is not in code page 874
  struct Case {
    const char* name;
    TEditorType kind;
    Word key;
    bool tabs;              // goTabs
    bool accepted;
    Integer col, row;       // the current cell afterwards
    std::u16string cell;    // (1, 1) afterwards
    bool stays;             // the control keeps the focus
    std::u16string seen;    // the cell's text while the validation runs ("-": no validation)
  };
  // The seen column separates the kinds. The plain edit validates while the cell still has the old
  // text; the other two have the new text in the cell by then. For the memo that happens with Tab
  // and not with typing, since after Up the cell is still old. Escape and the memo's Up run no
  // validation, hence "-".
  const Case cases[] = {
      {"edit Return accepted", edUniEdit, VK_RETURN, false, true, 1, 1, typed, false, old},
      {"edit Down refused", edUniEdit, VK_DOWN, false, false, 1, 1, old, true, old},
      {"edit Tab with goTabs", edUniEdit, VK_TAB, true, true, 2, 1, typed, false, old},
      {"edit Escape", edUniEdit, VK_ESCAPE, false, true, 1, 1, old, false, u"-"},
      {"button Return accepted", edUniEditBtn, VK_RETURN, false, true, 1, 1, typed, false, typed},
      {"button Up refused", edUniEditBtn, VK_UP, false, false, 1, 1, old, true, typed},
      {"button Down accepted", edUniEditBtn, VK_DOWN, false, true, 1, 2, typed, false, typed},
      {"button Escape", edUniEditBtn, VK_ESCAPE, false, true, 1, 1, old, false, u"-"},
      {"memo Tab with goTabs", edUniMemo, VK_TAB, true, true, 2, 1, typed, false, typed},
      {"memo Tab refused", edUniMemo, VK_TAB, true, false, 1, 1, old, true, typed},
      {"memo Tab without goTabs", edUniMemo, VK_TAB, false, true, 1, 1, typed, false, typed},
      {"memo Up stays inside", edUniMemo, VK_UP, false, true, 1, 1, old, true, u"-"},
      {"memo Escape", edUniMemo, VK_ESCAPE, false, true, 1, 1, old, false, u"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = NewEditGrid(c.kind, EncodeWideCellText(old));
    // Adds goTabs to the grid's existing options. Without it Tab still closes the memo and stores
    // its text, but the column stays 1.
    if (c.tabs) grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    std::u16string seen = u"-";
    // The handler reads the cell while the validation is running, which shows whether the text was
    // written before or after it. Checking Value as well makes an accepted case fail if the
    // handler is given anything but the typed text.
    grid->OnCellValidateWide = [&](TObject*, Integer, Integer, std::u16string& Value, bool& Valid) {
      seen = grid->GetWideCells(1, 1);
      Valid = c.accepted && Value == typed;
    };
    Open(grid);
    auto* edit = dynamic_cast<TCustomUNIEdit*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    // The old text is a single UTF-16 unit, so position 1 is its end and "!" lands behind it.
    edit->SetSelStart(1);
    driver_->Type("!");
    driver_->PressKey(c.key);
    EXPECT_EQ(grid->Col(), c.col);
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_EQ(grid->GetWideCells(1, 1), c.cell);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(driver_->FocusedControl() == edit, c.stays);
    if (c.stays) {
      EXPECT_TRUE(grid->EditorActive());
      // The memo's Up also stays but was not refused. Its text keeps the "!", so the check for the
      // restored text applies to refusals alone.
      if (!c.accepted) {
        EXPECT_EQ(edit->Text(), old);   // the cell's text again, the caret at its end
        EXPECT_EQ(edit->SelStart(), 1);
      }
      // The refusing handler is removed first, so that it has no part in the Escape that closes
      // the control.
      grid->OnCellValidateWide = {};
      driver_->PressKey(VK_ESCAPE);
    }
    // Also needed for the cases that left at once, because the handler refers to seen, c and grid
    // of this pass.
    grid->OnCellValidateWide = {};
    EXPECT_FALSE(grid->EditorActive());
  }
}

// The text is built in three steps: the cell's character, the start key "s" behind it because
// nothing is selected, then Return as a line break and "b". In a memo Return belongs to the text;
// it neither validates nor leaves.
TEST_F(EditorControlsTest, WideMemoTakesTheStartKeyTypesReturnAndKeepsTheEditStartedWhenItLosesTheFocus) {
  TTestStringGrid* grid = NewEditGrid(edUniMemo, EncodeWideCellText(u"\u4E2D"));
  grid->Navigation()->SetEditSelectAll(false);
  grid->SetEditStartKey('s');   // as the grid's character handling leaves it when typing starts the edit
  Open(grid);
  auto* memo = dynamic_cast<TGridUniMemo*>(driver_->FocusedControl());
  ASSERT_NE(memo, nullptr);
  driver_->PressKey(VK_RETURN);
  driver_->Type("b");
  EXPECT_EQ(memo->Text(), u"\u4E2Ds\r\nb");
  // Moves the focus without changing the cell. The text is stored and kept by the grid and the
  // memo is hidden and blanked, but the edit still counts as started.
  grid->SetFocus();
  driver_->Settle();
  EXPECT_EQ(grid->KeptWideText(), u"\u4E2Ds\r\nb");
  EXPECT_EQ(grid->GetWideCells(1, 1), u"\u4E2Ds\r\nb");
  EXPECT_FALSE(memo->Visible());
  EXPECT_EQ(memo->Text(), u" ");
  EXPECT_TRUE(grid->EditStarted());   // leaving the cell validates
}

TEST_F(EditorControlsTest, WideEditWithButtonFiresItsButtonByClickAndF4) {
  TTestStringGrid* grid = NewEditGrid(edUniEditBtn, "x");
  int clicks = 0;
  // The handler is attached before the editor opens; the control reached through EditorControls is
  // the same one that opens on the cell.
  grid->EditorControls()->UniEditBtn()->OnClickBtn = [&clicks](TObject*) { ++clicks; };
  Open(grid);
  auto* edit = dynamic_cast<TGridUniEditBtn*>(driver_->FocusedControl());
  ASSERT_NE(edit, nullptr);
  driver_->Click(edit->EditButton());
  driver_->PressKey(VK_F4);
  EXPECT_EQ(clicks, 2);
  // Clicking the button must not take the focus from the edit, or the editor would be left by its
  // own button.
  EXPECT_EQ(driver_->FocusedControl(), edit);
  // clicks is a local variable, so the handler goes before the test ends.
  edit->OnClickBtn = {};
  driver_->PressKey(VK_ESCAPE);
}

TEST_F(EditorControlsTest, TheWideComboKeepsAWideCellWholeInBothKinds) {
  const std::u16string wide = u"a\u00E9\u4E2D\U0001F600";   // none but "a" is in code page 874
  for (TEditorType kind : {edUniComboEdit, edUniComboList}) {
    SCOPED_TRACE(std::to_string(kind));
    TTestStringGrid* grid = NewEditGrid(kind, EncodeWideCellText(wide));
    // The items are added before opening because the list kind looks the cell's text up among
    // them. "plain" stands first so that the expected index 1 can only come from a match and not
    // from falling back to the first item.
    TGridUniCombo* combo = grid->EditorControls()->UniCombo();
    combo->Items()->Add(u"plain");
    combo->Items()->Add(wide);
    Open(grid);
    ASSERT_TRUE(combo->Focused());
    EXPECT_EQ(grid->ActiveEditControl(), combo);
    EXPECT_EQ(combo->Style(), kind == edUniComboList ? csDropDownList : csDropDown);
    EXPECT_EQ(combo->Text(), wide);
    // The list kind must have a selected item to show the text; the edit kind can show it in its
    // edit part, so its index is not checked.
    if (kind == edUniComboList) {
      EXPECT_EQ(combo->ItemIndex(), 1);
    }
    grid->SetCol(2);
    driver_->Settle();
    EXPECT_EQ(grid->GetCellText(1, 1), EncodeWideCellText(wide)) << "byte for byte";
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(grid->ActiveEditControl(), nullptr);
  }
}

TEST_F(EditorControlsTest, TheWideComboTakesTypedCharactersAboveFFAndLeavesWithItsGridKeys) {
  const std::u16string wide = u"\u4E2D";
  // Typed: the key handlers see 255, the cell the characters themselves.
  TTestStringGrid* grid = NewEditGrid(edUniComboEdit, EncodeWideCellText(wide));
  Open(grid);
  auto* combo = grid->EditorControls()->UniComboIfMade();
  ASSERT_NE(combo, nullptr);
  std::vector<int> keys;
  combo->OnKeyPress = [&keys](TObject*, char& Key) { keys.push_back(Byte(Key)); };
  // Start and end are both 1, which selects nothing and puts the caret behind the single character
  // of the cell, so typing appends.
  SendMessageW(combo->Handle(), CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
  user::TypeText(u"\u0E01x\U0001F600");
  driver_->Settle();
  // Three characters give four entries: the last one lies outside the basic plane and arrives as
  // two UTF-16 units, each reported as 255.
  EXPECT_EQ(keys, (std::vector<int>{255, 'x', 255, 255}));
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(grid->GetWideCells(1, 1), wide + u"\u0E01x\U0001F600");
  EXPECT_EQ(grid->KeptWideText(), wide + u"\u0E01x\U0001F600") << "leaving keeps the text";
  EXPECT_FALSE(combo->Visible());
  combo->OnKeyPress = {};

  // Escape shows the cell's wide text again before it leaves; nothing is stored over it.
  grid = NewEditGrid(edUniComboEdit, EncodeWideCellText(wide));
  Open(grid);
  combo = grid->EditorControls()->UniComboIfMade();
  // Typed so that there is a change to discard. The cell is compared after Escape, and the focus
  // has to be back on the grid.
  user::TypeText(u"zz");
  driver_->Settle();
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(grid->GetWideCells(1, 1), wide);
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(driver_->FocusedControl(), grid);
}

// Two grids are compared, one made before the theme is loaded and one after, because a grid made
// earlier would keep the classic style. The combo has to follow its own grid in both cases.
TEST_F(EditorControlsTest, TheWideComboDrawsItsButtonThemedWhenTheGridDoes) {
  TTestStringGrid* classic = NewEditGrid(edUniComboList);
  EXPECT_FALSE(classic->IsWinXP());
  EXPECT_FALSE(classic->EditorControls()->UniCombo()->IsWinXP());
  // The provider is installed before LoadThemeApi runs and, being a local object, outlives the
  // UnloadThemeApi call at the end of the test.
  themetest::ScopedThemeProvider scope(BuiltInThemeProvider());
  VerUZED::LoadThemeApi();
  TTestStringGrid* themed = NewEditGrid(edUniComboList);   // the grid reads the style when it is made
  EXPECT_TRUE(themed->IsWinXP());
  EXPECT_TRUE(themed->EditorControls()->UniCombo()->IsWinXP());
  VerUZED::UnloadThemeApi();
}

// Every case types "!" behind "old" and presses one key. Accepted keys store "old!" and close the
// control; PageDown does so too but stays on row 1. A refusal puts "old" back into both the cell
// and the control and leaves the focus where it was.
TEST_F(EditorControlsTest, EditWithButtonGridKeysValidateAndLeaveOrStay) {
  struct Case {
    const char* name;
    Word key;
    bool tabs;        // goTabs
    bool accepted;
    Integer col, row; // the current cell afterwards
    std::string cell; // (1, 1) afterwards
    bool stays;       // the control keeps the focus
  };
  const Case cases[] = {
      {"Return accepted", VK_RETURN, false, true, 1, 1, "old!", false},
      {"Return refused", VK_RETURN, false, false, 1, 1, "old", true},
      {"Down accepted", VK_DOWN, false, true, 1, 2, "old!", false},
      {"Up refused", VK_UP, false, false, 1, 1, "old", true},
      {"Tab with goTabs", VK_TAB, true, true, 2, 1, "old!", false},
      {"Tab refused", VK_TAB, true, false, 1, 1, "old", true},
      {"Escape", VK_ESCAPE, false, true, 1, 1, "old", false},
      {"PageDown", VK_NEXT, false, true, 1, 1, "old!", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = NewEditGrid(edEditBtn, "old");
    if (c.tabs) grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    // In the Escape case "old" is not among the accepted values, yet the editor closes with it:
    // Escape restores the cell and is not held back by the validator.
    AcceptOnly(grid, c.accepted ? std::vector<std::string>{"old!"} : std::vector<std::string>{});
    Open(grid);
    auto* edit = dynamic_cast<TGridEditBtn*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    edit->SetSelStart(3);
    driver_->Type("!");
    driver_->PressKey(c.key);
    EXPECT_EQ(grid->Col(), c.col);
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_EQ(grid->GetCellText(1, 1), c.cell);
    EXPECT_EQ(driver_->FocusedControl() == edit, c.stays);
    if (c.stays) {
      EXPECT_EQ(edit->Text(), "old");   // the cell's text again, the caret at its end
      EXPECT_EQ(edit->SelStart(), 3);
      // Without the validator Escape can close the control, so the final check holds for the cases
      // that stayed as well.
      grid->OnCellValidate = {};
      driver_->PressKey(VK_ESCAPE);
    }
    EXPECT_FALSE(grid->EditorActive());
  }
}

// The numeric kind takes a minus only in front: of "-1a2-" the "a" and the second "-" are dropped
// with a beep each, leaving "-12" and two beeps. The float kind drops the second point and the "x"
// silently. The plain kind takes any of the typed characters but the carriage return, which leaves
// no trace in the text.
TEST_F(EditorControlsTest, EditWithButtonTypingFollowsItsKindAndTheButtonAsksTheGrid) {
  struct Case {
    TEditorType kind;
    std::string typed, text;
    int beeps;
  };
  const Case cases[] = {
      {edEditBtn, "a1-\r", "a1-", 0},
      {edNumericEditBtn, "-1a2-", "-12", 2},
      {edFloatEditBtn, "1.5.x", "1.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TTestStringGrid* grid = NewEditGrid(c.kind);
    Open(grid);
    // Reset after opening, so that the count covers the typed characters alone.
    beeps_ = 0;
    auto* edit = dynamic_cast<TGridEditBtn*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    driver_->Type(c.typed);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(beeps_, c.beeps);
    driver_->PressKey(VK_ESCAPE);
  }
  TTestStringGrid* grid = NewEditGrid(edEditBtn, "x");
  // S arrives holding the control's text and its new value is written back. Starting from "x" on
  // cell (1, 1) it becomes "x@1,1", whose five characters are then selected.
  grid->OnEllipsClick = [](TObject*, Integer ACol, Integer ARow, std::string& S) {
    S += "@" + std::to_string(ACol) + "," + std::to_string(ARow);
  };
  Open(grid);
  auto* edit = dynamic_cast<TGridEditBtn*>(driver_->FocusedControl());
  ASSERT_NE(edit, nullptr);
  driver_->Click(edit->EditButton());
  EXPECT_EQ(edit->Text(), "x@1,1");
  EXPECT_EQ(edit->SelLength(), 5);
}

// The allowed paste runs through three events in order: the general question, the cell event with
// the clipboard text, and the change report with the complete new text. A refusal stops after the
// first, and the text stays "ab".
TEST_F(EditorControlsTest, EditWithButtonPastesOnlyWhenTheClipboardEventsAllowAndReportsChanges) {
  for (bool allow : {true, false}) {
    SCOPED_TRACE(allow ? "allowed" : "refused");
    TTestStringGrid* grid = NewEditGrid(edEditBtn, "ab");
    std::vector<std::string> log;
    grid->OnClipboardPaste = [&log, allow](TObject*, bool& Allow) {
      log.push_back("paste");
      Allow = allow;
    };
    grid->OnClipboardBeforePasteCell = [&log](TObject*, Integer ACol, Integer ARow, std::string& Value, bool&) {
      log.push_back("cell " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
      Value = "ignored";   // the clipboard's own text is pasted
    };
    grid->OnEditChange = [&log](TObject*, Integer, Integer, const std::string& Value) { log.push_back("change " + Value); };
    Open(grid);
    auto* edit = dynamic_cast<TGridEditBtn*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    edit->SetSelStart(2);
    // Drops anything logged while the editor was opening, so the comparison covers the paste
    // alone.
    log.clear();
    ASSERT_TRUE(SetClipboardText(edit->Handle(), "cd"));
    // Sent straight to the control's window, so the test does not depend on a keyboard shortcut.
    SendMessageA(edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), allow ? "abcd" : "ab");
    const std::vector<std::string> expected =
        allow ? std::vector<std::string>{"paste", "cell 1,1 cd", "change abcd"} : std::vector<std::string>{"paste"};
    EXPECT_EQ(log, expected);
    // The three handlers write to the log of this pass; they are removed before Escape changes the
    // text again and before the log is gone.
    grid->OnClipboardPaste = {};
    grid->OnClipboardBeforePasteCell = {};
    grid->OnEditChange = {};
    driver_->PressKey(VK_ESCAPE);
  }
}

TEST_F(EditorControlsTest, UnitEditEscapeClearsTheUnitAndTheStartKeyReachesIt) {
  TTestStringGrid* grid = NewEditGrid(edUnitEditBtn, "7m");
  grid->SetEditStartKey('5');   // as the grid's character handling leaves it when typing starts the edit
  Open(grid);
  auto* edit = dynamic_cast<TGridUnitEditBtn*>(driver_->FocusedControl());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Text(), "5");   // focusing selected all of "7"; the posted start key replaced it
  EXPECT_EQ(edit->UnitID(), "m");
  // Gives Escape something to undo. It puts the complete cell text "7m" into the edit and empties
  // the unit, so text and unit together still read "7m"; with the unit kept they would read "7mm".
  edit->SetText("9");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), "7m");
  EXPECT_EQ(edit->UnitID(), "");
  EXPECT_EQ(grid->GetCellText(1, 1), "7m");
}

// Return closes the check box either way. Without AdvanceOnEnter the grid gets the focus and the
// column stays 1; with it the grid moves to column 2 and the editor opens there.
TEST_F(EditorControlsTest, CheckBoxReturnOpensTheNextEditorOnlyWithAdvanceOnEnter) {
  for (bool advance : {false, true}) {
    SCOPED_TRACE(advance ? "AdvanceOnEnter" : "no advance");
    TTestStringGrid* grid = NewEditGrid(edCheckBox, "c");
    grid->Navigation()->SetAdvanceOnEnter(advance);
    Open(grid);
    auto* box = dynamic_cast<TGridCheckBox*>(driver_->FocusedControl());
    ASSERT_NE(box, nullptr);
    driver_->PressKey(VK_RETURN);
    EXPECT_EQ(grid->Col(), advance ? 2 : 1);
    EXPECT_EQ(grid->EditorActive(), advance);
    EXPECT_EQ(box->Visible(), advance);   // the one check box opens again on the next cell
    EXPECT_EQ(driver_->FocusedControl() == grid, !advance);
    // Closes the editor that is still open after the advancing case, before the next pass makes
    // its own grid.
    grid->HideCellEdit();
  }
}

// A click writes the handler's answer into the cell and the caption at once, without waiting for
// the button to close. Right then moves the grid, since a button has no caret to move.
TEST_F(EditorControlsTest, ButtonKeysMoveTheGridAndAClickStoresTheEllipsisAnswer) {
  TTestStringGrid* grid = NewEditGrid(edButton, "b");
  grid->OnEllipsClick = [](TObject*, Integer, Integer, std::string& S) { S = "clicked"; };
  Open(grid);
  auto* button = dynamic_cast<TGridButton*>(driver_->FocusedControl());
  ASSERT_NE(button, nullptr);
  driver_->Click(button);
  EXPECT_EQ(grid->GetCellText(1, 1), "clicked");
  EXPECT_EQ(button->Caption(), "clicked");

  driver_->PressKey(VK_RIGHT);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_FALSE(button->Visible());
  EXPECT_FALSE(grid->EditorActive());
  EXPECT_EQ(driver_->FocusedControl(), grid);

  // Gives the second cell a value of its own, so that Escape has something recognisable to
  // restore. The same button object opens there, which is why the old pointer can be clicked
  // again.
  grid->SetCellText(2, 1, "kept");
  Open(grid);
  driver_->Click(button);   // the person's answer, which Escape takes back
  EXPECT_EQ(grid->GetCellText(2, 1), "clicked");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(grid->GetCellText(2, 1), "kept");
  EXPECT_FALSE(button->Visible());
}

// Right moves the caret inside the text until it stands at the end; from there it leaves for the
// neighbour. The same edit opens again on column 2, so its visibility tells whether an editor was
// opened or the cell was just selected.
TEST_F(EditorControlsTest, WalkingRightAtTheEndOpensTheNextEditorOrOnlySelectsAClickableCell) {
  for (bool clickable : {false, true}) {
    SCOPED_TRACE(clickable ? "clickable neighbour" : "plain neighbour");
    TTestStringGrid* grid = NewEditGrid(edEditBtn, "ab");
    grid->Navigation()->SetCursorWalkEditor(true);
    // Makes the neighbour clickable through a graphic on that one cell; the editor kind of the
    // grid is not changed.
    if (clickable) grid->CreateCellGraphic(2, 1)->SetCellType(ctCheckBox);
    Open(grid);
    auto* edit = dynamic_cast<TGridEditBtn*>(driver_->FocusedControl());
    ASSERT_NE(edit, nullptr);
    // Position 2 is the end of "ab". Further left, Right would just move the caret.
    edit->SetSelStart(2);
    driver_->PressKey(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->EditorActive(), !clickable);
    EXPECT_EQ(edit->Visible(), !clickable);
  }
}

// These controls work with the grid that owns them, so the constructor rejects a form as owner by
// throwing. Since the constructor throws, new frees the memory itself and there is nothing to
// delete.
TEST_F(EditorControlsTest, AControlOwnedByAnotherComponentIsRefused) {
  TForm* form = NewForm("NotAGrid", false);
  EXPECT_THROW(new TGridEditBtn(form), EInvalidCast);
  EXPECT_THROW(new TGridCheckBox(form), EInvalidCast);
}

}  // namespace
}  // namespace gridtest

namespace gridtest {
namespace {

// Adds a shared event log and grids with a filled combo. The handlers capture this and write to
// events_, so their lifetime has to end with the fixture's.
class ComboEditorTest : public EditorControlsTest {
 protected:
  ~ComboEditorTest() override {
    // events_ is destroyed before the base class destructors run, so a combo event raised during
    // their teardown would write to a dead vector. Clearing the handlers here, while the members
    // still exist, prevents that.
    for (TTestStringGrid* grid : combos_) {
      grid->OnComboChange = {};
      grid->OnComboObjectChange = {};
    }
  }
  // A grid of Kind whose combo holds the items; OnComboChange and OnComboObjectChange logged.
  TTestStringGrid* ComboGrid(TEditorType Kind, const std::string& Text) {
    TTestStringGrid* grid = NewEditGrid(Kind, Text);
    // The items go into the ordinary combo for every kind. The wide combo has a list of its own,
    // which a test must fill itself.
    for (const char* item : {"Apple", "Banana", "Cherry"}) grid->EditorControls()->Combo()->Items()->Add(item);
    grid->OnComboChange = [this](TObject*, Integer ACol, Integer ARow, Integer AItemIndex, const std::string& S) {
      events_.push_back("change " + std::to_string(ACol) + "," + std::to_string(ARow) + " " +
                        std::to_string(AItemIndex) + " " + S);
    };
    grid->OnComboObjectChange = [this](TObject*, Integer, Integer, Integer AItemIndex, const std::string&, TObject*) {
      events_.push_back("object " + std::to_string(AItemIndex));
    };
    combos_.push_back(grid);
    return grid;
  }
  TGridCombo* OpenCombo(TTestStringGrid* Grid) {
    Open(Grid);
    auto* combo = Grid->EditorControls()->ComboIfMade();
    // EXPECT is used instead of ASSERT because ASSERT returns without a value and does not compile
    // in a function that returns one.
    EXPECT_NE(combo, nullptr);
    EXPECT_TRUE(combo->Focused());
    return combo;
  }

  // Entries appear in the order the events fire, and tests clear the log right before the step
  // they examine.
  std::vector<std::string> events_;

 private:
  // Kept so that the destructor can find each grid whose handlers it must remove; it deletes none
  // of them.
  std::vector<TTestStringGrid*> combos_;
};

// A width out of range is ignored, not clamped: 13 leaves the default 16, where clamping would
// give 14. The steps build on each other, so 33 leaves the 32 of the step before.
TEST_F(ComboEditorTest, ButtonWidthTakesOnly14To32) {
  TTestStringGrid* grid = NewEditGrid(edComboEdit);
  TGridCombo* combo = grid->EditorControls()->Combo();
  EXPECT_EQ(combo->ButtonWidth(), 16);
  for (const auto& [width, taken] : {std::pair{13, 16}, {14, 14}, {32, 32}, {33, 32}}) {
    combo->SetButtonWidth(width);
    EXPECT_EQ(combo->ButtonWidth(), taken) << width;
  }
  EXPECT_EQ(combo->Version(), "1.2.0.1");
}

// A list cannot show a text that is no item, so "Durian" turns into the first item, "Apple", and
// that change is reported. A matching item opens silently, and the edit kind keeps the foreign
// text with index -1.
TEST_F(ComboEditorTest, AListWhoseCellTextIsNoItemOpensOnTheFirstAndReportsIt) {
  struct Case {
    TEditorType kind;
    std::string cell;
    Integer index;
    std::string text;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {edComboList, "Durian", 0, "Apple", {"change 1,1 0 Apple", "object 0"}},
      {edComboList, "Banana", 1, "Banana", {}},
      {edComboEdit, "Durian", -1, "Durian", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.cell);
    // Cleared before the grid is made, so events fired while the editor opens are part of the
    // comparison.
    events_.clear();
    TTestStringGrid* grid = ComboGrid(c.kind, c.cell);
    TGridCombo* combo = OpenCombo(grid);
    EXPECT_EQ(combo->Style(), c.kind == edComboList ? csDropDownList : csDropDown);
    EXPECT_EQ(combo->ItemIndex(), c.index);
    EXPECT_EQ(combo->Text(), c.text);
    EXPECT_EQ(events_, c.events);
    // In the first case this replaces "Durian" with "Apple" in the cell, although nobody chose
    // anything.
    grid->SetCol(2);   // closing stores the combo's text
    EXPECT_EQ(grid->GetCellText(1, 1), c.text);
    EXPECT_FALSE(combo->Visible());
  }
}

TEST_F(ComboEditorTest, TheGridRelaysTheCombosSelectionTextAndCloseUpNotifications) {
  struct Case {
    const char* name;
    TEditorType kind;
    Word key;            // pressed in the open combo (0: none)
    std::string typed;
    bool closeUp;        // dropped down, then closed
    std::vector<std::string> events;
  };
  // Down goes from "Apple" to "Banana", which logs the change and the object event once each. A
  // typed "x" logs more: first a change with an empty text and index -1 plus its object event,
  // then a change with the text "x". Opening and closing the list without a choice logs the
  // close-up alone.
  const Case cases[] = {
      {"a new selection", edComboList, VK_DOWN, "", false, {"change 1,1 1 Banana", "object 1"}},
      {"an edited text", edComboEdit, 0, "x", false, {"change 1,1 -1 ", "object -1", "change 1,1 -1 x"}},
      {"a close-up", edComboList, 0, "", true, {"closeup 1,1"}},
      // The wide combo reports a new selection itself; the grid does not report it again.
      {"a wide new selection", edUniComboList, VK_DOWN, "", false, {"change 1,1 1 Banana", "object 1"}},
      {"a wide edited text", edUniComboEdit, 0, "x", false, {"change 1,1 -1 ", "object -1", "change 1,1 -1 x"}},
      {"a wide close-up", edUniComboList, 0, "", true, {"closeup 1,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = ComboGrid(c.kind, "Apple");
    grid->OnComboCloseUp = [this](TObject*, Integer ARow, Integer ACol) {
      events_.push_back("closeup " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    const bool wide = c.kind == edUniComboEdit || c.kind == edUniComboList;
    if (wide)
      for (const char16_t* item : {u"Apple", u"Banana", u"Cherry"}) grid->EditorControls()->UniCombo()->Items()->Add(item);
    Open(grid);
    TCustomComboBox* combo = grid->EditorControls()->ComboIfMade();
    if (wide) combo = grid->EditorControls()->UniComboIfMade();
    ASSERT_TRUE(combo->Focused());
    // Empties the edit part so that "x" becomes the whole text. The log is cleared afterwards,
    // since setting the text may itself be reported.
    if (c.kind == edComboEdit || c.kind == edUniComboEdit) combo->SetText("");
    events_.clear();
    if (c.key != 0) driver_->PressKey(c.key);
    driver_->Type(c.typed);
    if (c.closeUp) {
      combo->SetDroppedDown(true);
      combo->SetDroppedDown(false);
    }
    driver_->Settle();
    EXPECT_EQ(events_, c.events);
    // The fixture's destructor removes the other two combo handlers but not this one, so the test
    // has to do it.
    grid->OnComboCloseUp = {};
    driver_->PressKey(VK_ESCAPE);
  }
}

// "ba" finds "Banana" in the items and becomes "banana" with index 1. "gr" finds nothing there but
// matches "Grape" in LookupItems, and since that is no item of the combo the index stays -1. "x"
// matches neither and stays alone.
TEST_F(ComboEditorTest, TypingCompletesFromTheItemsThenFromLookupItems) {
  struct Case {
    std::string typed, text;
    Integer index;
  };
  // The typed part stays as typed; the rest comes from the item.
  const Case cases[] = {{"ba", "banana", 1}, {"gr", "grape", -1}, {"x", "x", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TTestStringGrid* grid = ComboGrid(edComboEdit, "");
    grid->SetLookup(true);
    grid->LookupItems()->Add("Grape");
    TGridCombo* combo = OpenCombo(grid);
    // Virtual key codes of letters equal their capitals, so 'b' is sent as 'B'; without Shift it
    // still types a small letter.
    for (char ch : c.typed) driver_->PressKey(Word(ch - 'a' + 'A'));   // key-ups drive the completion
    EXPECT_EQ(combo->Text(), c.text);
    EXPECT_EQ(combo->ItemIndex(), c.index);
    // The completed part is selected, so the next typed character replaces it: "nana" for "ba",
    // "ape" for "gr", and nothing for "x".
    EXPECT_EQ(combo->SelText(), c.text.substr(c.typed.size()));
    driver_->PressKey(VK_ESCAPE);
  }
}

TEST_F(ComboEditorTest, EscapeRestoresTheCellAndUpValidatesAndLeavesUpwards) {
  TTestStringGrid* grid = ComboGrid(edComboEdit, "Cherry");
  // Row 2 is used so that there is a row above to go to when Up is accepted.
  grid->SetRow(2);
  grid->SetCellText(1, 2, "Cherry");
  TGridCombo* combo = OpenCombo(grid);
  combo->SetText("Apple");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(combo->Text(), "Cherry");
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(grid->GetCellText(1, 2), "Cherry");

  combo = OpenCombo(grid);
  // Set after the Escape part, so it affects the second half alone. "Apple" is refused and the
  // combo returns to "Cherry" on row 2; "Banana" passes and the grid moves up to row 1.
  AcceptOnly(grid, {"Banana"});
  combo->SetText("Apple");
  driver_->PressKey(VK_UP);   // refused: stays
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(combo->Focused());
  EXPECT_EQ(combo->Text(), "Cherry");
  combo->SetText("Banana");
  driver_->PressKey(VK_UP);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->GetCellText(1, 2), "Banana");
  EXPECT_FALSE(combo->Visible());
}

TEST_F(ComboEditorTest, TheWheelStepsAmongTheItemsAndFiresOnlyForAnItem) {
  TTestStringGrid* grid = ComboGrid(edComboList, "Banana");
  TGridCombo* combo = OpenCombo(grid);
  // Turns the wheel by one step and returns the resulting index. Clearing the log first means
  // events_ describes the latest step alone. The cast to WORD keeps the bits of a negative delta
  // in the high word of wParam.
  const auto wheel = [&](short Delta) {
    events_.clear();
    SendMessageA(combo->Handle(), grid->WheelMessage(), MAKEWPARAM(0, WORD(Delta)), 0);
    return combo->ItemIndex();
  };
  // A negative delta goes to the next item and a positive one to the previous. From "Banana" at 1
  // the steps give 2, 2, 1, 0, 0: at either end the index stays put and does not wrap.
  EXPECT_EQ(wheel(-120), 2);
  EXPECT_EQ(events_, (std::vector<std::string>{"change 1,1 2 Cherry", "object 2"}));
  EXPECT_EQ(wheel(-120), 2);   // past the last item: stays on it
  EXPECT_EQ(wheel(120), 1);
  EXPECT_EQ(wheel(120), 0);
  EXPECT_EQ(wheel(120), 0);
  // With no items left the index is -1, and a wheel step must not report a change for an item that
  // does not exist.
  combo->Items()->Clear();
  EXPECT_EQ(wheel(-120), -1);
  EXPECT_TRUE(events_.empty());
}

TEST_F(ComboEditorTest, WithLookupHistoryANewTextJoinsTheItems) {
  TTestStringGrid* grid = ComboGrid(edComboEdit, "");
  grid->SetLookupHistory(true);
  TGridCombo* combo = OpenCombo(grid);
  driver_->Type("Fig");
  // Giving the focus to the grid ends the typing. That stores "Fig" and appends it behind the
  // three existing items, at index 3.
  grid->SetFocus();
  driver_->Settle();
  EXPECT_EQ(grid->GetCellText(1, 1), "Fig");
  EXPECT_EQ(combo->Items()->IndexOf("Fig"), 3);
}

// Runs three features on one wide combo in turn. Its list holds just the two items added here,
// because ComboGrid fills the other combo; the new text is therefore expected at index 2.
TEST_F(ComboEditorTest, TheWideComboCompletesStepsWithTheWheelAndKeepsANewTextWide) {
  TTestStringGrid* grid = ComboGrid(edUniComboEdit, "");
  grid->SetLookup(true);
  grid->SetLookupHistory(true);
  TGridUniCombo* combo = grid->EditorControls()->UniCombo();
  combo->Items()->Add(u"Apple");
  combo->Items()->Add(u"Ba\u4E2Dana");
  Open(grid);
  ASSERT_TRUE(combo->Focused());
  driver_->PressKey('B');   // typed "b": the rest comes from the item, which becomes selected
  EXPECT_EQ(combo->Text(), u"ba\u4E2Dana");
  EXPECT_EQ(combo->ItemIndex(), 1);
  events_.clear();
  // One step up from index 1 reaches "Apple" at 0, and the grid's ordinary combo events report it
  // for the wide combo too.
  SendMessageW(combo->Handle(), grid->WheelMessage(), MAKEWPARAM(0, WORD(120)), 0);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"change 1,1 0 Apple", "object 0"}));
  const std::u16string fig = u"Fig\u4E2D";
  // The last character lies outside the code page, so the text would not survive a narrow
  // conversion on its way into the cell or the list.
  combo->SetText(fig);
  grid->SetFocus();
  driver_->Settle();
  EXPECT_EQ(grid->GetWideCells(1, 1), fig);
  EXPECT_EQ(combo->Items()->IndexOf(fig), 2) << "LookupHistory keeps the new text, wide";
  EXPECT_EQ(combo->Items()->Strings(2), fig);
}

// ---- The spin edit ----

TEST_F(EditorControlsTest, SpinKindsOpenWithTheCellValueStepAndStoreInTheirFormat) {
  PinnedLocale locale;
  // Set after the locale is pinned and before a grid opens, because the time case reads and writes
  // its cell in this format.
  FormatSettings.TimeSeparator = ':';
  FormatSettings.LongTimeFormat = "hh:nn:ss";
  struct Case {
    TEditorType kind;
    std::string cell, shown;
    Integer caret;
    std::string stored, event;
  };
  // Each case presses Up once. "x" is no number and opens as 0, so it stores 1. The caret picks
  // the part of a time or date: position 0 is in the hours, position 4 in the month. 31/01/2025
  // plus one month becomes 28/02/2025, as February has no 31st.
  const Case cases[] = {
      {edSpinEdit, "7", "7", 0, "8", "int 8 up"},
      {edSpinEdit, "x", "0", 0, "1", "int 1 up"},
      {edFloatSpinEdit, "2.5", "2.5", 0, "2.60", "float 2.6 up"},   // FloatFormat "%.2f"
      {edTimeSpinEdit, "10:20:30", "10:20:30", 0, "11:20:30", "time up"},
      {edDateSpinEdit, "31/01/2025", "31/01/2025", 4, "28/02/2025", "date up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    TTestStringGrid* grid = NewEditGrid(c.kind, c.cell);
    std::vector<std::string> events;
    // All four events are connected in every case, so an event of the wrong kind would show up in
    // the log as an extra entry.
    grid->OnSpinClick = [&events](TObject*, Integer, Integer, Integer V, bool Up) {
      events.push_back("int " + std::to_string(V) + (Up ? " up" : " down"));
    };
    grid->OnFloatSpinClick = [&events](TObject*, Integer, Integer, double V, bool Up) {
      events.push_back("float " + FloatToStr(V) + (Up ? " up" : " down"));
    };
    grid->OnTimeSpinClick = [&events](TObject*, Integer, Integer, TDateTime, bool Up) {
      events.push_back(std::string("time") + (Up ? " up" : " down"));
    };
    grid->OnDateSpinClick = [&events](TObject*, Integer, Integer, TDateTime, bool Up) {
      events.push_back(std::string("date") + (Up ? " up" : " down"));
    };
    Open(grid);
    auto* spin = dynamic_cast<TGridSpin*>(driver_->FocusedControl());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(grid->ActiveEditControl(), spin);
    EXPECT_EQ(spin->Text(), c.shown);
    // Has to come before the Up key, because the caret position decides which part of a time or
    // date is stepped.
    spin->SetSelStart(c.caret);
    driver_->PressKey(VK_UP);
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    grid->SetCol(2);
    driver_->Settle();
    EXPECT_EQ(grid->GetCellText(1, 1), c.stored);
    EXPECT_FALSE(spin->Visible());
    // The handlers refer to the events vector of this pass and are removed before it goes away.
    grid->OnSpinClick = {};
    grid->OnFloatSpinClick = {};
    grid->OnTimeSpinClick = {};
    grid->OnDateSpinClick = {};
  }
}

// The grid keeps its editor controls borderless: the spin edit fills the cell with its text and
// its button, the button 1 pixel in from the right and bottom edges.
TEST_F(EditorControlsTest, TheSpinEditorIsBorderless) {
  TTestStringGrid* grid = NewEditGrid(edSpinEdit, "7");
  Open(grid);
  auto* spin = dynamic_cast<TGridSpin*>(driver_->FocusedControl());
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->BorderStyle(), bsNone);
  EXPECT_EQ(spin->ClientWidth(), spin->Width());
  TZavSpinButton* button = spin->Button();
  EXPECT_EQ(button->Left() + button->Width(), spin->Width() - 1);
  EXPECT_EQ(button->Height(), spin->Height() - 1);
}

// Up first turns 5 into 6, then the key under test follows. Return stores 6 or, when refused,
// brings 5 back. Home jumps to the upper bound 100 and End to the lower bound 0, and both leave
// the control open.
TEST_F(EditorControlsTest, SpinGridKeysValidateRestoreOrJumpToABound) {
  struct Case {
    const char* name;
    Word key;
    bool accepted;
    std::string cell;   // (1, 1) afterwards
    bool stays;
    std::string text;   // the spin's text afterwards when it stays
  };
  const Case cases[] = {
      {"Return accepted", VK_RETURN, true, "6", false, ""},
      {"Return refused", VK_RETURN, false, "5", true, "5"},
      {"Escape", VK_ESCAPE, true, "5", false, ""},
      // A multi-line window sends no EN_CHANGE for a text set from the program: the cell keeps its
      // text until the spin closes.
      {"Home", VK_HOME, true, "5", true, "100"},
      {"End", VK_END, true, "5", true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStringGrid* grid = NewEditGrid(edSpinEdit, "5");
    // 6 is what a single Up makes of 5, so the accepting list matches exactly the value Return
    // tries to store.
    AcceptOnly(grid, c.accepted ? std::vector<std::string>{"6"} : std::vector<std::string>{});
    std::vector<Integer> clicks;
    grid->OnSpinClick = [&clicks](TObject*, Integer, Integer, Integer V, bool) { clicks.push_back(V); };
    Open(grid);
    auto* spin = dynamic_cast<TGridSpin*>(driver_->FocusedControl());
    ASSERT_NE(spin, nullptr);
    driver_->PressKey(VK_UP);
    driver_->PressKey(c.key);
    EXPECT_EQ(grid->GetCellText(1, 1), c.cell);
    EXPECT_EQ(driver_->FocusedControl() == spin, c.stays);
    if (c.stays) {
      EXPECT_EQ(spin->Text(), c.text);
    }
    if (c.key == VK_HOME || c.key == VK_END) {
      // The jump to a bound is reported like a step: for Home the log is 6 then 100, for End 6
      // then 0.
      EXPECT_EQ(clicks, (std::vector<Integer>{6, std::stoi(c.text)}));
    }
    grid->OnSpinClick = {};
    grid->OnCellValidate = {};
    // For a control that is still open, Escape drops its value: even after a jump to 100 the cell
    // reads "5".
    if (c.stays) {
      driver_->PressKey(VK_ESCAPE);
      EXPECT_EQ(grid->GetCellText(1, 1), "5");
    }
    EXPECT_FALSE(grid->EditorActive());
  }
}

}  // namespace
}  // namespace gridtest
