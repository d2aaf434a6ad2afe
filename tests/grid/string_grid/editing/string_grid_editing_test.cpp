// The string grid's in-place editing: the editor kinds' rules for typed and pasted text, the length
// limit, which editor CanEditShow chooses, the editor's place over a merged range, OnEditChange,
// lookup completion, and how an edit ends (Escape, Enter, Tab, walking, focus loss) with the
// posted "GridEditDone".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_grid_unit.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/edit/rich_text.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_box_flags.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/grid/pinned_locale.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Logs the "GridEditDone" messages its window receives, as "done <col>,<row>".
class TEditLogGrid : public TTestStringGrid {
 public:
  using TTestStringGrid::TTestStringGrid;
  using TProStringGrid::MoveColRow;
  std::vector<std::string>* log = nullptr;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == GridEditDoneMessage() && log != nullptr)
      log->push_back("done " + std::to_string(Message.WParam) + "," + std::to_string(Message.LParam));
    TTestStringGrid::WndProc(Message);
  }
};

class EditingTest : public StringGridTest {
 protected:
  EditingTest() {
    user::SetBeepListener([this](UINT) { ++beeps_; });
  }
  // The handlers capture the test body's locals: they go before the fixture frees the forms.
  ~EditingTest() override {
    user::SetBeepListener({});
    for (TEditLogGrid* grid : grids_) {
      grid->log = nullptr;
      grid->OnEditingDone = {};
      grid->OnCellValidate = {};
      grid->OnEditChange = {};
      grid->OnClipboardPaste = {};
      grid->OnClipboardBeforePasteCell = {};
    }
  }

  // A shown, focused 5 x 5 grid with goEditing whose cells all take the editor kind Kind.
  TEditLogGrid* NewEditGrid(TEditorType Kind = edNormal) {
    TForm* form = NewForm("EditingForm" + std::to_string(++forms_), false);
    form->SetBounds(0, 0, 500, 400);
    auto* grid = new TEditLogGrid(form);
    grid->SetParent(form);
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->OnGetEditorType = [Kind](TObject*, Integer, Integer, TEditorType& Editor) { Editor = Kind; };
    grid->log = &log_;
    grids_.push_back(grid);
    form->Show();
    grid->SetFocus();
    driver_->Settle();
    return grid;
  }

  // Opens the editor on the current cell holding Text with the selection (Start, Length).
  TProInplaceEdit* OpenEditor(TProStringGrid* Grid, const std::string& Text, Integer Start, Integer Length) {
    Grid->SetCellText(Grid->Col(), Grid->Row(), Text);
    Grid->ShowCellEditor();
    driver_->Settle();
    TProInplaceEdit* editor = Grid->GetInplaceEditor();
    EXPECT_NE(editor, nullptr);
    editor->SetSelStart(Start);
    editor->SetSelLength(Length);
    return editor;
  }

  std::vector<std::string> log_;
  int beeps_ = 0;

 private:
  Integer forms_ = 0;
  std::vector<TEditLogGrid*> grids_;
};

TEST_F(EditingTest, TypedCharactersFollowTheEditorKind) {
  PinnedLocale locale;
  const std::string thai = "\xA1\xA2";   // two Thai letters in code page 874
  struct Case {
    TEditorType kind;
    std::string text;
    Integer selStart, selLength;
    std::string typed, expected;
    int beeps;
  };
  const Case cases[] = {
      {edNumeric, "12", 0, 0, "-", "-12", 0},
      {edNumeric, "-12", 0, 0, "-", "-12", 1},
      {edNumeric, "12", 1, 0, "-", "12", 1},
      {edNumeric, "12", 2, 0, "a", "12", 1},
      {edPositiveNumeric, "12", 0, 0, "-3", "312", 1},
      {edFloat, "1.5", 3, 0, ".", "1.5", 0},
      {edFloat, "1.5", 1, 2, ".", "1.", 0},
      {edFloat, "15", 2, 0, ",", "15", 0},
      {edFloat, "15", 2, 0, "x-", "15", 1},
      {edUpperCase, "", 0, 0, "ab" + thai, "AB" + thai, 0},
      {edCapital, "", 0, 0, "q", "Q", 0},
      {edLowerCase, "", 0, 0, "AB", "ab", 0},
      {edMixedCase, "", 0, 0, "john smith", "John Smith", 0},
      {edPassword, "", 0, 0, "Ab1", "Ab1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " '" + c.text + "' + '" + c.typed + "'");
    TEditLogGrid* grid = NewEditGrid(c.kind);
    TProInplaceEdit* editor = OpenEditor(grid, c.text, c.selStart, c.selLength);
    beeps_ = 0;
    driver_->Type(c.typed);
    EXPECT_EQ(editor->Text(), c.expected);
    EXPECT_EQ(beeps_, c.beeps);
  }
}

TEST_F(EditingTest, TheLengthLimitDropsLettersButNotBackspaceAndTypingReplacesASelection) {
  TEditLogGrid* grid = NewEditGrid();
  grid->SetMaxEditLength(5);
  TProInplaceEdit* editor = OpenEditor(grid, "abcde", 5, 0);
  EXPECT_EQ(editor->LengthLimit(), 5);
  driver_->Type("x");
  EXPECT_EQ(editor->Text(), "abcde");
  driver_->PressKey(VK_BACK);
  EXPECT_EQ(editor->Text(), "abcd");
  driver_->Type("e");
  editor->SetSelStart(0);
  editor->SetSelLength(3);
  driver_->Type("x");
  EXPECT_EQ(editor->Text(), "xde");
}

TEST_F(EditingTest, TheKeypadDecimalKeyGivesTheLocalesSeparatorAndCtrlCStillCopiesInAFloatCell) {
  PinnedLocale locale('.', ',');
  TEditLogGrid* grid = NewEditGrid(edFloat);
  grid->SetExcelStyleDecimalSeparator(true);
  TProInplaceEdit* editor = OpenEditor(grid, "1", 1, 0);
  SendMessageA(editor->Handle(), WM_CHAR, '.', LPARAM(1) << 22);
  EXPECT_EQ(editor->Text(), "1,");
  editor->SelectAll();
  driver_->PressKey('C', TShiftState{ssCtrl});
  EXPECT_EQ(ClipboardText(editor->Handle()), "1,");
  EXPECT_EQ(editor->Text(), "1,");
}

TEST_F(EditingTest, TheEditorTakesTheCellsColourAndFont) {
  struct Case {
    const char* name;
    Integer col, row;
    TColor color, fontColor;
    std::string fontName;
  };
  const Case cases[] = {
      {"cell properties", 1, 1, clYellow, clRed, ""},
      {"colour event", 2, 2, clLime, clBlue, "Tahoma"},
      {"plain cell", 3, 3, clNone, clNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditLogGrid* grid = NewEditGrid();
    grid->SetColor(clAqua);
    grid->Font()->SetColor(clMaroon);
    grid->SetCellColor(1, 1, clYellow);
    grid->SetCellFontColor(1, 1, clRed);
    grid->OnGetCellColor = [](TObject*, Integer ARow, Integer ACol, TGridDrawState, TBrush* ABrush, TFont* AFont) {
      if (ACol != 2 || ARow != 2) return;
      ABrush->SetColor(clLime);
      AFont->SetColor(clBlue);
      AFont->SetName("Tahoma");
    };
    grid->MoveColRow(c.col, c.row, true, true);
    TProInplaceEdit* editor = OpenEditor(grid, "x", 0, 0);
    EXPECT_EQ(editor->Color(), c.color == clNone ? clAqua : c.color);
    EXPECT_EQ(editor->Font()->Color(), c.fontColor == clNone ? clMaroon : c.fontColor);
    EXPECT_EQ(editor->Font()->Name(), c.fontName.empty() ? grid->Font()->Name() : c.fontName);
  }
}

TEST_F(EditingTest, PastedTextFollowsTheKindTheLimitAndTheClipboardEvents) {
  PinnedLocale locale;
  struct Case {
    TEditorType kind;
    std::string text, pasted, expected;
    bool refuse;
    std::string changedTo;
  };
  const Case cases[] = {
      {edNumeric, "12", "3a", "12", false, ""},
      {edNumeric, "12", "34", "1234", false, ""},
      {edFloat, "", "1.25", "1.25", false, ""},
      {edFloat, "", "1.2.5", "", false, ""},
      {edMixedCase, "", "john smith", "John Smith", false, ""},
      {edCapital, "", "abc", "abc", false, ""},
      {edUpperCase, "", "abc", "ABC", false, ""},
      {edNormal, "abc", "defghijklmnop", "abc", false, ""},   // past the limit of 12
      {edNormal, "ab", "cd", "ab", true, ""},
      {edNormal, "ab", "cd", "abxy", false, "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " '" + c.text + "' + '" + c.pasted + "'");
    TEditLogGrid* grid = NewEditGrid(c.kind);
    grid->SetMaxEditLength(12);
    grid->OnClipboardPaste = [&](TObject*, bool& Allow) { Allow = !c.refuse; };
    grid->OnClipboardBeforePasteCell = [&](TObject*, Integer, Integer, std::string& Value, bool&) {
      if (!c.changedTo.empty()) Value = c.changedTo;
    };
    TProInplaceEdit* editor = OpenEditor(grid, c.text, Integer(c.text.size()), 0);
    ASSERT_TRUE(SetClipboardText(editor->Handle(), c.pasted));
    SendMessageA(editor->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(editor->Text(), c.expected);
  }
}

// A column mask (OnGetEditMask) and a cell's text: the editor shows the text whole, marked when the
// mask cannot hold it, and the cell changes only when the person changed the text.  A person's
// change over a marked text starts from the mask's empty text, or is refused with a beep; a text
// the person left incomplete is refused with the class library's message before anything is stored.
TEST_F(EditingTest, AMaskedCellKeepsItsWholeTextUnlessThePersonChangesIt) {
  static constexpr const char* kInvalid = "Invalid input value.  Use escape key to abandon changes.";
  struct Case {
    const char* why;
    std::string cell, mask;
    std::vector<Word> keys;   // after F2 opened the editor
    std::string typed;        // then typed ("" none); a leading "^V" pastes the rest instead
    std::string shown;        // the editor's window text then
    bool marked;
    Word leave;               // the key that ends the edit
    std::string stored;       // the cell after it
    int beeps;
    bool refused;             // the incomplete text's message: the editor stays until Escape
    bool undo = false;        // Ctrl+Z after typing
  };
  const Case cases[] = {
      {"too long, Return", "1234567", "00000;1;_", {}, "", "1234567", true, VK_RETURN, "1234567", 0, false},
      {"too long, Down", "1234567", "00000;1;_", {}, "", "1234567", true, VK_DOWN, "1234567", 0, false},
      {"too long, Tab", "1234567", "00000;1;_", {}, "", "1234567", true, VK_TAB, "1234567", 0, false},
      {"letters in a digit mask", "12ab34", "000000;1;_", {}, "", "12ab34", true, VK_RETURN, "12ab34", 0, false},
      {"the blank character as a value", "1_3", "ccc;1;_", {}, "", "1_3", true, VK_RETURN, "1_3", 0, false},
      {"caret keys keep it", "12ab34", "000000;1;_", {VK_HOME, VK_RIGHT, VK_END}, "", "12ab34", true, VK_RETURN,
       "12ab34", 0, false},
      {"digits start over", "12ab34", "000000;1;_", {VK_HOME}, "654321", "654321", false, VK_RETURN, "654321", 0,
       false},
      {"an incomplete change", "12ab34", "000000;1;_", {}, "9", "9_____", false, VK_RETURN, "9     ", 1, true},
      {"a refused key changes nothing", "12ab34", "000000;1;_", {}, "x", "12ab34", true, VK_RETURN, "12ab34", 1,
       false},
      {"Delete starts over", "1234567", "99999;1;_", {VK_DELETE}, "", "_____", false, VK_RETURN, "     ", 0, false},
      {"Escape brings it back", "1234567", "00000;1;_", {}, "9", "1234567", true, VK_ESCAPE, "1234567", 0, false},
      // Undo showed the text unmarked, and typing's write into the cell and Return stored "12345".
      {"Undo brings it back", "1234567", "00000;1;_", {}, "9", "1234567", true, VK_RETURN, "1234567", 0, false, true},
      {"Undo of a typed change", "12345", "00000;1;_", {VK_HOME}, "98", "92345", false, VK_RETURN, "92345", 0, false,
       true},
      {"a paste that fits", "1234567", "00000;1;_", {}, "^V54321", "54321", false, VK_RETURN, "54321", 0, false},
      {"a paste that does not", "1234567", "00000;1;_", {}, "^V12ab", "1234567", true, VK_RETURN, "1234567", 1,
       false},
      {"literals put in", "12052024", "00-00-0000;1;_", {}, "", "12-05-2024", false, VK_RETURN, "12052024", 0, false},
      {"case converted", "abc", ">LLL;1;_", {}, "", "ABC", false, VK_RETURN, "abc", 0, false},
      {"blanks of an empty cell", "", "00000;1;_", {}, "", "_____", false, VK_RETURN, "", 0, false},
      {"typed into an empty cell", "", "00000;1;_", {VK_HOME}, "12345", "12345", false, VK_RETURN, "12345", 0, false},
      {"a typed change", "12345", "00000;1;_", {VK_HOME}, "9", "92345", false, VK_RETURN, "92345", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TEditLogGrid* grid = NewEditGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    grid->OnGetEditMask = [&c](TObject*, Integer, Integer, std::string& Value) { Value = c.mask; };
    grid->SetCellText(1, 1, c.cell);
    driver_->PressKey(VK_F2);
    TProInplaceEdit* editor = grid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    beeps_ = 0;
    for (const Word key : c.keys) driver_->PressKey(key);
    if (c.typed.starts_with("^V")) {
      ASSERT_TRUE(SetClipboardText(editor->Handle(), c.typed.substr(2)));
      driver_->PressKey('V', {ssCtrl});
    } else {
      driver_->Type(c.typed);
    }
    if (c.undo) driver_->PressKey('Z', {ssCtrl});
    if (c.leave == VK_ESCAPE) driver_->PressKey(VK_ESCAPE);   // the typed change taken back, then the edit
    EXPECT_EQ(editor->EditText(), c.shown);
    EXPECT_EQ(editor->IsTextOutsideMask(), c.marked);
    const std::size_t messages = driver_->Transcript().size();
    if (c.refused) driver_->AnswerNextMessageBox(IDOK);
    driver_->PressKey(c.leave);
    EXPECT_EQ(grid->GetCellText(1, 1), c.stored);
    EXPECT_EQ(beeps_, c.beeps);
    ASSERT_EQ(driver_->Transcript().size(), messages + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(driver_->Transcript().back().Text, kInvalid);
      EXPECT_TRUE(editor->IsShown());
      EXPECT_EQ(driver_->FocusedControl(), editor);
      driver_->PressKey(VK_ESCAPE);
      EXPECT_EQ(grid->GetCellText(1, 1), c.cell);
    }
    grid->OnGetEditMask = {};
  }
}

TEST_F(EditingTest, CanEditShowChoosesTheEditorByKindCellAndState) {
  struct Case {
    TEditorType kind;
    bool checkBox;
    bool shown, active;
  };
  const Case cases[] = {
      {edNormal, false, true, true},        {edFloat, false, true, true},       {edPassword, false, true, true},
      {edNone, false, false, false},        {edNormal, true, false, false},     {edDataCheckBox, false, false, true},
      {edRichEdit, false, false, true},     {edUniEdit, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.checkBox ? " on a check box" : ""));
    TEditLogGrid* grid = NewEditGrid(c.kind);
    if (c.checkBox) grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
    grid->SetCellText(1, 1, "text");
    grid->ShowCellEditor();
    driver_->Settle();
    const TProInplaceEdit* editor = grid->GetInplaceEditor();
    EXPECT_EQ(editor != nullptr && const_cast<TProInplaceEdit*>(editor)->IsShown(), c.shown);
    EXPECT_EQ(grid->EditorActive(), c.active);
    EXPECT_EQ(grid->ActiveEditorType(), c.checkBox ? edNormal : c.kind);
    grid->SetCol(2);   // leaving the cell keeps its text (the rich edit stores it as rich text)
    const std::string left = grid->GetCellText(1, 1);
    EXPECT_EQ(c.kind == edRichEdit ? ReadRichText(left).PlainText() : left, "text");
    EXPECT_FALSE(grid->EditorActive());
  }
}

TEST_F(EditingTest, TheEditorCoversAMergedRangeAndReportsChangesOnlyAfterItGainedTheFocus) {
  TEditLogGrid* grid = NewEditGrid();
  grid->MergeCells(1, 1, 3, 2);
  std::vector<std::string> changes;
  grid->OnEditChange = [&](TObject*, Integer ACol, Integer ARow, const std::string& Value) {
    changes.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
  };
  TProInplaceEdit* editor = OpenEditor(grid, "ab", 2, 0);
  const TRect span = grid->CellSpanRect(1, 1);
  EXPECT_EQ(editor->BoundsRect(), (TRect{span.Left, span.Top, span.Right - 1, span.Bottom - 1}));
  TRect format{};
  SendMessageA(editor->Handle(), EM_GETRECT, 0, LPARAM(&format));
  EXPECT_EQ(format, (TRect{2, 2, editor->Width() - 2, editor->Height()}));
  EXPECT_TRUE(changes.empty());   // filling the editor reports nothing
  driver_->Type("cd");
  EXPECT_EQ(changes, (std::vector<std::string>{"1,1 abc", "1,1 abcd"}));
}

TEST_F(EditingTest, CaretToMouseOpensTheEditorWithTheCaretUnderThePointerOnlyWhenThePointerIsOverIt) {
  struct Case {
    const char* name;
    bool overTheEditor, selectAll;
    Integer selStart, selLength;
    bool caretToMouseAfter;
  };
  const Case cases[] = {
      {"over the fourth character", true, true, 3, 0, false},
      {"outside, caret at the end", false, false, 6, 0, true},
      {"outside, all selected", false, true, 0, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditLogGrid* grid = NewEditGrid();
    grid->Navigation()->SetEditSelectAll(c.selectAll);
    // Where the fourth character lies, in the grid's client area, from an editor opened once.
    TProInplaceEdit* editor = OpenEditor(grid, "abcdef", 0, 0);
    const LRESULT at = SendMessageA(editor->Handle(), EM_POSFROMCHAR, 3, 0);
    const TPoint fourth{editor->Left() + Integer(LOWORD(at)) + 1, editor->Top() + Integer(HIWORD(at)) + 3};
    driver_->PressKey(VK_ESCAPE);
    const TRect away = grid->CellRect(3, 3);
    driver_->MoveMouseTo(grid, c.overTheEditor ? fourth : TPoint{away.Left + 5, away.Top + 5});
    grid->SetCaretToMouse(true);
    grid->ShowCellEditor();
    driver_->Settle();
    ASSERT_TRUE(editor->Focused());
    EXPECT_EQ(editor->SelStart(), c.selStart);
    EXPECT_EQ(editor->SelLength(), c.selLength);
    EXPECT_EQ(grid->CaretToMouse(), c.caretToMouseAfter);
  }
}

TEST_F(EditingTest, LookupCompletesTheTypedPrefixUntilBackspaceAndHistoryKeepsNewTexts) {
  TEditLogGrid* grid = NewEditGrid();
  grid->SetLookup(true);
  grid->SetLookupHistory(true);
  grid->LookupItems()->Add("Bangkok");
  grid->LookupItems()->Add("Chiang Mai");
  TProInplaceEdit* editor = OpenEditor(grid, "", 0, 0);
  driver_->PressKey('B');   // key-ups drive the completion
  driver_->PressKey('A', TShiftState{ssShift});
  EXPECT_EQ(editor->Text(), "bAngkok");
  EXPECT_EQ(editor->SelStart(), 2);
  EXPECT_EQ(editor->SelLength(), 5);
  driver_->PressKey(VK_BACK);
  EXPECT_EQ(editor->Text(), "bA");
  driver_->PressKey(VK_BACK);
  EXPECT_EQ(editor->Text(), "b");
  editor->SetText("Phuket");
  grid->SetCol(2);
  driver_->Settle();
  EXPECT_EQ(grid->LookupItems()->IndexOf("Phuket"), 2);
}

TEST_F(EditingTest, EscapeRestoresTheKeptTextAndEnterStoresAndAdvances) {
  TEditLogGrid* grid = NewEditGrid();
  grid->Navigation()->SetAdvanceOnEnter(true);
  grid->OnCellValidate = [&](TObject*, Integer ACol, Integer ARow, std::string& Value, bool&) {
    log_.push_back("validate " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
  };
  grid->OnEditingDone = [&](TObject*) { log_.push_back("editing done"); };
  TProInplaceEdit* editor = OpenEditor(grid, "old", 3, 0);
  driver_->Type("er");
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(grid->GetCellText(1, 1), "old");
  EXPECT_FALSE(editor->IsShown());

  editor = OpenEditor(grid, "old", 3, 0);
  log_.clear();
  driver_->Type("!");
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(grid->GetCellText(1, 1), "old!");
  EXPECT_EQ(grid->Col(), 2);
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.front(), "validate 1,1 old!");
}

TEST_F(EditingTest, ARefusingValidationKeepsTheEditorOnTabAndUpAndAnAcceptingOneMoves) {
  TEditLogGrid* grid = NewEditGrid();
  grid->SetOptions(grid->Options() + TGridOptions{goTabs});
  grid->Navigation()->SetEditSelectAll(false);
  bool valid = false;
  grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool& Valid) { Valid = valid; };
  grid->MoveColRow(1, 2, true, true);
  TProInplaceEdit* editor = OpenEditor(grid, "cell", 4, 0);
  driver_->Type("x");
  driver_->PressKey(VK_TAB);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->Text(), "cell");
  EXPECT_EQ(editor->SelStart(), 4);
  EXPECT_EQ(grid->Col(), 1);

  driver_->Type("y");
  driver_->PressKey(VK_UP);
  EXPECT_EQ(editor->Text(), "cell");
  EXPECT_EQ(grid->Row(), 2);

  valid = true;
  driver_->Type("z");
  driver_->PressKey(VK_UP);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->GetCellText(1, 2), "cellz");
}

// Up on the first row or Down on the last validates and cannot leave: the edit goes on over its
// cell, so what is typed next is validated too when the person leaves again (it was stored
// unvalidated, the editor showing the text before it).
TEST_F(EditingTest, AnEditAKeyCouldNotLeaveGoesOnAndValidatesWhatIsTypedNext) {
  struct Case {
    Word key;
    Integer row;
  };
  for (const Case& c : {Case{VK_DOWN, 4}, Case{VK_UP, 1}}) {
    SCOPED_TRACE(c.key == VK_DOWN ? "Down on the last row" : "Up on the first row");
    TEditLogGrid* grid = NewEditGrid();
    std::vector<std::string> validated;
    grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      validated.push_back(Value);
      Valid = Value.find('d') == std::string::npos;
    };
    grid->MoveColRow(1, c.row, true, true);
    TProInplaceEdit* editor = OpenEditor(grid, "", 0, 0);
    driver_->Type("a");
    driver_->PressKey(c.key);
    driver_->Type("d");
    driver_->PressKey(c.key);
    EXPECT_EQ(validated, (std::vector<std::string>{"a", "ad"}));
    EXPECT_EQ(grid->Row(), c.row);
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->Text(), "a");
    EXPECT_EQ(grid->GetCellText(1, c.row), "a");
  }
}

// The text a validation leaves in the editor (accepted as the handler changed it, or after a
// refusal the accepted text put back or the handler's own) is no typing: OnEditChange hears only
// the person's keys, so a handler that acts on a change does not act on the validation's text.  A
// refusal keeps the edit over its cell (Return's character too closes nothing), the editor
// showing what the cell holds.
TEST_F(EditingTest, ARefusedOrChangedTextShowsInTheEditorAsNoEditChange) {
  struct Case {
    const char* name;
    Word key;
    bool valid;
    const char* handlers;   // the handler's text for the cell, or null to leave it
    const char* cell;       // the cell afterwards
  };
  for (const Case& c : {Case{"Return accepted", VK_RETURN, true, "AB", "AB"},
                        Case{"Up accepted", VK_UP, true, "AB", "AB"},
                        Case{"Return refused", VK_RETURN, false, "AB", "AB"},
                        Case{"Return refused unchanged", VK_RETURN, false, nullptr, "old"},
                        Case{"Tab refused", VK_TAB, false, "AB", "AB"},
                        Case{"Down refused", VK_DOWN, false, "AB", "AB"}}) {
    SCOPED_TRACE(c.name);
    TEditLogGrid* grid = NewEditGrid();
    grid->SetOptions(grid->Options() + TGridOptions{goTabs});
    std::vector<std::string> changes;
    grid->OnEditChange = [&](TObject*, Integer, Integer, const std::string& Value) { changes.push_back(Value); };
    grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      if (c.handlers != nullptr) Value = c.handlers;
      Valid = c.valid;
    };
    grid->MoveColRow(1, 2, true, true);
    OpenEditor(grid, "old", 3, 0);
    driver_->Type("ab");
    driver_->PressKey(c.key);
    EXPECT_EQ(changes, (std::vector<std::string>{"olda", "oldab"}));
    EXPECT_EQ(grid->GetCellText(1, 2), c.cell);
    if (c.valid) continue;
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->GetInplaceEditor()->IsShown());
    EXPECT_EQ(grid->GetInplaceEditor()->Text(), c.cell);
  }
}

// A program that clears the edited cell while the edit stands open gives it a new starting text,
// which the editor shows: also from OnKeyDown of the key whose validation the edit passed and
// that could not leave the cell (Up on the first row).
TEST_F(EditingTest, AProgramsClearOfTheEditedCellShowsInTheEditorAfterAKeyThatCouldNotLeave) {
  TEditLogGrid* grid = NewEditGrid();
  grid->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
    if (Key == VK_UP) grid->ClearRange(1, 1, 4, 4);
  };
  grid->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool&) { Value = "B"; };
  TProInplaceEdit* editor = OpenEditor(grid, "", 0, 0);
  driver_->Type("b");
  driver_->PressKey(VK_UP);
  EXPECT_EQ(grid->GetCellText(1, 1), "");
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->Text(), "");
  grid->OnKeyDown = {};
}

// A click on the cell being edited (its edge, beside the editor) leaves the edit's kept text the
// accepted one: Escape and a refusal put that back, not the text typed before the click.
TEST_F(EditingTest, AClickOnTheEditedCellKeepsTheAcceptedTextForEscapeAndRefusal) {
  for (const Word key : {Word(VK_ESCAPE), Word(VK_RETURN)}) {
    SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Return refused");
    TEditLogGrid* grid = NewEditGrid();
    grid->OnCellValidate = [](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      Valid = Value.find('d') == std::string::npos;
    };
    TProInplaceEdit* editor = OpenEditor(grid, "old", 3, 0);
    driver_->Type("d");
    const TRect cell = grid->CellRect(1, 1);
    driver_->ClickAt(grid, TPoint{cell.Right - 1, cell.Bottom - 1});
    driver_->Type("x");
    driver_->PressKey(key);
    EXPECT_EQ(grid->GetCellText(1, 1), "old");
    if (key == VK_RETURN) {
      EXPECT_EQ(editor->Text(), "old");
    }
  }
}

TEST_F(EditingTest, CursorWalkEditorWalksOutAtTheTextsEdges) {
  TEditLogGrid* grid = NewEditGrid();
  grid->Navigation()->SetCursorWalkEditor(true);
  grid->MoveColRow(2, 1, true, true);
  grid->SetCellText(3, 1, "cd");
  TProInplaceEdit* editor = OpenEditor(grid, "ab", 2, 0);
  driver_->PressKey(VK_RIGHT);
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->Text(), "cd");

  editor->SetSelStart(1);
  editor->SetSelLength(0);
  driver_->PressKey(VK_LEFT);   // only reaches the start: stays
  EXPECT_EQ(grid->Col(), 3);
  driver_->PressKey(VK_LEFT);   // already at the start: back one cell, without an editor
  EXPECT_EQ(grid->Col(), 2);
}

TEST_F(EditingTest, FocusGoingToAnotherFormClosesTheEditorAndPostsGridEditDone) {
  TEditLogGrid* grid = NewEditGrid();
  int validations = 0;
  grid->OnCellValidate = [&](TObject*, Integer, Integer, std::string&, bool&) { ++validations; };
  grid->OnEditingDone = [&](TObject*) { log_.push_back("editing done"); };
  grid->MoveColRow(3, 2, true, true);
  OpenEditor(grid, "a", 1, 0);
  driver_->Type("b");
  TForm* other = NewForm("OtherForm", false);
  auto* edit = new TEdit(other);
  edit->SetParent(other);
  log_.clear();
  other->Show();
  edit->SetFocus();
  driver_->Settle();
  EXPECT_EQ(validations, 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"editing done", "done 3,2"}));
}

}   // namespace
}   // namespace gridtest
