// Form controls inside markup cells: a press opens the control edit over an EDIT or PASSWORD field
// with its value, or the control combo over a COMBO field with the items OnControlComboList gives,
// Return writes the new value into the cell's markup, Tab moves on to the next field and past the
// last one gives the grid the focus, F2 opens the first field, a CHECK field toggles, and a
// refusing OnCanEditCell keeps every field closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/foundation/text/markup_controls.h"
#include "grid/string_grid/editing/grid_control_edit.h"
#include "platform/classes/lists/string_list.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// The handlers set by ControlGrid write to one shared log, so a test can check which events came,
// in what order and with which values.
class FormControlsTest : public StringGridTest {
 protected:
  // A shown grid whose cell (1, 1) holds Markup in a "<P>" paragraph (a closing tag makes a text
  // markup), events logged.
  TTestStringGrid* ControlGrid(const std::string& Markup) {
    TTestStringGrid* grid = NewGrid(true);
    // Leaves room for two 60 pixel fields side by side and for a press 8 pixels below the cell's
    // top.
    grid->SetDefaultColWidth(200);
    grid->SetDefaultRowHeight(30);
    grid->SetCellText(1, 1, "<P>" + Markup + "</P>");
    // The control events pass the row before the column; the log turns them round and writes
    // "column,row".
    grid->OnControlClick = [this](TObject*, Integer ARow, Integer ACol, const std::string& ID, const std::string& Type,
                                  const std::string& Value) {
      events.push_back("click " + Cell(ACol, ARow) + " " + ID + " " + Type + " " + Value);
    };
    grid->OnControlEditDone = [this](TObject*, Integer ARow, Integer ACol, const std::string& ID,
                                     const std::string& Type, const std::string& Value) {
      events.push_back("done " + Cell(ACol, ARow) + " " + ID + " " + Type + " " + Value);
    };
    grid->OnAnchorClick = [this](TObject*, Integer, Integer, const std::string& Anchor, bool&) {
      events.push_back("anchor " + Anchor);
    };
    // Key presses are sent by the driver without naming a control, so the grid needs the focus
    // before a test such as the F2 one.
    grid->SetFocus();
    driver_->Settle();
    return grid;
  }
  static std::string Cell(Integer ACol, Integer ARow) { return std::to_string(ACol) + "," + std::to_string(ARow); }
  // A press 8 pixels inside cell (1, 1): on its first field.
  void PressFirstField(TTestStringGrid* Grid) {
    const TRect r = Grid->CellRect(1, 1);
    driver_->ClickAt(Grid, TPoint{r.Left + 8, r.Top + 8});
  }
  static bool EditOpen(TTestStringGrid* Grid) { return Grid->ControlEditor()->Visible(); }
  // Reads a field's value back from the stored markup, not from the open control. It finds ID="a",
  // goes back to the "<" before it and on to the ">" after it, and parses that one tag. A missing
  // field gives "<no field>", so it cannot pass for an empty value.
  static std::string ValueOf(TTestStringGrid* Grid, const std::string& ID) {
    const std::string text = Grid->GetCellText(1, 1);
    const size_t at = text.find("ID=\"" + ID + "\"");
    if (at == std::string::npos) return "<no field>";
    return ParseControlTag(text.substr(text.rfind('<', at), text.find('>', at) - text.rfind('<', at) + 1)).Value;
  }

  std::vector<std::string> events;
};

// Two fields of different types, so that the password character shows which one is open.
const char* const kTwoEdits =
    "<CONTROL TYPE=\"EDIT\" ID=\"a\" VALUE=\"one\" WIDTH=\"60\"> <CONTROL TYPE=\"PASSWORD\" ID=\"b\" VALUE=\"two\" "
    "WIDTH=\"60\">";

TEST_F(FormControlsTest, APressOpensTheEditOverTheFieldWithItsValue) {
  struct Case {
    const char* type;
    char passwordChar;
  } const cases[] = {{"EDIT", '\0'}, {"PASSWORD", '*'}, {"MASK", '\0'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The log belongs to the fixture and outlives each case's grid; without this the events of the
    // previous case would be compared too.
    events.clear();
    TTestStringGrid* grid =
        ControlGrid(std::string("<CONTROL TYPE=\"") + c.type + "\" ID=\"f\" VALUE=\"abc\" WIDTH=\"80\">");
    PressFirstField(grid);
    ASSERT_TRUE(EditOpen(grid));
    TControlEdit* edit = grid->ControlEditor();
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(edit->PasswordChar(), c.passwordChar);
    EXPECT_TRUE(edit->Focused());
    // Over the field: inside the cell, 4 pixels narrower than the field.
    const TRect cell = grid->CellRect(1, 1);
    EXPECT_GT(edit->Left(), cell.Left);
    EXPECT_LT(edit->Left(), cell.Left + 10);
    // The field's 80 pixels less 4.
    EXPECT_EQ(edit->Width(), 76);
    // Opening a field reports one click with the value it holds; no "done" comes until the edit is
    // left.
    EXPECT_EQ(events, (std::vector<std::string>{std::string("click 1,1 f ") + c.type + " abc"}));
  }
}

TEST_F(FormControlsTest, ReturnWritesTheValueIntoTheMarkupAndGivesTheGridTheFocus) {
  TTestStringGrid* grid = ControlGrid(kTwoEdits);
  PressFirstField(grid);
  ASSERT_TRUE(EditOpen(grid));
  events.clear();
  // The quotes test the round trip: attribute values stand in quotes themselves, so these have to
  // survive being written into the tag and parsed again.
  grid->ControlEditor()->SetText("new \"one\"");
  driver_->PressKey(VK_RETURN);
  EXPECT_FALSE(EditOpen(grid));
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(ValueOf(grid, "a"), "new \"one\"");
  // Only the edited tag is rewritten; its neighbour in the same cell keeps its value.
  EXPECT_EQ(ValueOf(grid, "b"), "two");
  EXPECT_EQ(events, (std::vector<std::string>{"done 1,1 a EDIT new \"one\""}));
}

// Tab first stores the open field and then opens the next, so each field gives its own "done"
// event, in field order. The second field opens without a click event, as the log holds only the
// two "done" entries.
TEST_F(FormControlsTest, TabMovesToTheNextFieldAndPastTheLastGivesTheGridTheFocus) {
  TTestStringGrid* grid = ControlGrid(kTwoEdits);
  PressFirstField(grid);
  ASSERT_TRUE(EditOpen(grid));
  const Integer firstLeft = grid->ControlEditor()->Left();
  events.clear();
  grid->ControlEditor()->SetText("1");
  driver_->PressKey(VK_TAB);
  ASSERT_TRUE(EditOpen(grid));
  // The second field lies beyond the first one's 60 pixels and the space between the tags.
  EXPECT_GT(grid->ControlEditor()->Left(), firstLeft + 60);
  EXPECT_EQ(grid->ControlEditor()->Text(), "two");
  EXPECT_EQ(grid->ControlEditor()->PasswordChar(), '*');
  grid->ControlEditor()->SetText("2");
  driver_->PressKey(VK_TAB);
  EXPECT_FALSE(EditOpen(grid));
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(ValueOf(grid, "a"), "1");
  EXPECT_EQ(ValueOf(grid, "b"), "2");
  EXPECT_EQ(events, (std::vector<std::string>{"done 1,1 a EDIT 1", "done 1,1 b PASSWORD 2"}));
}

// The check field comes first in the cell but has no text to edit, so F2 passes over it to the
// field with "one".
TEST_F(FormControlsTest, F2OpensTheFirstEditableField) {
  TTestStringGrid* grid = ControlGrid(std::string("<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"TRUE\" WIDTH=\"16\">") +
                                      kTwoEdits);
  grid->SetCol(1);
  grid->SetRow(1);
  driver_->PressKey(VK_F2);
  ASSERT_TRUE(EditOpen(grid));
  EXPECT_EQ(grid->ControlEditor()->Text(), "one");
  // F2 opened the field's edit instead of the grid's own cell editor.
  EXPECT_FALSE(grid->EditorMode());
}

// A press changes the value in the markup straight away, without opening an edit, and the click
// event already carries the new value: FALSE in the cell is reported as TRUE.
TEST_F(FormControlsTest, ACheckFieldTogglesBetweenTrueAndFalse) {
  TTestStringGrid* grid = ControlGrid("<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"16\">");
  PressFirstField(grid);
  EXPECT_EQ(ValueOf(grid, "c"), "TRUE");
  PressFirstField(grid);
  EXPECT_EQ(ValueOf(grid, "c"), "FALSE");
  EXPECT_FALSE(EditOpen(grid));
  EXPECT_EQ(events, (std::vector<std::string>{"click 1,1 c CHECK TRUE", "click 1,1 c CHECK FALSE"}));
}

TEST_F(FormControlsTest, ARefusingOnCanEditCellKeepsTheFieldsClosed) {
  TTestStringGrid* grid = ControlGrid(std::string("<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"16\">"));
  grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = false; };
  PressFirstField(grid);
  EXPECT_EQ(ValueOf(grid, "c"), "FALSE");
  // The refused press does not reach the field, so there is no click event; it arrives as an
  // ordinary anchor click with the anchor "ctrl".
  EXPECT_EQ(events, (std::vector<std::string>{"anchor ctrl"}));
}

// The combo comes first, where PressFirstField hits it, and the edit behind it gives Tab a place
// to go.
const char* const kComboThenEdit =
    "<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"pear\" WIDTH=\"90\"> <CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"x\" "
    "WIDTH=\"60\">";

class ControlComboTest : public FormControlsTest {
 protected:
  // The COMBO field of kComboThenEdit offering apple, pear and plum; the handler's answers are
  // editable and dropCount, its calls logged.
  TTestStringGrid* ComboGrid(bool editable, Integer dropCount) {
    TTestStringGrid* grid = ControlGrid(kComboThenEdit);
    grid->OnControlComboList = [this, editable, dropCount](TObject*, Integer ARow, Integer ACol, const std::string& ID,
                                                           const std::string& Type, const std::string& Value,
                                                           TStringList* Values, bool& Edit, Integer& DropCount) {
      // Logged before the handler sets its answers, so the entry shows the values the grid passes
      // in: editable 1 and a drop count of 8.
      events.push_back("list " + Cell(ACol, ARow) + " " + ID + " " + Type + " " + Value + " " +
                       std::to_string(Edit) + " " + std::to_string(DropCount));
      Values->Add("apple");
      Values->Add("pear");
      Values->Add("plum");
      Edit = editable;
      DropCount = dropCount;
    };
    return grid;
  }
  static bool ComboOpen(TTestStringGrid* Grid) { return Grid->ControlCombo()->Visible(); }
};

// An editable answer gives csDropDown, a refused one csDropDownList. "pear" is the second item,
// hence index 1, and the width is the field's 90 pixels less 4. The "list" entry ends in "1 8" in
// both cases, because it shows the values before the handler changes them.
TEST_F(ControlComboTest, APressDropsTheComboDownOverTheFieldWithTheHandlersItems) {
  struct Case {
    bool editable;
    Integer dropCount;
    TComboBoxStyle style;
  } const cases[] = {{true, 8, csDropDown}, {false, 3, csDropDownList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropCount);
    events.clear();
    TTestStringGrid* grid = ComboGrid(c.editable, c.dropCount);
    PressFirstField(grid);
    ASSERT_TRUE(ComboOpen(grid));
    TControlCombo* combo = grid->ControlCombo();
    EXPECT_EQ(combo->Style(), c.style);
    EXPECT_EQ(combo->Items()->Count(), 3);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "pear");
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->Focused());
    EXPECT_FALSE(EditOpen(grid));
    EXPECT_EQ(combo->Width(), 86);
    EXPECT_EQ(combo->DropDownCount(), c.dropCount);
    EXPECT_EQ(events, (std::vector<std::string>{"click 1,1 k COMBO pear", "list 1,1 k COMBO pear 1 8"}));
  }
}

TEST_F(ControlComboTest, ReturnStoresTheChosenItemAndTabMovesToTheNextField) {
  struct Case {
    Word key;
    bool nextFieldOpen;
  } const cases[] = {{VK_RETURN, false}, {VK_TAB, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TTestStringGrid* grid = ComboGrid(false, 8);
    PressFirstField(grid);
    ASSERT_TRUE(ComboOpen(grid));
    // Drops the click and list entries of the opening press, leaving only what the key causes.
    events.clear();
    grid->ControlCombo()->SetDroppedDown(false);
    // Picks "plum". The single "done" entry after the key shows that choosing an item alone
    // reports nothing.
    grid->ControlCombo()->SetItemIndex(2);
    driver_->PressKey(c.key);
    EXPECT_FALSE(ComboOpen(grid));
    EXPECT_EQ(ValueOf(grid, "k"), "plum");
    EXPECT_EQ(EditOpen(grid), c.nextFieldOpen);
    // After Tab the focus is in the next field's edit; after Return it is back on the grid.
    EXPECT_EQ(grid->Focused(), !c.nextFieldOpen);
    EXPECT_EQ(events, (std::vector<std::string>{"done 1,1 k COMBO plum"}));
  }
}

TEST_F(ControlComboTest, LeavingTheComboStoresItsText) {
  // The combo has to be editable here, since "quince" is not among the handler's items.
  TTestStringGrid* grid = ComboGrid(true, 8);
  PressFirstField(grid);
  ASSERT_TRUE(ComboOpen(grid));
  events.clear();
  grid->ControlCombo()->SetDroppedDown(false);
  grid->ControlCombo()->SetText("quince");
  // Taking the focus away stores the text just as a key would; the driver then lets the change
  // finish before the cell is read.
  grid->SetFocus();
  driver_->Settle();
  EXPECT_FALSE(ComboOpen(grid));
  EXPECT_EQ(ValueOf(grid, "k"), "quince");
  EXPECT_EQ(ValueOf(grid, "e"), "x");
  EXPECT_EQ(events, (std::vector<std::string>{"done 1,1 k COMBO quince"}));
}

}   // namespace
}   // namespace gridtest
