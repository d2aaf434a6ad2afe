// The company dialog over the company list: the remembered company current and bold, deleting,
// inserting and moving rows, Select on a missing folder and on a row without one, the edit and
// template dialogs opened from it, the list written at close only after an edit, and the grid's
// own clicks and double clicks choosing rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "app/forms/open_company_form.h"
#include "app/startup/payroll_start.h"
#include "controls/foundation/controls/kx_button.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/gdi/objects/geometry.h"
#include "tests/app/program_folder_test.h"
#include "tests/support/ui/script_test_support.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

const std::string kNotFound = Cp874ToUtf8("ไม่พบไดเร็คทอรี่ หรือกำหนดไม่ถูกต้อง"_cp874);

class OpenCompanyTest : public ProgramFolderTest {
 protected:
  void Remember(const std::string& name, const std::string& folder) const {
    WriteRawFile(tmp_ / "config/Quendry/QZACC.CFG",
                 "OPENCOMPANY_DIR=" + folder + "\r\nOPENCOMPANY_COMPANY=" + name + "\r\n");
  }
  // The dialog run by RunCompanyChoice under Script; Probe sees it each time a loop waits.
  bool Choose(const std::string& Script, const std::function<void(TForm_OpenCompany*, TCustomForm*)>& Probe = {},
              bool ConfirmMode = false) {
    std::unique_ptr<TForm_OpenCompany, TObjectDeleter> dialog(NewObject<TForm_OpenCompany>(Application));
    dialog->AskAlways = true;
    dialog->ConfirmMode = ConfirmMode;
    dialog->OpensFolder = opensFolder_;
    IdleProbe probe([&](TCustomForm* active) {
      if (Probe) Probe(dialog.get(), active);
    });
    PlayedScript played(Script);
    const bool chosen = dialog->RunCompanyChoice();
    transcript_ = played.Finish();
    return chosen;
  }

  static bool Bold(TForm_OpenCompany* Dialog, Integer Row) {
    TFont font;
    Dialog->Grid1GetCellColor(Dialog->Grid1, Row, 0, {}, nullptr, &font);
    return font.Style().Contains(fsBold);
  }
  static std::string Ninety(const std::string& Lines, int Count) {
    std::string text = Lines;
    for (int i = Count; i < 90; ++i) text += "\r\n";
    return text;
  }

  std::vector<std::string> transcript_;
  std::function<bool(const std::string&)> opensFolder_;   // the dialogs' OpensFolder
};

// A real click (or double click) at the middle of a row of the dialog's grid, as the mouse gives it.
void ClickRow(TProStringGrid* Grid, Integer Row, bool Double = false) {
  const TRect cell = Grid->CellRect(0, Row);
  const int x = (cell.Left + cell.Right) / 2, y = (cell.Top + cell.Bottom) / 2;
  if (Double) user::DoubleClick(Grid->Handle(), x, y);
  else user::Click(Grid->Handle(), x, y);
}

TEST_F(OpenCompanyTest, TheRememberedCompanyInOtherCaseIsCurrentAndBoldAndCancelWritesNothing) {
  Remember("acme", Folder("a"));
  const std::string list = "Other;" + Folder("b") + "\r\nACME;" + Folder("a") + "\r\n";
  WriteList(list);
  std::vector<std::string> seen;
  EXPECT_FALSE(Choose("key Escape", [&](TForm_OpenCompany* dialog, TCustomForm*) {
    seen.push_back(dialog->Grid1->Cells(0, dialog->Grid1->Row()) + (Bold(dialog, 2) ? " bold" : "") +
                   (Bold(dialog, 1) ? " row 1 bold" : ""));
  }));
  EXPECT_EQ(seen, std::vector<std::string>{"ACME bold"});
  EXPECT_EQ(List(), list) << "two lines, left alone";
}

TEST_F(OpenCompanyTest, DeleteLiftsTheRowsBelowAndMoveTakesTheRememberedRowAlong) {
  Remember("B", Folder("b"));
  WriteList("A;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\nC;/c\r\n");
  Integer remembered = -1;
  Choose("select Grid1 1\nkey Del\nanswer Yes\nselect Grid1 1\nkey F8\nkey Escape",
         [&](TForm_OpenCompany* dialog, TCustomForm*) { remembered = dialog->CompanyList().RememberedRow(); });
  EXPECT_EQ(remembered, 2) << "B moved from row 1 to row 2";
  EXPECT_EQ(List(), Ninety("C;/c\r\nB;" + Folder("b") + "\r\n", 2));
  EXPECT_EQ(transcript_[1], "BOX Confirm|A\\n" + Cp874ToUtf8("คุณต้องการลบ?"_cp874) + "|Yes");
}

// The delete question names the row's company on its first line, or its folder when the row has
// no name, above the question; No keeps the row.
TEST_F(OpenCompanyTest, TheDeleteQuestionNamesTheCompany) {
  const std::string list = "A;" + Folder("a") + "\r\n;" + Folder("b") + "\r\n";
  const struct {
    const char* row;
    std::string named;
  } cases[] = {{"1", "A"}, {"2", Cp874ToUtf8(Folder("b"))}};
  for (const auto& c : cases) {
    WriteList(list);
    Choose(std::string("select Grid1 ") + c.row + "\nkey Del\nanswer No\nkey Escape");
    ASSERT_GE(transcript_.size(), 2u);
    EXPECT_EQ(transcript_[1], "BOX Confirm|" + c.named + "\\n" + Cp874ToUtf8("คุณต้องการลบ?"_cp874) + "|No");
    EXPECT_EQ(List(), list) << "the row stays";
  }
}

TEST_F(OpenCompanyTest, InsertIntoAFullListBeepsAndLeavesTheFileAlone) {
  std::string list;
  for (int i = 1; i <= 90; ++i) list += "R" + std::to_string(i) + ";/r" + std::to_string(i) + "\r\n";
  WriteList(list);
  Choose("select Grid1 5\nkey Ins\nkey Escape");
  EXPECT_EQ(List(), list);
}

// The box names the missing folder on its second line.
TEST_F(OpenCompanyTest, SelectOnAMissingFolderShowsTheErrorAndTheDialogStays) {
  WriteList("Gone;" + Folder("gone") + "\r\n");
  std::vector<std::string> forms;
  EXPECT_FALSE(Choose("select Grid1 1\nclick Btn_Select\nanswer OK\nkey Escape",
                      [&](TForm_OpenCompany*, TCustomForm* active) { forms.push_back(active->Name()); }));
  EXPECT_EQ(forms.back(), "Form_OpenCompany");
  EXPECT_EQ(transcript_, (std::vector<std::string>{"SHOW Form_OpenCompany|Select Directory",
                                                   "BOX Error|" + kNotFound + "\\n" + Folder("gone") + "|OK",
                                                   "HIDE Form_OpenCompany",
                                                   "EXIT 0"}));
}

TEST_F(OpenCompanyTest, SelectTakesTheRowAndRemembersIt) {
  WriteList("A;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\n");
  EXPECT_TRUE(Choose("select Grid1 2\nclick Btn_Select"));
  EXPECT_EQ(SelectedCompanyFolder, Folder("b"));
  EXPECT_EQ(SelectedCompanyName, "B");
  const std::string cfg = ReadRawFile(tmp_ / "config/Quendry/QZACC.CFG");
  EXPECT_NE(cfg.find("OPENCOMPANY_DIR=" + Folder("b")), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("OPENCOMPANY_COMPANY=B"), std::string::npos) << cfg;
}

// A folder the program cannot open (no PRINFO.DAT) is chosen for this run but not remembered: the
// settings keep the company remembered before, which the next showing marks bold; a folder it can
// open is remembered as before.
TEST_F(OpenCompanyTest, AFolderTheProgramCannotOpenIsChosenButNotRemembered) {
  opensFolder_ = HoldsPayrollFiles;
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Remember("A", Folder("a"));
  WriteList("A;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\n");
  EXPECT_TRUE(Choose("select Grid1 2\nclick Btn_Select"));
  EXPECT_EQ(SelectedCompanyFolder, Folder("b"));
  EXPECT_EQ(SelectedCompanyName, "B");
  std::string cfg = ReadRawFile(tmp_ / "config/Quendry/QZACC.CFG");
  EXPECT_NE(cfg.find("OPENCOMPANY_DIR=" + Folder("a") + "\r\n"), std::string::npos) << cfg;
  EXPECT_EQ(cfg.find(Folder("b")), std::string::npos) << cfg;
  Integer remembered = -1;
  EXPECT_FALSE(Choose("key Escape", [&](TForm_OpenCompany* dialog, TCustomForm*) {
    remembered = dialog->CompanyList().RememberedRow();
  }));
  EXPECT_EQ(remembered, 1);
  // B set up by the payroll program: now it is remembered.
  WriteRawFile(tmp_ / "b/PRINFO.DAT", "");
  EXPECT_TRUE(Choose("select Grid1 2\nclick Btn_Select"));
  cfg = ReadRawFile(tmp_ / "config/Quendry/QZACC.CFG");
  EXPECT_NE(cfg.find("OPENCOMPANY_DIR=" + Folder("b")), std::string::npos) << cfg;
}

// Edit on an empty row of a list that has a company opens a new entry; OK puts its name and folder
// into the row, enables the select buttons, and the list is written at close.
TEST_F(OpenCompanyTest, EditWritesNameAndFolderIntoTheRowAndEnablesSelect) {
  WriteList("A;" + Folder("a") + "\r\n");
  std::vector<std::string> states;
  const std::string program = Folder("program");
  Choose("select Grid1 2\nclick Btn_Edit\ntype Beta\nclick kxButton1\nanswer Yes\nkey Escape",
         [&](TForm_OpenCompany* dialog, TCustomForm* active) {
           if (active != dialog) return;
           states.push_back(dialog->Grid1->Cells(0, 2) + "|" + dialog->Grid1->Cells(1, 2) + "|" +
                            (dialog->Btn_Select_OK->Enabled() ? "ok" : "-"));
         },
         true);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[1], "||-") << "row 2 selected, without a folder";
  EXPECT_EQ(states.back(), "Beta|" + program + "/Beta|ok");
  EXPECT_EQ(List(), Ninety("A;" + Folder("a") + "\r\nBeta;" + program + "/Beta\r\n", 2));
}

// Select on a row without a folder asks whether to create it; Yes opens the edit dialog.  F9 opens
// the template dialog.  Cancelling both changes nothing.
TEST_F(OpenCompanyTest, SelectOnARowWithoutAFolderOpensTheEditDialogOnYes) {
  const std::string list = "A;" + Folder("a") + "\r\nB;\r\n";
  WriteList(list);
  std::vector<std::string> forms;
  EXPECT_FALSE(Choose("select Grid1 2\nkey F10\nanswer Yes\nkey Escape\nselect Grid1 1\nkey F9\nkey Escape\nkey Escape",
                      [&](TForm_OpenCompany*, TCustomForm* active) {
                        if (forms.empty() || forms.back() != active->Name()) forms.push_back(active->Name());
                      }));
  EXPECT_EQ(forms, (std::vector<std::string>{"Form_OpenCompany", "Form_AskForYesNo", "Form_OpenCompany_Edit", "Form_OpenCompany",
                                             "Form_OpenCompany_ReportTemplate", "Form_OpenCompany"}));
  EXPECT_EQ(transcript_[1], "BOX Confirm|" + Cp874ToUtf8("ยังไม่ได้กำหนด. ต้องการสร้างใหม่?"_cp874) + "|Yes");
  EXPECT_EQ(List(), list);
}

// After the template dialog (F9 on the grid) closes, the grid has the focus again, as after the
// edit dialog; it used to keep none, so keys went nowhere.
TEST_F(OpenCompanyTest, TheGridHasTheFocusAgainAfterTheTemplateDialog) {
  WriteList("A;" + Folder("a") + "\r\n");
  std::vector<std::string> focused;   // in the company dialog, each time it waits
  Choose("select Grid1 1\nkey F9\nkey Escape\nkey Escape", [&](TForm_OpenCompany* dialog, TCustomForm* active) {
    const TWinControl* control = driver_->FocusedControl();
    if (active == dialog) focused.push_back(control != nullptr ? control->Name() : "none");
  });
  ASSERT_GE(focused.size(), 2u);
  EXPECT_EQ(focused.back(), "Grid1");
}

// Each moment the dialog waits in front, the next of Clicks is given to its grid (the script's
// "signal" steps give nothing while the clicks are handled); a double click on a row without a
// folder asks once whether to create it, one on the header row does nothing, and one on a company
// chooses it.
TEST_F(OpenCompanyTest, ADoubleClickChoosesTheCompanyRowItLandsOnAndOnlyThat) {
  WriteList("A;" + Folder("a") + "\r\nB;\r\nC;" + Folder("b") + "\r\n");
  SelectedCompanyFolder.clear();
  std::size_t given = 0;
  auto clicks = [&](std::vector<std::pair<Integer, bool>> Clicks) {
    return [&given, Clicks](TForm_OpenCompany* dialog, TCustomForm* active) {
      if (active != dialog || given == Clicks.size()) return;
      ClickRow(dialog->Grid1, Clicks[given].first, Clicks[given].second);
      ++given;
    };
  };
  EXPECT_FALSE(Choose("signal 1\nanswer No\nsignal 2\nkey Escape", clicks({{2, true}, {0, true}})));
  EXPECT_EQ(transcript_, (std::vector<std::string>{
                             "SHOW Form_OpenCompany|Select Directory",
                             "BOX Confirm|" + Cp874ToUtf8("ยังไม่ได้กำหนด. ต้องการสร้างใหม่?"_cp874) + "|No",
                             "HIDE Form_OpenCompany", "EXIT 0"}))
      << "one question on the row without a folder, nothing on the header";
  EXPECT_EQ(SelectedCompanyFolder, "");

  given = 0;
  EXPECT_TRUE(Choose("signal 1\nsignal 2", clicks({{0, true}, {3, true}})));
  EXPECT_EQ(SelectedCompanyFolder, Folder("b"));
  EXPECT_EQ(SelectedCompanyName, "C");
}

// Column borders dragged with the mouse on the header row: the name column takes the drag, the
// folder column the rest of the grid's width, and the template column stays hidden (0 wide) also
// when its own zero-wide border (the folder column's right edge) is dragged, and at the next start
// with the saved name width.
TEST_F(OpenCompanyTest, DraggedColumnBordersNeverShowTheTemplateColumn) {
  WriteList("A;" + Folder("a") + "|" + Folder("b") + "\r\n");
  auto drag = [](TProStringGrid* Grid, Integer FromX, Integer ToX) {
    const Integer y = Grid->CellRect(0, 0).Top + 5;
    Grid->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(FromX, y));
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(FromX, y));
    Grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ToX, y));
    Grid->Perform(WM_LBUTTONUP, 0, MAKELPARAM(ToX, y));
  };
  auto widths = [](TProStringGrid* Grid) {
    return std::to_string(Grid->ColWidths(0)) + " " + std::to_string(Grid->ColWidths(1)) + " " +
           std::to_string(Grid->ColWidths(2));
  };
  std::vector<std::string> seen;
  Integer client = 0;
  bool dragged = false;
  Choose("key Escape", [&](TForm_OpenCompany* dialog, TCustomForm* active) {
    if (active != dialog || dragged) return;
    dragged = true;
    TProStringGrid* grid = dialog->Grid1;
    client = grid->ClientWidth();
    seen.push_back(widths(grid));
    const Integer nameEdge = grid->CellRect(0, 0).Right;
    drag(grid, nameEdge, nameEdge + 50);
    seen.push_back(widths(grid));
    const Integer folderEdge = grid->CellRect(1, 0).Right;
    drag(grid, folderEdge, folderEdge - 120);
    seen.push_back(widths(grid));
    drag(grid, grid->CellRect(0, 0).Right, nameEdge - 100);
    seen.push_back(widths(grid));
  });
  ASSERT_EQ(seen.size(), 4u);
  const auto expected = [&](Integer name) {
    return std::to_string(name) + " " + std::to_string(client - name - 1) + " 0";
  };
  EXPECT_EQ(seen[0], expected(335));
  EXPECT_EQ(seen[1], expected(385));
  EXPECT_EQ(seen[2], expected(385));
  EXPECT_EQ(seen[3], expected(235));
  // The next start: the saved name width, the template column hidden.
  std::string again;
  Choose("key Escape", [&](TForm_OpenCompany* dialog, TCustomForm* active) {
    if (active == dialog) again = widths(dialog->Grid1);
  });
  EXPECT_EQ(again, expected(235));
}

// On a 640 x 480 screen the dialog (714 pixels of client designed) is made as wide as the work
// area: the whole window, its close box and every button lie on the screen, the grid narrowed with
// it and its template column still hidden.
TEST_F(OpenCompanyTest, OnA640By480ScreenTheCloseBoxAndEveryButtonAreOnTheScreen) {
  const TRect work{0, 0, 640, 480};
  user::SetMonitors({{work, work}});
  WriteList("A;" + Folder("a") + "\r\n");
  TRect window{}, closeBox{};
  std::map<std::string, TRect> buttons;
  std::string widths;
  Choose("key Escape", [&](TForm_OpenCompany* dialog, TCustomForm* active) {
    if (active != dialog || !buttons.empty()) return;
    window = dialog->BoundsRect();
    // The close box: every point of the caption row the frame answers HTCLOSE for.
    const int y = window.Top + 10;
    for (int x = window.Left; x < window.Right; ++x) {
      if (SendMessageA(dialog->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
      if (IsRectEmpty(&closeBox)) closeBox = {x, y, x + 1, y + 1};
      closeBox.Right = x + 1;
    }
    for (TkxButton* button : {dialog->Btn_Select, dialog->Btn_Edit, dialog->Btn_Exit}) {
      TPoint corner = button->ClientToScreen(TPoint{0, 0});
      buttons[button->Name()] = {corner.X, corner.Y, corner.X + button->Width(), corner.Y + button->Height()};
    }
    TProStringGrid* grid = dialog->Grid1;
    widths = std::to_string(grid->ColWidths(0) + grid->ColWidths(1) + 1 == grid->ClientWidth()) + " " +
             std::to_string(grid->ColWidths(2));
  });
  const auto within = [&](const TRect& r) {
    return r.Left >= work.Left && r.Top >= work.Top && r.Right <= work.Right && r.Bottom <= work.Bottom;
  };
  EXPECT_TRUE(within(window)) << window.Left << "," << window.Top << " " << window.Width() << " x " << window.Height();
  ASSERT_FALSE(IsRectEmpty(&closeBox)) << "the close box is on the screen";
  EXPECT_TRUE(within(closeBox));
  ASSERT_EQ(buttons.size(), 3u);
  for (const auto& [name, r] : buttons) EXPECT_TRUE(within(r)) << name << " at " << r.Left << ".." << r.Right;
  EXPECT_EQ(widths, "1 0") << "the folder column fills the narrower grid, the template column stays hidden";
}

// Clicking from row to row: the select buttons follow whether the new row has a folder, each
// change of their state told once, none while both rows have one.
TEST_F(OpenCompanyTest, ARowChangeEnablesTheSelectButtonsByTheNewRowsFolderOnce) {
  WriteList("A;" + Folder("a") + "\r\nB;\r\nC;" + Folder("b") + "\r\n");
  const std::vector<Integer> rows{2, 3, 1, 2};
  std::size_t given = 0;
  NotificationLog log;
  std::vector<std::string> seen;   // each row clicked: its enabled state and what the buttons heard
  Choose("signal 1\nsignal 2\nsignal 3\nsignal 4\nkey Escape",
         [&](TForm_OpenCompany* dialog, TCustomForm* active) {
           if (active != dialog || given > rows.size()) return;
           if (given == 0) {
             log.Watch(dialog->Btn_Select);
             log.Watch(dialog->Btn_Select_OK);
           } else {
             std::string notes;
             for (const std::string& note : log.Take()) notes += " " + note;
             seen.push_back(std::to_string(dialog->Grid1->Row()) + (dialog->Btn_Select->Enabled() ? " on" : " off") +
                            (dialog->Btn_Select_OK->Enabled() ? " on" : " off") + notes);
           }
           if (given < rows.size()) ClickRow(dialog->Grid1, rows[given]);
           ++given;
         });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "2 off off Btn_Select:CM_ENABLEDCHANGED Btn_Select_OK:CM_ENABLEDCHANGED",
                      "3 on on Btn_Select:CM_ENABLEDCHANGED Btn_Select_OK:CM_ENABLEDCHANGED", "1 on on",
                      "2 off off Btn_Select:CM_ENABLEDCHANGED Btn_Select_OK:CM_ENABLEDCHANGED"}));
}

// A list the user may not write: a choice that changes no row writes nothing and tells nothing; after
// a move, Select, Escape and Exit each close the dialog with one box naming the cause, the list as
// it was, and Select's choice standing.
TEST_F(OpenCompanyTest, AReadOnlyListNeverKeepsTheDialogOpen) {
  const std::string list = "A;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\n";
  const std::string denied = "BOX Error|" + Cp874ToUtf8("ไม่สามารถบันทึกแฟ้ม "_cp874) + tmp_ / "program/USERDRV.INI" +
                             Cp874ToUtf8(" ได้ (5: File access denied) แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874) + "|OK";
  const struct {
    const char* script;
    bool chosen;
    bool told;
  } cases[] = {{"select Grid1 2\nclick Btn_Select\n", true, false},
               {"select Grid1 1\nkey F8\nclick Btn_Select\nanswer OK\n", true, true},
               {"select Grid1 1\nkey F8\nkey Escape\nanswer OK\n", false, true},
               {"select Grid1 1\nkey F8\nclick Btn_Exit\nanswer OK\n", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    WriteList(list);
    fs::permissions(tmp_ / "program/USERDRV.INI",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SelectedCompanyFolder.clear();
    EXPECT_EQ(Choose(c.script), c.chosen);
    EXPECT_EQ(SelectedCompanyFolder, c.chosen ? Folder(c.told ? "a" : "b") : "");
    std::vector<std::string> expected{"SHOW Form_OpenCompany|Select Directory"};
    if (c.told) expected.push_back(denied);
    expected.insert(expected.end(), {"HIDE Form_OpenCompany", "EXIT 0"});
    EXPECT_EQ(transcript_, expected);
    EXPECT_EQ(List(), list);
  }
}

// Two dialogs on one list: while B shows it, A adds a company in row 3 and closes.  B renaming
// company 1 keeps A's company; B adding its own in row 3 too is told and keeps A's list.
TEST_F(OpenCompanyTest, TwoDialogsOnOneListKeepTheFirstOnesCompanyOrSaySo) {
  const std::string list = "A;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\n";
  const std::string added = Cp874ToUtf8("บริษัท ค"_cp874);
  const std::string c = Utf8ToCp874(added) + ";" + Folder("program") + "/" + Utf8ToCp874(added) + "\r\n";
  const std::string changedElsewhere =
      "BOX Error|" + Cp874ToUtf8("ไม่ได้บันทึกแฟ้ม "_cp874) + tmp_ / "program/USERDRV.INI" +
      Cp874ToUtf8(" เพราะมีการแก้ไขแฟ้มนี้จากเครื่องอื่นหรือโปรแกรมอื่นระหว่างนี้ แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874) + "|OK";
  const std::string stationA =
      "select Grid1 3\nclick Btn_Edit\ntype \"" + added + "\"\nclick kxButton1\nanswer Yes\nkey Escape\n";
  const struct {
    const char* what;
    std::string stationB;  // after A closed
    std::string file;
    bool told;
  } cases[] = {
      {"B renames company 1",
       "select Grid1 1\nclick Btn_Edit\nkey Home Shift+End\ntype A2\nclick kxButton1\nkey Escape\n",
       Ninety("A2;" + Folder("a") + "\r\nB;" + Folder("b") + "\r\n" + c, 3), false},
      {"B adds a company in row 3 too",
       "select Grid1 3\nclick Btn_Edit\ntype D\nclick kxButton1\nanswer Yes\nkey Escape\nanswer OK\n",
       Ninety(list + c, 3), true},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    WriteList(list);
    fs::remove_all(fs::path(tmp_ / "program") / added);
    bool aRan = false;
    Choose(stationA + t.stationB, [&](TForm_OpenCompany* b, TCustomForm* active) {
      if (aRan || active != b) return;
      aRan = true;
      std::unique_ptr<TForm_OpenCompany, TObjectDeleter> a(NewObject<TForm_OpenCompany>(nullptr));
      a->AskAlways = true;
      EXPECT_FALSE(a->RunCompanyChoice());
    });
    EXPECT_EQ(List(), t.file) << testing::PrintToString(transcript_);
    EXPECT_EQ(std::count(transcript_.begin(), transcript_.end(), changedElsewhere), t.told ? 1 : 0)
        << testing::PrintToString(transcript_);
  }
}

}  // namespace
}  // namespace uitest
