// The open and save dialogs under the test driver: listing by filter without case, a scripted
// choice returning the full name, the current folder, folder and type changes, multi-selection,
// refusals of missing files and folders, and the overwrite prompt.
#include <sys/stat.h>

#include "platform/classes/lists/string_list.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "tests/support/os/plain_permissions.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using Names = std::vector<std::string>;

// Gives null when the form has no component of that name or it is of another type. The callers use
// the result unchecked, so the names they pass must be those of the dialog's own controls.
template <class T = TControl>
T* Part(TCustomForm& form, const char* name) {
  return dynamic_cast<T*>(form.FindComponent(name));
}

// Copies the strings, so that a script can keep a listing while the dialog goes on to change the
// list.
Names ListOf(const TStrings* strings) {
  Names names;
  for (Integer i = 0; i < strings->Count(); ++i) names.push_back(strings->Strings(i));
  return names;
}

Names ItemsOf(TCustomForm& form, const char* listName) { return ListOf(Part<TListBox>(form, listName)->Items()); }

// The point is relative to the list, as the clicks need it. The name must be in the list: IndexOf
// answers -1 for one that is not, and there is no rectangle for that.
TPoint ItemCentre(TListBox* list, const std::string& name) {
  const TRect r = list->ItemRect(list->Items()->IndexOf(name));
  return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Clicks the item Name of the named list with the modifier keys of Shift held.
void ClickItem(TTestDriver& driver, TCustomForm& form, const char* listName, const std::string& name,
               TShiftState shift = {}) {
  auto* list = Part<TListBox>(form, listName);
  driver.ClickAt(list, ItemCentre(list, name), shift);
}

void DoubleClickItem(TTestDriver& driver, TCustomForm& form, const char* listName, const std::string& name) {
  auto* list = Part<TListBox>(form, listName);
  const TPoint centre = ItemCentre(list, name);
  // This click goes straight to the window and not through the driver, so Settle must follow
  // before the caller reads lists that the click has changed.
  user::DoubleClick(list->Handle(), centre.X, centre.Y);
  driver.Settle();
}

// Puts Text in the file-name box and presses Enter there.
void EnterName(TTestDriver& driver, TCustomForm& form, const std::string& text) {
  auto* edit = Part<TWinControl>(form, "FileNameEdit");
  edit->SetText(text);
  // The key goes to the control that has the focus, so the box must get it before Enter is
  // pressed.
  edit->SetFocus();
  driver.PressKey(VK_RETURN);
}

class FileDialogsTest : public UiTest {
 protected:
  // "Archive" has to exist before the loop writes "Archive/old.txt" into it.
  FileDialogsTest() {
    mkdir((folder_ / "Archive").c_str(), 0755);
    for (const char* name : {"Pay.TXT", "data.csv", "report.CSV", "notes.doc", "Archive/old.txt"})
      WriteRawFile(folder_ / name, "x");
  }
  // A destructor's body runs before the members are destroyed, so the process has left the
  // temporary folder by the time folder_ goes.
  ~FileDialogsTest() override { SetCurrentDir(savedDir_); }

  // The import tool's open dialog.
  template <class T = TOpenDialog>
  T* NewDialog() {
    // The form is the dialog's owner and frees it, so the tests do not delete it.
    auto* dialog = new T(NewForm("Main"));
    dialog->SetFilter("*.txt; *.csv|*.txt;*.csv|*.*|*.*");
    dialog->SetOptions({ofHideReadOnly, ofNoChangeDir, ofPathMustExist, ofFileMustExist, ofEnableSizing});
    dialog->SetInitialDir(folder_.Path());
    return dialog;
  }

  // Read while the fixture is constructed, before a dialog can change the current folder.
  std::string savedDir_ = GetCurrentDir();
  TempFolder folder_;
};

TEST_F(FileDialogsTest, TheOpenDialogListsByFilterWithoutCaseAndReturnsTheChosenFullName) {
  TOpenDialog* dialog = NewDialog();
  Names files, folders;
  // Starts with the value the test does not expect, so the check below also fails if the script
  // did not run.
  bool readOnlyShown = true;
  std::string caption;
  // Execute returns once the dialog is closed, so what happens inside it has to be handed over
  // beforehand. The script keeps what it sees in the locals captured by reference, and they are
  // checked after Execute.
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    caption = form.Caption();
    files = ItemsOf(form, "FileList");
    folders = ItemsOf(form, "FolderList");
    readOnlyShown = Part(form, "ReadOnlyCheck")->Visible();
    ClickItem(driver, form, "FileList", "Pay.TXT");
    driver.Click(Part(form, "OKButton"));
  });
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(caption, "Open");
  EXPECT_EQ(files, (Names{"data.csv", "Pay.TXT", "report.CSV"}));
  EXPECT_EQ(folders, (Names{"..", "Archive"}));
  EXPECT_FALSE(readOnlyShown);
  EXPECT_EQ(dialog->FileName(), folder_ / "Pay.TXT");
  EXPECT_EQ(ListOf(dialog->Files()), Names{folder_ / "Pay.TXT"});
  EXPECT_FALSE(dialog->Options().Contains(ofReadOnly));
  // ofNoChangeDir is among the options from NewDialog, so choosing a file elsewhere leaves the
  // current folder alone.
  EXPECT_EQ(GetCurrentDir(), savedDir_);
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(FileDialogsTest, WithoutNoChangeDirTheCurrentFolderFollowsTheChoice) {
  TOpenDialog* dialog = NewDialog();
  // SetOptions replaces the whole set, which takes out ofNoChangeDir.
  dialog->SetOptions({ofFileMustExist});
  // The relative name is resolved against the dialog's initial folder, not the current one.
  driver_->ChooseFileInNextDialog("Archive/old.txt");
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), folder_ / "Archive/old.txt");
  // The current folder becomes that of the chosen file, here one level below the folder the dialog
  // opened in.
  EXPECT_EQ(GetCurrentDir(), folder_ / "Archive");
}

TEST_F(FileDialogsTest, FoldersTypesAndTypedPatternsChangeTheListing) {
  TOpenDialog* dialog = NewDialog();
  std::vector<Names> listings;
  std::string folderShown;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    ClickItem(driver, form, "TypeList", "*.*");
    listings.push_back(ItemsOf(form, "FileList"));
    // A name with a wildcard is taken as a pattern: the list changes and the dialog stays open.
    EnterName(driver, form, "*.DOC");
    listings.push_back(ItemsOf(form, "FileList"));
    DoubleClickItem(driver, form, "FolderList", "Archive");
    folderShown = Part(form, "FolderLabel")->Caption();
    listings.push_back(ItemsOf(form, "FileList"));
    // One click merely selects the folder; the Enter that follows opens it.
    ClickItem(driver, form, "FolderList", "..");
    driver.PressKey(VK_RETURN);
    listings.push_back(ItemsOf(form, "FolderList"));
    DoubleClickItem(driver, form, "FileList", "notes.doc");
  });
  ASSERT_TRUE(dialog->Execute());
  // Fatal, because the lines below index the listings.
  ASSERT_EQ(listings.size(), 4u);
  EXPECT_EQ(listings[0], (Names{"data.csv", "notes.doc", "Pay.TXT", "report.CSV"}));
  EXPECT_EQ(listings[1], Names{"notes.doc"});
  EXPECT_TRUE(folderShown.ends_with("/Archive")) << folderShown;
  EXPECT_EQ(listings[2], Names{});  // the typed pattern stays for the next folder
  EXPECT_EQ(listings[3], (Names{"..", "Archive"}));
  EXPECT_EQ(dialog->FileName(), folder_ / "notes.doc");
  // The index is that of "*.*", picked at the start of the script; the typed pattern did not
  // change it.
  EXPECT_EQ(dialog->FilterIndex(), 2);
}

TEST_F(FileDialogsTest, ALongFolderIsShownWithItsLastFolderWhole) {
  // The path has to be wider than the label for it to be shortened, hence the long names.
  const std::string deep = folder_ / "a-rather-long-folder-name/another-long-folder-name/Payroll2026";
  ASSERT_TRUE(ForceDirectories(deep));
  TOpenDialog* dialog = NewDialog();
  dialog->SetInitialDir(deep);
  std::string folderShown;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    folderShown = Part(form, "FolderLabel")->Caption();
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_FALSE(dialog->Execute());
  // The caption itself holds the shortened text. The dots stand for a part before the last folder,
  // which remains readable.
  EXPECT_NE(folderShown.find("..."), std::string::npos) << folderShown;
  EXPECT_TRUE(folderShown.ends_with("/Payroll2026")) << folderShown;
}

TEST_F(FileDialogsTest, MultiSelectionReturnsEveryChosenFile) {
  TOpenDialog* dialog = NewDialog();
  dialog->SetOptions({ofAllowMultiSelect, ofFileMustExist});
  std::string boxText;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    ClickItem(driver, form, "FileList", "data.csv");
    // Shift extends the selection from the item clicked before. The list is in the order data.csv,
    // Pay.TXT, report.CSV, so the two clicks take all three.
    ClickItem(driver, form, "FileList", "report.CSV", TShiftState{ssShift});
    boxText = Part(form, "FileNameEdit")->Text();
    driver.Click(Part(form, "OKButton"));
  });
  ASSERT_TRUE(dialog->Execute());
  // Several names are each put in quotes, the form from which the file-name box is split again
  // when OK is pressed.
  EXPECT_EQ(boxText, "\"data.csv\" \"Pay.TXT\" \"report.CSV\"");
  // FileName is the first of the chosen files; Files holds them all in the order of the list.
  EXPECT_EQ(dialog->FileName(), folder_ / "data.csv");
  EXPECT_EQ(ListOf(dialog->Files()), (Names{folder_ / "data.csv", folder_ / "Pay.TXT", folder_ / "report.CSV"}));
}

TEST_F(FileDialogsTest, MissingFilesAndFoldersAreRefusedAndCancellingChangesNothing) {
  TOpenDialog* dialog = NewDialog();
  dialog->SetFileName("before.csv");
  // -1 is not the expected mrNone, so the check below proves that the script got this far.
  TModalResult resultAfterRefusals = -1;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    for (const char* name : {"missing.txt", "gone/x.txt"}) {
      // The answer is queued first, because the message box opens and waits inside the key press
      // of EnterName.
      driver.AnswerNextMessageBox(IDOK);
      EnterName(driver, form, name);
    }
    // mrNone means that the refusals have not closed the dialog; Escape then does, and Execute
    // returns false.
    resultAfterRefusals = form.ModalResult();
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(resultAfterRefusals, mrNone);
  EXPECT_EQ(dialog->FileName(), "before.csv");
  ASSERT_EQ(driver_->Transcript().size(), 2u);
  EXPECT_EQ(driver_->Transcript()[0].Text,
            folder_ / "missing.txt" + "\nThis file does not exist.\nCheck the file name and try again.");
  // Neither the folder "gone" nor the file exists, and the folder is what is reported, as it is
  // checked first.
  EXPECT_EQ(driver_->Transcript()[1].Text,
            folder_ / "gone/x.txt" + "\nThis folder does not exist.\nCheck the folder name and try again.");
  EXPECT_EQ(driver_->Transcript()[1].Caption, "Open");
  EXPECT_EQ(driver_->Transcript()[1].Type, UINT(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(driver_->Problems().empty());
}

// A folder that refuses its listing, double-clicked or typed, is named with the reason; the dialog
// stays in the folder it showed, listing it as before.
TEST_F(FileDialogsTest, AFolderThatCannotBeReadIsToldAndTheDialogStays) {
  mkdir((folder_ / "Locked").c_str(), 0755);
  WriteRawFile(folder_ / "Locked/in.txt", "x");
  chmod((folder_ / "Locked").c_str(), 0);
  const ScopedPlainPermissions plain;
  TOpenDialog* dialog = NewDialog();
  std::vector<Names> listings;
  std::vector<std::string> shown;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    listings.push_back(ItemsOf(form, "FileList"));
    shown.push_back(Part(form, "FolderLabel")->Caption());
    // Each refusal opens its own box, so an answer is queued before each of the two attempts.
    driver.AnswerNextMessageBox(IDOK);
    DoubleClickItem(driver, form, "FolderList", "Locked");
    driver.AnswerNextMessageBox(IDOK);
    EnterName(driver, form, "Locked");
    listings.push_back(ItemsOf(form, "FileList"));
    shown.push_back(Part(form, "FolderLabel")->Caption());
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_FALSE(dialog->Execute());
  // The mode is restored ahead of the checks: a failing ASSERT leaves the test at once, and the
  // folder would stay locked.
  chmod((folder_ / "Locked").c_str(), 0755);
  EXPECT_EQ(listings, (std::vector<Names>{{"data.csv", "Pay.TXT", "report.CSV"}, {"data.csv", "Pay.TXT", "report.CSV"}}));
  ASSERT_EQ(shown.size(), 2u);
  // The label is compared with what it showed before, not with a path, so shortening a long path
  // does not matter.
  EXPECT_EQ(shown[1], shown[0]);
  ASSERT_EQ(driver_->Transcript().size(), 2u);
  // Both ways into the folder must give the same box: the full path, then the system's reason on a
  // line of its own.
  for (const TMessageBoxRecord& box : driver_->Transcript()) {
    EXPECT_EQ(box.Text, folder_ / "Locked" + "\nAccess is denied.");
    EXPECT_EQ(box.Type, UINT(MB_OK | MB_ICONEXCLAMATION));
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(FileDialogsTest, TheSaveDialogAsksBeforeOverwritingAndAddsTheDefaultExtension) {
  auto* dialog = NewDialog<TSaveDialog>();
  dialog->SetOptions({ofOverwritePrompt, ofNoChangeDir});
  dialog->SetDefaultExt("csv");
  TModalResult resultAfterNo = -1;
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& driver) {
    driver.AnswerNextMessageBox(IDNO);
    // "data" has no extension and becomes "data.csv", which exists, so the question comes up.
    // After No the dialog is still open with mrNone, and the same name is entered again for Yes.
    EnterName(driver, form, "data");
    resultAfterNo = form.ModalResult();
    driver.AnswerNextMessageBox(IDYES);
    EnterName(driver, form, "data");
  });
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(resultAfterNo, mrNone);
  EXPECT_EQ(dialog->FileName(), folder_ / "data.csv");
  ASSERT_EQ(driver_->Transcript().size(), 2u);
  for (const TMessageBoxRecord& box : driver_->Transcript()) {
    EXPECT_EQ(box.Caption, "Save As");
    EXPECT_EQ(box.Text, folder_ / "data.csv already exists.\nDo you want to replace it?");
    EXPECT_EQ(box.Type, UINT(MB_YESNO | MB_ICONEXCLAMATION));
  }

  // A new name is taken without a question; another extension is noted.
  driver_->ChooseFileInNextDialog("fresh.txt");
  // The same dialog runs again with "csv" still its default extension. "fresh.txt" keeps its own,
  // and ofExtensionDifferent records that the two differ.
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), folder_ / "fresh.txt");
  EXPECT_TRUE(dialog->Options().Contains(ofExtensionDifferent));
  // Still the two boxes of the first run, so no question was asked this time.
  EXPECT_EQ(driver_->Transcript().size(), 2u);
  EXPECT_EQ(GetCurrentDir(), savedDir_);
}

// The properties are read from a form's text by name. What the text leaves out keeps its default,
// so the open dialog's FilterIndex is 1. The save dialog has no Filter, yet its FilterIndex of 2
// is kept as written, and so is the closing backslash of InitialDir.
TEST_F(FileDialogsTest, FormImagesSetTheDialogsProperties) {
  const std::string text =
      "object Main: TForm\n"
      "  object OpenDialog1: TOpenDialog\n"
      "    Filter = '*.txt; *.csv|*.txt;*.csv|*.*|*.*'\n"
      "    Options = [ofHideReadOnly, ofNoChangeDir, ofPathMustExist, ofFileMustExist, ofEnableSizing]\n"
      "  end\n"
      "  object dlgSaveFile: TSaveDialog\n"
      "    DefaultExt = 'pdf'\n"
      "    FilterIndex = 2\n"
      "    InitialDir = 'C:\\ACC\\'\n"
      "    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]\n"
      "    Title = 'File Name'\n"
      "  end\n"
      "end\n";
  TForm* form = ReadForm(text);

  auto* open = dynamic_cast<TOpenDialog*>(form->FindComponent("OpenDialog1"));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Filter(), "*.txt; *.csv|*.txt;*.csv|*.*|*.*");
  EXPECT_EQ(open->Options(),
            (TOpenOptions{ofHideReadOnly, ofNoChangeDir, ofPathMustExist, ofFileMustExist, ofEnableSizing}));
  EXPECT_EQ(open->FilterIndex(), 1);
  auto* save = dynamic_cast<TSaveDialog*>(form->FindComponent("dlgSaveFile"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->DefaultExt(), "pdf");
  EXPECT_EQ(save->FilterIndex(), 2);
  EXPECT_EQ(save->InitialDir(), "C:\\ACC\\");
  EXPECT_EQ(save->Options(), (TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing}));
  EXPECT_EQ(save->Title(), "File Name");
}

}  // namespace
}  // namespace uitest
