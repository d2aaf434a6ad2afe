// Stations as separate processes on one file in network mode.  Two read at once, each under the
// read lock of its own slot.  Eight work at once: each adds its own records, then deletes and
// rewrites a random share of them, retrying lock conflicts as the suite's wrapper does; afterwards
// exactly the expected records exist, every key lists exactly their keys, and the file checks.
// The eight run in one folder, and split over two machines of a file server (two mounts of the test
// network file system, tools/netmount), with and without save mode; with that file system's
// coherence points left out, the same run must fail: stale client caches are caught.
//
// PR_ISAM_FULL=1 runs the full counts (5,000 adds a station) instead of the quick ones.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <memory>
#include <set>

#include "isam_test_support.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/random.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"
#include "tests/support/os/child_process.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr Integer kRaceRecordLength = 48;
constexpr int kProcesses = 8;
using EntrySet = std::set<std::pair<std::string, Integer>>;

// Repeats `op` while it fails with a lock conflict (error class 2), as the wrapper does, for a
// bounded number of attempts (each lock attempt of the engine waits for its holder already): a
// station that stale caches keep from ever opening or locking gives up instead of hanging.
template <class F> bool Retry(F op, int attempts = 2000) {
  for (int i = 0; i < attempts; ++i) {
    op();
    if (IsamLastOK) return true;
    if (IsamErrorClass() != 2) return false;
  }
  return false;
}

struct Plan {
  // What process p does with its record i: 0 keep, 1 delete, 2 rewrite (new name).
  static int Fate(int round, int p, int i) {
    RandomSource rnd(static_cast<UInt64>(round * 1000 + p * 100000 + i));
    const int r = rnd.Random(10);
    return r < 3 ? 1 : r < 5 ? 2 : 0;
  }
  static std::string Code(int round, int p, int i) { return "R" + std::to_string(round) + "P" + std::to_string(p) + "-" + std::to_string(i); }
  static std::string Name(int i, bool rewritten) { return (rewritten ? "r" : "n") + std::to_string(i % 50); }
  static std::string Record(const std::string& code, const std::string& name) { return MakeRecord(kRaceRecordLength, code + "|" + name); }
};

int Worker(const std::string& base, bool save, bool engineCoherent, int round, int p, int count, Channel& ch) {
  Randomize();
  FaultEnv env;
  if (!engineCoherent) env.SetOtherMachines(FaultEnv::OtherMachines::Hidden);
  EngineScope engine(2, 500);
  IsamFileBlock* fb = nullptr;
  // An open waits for another's opening lock itself; it fails again and again only when it takes
  // the file for one nobody has open (a stale size of the dialog file).
  if (!Retry([&] { IsamOpenFileBlock(fb, base, false, false, save, true); }, 50)) return 10;
  ch.Send(IsamStationNumber(fb));
  // All eight stay open until every one has its number: only stations open together must differ.
  if (ch.Receive() == kChannelClosed) return 20;
  std::vector<Integer> refs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string code = Plan::Code(round, p, i), name = Plan::Name(i, false);
    if (!Retry([&] { IsamLockFileBlock(fb); })) return 11;
    IsamAddRecord(fb, refs[static_cast<size_t>(i)], Plan::Record(code, name).data());
    if (IsamLastOK) IsamInsertKey(fb, 1, refs[static_cast<size_t>(i)], code);
    if (IsamLastOK) IsamInsertKey(fb, 2, refs[static_cast<size_t>(i)], name);
    if (!IsamLastOK) return 12;
    IsamUnlockFileBlock(fb);
    if (!IsamLastOK) return 13;
  }
  for (int i = 0; i < count; ++i) {
    const int fate = Plan::Fate(round, p, i);
    if (fate == 0) continue;
    const Integer ref = refs[static_cast<size_t>(i)];
    const std::string code = Plan::Code(round, p, i);
    if (fate == 2 && !Retry([&] { IsamLockRecord(fb, ref); })) return 14;
    if (!Retry([&] { IsamLockFileBlock(fb); })) return 15;
    if (fate == 1) {
      IsamRemoveKey(fb, 1, ref, code);
      if (IsamLastOK) IsamRemoveKey(fb, 2, ref, Plan::Name(i, false));
      if (IsamLastOK) IsamFreeRecord(fb, ref);
    } else {
      std::string stored(kRaceRecordLength, '\0');
      IsamReadRecord(fb, ref, stored.data(), true);
      if (IsamLastOK && stored != Plan::Record(code, Plan::Name(i, false))) return 16;
      if (IsamLastOK) IsamRemoveKey(fb, 2, ref, Plan::Name(i, false));
      if (IsamLastOK) IsamInsertKey(fb, 2, ref, Plan::Name(i, true));
      if (IsamLastOK) IsamWriteRecord(fb, ref, Plan::Record(code, Plan::Name(i, true)).data(), true);
    }
    if (!IsamLastOK) return 17;
    IsamUnlockFileBlock(fb);
    if (fate == 2) IsamUnlockRecord(fb, ref);
    if (!IsamLastOK) return 18;
  }
  IsamCloseFileBlock(fb);
  return IsamLastOK ? 0 : 19;
}

// The child stops in the middle of its read (its slot's read lock held) until the parent, another
// station, has read the same record.
TEST(TwoStations, ReadAtOnce) {
  TempFolder dir;
  const std::string base = dir / "TWO";
  const std::string record = MakeRecord(kRaceRecordLength, "shared");
  {
    EngineScope engine(0, 8);
    ASSERT_TRUE(CreateFile(base, kRaceRecordLength, {{12, 0}, {4, 1}}));
    IsamFileBlock* fb = OpenFile(base);
    Integer ref = 0;
    IsamAddRecord(fb, ref, record.data());
    IsamCloseFileBlock(fb);
    ASSERT_EQ(ref, 1);
  }
  ChildProcess child([&](Channel& ch) {
    Randomize();
    FaultEnv env;
    EngineScope engine(2, 500);
    IsamFileBlock* fb = OpenFile(base, false, true);
    if (!fb) return 10;
    ch.Send(IsamStationNumber(fb));
    ch.Receive();   // the parent has opened the file too
    env.BeforeNextRead(".DAT", [&] {
      ch.Send(1);
      ch.Receive();
    });
    std::string read(kRaceRecordLength, '\0');
    IsamReadRecord(fb, 1, read.data(), false);
    if (!IsamLastOK || read != record) return 11;
    IsamCloseFileBlock(fb);
    return IsamLastOK ? 0 : 12;
  });
  const DWORD childStation = child.Receive();
  ASSERT_NE(childStation, kChannelClosed);
  Randomize();
  EngineScope engine(2, 500);
  IsamFileBlock* fb = OpenFile(base, false, true);
  ASSERT_NE(fb, nullptr) << IsamErrorCode;
  EXPECT_NE(static_cast<DWORD>(IsamStationNumber(fb)), childStation);
  child.Send(0);
  ASSERT_EQ(child.Receive(), 1u);
  // The child is inside its read: its slot (one byte, two keys) is locked.
  std::unique_ptr<IsamIoFile> dia;
  ASSERT_EQ(PlatformIsamEnv().Open(base + ".DIA", IsamAccess::ReadWrite, true, dia), ERROR_SUCCESS);
  EXPECT_EQ(dia->Lock(3 + childStation, 1), ERROR_LOCK_VIOLATION);
  std::string read(kRaceRecordLength, '\0');
  IsamReadRecord(fb, 1, read.data(), false);
  EXPECT_TRUE(IsamLastOK) << IsamErrorCode;
  EXPECT_EQ(read, record);
  child.Send(0);
  EXPECT_EQ(child.Wait(), 0);
  IsamCloseFileBlock(fb);
  dia->Close();
}

// Where the eight stations work, and how much.
struct Placement {
  const char* name;
  int machines;       // 0: one local folder; else mounts of the test network file system
  bool coherent;      // the mounts keep their coherence points
  bool engineCoherent;  // the engine knows the mounts for network mounts
  bool save;
  int counts[3];      // records each station adds in each round
  int fullCounts[3];  // the same with PR_ISAM_FULL=1
};

std::ostream& operator<<(std::ostream& out, const Placement& p) { return out << p.name; }

// Runs the three rounds with station p working on bases[p % bases.size()] and judging the file
// through `judged` (the same file, reached directly); "" when nothing went wrong, else what did.
std::string RunEightStations(const std::vector<std::string>& bases, const std::string& judged, const Placement& pl) {
  const bool full = std::getenv("PR_ISAM_FULL") != nullptr;
  std::map<std::string, std::string> expected;   // code -> record
  for (int round = 0; round < 3; ++round) {
    const int count = full ? pl.fullCounts[round] : pl.counts[round];
    const std::string at = "round " + std::to_string(round) + ": ";
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int p = 0; p < kProcesses; ++p)
      children.push_back(std::make_unique<ChildProcess>([&, p](Channel& ch) {
        return Worker(bases[static_cast<size_t>(p) % bases.size()], pl.save, pl.engineCoherent, round, p, count, ch);
      }));
    std::set<DWORD> stations;
    std::vector<ChildProcess*> opened;   // a station that could not open has ended already
    for (auto& c : children)
      if (const DWORD station = c->Receive(); station != kChannelClosed) {
        stations.insert(station);
        opened.push_back(c.get());
      }
    for (ChildProcess* c : opened) c->Send(1);
    std::string failures;
    if (stations.size() != opened.size()) failures += at + "two stations drew one number; ";
    for (int p = 0; p < kProcesses; ++p)
      if (const int status = children[static_cast<size_t>(p)]->Wait(); status != 0)
        failures += at + "station " + std::to_string(p) + " ended with " + std::to_string(status) + "; ";
    if (!failures.empty()) return failures;
    for (int p = 0; p < kProcesses; ++p)
      for (int i = 0; i < count; ++i) {
        const int fate = Plan::Fate(round, p, i);
        const std::string code = Plan::Code(round, p, i);
        if (fate != 1) expected[code] = Plan::Record(code, Plan::Name(i, fate == 2));
      }
    const IsamCheckReport report = IsamCheckFile(judged);
    if (!report.Ok()) return at + "isam check: " + report.problems.front();
    const RecordFileImage img = ReadRecordFile(judged);
    if (!img.faults.empty()) return at + "reader: " + img.faults.front();
    std::map<std::string, std::string> found;
    EntrySet codes, names;
    for (const auto& [ref, rec] : img.records) {
      const std::string text = rec.substr(4, rec.find('\0', 4) - 4);
      const std::string code = text.substr(0, text.find('|'));
      found[code] = rec;
      codes.insert({code, ref});
      names.insert({text.substr(text.find('|') + 1), ref});
    }
    if (found != expected)
      return at + std::to_string(found.size()) + " records, expected " + std::to_string(expected.size());
    if (EntrySet(img.keys[0].ordered.begin(), img.keys[0].ordered.end()) != codes) return at + "key 1 differs";
    if (EntrySet(img.keys[1].ordered.begin(), img.keys[1].ordered.end()) != names) return at + "key 2 differs";
  }
  return {};
}

class EightStations : public ::testing::TestWithParam<Placement> {};

TEST_P(EightStations, ConcurrentAddsDeletesAndRewritesLoseNothing) {
  const Placement& pl = GetParam();
  TempFolder dir;
  std::optional<NetworkMounts> mounts;
  std::string folder = dir.Path();
  std::vector<std::string> bases{dir / "RACE"};
  if (pl.machines > 0) {
    mounts.emplace(dir.Path(), pl.machines, pl.coherent);
    if (!mounts->Mounted()) GTEST_SKIP() << mounts->SkipReason();
    folder = mounts->Backing();
    bases.clear();
    for (int m = 0; m < pl.machines; ++m) bases.push_back(mounts->Mount(m) + "/RACE");
  }
  {
    EngineScope engine(0, 8);
    ASSERT_TRUE(CreateFile(folder + "/RACE", kRaceRecordLength, {{12, 0}, {4, 1}}));
  }
  const std::string verdict = RunEightStations(bases, folder + "/RACE", pl);
  if (pl.coherent && pl.engineCoherent) {
    EXPECT_EQ(verdict, "");
  } else {
    EXPECT_NE(verdict, "") << "stale client caches went unnoticed";
    std::cout << pl.name << ": caught: " << verdict << "\n";
  }
}

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, EightStations,
    ::testing::Values(
        Placement{"one folder", 0, true, true, false, {2000, 300, 300}, {5000, 1000, 1000}},
        Placement{"two machines", 2, true, true, false, {150, 50, 50}, {5000, 1000, 1000}},
        Placement{"two machines, save mode", 2, true, true, true, {40, 20, 20}, {5000, 1000, 1000}},
        Placement{"two machines whose clients skip coherence", 2, false, true, false, {150, 50, 50}, {150, 50, 50}},
        Placement{"two machines, engine blind to them", 2, true, false, false, {150, 50, 50}, {150, 50, 50}}),
    PlacementName);
}  // namespace
