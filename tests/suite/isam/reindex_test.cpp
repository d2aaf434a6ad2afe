// The reindex that mends a file refused with 10010: it rebuilds every key from the records (keys
// read from them) or from the entries the old index still holds, and the free chain from the
// records' status words, changes no record, leaves each record in use under every key or under
// none and names every record it could not restore; a reindex cut short at any step is finished by
// the next one; a file another station holds open is refused (10360) and left alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/random.h"
#include "record_file_reader.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "tests/support/os/child_process.h"

namespace {
namespace fs = std::filesystem;
constexpr Integer kLength = 40;
const std::vector<KeyTableEntry> kKeys = {{8, 0}, {4, 1}};   // the code (unique), the group

std::string Record(int i) { return MakeRecord(kLength, "C" + std::to_string(i) + "|G" + std::to_string(i % 5)); }

const IsamKeyDeriver Keys = BarKeys(kLength);

void AddWithKeys(IsamFileBlock* fb, int i) {
  Integer ref = 0;
  const std::string record = Record(i);
  IsamAddRecord(fb, ref, record.data());
  const auto keys = Keys(reinterpret_cast<const Byte*>(record.data()));
  for (int k = 0; k < 2; ++k) IsamInsertKey(fb, k + 1, ref, (*keys)[static_cast<size_t>(k)]);
}

void DeleteWithKeys(IsamFileBlock* fb, Integer ref, const std::string& record) {
  const auto keys = Keys(reinterpret_cast<const Byte*>(record.data()));
  for (int k = 0; k < 2; ++k) IsamRemoveKey(fb, k + 1, ref, (*keys)[static_cast<size_t>(k)]);
  IsamFreeRecord(fb, ref);
}

// `count` records with their keys; every seventh deleted again (a free chain to rebuild).
void Seed(const std::string& base, int count) {
  EngineScope engine(0, 500);
  ASSERT_TRUE(CreateFile(base, kLength, kKeys));
  IsamFileBlock* fb = OpenFile(base);
  for (int i = 1; i <= count; ++i) AddWithKeys(fb, i);
  for (int i = 7; i <= count; i += 7) DeleteWithKeys(fb, i, Record(i));
  IsamCloseFileBlock(fb);
  ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
}

// The records the data file holds whole, past its header's count included.
Integer WholeRecords(const std::string& base) {
  return static_cast<Integer>(fs::file_size(base + ".DAT") / kLength) - 1;
}

// A writer with the smallest page pool, killed after 60 more additions (every one acknowledged):
// OpenFlag 1, the data header as the seed left it, index pages of the additions partly written back
// (evicted).  The additions take the seed's free records, then records past the header's count.
void KillWriter(const std::string& base) {
  ChildProcess writer([&](Channel&) {
    EngineScope engine(0, 8);
    IsamFileBlock* fb = OpenFile(base);
    for (int i = 1001; i <= 1060; ++i) AddWithKeys(fb, i);
    raise(SIGKILL);
    return 1;
  });
  ASSERT_EQ(writer.Wait(), 128 + SIGKILL);
  ASSERT_GT(WholeRecords(base), ReadRecordFile(base).allocated) << "no record past the header's count";
}

void SetOpenFlag(const std::string& base) { PokeByte(base + ".DAT", 20, 1); }

// Zeroes the first leaf below key 1's root: its entries survive nowhere.
void ZeroALeaf(const std::string& base) {
  const RecordFileImage img = ReadRecordFile(base);
  std::string ix = ReadRawFile(base + ".IX");
  const ReaderKey& key = img.keys[0];
  const size_t root = static_cast<size_t>(key.root) * static_cast<size_t>(img.slotSize);
  const Integer leaf = static_cast<Integer>(static_cast<unsigned char>(ix[root + 2]) | static_cast<unsigned char>(ix[root + 3]) << 8);
  std::fill_n(ix.begin() + static_cast<long>(leaf) * img.slotSize, key.pageSize, '\0');
  WriteRawFile(base + ".IX", ix);
  SetOpenFlag(base);
}

// Gives the first leaf below key 1's root (code texts, L = 8) a count above its E, or a first
// entry whose text length is above L: what the page holds is passed over, never kept cut.
void DamageALeaf(const std::string& base, bool count) {
  const RecordFileImage img = ReadRecordFile(base);
  const ReaderKey& key = img.keys[0];
  const std::string ix = ReadRawFile(base + ".IX");
  const size_t root = static_cast<size_t>(key.root) * static_cast<size_t>(img.slotSize);
  const long leaf = static_cast<unsigned char>(ix[root + 2]) | static_cast<unsigned char>(ix[root + 3]) << 8;
  if (count) PokeByte(base + ".IX", leaf * img.slotSize + 1, 0xFF);
  else PokeByte(base + ".IX", leaf * img.slotSize + 6 + 8, 9);
  SetOpenFlag(base);
}

struct Damage {
  const char* what;
  std::function<void(const std::string&)> apply;
};

const Damage kDamages[] = {
    {"a writer killed in the middle of its additions", KillWriter},
    {"the index file lost",
     [](const std::string& base) {
       fs::remove(base + ".IX");
       SetOpenFlag(base);
     }},
    {"a leaf of key 1 zeroed", ZeroALeaf},
    {"a leaf of key 1 counting more entries than a page holds", [](const std::string& base) { DamageALeaf(base, true); }},
    {"a text of key 1 longer than the key", [](const std::string& base) { DamageALeaf(base, false); }},
    // A deletion that removed record 17's key 1 entry alone, the record reused: key 2 names it
    // under its own text and the former one.
    {"a stale entry in key 2 naming a record in use",
     [](const std::string& base) {
       EngineScope engine(0, 8);
       IsamFileBlock* fb = OpenFile(base);
       IsamInsertKey(fb, 2, 17, "G9");
       IsamCloseFileBlock(fb);
       SetOpenFlag(base);
     }},
};

// The records in use and the free ones by their status words, as stored before the reindex.
struct StoredRecords {
  std::map<Integer, std::string> inUse;
  std::vector<Integer> free;
};

StoredRecords ReadStored(const std::string& base) {
  const std::string dat = ReadRawFile(base + ".DAT");
  StoredRecords s;
  for (Integer n = 1; n <= WholeRecords(base); ++n) {
    const std::string record = dat.substr(static_cast<size_t>(n * kLength), kLength);
    if (record.compare(0, 4, std::string(4, '\0')) == 0) s.inUse[n] = record;
    else s.free.push_back(n);
  }
  return s;
}

// What each key of the reindexed file lists: the records it names (with their texts checked).
std::string Listed(const RecordFileImage& img, std::map<Integer, int>& keysOf) {
  for (size_t k = 0; k < img.keys.size(); ++k)
    for (const auto& [text, ref] : img.keys[k].ordered) {
      const auto keys = Keys(reinterpret_cast<const Byte*>(img.records.at(ref).data()));
      if (!keys || (*keys)[k] != text) return "key " + std::to_string(k + 1) + " lists record " + std::to_string(ref) + " as " + text;
      ++keysOf[ref];
    }
  return "";
}

// The reindexed file checks ok, holds the records in use stored before, and lists each under both keys.
void ExpectEveryRecordUnderBothKeys(const std::string& base, const StoredRecords& stored) {
  const IsamCheckReport check = IsamCheckFile(base);
  ASSERT_TRUE(check.Ok()) << check.problems.front();
  const RecordFileImage img = ReadRecordFile(base);
  EXPECT_EQ(img.records, stored.inUse);
  std::map<Integer, int> keysOf;
  ASSERT_EQ(Listed(img, keysOf), "");
  for (const auto& [ref, record] : stored.inUse) EXPECT_EQ(keysOf[ref], 2) << ref;
}

TEST(Reindex, RebuildsEveryKeyFromTheRecordsOrWhatTheIndexStillHolds) {
  for (const Damage& damage : kDamages) {
    for (const bool fromRecords : {true, false}) {
      SCOPED_TRACE(std::string(damage.what) + (fromRecords ? ", keys from the records" : ", keys from the index"));
      TempFolder dir;
      const std::string base = dir / "R";
      Seed(base, 400);
      damage.apply(base);
      const StoredRecords stored = ReadStored(base);
      {
        EngineScope engine(0, 8);
        EXPECT_EQ(OpenFile(base), nullptr);
        EXPECT_EQ(IsamErrorCode, 10010);
      }
      IsamReindexReport report;
      ASSERT_TRUE(IsamReindexFile(base, fromRecords ? Keys : IsamKeyDeriver(), kKeys, report))
          << IsamErrorCode << " " << IsamErrorDetail;
      EXPECT_EQ(report.keysFromRecords, fromRecords);
      // Keys from the old index miss records: the files stay refused, naming the reindex that reads
      // the records, which lists them.
      const RecordFileImage refused = ReadRecordFile(base);
      EXPECT_EQ(refused.openFlag, fromRecords ? 0 : 1);
      EXPECT_EQ(report.Refused(), !fromRecords);
      EXPECT_EQ(report.mend, fromRecords ? IsamReindexMend::None : IsamReindexMend::ProgramsReindex);
      std::set<Integer> reported;
      for (const std::string& line : report.notRestored) reported.insert(std::stoi(line.substr(7)));
      EXPECT_EQ(static_cast<size_t>(report.unlisted), reported.size());
      if (!fromRecords) {
        std::map<Integer, int> keysOf;
        ASSERT_EQ(Listed(refused, keysOf), "");
        for (const auto& [ref, record] : stored.inUse)
          EXPECT_EQ(reported.contains(ref), keysOf[ref] == 0) << ref << ": " << keysOf[ref];
        ASSERT_TRUE(IsamReindexFile(base, Keys, kKeys, report)) << IsamErrorCode;
        EXPECT_EQ(report.unlisted, 0);
        EXPECT_FALSE(report.Refused());
      }
      const IsamCheckReport check = IsamCheckFile(base);
      ASSERT_TRUE(check.Ok()) << check.problems.front();
      const RecordFileImage img = ReadRecordFile(base);
      ASSERT_TRUE(img.faults.empty()) << img.faults.front();
      EXPECT_EQ(img.openFlag, 0);
      EXPECT_EQ(img.records, stored.inUse) << "a record changed";
      std::vector<Integer> free = img.freeRecords;
      std::sort(free.begin(), free.end());
      EXPECT_EQ(free, stored.free);
      for (const char* left : {".SAV", ".IX~", ".RDX", ".RIX"}) EXPECT_FALSE(fs::exists(base + left)) << left;
      std::map<Integer, int> keysOf;
      ASSERT_EQ(Listed(img, keysOf), "");
      // Every record in use under both keys.
      for (const auto& [ref, record] : stored.inUse) EXPECT_EQ(keysOf[ref], 2) << ref;
      EXPECT_TRUE(report.notRestored.empty()) << report.notRestored.front();
      if (!fromRecords) {
        EXPECT_FALSE(reported.empty()) << "each damage loses entries of records in use";
      }
      // The engine works on the rebuilt trees.
      EngineScope engine(0, 8);
      IsamFileBlock* fb = OpenFile(base);
      ASSERT_NE(fb, nullptr) << IsamErrorCode;
      for (int i = 2001; i <= 2100; ++i) AddWithKeys(fb, i);
      for (const auto& [ref, record] : stored.inUse)
        if (ref % 3 == 0) DeleteWithKeys(fb, ref, record);
      ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
      IsamCloseFileBlock(fb);
      const IsamCheckReport after = IsamCheckFile(base);
      EXPECT_TRUE(after.Ok()) << after.problems.front();
    }
  }
}

// Trees of every height the builder meets at the edges of its spreading: each page but the root
// holds between 31 and 62 entries, every leaf at one depth (the check), and the engine adds and
// deletes on them.
TEST(Reindex, BuildsSoundTreesOfEverySize) {
  for (const int count : {0, 1, 62, 63, 64, 125, 126, 3906, 3907, 4000}) {
    SCOPED_TRACE(count);
    TempFolder dir;
    const std::string base = dir / "T";
    {
      EngineScope engine(0, 500);
      ASSERT_TRUE(CreateFile(base, kLength, kKeys));
      IsamFileBlock* fb = OpenFile(base);
      for (int i = 1; i <= count; ++i) {
        Integer ref = 0;
        IsamAddRecord(fb, ref, Record(i).data());
      }
      IsamCloseFileBlock(fb);
    }
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode;
    const IsamCheckReport check = IsamCheckFile(base);
    ASSERT_TRUE(check.Ok()) << check.problems.front();
    EXPECT_EQ(ReadRecordFile(base).keys[0].ordered.size(), static_cast<size_t>(count));
    EngineScope engine(0, 8);
    IsamFileBlock* fb = OpenFile(base);
    RandomSource rnd(static_cast<UInt64>(count));
    std::set<int> deleted;
    for (int i = 0; i < 200; ++i) {
      const int n = 1 + rnd.Random(count + 1);
      if (n <= count && deleted.insert(n).second) DeleteWithKeys(fb, n, Record(n));
      else AddWithKeys(fb, 5000 + i);
    }
    ASSERT_TRUE(IsamLastOK) << IsamErrorCode;
    IsamCloseFileBlock(fb);
    const IsamCheckReport after = IsamCheckFile(base);
    EXPECT_TRUE(after.Ok()) << after.problems.front();
  }
}

// A reindex killed at each of its steps leaves the files refused (or already mended); the next
// reindex finishes the work.
TEST(Reindex, ACutShortReindexIsFinishedByTheNextOne) {
  const struct {
    const char* at;
    const char* suffix;
    long write;
  } steps[] = {{"marking the data file refused", ".DAT", 1}, {"writing the new index", ".RIX", 1},
               {"writing the new data file", ".RDX", 1},     {"marking the copies", ".RMK", 1},
               {"moving the index copy", ".IX~", 1},
               {"moving the data copy", ".SAV", 1},          {"cutting the dialog file", ".DIA", 1},
               {"putting the index in place", ".IX", 1},     {"putting the data file in place", ".DAT", 2}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 200);
    WriteRawFile(base + ".DIA", std::string(1, '\0'));
    SetOpenFlag(base);
    const StoredRecords stored = ReadStored(base);
    ChildProcess reindex([&](Channel&) {
      FaultEnv env;
      env.Arm(FaultEnv::Fault::Kill, step.write, step.suffix);
      IsamReindexReport report;
      IsamReindexFile(base, Keys, {}, report);
      return 1;
    });
    ASSERT_EQ(reindex.Wait(), 128 + SIGKILL);
    {
      EngineScope engine(0, 8);
      EXPECT_EQ(OpenFile(base), nullptr) << "a reindex cut short left files that open";
      EXPECT_EQ(IsamErrorCode, 10010);
    }
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode;
    const IsamCheckReport check = IsamCheckFile(base);
    ASSERT_TRUE(check.Ok()) << check.problems.front();
    const RecordFileImage img = ReadRecordFile(base);
    EXPECT_EQ(img.records, stored.inUse);
    EXPECT_EQ(img.keys[0].ordered.size(), stored.inUse.size());
    for (const char* left : {".SAV", ".IX~", ".RDX", ".RIX", ".RMK"}) EXPECT_FALSE(fs::exists(base + left)) << left;
  }
}

// A reindex that reads the records (the payroll tool's) killed after it wrote its copies and mark
// over an index that lost a leaf: the next reindex, one without a reader (isam's of a payroll file),
// finishes those copies first instead of rebuilding from the old index over them (which lost the
// leaf's records).  With the index copy removed (a "~" file taken for a backup), the data copy goes
// in refused, so that the reindex that lists its records runs; the mark that vouched for the copies
// goes with them.
TEST(Reindex, ACutShortReindexsCopiesAreFinishedNotRebuiltOver) {
  for (const bool indexCopyRemoved : {false, true}) {
    SCOPED_TRACE(indexCopyRemoved ? "the index copy removed" : "both copies");
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 200);
    ZeroALeaf(base);
    const StoredRecords stored = ReadStored(base);
    ChildProcess reindex([&](Channel&) {
      FaultEnv env;
      env.Arm(FaultEnv::Fault::Kill, 1, ".IX");
      IsamReindexReport report;
      IsamReindexFile(base, Keys, {}, report);
      return 1;
    });
    ASSERT_EQ(reindex.Wait(), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(base + ".RMK"));
    if (indexCopyRemoved) fs::remove(base + ".IX~");
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, {}, {}, report)) << IsamErrorCode << " " << IsamErrorDetail;
    EXPECT_TRUE(report.copiesFinished);
    EXPECT_FALSE(fs::exists(base + ".RMK"));
    if (indexCopyRemoved) {
      // The old index misses the leaf's records: refused, naming the reindex that reads them.
      EXPECT_TRUE(report.Refused());
      EXPECT_EQ(report.mend, IsamReindexMend::ProgramsReindex);
      ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode;
    }
    EXPECT_EQ(report.unlisted, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRecordUnderBothKeys(base, stored));
  }
}

// A save-mode change of two rewrites (records 5 and 9 under one lock) killed before the second
// reached the disk leaves record 5 new and its before-image in the journal: the reindex undoes a
// sound journal before anything else, so both records are as before the change (it used to cut the
// journal away and keep record 5 new beside record 9 old), also where the index file then lost its
// last 10 bytes (the open that undid it refused that file first).  A journal the undo refuses (its
// first tag unknown) is kept under a name of its own, and the report says so: record 5 stays new,
// listed.  An undo whose write fails (a full disk) is no journal that cannot be undone: the reindex
// stops with the system's words and changes nothing, the journal neither kept nor cut, and the next
// reindex undoes it.
TEST(Reindex, UndoesASaveModeChangeCutShortFirst) {
  const struct {
    const char* what;
    Word firstTag;   // written over the journal's first tag; 0 leaves it
    bool cutIndex;   // the index file's last 10 bytes cut off
    const char* journal;
    int record5;
    bool diskFullFirst = false;   // a reindex before, whose undo's first write meets a full disk
  } cases[] = {
      {"a sound journal", 0, false, "the unfinished save-mode change in the dialog file was undone first", 5},
      {"a sound journal, the index cut short", 0, true,
       "the unfinished save-mode change in the dialog file was undone first", 5},
      {"a first tag unknown", 4000, false,
       "the save-mode journal in the dialog file could not be undone (error 10180): kept as ", 105},
      {"a sound journal, a full disk at the first undo", 0, false,
       "the unfinished save-mode change in the dialog file was undone first", 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 20);
    ChildProcess writer([&](Channel&) {
      FaultEnv env;
      EngineScope engine(0, 8);
      IsamFileBlock* fb = OpenFile(base, true);
      IsamLockFileBlock(fb);
      IsamWriteRecord(fb, 5, Record(105).data(), true);
      env.Arm(FaultEnv::Fault::Kill, 1, ".DAT");
      IsamWriteRecord(fb, 9, Record(109).data(), true);
      return 1;
    });
    ASSERT_EQ(writer.Wait(), 128 + SIGKILL);
    const std::string dat = ReadRawFile(base + ".DAT");
    ASSERT_EQ(dat.substr(5 * kLength, kLength), Record(105)) << "the first rewrite did not reach the disk";
    ASSERT_EQ(dat.substr(9 * kLength, kLength), Record(9));
    std::string dia = ReadRawFile(base + ".DIA");
    if (c.firstTag != 0) {
      dia[1] = static_cast<char>(c.firstTag & 0xFF);
      dia[2] = static_cast<char>(c.firstTag >> 8);
      WriteRawFile(base + ".DIA", dia);
    }
    if (c.cutIndex) fs::resize_file(base + ".IX", fs::file_size(base + ".IX") - 10);
    IsamReindexReport report;
    if (c.diskFullFirst) {
      const std::string before = dat + ReadRawFile(base + ".IX") + dia;
      FaultEnv env;
      env.Arm(FaultEnv::Fault::Fail, 1, ".DAT", ERROR_DISK_FULL);
      EXPECT_FALSE(IsamReindexFile(base, Keys, {}, report));
      EXPECT_EQ(IsamErrorCode, 10180);
      EXPECT_EQ(IsamErrorDetail,
                "the save-mode journal in the dialog file could not be undone (No space left on device); nothing "
                "was changed");
      EXPECT_TRUE(ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX") + ReadRawFile(base + ".DIA") == before)
          << "the files changed";
      EXPECT_FALSE(fs::exists(base + ".JNL"));
    }
    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode << " " << IsamErrorDetail;
    EXPECT_EQ(report.unlisted, 0);
    if (c.firstTag == 0) {
      EXPECT_EQ(report.journal, c.journal);
      EXPECT_EQ(report.journalKept, "");
    } else {
      EXPECT_EQ(report.journal, c.journal + base + ".JNL");
      EXPECT_EQ(report.journalKept, base + ".JNL");
      EXPECT_EQ(ReadRawFile(base + ".JNL"), dia) << "the journal kept as it was";
    }
    const RecordFileImage img = ReadRecordFile(base);
    EXPECT_EQ(img.records.at(5), Record(c.record5));
    EXPECT_EQ(img.records.at(9), Record(9));
    const IsamCheckReport check = IsamCheckFile(base, Keys);
    EXPECT_TRUE(check.Ok()) << check.problems.front();
  }
}

// A reindex beside a save-mode journal it cannot undo keeps the journal as R.JNL before it writes
// its copies, and cuts the dialog file to one byte once they are named.  A write that fails on the
// way leaves the journal where the next reindex finds it: the kept copy goes only while the dialog
// file still holds the journal.  The cut itself failing leaves the dialog file as it was; a sync
// after the cut that fails once is met by writing the journal back into the dialog file; where
// that write-back cannot be synced (or written) R.JNL stays, named in the failure, and the file
// stays refused (10010), so that its half-done change is never opened in silence.  The next
// reindex then lists every record, and finds the journal: kept again from the dialog file (as
// R.JN1 where R.JNL is kept already), or named where it lies beside the file.
TEST(Reindex, AFailedWriteLeavesTheJournalWhereTheNextReindexFindsIt) {
  enum class Fault { Cut, OneSync, EverySync, EverySyncAndWriteBack };
  const struct {
    const char* what;
    Fault fault;
    bool dialogHolds;       // the failed reindex left the journal in the dialog file alone
    const char* keptAgain;  // the next reindex keeps the dialog file's journal under this name
  } cases[] = {{"the dialog file's cut fails", Fault::Cut, true, ".JNL"},
               {"the dialog file's sync after the cut fails once", Fault::OneSync, true, ".JNL"},
               {"every sync of the dialog file fails from the one after the cut", Fault::EverySync, false, ".JN1"},
               {"every sync and the write-back fail", Fault::EverySyncAndWriteBack, false, ""}};
  // A journal whose first tag is unknown: the undo refuses it, and the reindex keeps it.
  const std::string journal = std::string("\0\xA0\x0F", 3) + std::string(46, 'j');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R", trial = dir / "T";
    Seed(base, 200);
    WriteRawFile(base + ".DIA", journal);
    for (const char* ext : {".DAT", ".IX", ".DIA"}) fs::copy_file(base + ext, trial + ext);
    const StoredRecords stored = ReadStored(base);
    const std::string before = ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX");
    IsamReindexReport report;
    {
      FaultEnv env;
      // The cut is the trial reindex's last write of the dialog file, its sync the last flush there.
      env.Count(".DIA");
      ASSERT_TRUE(IsamReindexFile(trial, Keys, {}, report)) << IsamErrorCode;
      const long cut = env.Writes();
      std::vector<std::string> flushed = env.TakeFlushed();
      const long sync = std::count_if(flushed.begin(), flushed.end(), [](const std::string& f) { return f.ends_with(".DIA"); });
      ASSERT_GT(cut, 0);
      ASSERT_GT(sync, 0);
      if (c.fault == Fault::Cut) env.Arm(FaultEnv::Fault::Fail, cut, ".DIA", ERROR_WRITE_FAULT);
      else env.FailFlushes(".DIA", sync, c.fault == Fault::OneSync ? 1 : 0, ERROR_WRITE_FAULT);
      if (c.fault == Fault::EverySyncAndWriteBack) env.Arm(FaultEnv::Fault::Fail, cut + 1, ".DIA", ERROR_WRITE_FAULT);
      EXPECT_FALSE(IsamReindexFile(base, Keys, {}, report));
    }
    const std::string detail = IsamErrorDetail;
    for (const char* left : {".SAV", ".IX~", ".RDX", ".RIX", ".RMK"}) EXPECT_FALSE(fs::exists(base + left)) << left;
    std::string now = ReadRawFile(base + ".DAT");
    EXPECT_EQ(now[20], c.dialogHolds ? 0 : 1) << "OpenFlag";
    now[20] = 0;
    EXPECT_TRUE(now + ReadRawFile(base + ".IX") == before) << "the file changed";
    if (c.dialogHolds) {
      EXPECT_TRUE(ReadRawFile(base + ".DIA") == journal) << "the dialog file lost the journal";
      EXPECT_FALSE(fs::exists(base + ".JNL"));
      EXPECT_NE(detail.find("the file left as it was"), std::string::npos) << detail;
    } else {
      EXPECT_TRUE(ReadRawFile(base + ".JNL") == journal) << "the journal kept is gone";
      EXPECT_EQ(report.journalKept, base + ".JNL");
      EXPECT_NE(detail.find("it is kept as " + base + ".JNL, and the file stays refused (10010)"), std::string::npos)
          << detail;
      EngineScope engine(0, 8);
      EXPECT_EQ(OpenFile(base), nullptr);
      EXPECT_EQ(IsamErrorCode, 10010);
    }

    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode << " " << IsamErrorDetail;
    EXPECT_EQ(report.journalKept, *c.keptAgain ? base + c.keptAgain : "");
    if (!*c.keptAgain) {
      EXPECT_EQ(report.journal,
                "the dialog file holds no save-mode journal; one kept before lies beside the file as " + base + ".JNL");
    }
    EXPECT_TRUE(ReadRawFile(base + ".JNL") == journal) << "the journal kept is gone";
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRecordUnderBothKeys(base, stored));
  }
}

// A data file cut short keeps every record it still holds whole, each listed under both keys; the
// record its end cuts and those of the header's count beyond it are named, and the file ends at its
// last whole record.
TEST(Reindex, ADataFileCutShortKeepsEveryWholeRecordAndNamesTheRest) {
  const struct {
    const char* what;
    std::function<long(long size)> cutTo;   // the new size of a file of 60 records (61 x 40 bytes)
    Integer whole;                          // records still whole
    const char* named;                      // the first line of the report
  } cases[] = {
      {"half the last record cut", [](long size) { return size - 20; }, 59, "record 60: cut short"},
      {"cut to half the file", [](long size) { return size / 2; }, 29, "record 30: cut short"},
      {"cut after a whole record", [](long size) { return size - 3 * kLength; }, 57, "records 58..60: beyond the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 60);
    fs::resize_file(base + ".DAT", static_cast<std::uintmax_t>(c.cutTo(static_cast<long>(fs::file_size(base + ".DAT")))));
    const StoredRecords stored = ReadStored(base);
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode << " " << IsamErrorDetail;
    ASSERT_FALSE(report.notRestored.empty());
    EXPECT_EQ(report.notRestored[0].rfind(c.named, 0), 0u) << report.notRestored[0];
    EXPECT_EQ(report.lost, 60 - c.whole);
    EXPECT_EQ(report.unlisted, 0);
    EXPECT_EQ(fs::file_size(base + ".DAT"), static_cast<std::uintmax_t>((c.whole + 1) * kLength));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRecordUnderBothKeys(base, stored));
  }
}

// A header's count is no proof that records were written.  Records are handed out in order, so the
// records beyond the end known written run up to the last one the old index lists there (a freed
// one among them included): those are counted lost.  The rest of the count (a damaged header that
// claims two billion) is named, never counted; where the index is gone, the report says that it
// cannot tell, and names the range as unjudged (records that may be lost: no finished mend).
TEST(Reindex, TheRecordsCountedLostAreThoseKnownWrittenNotAHeadersClaim) {
  constexpr Integer kTwoBillion = 2147483647;
  const struct {
    const char* what;
    Integer keep;           // whole records left of 60 (every seventh freed)
    Integer counted;        // the header's count written over it (0: as the seed left it)
    bool indexGone;
    Integer lost;
    std::pair<Integer, Integer> unjudged;   // first and last (0, 0: none)
    std::vector<std::string> named;         // the report's lines, from their start
  } cases[] = {
      {"a whole file whose header counts two billion", 60, kTwoBillion, false, 0, {0, 0},
       {"records 61..2147483647: beyond the end of the data file; listed by no key of the old index"}},
      {"cut after record 50, its header counting two billion", 50, kTwoBillion, false, 10, {0, 0},
       {"records 51..60: beyond the end of the data file, the last listed by the old index; lost",
        "records 61..2147483647: counted by the header beyond the end, listed by no key of the old index"}},
      {"cut after record 50", 50, 0, false, 10, {0, 0}, {"records 51..60: beyond the end of the data file; lost"}},
      {"cut after record 50, its index gone", 50, 0, true, 0, {51, 60},
       {"records 51..60: beyond the end of the data file; the index cannot be read to tell how many of them were"
        " written"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 60);
    fs::resize_file(base + ".DAT", static_cast<std::uintmax_t>((c.keep + 1) * kLength));
    if (c.counted != 0) {
      std::string dat = ReadRawFile(base + ".DAT");
      std::memcpy(dat.data() + 8, &c.counted, 4);
      WriteRawFile(base + ".DAT", dat);
    }
    if (c.indexGone) fs::remove(base + ".IX");
    const StoredRecords stored = ReadStored(base);
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, Keys, c.indexGone ? kKeys : std::vector<KeyTableEntry>{}, report))
        << IsamErrorCode << " " << IsamErrorDetail;
    EXPECT_EQ(report.lost, c.lost);
    EXPECT_EQ(std::make_pair(report.unjudgedFirst, report.unjudgedLast), c.unjudged);
    EXPECT_EQ(report.SomethingNotRestored(), c.lost > 0 || c.unjudged.first > 0);
    ASSERT_EQ(report.notRestored.size(), c.named.size()) << testing::PrintToString(report.notRestored);
    for (size_t i = 0; i < c.named.size(); ++i)
      EXPECT_EQ(report.notRestored[i].rfind(c.named[i], 0), 0u) << report.notRestored[i];
    EXPECT_EQ(ReadRecordFile(base).allocated, c.keep);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRecordUnderBothKeys(base, stored));
  }
}

// A key table given takes the place of the stored one: a table that keeps some records from a key
// leaves them listed by none (and counted), a second reindex with the right table lists every
// record again; a table under which no record can be listed, or of another key count, is refused
// with the files as they were.
TEST(Reindex, AKeyTableGivenTakesThePlaceOfTheStoredOne) {
  const struct {
    const char* what;
    std::vector<KeyTableEntry> table;
    bool refused;
    Integer unlisted;   // of the 26 records in use (30 seeded, 4 freed)
  } cases[] = {
      {"codes of up to 2 characters", {{2, 0}, {4, 1}}, false, 18},   // C1..C9 fit, C7 freed
      {"the group without duplicates", {{8, 0}, {4, 0}}, false, 21},  // one record a group
      {"codes of 1 character: none fits", {{1, 0}, {4, 1}}, true, 0},
      {"one key only", {{8, 0}}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 30);
    const StoredRecords stored = ReadStored(base);
    const std::string before = ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX");
    IsamReindexReport report;
    ASSERT_EQ(IsamReindexFile(base, Keys, c.table, report), !c.refused) << IsamErrorDetail;
    if (c.refused) {
      EXPECT_EQ(IsamErrorCode, 10215);
      EXPECT_EQ(ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX"), before);
      continue;
    }
    EXPECT_EQ(report.unlisted, c.unlisted);
    EXPECT_EQ(report.notRestored.size(), static_cast<size_t>(c.unlisted));
    // The file stays refused until the table that lists them is given.
    EXPECT_TRUE(report.Refused());
    EXPECT_EQ(report.mend, IsamReindexMend::KeyTable);
    EXPECT_EQ(ReadRecordFile(base).openFlag, 1);
    ASSERT_TRUE(IsamReindexFile(base, Keys, kKeys, report)) << IsamErrorDetail;
    EXPECT_EQ(report.unlisted, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryRecordUnderBothKeys(base, stored));
  }
}

// A writer adds a second record with the code of record 17 (it takes a lower number, 14, from the
// free chain), key 1 refuses it (10230) and the writer is killed before it frees the record again:
// the reindex keeps record 17, which the old index listed under the code, and names record 14.
TEST(Reindex, AUniqueTextStaysWithTheRecordTheOldIndexListed) {
  TempFolder dir;
  const std::string base = dir / "R";
  Seed(base, 20);
  ChildProcess writer([&](Channel&) {
    EngineScope engine(0, 8);
    IsamFileBlock* fb = OpenFile(base);
    Integer ref = 0;
    IsamAddRecord(fb, ref, Record(17).data());
    if (ref != 14) return 10;
    IsamInsertKey(fb, 1, ref, "C17");
    if (IsamErrorCode != 10230) return 11;
    raise(SIGKILL);
    return 12;
  });
  ASSERT_EQ(writer.Wait(), 128 + SIGKILL);
  for (const bool fromRecords : {true, false}) {
    SCOPED_TRACE(fromRecords ? "keys from the records" : "keys from the index");
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, fromRecords ? Keys : IsamKeyDeriver{}, {}, report));
    const RecordFileImage img = ReadRecordFile(base);
    const auto& codes = img.keys[0].ordered;
    const auto c17 = std::find_if(codes.begin(), codes.end(), [](const auto& e) { return e.first == "C17"; });
    ASSERT_NE(c17, codes.end());
    EXPECT_EQ(c17->second, 17);
    if (fromRecords) {
      // Record 14, which key 1 refused, is freed, as the refused addition would have freed it.
      ASSERT_EQ(report.notRestored.size(), 1u);
      EXPECT_EQ(report.notRestored[0].rfind("record 14: key 2 listed it, key 1 did not", 0), 0u) << report.notRestored[0];
      EXPECT_NE(report.notRestored[0].find("freed"), std::string::npos) << report.notRestored[0];
      EXPECT_EQ(report.freed, 1);
      EXPECT_EQ(report.unlisted, 0);
      EXPECT_EQ(img.openFlag, 0);
      EXPECT_NE(std::find(img.freeRecords.begin(), img.freeRecords.end(), 14), img.freeRecords.end());
      EXPECT_EQ(ReadRawFile(base + ".DAT").substr(14 * kLength + 4, kLength - 4), Record(17).substr(4))
          << "its bytes kept";
    }
    SetOpenFlag(base);
  }
}

// The free count and chain head are the reindex's to rebuild: a header wrong there is mended, not
// refused; one whose record length is below the smallest is refused with 10215 and left as it was.
TEST(Reindex, MendsAWrongFreeCountAndRefusesAWrongRecordLength) {
  const struct {
    const char* what;
    long offset;         // of the header's little-endian int32 poked
    Integer value;
    bool mended;
  } cases[] = {{"free count -1", 4, -1, true},
               {"free count above the allocated records", 4, 1000, true},
               {"free chain head outside the file", 0, 5000, true},
               {"record length 20", 12, 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 30);
    const StoredRecords stored = ReadStored(base);
    for (int i = 0; i < 4; ++i) PokeByte(base + ".DAT", c.offset + i, static_cast<unsigned char>(c.value >> (8 * i)));
    SetOpenFlag(base);
    const std::string before = ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX");
    IsamReindexReport report;
    EXPECT_EQ(IsamReindexFile(base, Keys, {}, report), c.mended) << IsamErrorCode;
    if (!c.mended) {
      EXPECT_EQ(IsamErrorCode, 10215);
      EXPECT_EQ(ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX"), before);
      continue;
    }
    const IsamCheckReport check = IsamCheckFile(base);
    EXPECT_TRUE(check.Ok()) << check.problems.front();
    const RecordFileImage img = ReadRecordFile(base);
    EXPECT_EQ(img.records, stored.inUse);
    EXPECT_EQ(img.freeCount, static_cast<Integer>(stored.free.size()));
  }
}

// The rebuilt files take the place of the old ones with their access: a company's files kept from
// other users stay so.
TEST(Reindex, TheNewFilesKeepTheOldOnesMode) {
  TempFolder dir;
  const std::string base = dir / "R";
  Seed(base, 30);
  for (const auto& [data, index] : {std::pair<mode_t, mode_t>{0600, 0660}, {0660, 0600}}) {
    ASSERT_EQ(chmod((base + ".DAT").c_str(), data), 0);
    ASSERT_EQ(chmod((base + ".IX").c_str(), index), 0);
    SetOpenFlag(base);
    IsamReindexReport report;
    ASSERT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode;
    struct stat dat, ix;
    ASSERT_EQ(stat((base + ".DAT").c_str(), &dat), 0);
    ASSERT_EQ(stat((base + ".IX").c_str(), &ix), 0);
    EXPECT_EQ(dat.st_mode & 07777, data);
    EXPECT_EQ(ix.st_mode & 07777, index);
  }
}

// While a station has the file open the reindex refuses with 10360 and changes nothing.
TEST(Reindex, RefusesAFileAnotherStationHasOpen) {
  TempFolder dir;
  const std::string base = dir / "R";
  Seed(base, 50);
  EngineScope engine(2, 8);
  IsamFileBlock* station = OpenFile(base, false, true);
  ASSERT_NE(station, nullptr);
  const std::string before = ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX") + ReadRawFile(base + ".DIA");
  IsamReindexReport report;
  EXPECT_FALSE(IsamReindexFile(base, Keys, {}, report));
  EXPECT_EQ(IsamErrorCode, 10360);
  EXPECT_EQ(ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX") + ReadRawFile(base + ".DIA"), before);
  IsamCloseFileBlock(station);
}

// Without a dialog file the reindex makes one and holds the probe there: a station that comes while
// it reads the files is refused, not let in to change them under it, and is told that a reindex
// holds the file as a lock conflict (class 2, which callers retry for a bounded time), whatever
// its open met: the probe (a network station), the files held without sharing (a plain one), or
// the old data file marked refused.  With the network argument it waits first, on the clock, at the
// opening lock, which the reindex holds to its end: that lock's whole wait, 48 attempts with 47
// pauses of 64 ms.  (Stations were told 10360, 10140 or 10010 at once.)
TEST(Reindex, KeepsOutAStationThatComesWhileItRunsAndTellsItWhy) {
  const struct {
    const char* station;
    bool network, readOnly;
    bool refusedBefore;   // the file is one refused with 10010 (OpenFlag 1)
  } cases[] = {{"network writer", true, false, false},
               {"network reader", true, true, false},
               {"plain writer", false, false, false},
               {"network writer, the file refused with 10010", true, false, true}};
  FakeClock clock(46000.0);
  ScopedClock scoped(clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    TempFolder dir;
    const std::string base = dir / "R";
    Seed(base, 50);
    fs::remove(base + ".DIA");
    if (c.refusedBefore) SetOpenFlag(base);
    FaultEnv env;
    EngineScope engine(2, 8);
    IsamFileBlock* station = nullptr;
    Integer refused = 0, refusedClass = 0;
    std::string why;
    UInt64 waited = 0;
    env.BeforeNextRead(".DAT", [&] {
      const UInt64 start = clock.TickCount();
      IsamOpenFileBlock(station, base, c.readOnly, false, false, c.network);
      waited = clock.TickCount() - start;
      refused = IsamErrorCode;
      refusedClass = IsamErrorClass();
      why = IsamErrorDetail;
    });
    IsamReindexReport report;
    EXPECT_TRUE(IsamReindexFile(base, Keys, {}, report)) << IsamErrorCode;
    EXPECT_EQ(station, nullptr);
    if (station) IsamCloseFileBlock(station);
    EXPECT_EQ(refused, 10355);
    EXPECT_EQ(refusedClass, 2);
    EXPECT_EQ(why, "a reindex holds the file: it rebuilds the index; try again when it has ended");
    EXPECT_EQ(waited, c.network ? 3008u : 0u);
    EXPECT_EQ(ReadRawFile(base + ".DIA").size(), 1u) << "a station area was written";
    EXPECT_TRUE(IsamCheckFile(base).Ok());
    IsamFileBlock* after = OpenFile(base, false, true);
    EXPECT_NE(after, nullptr) << "the reindex's mark outlived it: " << IsamErrorCode;
    if (after) IsamCloseFileBlock(after);
  }
}
}  // namespace
