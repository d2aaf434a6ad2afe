// Reindexing a record file through its saved copies.
#include "suite/isam/reindex/isam_reindex.h"

#include <algorithm>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/io/isam_file.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/reindex/key_tree_builder.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

namespace {
using Bytes = std::vector<Byte>;

// The files of one reindex: the three of the record file, the copies the recovery knows, and the
// copies' names while they are written.
struct ReindexNames {
  explicit ReindexNames(const std::string& name) : files(MakeIsamFileNames(name)) {
    const std::string dataStem = files.data.substr(0, files.data.size() - 4);     // without ".DAT"
    const std::string indexStem = files.index.substr(0, files.index.size() - 3);  // without ".IX"
    savedData = dataStem + ".SAV";
    savedIndex = files.index + "~";
    newData = dataStem + ".RDX";
    newIndex = indexStem + ".RIX";
  }
  IsamFileNames files;
  std::string savedData, savedIndex, newData, newIndex;
};

bool ReadWholeFile(const std::string& name, Bytes& bytes) {
  OfflineFile file(name);
  return file.ReadAll(bytes) || IsamFail(MapOpenError(file.Error()));
}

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
      : names_(name), derive_(derive), table_(keys), report_(report) {}

  bool Run() {
    IsamClearStatus();
    report_ = IsamReindexReport{};
    const bool ok = KeepStationsOut() && Read() && Shape() && Gather() && WriteCopies() && PutCopiesInPlace();
    if (dialog_.IsOpen()) dialog_.Close();   // releases the probe
    return ok;
  }

 private:
  // Holds the exclusivity probe over every station's presence byte: no station has the file open,
  // and none can draw a station number to open it until the reindex ends.  A missing dialog file is
  // created first (as a station's open would), so that a station that comes meanwhile meets the
  // probe too.  The reindex mark, taken first, tells a station whose open fails why.
  bool KeepStationsOut() {
    bool created = false;
    if (!IsamOpenOrCreateDialog(dialog_, names_.files.dialog, true, created)) return false;
    IsamIoFile& dialog = *dialog_.Handle();
    return (dialog.Lock(NetInfo::ReindexMark, 1) == ERROR_SUCCESS &&
            dialog.Lock(NetInfo::ProbeOffset, NetInfo::ProbeLength) == ERROR_SUCCESS) ||
           IsamFail(isam_error::RepairWhileShared);
  }

  bool Read() {
    if (!ReadWholeFile(names_.files.data, dat_)) return false;
    if (dat_.size() < static_cast<size_t>(isam_format::DataHeaderSize))
      return IsamFail(isam_error::ReindexFailed, "the data file is shorter than its header");
    header_ = DataHeader::Decode(dat_.data());
    if (CheckDataLayout(header_, static_cast<Int64>(dat_.size())) != 0)
      return IsamFail(isam_error::ReindexFailed, "the data file's header does not fit the file");
    // An index file that is missing or cannot be read leaves only the records and the key table.
    if (header_.keyCount > 0 && !ReadWholeFile(names_.files.index, ix_)) {
      ix_.clear();
      IsamClearStatus();
    }
    return true;
  }

  // The keys as the index file's headers describe them, or else as the caller's table does.
  bool Shape() {
    const Integer k = header_.keyCount;
    Integer offset = 0;
    for (Integer key = 1; key <= k && storedKeysUsable_; ++key) {
      KeyHeader h;
      Integer l = 0;
      storedKeysUsable_ = ix_.size() >= static_cast<size_t>(offset) + isam_format::KeyHeaderSize;
      if (storedKeysUsable_) h = KeyHeader::Decode(ix_.data() + offset);
      storedKeysUsable_ = storedKeysUsable_ && CheckKeyHeader(h, l) == 0 && CheckKeyCounts(h) == 0 && h.entriesPerPage >= 2;
      if (!storedKeysUsable_) break;
      shapes_.push_back({l, h.entriesPerPage, h.duplicates});
      surviving_.push_back({h, offset});
      offset += h.pageSize;
    }
    oldSlotSize_ = offset;
    if (storedKeysUsable_) return true;
    surviving_.clear();
    shapes_.clear();
    if (static_cast<Integer>(table_.size()) != k)
      return IsamFail(isam_error::ReindexFailed, "the index file's key headers cannot be read: the key table is needed");
    for (const KeyTableEntry& e : table_) {
      if (e.KeyLength < 1 || e.KeyLength > isam_format::MaxKeyLength)
        return IsamFail(isam_error::ReindexFailed, "a key length of the key table is outside 1..100");
      shapes_.push_back({e.KeyLength, isam_format::EntriesPerPage, e.AllowDups != 0});
    }
    return true;
  }

  bool Gather() {
    const Integer r = header_.recordLength;
    ReindexRecords records{dat_, r, std::vector<bool>(static_cast<size_t>(header_.allocated) + 1, false)};
    for (Integer n = 1; n <= header_.allocated; ++n) {
      const bool inUse = GetInt32LE(records.Record(n)) == 0;
      records.inUse[static_cast<size_t>(n)] = inUse;
      (inUse ? report_.recordsInUse : report_.freeRecords)++;
    }
    KeyEntries entries, listedBefore;
    if (storedKeysUsable_) SurvivingEntries(ix_, oldSlotSize_, surviving_, shapes_, records, listedBefore);
    Integer refused = 0;
    if (derive_ && DeriveEntries(records, header_.keyCount, derive_, entries, refused)) {
      report_.keysFromRecords = true;
    } else {
      if (derive_) report_.whyNotFromRecords = "record " + std::to_string(refused) + " does not hold its keys as expected";
      entries = storedKeysUsable_ ? listedBefore : KeyEntries(shapes_.size());
    }
    KeepWholeRecords(shapes_, records, listedBefore, entries, report_.notRestored);
    BuildIndex(entries);
    BuildData(records.inUse);
    return true;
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
  // OpenFlag 0.
  void BuildData(const std::vector<bool>& inUse) {
    const size_t r = static_cast<size_t>(header_.recordLength);
    newDat_.assign(dat_.begin(), dat_.begin() + static_cast<long>((static_cast<size_t>(header_.allocated) + 1) * r));
    DataHeader h = header_;
    h.freeHead = -1;
    h.freeCount = 0;
    h.openFlag = 0;
    for (Integer n = header_.allocated; n >= 1; --n) {
      if (inUse[static_cast<size_t>(n)]) continue;
      PutInt32LE(newDat_.data() + static_cast<size_t>(n) * r, h.freeHead);
      h.freeHead = n;
      ++h.freeCount;
    }
    h.Encode(newDat_.data());
  }

  // Marks the old data file refused, writes the copies, puts them where the recovery finds them,
  // and cuts away what the dialog file says of the old files.
  bool WriteCopies() {
    IsamFile data;
    const Byte one = 1;
    const bool refused = data.OpenExisting(names_.files.data, false, false) &&
                         data.WriteAt(isam_format::OpenFlagOffset, &one, 1) && data.Commit(false);
    if (!(data.Close() && refused)) return false;
    if (!newIx_.empty() && !(WriteNewFile(names_.newIndex, newIx_, IndexLike()) &&
                             IsamReplaceFile(names_.newIndex, names_.savedIndex)))
      return false;
    if (!(WriteNewFile(names_.newData, newDat_, names_.files.data) && IsamReplaceFile(names_.newData, names_.savedData)))
      return false;
    return !dialog_.IsOpen() || (dialog_.TruncateAt(1) && dialog_.Commit(false));
  }

  // The file whose access the new index takes: the old index, or the data file where none was read.
  const std::string& IndexLike() const { return ix_.empty() ? names_.files.data : names_.files.index; }

  // The index first: until the data file is replaced its OpenFlag keeps the pair refused.
  bool PutCopiesInPlace() {
    return (newIx_.empty() || IsamReplaceFile(names_.savedIndex, names_.files.index)) &&
           IsamReplaceFile(names_.savedData, names_.files.data);
  }

  ReindexNames names_;
  const IsamKeyDeriver& derive_;
  const std::vector<KeyTableEntry>& table_;
  IsamReindexReport& report_;
  IsamFile dialog_;
  Bytes dat_, ix_, newDat_, newIx_;
  DataHeader header_;
  bool storedKeysUsable_ = true;
  Integer oldSlotSize_ = 0;
  std::vector<ReindexKeyShape> shapes_;
  std::vector<SurvivingKey> surviving_;
};
}  // namespace

bool IsamReindexFile(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
                     IsamReindexReport& report) {
  return ReindexJob(name, derive, keys, report).Run();
}
