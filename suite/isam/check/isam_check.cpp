// The offline consistency check.
#include "suite/isam/check/isam_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/check/key_coverage.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/pages/isam_page.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/locks/lock_table.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"

namespace {
using Bytes = std::vector<Byte>;
// A header of the data file that does not describe records, and a record out of the layout of its
// file, nothing of the suite mends.
const std::string kNothingMends;

// One file of the record file as read whole: its bytes, or the system error of its open or read, or
// that its size changed while it was read (another program writing it).
struct WholeFile {
  Bytes bytes;
  DWORD error = ERROR_SUCCESS;
  bool read = false, changed = false;

  explicit WholeFile(const std::string& name) {
    OfflineFile file(name);
    read = file.ReadAll(bytes);
    error = file.ReadError();
    changed = file.SizeChanged();
    read = read && !changed;
  }
};

// What tells a station area from a journal: the dialog file's size and first word (size -1: no
// dialog file, or none that can be read).
struct DialogHead {
  Int64 size = -1;
  bool headRead = false;
  Byte head[3] = {};

  explicit DialogHead(const std::string& name) {
    OfflineFile dia(name);
    if (!dia.IsOpen()) return;
    size = dia.Size();
    headRead = dia.Read(0, head, 3);
  }
  // A save-mode journal: anything longer than one byte whose word is not a station area's.
  bool HoldsJournal() const { return size > 1 && (!headRead || GetWordLE(head + 1) != NetInfo::ValidWord); }
};

struct Checker {
  IsamCheckReport& report;
  const IsamCheckMends& mends;
  const Bytes& dat;
  const Bytes& ix;
  DataHeader data;
  std::vector<bool> inUse;   // by record number
  std::vector<KeyHeader> keys;
  std::vector<Integer> lengths, areas;
  Integer slotSize = 0;
  std::vector<std::vector<int>> listedBy;   // by record number: the keys that list it
  std::vector<Integer> entries;              // by key: the entries its tree holds
  bool keyDamaged = false;
  // The key texts of the records in use, where the caller's deriver reads the file's records (each
  // record judged on its own); empty otherwise.
  RecordKeyTexts recordKeys;

  // A save-mode journal in the dialog file: the data and index files hold the change it rolls back
  // half done, so what they show is mended by its undo (repair, and the next station's open or lock,
  // undo it), not by a reindex.
  bool journal = false;

  const std::string& DamageMend() const { return journal ? mends.journal : mends.reindex; }
  // The mend of records a key does not list once each: the undo's beside a journal, else the
  // reindex that reads the records' keys (isam's where the deriver read them, the program's that
  // wrote them otherwise).
  const std::string& ListingMend() const {
    return journal || report.recordsRead ? DamageMend() : mends.unlistedUnread;
  }
  void Problem(const std::string& s) { Problem(s, DamageMend()); }
  void Problem(const std::string& s, const std::string& mend) {
    report.problems.push_back(mend.empty() ? s : s + " (" + mend + ")");
  }

  bool CheckData() {
    if (dat.size() < isam_format::DataHeaderSize)
      return Problem("data file shorter than its header", kNothingMends), false;
    data = DataHeader::Decode(dat.data());
    const Integer r = data.recordLength;
    if (r < isam_format::MinRecordLength)
      return Problem("record length " + std::to_string(r) + " below 21", kNothingMends), false;
    if (data.keyCount > isam_format::MaxKeys) return Problem("more than 100 keys", kNothingMends), false;
    if (data.openFlag == 1) Problem("OpenFlag is 1: the file was not closed properly");
    if (data.allocated < 0 || static_cast<Int64>(dat.size()) < (static_cast<Int64>(data.allocated) + 1) * r)
      return Problem("data file shorter than its " + std::to_string(data.allocated) + " allocated records"), false;
    inUse.assign(static_cast<size_t>(data.allocated) + 1, true);
    inUse[0] = false;
    Integer count = 0;
    for (Integer link = data.freeHead; link != -1; ++count) {
      if (link < 1 || link > data.allocated) return Problem("free chain link " + std::to_string(link) + " out of range"), false;
      if (!inUse[static_cast<size_t>(link)]) return Problem("free chain loops at record " + std::to_string(link)), false;
      inUse[static_cast<size_t>(link)] = false;
      link = GetInt32LE(&dat[static_cast<size_t>(link) * static_cast<size_t>(r)]);
    }
    if (count != data.freeCount)
      Problem("free chain holds " + std::to_string(count) + " records, header says " + std::to_string(data.freeCount));
    for (Integer n = 1; n <= data.allocated; ++n)
      if (inUse[static_cast<size_t>(n)] && GetInt32LE(&dat[static_cast<size_t>(n) * static_cast<size_t>(r)]) != 0)
        Problem("record " + std::to_string(n) + " is not on the free chain but its status word is not 0");
    return true;
  }

  // The key texts of every record in use (status word 0, whatever the free chain says), each
  // record judged on its own: in a file whose records are in the deriver's form, a record out of it
  // is a problem (its entries cannot be compared with it); a file of another layout gets a note,
  // once.
  void DeriveKeys(const IsamKeyDeriver& derive) {
    if (!derive || data.keyCount == 0) return;
    RecordKeyTexts texts = ReadRecordKeys(dat, data.recordLength, static_cast<Integer>(inUse.size()) - 1,
                                          data.keyCount, derive);
    if (!texts.InForm()) {
      if (!texts.unread.empty())
        report.notes.push_back("record " + std::to_string(texts.unread.front()) +
                               " does not hold its keys in the layout this check reads: the entries are not compared"
                               " with the records");
      return;
    }
    for (const Integer n : texts.unread)
      Problem("record " + std::to_string(n) +
                  " does not hold its keys in the layout of the file's other records: its entries cannot be compared"
                  " with it",
              kNothingMends);
    recordKeys = std::move(texts);
    report.recordsRead = true;
  }

  // Whether the length-prefixed `text` is key k's text of record `ref` (true where the record's
  // texts were not read).
  bool HoldsText(size_t k, Integer ref, const Byte* text) const {
    const std::vector<std::string>* keys = recordKeys.Of(ref);
    if (keys == nullptr) return true;
    const std::string& t = (*keys)[k];
    return t.size() == text[0] && std::memcmp(t.data(), text + 1, text[0]) == 0;
  }

  bool LoadKeys() {
    Integer offset = 0;
    for (Integer k = 1; k <= data.keyCount; ++k) {
      if (ix.size() < static_cast<size_t>(offset) + isam_format::KeyHeaderSize)
        return Problem("index file too short for key " + std::to_string(k), mends.keyTable), false;
      KeyHeader h = KeyHeader::Decode(&ix[static_cast<size_t>(offset)]);
      Integer l = 0;
      if (const Integer e = CheckKeyHeader(h, l); e != 0)
        return Problem("key " + std::to_string(k) + " header fails its check (" + std::to_string(e) + ")",
                       mends.keyTable),
               false;
      keys.push_back(h);
      lengths.push_back(l);
      areas.push_back(offset);
      offset += h.pageSize;
    }
    slotSize = offset;
    return true;
  }

  // The pages of key k that the index file can hold: its header's count, or fewer when the file
  // ends before (a problem then).
  Integer PagesHeld(size_t k) {
    const Integer counted = std::max(keys[k].allocated, 0);
    const Int64 slots = static_cast<Int64>(ix.size()) / slotSize - 1;
    if (counted <= slots) return counted;
    Problem("key " + std::to_string(k + 1) + ": " + std::to_string(counted) + " pages counted, the index file holds " +
            std::to_string(slots));
    return static_cast<Integer>(std::max<Int64>(slots, 0));
  }

  // Page p of key k as stored, or nullptr when it lies outside the index file.
  const Byte* Page(size_t k, Integer p) {
    const Int64 at = isam_format::PageOffset(p, slotSize, areas[k]);
    if (p < 1 || at + keys[k].pageSize > static_cast<Int64>(ix.size())) return nullptr;
    return &ix[static_cast<size_t>(at)];
  }

  // One key: tree shape, order, counts, references; free-page chain; page accounting.
  void CheckKey(size_t k) {
    const std::string key = "key " + std::to_string(k + 1) + ": ";
    const KeyHeader& h = keys[k];
    const Integer l = lengths[k], e = h.entriesPerPage;
    const Integer pages = PagesHeld(k);
    std::vector<Byte> seen(static_cast<size_t>(pages) + 1, 0);
    std::vector<Integer> named(inUse.size(), 0);   // by record number: the entries naming it
    // The entries are checked as the walk meets them, in key order, each against the one before
    // (kept as a copy: its page may be gone from the stack), so no entry is stored.
    Integer count = 0;
    Byte before[isam_format::MaxKeyLength + 1];
    Integer beforeRef = 0;
    // Entries whose text is not their record's: another file's index, or an older copy of this one.
    Integer foreign = 0, firstForeign = 0;
    auto meet = [&](const Byte* text, Integer ref) {
      ++count;
      if (ref < 1 || ref > data.allocated || !inUse[static_cast<size_t>(ref)]) {
        Problem(key + "entry " + std::to_string(count) + " names record " + std::to_string(ref) + ", which is not in use");
      } else {
        ++named[static_cast<size_t>(ref)];
        if (!HoldsText(k, ref, text) && foreign++ == 0) firstForeign = count;
      }
      if (count > 1) {
        int c = CompareKeyTexts(before, text);
        if (c == 0 && h.duplicates) c = beforeRef < ref ? -1 : (beforeRef > ref);
        if (c >= 0)
          Problem(key + "entries " + std::to_string(count - 1) + " and " + std::to_string(count) + " out of order");
      }
      std::memcpy(before, text, text[0] + 1u);
      beforeRef = ref;
    };
    int leafDepth = -1;
    bool damaged = false;
    // Iterative depth-first walk, producing entries in order.
    struct Frame {
      int next;
      int depth;
      IsamPage page;
    };
    std::vector<Frame> stack;
    auto push = [&](Integer p, int depth) {
      if (p < 1 || p > pages) return Problem(key + "page " + std::to_string(p) + " out of range"), damaged = true, false;
      if (seen[static_cast<size_t>(p)]) return Problem(key + "page " + std::to_string(p) + " reached twice"), damaged = true, false;
      if (depth >= isam_format::MaxPathLevels) return Problem(key + "tree deeper than 9 levels"), damaged = true, false;
      seen[static_cast<size_t>(p)] = 1;
      const Word n = IsamPage::StoredCount(Page(k, p));
      if (n > e || n == 0) return Problem(key + "page " + std::to_string(p) + " holds " + std::to_string(n) + " entries"), damaged = true, false;
      if (p != h.root && n < e / 2) Problem(key + "page " + std::to_string(p) + " holds only " + std::to_string(n) + " entries");
      stack.push_back({0, depth, {}});
      if (!stack.back().page.Load(Page(k, p), l, e))
        Problem(key + "page " + std::to_string(p) + " holds a key text longer than " + std::to_string(l));
      return true;
    };
    if (h.root != 0) push(h.root, 0);
    while (!stack.empty() && !damaged) {
      Frame& f = stack.back();
      const Integer child = f.page.Child(f.next);
      if (f.next > 0) meet(f.page.Text(f.next), f.page.Ref(f.next));
      const int depth = f.depth;
      const bool last = f.next == f.page.Count();
      ++f.next;
      if (last) stack.pop_back();
      if (child == 0) {
        if (leafDepth == -1) leafDepth = depth;
        if (leafDepth != depth) Problem(key + "leaves at different depths"), damaged = true;
      } else {
        push(child, depth + 1);
      }
    }
    if (damaged) {
      keyDamaged = true;
      return;
    }
    if (count != h.entries)
      Problem(key + "tree holds " + std::to_string(count) + " entries, header says " + std::to_string(h.entries));
    // Every entry's text another record's: another file's index, or an older copy; some of them: a
    // stale entry (CheckNamedOnce names its record).
    if (foreign > 0)
      Problem(key + std::to_string(foreign) + " entries (the first: entry " + std::to_string(firstForeign) +
              ") name records that hold another text" + (foreign == count ? ": the index is not this file's" : ""));
    entries.resize(keys.size());
    entries[k] = count;
    CheckNamedOnce(k, named);
    Integer freeCount = 0;
    for (Integer p = h.freeHead; p != -1; ++freeCount) {
      if (p < 1 || p > pages) return Problem(key + "free-page link " + std::to_string(p) + " out of range");
      if (seen[static_cast<size_t>(p)]) return Problem(key + "page " + std::to_string(p) + " both free and in use, or the free chain loops");
      seen[static_cast<size_t>(p)] = 2;
      p = GetInt32LE(Page(k, p));   // a free page's first four bytes: the next free page
    }
    if (freeCount != h.freeCount)
      Problem(key + "free-page chain holds " + std::to_string(freeCount) + " pages, header says " + std::to_string(h.freeCount));
    for (Integer p = 1; p <= pages; ++p)
      if (!seen[static_cast<size_t>(p)]) Problem(key + "page " + std::to_string(p) + " is neither in the tree nor free");
    listedBy.resize(inUse.size());
    for (size_t n = 1; n < inUse.size(); ++n)
      if (named[n] > 0) listedBy[n].push_back(static_cast<int>(k + 1));
  }

  // A key names each record in use once: a record named by two entries (one of them stale, left by
  // a deletion that removed the record's entries by the texts it then held, or by the texts another
  // program's layout gives) is found under a text that is not its own, and counted twice by a walk
  // of the key.  Records a key names by none are told once every key is walked (CheckNamedByAll).
  void CheckNamedOnce(size_t k, const std::vector<Integer>& named) {
    Integer repeated = 0, first = 0;
    for (size_t n = 1; n < inUse.size(); ++n)
      if (inUse[n] && named[n] > 1 && repeated++ == 0) first = static_cast<Integer>(n);
    if (repeated == 0) return;
    KeyCountProblem(k, "record " + std::to_string(first) + " is named by " +
                           std::to_string(named[static_cast<size_t>(first)]) + " entries" +
                           (repeated > 1 ? ", and " + std::to_string(repeated - 1) + " more records by more than one"
                                         : ""));
  }

  // A key names every record in use that another key lists: one it misses (a change cut short) is
  // told with the key's count, as a record named twice is.  Records that no key lists are told once
  // for the file (CheckRecordsUnderKeys).
  void CheckNamedByAll(size_t k) {
    const int key = static_cast<int>(k + 1);
    Integer missed = 0, first = 0;
    for (size_t n = 1; n < inUse.size(); ++n) {
      const std::vector<int>& by = listedBy[n];
      if (inUse[n] && !by.empty() && std::find(by.begin(), by.end(), key) == by.end() && missed++ == 0)
        first = static_cast<Integer>(n);
    }
    if (missed == 0) return;
    KeyCountProblem(k, "record " + std::to_string(first) + " is named by none" +
                           (missed > 1 ? ", and " + std::to_string(missed - 1) + " more records by none" : ""));
  }

  // "key 2: 41 entries for the 40 records in use: " and which records break the count.
  void KeyCountProblem(size_t k, const std::string& which) {
    const auto records = std::count(inUse.begin(), inUse.end(), true);
    Problem("key " + std::to_string(k + 1) + ": " + std::to_string(entries[k]) + " entries for the " +
                std::to_string(records) + " records in use: " + which,
            ListingMend());
  }

  // Every record of the files this system makes carries every key, and a file that opens as sound
  // lists every record in use under every key: a record that some keys list and others do not is a
  // change cut short (a lookup by one key finds it, by another not), and one that no key lists is
  // lost to every lookup.  The reindex lists both: isam's from the records in its layout, the
  // program's own (the caller's mend) where the records are of another layout.
  void CheckRecordsUnderKeys() {
    if (keyDamaged || keys.empty()) return;
    listedBy.resize(inUse.size());
    for (size_t k = 0; k < keys.size(); ++k) CheckNamedByAll(k);
    Integer unlisted = 0, first = 0;
    for (size_t n = 1; n < inUse.size(); ++n) {
      const std::vector<int>& by = listedBy[n];
      if (!inUse[n] || by.size() == keys.size()) continue;
      if (by.empty()) {
        if (unlisted++ == 0) first = static_cast<Integer>(n);
        continue;
      }
      Problem("record " + std::to_string(n) + " is listed by key " + KeyList(by) + " but not by key " +
              KeyList(KeysNotListing(by, static_cast<int>(keys.size()))) + ": a change cut short");
    }
    if (unlisted == 0) return;
    Problem(std::to_string(unlisted) + " records in use are not listed by any key (the first: record " +
                std::to_string(first) + ")",
            ListingMend());
  }

  // The dialog file's size and first word tell a station area from a journal: nothing else is read.
  // A whole area has the slots of stations 0..1,000 (one slot where the file was opened with the
  // network argument outside network mode); one cut short (a station that died rewriting it) makes
  // readers whose slot it lacks reload everything and writers rebuild it.
  void CheckDialog(const DialogHead& dia) {
    const Int64 size = dia.size;
    if (size <= 1) return;
    const Int64 m = StationSlotSize(data.keyCount);
    if (dia.HoldsJournal()) {
      Problem("dialog file holds an unfinished save-mode operation (" + std::to_string(size) + " bytes)",
              mends.journal);
      return;
    }
    const Int64 whole = 3 + kNetworkAreaSlots * m;
    if (size == whole || size == 3 + m) {
      report.notes.push_back("station area of " + std::to_string((size - 3) / m) + " slots");
      return;
    }
    Problem("station area cut short: " + std::to_string(size) + " bytes where a whole one has " + std::to_string(whole),
            mends.stationArea);
  }
};
}  // namespace

namespace {
// The record file's three files as one consistent state: read while no station can change them.
struct FileState {
  WholeFile dat, ix;
  DialogHead dialog;
};

// The data and index files' problems, as far as they can be followed: a header that does not
// describe its file ends the check there.
void CheckRecordsAndKeys(Checker& c, const IsamFileNames& names, const WholeFile& ix, const IsamKeyDeriver& derive) {
  const bool dataSound = c.CheckData();
  if (!c.inUse.empty()) c.DeriveKeys(derive);
  if (!dataSound || c.data.keyCount == 0) return;
  // A lost index is rebuilt from the records, under the key table that its headers kept.
  if (!ix.read) {
    c.Problem(ix.error == ERROR_FILE_NOT_FOUND
                  ? "index file " + names.index + " is missing"
                  : "cannot read " + names.index + ": system error " + std::to_string(ix.error),
              c.mends.keyTable);
    return;
  }
  if (!c.LoadKeys()) return;
  for (size_t k = 0; k < c.keys.size(); ++k) c.CheckKey(k);
  c.CheckRecordsUnderKeys();
}

// How long the check waits for the file's opening lock: as long as a station's open does.
constexpr Integer kChangesLockLimit = LockTable::FileBlockLimit;

// Why the files cannot be read as one state ("" when they can): the check holds the opening lock
// (byte 3 of the dialog file, through a read handle), which every station holds while it opens (and
// may put the dialog file right), the Fileblock lock covers (every change of a network station is
// made under it) and a reindex holds to its end; readers, which write nothing, share it.  Where no
// dialog file can be opened no network station has the file open.
std::string KeepChangesOut(OfflineFile& dia, const std::string& dialogName) {
  if (!dia.IsOpen() || dia.LockWaiting(NetInfo::AreaStart, 1, kChangesLockLimit) != ERROR_LOCK_VIOLATION) return "";
  if (NetReindexHolds(dialogName)) return "a reindex is rebuilding the file";
  return "stations are changing the file (its lock stayed held through the check's wait of " +
         std::to_string(kChangesLockLimit / 1000) + " seconds)";
}
}  // namespace

IsamCheckReport IsamCheckFile(const std::string& name, const IsamKeyDeriver& derive, const IsamCheckMends& mends) {
  IsamCheckReport report;
  const IsamFileNames names = MakeIsamFileNames(name);
  std::optional<FileState> state;
  {
    OfflineFile lock(names.dialog);
    report.unjudged = KeepChangesOut(lock, names.dialog);
    if (!report.unjudged.empty()) return report;
    state.emplace(FileState{WholeFile(names.data), WholeFile(names.index), DialogHead(names.dialog)});
  }
  // A file another program holds without sharing it (a program of single-station mode, a reindex
  // for a moment), or one on a file server this machine has lost, cannot be read: no verdict, where
  // a problem "cannot read" called it damaged.
  for (const auto& [file, fileName] : {std::pair{&state->dat, &names.data}, std::pair{&state->ix, &names.index}}) {
    if (file->changed)
      report.unjudged = "stations are changing the file (" + *fileName + " changed size while it was read)";
    else if (file->error == ERROR_SHARING_VIOLATION)
      report.unjudged = "a program holds " + *fileName +
                        " without sharing it (one of single-station mode, or a reindex for a moment)";
    else if (file->error == ERROR_NETNAME_DELETED)
      report.unjudged = "the file server holding " + *fileName + " cannot be reached (error " +
                        std::to_string(isam_error::ServerNotReachable) + ": " +
                        IsamErrorText(isam_error::ServerNotReachable) + ")";
    if (!report.unjudged.empty()) return report;
  }
  if (!state->dat.read) {
    report.problems.push_back("cannot read " + names.data + " (system error " + std::to_string(state->dat.error) + ")");
    return report;
  }
  Checker c{report, mends, state->dat.bytes, state->ix.bytes, {}, {}, {}, {}, {}, 0, {}, {}, false, {},
            state->dialog.HoldsJournal()};
  CheckRecordsAndKeys(c, names, state->ix, derive);
  // Judged whatever the other files showed: a save-mode change cut short can leave damage there (a
  // record freed by the data header alone) that the undo of its journal puts right, which repair
  // and the reindex run first.
  if (c.dat.size() >= isam_format::DataHeaderSize && c.data.keyCount <= isam_format::MaxKeys)
    c.CheckDialog(state->dialog);
  return report;
}
