// Appending to and ending the save-mode journal.
#include "suite/isam/io/save_journal.h"

#include <algorithm>
#include <vector>

#include "suite/isam/io/journal_undo.h"
#include "suite/isam/io/network_mode.h"
#include "suite/isam/io/section_io.h"
#include "suite/isam/pages/le_bytes.h"

bool SaveJournal::NetworkFile() const { return fb_.net && IsamNetworkMode(); }

void SaveJournal::Reset() {
  active_ = false;
  unsynced_ = false;
  end_ = 1;
  journaled_.clear();
  frees_ = 0;
  firstFreed_ = 0;
}

void SaveJournal::BeginChange() {
  Reset();
  active_ = true;
  spanning_ = true;
}

void SaveJournal::BeginOperation() {
  if (active_ && spanning_) return;
  Reset();
  active_ = true;
}

bool SaveJournal::PageJournaled(Integer key, Integer pageNo) const { return journaled_.contains({key, pageNo}); }

bool SaveJournal::HeaderJournaled(Integer section) const { return PageJournaled(section, HeaderPseudoPage); }

bool SaveJournal::Append(const Byte* bytes, DWORD n) {
  if (!fb_.dialog.WriteAt(end_, bytes, n)) return false;
  end_ += n;
  unsynced_ = true;
  return true;
}

bool SaveJournal::AppendImage(const Image& image) { return Append(image.data(), static_cast<DWORD>(image.size())); }

bool SaveJournal::ReadImage(Integer ref, Image& image) {
  const Integer r = fb_.Data().length;
  image.assign(static_cast<size_t>(r + RecordImageHead), 0);
  PutWordLE(image.data(), RecordTag);
  PutInt32LE(image.data() + 4, ref);
  return fb_.data.ReadAt(static_cast<Int64>(ref) * r, image.data() + RecordImageHead, static_cast<DWORD>(r));
}

bool SaveJournal::JournalPage(const PageBuffer& buffer) {
  if (!journaled_.insert({buffer.key, buffer.pageNo}).second) return true;
  // A page without entries is a page just allocated by this change: it has no before-image worth
  // keeping (undo releases it by restoring the header).
  const IsamPage& page = buffer.page;
  if (page.Count() == 0) return true;
  const Integer entryBytes = page.DiskSize() - isam_format::PageHeadSize;
  std::vector<Byte> rec(static_cast<size_t>(entryBytes + 14));
  PutWordLE(rec.data(), page.Count());
  PutWordLE(rec.data() + 2, static_cast<Word>(buffer.key));
  std::copy_n(page.Bytes() + isam_format::PageHeadSize, entryBytes, rec.begin() + 6);
  PutInt32LE(rec.data() + 6 + entryBytes, buffer.pageNo);
  PutInt32LE(rec.data() + 10 + entryBytes, page.LeftChild());
  return Append(rec.data(), static_cast<DWORD>(rec.size()));
}

bool SaveJournal::JournalHeader(Integer section, Integer chainValue) {
  if (!journaled_.insert({section, HeaderPseudoPage}).second) return true;
  Byte rec[HeaderRecordSize] = {};
  PutWordLE(rec, HeaderTag);
  PutWordLE(rec + 2, static_cast<Word>(section));
  if (section == 0)
    DataSectionHeader(fb_, fb_.Data().openFlag).Encode(rec + 4);
  else
    KeySectionHeader(fb_.Key(section)).Encode(rec + 4);
  PutInt32LE(rec + 32, chainValue);
  return Append(rec, sizeof rec);
}

bool SaveJournal::JournalRewrite(Integer ref) {
  // A number beyond the allocated records names no record the undo could have to restore.
  if (ref > fb_.Data().allocated || journaled_.contains({RecordPseudoKey, ref})) return true;
  Image image;
  if (!ReadImage(ref, image)) return false;
  journaled_.insert({RecordPseudoKey, ref});
  return AppendImage(image);
}

bool SaveJournal::JournalFree(Integer ref) {
  // The change's first free needs no image (the header's count finds it); from the second on, the
  // first freed record is imaged as it was (in use, its status word 0), then each one freed.  A
  // record the change added needs none.
  if (++frees_ == 1) {
    firstFreed_ = ref;
    return true;
  }
  if (frees_ == 2 && !journaled_.contains({RecordPseudoKey, firstFreed_})) {
    Image first;
    if (!ReadImage(firstFreed_, first)) return false;
    std::fill_n(first.begin() + RecordImageHead, 4, 0);
    journaled_.insert({RecordPseudoKey, firstFreed_});
    if (!AppendImage(first)) return false;
  }
  if (journaled_.contains({RecordPseudoKey, ref})) return true;
  Image image;
  if (!ReadImage(ref, image)) return false;
  journaled_.insert({RecordPseudoKey, ref});
  return AppendImage(image);
}

bool SaveJournal::Sync() {
  if (!unsynced_) return true;
  // The journal reaches the disk before the change it covers, in every mode.  A station's own
  // process dying would be covered without it (its system still writes back what it wrote), but a
  // power cut keeps what was synced and may lose the rest, a journal written before a page that was
  // synced among them; and a machine lost on a file server has its client send what it cached in
  // any order.
  if (!fb_.dialog.Commit(NetworkFile())) return false;
  unsynced_ = false;
  return true;
}

bool SaveJournal::End() {
  // Until the journal is cut back the change stays open, so that a failure here is undone.  The cut
  // is committed before the change is reported done: a power cut that brought the journal back
  // would undo a change already acknowledged.
  if (end_ > 1 && !(fb_.dialog.TruncateAt(1) && fb_.dialog.Commit(NetworkFile()))) return false;
  const bool spanning = spanning_;
  Reset();
  spanning_ = spanning;
  return true;
}

bool SaveJournal::Undo() {
  const bool spanning = spanning_;
  Reset();
  spanning_ = spanning;
  return UndoJournal(fb_);
}
