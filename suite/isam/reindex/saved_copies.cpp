// Finding a record file's saved copies and moving them into place.
#include "suite/isam/reindex/saved_copies.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "suite/isam/env/isam_env.h"
#include "suite/isam/io/isam_file.h"
#include "suite/isam/io/net_access.h"
#include "suite/isam/io/offline_file.h"
#include "suite/isam/locks/lock_table.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"

namespace {
// An empty result means the file did not open, whether it is missing or unreadable; an empty file
// that opens gives 0, which counts as present.
std::optional<Int64> SizeOf(const std::string& name) {
  const OfflineFile file(name);
  if (!file.IsOpen()) return std::nullopt;
  return file.Size();
}

// Whether the data copy's file has keys (its header says so); a copy too short for a header is no
// record file, and the open judges it.
bool CopyHasKeys(const std::string& name) {
  DataHeader header;
  return ReadDataHeader(name, header) && header.keyCount > 0;
}

// Writes OpenFlag 1 into the data copy and syncs it: moved in, it is refused until a reindex lists
// its records.
DWORD MarkRefused(const std::string& name) {
  std::unique_ptr<IsamIoFile> file;
  DWORD e = IsamCurrentEnv().Open(name, IsamAccess::ReadWrite, false, file);
  if (e != ERROR_SUCCESS) return e;
  const Byte one = 1;
  DWORD done = 0;
  e = file->WriteAt(isam_format::OpenFlagOffset, &one, 1, done);
  if (e == ERROR_SUCCESS) e = file->Flush();
  // Close runs even after a failed write or flush. Its own error is returned only when nothing
  // failed before it, so the caller sees the first cause.
  const DWORD closed = file->Close();
  return e != ERROR_SUCCESS ? e : closed;
}

// A missing dialog file counts as success, since it has nothing to cut. A file of 0 or 1 bytes
// keeps its size; a longer one keeps just its first byte.
DWORD CutToOneByte(const std::string& name) {
  std::unique_ptr<IsamIoFile> file;
  DWORD e = IsamCurrentEnv().Open(name, IsamAccess::ReadWrite, true, file);
  if (e == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (e != ERROR_SUCCESS) return e;
  Int64 size = 0;
  e = file->Size(size);
  if (e == ERROR_SUCCESS && size > 1) e = file->Truncate(1);
  if (e == ERROR_SUCCESS) e = file->Flush();
  const DWORD closed = file->Close();
  return e != ERROR_SUCCESS ? e : closed;
}
}  // namespace

namespace {
// The stem of `file`, the file a link leads to: its name without `extension` where it ends in it
// (in any case), else the whole name (a link may lead to a file named otherwise).
std::string StemOf(const std::string& file, std::string_view extension) {
  // Only the file's characters are raised to upper case, so `extension` must be given in capitals.
  // With ".DAT", "orders.dat" gives "orders" and "orders.bak" stays whole; a file named just
  // ".DAT" also stays whole, so the stem is never cut to nothing.
  const bool has = file.size() > extension.size() &&
                   std::equal(extension.begin(), extension.end(), file.end() - static_cast<long>(extension.size()),
                              [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
  return has ? file.substr(0, file.size() - extension.size()) : file;
}
}  // namespace

SavedCopyNames SavedCopyNames::For(const std::string& dataStem, const std::string& indexStem) {
  IsamEnv& env = IsamCurrentEnv();
  SavedCopyNames n;
  n.data = env.FileBehindLinks(dataStem + ".DAT");
  n.index = env.FileBehindLinks(indexStem + ".IX");
  n.dialog = dataStem + ".DIA";
  const std::string dataAt = StemOf(n.data, ".DAT"), indexAt = StemOf(n.index, ".IX");
  n.savedData = dataAt + ".SAV";
  // The "~" goes after the full index name, while the other names replace the extension:
  // "orders.IX" gives "orders.IX~", but "orders.DAT" gives "orders.SAV".
  n.savedIndex = n.index + "~";
  n.mark = ReindexMarkName(dataAt);
  n.newData = dataAt + ".RDX";
  n.newIndex = indexAt + ".RIX";
  return n;
}

// An absent copy does not count against the mark, but a present one of another size does. With a
// mark of 5000 and 1200 bytes, a data copy of 5000 alone is vouched for; with an index copy of
// 1100 beside it this is false, while MarkNamesACopy is still true.
bool SavedCopies::Vouched() const {
  return mark && Any() && (!savedData || *savedData == mark->dataBytes) &&
         (!savedIndex || *savedIndex == mark->indexBytes);
}

bool SavedCopies::MarkNamesACopy() const {
  return mark && ((savedData && *savedData == mark->dataBytes) || (savedIndex && *savedIndex == mark->indexBytes));
}

SavedCopies FindSavedCopies(const SavedCopyNames& names) {
  SavedCopies found;
  found.savedData = SizeOf(names.savedData);
  found.savedIndex = SizeOf(names.savedIndex);
  found.data = SizeOf(names.data);
  found.index = SizeOf(names.index);
  found.mark = ReadReindexMark(names.mark);
  found.markFile = SizeOf(names.mark).has_value();
  found.partFiles = SizeOf(names.newData).has_value() || SizeOf(names.newIndex).has_value();
  return found;
}

DWORD PutSavedCopiesInPlace(const SavedCopyNames& names, const SavedCopies& found, bool cutDialog) {
  IsamEnv& env = IsamCurrentEnv();
  DWORD e = cutDialog ? CutToOneByte(names.dialog) : ERROR_SUCCESS;
  // `found` is the state before any move, so found.savedIndex still tells below that the data copy
  // came with its index copy, although that file has been renamed by then.
  if (e == ERROR_SUCCESS && found.savedIndex) e = env.Replace(names.savedIndex, names.index);
  if (e != ERROR_SUCCESS) return e;
  if (found.savedData) {
    const bool vouched = found.Vouched();
    // Covers a run that stopped between the two moves. With a mark of 1200 index bytes, the next
    // run finds no index copy but an index of 1200 in place, so the data copy still goes in
    // unrefused.
    const bool indexOfTheMark =
        vouched && (found.mark->indexBytes == -1 || (found.index && *found.index == found.mark->indexBytes));
    // Copies no mark vouches for move as the user chose them.
    const bool withItsIndex = found.savedIndex || !vouched || indexOfTheMark || !CopyHasKeys(names.savedData);
    // The flag is written into the copy before the rename, so the data file never stands in place
    // without it. One byte is overwritten and the size stays, so the mark still matches if the
    // rename fails and the move is tried again.
    if (!withItsIndex) e = MarkRefused(names.savedData);
    if (e == ERROR_SUCCESS) e = env.Replace(names.savedData, names.data);
    if (e != ERROR_SUCCESS) return e;
  }
  // Reached only after every move succeeded. An earlier failure returns with the mark still there,
  // so a later run can vouch for the copies that remain.
  if (found.markFile) env.Delete(names.mark);
  return ERROR_SUCCESS;
}

void RemoveStaleReindexMark(const SavedCopyNames& names, const SavedCopies& found) {
  if (found.markFile && !found.MarkNamesACopy()) IsamCurrentEnv().Delete(names.mark);
}

struct CopiesLock::Held {
  IsamFile dialog;
};

CopiesLock::CopiesLock() = default;
CopiesLock::~CopiesLock() { Release(); }

void CopiesLock::Release() {
  if (held_) held_->dialog.Close();   // closing releases the lock
  held_.reset();
}

bool CopiesLock::Take(const std::string& dialogName) {
  Release();
  auto held = std::make_unique<Held>();
  // The status keeps the first failure, so it is cleared between the two tries and again after
  // them; otherwise a failed open would hide the lock error reported below.
  const bool opened = held->dialog.OpenExisting(dialogName, false, true) ||
                      (IsamClearStatus(), held->dialog.OpenExisting(dialogName, true, true));
  IsamClearStatus();
  if (!opened) return true;
  if (LockWithRetry(held->dialog.Handle(), NetInfo::AreaStart, 1, LockTable::FileBlockLimit) != ERROR_SUCCESS)
    return IsamFail(isam_error::OpeningLockFailed,
                    "a reindex holds the file: it rebuilds the index; try again when it has ended");
  // Kept only once the lock is taken; on the failing return above, the local handle goes away and
  // held_ stays empty.
  held_ = std::move(held);
  return true;
}

bool FindSavedCopiesLocked(const SavedCopyNames& names, CopiesLock& lock, SavedCopies& found) {
  found = FindSavedCopies(names);
  if (!found.Any() && !found.FromAReindex()) return true;
  if (!lock.Take(names.dialog)) return false;
  // The first look ran without the lock, and a reindex may have moved or removed files since, so
  // its result is replaced. On success the caller's `lock` stays taken, and `found` should be used
  // before it is released.
  found = FindSavedCopies(names);
  return true;
}
