// Reindexing a record file through its saved copies.
#include "suite/isam/reindex/isam_reindex.h"

#include <algorithm>
#include <limits>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "suite/isam/engine/engine_state.h"
#include "suite/isam/env/isam_env.h"
#include "suite/isam/io/isam_file.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/locks/lock_table.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/reindex/key_tree_builder.h"
#include "suite/isam/reindex/records_beyond_end.h"
#include "suite/isam/reindex/reindex_mark.h"
#include "suite/isam/reindex/saved_copies.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

namespace {
using Bytes = std::vector<Byte>;

// The files of one reindex: the three of the record file, the copies the recovery knows, the
// copies' names while they are written, and the stem of the names a journal that cannot be undone
// is kept under.  The files are read through their names; the copies take the place of the files
// those names lead to (saved_copies.h), and a kept journal lies beside the data file's.
struct ReindexNames {
  explicit ReindexNames(const std::string& name)
      : files(MakeIsamFileNames(name)),
        copies(SavedCopyNames::For(files.data.substr(0, files.data.size() - 4),   // without ".DAT"
                                   files.index.substr(0, files.index.size() - 3))),
        dataStem(copies.savedData.substr(0, copies.savedData.size() - 4)) {}   // without ".SAV"
  IsamFileNames files;
  SavedCopyNames copies;
  std::string dataStem;
};

constexpr const char* kJournalExtensions[] = {".JNL", ".JN1", ".JN2", ".JN3", ".JN4",
                                              ".JN5", ".JN6", ".JN7", ".JN8", ".JN9"};

// The first of NAME.JNL, NAME.JN1 .. NAME.JN9 that does not exist yet (a journal kept before is
// never overwritten); empty when all do.
std::string FreeJournalName(const std::string& dataStem) {
  for (const char* ext : kJournalExtensions) {
    const std::string name = dataStem + ext;
    if (!OfflineFile(name).IsOpen()) return name;
  }
  return {};
}

// The journals kept beside the file before (by a reindex that ended, or one that failed after the
// dialog file no longer held its journal), joined by ", "; empty when there are none.
std::string KeptJournals(const std::string& dataStem) {
  std::string kept;
  for (const char* ext : kJournalExtensions)
    if (const std::string name = dataStem + ext; OfflineFile(name).IsOpen()) kept += (kept.empty() ? "" : ", ") + name;
  return kept;
}

std::string RecordRange(Integer first, Integer last) {
  return first == last ? "record " + std::to_string(first)
                       : "records " + std::to_string(first) + ".." + std::to_string(last);
}

bool ReadWholeFile(const std::string& name, Bytes& bytes) {
  OfflineFile file(name);
  return file.ReadAll(bytes) || IsamFailSystem(MapOpenError(file.ReadError()), file.ReadError());
}

// Renames `from` over `to`, waiting as long as for the Fileblock lock while another program holds
// either without sharing its removal (a reader's open is brief).
bool MoveWaiting(const std::string& from, const std::string& to) {
  for (Integer waited = 0; !IsamReplaceFile(from, to); waited += LockTable::Step) {
    if (IsamSystemError != ERROR_SHARING_VIOLATION || waited >= LockTable::FileBlockLimit) return false;
    IsamClearStatus();
    IsamCurrentEnv().Sleep(LockTable::Step);
  }
  return true;
}

// The refusals that an index whose key headers are damaged or cut gives (10010, 10070, 10120-10122).
bool KeyHeadersRefusal(Integer code) {
  return code == isam_error::RebuildNeeded || code == isam_error::ShortRead || code == isam_error::PageSizeMismatch ||
         code == isam_error::KeyLengthOutOfRange || code == isam_error::TooManyEntriesPerPage;
}

// Whether the undo's refusal is damage of the files (an index file missing among them) or of the
// journal itself, which the reindex mends (the journal is then kept and cut away), rather than
// another program's use of the files or a failure of the system (a system call that failed, also
// inside the undo's 10180).
bool FilesRefused(Integer code, DWORD systemError) {
  if (systemError != ERROR_SUCCESS && systemError != ERROR_FILE_NOT_FOUND) return false;
  return KeyHeadersRefusal(code) || code == isam_error::FileNotFound || code == isam_error::RecordTooShort ||
         code == isam_error::TooManyKeysHeader || code == isam_error::UndoFailed;
}

constexpr const char* kStationsIn =
    "other stations have the file open (or a program holds one of its files): a reindex needs it alone; "
    "try again when they have closed it";

// Writes `bytes` as the whole of a new file `name`, committed, with the access of the file `like`
// that it is to replace (its mode, and its owner and group where the process may give them).
bool WriteNewFile(const std::string& name, const Bytes& bytes, const std::string& like) {
  IsamFile file;
  const bool ok = file.Create(name) && file.WriteAt(0, bytes.data(), static_cast<DWORD>(bytes.size())) &&
                  file.Commit(false);
  return file.Close() && ok && IsamCopyAccess(like, name);
}

class ReindexJob {
 public:
  ReindexJob(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
             IsamReindexReport& report)
      : name_(name), names_(name), derive_(derive), table_(keys), report_(report) {}

  bool Run() {
    IsamClearStatus();
    report_ = IsamReindexReport{};
    const bool ok = TwoFiles() && FinishCopies() && UndoJournal() && KeepStationsOut() && JournalNotLeft() && Read() && Shape() &&
                    Gather() && WriteCopies() && PutCopiesInPlace();
    if (dialog_.IsOpen()) dialog_.Close();   // releases the mark, the probe and the opening lock
    if (ok || inPlace_) return ok;
    // Refused before anything was moved into place: a dialog file the reindex made goes again, and a
    // file held without sharing by another program means that a station has it open.
    if (createdDialog_) IsamCurrentEnv().Delete(names_.files.dialog);
    if (IsamSystemError == ERROR_SHARING_VIOLATION) {
      IsamClearStatus();
      IsamFail(isam_error::RepairWhileShared, kStationsIn);
    }
    return false;
  }

 private:
  // The data and index files are two files.  Where their names lead to one (both linked to the same
  // target), the copies would be renamed over it one after the other, the index's lost under the
  // data's, and the file stayed refused after a reindex that said it had succeeded: refused, naming
  // the file, with nothing touched.
  bool TwoFiles() {
    const IsamFileNames& f = names_.files;
    if (!IsamCurrentEnv().SameFile(f.data, f.index)) return true;
    return IsamFail(isam_error::ReindexFailed, f.data + " and " + f.index + " lead to one file (" +
                                                   names_.copies.data +
                                                   "): a record file keeps its records and its index in two files;"
                                                   " nothing was changed");
  }

  // Copies that a reindex cut short left and marked are sound and newer than the files in place:
  // they are finished first, as the saved-copy recovery finishes them (the files in place are the
  // old ones, refused, and rebuilding from them would put their index over the copies' records).
  // A mark that vouches for no copy present goes.  All of it under the opening lock, which a
  // reindex holds to its end: copies found while another reindex runs are that one's, and are left
  // alone (10355 once the wait for the lock is over, nothing touched).
  bool FinishCopies() {
    CopiesLock lock;
    SavedCopies found;
    if (!FindSavedCopiesLocked(names_.copies, lock, found)) return false;
    RemoveStaleReindexMark(names_.copies, found);
    if (!found.Vouched()) return true;
    if (const DWORD e = PutSavedCopiesInPlace(names_.copies, found, true); e != ERROR_SUCCESS) {
      IsamFailSystem(MapOpenError(e), e);
      IsamErrorDetail = "the copies a reindex cut short left could not be put in place" +
                        (IsamErrorDetail.empty() ? "" : " (" + IsamErrorDetail + ")");
      return false;
    }
    report_.copiesFinished = true;
    return true;
  }

  // A save-mode journal in the dialog file is the before-image of a change cut short: undone before
  // anything else of the file is judged (IsamUndoSaveJournal), so that the records are read as they
  // were before the change.  One that cannot be undone for damage of its own or of the files is kept
  // under a name of its own (when the copies are written, the probe held) and cut away with the old
  // files' station area; the report says so.  An undo that failed for a reason outside the files (a
  // station has them open, the system failed) leaves the journal as it is: the reindex stops, with
  // 10360 when stations have the file open, else with that failure.
  bool UndoJournal() {
    IsamEngineState& engine = IsamEngine();
    const bool ownEngine = !engine.started;
    if (ownEngine && IsamInit(0, 8) == 0) return false;
    bool held = false;
    const bool undone = IsamUndoSaveJournal(name_, held);
    const Integer code = IsamErrorCode;
    const std::string detail = IsamErrorDetail;
    const DWORD systemError = IsamSystemError;
    if (ownEngine) IsamExit();
    IsamClearStatus();
    if (!held) {
      // A journal kept before (its change may be half done in the records) is named at every reindex.
      if (const std::string kept = KeptJournals(names_.dataStem); !kept.empty())
        report_.journal = "the dialog file holds no save-mode journal; one kept before lies beside the file as " + kept;
      return true;
    }
    if (undone) {
      report_.journal = "the unfinished save-mode change in the dialog file was undone first";
    } else if (!FilesRefused(code, systemError)) {
      journalLeft_ = {code, detail, systemError};
    } else {
      journalFailure_ = code;
      report_.journal = "the save-mode journal in the dialog file could not be undone (error " + std::to_string(code) + ")";
    }
    return true;
  }

  // The journal that could not be undone for a reason outside the files stops the reindex, once no
  // station has the file open (or with 10360 when one has, KeepStationsOut).
  bool JournalNotLeft() {
    if (journalLeft_.code == 0) return true;
    const std::string why =
        journalLeft_.detail.empty() ? SystemTextOf(journalLeft_.systemError) : journalLeft_.detail;
    IsamSystemError = journalLeft_.systemError;
    return IsamFail(journalLeft_.code, "the save-mode journal in the dialog file could not be undone" +
                                           (why.empty() ? "" : " (" + why + ")") + "; nothing was changed");
  }

  // Keeps the journal that could not be undone: the dialog file's bytes, written under a name of
  // their own beside the file (the dialog file is cut to one byte when the copies are in place).
  // They are read through the reindex's own handle, which holds the opening lock over them.
  bool KeepJournal() {
    if (journalFailure_ == 0) return true;
    const std::string kept = FreeJournalName(names_.dataStem);
    if (kept.empty())
      return IsamFail(isam_error::ReindexFailed, "the save-mode journal cannot be kept: " + names_.dataStem +
                                                     ".JNL and .JN1 to .JN9 exist already");
    Int64 size = 0;
    if (!dialog_.Size(size)) return false;
    Bytes journal(static_cast<size_t>(size));
    if (!dialog_.ReadAt(0, journal.data(), static_cast<DWORD>(size))) return false;
    report_.journalKept = kept;   // from here on the reindex's own, removed again if it fails
    journalBytes_ = journal;
    if (!WriteNewFile(kept, journal, names_.files.data)) return false;
    report_.journal += ": kept as " + kept;
    return true;
  }

  // Holds the exclusivity probe over every station's presence byte: no station has the file open,
  // and none can draw a station number to open it until the reindex ends.  A missing dialog file is
  // created first (as a station's open would), so that a station that comes meanwhile meets the
  // probe too.  The reindex mark, taken first, tells a station whose open fails why.  Then the
  // opening lock, once a station in the middle of its open has given up (it cannot draw a number):
  // a network station that comes later waits for the reindex's end there, before it reads anything
  // of the files (an old data file marked refused, say) or holds one that the reindex must replace.
  bool KeepStationsOut() {
    if (!IsamOpenOrCreateDialog(dialog_, names_.files.dialog, true, createdDialog_)) return false;
    IsamIoFile& dialog = *dialog_.Handle();
    return (dialog.Lock(NetInfo::ReindexMark, 1) == ERROR_SUCCESS &&
            dialog.Lock(NetInfo::ProbeOffset, NetInfo::ProbeLength) == ERROR_SUCCESS &&
            LockWithRetry(&dialog, NetInfo::AreaStart, 1, LockTable::FileBlockLimit) == ERROR_SUCCESS) ||
           IsamFail(isam_error::RepairWhileShared, kStationsIn);
  }

  bool Read() {
    if (!ReadWholeFile(names_.files.data, dat_)) return false;
    if (dat_.size() < static_cast<size_t>(isam_format::DataHeaderSize))
      return IsamFail(isam_error::ReindexFailed, "the data file is shorter than its header");
    header_ = DataHeader::Decode(dat_.data());
    if (header_.keyCount > isam_format::MaxKeys || header_.recordLength < isam_format::MinRecordLength)
      return IsamFail(isam_error::ReindexFailed, "the data file's header does not fit the file");
    // An index file that is missing or cannot be read leaves only the records and the key table.
    if (header_.keyCount > 0 && !ReadWholeFile(names_.files.index, ix_)) {
      ix_.clear();
      IsamClearStatus();
    }
    CountWholeRecords();
    return true;
  }

  // The records the data file holds whole, every one of them, past the header's count included;
  // those of the count it no longer holds whole, and one cut by its end, are named.  Lost are the
  // cut record and those the old index lists beyond the end: records that were written.  The rest
  // of the header's count is named, not counted lost (a damaged header may claim two billion).
  void CountWholeRecords() {
    const RecordsBeyondEnd m = MeasureRecordsBeyondEnd(header_, static_cast<Int64>(dat_.size()), ix_);
    const Int64 r = header_.recordLength, size = static_cast<Int64>(dat_.size());
    records_ = m.held;
    if (m.cutRecord) {
      report_.notRestored.push_back(RecordRange(m.held + 1, m.held + 1) + ": cut short by the end of the data file (" +
                                    std::to_string(size % r) + " of its " + std::to_string(r) + " bytes); its bytes are lost");
    }
    report_.lost = m.Lost();
    if (m.CountedBeyond() == 0) return;
    const std::string range = RecordRange(m.FirstBeyond(), m.counted) + ": beyond the end of the data file";
    if (!m.indexRead) {
      report_.unjudgedFirst = m.FirstBeyond();
      report_.unjudgedLast = m.counted;
      report_.notRestored.push_back(range + "; the index cannot be read to tell how many of them were written");
    } else if (m.WrittenBeyond() == m.CountedBeyond()) {
      report_.notRestored.push_back(range + "; lost");
    } else if (m.WrittenBeyond() == 0) {
      report_.notRestored.push_back(range + "; listed by no key of the old index (a count the header alone claims,"
                                            " or records freed), not counted lost");
    } else {
      report_.notRestored.push_back(RecordRange(m.FirstBeyond(), m.lastListed) +
                                    ": beyond the end of the data file, the last listed by the old index; lost");
      report_.notRestored.push_back(RecordRange(m.lastListed + 1, m.counted) +
                                    ": counted by the header beyond the end, listed by no key of the old index (a"
                                    " count the header alone claims, or records freed), not counted lost");
    }
  }

  // The keys as the caller's table describes them, or else as the index file's headers do.
  bool Shape() {
    ReadStoredKeys();
    if (!table_.empty()) return ShapeFromTable();
    if (storedKeysUsable_) {
      shapes_ = storedShapes_;
      return true;
    }
    return IsamFail(isam_error::ReindexFailed, "the index file's key headers cannot be read: the key table is needed");
  }

  // The key headers of the index file, where every one passes its checks.
  void ReadStoredKeys() {
    const std::vector<StoredKeyHeader> stored = ReadStoredKeyHeaders(ix_.data(), ix_.size(), header_.keyCount);
    storedKeysUsable_ = static_cast<Integer>(stored.size()) == header_.keyCount;
    if (!storedKeysUsable_) return;
    for (const StoredKeyHeader& k : stored) {
      storedShapes_.push_back({k.maxKeyLength, k.header.entriesPerPage, k.header.duplicates});
      surviving_.push_back({k.header, k.offset});
      oldSlotSize_ = k.offset + k.header.pageSize;
    }
  }

  // The caller's table, key for key; a key the index file already has in this shape keeps its
  // stored page capacity.
  bool ShapeFromTable() {
    if (static_cast<Integer>(table_.size()) != header_.keyCount)
      return IsamFail(isam_error::ReindexFailed, "the key table has " + std::to_string(table_.size()) +
                                                     " keys; the file has " + std::to_string(header_.keyCount));
    for (size_t k = 0; k < table_.size(); ++k) {
      const KeyTableEntry& e = table_[k];
      if (e.KeyLength < 1 || e.KeyLength > isam_format::MaxKeyLength)
        return IsamFail(isam_error::ReindexFailed, "a key length of the key table is outside 1..100");
      const ReindexKeyShape given{e.KeyLength, isam_format::EntriesPerPage, e.AllowDups != 0};
      const bool stored = k < storedShapes_.size() && storedShapes_[k].SameKey(given);
      shapes_.push_back(stored ? storedShapes_[k] : given);
    }
    return true;
  }

  // Each key's entries: from the records the deriver reads (each record judged on its own, where the
  // file's records are in its form; a record out of it keeps the entries the old index holds for
  // it), else from the entries the old index still holds.  Then every record in use under every
  // key or under none; a record that no key can list leaves the new files refused.
  bool Gather() {
    const Integer r = header_.recordLength;
    ReindexRecords records{dat_, r, std::vector<bool>(static_cast<size_t>(records_) + 1, false)};
    for (Integer n = 1; n <= records_; ++n) {
      const bool inUse = GetInt32LE(records.Record(n)) == 0;
      records.inUse[static_cast<size_t>(n)] = inUse;
      (inUse ? report_.recordsInUse : report_.freeRecords)++;
    }
    KeyEntries entries(shapes_.size()), listedBefore;
    if (storedKeysUsable_) SurvivingEntries(ix_, oldSlotSize_, surviving_, storedShapes_, records, listedBefore);
    RecordKeyTexts texts = derive_ ? ReadRecordKeys(dat_, r, records_, header_.keyCount, derive_) : RecordKeyTexts{};
    if (texts.InForm()) {
      report_.keysFromRecords = true;
      DerivedEntries(texts, shapes_.size(), entries);
      EntriesOf(listedBefore, texts.unread, entries);
      for (const Integer n : texts.unread)
        report_.outOfForm.push_back("record " + std::to_string(n) +
                                    ": does not hold its keys in the form of the file's other records; its keys came"
                                    " from the entries the old index still held");
    } else {
      if (!texts.unread.empty()) report_.unreadRecord = texts.unread.front();
      if (storedKeysUsable_) entries = listedBefore;
      texts = {};   // no record's keys come from the record
    }
    const size_t lines = report_.notRestored.size();
    const bool anyTexts = std::any_of(entries.begin(), entries.end(), [](const auto& key) { return !key.empty(); });
    const KeptRecords kept =
        KeepWholeRecords(shapes_, records, listedBefore, texts, OwnKeys(), entries, report_.notRestored);
    report_.unlisted = static_cast<Integer>(kept.unlisted.size());
    // Texts there were, and the table keeps every record from every key: the table is wrong.
    if (!table_.empty() && anyTexts && report_.recordsInUse > 0 && report_.unlisted == report_.recordsInUse)
      return IsamFail(isam_error::ReindexFailed, "under the key table given no record in use can be listed (" +
                                                     report_.notRestored[lines] + "); nothing was changed");
    for (const Integer n : kept.freed) records.inUse[static_cast<size_t>(n)] = false;
    report_.freed = static_cast<Integer>(kept.freed.size());
    report_.recordsInUse -= report_.freed;
    report_.freeRecords += report_.freed;
    if (report_.Refused()) report_.mend = MendOf(kept.unlisted, texts);
    BuildIndex(entries);
    BuildData(records.inUse);
    return true;
  }

  // The keys are the file's own: its stored key headers read, and the shapes rebuilt with are
  // theirs (no table given, or one that repeats them).  Only under them may a record that a key
  // cannot hold be an addition that key refused.
  bool OwnKeys() const {
    return storedKeysUsable_ &&
           std::equal(shapes_.begin(), shapes_.end(), storedShapes_.begin(), storedShapes_.end(),
                      [](const ReindexKeyShape& a, const ReindexKeyShape& b) { return a.SameKey(b); });
  }

  // What lists the records left unlisted: the reindex of the program that wrote them where a record's
  // keys could not be read from it, else the file's own key table (one given took its place).
  static IsamReindexMend MendOf(const std::vector<Integer>& unlisted, const RecordKeyTexts& fromRecords) {
    for (const Integer n : unlisted)
      if (fromRecords.Of(n) == nullptr) return IsamReindexMend::ProgramsReindex;
    return IsamReindexMend::KeyTable;
  }

  // The new index file: slot 0 with the key headers, then every key's pages in its area.
  void BuildIndex(const KeyEntries& entries) {
    if (shapes_.empty()) return;
    std::vector<BuiltKeyTree> trees;
    std::vector<Integer> areas;
    Integer slotSize = 0, slots = 0;
    for (size_t k = 0; k < shapes_.size(); ++k) {
      trees.push_back(BuildKeyTree(entries[k], shapes_[k].maxKeyLength, shapes_[k].entriesPerPage));
      areas.push_back(slotSize);
      slotSize += isam_format::PageSize(shapes_[k].maxKeyLength, shapes_[k].entriesPerPage);
      slots = std::max(slots, static_cast<Integer>(trees.back().pages.size()));
    }
    newIx_.assign(static_cast<size_t>(slots + 1) * static_cast<size_t>(slotSize), 0);
    for (size_t k = 0; k < shapes_.size(); ++k) {
      KeyHeader h;
      h.freeHead = -1;
      h.allocated = static_cast<Integer>(trees[k].pages.size());
      h.pageSize = isam_format::PageSize(shapes_[k].maxKeyLength, shapes_[k].entriesPerPage);
      h.root = trees[k].root;
      h.duplicates = shapes_[k].duplicates;
      h.entries = static_cast<Integer>(entries[k].size());
      h.entriesPerPage = static_cast<Word>(shapes_[k].entriesPerPage);
      h.Encode(newIx_.data() + areas[k]);
      for (size_t p = 0; p < trees[k].pages.size(); ++p) {
        const Int64 at = isam_format::PageOffset(static_cast<Integer>(p + 1), slotSize, areas[k]);
        std::copy(trees[k].pages[p].begin(), trees[k].pages[p].end(), newIx_.begin() + at);
      }
    }
  }

  // The new data file: the records as they are, the free ones chained from the lowest number up,
  // OpenFlag 0, or 1 where records in use are listed by no key (refused until a reindex lists them).
  void BuildData(const std::vector<bool>& inUse) {
    const size_t r = static_cast<size_t>(header_.recordLength);
    newDat_.assign(dat_.begin(), dat_.begin() + static_cast<long>((static_cast<size_t>(records_) + 1) * r));
    DataHeader h = header_;
    h.allocated = records_;
    h.freeHead = -1;
    h.freeCount = 0;
    h.openFlag = report_.Refused() ? 1 : 0;
    for (Integer n = records_; n >= 1; --n) {
      if (inUse[static_cast<size_t>(n)]) continue;
      PutInt32LE(newDat_.data() + static_cast<size_t>(n) * r, h.freeHead);
      h.freeHead = n;
      ++h.freeCount;
    }
    h.Encode(newDat_.data());
  }

  // Marks the old data file refused, keeps a journal that could not be undone, writes the copies,
  // marks them as the reindex's own, puts them where the recovery finds them, and cuts away what the
  // dialog file says of the old files.  A failure on the way (a full disk) leaves the record file as
  // the reindex found it.
  bool WriteCopies() {
    if (!SetOldOpenFlag(1)) return false;
    if (KeepJournal() && WriteAndNameCopies()) return true;
    PutOldFilesBack();
    return false;
  }

  // The old data file's OpenFlag, committed: 1 keeps the files in place refused (10010) whatever step
  // the reindex is cut short at, until the copies are in place.
  bool SetOldOpenFlag(Byte flag) {
    IsamFile data;
    const bool set = data.OpenExisting(names_.files.data, false, false) &&
                     data.WriteAt(isam_format::OpenFlagOffset, &flag, 1) && data.Commit(false);
    return data.Close() && set;
  }

  bool WriteAndNameCopies() {
    const SavedCopyNames& c = names_.copies;
    if (!newIx_.empty() && !WriteNewFile(c.newIndex, newIx_, IndexLike())) return false;
    if (!WriteNewFile(c.newData, newDat_, names_.files.data)) return false;
    const std::string mark = EncodeReindexMark(
        {static_cast<Int64>(newDat_.size()), newIx_.empty() ? -1 : static_cast<Int64>(newIx_.size())});
    if (!WriteNewFile(c.mark, Bytes(mark.begin(), mark.end()), names_.files.data)) return false;
    if (!newIx_.empty() && !(namedIndex_ = MoveWaiting(c.newIndex, c.savedIndex))) return false;
    if (!(namedData_ = MoveWaiting(c.newData, c.savedData))) return false;
    return !dialog_.IsOpen() || (dialog_.TruncateAt(1) && dialog_.Commit(false));
  }

  // Nothing was moved into place: the reindex's copies go (its mark first, so that no recovery takes
  // what is left for the reindex's own) and the old data file's OpenFlag is as it was.  A journal
  // kept by this run goes too, but only while the dialog file still holds it (the next reindex then
  // keeps it; it would otherwise be kept twice, or half written on a full disk): where the dialog
  // file was cut already (its sync failed after the cut) the journal is written back into it, and
  // where that fails as well the kept journal is the only one left: it stays, named, and the old
  // data file stays refused (10010), so that the change it holds half done is never opened in
  // silence.  The failure stays reported, with what was done about it.
  void PutOldFilesBack() {
    IsamEnv& env = IsamCurrentEnv();
    const SavedCopyNames& c = names_.copies;
    env.Delete(c.mark);
    for (const std::string* copy : {&c.newIndex, &c.newData}) env.Delete(*copy);
    if (namedIndex_) env.Delete(c.savedIndex);
    if (namedData_) env.Delete(c.savedData);
    const bool journalAside = !report_.journalKept.empty() && !DialogHoldsJournal();
    if (!journalAside) {
      if (!report_.journalKept.empty()) env.Delete(report_.journalKept);
      report_.journalKept.clear();
    }
    SetOldOpenFlag(journalAside ? 1 : header_.openFlag);
    IsamErrorDetail += std::string(IsamErrorDetail.empty() ? "" : "; ") + "nothing was moved into place: " +
                       (journalAside ? "the reindex's copies were removed, but the dialog file no longer holds the "
                                       "save-mode journal that could not be undone: it is kept as " +
                                           report_.journalKept +
                                           ", and the file stays refused (10010) until a reindex ends"
                                     : std::string("the reindex's copies were removed and the file left as it was")) +
                       (report_.copiesFinished ? " after the copies a reindex cut short had left were put in place" : "");
  }

  // Whether the dialog file holds the journal this run kept, as it held it when the reindex read it;
  // where it was cut, the journal is written back into it first (committed).
  bool DialogHoldsJournal() {
    if (!dialog_.IsOpen()) return false;
    const auto holds = [&] {
      Int64 size = 0;
      Bytes now(journalBytes_.size());
      return dialog_.Size(size) && size == static_cast<Int64>(journalBytes_.size()) &&
             dialog_.ReadAt(0, now.data(), static_cast<DWORD>(now.size())) && now == journalBytes_;
    };
    if (holds()) return true;
    return dialog_.WriteAt(0, journalBytes_.data(), static_cast<DWORD>(journalBytes_.size())) &&
           dialog_.TruncateAt(static_cast<Int64>(journalBytes_.size())) && dialog_.Commit(false) && holds();
  }

  // The file whose access the new index takes: the old index, or the data file where none was read.
  const std::string& IndexLike() const { return ix_.empty() ? names_.files.data : names_.files.index; }

  // The index first: until the data file is replaced its OpenFlag keeps the pair refused.  The mark
  // goes once both copies are in place (a mark left behind names copies by sizes no others share).
  bool PutCopiesInPlace() {
    const SavedCopyNames& c = names_.copies;
    inPlace_ = true;
    if (!(newIx_.empty() || MoveWaiting(c.savedIndex, c.index)) || !MoveWaiting(c.savedData, c.data)) return false;
    IsamDeleteFile(c.mark);
    IsamClearStatus();
    return true;
  }

  const std::string name_;
  ReindexNames names_;
  const IsamKeyDeriver& derive_;
  const std::vector<KeyTableEntry>& table_;
  IsamReindexReport& report_;
  IsamFile dialog_;
  Bytes dat_, ix_, newDat_, newIx_;
  Bytes journalBytes_;   // the journal this run kept, as the dialog file held it
  DataHeader header_;
  bool storedKeysUsable_ = true;
  bool namedIndex_ = false, namedData_ = false;   // the copies renamed to NAME.IX~ and NAME.SAV
  bool inPlace_ = false;                           // the copies are being moved into place
  bool createdDialog_ = false;                     // the dialog file was missing and made here
  Integer journalFailure_ = 0;   // the error of a journal that could not be undone (kept, cut away)
  struct {
    Integer code = 0;
    std::string detail;
    DWORD systemError = 0;
  } journalLeft_;   // an undo of the journal that failed for a reason outside the files
  Integer records_ = 0;   // the records the data file holds whole
  Integer oldSlotSize_ = 0;
  std::vector<ReindexKeyShape> storedShapes_, shapes_;
  std::vector<SurvivingKey> surviving_;
};
}  // namespace

bool IsamReindexFile(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
                     IsamReindexReport& report) {
  return ReindexJob(name, derive, keys, report).Run();
}

bool IsamIndexKeyHeadersLost(const std::string& name, Integer code) {
  if (!KeyHeadersRefusal(code)) return false;
  const IsamFileNames names = MakeIsamFileNames(name);
  DataHeader header;
  if (!ReadDataHeader(names.data, header)) return false;
  const Integer keyCount = header.keyCount;
  if (keyCount <= 0 || keyCount > isam_format::MaxKeys) return false;
  Bytes index;
  if (!OfflineFile(names.index).ReadAll(index)) return true;
  return static_cast<Integer>(ReadStoredKeyHeaders(index.data(), index.size(), keyCount).size()) != keyCount;
}
