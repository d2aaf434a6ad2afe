// The file dialogs' model: filters, listing a folder by masks without case, full names with the
// default extension, the checks of the dialog options, and the names of the file-name box.
#include "platform/ui/dialogs/file_dialog_model.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "tests/support/os/plain_permissions.h"
#include "tests/support/os/temp_folder.h"

namespace {

using Names = std::vector<std::string>;

// The text splits at its bars into pairs of description and masks. In " *.dat ; ;*.idx " the
// blanks go and the empty mask between the semicolons is dropped, leaving "*.dat;*.idx".
// "Dangling" has no masks after it and gives no entry. "Empty" has empty masks and gives none
// either, yet its empty part still counts as a place, so "All" is paired with "*.*".
TEST(FileDialogModelTest, FiltersPairDescriptionsWithTrimmedMasks) {
  struct Case {
    const char* filter;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  const Case cases[] = {
      {"*.txt; *.csv|*.txt;*.csv|*.*|*.*", {{"*.txt; *.csv", "*.txt;*.csv"}, {"*.*", "*.*"}}},
      {"Text files|*.TXT|All files|*.*", {{"Text files", "*.TXT"}, {"All files", "*.*"}}},
      {"PDF files|*.pdf", {{"PDF files", "*.pdf"}}},
      {"Data| *.dat ; ;*.idx |Dangling", {{"Data", "*.dat;*.idx"}}},
      {"Empty||All|*.*", {{"All", "*.*"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::pair<std::string, std::string>> got;
    for (const TFileFilterEntry& e : ParseFileFilter(c.filter)) got.emplace_back(e.Description, e.Masks);
    EXPECT_EQ(got, c.entries);
  }
}

// Without quotes the whole text is one name: outer blanks are trimmed and inner ones kept, so "my
// pay.csv" stays whole. With quotes each quoted part is a name; a blank between them is not
// needed, and a missing closing quote ends the name at the end of the text.
TEST(FileDialogModelTest, TheFileBoxTakesOneNameOrSeveralQuotedNames) {
  const std::pair<const char*, Names> cases[] = {
      {"  pay.csv ", {"pay.csv"}},
      {"my pay.csv", {"my pay.csv"}},
      {"\"a.txt\" \"b c.csv\"", {"a.txt", "b c.csv"}},
      {"\"a.txt\"\"b.txt\"", {"a.txt", "b.txt"}},
      {"\"only.txt", {"only.txt"}},
      {"   ", {}},
  };
  for (const auto& [text, names] : cases) EXPECT_EQ(SplitFileNames(text), names) << text;
}

// Each test gets its own temporary folder and model. The names mix upper and lower case, a double
// extension, a name without a dot and hidden entries, so the listings below depend on every one of
// these rules.
class FileListingTest : public ::testing::Test {
 protected:
  FileListingTest() {
    for (const char* name : {"Pay.TXT", "data.csv", "notes.txt.bak", "report.CSV", "readme", ".hidden.txt"})
      WriteRawFile(folder_ / name, "x");
    for (const char* name : {"beta", "Archive", ".cache"}) mkdir((folder_ / name).c_str(), 0755);
    model_.SetFilter("Text and CSV|*.txt; *.csv|All|*.*");
    // A constructor cannot use the ASSERT macros, because they return from the function, so this
    // check is an EXPECT.
    EXPECT_TRUE(model_.SetFolder(folder_.Path()));
  }
  TempFolder folder_;
  TFileDialogModel model_;
};

TEST_F(FileListingTest, FilesMatchTheChosenFilterWithoutCaseAndFoldersLeadWithTheParent) {
  EXPECT_EQ(model_.Folder(), folder_.Path());
  // The order ignores case as the masks do: by bytes "Pay.TXT" would come before "data.csv". A
  // mask has to cover the whole name, so "notes.txt.bak" does not match "*.txt".
  EXPECT_EQ(model_.Files(), (Names{"data.csv", "Pay.TXT", "report.CSV"}));
  EXPECT_EQ(model_.Folders(), (Names{"..", "Archive", "beta"}));

  // Filter indexes count from 1, so 2 is the "All" entry. Its "*.*" also takes "readme", which has
  // no dot.
  model_.SetFilterIndex(2);
  EXPECT_EQ(model_.Files(), (Names{"data.csv", "notes.txt.bak", "Pay.TXT", "readme", "report.CSV"}));
  // The flag takes effect at the next listing; the folder need not be set again.
  model_.ShowHidden = true;
  EXPECT_EQ(model_.Files().front(), ".hidden.txt");
  EXPECT_EQ(model_.Folders(), (Names{"..", ".cache", "Archive", "beta"}));

  // With two filters the valid indexes are 1 and 2. The index is 2 when the loop starts, so the
  // first pass shows that an index outside goes to 1 instead of leaving the old one.
  for (Integer outside : {0, 3, -1}) {
    model_.SetFilterIndex(outside);
    EXPECT_EQ(model_.FilterIndex(), 1);
    EXPECT_EQ(model_.Masks(), "*.txt;*.csv");
  }
}

TEST_F(FileListingTest, ATypedPatternListsUntilAnotherFilterIsChosen) {
  model_.SetTypedMasks("*.BAK");
  EXPECT_EQ(model_.Files(), Names{"notes.txt.bak"});
  // The first filter was in force before the pattern was typed; choosing it again still drops the
  // pattern.
  model_.SetFilterIndex(1);
  EXPECT_EQ(model_.Files(), (Names{"data.csv", "Pay.TXT", "report.CSV"}));
  TFileDialogModel unfiltered;
  EXPECT_EQ(unfiltered.Masks(), "*.*");
}

// A refused folder leaves the model where it was. An accepted one is stored in its plain form:
// "Archive/../beta/" becomes the path of "beta", without the closing slash.
TEST_F(FileListingTest, OnlyExistingFoldersCanBeEnteredAndTheRootHasNoParent) {
  EXPECT_FALSE(model_.SetFolder(folder_ / "missing"));
  EXPECT_FALSE(model_.SetFolder(folder_ / "readme"));
  EXPECT_EQ(model_.Folder(), folder_.Path());
  EXPECT_TRUE(model_.SetFolder(folder_ / "Archive/../beta/"));
  EXPECT_EQ(model_.Folder(), folder_ / "beta");
  EXPECT_EQ(model_.Files(), Names{});
  ASSERT_TRUE(model_.SetFolder("/"));
  // The root may list no folders at all, and front() on an empty list is undefined, hence the test
  // for empty first.
  EXPECT_TRUE(model_.Folders().empty() || model_.Folders().front() != "..");
}

// Every name listed, joined to its folder, reaches its own entry: names the code page cannot spell
// (accented letters, bytes of an older 8-bit system) come as program paths, and quotes and '#'
// are names like any other.
TEST_F(FileListingTest, ListedNamesJoinedToTheFolderReachTheirOwnEntries) {
  const char* const natives[] = {"café été", "\xCA\xE9\xA7", "ข้อมูล", "q\"uote", "#hash"};
  for (const char* native : natives) {
    mkdir((folder_ / native).c_str(), 0755);
    WriteRawFile(folder_ / native + "/in.txt", "x");
  }
  // The list is taken once, before the loop, because the loop moves the model into each folder and
  // back.
  const Names folders = model_.Folders();
  for (const char* native : natives) {
    // The model lists names in the program's spelling, so the native name is converted before it
    // is looked up; NativeSpellingOf below goes the other way to compare with the entry on disk.
    const std::string name = ProgramPathOfNative(native);
    EXPECT_NE(std::find(folders.begin(), folders.end(), name), folders.end()) << native;
    ASSERT_TRUE(model_.SetFolder(model_.FullName(name, ""))) << native;
    EXPECT_EQ(NativeSpellingOf(model_.Folder()), folder_ / native);
    EXPECT_EQ(model_.Files(), Names{"in.txt"}) << native;
    EXPECT_TRUE(FileExists(model_.FullName("in.txt", "")));
    // The step back to the parent must succeed, or the next name would be joined to the wrong
    // folder.
    ASSERT_TRUE(model_.SetFolder(model_.FullName("..", "")));
  }
  // The 3 are "..", "Archive" and "beta"; with the five names made here that is 8. A name misspelt
  // on its way to the disk would have left an extra folder.
  EXPECT_EQ(model_.Folders().size(), 3 + std::size(natives)) << "nothing made beside them";
}

// A folder whose listing is refused is never entered, so never shown as an empty one.
TEST_F(FileListingTest, AFolderThatCannotBeReadIsNotEntered) {
  mkdir((folder_ / "locked").c_str(), 0755);
  WriteRawFile(folder_ / "locked/in.txt", "x");
  // The file inside has to be written first, since mode 0 also refuses new entries.
  chmod((folder_ / "locked").c_str(), 0);
  {
    // Mode bits do not hold back a process with root's privileges; the checks of the refusal run
    // while this object lives, and the braces end it before the others.
    const ScopedPlainPermissions plain;
    EXPECT_EQ(FolderReadError(folder_ / "locked"), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(model_.SetFolder(folder_ / "locked"));
    EXPECT_EQ(model_.Folder(), folder_.Path());
  }
  EXPECT_EQ(FolderReadError(folder_ / "missing"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FolderReadError(folder_ / "beta"), 0u);
  // The mode is put back so that the temporary folder can be emptied again.
  chmod((folder_ / "locked").c_str(), 0755);
}

// The name is trimmed, joined to the model's folder and freed of its "..", then given the default
// extension if it has none. The extension may come with or without its dot. A closing dot, as in
// "pay.", asks for no extension and is itself dropped. Absolute names, including those with a
// drive letter, ignore the folder.
TEST_F(FileListingTest, FullNamesComeFromTheFolderAndTakeTheDefaultExtension) {
  const std::string base = folder_.Path();
  struct Case {
    const char* name;
    const char* defaultExt;
    std::string full;
  };
  const Case cases[] = {
      {"pay", "csv", base + "/pay.csv"},
      {" pay ", ".csv", base + "/pay.csv"},
      {"pay.txt", "csv", base + "/pay.txt"},
      {"pay.", "csv", base + "/pay"},
      {"pay", "", base + "/pay"},
      {"Archive/../beta/pay.csv", "", base + "/beta/pay.csv"},
      {"../x.csv", "", folder_.Path().substr(0, folder_.Path().rfind('/')) + "/x.csv"},
      {"/srv/acc/PR", "DAT", "/srv/acc/PR.DAT"},
      {"C:\\ACC\\PR", "DAT", "C:\\ACC\\PR.DAT"},
  };
  for (const Case& c : cases) EXPECT_EQ(model_.FullName(c.name, c.defaultExt), c.full) << c.name;
}

// The folder is checked first, and both ofPathMustExist and ofFileMustExist ask for it;
// ofCreatePrompt alone does not, so a file in a missing folder gives AskCreate. A missing file is
// refused before creating it is offered. Overwriting is asked about when saving, and "DATA.CSV"
// finds "data.csv", since the lookup ignores case.
TEST_F(FileListingTest, ChoicesAreCheckedByTheOptionsInOrder) {
  using enum TFileChoiceCheck;
  const std::string existing = folder_ / "data.csv", missing = folder_ / "new.csv",
                    noFolder = folder_ / "gone/new.csv";
  struct Case {
    std::string name;
    TOpenOptions options;
    bool saving;
    TFileChoiceCheck check;
  };
  const Case cases[] = {
      {noFolder, {ofPathMustExist}, false, PathMissing},
      {noFolder, {ofFileMustExist}, false, PathMissing},
      {noFolder, {ofCreatePrompt}, false, AskCreate},
      {noFolder, {}, true, Accept},
      {missing, {ofPathMustExist, ofFileMustExist, ofCreatePrompt}, false, FileMissing},
      {missing, {ofPathMustExist, ofCreatePrompt}, false, AskCreate},
      {missing, {ofOverwritePrompt}, true, Accept},
      {existing, {ofOverwritePrompt}, true, AskOverwrite},
      {existing, {ofOverwritePrompt}, false, Accept},
      {existing, {ofFileMustExist, ofCreatePrompt}, false, Accept},
      {folder_ / "DATA.CSV", {ofFileMustExist, ofOverwritePrompt}, true, AskOverwrite},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFileChoice(c.name, c.options, c.saving), c.check) << c.name;
}

}  // namespace
