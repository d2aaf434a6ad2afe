#include "suite/wrapper/saved_copy_recovery.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/files/file.h"
#include "platform/os/system/clock.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/env/platform_isam_env.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/child_process.h"
#include "tests/support/suite/platform_forwarding_env.h"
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

// A data file's header (record length 21, one key) with `openFlag`: the shape of a record file's
// data copy, whose OpenFlag tells whether it moved in refused.
std::string DataHeaderBytes(char openFlag) {
  std::string header(21, '\0');
  header[0] = header[1] = header[2] = header[3] = '\xff';   // free chain empty
  header[12] = 21;
  header[16] = 1;
  header[20] = openFlag;
  return header;
}

// The user decides about copies no mark vouches for, with every copy Yes puts in place named beside
// its size and its file's (all in bytes, 0 for a file that is missing) and the advice; No changes
// nothing.  A data copy whose data file is missing is asked about, not left to an open that would
// create the file empty.  Copies a
// reindex's mark vouches for move in without a question, a data copy only with its index copy or
// beside the index the mark names (else refused); a mark that vouches for no copy present goes.
TEST_F(SavedCopyRecovery, TheUserDecidesWithBothSizesInViewAndNoChangesNothing) {
  const std::string big(100000, 's');
  const std::string refused = DataHeaderBytes(1), sound = DataHeaderBytes(0);
  const Integer compare = static_cast<Integer>(RestoreAdvice::CompareSizes),
                equal = static_cast<Integer>(RestoreAdvice::EqualSizes),
                reindex = static_cast<Integer>(RestoreAdvice::ReindexCopies);
  struct Case {
    const char* what;
    std::string name;   // as passed to the open, inside the test folder
    Files before;
    std::deque<bool> answers;
    std::vector<Entry> asked;   // "%" stands for the folder's path and "/"
    Files after;
    bool proceeds;
  };
  const Case cases[] = {
      {"a data copy without its data file: asked, No",
       "ACCT",
       {{"ACCT.SAV", "s"}},
       {false},
       {{"restore", compare, "%ACCT.SAV|1 byte(s)|0 byte(s)"}, {"message", MessageKindWarning, "%ACCT.SAV"}},
       {{"ACCT.SAV", "s"}},
       false},
      {"copies without their data file: asked, Yes puts both in place",
       "ACCT",
       {{"ACCT.SAV", sound}, {"ACCT.IX~", "new index"}},
       {true},
       {{"restore", compare, "%ACCT.SAV, %ACCT.IX~|21 byte(s), 9 byte(s)|0 byte(s), 0 byte(s)"}},
       {{"ACCT.DAT", sound}, {"ACCT.IX", "new index"}},
       true},
      {"a data copy without its data file or index copy, chosen",
       "ACCT",
       {{"ACCT.SAV", sound}, {"ACCT.IX", "old index"}},
       {true},
       {{"restore", compare, "%ACCT.SAV|21 byte(s)|0 byte(s)"}},
       {{"ACCT.DAT", sound}, {"ACCT.IX", "old index"}},
       true},
      {"data copy chosen: both copies move into place",
       "ACCT",
       {{"ACCT.SAV", big}, {"ACCT.DAT", "dd"}, {"ACCT.IX~", "new index"}, {"ACCT.IX", "ix"}},
       {true},
       {{"restore", compare, "%ACCT.SAV, %ACCT.IX~|100,000 byte(s), 9 byte(s)|2 byte(s), 2 byte(s)"}},
       {{"ACCT.DAT", big}, {"ACCT.IX", "new index"}},
       true},
      {"index copy without index shows 0",
       "ACCT",
       {{"ACCT.DAT", "d"}, {"ACCT.IX~", "1234"}},
       {true},
       {{"restore", compare, "%ACCT.IX~|4 byte(s)|0 byte(s)"}},
       {{"ACCT.DAT", "d"}, {"ACCT.IX", "1234"}},
       true},
      {"data copy refused",
       "ACCT",
       {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}},
       {false},
       {{"restore", compare, "%ACCT.SAV, %ACCT.IX~|1 byte(s), 1 byte(s)|1 byte(s), 0 byte(s)"},
        {"message", MessageKindWarning, "%ACCT.SAV"}},
       {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}},
       false},
      {"index copy refused, the sizes equal",
       "ACCT",
       {{"ACCT.IX~", "c"}, {"ACCT.IX", "i"}},
       {false},
       {{"restore", equal, "%ACCT.IX~|1 byte(s)|1 byte(s)"}, {"message", MessageKindWarning, "%ACCT.IX~"}},
       {{"ACCT.IX~", "c"}, {"ACCT.IX", "i"}},
       false},
      {"a reindex's copies, marked: both move into place without a question",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.IX~", "new"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 2 3\n"}},
       {},
       {},
       {{"ACCT.DAT", "ss"}, {"ACCT.IX", "new"}},
       true},
      {"a reindex's copies, marked, without their data file",
       "ACCT",
       {{"ACCT.SAV", sound}, {"ACCT.IX~", "new"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 21 3\n"}},
       {},
       {},
       {{"ACCT.DAT", sound}, {"ACCT.IX", "new"}},
       true},
      {"a reindex's index copy, marked, its data copy already in place",
       "ACCT",
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX~", "new"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 2 3\n"}},
       {},
       {},
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX", "new"}},
       true},
      {"a reindex's data copy, marked, its index copy removed: refused",
       "ACCT",
       {{"ACCT.SAV", sound}, {"ACCT.DAT", "old"}, {"ACCT.IX", "old index"}, {"ACCT.RMK", "REINDEX 21 3\n"}},
       {},
       {},
       {{"ACCT.DAT", refused}, {"ACCT.IX", "old index"}},
       true},
      {"a reindex's data copy, marked, beside the index the mark names",
       "ACCT",
       {{"ACCT.SAV", sound}, {"ACCT.DAT", "old"}, {"ACCT.IX", "new"}, {"ACCT.RMK", "REINDEX 21 3\n"}},
       {},
       {},
       {{"ACCT.DAT", sound}, {"ACCT.IX", "new"}},
       true},
      {"a mark naming other copies: the question advises Yes, the mark goes",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.RMK", "REINDEX 5 -1\n"}},
       {true},
       {{"restore", reindex, "%ACCT.SAV|2 byte(s)|3 byte(s)"}},
       {{"ACCT.DAT", "ss"}},
       true},
      {"a damaged mark: the question",
       "ACCT",
       {{"ACCT.SAV", "ss"}, {"ACCT.DAT", "ddd"}, {"ACCT.RMK", "REINDEX 2"}},
       {true},
       {{"restore", reindex, "%ACCT.SAV|2 byte(s)|3 byte(s)"}},
       {{"ACCT.DAT", "ss"}},
       true},
      {"a mark that vouches for no copy present goes",
       "ACCT",
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX", "ix"}, {"ACCT.RMK", "REINDEX 2 3\n"}},
       {},
       {},
       {{"ACCT.DAT", "ddd"}, {"ACCT.IX", "ix"}},
       true},
      {"a 14-character name is cut to 12",
       "ABCDEFGHIJKLMN",
       {{"ABCDEFGHIJKL.SAV", "ss"}, {"ABCDEFGHIJKL.DAT", "d"}},
       {true},
       {{"restore", compare, "%ABCDEFGHIJKLMN.SAV|2 byte(s)|1 byte(s)"}},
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
    auto placed = [&folder](std::string text) {
      for (size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, folder.string() + "/");
      return text;
    };
    // A refusal's warning names the file that stays closed and every copy, which it says how to use
    // or remove.
    ASSERT_EQ(ui.transcript.size(), c.asked.size()) << c.what;
    for (size_t i = 0; i < c.asked.size(); ++i) {
      const Entry& e = ui.transcript[i];
      EXPECT_EQ(e.call + std::to_string(e.kind), c.asked[i].call + std::to_string(c.asked[i].kind)) << c.what;
      if (e.call == "message") {
        const std::string copy = placed(c.asked[i].text);
        const size_t named = e.text.find(copy);
        EXPECT_NE(e.text.find(name + " "), std::string::npos) << c.what;
        ASSERT_NE(named, std::string::npos) << c.what;
        EXPECT_NE(e.text.find(copy, named + 1), std::string::npos) << c.what << ": what to do with it";
        EXPECT_NE(e.text.find("Yes"), std::string::npos) << c.what << ": how to use it";
      } else {
        EXPECT_EQ(e.text, placed(c.asked[i].text)) << c.what;
      }
    }
    EXPECT_EQ(FilesIn(folder), c.after) << c.what;
    EXPECT_EQ(proceeds, c.proceeds) << c.what;
    EXPECT_EQ(ProgramEndRequested(), !c.proceeds) << c.what;
    EXPECT_EQ(ProgramExitCode(), c.proceeds ? 0 : 1) << c.what;
  }
}

// The warning after No names every copy present and what to do with each: both copies, to be used
// or removed together; a data copy whose data file is missing is not to be removed; a reindex's
// copies are advised for.  (It named one copy, and a user who removed it as told was asked again
// about the other, or lost the records the copy held.)
TEST_F(SavedCopyRecovery, TheWarningAfterNoNamesEveryCopyAndWhatToDoWithEach) {
  const struct {
    const char* what;
    Files before;
    std::vector<std::string> named, absent;
  } cases[] = {
      {"both copies", {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}},
       {"ACCT.SAV", "ACCT.IX~", "ACCT.DAT", "ACCT.IX", std::string("ออกพร้อมกันทุกแฟ้ม"_cp874)}, {"reindex"}},
      {"the data file missing", {{"ACCT.SAV", "s"}, {"ACCT.IX~", "c"}},
       {"ACCT.SAV", "ACCT.IX~", std::string("อย่าลบแฟ้มนี้"_cp874)}, {std::string("ออกพร้อมกันทุกแฟ้ม"_cp874)}},
      {"a reindex's copies", {{"ACCT.SAV", "s"}, {"ACCT.DAT", "d"}, {"ACCT.IX~", "c"}, {"ACCT.RDX", "part"}},
       {"ACCT.SAV", "ACCT.IX~", std::string("แนะนำให้ตอบ Yes"_cp874), "reindex"}, {}},
  };
  for (const auto& c : cases) {
    const std::filesystem::path folder = root_ / "company";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (const auto& [file, bytes] : c.before) WriteBytes(folder / file, bytes);
    ResetProgramEnd();
    RecordingUserInterface ui;
    EXPECT_FALSE(RecoverSaveCopy((folder / "ACCT").string())) << c.what;
    ASSERT_EQ(ui.transcript.size(), 2u) << c.what;
    const std::string& warning = ui.transcript[1].text;
    for (const std::string& part : c.named) EXPECT_NE(warning.find(part), std::string::npos) << c.what << ": " << part;
    for (const std::string& part : c.absent) EXPECT_EQ(warning.find(part), std::string::npos) << c.what << ": " << part;
  }
}

// Whether another open of the dialog file `path` could take its opening lock (byte 3) now.
bool OpeningLockFree(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct flock region {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  region.l_start = 3;
  region.l_len = 1;
  const bool free = fd >= 0 && fcntl(fd, F_OFD_SETLK, &region) == 0;
  if (fd >= 0) close(fd);
  return free;
}

// The index copy moves first: a data copy that cannot move (a handle holds it without delete
// sharing) leaves the new index beside the old data file, which a reindex left refused, reports the
// failure and ends the program instead of opening.  The opening lock is given back before the
// boxes: a station opening the file meanwhile is not kept waiting, nor told a reindex holds it.
TEST_F(SavedCopyRecovery, TheIndexMovesFirstAndAFailedMoveEndsTheRecovery) {
  const std::filesystem::path folder = root_ / "company";
  std::filesystem::create_directory(folder);
  WriteBytes(folder / "ACCT.SAV", "saved");
  WriteBytes(folder / "ACCT.DAT", "old data");
  WriteBytes(folder / "ACCT.IX~", "new index");
  WriteBytes(folder / "ACCT.IX", "old index");
  WriteBytes(folder / "ACCT.DIA", std::string(1, '\0'));
  ResetProgramEnd();
  RecordingUserInterface ui;
  ui.answers = {true};
  std::vector<bool> lockFreeAtBox;
  ui.onMessage = [&](const std::string&) { lockFreeAtBox.push_back(OpeningLockFree(folder / "ACCT.DIA")); };
  File held;
  ASSERT_EQ(held.Open((folder / "ACCT.SAV").string(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
            ERROR_SUCCESS);
  const std::string name = (folder / "ACCT").string();
  EXPECT_FALSE(RecoverSaveCopy(name));
  EXPECT_EQ(FilesIn(folder), (Files{{"ACCT.SAV", "saved"},
                                    {"ACCT.DAT", "old data"},
                                    {"ACCT.IX", "new index"},
                                    {"ACCT.DIA", std::string(1, '\0')}}));
  EXPECT_EQ(lockFreeAtBox, (std::vector<bool>{true, true}));
  ASSERT_EQ(ui.transcript.size(), 3u);
  EXPECT_EQ(ui.transcript[1].text.rfind("32:", 0), 0u) << ui.transcript[1].text;
  EXPECT_NE(ui.transcript[2].text.find(name), std::string::npos) << ui.transcript[2].text;
  EXPECT_TRUE(ProgramEndRequested());
  EXPECT_EQ(ProgramExitCode(), 1);
}

// The platform's environment, but a reindex's move of its data copy into place (the second of its
// renames into place) stops first: the process tells the test and waits until told to go on.
class HeldBetweenRenamesEnv final : public PlatformForwardingEnv {
 public:
  explicit HeldBetweenRenamesEnv(Channel& channel) : channel_(channel) {}
  DWORD Replace(const std::string& from, const std::string& to) override {
    if (from.ends_with(".SAV") && to.ends_with(".DAT")) {
      channel_.Send(1);
      if (channel_.Receive() != 2) return ERROR_GEN_FAILURE;
    }
    return PlatformForwardingEnv::Replace(from, to);
  }

 private:
  Channel& channel_;
};

// A reindex stopped between its renames (the new index in place, the data copy NAME.SAV and the
// mark beside the old data file, which it left refused) holds the file: the recovery before an
// open, for the data copy and for the index copy, and a second reindex wait for its opening lock
// as long as an open beside a reindex waits (on the clock: 48 attempts, 47 pauses of 64 ms), then
// refuse with 10355 and touch nothing, neither its copies nor its mark nor the dialog file.  (They
// used to move its copy in and remove its mark, and the reindex failed with 9903.)  Let go, the
// reindex ends with every record listed and the file sound.
TEST_F(SavedCopyRecovery, ACopyOfARunningReindexIsLeftToIt) {
  const std::filesystem::path folder = root_ / "company";
  std::filesystem::create_directory(folder);
  const std::string name = (folder / "ACCT").string();
  const KeyTableEntry keys[] = {{8, 0}, {4, 1}};
  constexpr int kRecords = 300;
  IsamInit(0, 16);
  IsamCreateFileBlock(name, 40, 2, keys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, name, false, false, false, false);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  for (int i = 1; i <= kRecords; ++i) {
    std::string record(40, '\0');
    const std::string code = "E" + std::to_string(i), group = "G" + std::to_string(i % 7);
    record.replace(4, code.size(), code);
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    IsamInsertKey(fb, 1, ref, code);
    IsamInsertKey(fb, 2, ref, group);
  }
  IsamCloseFileBlock(fb);
  IsamExit();
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
  std::string data = ReadBytes(name + ".DAT");
  data[20] = 1;   // OpenFlag: a program ended in the middle of a change
  WriteBytes(name + ".DAT", data);

  ChildProcess reindex([&](Channel& channel) {
    HeldBetweenRenamesEnv env(channel);
    IsamSetEnv(&env);
    IsamReindexReport report;
    const bool ok = IsamReindexFile(name, {}, {}, report);
    IsamSetEnv(nullptr);
    return ok && report.unlisted == 0 && report.recordsInUse == kRecords ? 0 : 1;
  });
  ASSERT_EQ(reindex.Receive(), 1u) << "the reindex did not reach its renames";
  const Files held = FilesIn(folder);
  for (const char* file : {"ACCT.SAV", "ACCT.RMK", "ACCT.DIA", "ACCT.IX", "ACCT.DAT"})
    EXPECT_EQ(held.count(file), 1u) << file;
  {
    FakeClock clock(46000.0);
    ScopedClock scoped(clock);
    for (const auto& [what, recover] : {std::pair<const char*, bool (*)(const std::string&)>{"data copy", RecoverSaveCopy},
                                        {"index copy", RecoverIndexCopy}}) {
      SCOPED_TRACE(what);
      ResetProgramEnd();
      RecordingUserInterface ui;
      const UInt64 start = clock.TickCount();
      EXPECT_FALSE(recover(name));
      EXPECT_EQ(clock.TickCount() - start, 3008u);
      ASSERT_EQ(ui.transcript.size(), 2u);
      EXPECT_EQ(ui.transcript[0].text.rfind("10355:", 0), 0u) << ui.transcript[0].text;
      EXPECT_NE(ui.transcript[1].text.find("a reindex holds the file"), std::string::npos) << ui.transcript[1].text;
      EXPECT_TRUE(ProgramEndRequested());
      EXPECT_EQ(FilesIn(folder), held);
    }
    const UInt64 start = clock.TickCount();
    IsamReindexReport report;
    EXPECT_FALSE(IsamReindexFile(name, {}, {}, report));
    EXPECT_EQ(IsamErrorCode, 10355);
    EXPECT_EQ(clock.TickCount() - start, 3008u);
    EXPECT_EQ(FilesIn(folder), held);
  }
  reindex.Send(2);
  EXPECT_EQ(reindex.Wait(), 0);
  const IsamCheckReport check = IsamCheckFile(name);
  EXPECT_TRUE(check.Ok()) << check.problems.front();
  const Files after = FilesIn(folder);
  for (const char* file : {"ACCT.SAV", "ACCT.IX~", "ACCT.RMK"}) EXPECT_EQ(after.count(file), 0u) << file;
  EXPECT_EQ(after.at("ACCT.DAT")[20], '\0');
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
