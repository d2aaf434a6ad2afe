// Engine file calls passed straight to the platform File.
#include "suite/isam/env/platform_io_file.h"

#include "platform/core/runtime/win_errors.h"

DWORD PlatformIoFile::ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) {
  // Cleared before the lost_ test, so a call that is never tried still reports no bytes.
  done = 0;
  return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.ReadAt(offset, buffer, n, done));
}

DWORD PlatformIoFile::WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) {
  done = 0;
  return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.WriteAt(offset, buffer, n, done));
}

DWORD PlatformIoFile::Truncate(Int64 size) { return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.SetSize(size)); }
// MappedIoFile::Inside takes a failure here as "not mapped"; the transfer then goes through ReadAt
// or WriteAt, which report the error to the engine.
DWORD PlatformIoFile::Size(Int64& size) { return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.Size(size)); }
DWORD PlatformIoFile::Flush() { return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.Flush()); }
DWORD PlatformIoFile::Lock(Int64 offset, Int64 length) {
  return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.Lock(offset, length));
}
DWORD PlatformIoFile::Unlock(Int64 offset, Int64 length) {
  return lost_ ? ERROR_NETNAME_DELETED : Reached(file_.Unlock(offset, length));
}
// The handle goes whatever the server answers; a lost one's close says so.
DWORD PlatformIoFile::Close() {
  // Unlike the other calls this does not test lost_ first, so the handle is released even after
  // the server was lost.
  const DWORD e = Reached(file_.Close());
  return lost_ ? ERROR_NETNAME_DELETED : e;
}
// Passed on without a lost_ test, as there is no status to answer with.
void PlatformIoFile::SetNeverLocked(Int64 offset, Int64 length) { file_.SetNeverLocked(offset, length); }
