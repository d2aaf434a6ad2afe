// Reading, checking and undoing the save-mode journal.
#include "suite/isam/io/journal_undo.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/network_mode.h"
#include "suite/isam/io/save_journal.h"
#include "suite/isam/io/section_io.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/pages/page_pool.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

namespace {
enum class Kind { Header, Page, Image };

struct Record {
  Kind kind;
  std::vector<Byte> bytes;   // the whole record as journaled
};

class JournalUndo {
 public:
  explicit JournalUndo(IsamFileBlock& fb) : fb_(fb) {}

  bool Run() {
    if (fb_.readOnly) return NothingToUndo() || IsamFail(isam_error::RepairReadOnly);
    IsamPagePool().DropAll(&fb_);
    for (auto& s : fb_.sections) s.path.valid = false;
    // Every record is checked before the first is undone: a damaged journal changes nothing.
    std::set<std::pair<Integer, Integer>> seen;
    const bool sound = ForEachRecord([&](const Record& r) { return Sound(r) && seen.insert(Identity(r)).second; });
    if (!sound || !ForEachRecord([&](const Record& r) { return Undo(r); })) return Failed();
    return Finish();
  }

 private:
  // True when the dialog file holds no journal record (a station area, whole or cut short, or one
  // byte): a reader, which may not write, then has nothing to undo and reads on.
  bool NothingToUndo() {
    bool found = false;
    return ForEachRecord([&](const Record&) { return !(found = true); }) && !found;
  }

  // Calls `visit` for each record from byte 1 to the end tag or a record cut short (a crash while
  // appending); false when a read fails, a word is no record, or `visit` refuses.
  bool ForEachRecord(const std::function<bool(const Record&)>& visit) {
    Int64 size = 0;
    if (!fb_.dialog.Size(size)) return false;
    for (Int64 pos = 1; pos + 2 <= size;) {
      Byte tag[2];
      if (!fb_.dialog.ReadAt(pos, tag, 2)) return false;
      const Word w = GetWordLE(tag);
      const bool header = w == SaveJournal::HeaderTag, page = w >= 1 && w <= isam_format::EntriesPerPage,
                 image = w == SaveJournal::RecordTag;
      // The end tag is also a station area's valid word: an area holds nothing to undo, nor does
      // one of a whole area's size whose word was damaged (it is rebuilt).  Any other word is a
      // record's tag, or the journal is damaged, at byte 1 as after it (a first record passed over
      // would leave its change half done).
      if (w == SaveJournal::EndTag) break;
      if (!header && !page && !image) return pos == 1 && IsWholeStationAreaSize(size, fb_.keyCount);
      Int64 length = SaveJournal::HeaderRecordSize;
      if (image) length = fb_.Data().length + SaveJournal::RecordImageHead;
      if (page) {
        Byte head[6];
        if (pos + 6 > size) break;
        if (!fb_.dialog.ReadAt(pos, head, 6)) return false;
        const Word key = GetWordLE(head + 2);
        if (key < 1 || key > fb_.keyCount) return false;
        length = w * static_cast<Int64>(isam_format::EntrySize(fb_.Key(key).maxKeyLength)) + 14;
      }
      if (pos + length > size) break;
      Record r{header ? Kind::Header : page ? Kind::Page : Kind::Image, {}};
      r.bytes.resize(static_cast<size_t>(length));
      if (!fb_.dialog.ReadAt(pos, r.bytes.data(), static_cast<DWORD>(length)) || !visit(r)) return false;
      pos += length;
    }
    return true;
  }

  // What a record restores: a section's header, a key's page, a record.
  static std::pair<Integer, Integer> Identity(const Record& r) {
    const Byte* b = r.bytes.data();
    switch (r.kind) {
      case Kind::Header: return {GetWordLE(b + 2), SaveJournal::HeaderPseudoPage};
      case Kind::Page: return {GetWordLE(b + 2), GetInt32LE(b + r.bytes.size() - 8)};
      case Kind::Image: break;
    }
    return {SaveJournal::RecordPseudoKey, GetInt32LE(b + 4)};
  }

  bool Sound(const Record& r) {
    switch (r.kind) {
      case Kind::Header: return HeaderSound(r.bytes.data());
      case Kind::Page: return PageSound(r.bytes);
      case Kind::Image: break;
    }
    return ImageSound(r.bytes);
  }

  bool Undo(const Record& r) {
    switch (r.kind) {
      case Kind::Header: return UndoHeader(r.bytes.data());
      case Kind::Page: return UndoPage(r.bytes);
      case Kind::Image: break;
    }
    const Integer ref = GetInt32LE(r.bytes.data() + 4);
    return fb_.data.WriteAt(static_cast<Int64>(ref) * fb_.Data().length, r.bytes.data() + SaveJournal::RecordImageHead,
                            static_cast<DWORD>(fb_.Data().length));
  }

  bool HeaderSound(const Byte* rec) {
    const Word section = GetWordLE(rec + 2);
    const Byte* image = rec + 4;
    const Integer value = GetInt32LE(rec + 32);
    if (section > fb_.keyCount) return false;
    Integer allocated = 0, freeHead = 0;
    if (section == 0) {
      const DataHeader before = DataHeader::Decode(image);
      if (CheckStoredDataHeader(fb_, before) != 0) return false;
      allocated = before.allocated;
      freeHead = before.freeHead;
    } else {
      const KeyHeader before = KeyHeader::Decode(image);
      if (CheckStoredKeyHeader(fb_, section, before) != 0) return false;
      allocated = before.allocated;
      freeHead = before.freeHead;
    }
    // A chain value names the record or page the change took from the chain: the image's head,
    // which must exist, and the link it held.
    if (value == SaveJournal::NoChainValue) return true;
    const bool validLink = value == -1 || (value >= 1 && value <= allocated);
    return validLink && freeHead >= 1 && freeHead <= allocated;
  }

  bool PageSound(const std::vector<Byte>& rec) {
    const Word count = GetWordLE(rec.data());
    const Word key = GetWordLE(rec.data() + 2);
    const FileSectionInfo& s = fb_.Key(key);
    const Integer pageNo = GetInt32LE(rec.data() + rec.size() - 8);
    // A before-image is of a page that existed, so it lies inside the index file.
    Int64 size = 0;
    if (count > s.entriesPerPage || pageNo < 1 || !fb_.index.Size(size)) return false;
    return fb_.PageOffset(key, pageNo) + s.length <= size;
  }

  // An imaged record was in use before the change: it lies inside the data file.
  bool ImageSound(const std::vector<Byte>& rec) {
    const Integer ref = GetInt32LE(rec.data() + 4);
    Int64 size = 0;
    if (ref < 1 || !fb_.data.Size(size)) return false;
    return (static_cast<Int64>(ref) + 1) * fb_.Data().length <= size;
  }

  bool UndoHeader(const Byte* rec) {
    const Word section = GetWordLE(rec + 2);
    const Byte* image = rec + 4;
    const Integer value = GetInt32LE(rec + 32);
    Byte link[4];
    PutInt32LE(link, value);
    if (section == 0) {
      const DataHeader before = DataHeader::Decode(image);
      const Integer r = fb_.Data().length;
      if (value != SaveJournal::NoChainValue && !fb_.data.WriteAt(static_cast<Int64>(before.freeHead) * r, link, 4))
        return false;
      if (!RestoreFreedRecord(before, value)) return false;
      LoadDataSection(fb_.Data(), before);
      return WriteDataHeader(fb_, before.openFlag);
    }
    const KeyHeader before = KeyHeader::Decode(image);
    if (value != SaveJournal::NoChainValue &&
        !fb_.index.WriteAt(fb_.PageOffset(section, before.freeHead), link, 4))
      return false;
    LoadKeySection(fb_.Key(section), before);
    return WriteKeyHeader(fb_, section);
  }

  // A change that freed one record writes the data header naming it before its status word, and
  // journals no image of it: the stored header then shows one free record more than the image
  // (after what the change took) under a head of its own.  That record was in use: its status word
  // goes back to 0.  (A change that freed more journals each freed record's image.)
  bool RestoreFreedRecord(const DataHeader& before, Integer value) {
    DataHeader now;
    Int64 size = 0;
    if (!ReadDataHeader(fb_, now) || !fb_.data.Size(size)) return false;
    const bool took = value != SaveJournal::NoChainValue;
    const Int64 expected = static_cast<Int64>(before.freeCount) - (took ? 1 : 0);
    const Integer r = fb_.Data().length;
    const bool freedOne = static_cast<Int64>(now.freeCount) == expected + 1 && now.freeHead != before.freeHead &&
                          now.freeHead != value && now.freeHead >= 1 && now.freeHead <= now.allocated &&
                          (static_cast<Int64>(now.freeHead) + 1) * r <= size;
    if (!freedOne) return true;
    const Byte zero[4] = {};
    return fb_.data.WriteAt(static_cast<Int64>(now.freeHead) * r, zero, 4);
  }

  bool UndoPage(const std::vector<Byte>& rec) {
    const Word count = GetWordLE(rec.data());
    const Word key = GetWordLE(rec.data() + 2);
    const auto entryBytes = static_cast<Integer>(rec.size()) - 14;
    const Integer pageNo = GetInt32LE(rec.data() + 6 + entryBytes);
    std::vector<Byte> page(static_cast<size_t>(entryBytes + isam_format::PageHeadSize));
    PutWordLE(page.data(), count);
    std::copy(rec.begin() + 10 + entryBytes, rec.begin() + 14 + entryBytes, page.begin() + 2);
    std::copy(rec.begin() + 6, rec.begin() + 6 + entryBytes, page.begin() + 6);
    return fb_.index.WriteAt(fb_.PageOffset(key, pageNo), page.data(), static_cast<DWORD>(page.size()));
  }

  // The undo reaches the disk before the journal's cut, and the cut before the station goes on, in
  // network mode too (a station's open or lock that undoes a dead station's journal): a power cut
  // that kept the cut and lost a page of the undo left the change half done with nothing to undo it.
  bool Finish() {
    const bool network = fb_.net && IsamNetworkMode();
    if (!network && fb_.Data().dirty && !WriteDataHeader(fb_, fb_.Data().openFlag)) return Failed();
    if (!fb_.data.Commit(network)) return Failed();
    if (fb_.keyCount > 0 && !fb_.index.Commit(network)) return Failed();
    if (!fb_.dialog.TruncateAt(1)) return Failed();
    return fb_.dialog.Commit(network) || Failed();
  }

  // Reports 10180 (whatever failed first) and returns false; the system error of a system call
  // that failed stays in IsamSystemError, so that a caller can tell a failing disk from a journal
  // that cannot be undone.  A lost file server is told as such: the journal on the server is sound,
  // and the station cannot reach it.
  static bool Failed() {
    const DWORD system = IsamSystemError;
    IsamForceError(system == ERROR_NETNAME_DELETED ? isam_error::ServerNotReachable : isam_error::UndoFailed);
    IsamSystemError = system;
    return false;
  }

  IsamFileBlock& fb_;
};
}  // namespace

bool UndoJournal(IsamFileBlock& fb) { return JournalUndo(fb).Run(); }
