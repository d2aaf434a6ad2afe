#include "suite/wrapper/saved_copy_recovery.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "tests/support/suite/recording_user_interface.h"
#include "suite/runtime/program_end.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

using Entry = RecordingUserInterface::Entry;
using Files = std::map<std::string, std::string>;

class SavedCopyRecovery : public SuiteFolderFixture {
 protected:
  // Every file of `folder` with its bytes.
  static Files FilesIn(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
  }
};

TEST_F(SavedCopyRecovery, TheUserDecidesWithBothSizesInViewAndNoChangesNothing) {
  const std::string big(100000, 's');
  struct Case {
    const char* what;
    std::string name;   // as passed to the open, inside the test folder
    Files before;
    std::deque<bool> answers;
    std::vector<Entry> asked;
    Files after;
    bool proceeds;
  };
  const Case cases[] = {
      {"copy without data file", "ACCT", {{"ACCT.SAV", "s"}}, {}, {}, {{"ACCT.SAV", "s"}}, true},
      {"data copy chosen: both copies move into place",
       "ACCT",
       {{"ACCT.SAV", big}, {"ACCT.DAT", "dd"}, {"ACCT.IX~", "new index"}, {"ACCT.IX", "ix"}},
       {true},
       {{"restore", 0, "ACCT.SAV|100,000 byte(s)|2 byte(s)"}},
       {{"ACCT.DAT", big}, {"ACCT.IX", "new index"}},
       true},
      {"index copy without index shows 0",
       "ACCT",
       {{"ACCT.DAT", "d"}, {"ACCT.IX~", "1234"}},
       {true},
       {{"restore", 0, "ACCT.IX~|4|0"}},
       {{"ACCT.DAT", "d"}, {"ACCT.IX", "1234"}},
       true},
      {"data copy refused",
       "ACCT",
       {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}},
       {false},
       {{"restore", 0, "ACCT.SAV|1 byte(s)|1 byte(s)"}, {"message", MessageKindWarning, "ACCT.SAV"}},
       {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}},
       false},
      {"index copy refused",
       "ACCT",
       {{"ACCT.IX~", "c"}, {"ACCT.IX", "i"}},
       {false},
       {{"restore", 0, "ACCT.IX~|1|1"}, {"message", MessageKindWarning, "ACCT.IX~"}},
       {{"ACCT.IX~", "c"}, {"ACCT.IX", "i"}},
       false},
      {"a reindex's copies, marked: both move into place without a question",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.IX~", "new"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 2 3\n"}},
       {},
       {},
       {{"ACCT.DAT", "ss"}, {"ACCT.IX", "new"}},
       true},
      {"a reindex's index copy, marked, its data copy already in place",
       "ACCT",
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX~", "new"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 2 3\n"}},
       {},
       {},
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX", "new"}},
       true},
      {"a mark naming other copies: the question",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.RMK", "REINDEX 5 -1\n"}},
       {true},
       {{"restore", 0, "ACCT.SAV|2 byte(s)|3 byte(s)"}},
       {{"ACCT.DAT", "ss"}, {"ACCT.RMK", "REINDEX 5 -1\n"}},
       true},
      {"a damaged mark: the question",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.RMK", "REINDEX 2"}},
       {true},
       {{"restore", 0, "ACCT.SAV|2 byte(s)|3 byte(s)"}},
       {{"ACCT.DAT", "ss"}, {"ACCT.RMK", "REINDEX 2"}},
       true},
      {"a 14-character name is cut to 12",
       "ABCDEFGHIJKLMN",
       {{"ABCDEFGHIJKL.SAV", "ss"}, {"ABCDEFGHIJKL.DAT", "d"}},
       {true},
       {{"restore", 0, "ABCDEFGHIJKLMN.SAV|2 byte(s)|1 byte(s)"}},
       {{"ABCDEFGHIJKL.DAT", "ss"}},
       true},
  };
  for (const Case& c : cases) {
    const std::filesystem::path folder = root_ / "company folder with a long path";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (const auto& [file, bytes] : c.before) WriteBytes(folder / file, bytes);
    ResetProgramEnd();
    RecordingUserInterface ui;
    ui.answers = c.answers;
    const std::string name = (folder / c.name).string();
    const bool proceeds = RecoverSaveCopy(name) && RecoverIndexCopy(name);
    // A refusal's warning names the file that stays closed and the copy, which it says how to
    // use or remove.
    ASSERT_EQ(ui.transcript.size(), c.asked.size()) << c.what;
    for (size_t i = 0; i < c.asked.size(); ++i) {
      const Entry& e = ui.transcript[i];
      const std::string copy = folder.string() + "/" + c.asked[i].text;
      EXPECT_EQ(e.call + std::to_string(e.kind), c.asked[i].call + std::to_string(c.asked[i].kind)) << c.what;
      if (e.call == "message") {
        const size_t named = e.text.find(copy);
        EXPECT_NE(e.text.find(name + " "), std::string::npos) << c.what;
        ASSERT_NE(named, std::string::npos) << c.what;
        EXPECT_NE(e.text.find(copy, named + 1), std::string::npos) << c.what << ": how to remove it";
        EXPECT_NE(e.text.find("Yes"), std::string::npos) << c.what << ": how to use it";
      } else {
        EXPECT_EQ(e.text, copy) << c.what;
      }
    }
    EXPECT_EQ(FilesIn(folder), c.after) << c.what;
    EXPECT_EQ(proceeds, c.proceeds) << c.what;
    EXPECT_EQ(ProgramEndRequested(), !c.proceeds) << c.what;
    EXPECT_EQ(ProgramExitCode(), c.proceeds ? 0 : 1) << c.what;
  }
}

// The index copy moves first: a data copy that cannot move (a handle holds it without delete
// sharing) leaves the new index beside the old data file, which a reindex left refused, reports the
// failure and ends the program instead of opening.
TEST_F(SavedCopyRecovery, TheIndexMovesFirstAndAFailedMoveEndsTheRecovery) {
  const std::filesystem::path folder = root_ / "company";
  std::filesystem::create_directory(folder);
  WriteBytes(folder / "ACCT.SAV", "saved");
  WriteBytes(folder / "ACCT.DAT", "old data");
  WriteBytes(folder / "ACCT.IX~", "new index");
  WriteBytes(folder / "ACCT.IX", "old index");
  ResetProgramEnd();
  RecordingUserInterface ui;
  ui.answers = {true};
  File held;
  ASSERT_EQ(held.Open((folder / "ACCT.SAV").string(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            ERROR_SUCCESS);
  const std::string name = (folder / "ACCT").string();
  EXPECT_FALSE(RecoverSaveCopy(name));
  EXPECT_EQ(FilesIn(folder), (Files{{"ACCT.SAV", "saved"}, {"ACCT.DAT", "old data"}, {"ACCT.IX", "new index"}}));
  ASSERT_EQ(ui.transcript.size(), 3u);
  EXPECT_EQ(ui.transcript[1].text.rfind("32:", 0), 0u) << ui.transcript[1].text;
  EXPECT_NE(ui.transcript[2].text.find(name), std::string::npos) << ui.transcript[2].text;
  EXPECT_TRUE(ProgramEndRequested());
  EXPECT_EQ(ProgramExitCode(), 1);
}

TEST_F(SavedCopyRecovery, AFileOpenedByFullPathIsCheckedUnderItsOwnName) {
  // The folder's path is far longer than 12 characters; a cut of the whole path would look at
  // "<first 12 characters of the path>.SAV" in the wrong folder.
  const std::filesystem::path ledger = root_ / "QZACC32" / "DATAFILE";
  std::filesystem::create_directories(ledger);
  WriteBytes(ledger / "GLFILE01.SAV", "saved");
  WriteBytes(ledger / "GLFILE01.DAT", "cur");
  const std::string name = ledger.string() + "/GLFILE01";
  ASSERT_GT(ledger.string().size(), 12u);
  EXPECT_EQ(RecoveryBaseName(name), name);
  EXPECT_EQ(RecoveryBaseName("C:\\QZACC32\\DATAFILE\\ABCDEFGHIJKLMN"), "C:\\QZACC32\\DATAFILE\\ABCDEFGHIJKL");
  RecordingUserInterface ui;
  ui.answers = {true};
  EXPECT_TRUE(RecoverSaveCopy(name));
  EXPECT_EQ(ui.transcript, (std::vector<Entry>{{"restore", 0, name + ".SAV|5 byte(s)|3 byte(s)"}}));
  EXPECT_EQ(FilesIn(ledger), (Files{{"GLFILE01.DAT", "saved"}}));
}

}  // namespace
