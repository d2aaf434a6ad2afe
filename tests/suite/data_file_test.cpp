#include "suite/wrapper/data_file.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstring>
#include <set>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "tests/support/suite/recording_user_interface.h"
#include "suite/settings/cfg_settings.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/env/isam_env.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/env/platform_isam_env.h"
#include "suite/texts/number_text.h"
#include "suite/wrapper/lock_retry.h"
#include "suite/runtime/program_end.h"
#include "tests/support/suite/suite_folder_fixture.h"
#include "tests/support/os/child_process.h"
#include "tests/support/suite/lock_holding_station.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {

using Entry = RecordingUserInterface::Entry;
const std::string kEmpty;

// Test records: a status word, then three keys, each a text of 10 at 4 + 11 * (k - 1).
constexpr Integer kLength = 40;
constexpr Word kKeyCount = 3;
constexpr KeyTableEntry kKeys[] = {{10, 0}, {10, 0}, {10, 0}};
using Record = std::array<Byte, kLength>;

Record MakeRecord(const std::string& k1, const std::string& k2, const std::string& k3) {
  Record r{};
  const std::string keys[] = {k1, k2, k3};
  for (int k = 0; k < 3; ++k) {
    r[static_cast<size_t>(4 + 11 * k)] = static_cast<Byte>(keys[k].size());
    std::memcpy(r.data() + 5 + 11 * k, keys[k].data(), keys[k].size());
  }
  return r;
}

std::string RecordKey(const void* record, SmallInt keyNo) {
  const auto* r = static_cast<const Byte*>(record);
  const Byte* field = r + 4 + 11 * (keyNo - 1);
  return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

std::string Opening(const std::string& what) { return std::string("กำลังเปิดแฟ้มข้อมูล "_cp874) + what; }

class DataFile : public SuiteFolderFixture {
 protected:
  void SetUp() override {
    SuiteFolderFixture::SetUp();
    SaveModeSwitch = false;
    FlushAfterChange = false;
    LockRetryTimeLimitMs = 2000;
  }
  void TearDown() override {
    IsamExit();
    SaveModeSwitch = true;
    FlushAfterChange = true;
    LockRetryTimeLimitMs = kDefaultLockRetryTimeLimitMs;
    SuiteFolderFixture::TearDown();
  }
  void Start() { ASSERT_GT(IsamInit(2, 500), 0); }
  // Opens TESTFILE under `env`, the engine's environment for this open only, its progress output
  // dropped; the engine is ended after it.
  void OpenUnder(IsamEnv& env) {
    IsamSetEnv(&env);
    IsamFileBlock* fb = nullptr;
    testing::internal::CaptureStdout();
    OpenDataFile(fb, "TESTFILE", kLength, kKeyCount, kKeys);
    testing::internal::GetCapturedStdout();
    IsamExit();
    IsamSetEnv(nullptr);
  }
  // Removes TESTFILE's files and forgets an earlier end of the program, as before a program's first run.
  void Afresh() {
    for (const char* ext : {".DAT", ".IX", ".DIA"}) std::filesystem::remove(program_ / ("TESTFILE" + std::string(ext)));
    ResetProgramEnd();
  }
  // Opens TESTFILE with its record's keys derived (a reindex can read them), its progress output
  // dropped: a test judges the questions and messages of the open.
  void OpenQuietly(IsamFileBlock*& fb) {
    testing::internal::CaptureStdout();
    OpenDataFile(fb, "TESTFILE", kLength, kKeyCount, kKeys, RecordKey);
    testing::internal::GetCapturedStdout();
  }
  void OpenTestFile(IsamFileBlock*& fb, const std::string& name = "TESTFILE") {
    OpenDataFile(fb, name, kLength, kKeyCount, kKeys);
    ASSERT_TRUE(DataFileCallOK);
  }
  std::vector<Entry> WithoutProgress(const RecordingUserInterface& ui) const {
    std::vector<Entry> entries;
    for (const Entry& e : ui.transcript)
      if (e.call != "progress") entries.push_back(e);
    return entries;
  }

  FakeClock clock_{46000.0};
  ScopedClock installed_{clock_};
};

TEST_F(DataFile, AMissingFileIsCreatedOnceAndOpenedAndEachOpenIsAnnounced) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {{"TESTFILE", "TESTFILE.DAT"}, {"~TMP0001", "Temporary File"}};
  Start();
  for (const Case& c : cases) {
    RecordingUserInterface ui;
    IsamFileBlock* fb = nullptr;
    OpenTestFile(fb, c.name);
    EXPECT_TRUE(std::filesystem::exists(program_ / (std::string(c.name) + ".DAT")));
    EXPECT_EQ(ui.transcript, (std::vector<Entry>{{"progress", 0, Opening(c.shown)}, {"progress", 0, Opening(c.shown)}}));
    CloseDataFile(fb);
    EXPECT_TRUE(DataFileCallOK);
  }
  EXPECT_FALSE(ProgramEndRequested());
}

TEST_F(DataFile, ARecordLengthAbove6000IsRefusedAndEndsTheProgramBeforeAnythingIsOpened) {
  Start();
  RecordingUserInterface ui;
  IsamFileBlock* fb = nullptr;
  OpenDataFile(fb, "X", 6001, kKeyCount, kKeys);
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(ui.transcript,
            (std::vector<Entry>{{"message", MessageKindError, "X: Record size too big.! (Size = 6001, Max = 6000)"}}));
  EXPECT_FALSE(std::filesystem::exists(program_ / "X.DAT"));
  EXPECT_EQ(ProgramExitCode(), 1);
}

// The platform's environment, for tests that change one of its calls.
class PlatformPassThrough : public IsamEnv {
 public:
  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override {
    return base_.Open(name, access, shared, file);
  }
  DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) override { return base_.Create(name, file); }
  DWORD Delete(const std::string& name) override { return base_.Delete(name); }
  DWORD Replace(const std::string& from, const std::string& to) override { return base_.Replace(from, to); }
  DWORD CopyAccess(const std::string& from, const std::string& to) override { return base_.CopyAccess(from, to); }
  void Sleep(DWORD ms) override { base_.Sleep(ms); }
  DWORD RandomFrom1(DWORD n) override { return base_.RandomFrom1(n); }

 private:
  PlatformIsamEnv base_;
};

// An environment in which the data file never opens, although it can be created.
class DataFileNeverOpens final : public PlatformPassThrough {
 public:
  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override {
    if (name.ends_with(".DAT")) return ERROR_FILE_NOT_FOUND;
    return PlatformPassThrough::Open(name, access, shared, file);
  }
  DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) override {
    if (name.ends_with(".DAT")) ++dataCreates;
    return PlatformPassThrough::Create(name, file);
  }

  int dataCreates = 0;
};

// An environment whose files lie on a mount that keeps its locks on this machine.
class LocksStayHere final : public PlatformPassThrough {
 public:
  DWORD CheckLockReach(const std::string&, bool, std::string& why) override {
    why = "/mnt/acc (cifs //nas/acc), mounted with nobrl, ...";
    return ERROR_SHARING_VIOLATION;
  }
};

TEST_F(DataFile, AFileStillMissingAfterItWasCreatedIsFatalAndTheCompanyIsNoLongerChosenAutomatically) {
  CfgSettings.OpenCompanySelect = true;
  DataFileNeverOpens env;
  Start();
  RecordingUserInterface ui;
  OpenUnder(env);
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(env.dataCreates, 1);
  EXPECT_EQ(WithoutProgress(ui), (std::vector<Entry>{{"message", MessageKindError, "9903: File not found"},
                                                     {"message", MessageKindError,
                                                      std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้."_cp874)}}));
  EXPECT_EQ(ProgramExitCode(), 1);
  EXPECT_NE(ReadBytes(CfgPath()).find("OPENCOMPANY_SELECT=0"), std::string::npos);
}

TEST_F(DataFile, AFileWhoseLocksStayOnThisMachineIsRefusedWithTheReasonAndNotCreated) {
  LocksStayHere env;
  Start();
  RecordingUserInterface ui;
  OpenUnder(env);
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(WithoutProgress(ui),
            (std::vector<Entry>{{"message", MessageKindError, "10140: Access not possible, undefined error"},
                                {"message", MessageKindError,
                                 std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้."_cp874) +
                                     "\n/mnt/acc (cifs //nas/acc), mounted with nobrl, ..."}}));
  EXPECT_FALSE(std::filesystem::exists(program_ / "TESTFILE.DAT"));
  EXPECT_FALSE(std::filesystem::exists(program_ / "TESTFILE.DAT~"));   // the folder's write probe
  EXPECT_EQ(ProgramExitCode(), 1);
}

// An environment in which the system refuses to write, as in a read-only folder (no file may be
// made) holding read-only files.
class ReadOnlyFolder final : public PlatformPassThrough {
 public:
  DWORD Open(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file) override {
    const DWORD error = PlatformPassThrough::Open(name, access, shared, file);
    if (error != ERROR_SUCCESS || access != IsamAccess::ReadWrite) return error;
    file.reset();
    return ERROR_ACCESS_DENIED;
  }
  DWORD Create(const std::string&, std::unique_ptr<IsamIoFile>&) override { return ERROR_ACCESS_DENIED; }
  DWORD CreateNew(const std::string&, std::unique_ptr<IsamIoFile>&) override { return ERROR_ACCESS_DENIED; }
};

// A record file the system will not let the engine write, whether it is there read-only or
// missing in a read-only folder (its dialog file cannot be made): the suite's own "access denied"
// box instead of the engine's undefined error (10140), then the box naming the file; the program
// ends and nothing is left behind.
TEST_F(DataFile, AFileTheSystemWillNotWriteGivesTheAccessDeniedBox) {
  const auto files = [this] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(program_)) names.insert(entry.path().filename());
    return names;
  };
  for (const bool exists : {true, false}) {
    for (const char* extension : {".DAT", ".IX", ".DIA"}) std::filesystem::remove(program_ / ("TESTFILE" + std::string(extension)));
    Start();
    if (exists) {
      IsamFileBlock* made = nullptr;
      OpenTestFile(made);
      CloseDataFile(made);
    }
    const std::string before = exists ? ReadBytes(program_ / "TESTFILE.DAT") : "";
    const std::set<std::string> filesBefore = files();
    ReadOnlyFolder env;
    RecordingUserInterface ui;
    ResetProgramEnd();
    OpenUnder(env);
    EXPECT_FALSE(DataFileCallOK) << exists;
    EXPECT_EQ(WithoutProgress(ui),
              (std::vector<Entry>{{"message", MessageKindError, "5: File access denied"},
                                  {"message", MessageKindError, std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้."_cp874)}}))
        << exists;
    EXPECT_EQ(ProgramExitCode(), 1) << exists;
    EXPECT_EQ(files(), filesBefore) << exists;
    if (exists) {
      EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT"), before);
    }
  }
}

TEST_F(DataFile, AnAddWhoseLaterKeyIsADuplicateLeavesTheFileAsBefore) {
  Start();
  RecordingUserInterface ui;
  IsamFileBlock* fb = nullptr;
  OpenTestFile(fb);
  const Record first = MakeRecord("a1", "a2", "a3");
  Integer firstRef = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, firstRef, first.data());
  ASSERT_TRUE(DataFileCallOK);

  const Record clash = MakeRecord("b1", "b2", "a3");
  Integer clashRef = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, clashRef, clash.data());
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(IsamErrorCode, 10230) << "the cause survives the clean-up";
  EXPECT_NE(clashRef, firstRef);
  for (const auto& [keyNo, text] : {std::pair{1, "b1"}, std::pair{2, "b2"}}) {
    Integer ref = 0;
    FindDataKey(fb, keyNo, ref, text);
    EXPECT_FALSE(DataFileCallOK) << text;
    EXPECT_EQ(IsamErrorCode, 10200) << text;
  }
  EXPECT_EQ(IsamUsedRecords(fb), 1);

  // The record went back on the free chain: a put refuses it, the next add takes it.
  const std::string before = ReadBytes(program_ / "TESTFILE.DAT");
  PutDataRecord(fb, clashRef, MakeRecord("c1", "c2", "c3").data());
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(PutStatus, kPutRecordFree);
  CloseDataFile(fb);
  EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT"), before);
  const IsamCheckReport report = IsamCheckFile((program_ / "TESTFILE").string());
  EXPECT_TRUE(report.Ok());
  for (const std::string& note : report.notes)
    EXPECT_EQ(note.find("not listed"), std::string::npos) << "a record without its keys: " << note;

  OpenTestFile(fb);
  Integer reused = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, reused, MakeRecord("c1", "c2", "c3").data());
  EXPECT_TRUE(DataFileCallOK);
  EXPECT_EQ(reused, clashRef);
  EXPECT_TRUE(WithoutProgress(ui).empty()) << "a duplicate is no fatal error";
  EXPECT_FALSE(ProgramEndRequested());
}

// A station that dies in the middle of an addition outside save mode (its record written and key 1
// inserted under the file-block lock, nothing published) leaves TESTFILE refused with 10010; a0 was
// added and published before.
void LeaveAnAdditionCutShort() {
  ChildProcess station([](Channel&) {
    IsamInit(2, 8);
    IsamFileBlock* fb = nullptr;
    OpenDataFile(fb, "TESTFILE", kLength, kKeyCount, kKeys);
    Integer ref = 0;
    AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a0", "b0", "c0").data());
    IsamLockFileBlock(fb);
    IsamAddRecord(fb, ref, MakeRecord("a1", "b1", "c1").data());
    IsamInsertKey(fb, 1, ref, "a1");
    raise(SIGKILL);
    return 1;
  });
  ASSERT_EQ(station.Wait(), 128 + SIGKILL);
}

// The open of a file refused with 10010 offers its reindex: Yes reindexes it (the caller's key
// builder reading each record's keys), says so with the number of records every key lists and
// opens it, every record in use under all its keys; No ends the program with the boxes of a failed
// open, the second naming what mends the file (Yes at the next start first, then the command), which
// is left as it was.
TEST_F(DataFile, AFileRefusedWith10010IsReindexedOnYesAndItsMendNamedOnNo) {
  const std::string question = "10010: File defect, that can be corrected by reindexing\n" +
                               std::string("แฟ้มข้อมูล TESTFILE ไม่ได้ถูกปิดอย่างถูกต้อง เพราะโปรแกรมหยุดทำงานกลางคัน. "
                                           "ต้องการสร้างดัชนีของแฟ้มใหม่ (reindex) เดี๋ยวนี้?"_cp874);
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes);
    Afresh();
    LeaveAnAdditionCutShort();
    const std::string before = ReadBytes(program_ / "TESTFILE.DAT") + ReadBytes(program_ / "TESTFILE.IX");
    Start();
    RecordingUserInterface ui;
    ui.answers = {yes};
    IsamFileBlock* fb = nullptr;
    OpenQuietly(fb);
    EXPECT_EQ(DataFileCallOK, yes);
    std::vector<Entry> expected{{"question", QuestionDefaultYes, question}};
    if (yes) {
      // a0 and a1, whose record was written, both listed: the builder reads their keys.
      expected.push_back({"message", MessageKindInformation,
                          std::string("สร้างดัชนีของแฟ้มข้อมูล TESTFILE ใหม่เรียบร้อยแล้ว: ขณะนี้ดัชนีทุกตัวของแฟ้มอ้างถึงข้อมูลครบ 2 รายการ"_cp874)});
    } else {
      expected.push_back({"message", MessageKindError, "10010: File defect, that can be corrected by reindexing"});
      expected.push_back({"message", MessageKindError,
                          std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้.\nแก้ไขได้โดยตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"
                                      " (โปรแกรมจะสร้างดัชนีใหม่จากข้อมูลของทุกรายการ) หรือด้วยคำสั่ง isam reindex TESTFILE"
                                      " ในโฟลเดอร์ของบริษัท"_cp874)});
    }
    EXPECT_EQ(WithoutProgress(ui), expected);
    if (!yes) {
      EXPECT_EQ(ProgramExitCode(), 1);
      EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT") + ReadBytes(program_ / "TESTFILE.IX"), before);
      IsamExit();
      continue;
    }
    for (Integer keyNo = 1; keyNo <= kKeyCount; ++keyNo) {
      Integer ref = 0;
      FindDataKey(fb, keyNo, ref, std::string(1, static_cast<char>('a' + keyNo - 1)) + "0");
      EXPECT_TRUE(DataFileCallOK) << keyNo;
    }
    CloseDataFile(fb);
    IsamExit();
    const IsamCheckReport report = IsamCheckFile((program_ / "TESTFILE").string());
    EXPECT_TRUE(report.Ok()) << report.problems.front();
    EXPECT_FALSE(ProgramEndRequested());
  }
}

// An index that lost its key headers (removed, emptied, overwritten) and a save-mode journal that
// cannot be undone are offered the reindex too, the question naming the refusal and what the open
// met: Yes rebuilds the files (under the caller's key table, from every record; a journal kept aside
// as TESTFILE.JNL), No names the command (with that table where the index lost its headers), the
// data file left as it was.
TEST_F(DataFile, AFileTheReindexMendsIsOfferedItWithWhatTheOpenMet) {
  const std::string lostIndex(std::string_view("ดัชนีของแฟ้มข้อมูล TESTFILE หายไปหรือเสียหาย"_cp874));
  const std::string lostJournal(std::string_view("แฟ้มข้อมูล TESTFILE มีการแก้ไขที่ค้างอยู่ซึ่งย้อนกลับไม่ได้"_cp874));
  const std::string overwritten = "0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnop";
  const struct {
    const char* damage;
    const char* file;
    const std::string* bytes;   // nullptr: removed
    Integer code;
    const std::string& cause;
    const char* keyTable;       // after the command's file name
  } cases[] = {{"index removed", ".IX", nullptr, isam_error::RebuildNeeded, lostIndex, " 10:0 10:0 10:0"},
               {"index emptied", ".IX", &kEmpty, isam_error::ShortRead, lostIndex, " 10:0 10:0 10:0"},
               {"index overwritten", ".IX", &overwritten, isam_error::TooManyEntriesPerPage, lostIndex,
                " 10:0 10:0 10:0"},
               {"journal overwritten", ".DIA", &overwritten, isam_error::UndoFailed, lostJournal, ""}};
  for (const auto& c : cases) {
    for (const bool yes : {true, false}) {
      SCOPED_TRACE(std::string(c.damage) + (yes ? ", Yes" : ", No"));
      for (const char* ext : {".DAT", ".IX", ".DIA", ".JNL"})
        std::filesystem::remove(program_ / ("TESTFILE" + std::string(ext)));
      ResetProgramEnd();
      Start();
      IsamFileBlock* fb = nullptr;
      OpenTestFile(fb);
      Integer ref = 0;
      for (const std::string k : {"0", "1"}) AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a" + k, "b" + k, "c" + k).data());
      CloseDataFile(fb);
      IsamExit();
      const std::filesystem::path damaged = program_ / ("TESTFILE" + std::string(c.file));
      if (c.bytes == nullptr)
        std::filesystem::remove(damaged);
      else
        WriteBytes(damaged, *c.bytes);
      const std::string data = ReadBytes(program_ / "TESTFILE.DAT");
      Start();
      RecordingUserInterface ui;
      ui.answers = {yes};
      OpenQuietly(fb);
      EXPECT_EQ(DataFileCallOK, yes);
      const std::string refusal = IntToText(c.code) + ": " + IsamErrorText(c.code);
      const std::vector<Entry> shown = WithoutProgress(ui);
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0], (Entry{"question", QuestionDefaultYes,
                                 refusal + "\n" + c.cause +
                                     std::string(". ต้องการสร้างดัชนีของแฟ้มใหม่ (reindex) เดี๋ยวนี้?"_cp874)}));
      ASSERT_EQ(shown.size(), yes ? 2u : 3u);
      if (yes) {
        EXPECT_EQ(shown[1].text.rfind(std::string("สร้างดัชนีของแฟ้มข้อมูล TESTFILE ใหม่เรียบร้อยแล้ว: ขณะนี้ดัชนีทุกตัวของแฟ้มอ้างถึงข้อมูลครบ 2 รายการ"_cp874), 0), 0u)
            << shown[1].text;
        for (Integer keyNo = 1; keyNo <= kKeyCount; ++keyNo) {
          FindDataKey(fb, keyNo, ref, std::string(1, static_cast<char>('a' + keyNo - 1)) + "1");
          EXPECT_TRUE(DataFileCallOK) << keyNo;
        }
        CloseDataFile(fb);
        EXPECT_EQ(std::filesystem::exists(program_ / "TESTFILE.JNL"), c.code == isam_error::UndoFailed);
      } else {
        EXPECT_EQ(shown[1], (Entry{"message", MessageKindError, refusal}));
        EXPECT_EQ(shown[2], (Entry{"message", MessageKindError,
                                   std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้.\nแก้ไขได้โดยตอบ Yes เมื่อเปิดโปรแกรมครั้งต่อไป"
                                               " (โปรแกรมจะสร้างดัชนีใหม่จากข้อมูลของทุกรายการ) หรือด้วยคำสั่ง isam reindex TESTFILE"_cp874) +
                                       c.keyTable + std::string(" ในโฟลเดอร์ของบริษัท"_cp874)}));
        EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT"), data);
      }
      IsamExit();
    }
  }
}

// A data file cut short is asked about as what it is, before Yes: how many records it holds whole
// and how many known written lie beyond its end (up to the last one its index lists; a header's
// count that no index entry bears out is named as such, not as records; with the index gone too, as
// a copy cut off leaves it, that nothing can tell).  The backup is advised wherever records may be
// lost.  No leaves the files as they were; Yes keeps every whole record and names the rest, and
// calls the mend finished only where nothing that may have been written is left behind.
TEST_F(DataFile, ADataFileCutShortIsAskedAboutWithTheRecordsBeyondItsEnd) {
  const struct {
    const char* what;
    Integer keep;         // whole records left of 30
    Integer counted;      // the header's count written over it (0: as the adds left it)
    const char* beyond;   // what the question says of the records beyond the end
    bool indexRemoved = false;
  } cases[] = {
      {"cut after record 20", 20, 0, "และมีข้อมูลอีก 10 รายการอยู่เลยท้ายแฟ้มไปแล้ว"},
      {"cut after record 29", 29, 0, "และมีข้อมูลอีก 1 รายการอยู่เลยท้ายแฟ้มไปแล้ว"},
      {"whole, a header counting two billion", 30, 2147483647,
       "ส่วนหัวของแฟ้มนับไว้อีก 2,147,483,617 รายการเลยท้ายแฟ้ม ซึ่งไม่มีดัชนีใดอ้างถึง"},
      {"cut after record 20, a header counting two billion", 20, 2147483647,
       "และมีข้อมูลอีก 10 รายการอยู่เลยท้ายแฟ้มไปแล้ว"},
      {"cut after record 20, its index removed", 20, 0,
       "ส่วนหัวของแฟ้มนับไว้อีก 10 รายการเลยท้ายแฟ้ม แต่ดัชนีอ่านไม่ได้", true},
  };
  const std::string backup = std::string("ควรตอบ No แล้วนำแฟ้มจากข้อมูลสำรองมาใช้แทน"_cp874);
  for (const auto& c : cases) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
      Afresh();
      Start();
      IsamFileBlock* fb = nullptr;
      OpenTestFile(fb);
      Integer ref = 0;
      for (int i = 0; i < 30; ++i) {
        const std::string k = std::to_string(i);
        AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a" + k, "b" + k, "c" + k).data());
      }
      CloseDataFile(fb);
      IsamExit();
      std::string data = ReadBytes(program_ / "TESTFILE.DAT");
      data.resize(static_cast<size_t>((c.keep + 1) * kLength));
      if (c.counted != 0) std::memcpy(data.data() + 8, &c.counted, 4);
      WriteBytes(program_ / "TESTFILE.DAT", data);
      if (c.indexRemoved) std::filesystem::remove(program_ / "TESTFILE.IX");
      Start();
      RecordingUserInterface ui;
      ui.answers = {yes};
      OpenQuietly(fb);
      EXPECT_EQ(DataFileCallOK, yes);
      const std::vector<Entry> shown = WithoutProgress(ui);
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown[0].call, "question");
      const std::string& question = shown[0].text;
      EXPECT_EQ(question.rfind("10010: File defect, that can be corrected by reindexing\n" +
                                   std::string("แฟ้มข้อมูล TESTFILE.DAT สั้นกว่าที่ส่วนหัวของแฟ้มระบุ"_cp874),
                               0),
                0u)
          << question;
      const std::string held = std::string("แฟ้มมีข้อมูลครบ "_cp874) + IntToText(c.keep) + std::string(" รายการ"_cp874);
      EXPECT_NE(question.find(held), std::string::npos) << question;
      EXPECT_NE(question.find(std::string(Utf8ToCp874(c.beyond))), std::string::npos) << question;
      EXPECT_EQ(question.find(std::string("โปรแกรมหยุดทำงานกลางคัน"_cp874)), std::string::npos) << question;
      EXPECT_EQ(question.find(backup) != std::string::npos, c.keep < 30) << question;
      if (!yes) {
        EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT"), data);
        IsamExit();
        continue;
      }
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_NE(shown[1].text.find(std::string("อ้างถึงข้อมูลครบ "_cp874) + IntToText(c.keep)), std::string::npos)
          << shown[1].text;
      EXPECT_EQ(shown[1].text.find(std::string("เรียบร้อยแล้ว"_cp874)) != std::string::npos, c.keep == 30) << shown[1].text;
      EXPECT_EQ(shown[1].kind, c.keep == 30 ? MessageKindInformation : MessageKindWarning);
      EXPECT_EQ(shown[1].text.find(std::string("แต่นำข้อมูลกลับมาได้ไม่ครบ"_cp874)) != std::string::npos, c.keep < 30)
          << shown[1].text;
      if (c.keep < 30) {
        const std::string records = c.keep == 29 ? "record 30" : "records " + std::to_string(c.keep + 1) + "..30";
        EXPECT_NE(shown[1].text.find("not restored: " + records + ": beyond the end of the data file"),
                  std::string::npos)
            << shown[1].text;
      }
      CloseDataFile(fb);
      IsamExit();
    }
  }
}

// A data file cut inside its header holds nothing a mend can read: the open names the file, its
// size, and that only a backup restores it, asks nothing and changes nothing.
TEST_F(DataFile, ADataFileCutInsideItsHeaderIsNamedWithItsOnlyMend) {
  for (const size_t size : {size_t{0}, size_t{10}, size_t{20}}) {
    SCOPED_TRACE(size);
    Afresh();
    Start();
    IsamFileBlock* fb = nullptr;
    OpenTestFile(fb);
    Integer ref = 0;
    AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a", "b", "c").data());
    CloseDataFile(fb);
    IsamExit();
    const std::string data = ReadBytes(program_ / "TESTFILE.DAT").substr(0, size);
    WriteBytes(program_ / "TESTFILE.DAT", data);
    const std::string index = ReadBytes(program_ / "TESTFILE.IX");
    Start();
    RecordingUserInterface ui;
    ui.answers = {true};
    OpenQuietly(fb);
    EXPECT_FALSE(DataFileCallOK);
    EXPECT_EQ(ProgramExitCode(), 1);
    const std::vector<Entry> shown = WithoutProgress(ui);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].call, "message");
    EXPECT_EQ(shown[1], (Entry{"message", MessageKindError,
                               std::string("ไม่สามารถเปิดแฟ้มข้อมูล TESTFILE ได้.\nแฟ้ม TESTFILE.DAT มีขนาดเพียง "_cp874) +
                                   std::to_string(size) +
                                   std::string(" byte(s) สั้นกว่าส่วนหัวของแฟ้ม (21 byte(s)) แฟ้มถูกตัดขาดจนไม่เหลือส่วนที่อ่านได้"
                                               " การสร้างดัชนีใหม่ (reindex) แก้ไขไม่ได้: ต้องนำแฟ้ม TESTFILE.DAT และ"
                                               " TESTFILE.IX จากข้อมูลสำรอง (backup) มาใช้แทนเท่านั้น"_cp874)}));
    EXPECT_EQ(ReadBytes(program_ / "TESTFILE.DAT"), data);
    EXPECT_EQ(ReadBytes(program_ / "TESTFILE.IX"), index);
    IsamExit();
  }
}

// A reindex (one that reads every record's keys, as the payroll tool's) killed after it wrote its
// copies and before it put them in place leaves copies it marked as its own: the recovery of saved
// copies puts them in place at the next open without a question (that question's advice fits a
// repair's copies), removes the mark, and the file opens.
TEST_F(DataFile, AReindexCutShortIsFinishedWithoutAQuestionAtTheNextOpen) {
  LeaveAnAdditionCutShort();
  ChildProcess reindex([](Channel&) {
    class KilledPuttingTheIndexInPlace final : public PlatformPassThrough {
      DWORD Replace(const std::string& from, const std::string& to) override {
        if (to.ends_with(".IX")) raise(SIGKILL);
        return PlatformPassThrough::Replace(from, to);
      }
    } env;
    IsamSetEnv(&env);
    IsamReindexReport report;
    const IsamKeyDeriver keys = [](const Byte* record) {
      std::vector<std::string> texts;
      for (SmallInt k = 1; k <= kKeyCount; ++k) texts.push_back(RecordKey(record, k));
      return std::optional<std::vector<std::string>>(std::move(texts));
    };
    IsamReindexFile("TESTFILE", keys, {}, report);
    return 1;
  });
  ASSERT_EQ(reindex.Wait(), 128 + SIGKILL);
  ASSERT_TRUE(std::filesystem::exists(program_ / "TESTFILE.SAV"));
  ASSERT_TRUE(std::filesystem::exists(program_ / "TESTFILE.IX~"));
  Start();
  RecordingUserInterface ui;
  IsamFileBlock* fb = nullptr;
  OpenTestFile(fb);
  EXPECT_TRUE(WithoutProgress(ui).empty()) << WithoutProgress(ui).front().call;
  Integer ref = 0;
  FindDataKey(fb, 3, ref, "c0");
  EXPECT_TRUE(DataFileCallOK);
  CloseDataFile(fb);
  IsamExit();
  EXPECT_TRUE(IsamCheckFile((program_ / "TESTFILE").string()).Ok());
  for (const char* left : {".SAV", ".IX~", ".RMK"}) EXPECT_FALSE(std::filesystem::exists(program_ / ("TESTFILE" + std::string(left)))) << left;
}

// A key builder that gives key 1 another text every time it is asked, so that the key inserted
// first cannot be found again when an add is undone.
int builds = 0;
std::string DriftingKey(const void* record, SmallInt keyNo) {
  return keyNo == 1 ? "d" + std::to_string(++builds) : RecordKey(record, keyNo);
}

TEST_F(DataFile, AKeyThatCannotBeRemovedWhenAnAddIsUndoneIsFatal) {
  Start();
  IsamFileBlock* fb = nullptr;
  OpenTestFile(fb);
  Integer ref = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a1", "a2", "a3").data());
  RecordingUserInterface ui;
  testing::internal::CaptureStdout();
  AddDataRecord(fb, DriftingKey, kKeyCount, ref, MakeRecord("", "a2", "b3").data());
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(IsamErrorCode, 10230) << "the cause of the failed add";
  EXPECT_EQ(WithoutProgress(ui), (std::vector<Entry>{{"message", MessageKindError, "10220: Key to delete was not found"},
                                                     {"message", MessageKindError, ""}}));
  EXPECT_EQ(ProgramExitCode(), 1);
  CloseDataFile(fb);
}

// An add whose file-block lock meets a file server this machine has lost fails with the lock's own
// 9564 ("File server not reachable"), asking nothing: it went on without the lock and failed with
// 10398 ("Fileblock must be locked"), which an import then gave as the reason of every row left.
TEST_F(DataFile, AnAddWhoseLockMeetsALostServerIsToldTheServerIsGone) {
  NetworkMounts mounts(program_.string(), 1);
  if (!mounts.Mounted()) GTEST_SKIP() << mounts.SkipReason();
  Start();
  IsamFileBlock* fb = nullptr;
  OpenTestFile(fb, mounts.Mount(0) + "/LOST");
  Integer ref = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a1", "a2", "a3").data());
  ASSERT_TRUE(DataFileCallOK) << IsamErrorCode;
  mounts.Lose(0, true);
  RecordingUserInterface ui;
  AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("b1", "b2", "b3").data());
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(IsamErrorCode, isam_error::ServerNotReachable);
  EXPECT_TRUE(WithoutProgress(ui).empty()) << "no lock question";
  IsamCloseFileBlock(fb);
}

TEST_F(DataFile, PutRewritesALiveRecordAndASearchMissIsQuiet) {
  Start();
  RecordingUserInterface ui;
  IsamFileBlock* fb = nullptr;
  OpenTestFile(fb);
  Integer ref = 0;
  AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("a1", "a2", "a3").data());
  Record changed = MakeRecord("a1", "a2", "a3");
  changed[kLength - 1] = 0x5A;
  PutDataRecord(fb, ref, changed.data());
  EXPECT_TRUE(DataFileCallOK);
  EXPECT_EQ(PutStatus, 0);
  Integer found = 0;
  FindDataKey(fb, 3, found, "a3");
  ASSERT_TRUE(DataFileCallOK);
  Record read{};
  GetDataRecord(fb, found, read.data());
  EXPECT_TRUE(DataFileCallOK);
  EXPECT_EQ(read, changed);
  FindDataKey(fb, 1, found, "zz");
  EXPECT_FALSE(DataFileCallOK);
  EXPECT_EQ(IsamErrorCode, 10200);
  EXPECT_TRUE(WithoutProgress(ui).empty());
  CloseDataFile(fb);
}

// An add, and an open (the opening lock waits while the Fileblock lock is held: 10355), that meet
// another station's lock are retried silently for a bounded time and then asked about.  (An open
// was fatal at once: "cannot open data file".)
TEST_F(DataFile, WithAnotherStationHoldingTheLockTheUserDecidesAfterABoundedWait) {
  for (const bool open : {false, true}) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(open ? "open" : "add") + (yes ? ", Yes" : ", No"));
      const std::string name = (program_ / ((open ? "OPEN" : "ADD") + std::string(yes ? "YES" : "NO"))).string();
      ChildProcess holder([&](Channel& channel) { return HoldFileBlockLock(channel, name); });
      Start();
      IsamFileBlock* fb = nullptr;
      OpenTestFile(fb, name);
      holder.Send(kGo);
      ASSERT_EQ(holder.Receive(), kLocked);

      RecordingUserInterface ui;
      ui.answers = {yes};
      if (yes) ui.beforeAnswer = [&] {
        holder.Send(kRelease);
        ASSERT_EQ(holder.Receive(), kReleased);
      };
      const UInt64 start = clock_.TickCount();
      IsamFileBlock* second = nullptr;
      Integer ref = 0;
      if (open) OpenDataFile(second, name, kLength, kKeyCount, kKeys);
      else AddDataRecord(fb, RecordKey, kKeyCount, ref, MakeRecord("k1", "k2", "k3").data());
      EXPECT_EQ(DataFileCallOK, yes);
      EXPECT_EQ(WithoutProgress(ui).size(), 1u) << "one question";
      EXPECT_GE(clock_.TickCount() - start, 2000u);
      EXPECT_LT(clock_.TickCount() - start, 10000u) << "bounded on the clock";
      EXPECT_EQ(ProgramExitCode(), yes ? 0 : 1);
      if (!yes) {
        holder.Send(kRelease);
        ASSERT_EQ(holder.Receive(), kReleased);
      }
      if (second) CloseDataFile(second);
      Integer found = 0;
      FindDataKey(fb, 1, found, "k1");
      EXPECT_EQ(DataFileCallOK, yes && !open) << "No adds nothing";
      holder.Send(kEnd);
      EXPECT_EQ(holder.Wait(), 0);
      CloseDataFile(fb);
      IsamExit();
      ResetProgramEnd();
    }
  }
}

}  // namespace
