// A power cut at every step of the record engine's changes, through the real file path: the files
// lie on the test's local disk (tools/netmount in disk mode), which keeps through a power cut only
// what was synced, a file's bytes by its own sync and a created, renamed or removed name by its
// folder's, and loses everything else.  A run makes its change through the suite's wrapper in a
// process of its own; the power is cut before each sync the run asks for in turn (the process is
// ended there), and once after the whole run.  Then the disk as it came back is judged:
//   - no acknowledged record is lost: the seed's records, and each record whose add the wrapper
//     reported done (with its flush after every change, or in save mode, as the suite promises
//     durable records);
//   - the file opens as sound (`isam check` finds nothing), or is refused with 10010 (or, where
//     the disk kept a part of what was not synced, 10180), whose mend the suite names and offers
//     (the wrapper's open: saved copies moved back, then the reindex), and after that mend it is
//     sound;
//   - a mend reported finished (a reindex, or the move of saved copies before an open) stays
//     finished: its copies do not come back, nor do the old files it replaced.
// The runs: an add in every mode (the engine's two modes, with and without save mode), an add in
// network save mode whose open first undoes the journal of a station that died in a change, a reindex
// of a file refused with 10010 and an add after it, the recovery of the copies of a reindex cut
// short and an add after it, and a reindex that finds such copies (it puts them in place before it
// reads anything) and an add after it.  Each prints its count of cut points.  The same cut points
// are made again on a disk that keeps a seeded random part of what was not synced (its partial
// mode: pages, sizes and entry changes each kept or dropped), with a few fixed seeds.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "suite/isam/check/isam_check.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "suite/isam/reindex/reindex_mark.h"
#include "suite/wrapper/data_file.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/suite/local_disk_env.h"
#include "tests/support/suite/recording_user_interface.h"
#include "tests/support/suite/suite_folder_fixture.h"
#include "tools/netmount/launcher/disk_mount.h"

namespace {
constexpr Integer kCutLength = 40;
constexpr Word kCutKeyCount = 2;
constexpr KeyTableEntry kCutKeys[] = {{10, 0}, {10, 1}};
constexpr int kSeedRecords = 3;
constexpr DWORD kMendDone = 1000;   // the run's word: its mend has finished (it waits for kGoOn)
constexpr DWORD kGoOn = 1001;
// The refusals whose mend the suite's open names and offers (the reindex) that a cut may leave: a
// change cut short (10010); where the disk keeps a part of what was not synced, also a save-mode
// journal that cannot be undone (10180: its pages not all written when the power went).  A disk
// that loses all of it never leaves a journal torn, so 10180 there is a broken promise.
const std::set<Integer> kMendedAfterAllLost = {10010};
const std::set<Integer> kMendedAfterAPartKept = {10010, 10180};
// The seeds of the disk's partial mode the cuts are made with (each, in save mode, leaves a journal
// refused with 10180 at one cut point at least).
constexpr unsigned long kPartialSeeds[] = {4, 5, 15};

// Record n: status word 0, its code "R<n>" (key 1, unique) and its name (key 2, duplicates) as
// length-prefixed texts of 10 at offsets 4 and 15.
std::string CutRecord(int n) {
  std::string r(kCutLength, '\0');
  const std::string texts[] = {"R" + std::to_string(n), n % 2 ? "odd" : "even"};
  for (int k = 0; k < 2; ++k) {
    r[static_cast<size_t>(4 + 11 * k)] = static_cast<char>(texts[k].size());
    texts[k].copy(r.data() + 5 + 11 * k, texts[k].size());
  }
  return r;
}

std::string CutRecordKey(const void* record, SmallInt keyNo) {
  const char* field = static_cast<const char*>(record) + 4 + 11 * (keyNo - 1);
  return std::string(field + 1, static_cast<size_t>(static_cast<Byte>(field[0])));
}

std::optional<std::vector<std::string>> CutRecordKeys(const Byte* record) {
  return std::vector<std::string>{CutRecordKey(record, 1), CutRecordKey(record, 2)};
}

enum class Run { Add, Reindex, Recovery };

struct Case {
  const char* name;
  Run run;
  Byte engineMode;   // 0 single station, 2 network
  bool save;
  bool reindexCopies = false;   // the seed holds the marked copies of a reindex cut short
  bool deadJournal = false;     // the seed holds the journal of a network station that died in a change
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// Adds record `n` through the wrapper and tells the test once it was reported done.
int AddRecord(IsamFileBlock* fb, int n, Channel& ch) {
  Integer ref = 0;
  AddDataRecord(fb, CutRecordKey, kCutKeyCount, ref, CutRecord(n).data());
  if (!DataFileCallOK) return 3;
  ch.Send(static_cast<DWORD>(n));
  return 0;
}

// Tells the test that the mend has finished, and waits until it has counted the syncs so far.
bool MendDone(Channel& ch) {
  ch.Send(kMendDone);
  return ch.Receive() == kGoOn;
}

// The run, in a process of its own, on the disk's mount: the mend (where the case has one), then an
// add, acknowledged on the channel once the wrapper reported it done.
int RunOnDisk(const Case& c, const std::string& base, Channel& ch) {
  LocalDiskEnv env;
  IsamSetEnv(&env);
  RecordingUserInterface ui;   // a question no run expects is answered No
  SaveModeSwitch = c.save;
  FlushAfterChange = true;
  if (c.run == Run::Reindex) {
    IsamReindexReport report;
    if (!IsamReindexFile(base, CutRecordKeys, {}, report)) return 2;
    if (!MendDone(ch)) return 6;
  }
  if (IsamInit(c.engineMode, 16) == 0) return 4;
  IsamFileBlock* fb = nullptr;
  OpenDataFile(fb, base, kCutLength, kCutKeyCount, kCutKeys, CutRecordKey);   // moves saved copies in
  if (!DataFileCallOK) return 5;
  if (c.run == Run::Recovery && !MendDone(ch)) return 6;
  const int added = AddRecord(fb, kSeedRecords + 1, ch);
  CloseDataFile(fb);
  IsamExit();
  return added;
}

class PowerCut : public SuiteFolderFixture, public testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    IsamExit();
    SaveModeSwitch = true;
    FlushAfterChange = true;
    SuiteFolderFixture::TearDown();
  }

  // The seed on the disk's backing folder: three records, and what the run mends.
  void Seed(const std::string& base) {
    const Case& c = GetParam();
    IsamInit(c.engineMode, 8);
    SaveModeSwitch = c.save;
    IsamFileBlock* fb = nullptr;
    {
      RecordingUserInterface ui;
      OpenDataFile(fb, base, kCutLength, kCutKeyCount, kCutKeys, CutRecordKey);
      ASSERT_TRUE(DataFileCallOK);
      for (int n = 1; n <= kSeedRecords; ++n) {
        Integer ref = 0;
        AddDataRecord(fb, CutRecordKey, kCutKeyCount, ref, CutRecord(n).data());
        ASSERT_TRUE(DataFileCallOK);
      }
      CloseDataFile(fb);
    }
    IsamExit();
    if (c.deadJournal) LeaveDeadJournal(base);
    if (c.run == Run::Add) return;
    // A station ended in the middle of a change: the file is refused with 10010.
    PokeByte(base + ".DAT", isam_format::OpenFlagOffset, 1);
    if (c.reindexCopies) LeaveReindexCopies(base);
  }

  // Seeds F on the disk's backing folder, notes the seed's data bytes and keeps the disk as it
  // stands: each cut starts again from there.
  void SeedAndKeep(DiskMount& disk) {
    const std::string seed = disk.Backing() + "/F";
    Seed(seed);
    seedData_ = ReadRawFile(seed + ".DAT");
    ASSERT_TRUE(disk.Keep());
  }

  // The files as a reindex cut short after it renamed its copies leaves them: the old files in
  // place (refused), the copies NAME.SAV and NAME.IX~ and the mark that names them.
  static void LeaveReindexCopies(const std::string& base) {
    const std::string oldData = ReadRawFile(base + ".DAT"), oldIndex = ReadRawFile(base + ".IX");
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, CutRecordKeys, {}, report)) << IsamErrorCode;
    const std::string data = ReadRawFile(base + ".DAT"), index = ReadRawFile(base + ".IX");
    WriteRawFile(base + ".SAV", data);
    WriteRawFile(base + ".IX~", index);
    const std::string mark = EncodeReindexMark({static_cast<Int64>(data.size()), static_cast<Int64>(index.size())});
    WriteRawFile(ReindexMarkName(base), mark);
    WriteRawFile(base + ".DAT", oldData);
    WriteRawFile(base + ".IX", oldIndex);
  }

  // The files as a network save-mode station that died in the middle of a change leaves them: its
  // journal in the dialog file, the record it added and the record's first key written.
  static void LeaveDeadJournal(const std::string& base) {
    IsamInit(2, 8);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, base, false, false, true, true);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    Integer ref = 0;
    IsamLockFileBlock(fb);
    IsamAddRecord(fb, ref, CutRecord(9).data());
    IsamInsertKey(fb, 1, ref, CutRecordKey(CutRecord(9).data(), 1));
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    const std::string data = ReadRawFile(base + ".DAT"), index = ReadRawFile(base + ".IX");
    const std::string journal = ReadRawFile(base + ".DIA");
    ASSERT_GT(journal.size(), 1u);
    IsamUnlockFileBlock(fb);
    IsamCloseFileBlock(fb);
    IsamExit();
    WriteRawFile(base + ".DAT", data);
    WriteRawFile(base + ".IX", index);
    WriteRawFile(base + ".DIA", journal);
  }

  // Whether every acknowledged record is on file under key 1 with its bytes.
  static std::string MissingRecord(const std::string& base, const std::set<int>& acknowledged) {
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, base, true, false, false, false);
    if (!fb) return "the file does not open after its mend: " + std::to_string(IsamErrorCode);
    std::string missing;
    for (int n : acknowledged) {
      Integer ref = 0;
      std::string record(kCutLength, '\0');
      IsamFindKey(fb, 1, ref, "R" + std::to_string(n));
      if (IsamLastOK) IsamReadRecord(fb, ref, record.data(), false);
      if (!IsamLastOK || record != CutRecord(n)) missing += (missing.empty() ? "record " : ", ") + std::to_string(n);
    }
    IsamCloseFileBlock(fb);
    return missing.empty() ? "" : "acknowledged and lost: " + missing;
  }

  // What the power cut left at `base`: "" when the promises held, else what broke.
  std::string Judge(const std::string& base, const std::set<int>& acknowledged, bool mendDone) {
    const Case& c = GetParam();
    namespace fs = std::filesystem;
    const bool copies = fs::exists(base + ".SAV") || fs::exists(base + ".IX~");
    if (mendDone && (copies || ReadRawFile(base + ".DAT") == seedData_))
      return "the mend was reported finished, yet its copies or the old data file came back";
    IsamInit(0, 8);
    // Every verdict leaves the engine as it found it: the next run is forked from this process.
    const struct EngineStop {
      ~EngineStop() { IsamExit(); }
    } stop;
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, base, false, false, c.save, false);
    if (fb) {
      IsamCloseFileBlock(fb);
      if (copies) return "saved copies beside a file that opens: the next open would take them";
    } else if (!mendedByTheOpen_->contains(IsamErrorCode)) {
      return "refused with " + std::to_string(IsamErrorCode);
    } else {
      // The mend the suite offers: its open moves saved copies in and offers the reindex (Yes).
      RecordingUserInterface ui;
      ui.answers = {true, true};
      SaveModeSwitch = c.save;
      OpenDataFile(fb, base, kCutLength, kCutKeyCount, kCutKeys, CutRecordKey);
      if (!DataFileCallOK) return "refused, and its mend failed: " + std::to_string(IsamErrorCode);
      CloseDataFile(fb);
      ++mended_;
    }
    const IsamCheckReport report = IsamCheckFile(base, CutRecordKeys);
    return report.Ok() ? MissingRecord(base, acknowledged) : "isam check: " + report.problems.front();
  }

  // One run, its power cut before its `cut`-th sync (0: after the whole run); the syncs it asked
  // for, or -1, and in `mendSyncs` those of its mend.  A broken promise is added to `faults`.
  long CutOnce(DiskMount& disk, long cut, std::string& faults, long& mendSyncs) {
    const Case& c = GetParam();
    if (!disk.Again() || !disk.CutAt(cut)) return -1;
    std::set<int> acknowledged;
    for (int n = 1; n <= kSeedRecords; ++n) acknowledged.insert(n);
    bool mendDone = false;
    int status = 0;
    {
      const std::string base = disk.Mount() + "/F";
      ChildProcess run([&](Channel& ch) { return RunOnDisk(c, base, ch); });
      for (DWORD word = run.Receive(); word != kChannelClosed; word = run.Receive()) {
        if (word == kMendDone) {
          mendDone = true;
          mendSyncs = disk.Syncs();
          run.Send(kGoOn);
        } else {
          acknowledged.insert(static_cast<int>(word));
        }
      }
      status = run.Wait();
    }
    const long syncs = disk.Restart();
    const std::string at = cut == 0 ? "after the run" : "before sync " + std::to_string(cut);
    if (cut == 0 && status != 0) faults += at + ": the run failed with " + std::to_string(status) + "; ";
    if (cut != 0 && status != 128 + SIGKILL) faults += at + ": the run did not reach it (" + std::to_string(status) + "); ";
    const std::string verdict = Judge(disk.Backing() + "/F", acknowledged, mendDone);
    if (!verdict.empty()) faults += at + ": " + verdict + "; ";
    return syncs;
  }

  std::string seedData_;
  int mended_ = 0;   // the cut points whose file was refused and mended by the suite's open
  const std::set<Integer>* mendedByTheOpen_ = &kMendedAfterAllLost;
};

TEST_P(PowerCut, LosesNoAcknowledgedRecordAndLeavesTheFileSoundOrItsMendNamed) {
  const Case& c = GetParam();
  class TempFolder dir;   // the class: the suite also has a folder of that name
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  ASSERT_NO_FATAL_FAILURE(SeedAndKeep(disk));
  // The power is cut after the whole run, then before each sync of its add or of its mend (the add
  // after a mend takes the steps of the add alone).
  std::string faults;
  long mendSyncs = 0;
  const long syncs = CutOnce(disk, 0, faults, mendSyncs);
  ASSERT_GT(syncs, 0) << faults;
  const long cuts = c.run == Run::Add ? syncs : mendSyncs;
  for (long cut = 1; cut <= cuts; ++cut) CutOnce(disk, cut, faults, mendSyncs);
  std::cout << "power cut: " << c.name << ": " << cuts + 1 << " cut points (before each of the " << cuts
            << " syncs of its " << (c.run == Run::Add ? "add" : "mend") << ", and after the run)\n";
  EXPECT_EQ(faults, "");
}

// A real disk may have written back any part of what was not synced before the cut, in any order:
// the same cut points, on the disk's partial mode, with a few fixed seeds (each seed, at each cut
// point, keeps its own random choice of pages, sizes and entry changes; the same every run).
TEST_P(PowerCut, KeepsItsPromisesWhenACutKeepsAPartOfWhatWasNotSynced) {
  const Case& c = GetParam();
  class TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  ASSERT_NO_FATAL_FAILURE(SeedAndKeep(disk));
  mendedByTheOpen_ = &kMendedAfterAPartKept;
  std::string faults;
  long cuts = 0;
  for (const unsigned long partialSeed : kPartialSeeds) {
    std::string seedFaults;
    long mendSyncs = 0;
    ASSERT_TRUE(disk.SetPartial(partialSeed));
    const long syncs = CutOnce(disk, 0, seedFaults, mendSyncs);
    ASSERT_GT(syncs, 0) << seedFaults;
    cuts = c.run == Run::Add ? syncs : mendSyncs;
    for (long cut = 1; cut <= cuts; ++cut) CutOnce(disk, cut, seedFaults, mendSyncs);
    if (!seedFaults.empty()) faults += "seed " + std::to_string(partialSeed) + ": " + seedFaults;
  }
  std::cout << "power cut, partly kept: " << c.name << ": " << cuts + 1 << " cut points, each with "
            << std::size(kPartialSeeds) << " seeds; " << mended_ << " of those runs left the file refused and mended\n";
  EXPECT_EQ(faults, "");
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, PowerCut,
                         testing::Values(Case{"add, single station", Run::Add, 0, false},
                                         Case{"add, save mode", Run::Add, 0, true},
                                         Case{"add, network", Run::Add, 2, false},
                                         Case{"add, network save mode", Run::Add, 2, true},
                                         Case{"add, network save mode, beside a dead station's journal", Run::Add,
                                              2, true, false, true},
                                         Case{"reindex, then an add", Run::Reindex, 0, false},
                                         Case{"recovery of saved copies, then an add", Run::Recovery, 0, false, true},
                                         Case{"reindex over a reindex's copies, then an add", Run::Reindex, 0, false,
                                              true}),
                         CaseName);
}  // namespace
