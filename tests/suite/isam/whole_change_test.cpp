// One change of a record with its keys, whole or absent, whatever moment its station is killed.
//
// A station (a child process) makes an acknowledged addition, then one change under the Fileblock
// lock (an addition: the record, key 1, key 2; a deletion: key 1, key 2, the record freed; a
// rewrite that changes key 2: its old text removed, the new one inserted, the record written; or the
// record written first, then its keys),
// and is killed (SIGKILL) at each write from the taking of the lock on, in turn (the journal's
// records and the pages inside every call in save mode, the release and the close that publish
// the change): plain, network, save and network with save mode.
// Then the documented recovery runs (the open that undoes a save-mode journal; the reindex of a
// file refused with 10010, its keys read from the records), and the file must hold every
// acknowledged record under both keys and the change whole or not at all, `isam check` finding no
// record that one key lists and the other does not.  And the same for a station adding record after
// record, killed from outside at random moments drawn over one addition's measured length.
// In network save mode once more beside an idle station that has the file open throughout: the
// recovery is then first a new station's open, which rolls the dead station's change back under the
// Fileblock lock and goes on at once, the idle station still in (it used to be refused with 10360
// until every station had closed).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/random.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "tests/support/os/child_process.h"

namespace {
constexpr Integer kLength = 40;
constexpr DWORD kAcknowledged = 1, kFinished = 2;

struct Mode {
  const char* name;
  Byte engine;   // 0 single station, 2 network
  bool save;
  bool network;  // the open's network argument
  bool idle = false;   // another station of the mode has the file open throughout, doing nothing
};

const Mode kModes[] = {{"plain", 0, false, false},
                       {"network", 2, false, true},
                       {"save mode", 0, true, false},
                       {"network, save mode", 2, true, true},
                       {"network, save mode, beside an idle station", 2, true, true, true}};

// What the file holds by content: code -> group (key 1 the code, key 2 the group).
using Content = std::map<std::string, std::string>;

std::string Record(const std::string& code, const std::string& group) { return MakeRecord(kLength, code + "|" + group); }

const IsamKeyDeriver Keys = BarKeys(kLength);

// A change: its three calls (on records the seed numbered 1..3; `ref` the number an addition got)
// and what it does to the content.
struct Change {
  const char* name;
  std::function<void(IsamFileBlock*, int, Integer& ref)> call;   // call 0, 1, 2
  std::function<void(Content&)> apply;
};

const Change kChanges[] = {
    {"add",
     [](IsamFileBlock* fb, int i, Integer& ref) {
       if (i == 0) IsamAddRecord(fb, ref, Record("C1", "g").data());
       else if (i == 1) IsamInsertKey(fb, 1, ref, "C1");
       else IsamInsertKey(fb, 2, ref, "g");
     },
     [](Content& c) { c["C1"] = "g"; }},
    {"delete",
     [](IsamFileBlock* fb, int i, Integer&) {
       if (i == 0) IsamRemoveKey(fb, 1, 2, "A2");
       else if (i == 1) IsamRemoveKey(fb, 2, 2, "b");
       else IsamFreeRecord(fb, 2);
     },
     [](Content& c) { c.erase("A2"); }},
    {"rewrite",
     [](IsamFileBlock* fb, int i, Integer&) {
       if (i == 0) IsamRemoveKey(fb, 2, 3, "c");
       else if (i == 1) IsamInsertKey(fb, 2, 3, "z");
       else IsamWriteRecord(fb, 3, Record("A3", "z").data(), false);
     },
     [](Content& c) { c["A3"] = "z"; }},
    {"rewrite first, then keys",
     [](IsamFileBlock* fb, int i, Integer&) {
       if (i == 0) IsamWriteRecord(fb, 3, Record("A3", "z").data(), false);
       else if (i == 1) IsamRemoveKey(fb, 2, 3, "c");
       else IsamInsertKey(fb, 2, 3, "z");
     },
     [](Content& c) { c["A3"] = "z"; }},
};

bool AddWithKeys(IsamFileBlock* fb, const std::string& code, const std::string& group) {
  Integer ref = 0;
  IsamLockFileBlock(fb);
  if (IsamLastOK) IsamAddRecord(fb, ref, Record(code, group).data());
  if (IsamLastOK) IsamInsertKey(fb, 1, ref, code);
  if (IsamLastOK) IsamInsertKey(fb, 2, ref, group);
  const bool ok = IsamLastOK;
  IsamUnlockFileBlock(fb);
  return ok && IsamLastOK;
}

// The seed: A1..A3 in groups a, b, c (records 1..3), written by a station that closed.
Content Seed(const std::string& base) {
  EngineScope engine(0, 8);
  EXPECT_TRUE(CreateFile(base, kLength, {{4, 0}, {2, 1}}));
  IsamFileBlock* fb = OpenFile(base);
  Content c;
  for (const auto& [code, group] : {std::pair{"A1", "a"}, {"A2", "b"}, {"A3", "c"}}) {
    EXPECT_TRUE(AddWithKeys(fb, code, group));
    c[code] = group;
  }
  IsamCloseFileBlock(fb);
  return c;
}

// The station: an acknowledged addition of B1 (flushed), then the change, killed at its `point`-th
// write counted from the taking of the Fileblock lock.  Reports kFinished and the number of those
// writes when it got through.
int Station(const std::string& base, const Mode& m, const Change& change, int point, Channel& ch) {
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  FaultEnv env;
  EngineScope engine(m.engine, 8);
  IsamFileBlock* fb = OpenFile(base, m.save, m.network);
  // Single station, a change is written back by a flush (the suite's wrapper flushes after each).
  if (!fb || !AddWithKeys(fb, "B1", "b")) return 10;
  IsamFlushFileBlock(fb);
  ch.Send(kAcknowledged);
  if (m.idle && ch.Receive() == kChannelClosed) return 13;   // the idle station has opened
  env.Arm(FaultEnv::Fault::Kill, point);
  IsamLockFileBlock(fb);
  Integer ref = 0;
  for (int i = 0; i < 3; ++i) {
    change.call(fb, i, ref);
    if (!IsamLastOK) return 11;
  }
  IsamUnlockFileBlock(fb);
  IsamCloseFileBlock(fb);
  if (!IsamLastOK) return 12;
  ch.Send(kFinished);
  ch.Send(static_cast<DWORD>(env.Writes()));
  return 0;
}

// The content of a sound file, each record under both its keys; a fault otherwise.
std::string ReadContent(const std::string& base, Content& content) {
  const IsamCheckReport report = IsamCheckFile(base);
  if (!report.Ok()) return "isam check: " + report.problems.front();
  const RecordFileImage img = ReadRecordFile(base);
  if (!img.faults.empty()) return "reader: " + img.faults.front();
  std::set<std::pair<std::string, Integer>> keys[2], expected[2];
  for (int k = 0; k < 2; ++k) keys[k].insert(img.keys[static_cast<size_t>(k)].ordered.begin(), img.keys[static_cast<size_t>(k)].ordered.end());
  for (const auto& [ref, record] : img.records) {
    const auto texts = Keys(reinterpret_cast<const Byte*>(record.data()));
    if (!texts) return "record " + std::to_string(ref) + " is none the stations wrote";
    content[(*texts)[0]] = (*texts)[1];
    for (int k = 0; k < 2; ++k) expected[k].insert({(*texts)[static_cast<size_t>(k)], ref});
  }
  if (keys[0] != expected[0] || keys[1] != expected[1]) return "the keys do not list the records as they hold them";
  return "";
}

// Whether the reindex's report names nothing but the record under way (1-based; 0 for none) cut
// short by the end of the data file.  A kill cuts one write short where it crosses a page of the
// system's cache (the kernel stops copying at the page boundary once the signal is pending), so a
// record that straddles one is found cut: that addition was never acknowledged, and the reindex
// rightly drops it and says so.
bool OnlyTheRecordUnderWayCut(const IsamReindexReport& report, Integer underWay) {
  if (report.notRestored.empty()) return true;
  const std::string cut = "record " + std::to_string(underWay) + ": cut short by the end of the data file (";
  return underWay > 0 && report.notRestored.size() == 1 && report.notRestored.front().starts_with(cut);
}

// Recovers the file as the docs say and judges it; "" when the promise held.  `underWay` is the
// record number of an addition the kill may have cut short (0 when the change adds no record at
// the data file's end).
std::string Recover(const std::string& base, const Mode& m, const Content& before, const Content& after,
                    bool& reindexed, Integer underWay = 0) {
  EngineScope engine(0, 8);
  IsamFileBlock* fb = OpenFile(base, m.save);
  reindexed = !fb && IsamErrorCode == 10010 && !m.save;
  if (reindexed) {
    IsamReindexReport report;
    if (!IsamReindexFile(base, Keys, {}, report)) return "reindex failed with " + std::to_string(IsamErrorCode);
    if (!OnlyTheRecordUnderWayCut(report, underWay)) return "reindex: " + report.notRestored.front();
    fb = OpenFile(base, m.save);
  }
  if (!fb) return "refused with " + std::to_string(IsamErrorCode);
  IsamCloseFileBlock(fb);
  Content found;
  if (std::string fault = ReadContent(base, found); !fault.empty()) return fault;
  if (found == before || found == after) return "";
  return !found.contains("B1") ? "the acknowledged addition is lost" : "the change is cut in two";
}

// The station of the mode that has the file open beside the dying one, doing nothing (none when the
// mode has none): opened once the dying station has made its acknowledged addition, it lets that
// station go on, and stays in while the next station opens.
class IdleStation {
 public:
  IdleStation(const std::string& base, const Mode& m, ChildProcess& dying) : base_(base), m_(m) {
    if (!m.idle) return;
    engine_.emplace(m.engine, 8);
    idle_ = OpenFile(base, m.save, m.network);
    EXPECT_NE(idle_, nullptr) << IsamErrorCode;
    dying.Send(0);
  }
  ~IdleStation() {
    if (idle_) IsamCloseFileBlock(idle_);
  }
  IdleStation(const IdleStation&) = delete;
  IdleStation& operator=(const IdleStation&) = delete;

  // A new station's open beside the idle one once the other has ended: "" when it opened at once.
  std::string NewcomerOpens() const {
    if (!m_.idle) return "";
    const UInt64 start = GetTickCount64();
    IsamFileBlock* newcomer = OpenFile(base_, m_.save, m_.network);
    if (!newcomer) return "a new station beside the idle one was refused with " + std::to_string(IsamErrorCode);
    const UInt64 waited = GetTickCount64() - start;
    IsamCloseFileBlock(newcomer);
    return waited == 0 ? "" : "a new station beside the idle one waited " + std::to_string(waited) + " ms";
  }

 private:
  std::string base_;
  Mode m_;
  std::optional<EngineScope> engine_;
  IsamFileBlock* idle_ = nullptr;
};

// Copies the seed's files (written once) to `base`.
void CopySeed(const std::string& seed, const std::string& base) {
  for (const char* ext : {".DAT", ".IX"}) WriteRawFile(base + ext, ReadRawFile(seed + ext));
}

TEST(WholeChange, EveryRecordUnderAllItsKeysOrTheChangeGone) {
  TempFolder seedDir;
  const std::string seed = seedDir / "S";
  Content before = Seed(seed);
  before["B1"] = "b";
  for (const Mode& m : kModes) {
    for (const Change& change : kChanges) {
      int reindexes = 0, kills = 0;
      DWORD writes = 0;
      Content after = before;
      change.apply(after);
      for (int point = 1;; ++point) {
        SCOPED_TRACE(std::string(m.name) + ", " + change.name + ", point " + std::to_string(point));
        TempFolder dir;
        const std::string base = dir / "W";
        CopySeed(seed, base);
        ChildProcess station([&](Channel& ch) { return Station(base, m, change, point, ch); });
        ASSERT_EQ(station.Receive(), kAcknowledged);
        bool finished = false;
        {
          FakeClock clock(0.0);
          ScopedClock scoped(clock);
          const IdleStation idle(base, m, station);
          finished = station.Receive() == kFinished;
          if (finished) writes = station.Receive();
          ASSERT_EQ(station.Wait(), finished ? 0 : 128 + SIGKILL);
          EXPECT_EQ(idle.NewcomerOpens(), "");
        }
        bool reindexed = false;
        EXPECT_EQ(Recover(base, m, before, after, reindexed), "");
        reindexes += reindexed;
        kills += !finished;
        if (finished || HasFailure()) break;
      }
      std::cout << m.name << ", " << change.name << ": " << kills << " kill points of " << writes << " writes, "
                << reindexes << " reindexed\n";
      EXPECT_EQ(static_cast<DWORD>(kills), writes) << "a kill at every write from the lock on";
      if (!m.save) {
        EXPECT_GT(reindexes, 0) << m.name << ", " << change.name;
      }
    }
  }
}

// The code of the station's i-th addition: "N" and i in base 36, within key 1's 4 characters up to
// 46,655 additions.  (As "N" and i in decimal the 1,000th did not fit, 10125: a station that the test,
// slowed by other work on the machine, had not killed by then ended on its own.)
std::string AddedCode(DWORD i) {
  std::string digits;
  for (; i > 0; i /= 36) digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 36]);
  return "N" + digits;
}

// A station adds records one after another, acknowledging each; the test measures how long one
// takes on this machine and kills the station at a moment drawn over that length (waiting in real
// time: nothing else can pick a moment inside another process).  After the recovery every
// acknowledged record is there under both keys, and the one under way is there whole or not at all.
TEST(WholeChange, KilledAtRandomMomentsOfItsAdditions) {
  constexpr int kKills = 10;
  RandomSource rnd(20261215);
  for (const Mode& m : kModes) {
    int unfinished = 0;
    for (int k = 0; k < kKills && !HasFailure(); ++k) {
      SCOPED_TRACE(std::string(m.name) + ", kill " + std::to_string(k));
      TempFolder dir;
      const std::string base = dir / "W";
      Content acknowledged = Seed(base);
      ChildProcess station([&](Channel& ch) {
        FakeClock clock(0.0);
        ScopedClock scoped(clock);
        EngineScope engine(m.engine, 8);
        IsamFileBlock* fb = OpenFile(base, m.save, m.network);
        if (m.idle) {
          ch.Send(0);   // opened; the idle station opens next
          if (ch.Receive() == kChannelClosed) return 12;
        }
        for (DWORD i = 1; fb; ++i) {
          if (!AddWithKeys(fb, AddedCode(i), "n")) return 10;
          IsamFlushFileBlock(fb);
          ch.Send(i);
        }
        return 11;
      });
      FakeClock clock(0.0);
      ScopedClock scoped(clock);
      if (m.idle) {
        ASSERT_EQ(station.Receive(), 0u);
      }
      std::optional<IdleStation> idle;
      idle.emplace(base, m, station);
      const auto first = std::chrono::steady_clock::now();
      for (DWORD i = 1; i <= 3; ++i) ASSERT_EQ(station.Receive(), i);
      const auto perAdd = (std::chrono::steady_clock::now() - first) / 3;
      std::this_thread::sleep_for(perAdd * rnd.Random(1000) / 1000);
      kill(station.Pid(), SIGKILL);
      DWORD last = 3;
      for (DWORD i; (i = station.Receive()) != kChannelClosed;) last = i;
      ASSERT_EQ(station.Wait(), 128 + SIGKILL);
      EXPECT_EQ(idle->NewcomerOpens(), "");
      idle.reset();
      for (DWORD i = 1; i <= last; ++i) acknowledged[AddedCode(i)] = "n";
      Content whole = acknowledged;
      whole[AddedCode(last + 1)] = "n";
      bool reindexed = false;
      const auto underWay = static_cast<Integer>(whole.size());   // records are never freed here
      EXPECT_EQ(Recover(base, m, acknowledged, whole, reindexed, underWay), "");
      Content found;
      ReadContent(base, found);
      unfinished += found == whole;
    }
    std::cout << m.name << ": " << kKills << " kills, " << unfinished << " with the addition under way whole\n";
  }
}
}  // namespace
