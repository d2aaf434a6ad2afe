// A reindex beside the stations of every mode: a station whose open met what a reindex leaves for a
// moment (the old data file marked refused, a file held without sharing) is not told of damage
// when the reindex ended before it looked, but opens the sound file; a reindex that finds stations
// in says so (10360, with the line that says why) and changes nothing, not even a save-mode journal
// a station is writing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <map>
#include <thread>

#include "isam_test_support.h"
#include "platform/os/files/file.h"
#include "platform/os/system/clock.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/child_process.h"

namespace {
constexpr Integer kBesideLength = 40;
const std::vector<KeyTableEntry> kBesideKeys = {{8, 0}, {4, 1}};

std::string BesideRecord(int i) { return MakeRecord(kBesideLength, "C" + std::to_string(i) + "|G" + std::to_string(i % 3)); }

// Adds record i with its two keys (under the Fileblock lock where the station has one).
void AddBeside(IsamFileBlock* fb, int i) {
  const std::string record = BesideRecord(i);
  const auto keys = BarKeys(kBesideLength)(reinterpret_cast<const Byte*>(record.data()));
  Integer ref = 0;
  IsamAddRecord(fb, ref, record.data());
  for (int k = 0; k < 2; ++k) IsamInsertKey(fb, k + 1, ref, (*keys)[static_cast<size_t>(k)]);
}

// Twenty records, and the station area that a network station leaves (readers need one).
void SeedBeside(const std::string& base) {
  EngineScope engine(2, 8);
  ASSERT_TRUE(CreateFile(base, kBesideLength, kBesideKeys));
  IsamFileBlock* fb = OpenFile(base, false, true);
  IsamLockFileBlock(fb);
  for (int i = 1; i <= 20; ++i) AddBeside(fb, i);
  IsamUnlockFileBlock(fb);
  IsamCloseFileBlock(fb);
}

struct BesideStation {
  const char* name;
  bool network, readOnly, save;
};

constexpr BesideStation kBesideStations[] = {{"network writer", true, false, false},
                                 {"network reader", true, true, false},
                                 {"network save-mode writer", true, false, true},
                                 {"plain writer", false, false, false},
                                 {"plain save-mode writer", false, false, true}};

// The record file's three files, and a journal kept beside them (none: "").
std::string FilesOf(const std::string& base) {
  return ReadRawFile(base + ".DAT") + "|" + ReadRawFile(base + ".IX") + "|" + ReadRawFile(base + ".DIA") + "|" +
         ReadRawFile(base + ".JNL");
}

// A reindex ends between a station's refusal and its look at the reindex's mark: the station's open
// read the old data file that the reindex had marked refused while the reindex moved its copies in,
// or met a file the reindex held without sharing for a moment.  The station opens once more, finds
// the file sound and is told nothing; without that second open it reported 10010 (or 10140, 10355)
// about a sound file.
TEST(ReindexBesideStations, AStationThatMeetsAReindexAsItEndsOpensTheSoundFile) {
  enum class Left { MarkedDataFile, DialogFileHeld };
  FakeClock clock(46000.0);
  ScopedClock scoped(clock);
  for (const BesideStation& s : kBesideStations) {
    for (const Left left : {Left::MarkedDataFile, Left::DialogFileHeld}) {
      SCOPED_TRACE(std::string(s.name) + (left == Left::MarkedDataFile ? ", its data file marked" : ", a file held"));
      TempFolder dir;
      const std::string base = dir / "R";
      SeedBeside(base);
      FaultEnv env;
      File held;
      if (left == Left::MarkedDataFile) {
        // The reindex's copies, and the old data file it marked before it wrote them.
        WriteRawFile(base + ".NEWDAT", ReadRawFile(base + ".DAT"));
        WriteRawFile(base + ".NEWIX", ReadRawFile(base + ".IX"));
        PokeByte(base + ".DAT", 20, 1);
        env.BeforeNextRead(".DAT", [&] {
          std::rename((base + ".NEWIX").c_str(), (base + ".IX").c_str());
          std::rename((base + ".NEWDAT").c_str(), (base + ".DAT").c_str());
        });
      } else {
        ASSERT_EQ(held.Open(base + ".DIA", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING), 0u);
        // The station's first open meets the file held; by its look at the mark it is free.
        env.BeforeNextOpen(".DIA", [&] { env.BeforeNextOpen(".DIA", [&] { held.Close(); }); });
      }
      EngineScope engine(2, 8);
      const UInt64 start = clock.TickCount();
      IsamFileBlock* fb = nullptr;
      IsamOpenFileBlock(fb, base, s.readOnly, false, s.save, s.network);
      EXPECT_NE(fb, nullptr) << "told " << IsamErrorCode << " about a sound file";
      EXPECT_EQ(clock.TickCount() - start, 0u) << "it waited";
      if (fb) IsamCloseFileBlock(fb);
    }
  }
}

// Network stations of every mode (the suite's stations: its wrapper always opens with the network
// argument) open the file, find a record and close it again, over and over, while a reindex of the
// sound file is made again and again beside them: a station's open or find meets a running reindex
// as a lock conflict (10355, which it retries as the wrapper does), never as damage (10010 "File
// defect, that can be corrected by reindexing"), and every find finds the record; a reindex that
// finds the station in refuses (10360).  (1 of 300 `isam --net find` runs beside a reindex in a loop
// was told 10010: its network open, meeting the dialog file of one byte that a reindex leaves, fell
// back to a single-station open, which met the old data file the next reindex had marked.)  A
// single-station open holds its files without sharing, so any other program's open of them, the
// reindex's first looks at the files among them, refuses it (10140) by design: no such rows.  Both
// sides run on the clock, so that their lock waits spin instead of sleeping.
TEST(ReindexBesideStations, FindsBesideAReindexMadeAgainAndAgainAreNeverToldOfDamage) {
  constexpr int kReindexes = 40;
  constexpr DWORD kDone = 1;
  for (const BesideStation& s : kBesideStations) {
    if (!s.network) continue;
    SCOPED_TRACE(s.name);
    TempFolder dir;
    const std::string base = dir / "R";
    SeedBeside(base);
    ChildProcess reindexer([&](Channel& ch) {
      FakeClock clock(46000.0);
      ScopedClock scoped(clock);
      DWORD made = 0;
      for (int i = 0; i < kReindexes; ++i) {
        IsamReindexReport report;
        if (IsamReindexFile(base, BarKeys(kBesideLength), {}, report)) ++made;
        else if (IsamErrorCode != 10360) return 10;
      }
      ch.Send(kDone);
      ch.Send(made);
      return 0;
    });
    FakeClock clock(46000.0);
    ScopedClock scoped(clock);
    std::map<Integer, int> refusals;   // error -> times met (retried)
    int finds = 0;
    auto conflict = [&] {
      if (IsamLastOK || IsamErrorClass() != isam_class::Conflict) return false;
      ++refusals[IsamErrorCode];
      std::this_thread::yield();
      return true;
    };
    std::atomic<bool> done = false;
    std::thread waiter([&] { done = reindexer.Receive() == kDone; });
    while (!done && !HasFailure()) {
      EngineScope engine(2, 8);
      IsamFileBlock* fb = nullptr;
      do IsamOpenFileBlock(fb, base, s.readOnly, false, s.save, true);
      while (conflict());
      EXPECT_NE(fb, nullptr) << "the open was told " << IsamErrorCode << " beside a reindex of a sound file";
      if (!fb) break;
      Integer ref = 0;
      do IsamFindKey(fb, 1, ref, "C5");
      while (conflict());
      EXPECT_TRUE(IsamLastOK) << "the find was told " << IsamErrorCode << " beside a reindex of a sound file";
      finds += IsamLastOK;
      IsamCloseFileBlock(fb);
    }
    waiter.join();
    const DWORD made = reindexer.Receive();
    EXPECT_EQ(reindexer.Wait(), 0);
    std::cout << s.name << ": " << finds << " finds beside " << made << " reindexes made (of " << kReindexes
              << "); conflicts met:";
    for (const auto& [code, times] : refusals) std::cout << " " << code << " x" << times;
    std::cout << "\n";
  }
}

// A reindex while a station of each mode has the file open refuses with 10360, says why, and leaves
// every file as it was: a save-mode station's journal of the change it is making too (undoing it
// would take the change from under the station; keeping it as R.JNL would name a live change one
// that could not be undone).
TEST(ReindexBesideStations, AReindexBesideAStationRefusesAndChangesNothing) {
  FakeClock clock(46000.0);
  ScopedClock scoped(clock);
  for (const BesideStation& s : kBesideStations) {
    for (const bool changing : {false, true}) {
      if (changing && (s.readOnly || !s.save)) continue;
      SCOPED_TRACE(std::string(s.name) + (changing ? ", in the middle of a change" : ""));
      TempFolder dir;
      const std::string base = dir / "R";
      SeedBeside(base);
      EngineScope engine(2, 8);
      IsamFileBlock* station = nullptr;
      IsamOpenFileBlock(station, base, s.readOnly, false, s.save, s.network);
      ASSERT_NE(station, nullptr) << IsamErrorCode;
      if (changing) {
        IsamLockFileBlock(station);
        AddBeside(station, 21);
        ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      }
      const std::string before = FilesOf(base);
      IsamReindexReport report;
      EXPECT_FALSE(IsamReindexFile(base, BarKeys(kBesideLength), {}, report));
      EXPECT_EQ(IsamErrorCode, 10360);
      EXPECT_EQ(IsamErrorDetail,
                "other stations have the file open (or a program holds one of its files): a reindex needs it "
                "alone; try again when they have closed it");
      EXPECT_EQ(FilesOf(base), before);
      if (changing) IsamUnlockFileBlock(station);
      IsamCloseFileBlock(station);
      EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
    }
  }
}
}  // namespace
