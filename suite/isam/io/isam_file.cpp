// System-error mapping of the engine's file operations.
#include "suite/isam/io/isam_file.h"

#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/locks/lock_table.h"

namespace {
// The mapping shared by close, position, read and write.
Integer MapIoError(DWORD e) {
  if (e == ERROR_NETNAME_DELETED) return isam_error::ServerNotReachable;
  return e == ERROR_INVALID_HANDLE ? isam_error::InvalidHandle : isam_error::SystemFailure;
}

// Creations come here directly, opens and name changes through MapOpenError, which picks out its
// own two codes first. A file-not-found from a creation therefore ends in the default.
Integer MapPathError(DWORD e) {
  switch (e) {
    case ERROR_NETNAME_DELETED: return isam_error::ServerNotReachable;
    case ERROR_PATH_NOT_FOUND: case ERROR_BAD_NETPATH: return isam_error::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return isam_error::TooManyOpenFiles;
    default: return isam_error::SystemFailure;
  }
}

// The outcome of a deletion, rename or access change: its failures map as an open's, but for invalid access.
bool NameChanged(DWORD e) {
  if (e == ERROR_SUCCESS) return true;
  const Integer code = MapOpenError(e);
  return IsamFailSystem(code == isam_error::InvalidAccess ? isam_error::SystemFailure : code, e);
}
}  // namespace

IsamFile::~IsamFile() {
  // The result has nowhere to go here, so a failing close shows only in the recorded status. Call
  // Close yourself where the outcome matters.
  if (handle_) Close();
}

bool IsamFile::OpenExisting(const std::string& name, bool readOnly, bool shared, Int64 mappedSpan) {
  const IsamAccess access = readOnly ? IsamAccess::Read : IsamAccess::ReadWrite;
  IsamEnv& env = IsamCurrentEnv();
  const DWORD e = mappedSpan > 0 ? env.OpenMapped(name, access, shared, mappedSpan, handle_)
                                 : env.Open(name, access, shared, handle_);
  if (e != ERROR_SUCCESS) {
    // IsOpen and the other methods judge by the handle alone, so a failed open must leave none
    // behind.
    handle_.reset();
    return IsamFailSystem(MapOpenError(e), e);
  }
  Opened(name, !shared, readOnly, mappedSpan);
  return true;
}

bool IsamFile::Create(const std::string& name) {
  const DWORD e = IsamCurrentEnv().Create(name, handle_);
  if (e != ERROR_SUCCESS) {
    handle_.reset();
    return IsamFailSystem(MapPathError(e), e);
  }
  Opened(name, true, false, 0);
  return true;
}

bool IsamFile::CreateNew(const std::string& name, bool& existed) {
  const DWORD e = IsamCurrentEnv().CreateNew(name, handle_);
  existed = e == ERROR_FILE_EXISTS;
  if (e != ERROR_SUCCESS) {
    handle_.reset();
    // An existing file counts as success and records no status, yet nothing is open then. Callers
    // have to look at `existed` before they use the file.
    return existed || IsamFailSystem(MapPathError(e), e);
  }
  Opened(name, false, false, 0);
  return true;
}

void IsamFile::Opened(const std::string& name, bool exclusive, bool readOnly, Int64 mappedSpan) {
  name_ = name;
  exclusive_ = exclusive;
  readOnly_ = readOnly;
  mappedSpan_ = mappedSpan;
  // A new handle starts as unsynced, so its first Commit flushes even if nothing was written
  // through it.
  unsynced_ = true;
  // The range belongs to this object and not to the handle, so it survives Close and is handed on
  // at each open. Length 0 means that no range was set.
  if (neverLockedLength_ > 0) handle_->SetNeverLocked(neverLockedFrom_, neverLockedLength_);
}

void IsamFile::SetNeverLocked(Int64 offset, Int64 length) {
  neverLockedFrom_ = offset;
  neverLockedLength_ = length;
  if (handle_) handle_->SetNeverLocked(offset, length);
}

bool IsamFile::Close() {
  if (!handle_) return true;
  // The lock table is given the raw handle pointer, so this must come before the reset below
  // destroys the handle.
  IsamLockTable().UnlockAll(handle_.get());
  const DWORD e = handle_->Close();
  // The handle goes even when closing it failed; a second Close then finds none and returns true.
  handle_.reset();
  return e == ERROR_SUCCESS || IsamFailSystem(MapIoError(e), e);
}

bool IsamFile::ReadAt(Int64 offset, void* buffer, DWORD n) {
  DWORD done = 0;
  // If 100 bytes are asked for and 60 remain before the end of the file, ReadAvailable succeeds
  // with `done` 60 and this call fails with ShortRead.
  return ReadAvailable(offset, buffer, n, done) && (done == n || IsamFail(isam_error::ShortRead));
}

bool IsamFile::ReadAvailable(Int64 offset, void* buffer, DWORD n, DWORD& done) {
  done = 0;
  if (!handle_) return IsamFail(isam_error::InvalidHandle);
  const DWORD e = handle_->ReadAt(offset, buffer, n, done);
  return e == ERROR_SUCCESS || IsamFailSystem(MapIoError(e), e);
}

bool IsamFile::WriteAt(Int64 offset, const void* buffer, DWORD n) {
  if (!handle_) return IsamFail(isam_error::InvalidHandle);
  DWORD done = 0;
  // Set before the call, not after its success: a failed or short write may still have changed
  // part of the file, and the next Commit must not skip it.
  unsynced_ = true;
  const DWORD e = handle_->WriteAt(offset, buffer, n, done);
  if (e != ERROR_SUCCESS) return IsamFailSystem(MapIoError(e), e);
  return done == n || IsamFail(isam_error::ShortWrite);
}

bool IsamFile::WriteZeros(Int64 offset, DWORD n) {
  const std::vector<Byte> zeros(n);
  return WriteAt(offset, zeros.data(), n);
}

bool IsamFile::TruncateAt(Int64 size) {
  if (!handle_) return IsamFail(isam_error::InvalidHandle);
  unsynced_ = true;
  const DWORD e = handle_->Truncate(size);
  return e == ERROR_SUCCESS || IsamFailSystem(MapIoError(e), e);
}

bool IsamFile::Size(Int64& size) {
  if (!handle_) return IsamFail(isam_error::InvalidHandle);
  const DWORD e = handle_->Size(size);
  return e == ERROR_SUCCESS || IsamFailSystem(MapIoError(e), e);
}

bool IsamFile::Commit(bool networkFile) {
  if (!handle_) return IsamFail(isam_error::InvalidHandle);
  if (!unsynced_) return true;
  const DWORD e = handle_->Flush();
  // Only a successful flush clears the mark, so after a failure the next Commit tries again.
  if (e == ERROR_SUCCESS) {
    unsynced_ = false;
    return true;
  }
  if (e != ERROR_TOO_MANY_OPEN_FILES) return IsamFailSystem(MapIoError(e), e);
  if (networkFile) return IsamFail(isam_error::CommitNoHandles);
  const std::string name = name_;
  const Int64 mappedSpan = mappedSpan_;
  // If the reopen fails, the object stays closed and the status is that of the open. After a
  // successful one the file counts as unsynced again.
  return Close() && OpenExisting(name, false, false, mappedSpan);
}

bool IsamDeleteFile(const std::string& name) { return NameChanged(IsamCurrentEnv().Delete(name)); }

// Separates the two errors that have a code of their own for opens and leaves the rest to
// MapPathError.
Integer MapOpenError(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND: return isam_error::FileNotFound;
    case ERROR_INVALID_ACCESS: return isam_error::InvalidAccess;
    default: return MapPathError(e);
  }
}

bool IsamLockFailed(DWORD e, Integer code) {
  return e == ERROR_NETNAME_DELETED ? IsamFailSystem(isam_error::ServerNotReachable, e) : IsamFail(code);
}

bool IsamOpenOrCreateDialog(IsamFile& dialog, const std::string& name, bool shared, bool& created) {
  created = false;
  // Another station may create the file between the failed open and CreateNew, or delete it again
  // before the next open. Each such race costs one round, and after three the call gives up with
  // SystemFailure.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (dialog.OpenExisting(name, false, shared)) return true;
    if (IsamErrorCode != isam_error::FileNotFound) return false;
    // The missing file is expected here, so its error must not remain in the status when the
    // creation succeeds.
    IsamClearStatus();
    bool existed = false;
    if (!dialog.CreateNew(name, existed)) return false;
    if (existed) continue;
    const Byte zero = 0;
    // The new file is closed and opened again so that the caller gets it in the share mode asked
    // for. `created` is set once the byte is written, and stays true even if that last open fails.
    if (!dialog.WriteAt(0, &zero, 1) || !dialog.Close()) return false;
    created = true;
    return dialog.OpenExisting(name, false, shared);
  }
  return IsamFail(isam_error::SystemFailure);
}

bool IsamReplaceFile(const std::string& from, const std::string& to) {
  return NameChanged(IsamCurrentEnv().Replace(from, to));
}

bool IsamCopyAccess(const std::string& from, const std::string& to) {
  return NameChanged(IsamCurrentEnv().CopyAccess(from, to));
}

bool IsamCheckLockReach(const std::string& name, bool network) {
  std::string why;
  const DWORD e = IsamCurrentEnv().CheckLockReach(name, network, why);
  // The reason text is passed on as the detail of the failure, where the other calls here pass the
  // system error.
  return e == ERROR_SUCCESS || IsamFail(MapOpenError(e), why);
}
