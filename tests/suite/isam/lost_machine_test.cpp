// A machine lost in the middle of a change: two machines of a file server (two mounts of the test
// network file system, tools/netmount) have one small file open; the station on the first changes
// it (an add, a delete or a rewrite, each several engine calls under one Fileblock lock) and its
// machine is lost before its n-th commit, or after the whole change (its daemon killed: what its
// client cache held back never reaches the server, and its locks go).  Then the station on the
// second machine, whose cache holds the file as it was, adds a record of its own, and the file on
// the server is judged by `isam check` and the tests' independent reader of every record and key:
//   network mode: refused with 10010 (by the second station and at the next open), or sound and
//     holding the change whole or not at all, and the second station's record; a refused file,
//     once reindexed (its keys read from its records), sound and holding the change whole or not
//     at all;
//   save mode: sound once its journal is undone, the change (every engine call of it under the
//     Fileblock lock) whole or not at all, and the second station's record.
// The loss comes before every commit in turn.  With the commit order of a local file (the engine's
// test hook) the same losses must leave a file that is accepted and wrong: the harness sees it for
// the delete and the rewrite.  (An add lost that way leaves its record without keys, and the second
// station, told nothing, writes its own record over it: the file ends sound, so no row shows it.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "tests/support/os/child_process.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr Integer kLength = 40;
constexpr DWORD kReady = 1, kLost = 2, kFinished = 3, kRefused = 10010;

enum class Change { Add, Delete, Rewrite };

struct Case {
  const char* name;
  Change change;
  bool save;
  bool plainOrder;   // the commit order of a local file, to show what it leaves behind
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// What a reader finds: records by number, and each key's (text, record number) entries.
struct Content {
  std::map<Integer, std::string> records;
  std::set<std::pair<std::string, Integer>> keys[2];
  bool operator==(const Content&) const = default;
};

std::string Record(const std::string& code, const std::string& name) { return MakeRecord(kLength, code + "|" + name); }

// One engine call of a change, and what it does to the content.
struct Call {
  std::function<void(IsamFileBlock*)> run;
  std::function<void(Content&)> apply;
};

Call AddRecordCall(Integer ref, const std::string& code, const std::string& name) {
  return {[=](IsamFileBlock* fb) {
            Integer got = 0;
            IsamAddRecord(fb, got, Record(code, name).data());
          },
          [=](Content& c) { c.records[ref] = Record(code, name); }};
}

Call KeyCall(bool insert, int key, Integer ref, const std::string& text) {
  return {[=](IsamFileBlock* fb) {
            if (insert) IsamInsertKey(fb, key, ref, text);
            else IsamRemoveKey(fb, key, ref, text);
          },
          [=](Content& c) {
            auto& k = c.keys[key - 1];
            if (insert) k.insert({text, ref});
            else k.erase({text, ref});
          }};
}

// The seed: records 1..3 "S1|a", "S2|b", "S3|c", key 1 the code (unique), key 2 the name.
const char* const kNames[] = {"a", "b", "c"};

std::vector<Call> ChangeCalls(Change change) {
  switch (change) {
    case Change::Add:
      return {AddRecordCall(4, "A1", "n"), KeyCall(true, 1, 4, "A1"), KeyCall(true, 2, 4, "n")};
    case Change::Delete:
      return {KeyCall(false, 1, 2, "S2"), KeyCall(false, 2, 2, "b"),
              {[](IsamFileBlock* fb) { IsamFreeRecord(fb, 2); }, [](Content& c) { c.records.erase(2); }}};
    case Change::Rewrite:
      return {KeyCall(false, 2, 3, "c"), KeyCall(true, 2, 3, "z"),
              {[](IsamFileBlock* fb) { IsamWriteRecord(fb, 3, Record("S3", "z").data(), false); },
               [](Content& c) { c.records[3] = Record("S3", "z"); }}};
  }
  return {};
}

Content Seed(const std::string& base) {
  Content c;
  EngineScope engine(0, 8);
  EXPECT_TRUE(CreateFile(base, kLength, {{4, 0}, {2, 1}}));
  IsamFileBlock* fb = OpenFile(base);
  for (Integer i = 1; i <= 3; ++i) {
    const std::string code = "S" + std::to_string(i), name = kNames[i - 1];
    Integer ref = 0;
    IsamAddRecord(fb, ref, Record(code, name).data());
    IsamInsertKey(fb, 1, ref, code);
    IsamInsertKey(fb, 2, ref, name);
    EXPECT_TRUE(IsamLastOK && ref == i);
    c.records[ref] = Record(code, name);
    c.keys[0].insert({code, ref});
    c.keys[1].insert({name, ref});
  }
  IsamCloseFileBlock(fb);
  return c;
}

// Repeats `op` while another station's lock is in the way (the stations run on a fake clock, so
// the engine's lock waits do not sleep).
bool Retry(const std::function<void()>& op) {
  for (int i = 0; i < 1000; ++i) {
    op();
    if (IsamLastOK || IsamErrorClass() != 2) return IsamLastOK;
    std::this_thread::yield();
  }
  return false;
}

// The station whose machine is lost: it makes the change and stops before its `point`-th commit
// (or after the whole change), tells the test, and waits there to be lost with its machine.
int LosingStation(const std::string& base, const Case& c, int point, Channel& ch) {
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  FaultEnv env;
  SetPlainCommitOrder(c.plainOrder);
  EngineScope engine(2, 500);
  IsamFileBlock* fb = nullptr;
  if (!Retry([&] { IsamOpenFileBlock(fb, base, false, false, c.save, true); })) return 10;
  const auto lose = [&ch](DWORD where) {
    ch.Send(where);
    ch.Receive();
    _exit(0);   // the machine is gone: nothing more of this station reaches anything
  };
  int commits = 0;
  env.BeforeEachFlush([&](const std::string&) {
    if (++commits == point) lose(kLost);
  });
  if (!Retry([&] { IsamLockFileBlock(fb); })) return 11;
  for (const Call& call : ChangeCalls(c.change)) {
    call.run(fb);
    if (!IsamLastOK) return 12;
  }
  IsamUnlockFileBlock(fb);
  if (!IsamLastOK) return 13;
  lose(kFinished);
  return 14;
}

// The station on the other machine: opens the file and reads every key (its cache now holds the
// file as it was); after the loss adds "B1|m" with its keys.  Sends 0, 10010 or the error met.
int OtherStation(const std::string& base, bool save, Channel& ch) {
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  FaultEnv env;
  EngineScope engine(2, 500);
  IsamFileBlock* fb = nullptr;
  if (!Retry([&] { IsamOpenFileBlock(fb, base, false, false, save, true); })) return 20;
  for (Integer i = 1; i <= 3; ++i) {
    Integer ref = 0;
    IsamFindKey(fb, 1, ref, "S" + std::to_string(i));
    if (!IsamLastOK || ref != i) return 21;
  }
  ch.Send(kReady);
  ch.Receive();
  Integer ref = 0;
  if (Retry([&] { IsamLockFileBlock(fb); })) {
    IsamAddRecord(fb, ref, Record("B1", "m").data());
    if (IsamLastOK) IsamInsertKey(fb, 1, ref, "B1");
    if (IsamLastOK) IsamInsertKey(fb, 2, ref, "m");
    if (IsamLastOK) IsamUnlockFileBlock(fb);
  }
  const DWORD outcome = IsamLastOK ? 0 : static_cast<DWORD>(IsamErrorCode);
  ch.Send(outcome);
  IsamCloseFileBlock(fb);
  return 0;
}

struct Loss {
  bool finished = false;   // lost after the whole change, not before a commit
  std::string verdict;     // empty when the promise held; else what was wrong
  std::string outcome;     // refused, or which calls of the change the file holds
};

// Takes the second station's record and keys out of `found`; false when they are not whole.
bool TakeOtherStationsRecord(Content& found) {
  for (auto it = found.records.begin(); it != found.records.end(); ++it) {
    if (it->second != Record("B1", "m")) continue;
    const Integer ref = it->first;
    found.records.erase(it);
    return found.keys[0].erase({"B1", ref}) == 1 && found.keys[1].erase({"m", ref}) == 1;
  }
  return false;
}

// The keys of a record as the stations insert them: the code and the name around its "|".
const IsamKeyDeriver RecordKeys = BarKeys(kLength);

// Judges a file the engine accepts: sound, the second station's record whole when it added one,
// and the change whole or not at all.
void JudgeSound(const std::string& base, const Case& c, const Content& seed, bool otherAdded, Loss& loss) {
  const IsamCheckReport report = IsamCheckFile(base);
  if (!report.Ok()) return void(loss.verdict = "isam check: " + report.problems.front());
  const RecordFileImage img = ReadRecordFile(base);
  if (!img.faults.empty()) return void(loss.verdict = "reader: " + img.faults.front());
  Content found;
  found.records = img.records;
  for (int k = 0; k < 2; ++k) found.keys[k].insert(img.keys[static_cast<size_t>(k)].ordered.begin(), img.keys[static_cast<size_t>(k)].ordered.end());
  if (otherAdded && !TakeOtherStationsRecord(found)) return void(loss.verdict = "the other station's record or keys are not whole");
  const std::vector<Call> calls = ChangeCalls(c.change);
  Content expected = seed;
  for (size_t done = 0; done <= calls.size(); ++done) {
    const bool allowed = done == 0 || done == calls.size();
    if (allowed && found == expected) return void(loss.outcome += std::to_string(done) + " of " + std::to_string(calls.size()) + " calls");
    if (done < calls.size()) calls[done].apply(expected);
  }
  loss.verdict = "sound, yet the change is cut in two (a record and its keys disagree)";
}

// Judges the server's file after the loss: the promise of the case's mode, or what broke it.
Loss Judge(const std::string& base, const Case& c, const Content& seed, DWORD other) {
  Loss loss;
  EngineScope engine(0, 8);
  IsamFileBlock* fb = OpenWhenReleased(base, c.save, loss.verdict);
  if (!loss.verdict.empty()) return loss;
  if (!fb) {
    loss.outcome = "refused";
    if (c.save) loss.verdict = "save mode refused the file with " + std::to_string(IsamErrorCode);
    else if (IsamErrorCode != kRefused) loss.verdict = "open failed with " + std::to_string(IsamErrorCode);
    else if (other != kRefused) loss.verdict = "the other station went on, yet the file is refused";
    if (!loss.verdict.empty()) return loss;
    // The mend of a refused file: reindexed, it holds the change whole or not at all.
    IsamReindexReport reindexed;
    if (!IsamReindexFile(base, RecordKeys, {}, reindexed))
      return loss.verdict = "reindex failed with " + std::to_string(IsamErrorCode), loss;
    if (!reindexed.notRestored.empty()) return loss.verdict = "reindex: " + reindexed.notRestored.front(), loss;
    const std::string refused = loss.outcome;
    loss.outcome.clear();
    JudgeSound(base, c, seed, false, loss);
    loss.outcome = refused + ", reindexed: " + loss.outcome;
    return loss;
  }
  IsamCloseFileBlock(fb);
  if (other != 0) return loss.verdict = "the other station met " + std::to_string(other) + ", yet the file opens", loss;
  JudgeSound(base, c, seed, true, loss);
  return loss;
}

// Loses the first machine before its `point`-th commit (or after the change, when it makes fewer).
Loss LoseMachine(const Case& c, int point) {
  TempFolder dir;
  NetworkMounts mounts(dir.Path(), 2);
  if (!mounts.Mounted()) return {true, "", "skipped: " + mounts.SkipReason()};
  const Content seed = Seed(mounts.Backing() + "/F");
  ChildProcess other([&](Channel& ch) { return OtherStation(mounts.Mount(1) + "/F", c.save, ch); });
  if (other.Receive() != kReady) return {true, "the other station could not open and read", ""};
  ChildProcess losing([&](Channel& ch) { return LosingStation(mounts.Mount(0) + "/F", c, point, ch); });
  const DWORD where = losing.Receive();
  if (where != kLost && where != kFinished)
    return {true, "the changing station ended with " + std::to_string(losing.Wait()), ""};
  mounts.Lose(0);
  losing.Send(0);
  losing.Wait();
  other.Send(0);
  const DWORD outcome = other.Receive();
  other.Wait();
  Loss loss = Judge(mounts.Backing() + "/F", c, seed, outcome);
  loss.finished = where == kFinished;
  return loss;
}

class LostMachine : public ::testing::TestWithParam<Case> {};

TEST_P(LostMachine, LeavesTheFileRefusedOrSound) {
  const Case& c = GetParam();
  std::string faults, outcomes;
  bool refused = false, whole = false;
  for (int point = 1; point <= 20; ++point) {
    const Loss loss = LoseMachine(c, point);
    if (loss.outcome.rfind("skipped", 0) == 0) GTEST_SKIP() << loss.outcome;
    const std::string at = loss.finished ? "after the change" : "before commit " + std::to_string(point);
    outcomes += at + ": " + (loss.verdict.empty() ? loss.outcome : "FAULT") + "; ";
    if (!loss.verdict.empty()) faults += at + ": " + loss.verdict + "; ";
    refused = refused || loss.outcome.rfind("refused", 0) == 0;
    whole = whole || (loss.finished && loss.verdict.empty() && loss.outcome.rfind("refused", 0) != 0 &&
                     loss.outcome.rfind("0 ", 0) != 0);
    if (loss.finished) break;
  }
  std::cout << c.name << ": " << outcomes << "\n";
  if (c.plainOrder) {
    EXPECT_NE(faults, "") << "a lost machine went unnoticed with the local file's commit order";
    std::cout << c.name << ": caught: " << faults << "\n";
    return;
  }
  EXPECT_EQ(faults, "");
  EXPECT_TRUE(whole) << "the change finished before the loss is not on the server";
  if (!c.save) {
    EXPECT_TRUE(refused) << "no loss left OpenFlag 1 on the server";
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LostMachine,
    ::testing::Values(Case{"network, add", Change::Add, false, false},
                      Case{"network, delete", Change::Delete, false, false},
                      Case{"network, rewrite", Change::Rewrite, false, false},
                      Case{"save mode, add", Change::Add, true, false},
                      Case{"save mode, delete", Change::Delete, true, false},
                      Case{"save mode, rewrite", Change::Rewrite, true, false},
                      Case{"network, delete, local order", Change::Delete, false, true},
                      Case{"network, rewrite, local order", Change::Rewrite, false, true}),
    CaseName);
}  // namespace
