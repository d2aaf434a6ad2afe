// Counted byte-range locks with the engine's retry schedule.
#include "suite/isam/locks/lock_table.h"

#include "platform/core/runtime/win_errors.h"

// Keeps one system lock per held region and counts further requests for it, so nested users of a
// region can lock and unlock independently. Only the first Lock and the last Unlock reach the
// system. Callers must unlock with the same offset and length they locked.
LockTable& IsamLockTable() {
  static LockTable table;
  return table;
}

DWORD LockTable::Lock(IsamIoFile* file, Int64 offset, Int64 length, Integer limit) {
  if (!systemLocks_) return ERROR_SUCCESS;
  auto handleIt = regions_.find(file);
  if (handleIt != regions_.end()) {
    auto it = handleIt->second.find(offset);
    if (it != handleIt->second.end()) {
      if (it->second.length != length) return ERROR_LOCK_VIOLATION;
      ++it->second.count;
      return ERROR_SUCCESS;
    }
    // The size limits are checked before the system is asked, so a refusal leaves no lock behind
    // to release.
    if (handleIt->second.size() >= MaxEntries) return ERROR_NOT_ENOUGH_MEMORY;
  } else if (regions_.size() >= MaxEntries) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  const DWORD e = LockWithRetry(file, offset, length, limit);
  if (e == ERROR_SUCCESS) regions_[file][offset] = Region{length, 1};
  return e;
}

DWORD LockWithRetry(IsamIoFile* file, Int64 offset, Int64 length, Integer limit) {
  DWORD e = ERROR_SUCCESS;
  // The step is added before the attempt, so a limit of 0 still tries once, without sleeping. A
  // limit of 768 gives 12 attempts with 11 sleeps of 64 ms between them.
  for (Integer total = 0;;) {
    total += LockTable::Step;
    e = file->Lock(offset, length);
    // A lost server answers every attempt alike: no wait brings it back.
    if (e == ERROR_SUCCESS || e == ERROR_NETNAME_DELETED || total >= limit) break;
    IsamCurrentEnv().Sleep(LockTable::Step);
  }
  return e;
}

DWORD LockTable::Unlock(IsamIoFile* file, Int64 offset, Int64 length) {
  if (!systemLocks_) return ERROR_SUCCESS;
  auto handleIt = regions_.find(file);
  if (handleIt == regions_.end()) return ERROR_NOT_LOCKED;
  auto it = handleIt->second.find(offset);
  if (it == handleIt->second.end() || it->second.length != length) return ERROR_NOT_LOCKED;
  if (it->second.count > 1) {
    --it->second.count;
    return ERROR_SUCCESS;
  }
  const DWORD e = file->Unlock(offset, length);
  // The entry stays with a count of 1, so the caller can try the unlock again.
  if (e != ERROR_SUCCESS) return e;
  handleIt->second.erase(it);
  if (handleIt->second.empty()) regions_.erase(handleIt);
  return ERROR_SUCCESS;
}

void LockTable::UnlockAll(IsamIoFile* file) {
  auto handleIt = regions_.find(file);
  if (handleIt == regions_.end()) return;
  auto& list = handleIt->second;
  // Counts are ignored: a region locked three times has one system lock and needs one unlock.
  for (auto it = list.rbegin(); it != list.rend(); ++it) file->Unlock(it->first, it->second.length);
  regions_.erase(handleIt);
}

Integer LockTable::Count(IsamIoFile* file, Int64 offset) const {
  auto handleIt = regions_.find(file);
  if (handleIt == regions_.end()) return 0;
  auto it = handleIt->second.find(offset);
  return it == handleIt->second.end() ? 0 : it->second.count;
}
