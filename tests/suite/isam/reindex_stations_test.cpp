// A reindex beside the stations of every mode: a station whose open met what a reindex leaves for a
// moment (the old data file marked refused, a file held without sharing) is not told of damage
// when the reindex ended before it looked, but opens the sound file; a reindex that finds stations
// in says so (10360, with the line that says why) and changes nothing, not even a save-mode journal
// a station is writing.
#include <gtest/gtest.h>

#include <cstdio>

#include "isam_test_support.h"
#include "platform/os/files/file.h"
#include "platform/os/system/clock.h"
#include "suite/isam/reindex/isam_reindex.h"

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
