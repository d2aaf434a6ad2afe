// The classic I/O status; see classic_io.h.
#include "platform/os/classic_files/classic_io.h"

#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/folders/folders.h"
#include "platform/os/files/os_error.h"

// Holds the classic file status: a pending result and a raise flag for each thread, and one
// FileMode for the whole process. Operations ask Begin before working and report through Fail,
// which either stores the code or throws. The initial 2 means read and write access with compat
// sharing.
Byte FileMode = 2;

namespace {

thread_local Integer inOutRes = 0;
thread_local bool ioChecks = false;

[[noreturn]] void Raise(Integer code) {
  // Cleared before the throw, so IOResult answers 0 once the exception is caught.
  inOutRes = 0;
  throw EInOutError(InOutErrorMessage(code), code);
}

}  // namespace

Integer IOResult() {
  const Integer result = inOutRes;
  inOutRes = 0;
  return result;
}

// The former setting is saved, so scopes can nest, and one made with false turns raising off
// inside an outer one.
IOCheckScope::IOCheckScope(bool raise) : saved_(ioChecks) { ioChecks = raise; }
IOCheckScope::~IOCheckScope() { ioChecks = saved_; }

std::string InOutErrorMessage(Integer code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case ERROR_NETNAME_DELETED: return "File server not reachable";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    case UnconfirmedSaveIOResult: return "Save not confirmed by the disk";
    default: return "I/O error " + std::to_string(code);
  }
}

void ChDir(std::string_view path) {
  if (classic_io::Begin() && !SetCurrentDir(path)) classic_io::Fail(static_cast<Integer>(GetLastError()));
}

namespace classic_io {

bool Begin() {
  if (inOutRes == 0) return true;
  // A result left pending before the scope began is thrown by the first operation inside it.
  if (ioChecks) Raise(inOutRes);
  return false;
}

void Fail(Integer code) {
  if (ioChecks) Raise(code);
  // This replaces any pending code, so an operation must pass Begin first to keep an earlier
  // failure.
  inOutRes = code;
}

Integer OpenResult(DWORD winError) {
  return winError == ERROR_SHARING_VIOLATION ? FileHeldIOResult : static_cast<Integer>(winError);
}

Integer WriteResult(DWORD winError) {
  return winError == ERROR_DISK_FULL || winError == ERROR_HANDLE_DISK_FULL ? 101 : static_cast<Integer>(winError);
}

}  // namespace classic_io
