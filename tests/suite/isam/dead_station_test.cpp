// A station that dies in the middle of a change, staged with real processes in network mode:
// station A (a child process) adds records, is held at a test point inside its second change and
// dies there (SIGKILL); stations B and C (this process) had the file open all along and carry on.
//
// Without save mode A has flagged the other stations and written its pages but not its data
// header, so OpenFlag is still 1: B and C refuse the file with 10010 at their next lock and read,
// so does every open, and none of them writes a byte.  In save mode the journal replaces the
// station area: the next station to lock rolls A's unfinished operation back and works on, and
// every change A finished is kept: the journal covers each addition, the record with its keys.
// And a new station that opens while A's journal waits beside an idle station (below).
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <set>
#include <string>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/random.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"
#include "tests/support/os/child_process.h"

namespace {
constexpr Integer kLength = 40;
constexpr DWORD kOpened = 1, kHeld = 2;

// A fresh file of the stations' record length and two keys, made by an engine of its own.
bool CreateStationFile(const std::string& base) {
  EngineScope engine(0, 8);
  return CreateFile(base, kLength, {{8, 0}, {1, 1}});
}

std::string Code(const std::string& station, int i) { return station + std::to_string(i); }

// Adds record `code` with its two keys under the Fileblock lock, as the wrapper does.
bool AddWithKeys(IsamFileBlock* fb, const std::string& code) {
  Integer ref = 0;
  IsamLockFileBlock(fb);
  if (IsamLastOK) IsamAddRecord(fb, ref, MakeRecord(kLength, code).data());
  if (IsamLastOK) IsamInsertKey(fb, 1, ref, code);
  if (IsamLastOK) IsamInsertKey(fb, 2, ref, code.substr(0, 1));
  const bool ok = IsamLastOK;
  IsamUnlockFileBlock(fb);
  return ok && IsamLastOK;
}

// Station A: three additions; the second dies at the test point, the second publication without
// save mode, the second commit in save mode (each addition, the record and its two keys under the
// Fileblock lock, is one change, committed at the lock's release).
int StationA(const std::string& base, bool save, Channel& ch) {
  Randomize();
  EngineScope engine(2, 500);
  IsamFileBlock* fb = OpenFile(base, save, true);
  if (!fb) return 10;
  const IsamPoint point = save ? IsamPoint::CommitBeforeJournalEnd : IsamPoint::PublishBeforeDataHeader;
  int reached = 0;
  SetTestPointHook([&](IsamPoint p) {
    if (p != point || ++reached != 2) return;
    ch.Send(kHeld);
    ch.Receive();   // held here until the test has looked at the files
    raise(SIGKILL);
  });
  ch.Send(kOpened);
  if (ch.Receive() == kChannelClosed) return 11;
  for (int i = 1; i <= 3; ++i)
    if (!AddWithKeys(fb, Code("A", i))) return 12;
  return 13;   // the second addition never returns
}

std::set<std::string> Codes(const RecordFileImage& img) {
  std::set<std::string> codes;
  for (const auto& [ref, rec] : img.records) codes.insert(rec.substr(4, rec.find('\0', 4) - 4));
  return codes;
}

std::string Files(const std::string& base) {
  return ReadRawFile(base + ".DAT") + "|" + ReadRawFile(base + ".IX") + "|" + ReadRawFile(base + ".DIA");
}

class DeadStation : public ::testing::TestWithParam<bool> {};

TEST_P(DeadStation, OthersRefuseTheFileOrRollTheChangeBack) {
  const bool save = GetParam();
  TempFolder dir;
  const std::string base = dir / "D";
  ASSERT_TRUE(CreateStationFile(base));
  FakeClock clock(0.0);   // B and C never wait: A holds no lock when they try
  ScopedClock scoped(clock);
  ScopedRandomSeed seed(3);
  ChildProcess a([&](Channel& ch) { return StationA(base, save, ch); });
  ASSERT_EQ(a.Receive(), kOpened);
  EngineScope engine(2, 500);
  IsamFileBlock* b = OpenFile(base, save, true);
  IsamFileBlock* c = OpenFile(base, save, true);
  ASSERT_TRUE(b && c) << IsamErrorCode;
  ASSERT_TRUE(AddWithKeys(b, "B1"));
  a.Send(0);
  ASSERT_EQ(a.Receive(), kHeld);
  const std::string held = Files(base);
  a.Send(0);   // A dies at the point
  EXPECT_EQ(a.Wait(), 128 + SIGKILL);

  Integer ref = 0;
  std::string rec(kLength, '\0');
  if (!save) {
    IsamLockFileBlock(b);
    EXPECT_EQ(IsamErrorCode, 10010);
    IsamFindKey(c, 1, ref, "A1");
    EXPECT_EQ(IsamErrorCode, 10010);
    IsamReadRecord(c, 1, rec.data(), false);
    EXPECT_EQ(IsamErrorCode, 10010);
    IsamLockFileBlock(c);
    EXPECT_EQ(IsamErrorCode, 10010);
    EXPECT_EQ(OpenFile(base, save, true), nullptr);
    EXPECT_EQ(IsamErrorCode, 10010);
    IsamCloseFileBlock(b);
    IsamCloseFileBlock(c);
    EXPECT_TRUE(IsamLastOK);
    EXPECT_TRUE(Files(base) == held) << "a station wrote over the unfinished change";
    IsamExit();
    IsamInit(0, 8);
    EXPECT_EQ(OpenFile(base), nullptr);
    EXPECT_EQ(IsamErrorCode, 10010);
    EXPECT_TRUE(Files(base) == held);
    EXPECT_EQ(ReadRecordFile(base).openFlag, 1);
    EXPECT_FALSE(IsamCheckFile(base).Ok());
    return;
  }
  ASSERT_TRUE(AddWithKeys(b, "B2")) << IsamErrorCode;
  IsamFindKey(c, 1, ref, "A1");
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
  IsamFindKey(c, 1, ref, "A2");
  EXPECT_EQ(IsamErrorCode, 10200);
  IsamCloseFileBlock(b);
  IsamCloseFileBlock(c);
  EXPECT_TRUE(IsamLastOK);
  const IsamCheckReport report = IsamCheckFile(base);
  EXPECT_TRUE(report.Ok()) << report.problems.front();
  const RecordFileImage img = ReadRecordFile(base);
  ASSERT_TRUE(img.faults.empty()) << img.faults.front();
  const std::set<std::string> expected = {"A1", "B1", "B2"};
  EXPECT_EQ(Codes(img), expected);
  std::set<std::string> keyed;
  for (const auto& [text, r] : img.keys[0].ordered) keyed.insert(text);
  EXPECT_EQ(keyed, expected);
}

INSTANTIATE_TEST_SUITE_P(SaveMode, DeadStation, ::testing::Values(false, true));

// A save-mode station A dies holding the Fileblock lock, its journal of a change written, while
// station B merely has the file open.  The next station to open, of any mode that writes, rolls A's
// change back under the Fileblock lock and goes on at once (it was refused with 10360 while B was
// in, and every later station with it); a reader, which cannot undo, waits at its open as long as
// for the opening lock, and at a read as long as for its read lock, for a writer to undo it, is then
// refused naming the journal (10430) where none came, and once a writer has opened reads the file as
// it was before A's change.  So it is where the files hold A's change half: its data header
// counting the record A added, the record itself not there (what a lost machine leaves whose client
// had sent part of the change, in an order of its own, or a power cut that kept part of what was
// not synced).  (Judged before the journal, those files were refused as damage, 10010, "File
// defect, that can be corrected by reindexing", by writers and readers alike.)
TEST(DeadSaveModeStation, TheNextStationToOpenRollsItsChangeBackAtOnce) {
  struct Newcomer {
    const char* name;
    bool save, readOnly;
  };
  const Newcomer newcomers[] = {{"a save-mode writer", true, false},
                                {"a writer outside save mode", false, false},
                                {"a reader", false, true}};
  for (const bool recordServed : {true, false}) {
    for (const Newcomer& n : newcomers) {
      SCOPED_TRACE(std::string(n.name) + (recordServed ? "" : ", A's record not on the server behind its header"));
      TempFolder dir;
      const std::string base = dir / "D";
      ASSERT_TRUE(CreateStationFile(base));
      FakeClock clock(0.0);
      ScopedClock scoped(clock);
      ScopedRandomSeed seed(5);
      ChildProcess a([&](Channel& ch) { return StationA(base, true, ch); });
      ASSERT_EQ(a.Receive(), kOpened);
      EngineScope engine(2, 500);
      IsamFileBlock* b = OpenFile(base, true, true);
      IsamFileBlock* reader = nullptr;
      IsamOpenFileBlock(reader, base, true, false, false, true);
      ASSERT_TRUE(b && reader) << IsamErrorCode;
      a.Send(0);
      ASSERT_EQ(a.Receive(), kHeld);
      a.Send(0);
      ASSERT_EQ(a.Wait(), 128 + SIGKILL);
      ASSERT_GT(ReadRawFile(base + ".DIA").size(), 1u) << "A's journal";
      if (!recordServed) {
        const auto size = std::filesystem::file_size(base + ".DAT");
        ASSERT_EQ(size, 3u * kLength) << "A's second record the last";
        std::filesystem::resize_file(base + ".DAT", size - kLength);
      }
      // A reader already in waits as long as for its read lock for a writer to undo it.
      Integer ref = 0;
      UInt64 start = clock.TickCount();
      IsamFindKey(reader, 1, ref, "A1");
      EXPECT_EQ(IsamErrorCode, 10430);
      EXPECT_EQ(clock.TickCount() - start, 704u) << "as long as for the read lock";

      IsamFileBlock* c = nullptr;
      start = clock.TickCount();
      IsamOpenFileBlock(c, base, n.readOnly, false, n.save, true);
      if (n.readOnly) {
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(IsamErrorCode, 10430);
        EXPECT_EQ(clock.TickCount() - start, 3008u) << "as long as for the opening lock";
        IsamFileBlock* writer = OpenFile(base, false, true);
        ASSERT_NE(writer, nullptr) << IsamErrorCode;
        IsamCloseFileBlock(writer);
        start = clock.TickCount();
        IsamOpenFileBlock(c, base, true, false, false, true);
      }
      ASSERT_NE(c, nullptr) << IsamErrorCode;
      EXPECT_EQ(clock.TickCount() - start, 0u) << "it waited";
      for (IsamFileBlock* station : {b, c, reader}) {
        IsamFindKey(station, 1, ref, "A1");
        EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
        IsamFindKey(station, 1, ref, "A2");
        EXPECT_EQ(IsamErrorCode, 10200);
      }
      if (!n.readOnly) {
        EXPECT_TRUE(AddWithKeys(c, "C1")) << IsamErrorCode;
      }
      IsamCloseFileBlock(c);
      IsamCloseFileBlock(b);
      IsamCloseFileBlock(reader);
      const IsamCheckReport report = IsamCheckFile(base);
      EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? report.unjudged : report.problems.front());
      const RecordFileImage img = ReadRecordFile(base);
      ASSERT_TRUE(img.faults.empty()) << img.faults.front();
      const std::set<std::string> expected =
          n.readOnly ? std::set<std::string>{"A1"} : std::set<std::string>{"A1", "C1"};
      EXPECT_EQ(Codes(img), expected);
      std::set<std::string> keyed;
      for (const auto& [text, r] : img.keys[0].ordered) keyed.insert(text);
      EXPECT_EQ(keyed, expected);
    }
  }
}
}  // namespace

namespace {
// The newcomer: opens (in save mode or not), killed at its `point`-th write to the dialog file while
// it puts right what a dead station left there; kFinished when it got through.
int Newcomer(const std::string& base, bool save, int point, Channel& ch) {
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  FaultEnv env;
  EngineScope engine(2, 500);
  env.Arm(FaultEnv::Fault::Kill, point, ".DIA");
  IsamFileBlock* fb = OpenFile(base, save, true);
  if (!fb) return 10;
  IsamCloseFileBlock(fb);
  ch.Send(kOpened);
  return 0;
}

// A station killed while it puts right the dialog file a dead station left (the journal of a
// save-mode change, or the one byte of a station killed at the journal's cut), at each of its writes
// to the dialog file in turn: the next station opens at once and finds the file as before the dead
// station's change.  (A writer killed after the write of its own slot, before the whole area's,
// left a dialog file of zeros up to that slot, which every open refused as a damaged journal, 10180,
// until a reindex that needs every station out.)
TEST(DeadSaveModeStation, AStationKilledPuttingItsDialogFileRightLeavesItToTheNext) {
  TempFolder dir;
  const std::string base = dir / "D";
  ASSERT_TRUE(CreateStationFile(base));
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  ScopedRandomSeed seed(7);
  {
    ChildProcess a([&](Channel& ch) { return StationA(base, true, ch); });
    ASSERT_EQ(a.Receive(), kOpened);
    a.Send(0);
    ASSERT_EQ(a.Receive(), kHeld);
    a.Send(0);
    ASSERT_EQ(a.Wait(), 128 + SIGKILL);
  }
  const std::string data = ReadRawFile(base + ".DAT"), index = ReadRawFile(base + ".IX");
  // A's second addition is whole in the files (it died before its journal's end): its journal
  // rolls it back; beside one byte it stays.
  const struct {
    const char* name;
    std::string dialog;
    std::set<std::string> codes;
  } left[] = {{"a dead station's journal", ReadRawFile(base + ".DIA"), {"A1"}},
              {"one byte", std::string(1, '\0'), {"A1", "A2"}}};
  ASSERT_GT(left[0].dialog.size(), 1u);
  for (const auto& [name, dialog, codes] : left) {
    for (const bool save : {true, false}) {
      for (int point = 1;; ++point) {
        SCOPED_TRACE(std::string(name) + (save ? ", save mode" : "") + ", killed at write " + std::to_string(point));
        WriteRawFile(base + ".DAT", data);
        WriteRawFile(base + ".IX", index);
        WriteRawFile(base + ".DIA", dialog);
        ChildProcess newcomer([&](Channel& ch) { return Newcomer(base, save, point, ch); });
        const bool through = newcomer.Receive() == kOpened;
        ASSERT_EQ(newcomer.Wait(), through ? 0 : 128 + SIGKILL);
        EngineScope engine(2, 500);
        const UInt64 start = clock.TickCount();
        IsamFileBlock* next = OpenFile(base, save, true);
        ASSERT_NE(next, nullptr) << IsamErrorCode;
        EXPECT_EQ(clock.TickCount() - start, 0u) << "it waited";
        IsamCloseFileBlock(next);
        const IsamCheckReport report = IsamCheckFile(base);
        EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? report.unjudged : report.problems.front());
        const RecordFileImage img = ReadRecordFile(base);
        ASSERT_TRUE(img.faults.empty()) << img.faults.front();
        EXPECT_EQ(Codes(img), codes);
        if (through) break;
      }
    }
  }
}
}  // namespace
