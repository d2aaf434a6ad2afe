// The company edit and report-template dialogs: the folder a new entry proposes and how it follows
// the name, the name and folder checks with their boxes, OK, F10, Cancel and Escape, and the two
// dialogs over a row of the company list; the folder checks themselves, the refusal of a folder
// the process may not enter included.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/company_files/company_folder_check.h"
#include "app/company_files/company_list.h"
#include "app/forms/company_row_dialogs.h"
#include "app/forms/open_company_edit_form.h"
#include "app/forms/open_company_form.h"
#include "app/forms/open_company_report_template_form.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_common.h"
#include "controls/shell/shell_units.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/os/paths/drive_map.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/app/dialog_test_fixture.h"
#include "tests/app/scoped_program_folder.h"
#include "tests/support/os/run_command.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/script_test_support.h"

namespace uitest {
namespace {

const std::string kWrongFolder = Cp874ToUtf8("กำหนดไดเร็คทอรี่ไม่ถูกต้อง"_cp874);
// The question that offers to make Folder (code page 874), and its line in a played script's record.
std::string CreateQuestion(const std::string& Folder) {
  return std::string("ไม่พบไดเร็คทอรี่ที่กำหนด:\n"_cp874) + Folder + std::string("\nต้องการสร้างใหม่?"_cp874);
}
std::string Asked(const std::string& Folder) {
  std::string line = "BOX Confirm|";
  for (const char c : Cp874ToUtf8(CreateQuestion(Folder))) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}
const std::string kCannotCreate = Cp874ToUtf8("ไม่สามารถสร้างไดเร็คทอรี่ที่กำหนดได้"_cp874);

// A program folder that is the current folder (and ProgramFolder), and drives C and D pinned to
// folders c and d beside it.
class CompanyDialogTest : public DialogTest {
 protected:
  CompanyDialogTest() {
    ResetPathMappings();
    for (const char* folder : {"program/sub", "c/Existing", "d"}) std::filesystem::create_directories(tmp_ / folder);
    WriteRawFile(tmp_ / "c/file.txt", "a file");
    SetDriveMapping('C', C());
    SetDriveMapping('D', Utf8ToCp874(tmp_ / "d"));
    std::filesystem::current_path(tmp_ / "program");
  }
  ~CompanyDialogTest() override {
    std::filesystem::current_path(savedCwd_);
    ResetPathMappings();
  }

  std::string C() const { return Utf8ToCp874(tmp_ / "c"); }

  // The edit dialog's state: name|folder|folder enabled|OK enabled|focused control.
  static std::string EditState(TCustomForm* Form) {
    auto* edit = dynamic_cast<TForm_OpenCompany_Edit*>(Form);
    if (edit == nullptr) return Form != nullptr ? Form->Name() : "none";
    // An editor's focus is in its unnamed inner edit: the nearest named control stands for it.
    TWinControl* active = edit->ActiveControl();
    while (active != nullptr && active->Name().empty()) active = active->Parent();
    return edit->Edit1->Text() + "|" + edit->Edit2->Text() + "|" + (edit->Edit2->Enabled() ? "on" : "off") + "|" +
           (edit->kxButton1->Enabled() ? "ok" : "-") + "|" + (active != nullptr ? active->Name() : "");
  }

  // The edit dialog while it is open, whichever form is in front of it (its drop-down, a box).
  static TForm_OpenCompany_Edit* OpenEditDialog() {
    for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
      if (auto* edit = dynamic_cast<TForm_OpenCompany_Edit*>(Screen->CustomForms(i)); edit != nullptr && edit->Visible())
        return edit;
    return nullptr;
  }

  // The texts the edit dialog's folder field showed each time a loop was about to wait, each once
  // in the order they came.
  class FolderFieldTexts {
   public:
    FolderFieldTexts()
        : probe_([this](TCustomForm*) {
            TForm_OpenCompany_Edit* edit = OpenEditDialog();
            if (edit != nullptr && (texts_.empty() || texts_.back() != edit->Edit2->Text()))
              texts_.push_back(edit->Edit2->Text());
          }) {}
    const std::vector<std::string>& Texts() const { return texts_; }

   private:
    std::vector<std::string> texts_;
    IdleProbe probe_;
  };

  TempFolder tmp_;
  std::filesystem::path savedCwd_ = std::filesystem::current_path();
  const std::string program_ = Utf8ToCp874(tmp_ / "program");
  ScopedProgramFolder programFolder_{program_};
};

TEST(FolderSafeName, DropsTheTenCharactersAFolderNameCannotHoldAndKeepsEveryOtherByte) {
  const std::string thai(std::string("บริษัท ก.ข. 1"_cp874));
  EXPECT_EQ(FolderSafeName("A/B:C"), "ABC");
  EXPECT_EQ(FolderSafeName("\"a*b/c:d;e<f>g?h\\i|j"), "abcdefghij");
  EXPECT_EQ(FolderSafeName(thai + "?"), thai);
  EXPECT_EQ(FolderSafeName("\"*/:;<>?\\|"), "");
}

// The name field is the control library's text editor: the image loads at its size, formshot draws
// the field's frame, and typing stops at 50 characters with one OnChange per change.
TEST_F(CompanyDialogTest, TheNameFieldIsTheTextEditorDrawnAndLimitedTo50Characters) {
  auto* form = NewObject<TForm_OpenCompany_Edit>(Application);
  EXPECT_EQ(form->ClientWidth(), 494);
  EXPECT_EQ(form->ClientHeight(), 150);
  TkxTextEdit* name = form->Edit1;
  ASSERT_NE(dynamic_cast<TkxTextEdit*>(name), nullptr);
  // Auto size gives one line of the dialog's font inside the frame (not the frame alone).
  const Integer line = name->GetInnerEditTextHeight();
  EXPECT_GE(name->Height(), line + 4);
  EXPECT_LT(name->Height(), 2 * line);
  const TRect inner = name->GetInnerTextEdit()->GetInnerControlOwnControl()->BoundsRect();
  EXPECT_EQ(inner.Height(), line);
  EXPECT_LE(inner.Bottom, name->Height()) << "the inner edit fits in the field";

  const std::string source = std::string(std::getenv("PR_SOURCE_DIR")) + "/app/forms/open_company_edit_form.form";
  const std::string png = tmp_ / "edit.png";
  ASSERT_EQ(std::system((std::string(FORMSHOT_TOOL) + " " + source + " " + png).c_str()), 0);
  const std::string bytes = ReadRawFile(png);
  const auto shot = gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(shot);
  const int border = (form->Width() - form->ClientWidth()) / 2;
  const int x = border + name->Left(), y = form->Height() - form->ClientHeight() - border + name->Top();
  // The frame: the top rows of the field's rectangle are not the dialog's face colour.
  const std::uint32_t face = shot.value.Pixel(x - 2, y);
  bool framed = false;
  for (int row = y; row < y + 3; ++row) framed = framed || shot.value.Pixel(x + name->Width() / 2, row) != face;
  EXPECT_TRUE(framed) << "the name field's frame";

  driver_->SetQueuedInput(false);
  int changes = 0;
  const TNotifyEvent formHandler = name->Properties()->OnChange;
  name->Properties()->OnChange = NotifyEvent([&](TObject* Sender) {
    ++changes;
    formHandler(Sender);
  });
  form->Show();
  name->SetFocus();
  driver_->Type(std::string(51, 'n'));
  EXPECT_EQ(name->Text(), std::string(50, 'n'));
  EXPECT_EQ(changes, 50);
  EXPECT_TRUE(form->kxButton1->Enabled()) << "the form's own handler still runs";
  form->Hide();
}

// Both dialogs' group boxes as the display shows them: the frame's top line runs beside the
// caption and breaks under it.
TEST_F(CompanyDialogTest, TheGroupBoxCaptionsLieInAGapOfTheirFrames) {
  driver_->SetQueuedInput(false);
  const auto probe = [this](TForm* Form, TkxGroupBox* Box) {
    Form->Show();
    driver_->Settle();
    const std::string png = tmp_ / "group.png";
    ASSERT_TRUE(driver_->SavePng(Box, png));
    const std::string bytes = ReadRawFile(png);
    const auto shot = gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(shot);
    const TRect caption = Box->GetGroupBoxViewInfo()->CaptionRect;
    ASSERT_GT(caption.Right - caption.Left, 20);
    const std::uint32_t face = shot.value.Pixel(5, caption.Bottom + 3);
    int frameRow = -1;   // the first row that is not the face, left of the caption
    for (int y = 0; y < caption.Bottom && frameRow < 0; ++y)
      if (shot.value.Pixel(4, y) != face) frameRow = y;
    ASSERT_GE(frameRow, 0) << "no frame line";
    const std::uint32_t frame = shot.value.Pixel(4, frameRow);
    const auto frameRun = [&](int From, int To) {
      int count = 0;
      for (int x = From; x < To; ++x) count += shot.value.Pixel(x, frameRow) == frame ? 1 : 0;
      return count;
    };
    EXPECT_EQ(frameRun(caption.Right + 2, caption.Right + 42), 40) << "the frame beside the caption";
    EXPECT_LT(frameRun(caption.Left, caption.Right), (caption.Right - caption.Left) / 2) << "the gap";
    int ink = 0;
    for (int y = caption.Top; y < caption.Bottom; ++y)
      for (int x = caption.Left; x < caption.Right; ++x) ink += shot.value.Pixel(x, y) != face ? 1 : 0;
    EXPECT_GT(ink, 20) << "the caption's text";
    Form->Hide();
  };
  std::unique_ptr<TForm_OpenCompany, TObjectDeleter> company(NewObject<TForm_OpenCompany>(Application));
  company->OnShow = nullptr;   // only the image: the company list's steps would open dialogs of their own
  probe(company.get(), company->kxGroupBox1);
  std::unique_ptr<TForm_OpenCompany_ReportTemplate, TObjectDeleter> templates(
      NewObject<TForm_OpenCompany_ReportTemplate>(Application));
  probe(templates.get(), templates->kxGroupBox1);
}

TEST_F(CompanyDialogTest, ANewEntryProposesAFolderNamedAfterTheCompany) {
  std::vector<std::string> states;
  IdleProbe probe([&](TCustomForm* form) { states.push_back(EditState(form)); });
  PlayedScript played("type A/B:C\nkey Escape\n");
  std::string name, folder = GetCurrentDir();
  EXPECT_FALSE(TForm_OpenCompany_Edit::Execute(name, folder));
  EXPECT_EQ(folder, GetCurrentDir());
  const std::string proposed = GetCurrentDir() + "/ABC";
  EXPECT_EQ(states, (std::vector<std::string>{"||off|-|Edit1", "A/B:C|" + proposed + "|on|ok|Edit1"}));
  EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_OpenCompany_Edit|Edit Company",
                                                       "HIDE Form_OpenCompany_Edit", "EXIT 0"}));
}

// The folder follows the name until it is changed by hand and the name field is entered again.
TEST_F(CompanyDialogTest, AFolderChangedByHandStopsFollowingTheName) {
  const std::string start = GetCurrentDir();
  const struct {
    std::string folderSteps;   // while the folder field has the focus
    std::string finalFolder;
  } cases[] = {
      {"", start + "/AcmeX"},
      {"key Home Shift+End\ntype /elsewhere\n", "/elsewhere"},
  };
  for (const auto& c : cases) {
    std::string lastState;
    IdleProbe probe([&](TCustomForm* form) { lastState = EditState(form); });
    PlayedScript played("type Acme\nkey Tab\n" + c.folderSteps + "key Shift+Tab End\ntype X\nkey Home\nkey Escape\n");
    std::string name, folder = start;
    TForm_OpenCompany_Edit::Execute(name, folder);
    EXPECT_EQ(lastState, "AcmeX|" + c.finalFolder + "|on|ok|Edit1") << c.folderSteps;
  }
}

TEST_F(CompanyDialogTest, ASemicolonInTheNameIsRefusedWithTheFocusBackOnTheName) {
  std::vector<std::string> states;
  IdleProbe probe([&](TCustomForm* form) { states.push_back(EditState(form)); });
  PlayedScript played("type A;B\nkey Tab\nkey F10\nanswer OK\nkey Escape\n");
  std::string name, folder = GetCurrentDir();
  EXPECT_FALSE(TForm_OpenCompany_Edit::Execute(name, folder));
  ASSERT_EQ(states.size(), 5u);
  EXPECT_EQ(states[4], "A;B|" + GetCurrentDir() + "/AB|on|ok|Edit1");
  EXPECT_EQ(played.Finish()[1], "BOX Error|" + Cp874ToUtf8("ชื่อกิจการต้องไม่มีเครื่องหมาย \";\""_cp874) + "|OK");
  EXPECT_FALSE(DirectoryExists(GetCurrentDir() + "/AB"));
}

// A name cleared, or made of blanks, is refused as a ";" is, so no row keeps a folder without a name.
TEST_F(CompanyDialogTest, ABlankNameIsRefusedWithTheFocusBackOnTheName) {
  TCompanyList list;
  list.Row(2) = {"Acme", C() + "/Existing", ""};
  std::vector<std::string> states;
  IdleProbe probe([&](TCustomForm* form) { states.push_back(EditState(form)); });
  PlayedScript played(
      "key Home Shift+End\nkey Del\nkey F10\nanswer OK\ntype \"  \"\nclick kxButton1\nanswer OK\nkey Escape\n");
  EXPECT_FALSE(EditCompanyRow(list, 2));
  const std::string refused = "BOX Error|" + Cp874ToUtf8("กรุณาระบุชื่อกิจการ"_cp874) + "|OK";
  EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_OpenCompany_Edit|Edit Company", refused, refused,
                                                       "HIDE Form_OpenCompany_Edit", "EXIT 0"}));
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.back(), "  |" + C() + "/Existing|on|ok|Edit1") << testing::PrintToString(states);
  EXPECT_EQ(list.Row(2).Name, "Acme");
  EXPECT_FALSE(list.Changed());
}

// Editing only the folder enables OK; F10 saves once each time (one question for a missing
// folder); No to the question keeps the dialog open with the focus on the folder.  The row takes
// the folder and the list is changed.
TEST_F(CompanyDialogTest, EditingOnlyTheFolderOfARowEnablesOKAndF10Saves) {
  TCompanyList list;
  list.Row(3) = {"Acme", C() + "/Existing", ""};
  std::vector<std::string> states;
  IdleProbe probe([&](TCustomForm* form) { states.push_back(EditState(form)); });
  PlayedScript played(
      "click Edit2\nkey Home Shift+End\ntype C:\\New\\Deeper\nkey F10\nanswer No\nkey F10\nanswer Yes\n");
  EXPECT_TRUE(EditCompanyRow(list, 3));
  ASSERT_EQ(states.size(), 7u);
  EXPECT_EQ(states[3], "Acme|C:\\New\\Deeper|on|ok|Edit2");
  EXPECT_EQ(states[5], "Acme|" + C() + "/New/Deeper|on|ok|Edit2") << "the refused folder shows in full";
  EXPECT_EQ(list.Row(3).Name, "Acme");
  EXPECT_EQ(list.Row(3).Folder, C() + "/New/Deeper");   // made, then validated when the dialog closed
  EXPECT_TRUE(list.Changed());
  EXPECT_TRUE(std::filesystem::is_directory(tmp_ / "c/New/Deeper"));
  EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_OpenCompany_Edit|Edit Company",
                                                       Asked(C() + "/New/Deeper") + "|No",
                                                       Asked(C() + "/New/Deeper") + "|Yes",
                                                       "HIDE Form_OpenCompany_Edit", "EXIT 0"}));
}

// An existing row's dialog opens with OK disabled; a change of either field, by typing or by a
// node taken in the folder's drop-down, enables it, and nothing else does: nodes passed in the
// drop-down then Escape leave it as it was.
TEST_F(CompanyDialogTest, AChangeOfEitherFieldEnablesOK) {
  InitializeUnits(ShellUnits());
  std::filesystem::create_directories(tmp_ / "c/Existing/A");
  const struct {
    const char* what;
    const char* steps;   // from the dialog's start, the focus on the name
    const char* ok;      // OK's state after them
    std::string name, folder;
  } cases[] = {
      {"nothing changed", "key Tab\nkey Shift+Tab\n", "-", "Acme", C() + "/Existing"},
      {"the name", "key End\ntype X\n", "ok", "AcmeX", C() + "/Existing"},
      {"the folder", "key Tab\nkey End\ntype 2\n", "ok", "Acme", C() + "/Existing2"},
      {"a node passed in the drop-down, then Escape", "key Tab\nkey F4\nkey Right\nkey Down\nkey Escape\n", "-",
       "Acme", C() + "/Existing"},
      {"a node taken in the drop-down", "key Tab\nkey F4\nkey Right\nkey Down\nkey Return\n", "ok", "Acme",
       C() + "/Existing/A"},
  };
  // The fourth field of EditState: OK's state.
  const auto okOf = [](const std::string& State) {
    std::size_t at = 0;
    for (int bar = 0; bar < 3; ++bar) at = State.find('|', at) + 1;
    return State.substr(at, State.find('|', at) - at);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCompanyList list;
    list.Row(1) = {"Acme", C() + "/Existing", ""};
    std::vector<std::string> states;
    IdleProbe probe([&](TCustomForm* form) { states.push_back(EditState(form)); });
    PlayedScript played(std::string(c.steps) + "key Escape\n");
    EXPECT_FALSE(EditCompanyRow(list, 1));
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.front(), "Acme|" + C() + "/Existing|on|-|Edit1") << "OK disabled at the start";
    EXPECT_EQ(okOf(states.back()), c.ok) << states.back();
    EXPECT_EQ(states.back().substr(0, states.back().find("|on|")), c.name + "|" + c.folder);
    played.Finish();
  }
}

// The folder field's drop-down opens 313 wide over Computer; a folder chosen in it shows its full
// path with its icon, and the text set again from itself stays; the dialog freed with the
// drop-down open leaves nothing behind.
TEST_F(CompanyDialogTest, TheFolderFieldsDropDownChoosesAFolderByItsFullPath) {
  InitializeUnits(ShellUnits());
  driver_->SetQueuedInput(false);
  auto* form = NewObject<TForm_OpenCompany_Edit>(Application);
  form->Show();
  TkxShellComboBox* folder = form->Edit2;
  folder->SetFocus();
  folder->SetPopupOpen(true);
  driver_->Settle();
  ASSERT_TRUE(folder->IsPopupVisible());
  EXPECT_EQ(folder->PopupWindow()->Width(), 462) << "the field's width, above the 313 the form asks for";
  TTreeNode* computer = folder->PopupTree()->InnerTreeView()->Items()->GetFirstNode();
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(computer->Text(), "Computer");
  EXPECT_EQ(computer->GetFirstChild()->Text(), "/");
  ULONG eaten = 0;
  PItemIdList existing = nullptr;
  const std::u16string path = Cp874ToUtf16(C() + "/Existing");
  ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, path.c_str(), &eaten, &existing, nullptr);
  ASSERT_NE(existing, nullptr);
  SendMessageA(folder->PopupTree()->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(existing), 0);
  PidlFree(existing);
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_FALSE(folder->IsPopupVisible());
  EXPECT_EQ(folder->Text(), C() + "/Existing");
  EXPECT_NE(folder->IconIndex(), -1);
  folder->SetText(folder->Text());
  EXPECT_EQ(folder->Text(), C() + "/Existing");
  EXPECT_NE(folder->IconIndex(), -1);
  folder->SetPopupOpen(true);
  driver_->Settle();
  ASSERT_TRUE(folder->IsPopupVisible());
  delete form;
  driver_->Settle();
}

// Both dialogs' folder fields: the drop-down opens at least as wide as the field, with the tree
// expanded down to the field's folder and that folder selected; the field shows the folder's icon
// before its path.
TEST_F(CompanyDialogTest, TheFolderDropDownOpensOnTheFieldsFolderAtLeastAsWideAsTheField) {
  InitializeUnits(ShellUnits());
  driver_->SetQueuedInput(false);
  std::filesystem::create_directories(tmp_ / "c/Existing/Deeper");
  const std::string deeper = C() + "/Existing/Deeper";
  auto* edit = NewObject<TForm_OpenCompany_Edit>(Application);
  auto* reports = NewObject<TForm_OpenCompany_ReportTemplate>(Application);
  const std::pair<TCustomForm*, TkxShellComboBox*> fields[] = {{edit, edit->Edit2}, {reports, reports->Edit1}};
  for (const auto& [form, field] : fields) {
    SCOPED_TRACE(form->Name());
    form->Show();
    field->SetEnabled(true);
    field->SetText(deeper);
    field->SetFocus();
    driver_->Settle();
    EXPECT_NE(field->IconIndex(), -1) << "the folder's icon";
    field->SetPopupOpen(true);
    driver_->Settle();
    ASSERT_TRUE(field->IsPopupVisible());
    EXPECT_GE(field->PopupWindow()->Width(), field->Width());
    PItemIdList selected = field->PopupTree()->SelectedPidl();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(Utf16ToCp874(PidlFileSystemPath(selected)), deeper);
    PidlFree(selected);
    field->SetPopupOpen(false);
    driver_->Settle();
    form->Hide();
  }
  delete edit;
  delete reports;
  driver_->Settle();
}

// One name typed means one folder: the one below the start folder, whatever folder the arrow keys
// passed in the drop-down (one holding a folder of that name or not), with Enter before OK or
// without, and whether the start folder holds it or it is made.  Escape in the drop-down puts the
// field's folder back; OK shows the full path before the dialog closes.
TEST_F(CompanyDialogTest, ATypedNameIsTakenUnderTheStartFolderWhateverTheDropDownPassed) {
  InitializeUnits(ShellUnits());
  const std::string typed = GetCurrentDir() + "/DATADEMO";
  for (int bits = 0; bits < 8; ++bits) {
    const bool browsedHolds = bits & 1, enter = bits & 2, startHolds = bits & 4;
    SCOPED_TRACE(std::string(browsedHolds ? "the folder passed holds DATADEMO" : "the folder passed holds none") +
                 (enter ? ", Enter" : ", no Enter") + (startHolds ? ", the start folder holds it" : ", made"));
    std::filesystem::remove_all(tmp_ / "c/Other");
    std::filesystem::remove_all(tmp_ / "program/DATADEMO");
    std::filesystem::create_directories(tmp_ / (browsedHolds ? "c/Other/DATADEMO" : "c/Other"));
    if (startHolds) std::filesystem::create_directory(tmp_ / "program/DATADEMO");
    TCompanyList list;
    list.Row(1) = {"Acme", C() + "/Existing", ""};
    const FolderFieldTexts shown;
    PlayedScript played(std::string("click Edit2\nkey F4\nkey Down\nkey Escape\nkey Home Shift+End\ntype DATADEMO\n") +
                        (enter ? "key Enter\n" : "") + "click kxButton1\n" + (startHolds ? "" : "answer Yes\n"));
    EXPECT_TRUE(EditCompanyRow(list, 1));
    std::vector<std::string> boxes = {"SHOW Form_OpenCompany_Edit|Edit Company", "SHOW TkxShellComboBoxPopupWindow|",
                                      "HIDE TkxShellComboBoxPopupWindow", "HIDE Form_OpenCompany_Edit", "EXIT 0"};
    if (!startHolds) boxes.insert(boxes.begin() + 3, Asked(typed) + "|Yes");
    EXPECT_EQ(played.Finish(), boxes);
    std::vector<std::string> texts = {C() + "/Existing", C() + "/Other", C() + "/Existing", "DATADEMO", typed};
    if (!enter && startHolds) texts.pop_back();   // no loop waits between OK and the close
    EXPECT_EQ(shown.Texts(), texts) << "the full path shows before the dialog closes";
    EXPECT_EQ(list.Row(1).Folder, typed);
    EXPECT_TRUE(std::filesystem::is_directory(tmp_ / "program/DATADEMO"));
    EXPECT_EQ(std::filesystem::exists(tmp_ / "c/Other/DATADEMO"), browsedHolds) << "nothing made where it passed";
  }
}

// Escape after two nodes passed by key puts back the field's text and its icon: F10 keeps the
// folder the field had.
TEST_F(CompanyDialogTest, EscapeInTheDropDownPutsTheFieldsFolderBack) {
  InitializeUnits(ShellUnits());
  for (const char* folder : {"c/Existing/A", "c/Existing/B"}) std::filesystem::create_directories(tmp_ / folder);
  TCompanyList list;
  list.Row(1) = {"Acme", C() + "/Existing", ""};
  std::vector<std::string> texts;
  std::vector<Integer> icons;
  IdleProbe probe([&](TCustomForm*) {
    TForm_OpenCompany_Edit* edit = OpenEditDialog();
    if (edit == nullptr || (!texts.empty() && texts.back() == edit->Edit2->Text())) return;
    texts.push_back(edit->Edit2->Text());
    icons.push_back(edit->Edit2->IconIndex());
  });
  PlayedScript played("click Edit2\nkey F4\nkey Right\nkey Down\nkey Down\nkey Escape\nkey F10\n");
  EXPECT_TRUE(EditCompanyRow(list, 1));
  played.Finish();
  EXPECT_EQ(texts, (std::vector<std::string>{C() + "/Existing", C() + "/Existing/A", C() + "/Existing/B",
                                             C() + "/Existing"}));
  ASSERT_EQ(icons.size(), 4u);
  EXPECT_NE(icons.front(), -1);
  EXPECT_EQ(icons.back(), icons.front()) << "the folder's own icon again";
  EXPECT_EQ(list.Row(1).Folder, C() + "/Existing");
}

// "~" is the home folder and "~/x" a folder below it; "~name" names none; "Home" and "Desktop" are
// ordinary names below the start folder.  The question names the full path it would make.
TEST_F(CompanyDialogTest, ATildeIsTheHomeFolderAndHomeAndDesktopAreNamesBelowTheStartFolder) {
  std::filesystem::create_directories(tmp_ / "home");
  const ScopedEnv home("HOME", tmp_ / "home");
  const std::string start = GetCurrentDir(), homeFolder = Utf8ToCp874(tmp_ / "home");
  const struct {
    std::string typed;
    std::string folder;   // CompanyFolderOfText
    std::string script;   // the answers OK asks for
    std::string stored;   // "" for refused
  } cases[] = {
      {"~", homeFolder, "", homeFolder},
      {"~/Acme", homeFolder + "/Acme", "answer Yes", homeFolder + "/Acme"},
      {"~\\Acme2\\", homeFolder + "/Acme2", "answer Yes", homeFolder + "/Acme2"},
      {"~root", "", "answer OK", ""},
      {"Home", start + "/Home", "answer Yes", start + "/Home"},
      {"Desktop", start + "/Desktop", "answer Yes", start + "/Desktop"},
      {"sub/../Acme3/./", start + "/Acme3", "answer Yes", start + "/Acme3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CompanyFolderOfText(c.typed, start), c.folder);
    TCompanyList list;
    list.Row(1) = {"Acme", C() + "/Existing", ""};
    PlayedScript played("click Edit2\nkey Home Shift+End\ntype " + c.typed + "\nkey F10\n" + c.script +
                        (c.stored.empty() ? "\nkey Escape\n" : "\n"));
    EXPECT_EQ(EditCompanyRow(list, 1), !c.stored.empty());
    const std::vector<std::string> record = played.Finish();
    ASSERT_GE(record.size(), 2u);
    const std::string box = c.script.empty() ? "" : c.stored.empty() ? "BOX Error|" + kWrongFolder + "|OK"
                                                                     : Asked(c.folder) + "|Yes";
    if (!box.empty()) {
      EXPECT_EQ(record[1], box);
    }
    EXPECT_EQ(list.Row(1).Folder, c.stored.empty() ? C() + "/Existing" : c.stored);
    EXPECT_TRUE(c.stored.empty() || DirectoryExists(c.stored));
  }
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "program/~")) << "no folder \"~\"";
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "program/~root"));
}

// A second row on a folder another row names is told, with that row, before it is saved: No (the
// default) keeps the dialog open, Yes saves.  The same folder by another spelling counts.
TEST_F(CompanyDialogTest, AFolderAnotherRowNamesIsAskedAboutNamingThatRow) {
  TCompanyList list;
  list.Row(2) = {"Beta", C() + "/Existing", ""};
  list.Row(4) = {"", "", ""};
  const std::string question = "BOX Confirm|" + Cp874ToUtf8(std::string("ไดเร็คทอรี่นี้เป็นแฟ้มข้อมูลของกิจการแถวที่ "_cp874) +
                                                             "2 \"Beta\"" + std::string(" อยู่แล้ว. ต้องการใช้ร่วมกัน?"_cp874));
  EXPECT_EQ(list.RowNamingFolder("C:\\EXISTING\\", 4), 2);
  EXPECT_EQ(list.RowNamingFolder(C() + "/Existing", 2), 0) << "a row's own folder";
  PlayedScript played("type Acme\nkey Tab\nkey Home Shift+End\ntype C:\\EXISTING\nkey F10\nkey Enter\nkey F10\n"
                      "answer Yes\n");
  EXPECT_TRUE(EditCompanyRow(list, 4));
  EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_OpenCompany_Edit|Edit Company", question + "|No",
                                                       question + "|Yes", "HIDE Form_OpenCompany_Edit", "EXIT 0"}));
  EXPECT_EQ(list.Row(4).Folder, C() + "/Existing");
}

// A script's set reaches the folder field's edit as typing there does.
TEST_F(CompanyDialogTest, ScriptsSetTheFolderFieldsText) {
  TCompanyList list;
  list.Row(1) = {"Acme", C() + "/Existing", ""};
  PlayedScript played("set Edit2 C:\\EXISTING\\..\\Existing\nkey F10\n");
  EXPECT_TRUE(EditCompanyRow(list, 1)) << testing::PrintToString(played.Finish());
  EXPECT_EQ(list.Row(1).Folder, C() + "/Existing");
}

// A folder whose name the code page cannot spell, or that holds a quote or '#', as the folder
// chooser gives it (a program path): OK takes that very folder, asks nothing and makes nothing.
TEST_F(CompanyDialogTest, AFolderOfAnyNameIsSavedAsTheFolderItIs) {
  const char* const natives[] = {"caf\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xCA\xE9\xA7", "\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xAD",
                                 "q\"uote", "#hash"};
  for (const char* native : natives) std::filesystem::create_directory(tmp_ / ("c/" + std::string(native)));
  const auto entries = [this] {
    return std::distance(std::filesystem::directory_iterator(tmp_ / "c"), std::filesystem::directory_iterator());
  };
  const auto before = entries();
  for (const char* native : natives) {
    SCOPED_TRACE(native);
    const std::string chosen = ProgramPathOfNative(tmp_ / ("c/" + std::string(native)));
    TCompanyList list;
    list.Row(1) = {"Acme", chosen, ""};
    PlayedScript played("key F10\n");
    EXPECT_TRUE(EditCompanyRow(list, 1));
    EXPECT_EQ(played.Finish(), (std::vector<std::string>{"SHOW Form_OpenCompany_Edit|Edit Company",
                                                         "HIDE Form_OpenCompany_Edit", "EXIT 0"}));
    EXPECT_EQ(list.Row(1).Folder, chosen);
    EXPECT_EQ(NativeSpellingOf(list.Row(1).Folder), tmp_ / ("c/" + std::string(native)));
  }
  EXPECT_EQ(entries(), before) << "nothing made beside them";
}

// A link that leads nowhere, or one on the way, is refused at once: nothing could be made there.
TEST_F(CompanyDialogTest, ALinkThatLeadsNowhereIsRefusedAtOnce) {
  std::filesystem::create_directory_symlink(tmp_ / "gone", tmp_ / "c/dangling");
  for (const std::string& folder : {C() + "/dangling", C() + "/dangling/below"}) {
    PlayedScript played("answer OK");
    EXPECT_FALSE(ValidateCompanyFolder(folder, GetCurrentDir())) << folder;
    EXPECT_EQ(played.Finish(), (std::vector<std::string>{"BOX Error|" + kWrongFolder + "|OK", "EXIT 0"})) << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "gone"));
}

TEST_F(CompanyDialogTest, EscapeOrCancelLeavesTheRowAsItWas) {
  for (const char* script : {"type Other\nkey Escape\n", "click Btn_Cancel\n"}) {
    TCompanyList list;
    list.Row(1) = {"Acme", C() + "/Existing", "/templates"};
    PlayedScript played(script);
    EXPECT_FALSE(EditCompanyRow(list, 1)) << script;
    EXPECT_EQ(list.Row(1).Name, "Acme");
    EXPECT_EQ(list.Row(1).Folder, C() + "/Existing");
    EXPECT_FALSE(list.Changed());
  }
}

TEST_F(CompanyDialogTest, TheFoldersChecksRefuseReservedFoldersAndCreateMissingOnesOnYes) {
  std::filesystem::create_directory_symlink(tmp_ / "program", tmp_ / "link-to-program");
  const std::string program = GetCurrentDir();
  const std::string wrong = "BOX Error|" + kWrongFolder + "|OK";
  const struct {
    std::string folder;
    std::string script;
    bool valid;
    std::vector<std::string> boxes;
  } cases[] = {
      {program, "answer OK", false, {wrong}},
      {program + "/sub/..", "answer OK", false, {wrong}},
      {Utf8ToCp874(tmp_ / "link-to-program"), "answer OK", false, {wrong}},
      {"/", "answer OK", false, {wrong}},
      {"C:\\", "answer OK", false, {wrong}},
      {"d:", "answer OK", false, {wrong}},
      {Utf8ToCp874(tmp_ / "d/"), "answer OK", false, {wrong}},
      {"", "answer OK", false, {wrong}},
      {"sub", "", true, {}},
      {"C:\\EXISTING", "", true, {}},
      {"C:\\Made\\With\\Parents", "answer Yes", true, {Asked(C() + "/Made/With/Parents") + "|Yes"}},
      {"C:\\Declined", "answer No", false, {Asked(C() + "/Declined") + "|No"}},
      {"C:\\file.txt", "answer OK", false, {wrong}},
      {"C:\\file.txt\\below", "answer OK", false, {wrong}},
      {"C:\\" + std::string(300, 'x'),
       "answer Yes\nanswer OK",
       false,
       {Asked(C() + "/" + std::string(300, 'x')) + "|Yes", "BOX Error|" + kCannotCreate + "|OK"}},
  };
  for (const auto& c : cases) {
    PlayedScript played(c.script);
    EXPECT_EQ(ValidateCompanyFolder(c.folder, program), c.valid) << c.folder;
    std::vector<std::string> boxes = c.boxes;
    boxes.push_back("EXIT 0");
    EXPECT_EQ(played.Finish(), boxes) << c.folder;
  }
  EXPECT_TRUE(std::filesystem::is_directory(tmp_ / "c/Made/With/Parents"));
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "c/Declined"));
  EXPECT_EQ(GetCurrentDir(), program);
}

// Root may enter any folder: run as root, the check runs again in a child process under setpriv
// as user 65534, which the folder refuses.  The folder and the child's temporary folder are made
// where that user reaches them, whatever TMPDIR is.
TEST_F(CompanyDialogTest, AnExistingFolderThatCannotBeEnteredIsWrong) {
  const char* const kChildFolder = "PR_TEST_UNENTERABLE_FOLDER";
  const auto refused = [](const std::string& Folder) {
    PlayedScript played("answer OK");
    EXPECT_FALSE(ValidateCompanyFolder(Utf8ToCp874(Folder), GetCurrentDir()));
    EXPECT_EQ(played.Finish(), (std::vector<std::string>{"BOX Error|" + kWrongFolder + "|OK", "EXIT 0"}));
  };
  if (const char* folder = getenv(kChildFolder)) return refused(folder);
  const bool root = geteuid() == 0;
  const TempFolder shared(TempReach::EveryUser);
  const std::string locked = root ? shared / "locked" : tmp_ / "c/locked";
  std::filesystem::create_directory(locked);
  ASSERT_EQ(chmod(locked.c_str(), 0666), 0);
  if (!root) return refused(locked);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const CommandRun child = [&] {
    const ScopedEnv folder(kChildFolder, locked), tmpdir("TMPDIR", MakeFolderEveryUserWrites(shared / "tmp"));
    // Started in the shared folder: the child's fixture goes back to its first current folder.
    return RunCommand("cd '" + shared.Path() + "' && setpriv --reuid=65534 --regid=65534 --clear-groups '" + self +
                      "' --gtest_filter=" + test->test_suite_name() + "." + test->name() + " 2>&1");
  }();
  EXPECT_EQ(child.status, 0) << "the check as user 65534 printed:\n" << child.output;
  EXPECT_TRUE(ValidateCompanyFolder(Utf8ToCp874(locked), GetCurrentDir())) << "root enters it";
}

TEST(TemplateFolderName, TheLastPartNamedDefaultInAnyCaseIsTheProgramsOwn) {
  const struct {
    std::string folder;
    bool isDefault;
  } cases[] = {
      {"/reports/_default", true}, {"/reports/_default/", true}, {"D:\\Reports\\_DEFAULT\\\\", true},
      {"_Default", true},          {"/reports/_default2", false}, {"/_default/sub", false},
      {"", false},                 {"/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDefaultTemplateFolder(c.folder), c.isDefault) << c.folder;
}

// The template dialog's state: which radio button is checked, Edit1's text and whether it is on.
std::string TemplateState(TCustomForm* Form) {
  auto* dialog = dynamic_cast<TForm_OpenCompany_ReportTemplate*>(Form);
  if (dialog == nullptr) return Form != nullptr ? Form->Name() : "none";
  return std::string(dialog->kxRadioButton1->Checked() ? "1" : "") + (dialog->kxRadioButton2->Checked() ? "2" : "") +
         "|" + dialog->Edit1->Text() + "|" + (dialog->Edit1->Enabled() ? "on" : "off");
}

TEST_F(CompanyDialogTest, ATemplateFolderOfItsOwnIsStoredInTheCompanysLineAndTheDefaultRemovesIt) {
  const std::string kEmptyLines = [] {
    std::string lines;
    for (int i = 2; i <= 90; ++i) lines += "\r\n";
    return lines;
  }();
  TCompanyList list;
  list.Row(1) = {"Acme", "/data/acme", ""};
  std::vector<std::string> states, focused;
  IdleProbe probe([&](TCustomForm* form) {
    states.push_back(TemplateState(form));
    focused.push_back(form != nullptr && form->ActiveControl() != nullptr ? form->ActiveControl()->Name() : "");
  });
  {
    PlayedScript played(
        "click kxRadioButton2\nclick Edit1\nkey Home Shift+End\ntype C:\\Reports\\_default\\\nclick kxButton1\n"
        "answer OK\nclick Edit1\n"
        "key Home Shift+End\ntype C:\\Reports\\_default2\nkey F10\nanswer Yes\n");
    EXPECT_TRUE(EditCompanyTemplateRow(list, 1));
    EXPECT_EQ(played.Finish()[1], "BOX Error|" + Cp874ToUtf8("ไม่อนุญาตให้กำหนดชื่อ _Default"_cp874) + "|OK");
  }
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0], "1|" + program_ + "/Template|off");
  EXPECT_EQ(focused[0], "kxGroupBox1");   // the default template: the group box has the focus
  EXPECT_EQ(states[1], "2|" + program_ + "/Template|on");
  EXPECT_FALSE(std::filesystem::exists(tmp_ / "c/Reports/_default")) << "refused before it is made";
  EXPECT_TRUE(std::filesystem::is_directory(tmp_ / "c/Reports/_default2"));
  const std::string made = C() + "/Reports/_default2";   // validated when the dialog closed
  EXPECT_EQ(list.Row(1).Template, made);
  EXPECT_TRUE(list.Changed());
  list.SaveCompanyList();
  EXPECT_EQ(ReadRawFile(tmp_ / "program/USERDRV.INI"), "Acme;/data/acme|" + made + "\r\n" + kEmptyLines);

  states.clear();
  list.SetChanged(false);
  {
    PlayedScript played("click kxRadioButton1\nclick kxButton1\n");
    EXPECT_TRUE(EditCompanyTemplateRow(list, 1));
  }
  EXPECT_EQ(states[0], "2|" + made + "|on");
  EXPECT_EQ(states[1], "1|" + made + "|off");
  EXPECT_EQ(list.Row(1).Template, "");
  EXPECT_TRUE(list.Changed());
  list.SaveCompanyList();
  EXPECT_EQ(ReadRawFile(tmp_ / "program/USERDRV.INI"), "Acme;/data/acme\r\n" + kEmptyLines);
}

TEST_F(CompanyDialogTest, EscapeOrCancelInTheTemplateDialogLeavesTheRowAsItWas) {
  for (const char* script : {"click kxRadioButton1\nkey Escape\n", "click kxRadioButton1\nclick Btn_Cancel\n"}) {
    TCompanyList list;
    list.Row(2) = {"Acme", "/data/acme", C()};
    PlayedScript played(script);
    EXPECT_FALSE(EditCompanyTemplateRow(list, 2)) << script;
    EXPECT_EQ(list.Row(2).Template, C());
    EXPECT_FALSE(list.Changed());
  }
}

}  // namespace
}  // namespace uitest
