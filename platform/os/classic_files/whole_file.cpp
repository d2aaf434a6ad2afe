// Whole-file rewrites; see whole_file.h.
#include "platform/os/classic_files/whole_file.h"

#include <sys/stat.h>

#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/file_mode.h"
#include "platform/os/files/file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"

Integer LoadWholeFile(std::string_view name, std::string& bytes) {
  bytes.clear();
  File file;
  const DWORD share = FileModeShare(FileMode, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (const DWORD err = file.Open(name, GENERIC_READ, share, OPEN_EXISTING)) return classic_io::OpenResult(err);
  Int64 size = 0;
  if (const DWORD err = file.Size(size)) return static_cast<Integer>(err);
  bytes.resize(static_cast<std::size_t>(size));
  DWORD done = 0;
  if (const DWORD err = file.ReadAt(0, bytes.data(), static_cast<DWORD>(size), done)) {
    bytes.clear();
    return static_cast<Integer>(err);
  }
  bytes.resize(done);  // a file cut meanwhile ends where it now ends
  return 0;
}

Integer RewriteWholeFile(std::string_view name, std::string_view bytes) {
  std::string native;
  if (const DWORD err = ResolvePath(name, native)) return static_cast<Integer>(err);
  if (native.empty()) return static_cast<Integer>(ERROR_PATH_NOT_FOUND);
  // The checks, the guard and the replace all follow a symbolic link to its file.
  File guard;  // held over the replace, as the classic Rewrite holds its handle over the writes
  struct stat st;
  if (stat(native.c_str(), &st) == 0) {
    // Only a regular file is replaced: a rename would put a regular file in a device's place.
    if (!S_ISREG(st.st_mode) || FileIsReadOnly(name)) return static_cast<Integer>(ERROR_ACCESS_DENIED);
    const DWORD share = FileModeShare(FileMode, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (const DWORD err = guard.Open(name, GENERIC_WRITE, share, OPEN_EXISTING)) return classic_io::OpenResult(err);
  }
  bool replaced = false;
  if (!ReplaceFileContents(name, bytes, &replaced))
    return replaced ? UnconfirmedSaveIOResult : classic_io::WriteResult(GetLastError());
  return 0;
}
