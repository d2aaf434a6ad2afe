// Whole-file rewrites; see whole_file.h.
#include "platform/os/classic_files/whole_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/file_mode.h"
#include "platform/os/files/file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"

namespace {

constexpr Integer kAccessDenied = 5;
constexpr Integer kPathNotFound = 3;

// The program path of the file `native` stands for: the file a symbolic link leads to (a link that
// leads nowhere stands for itself), else the name itself.
std::string FileBehind(std::string_view name, const std::string& native) {
  struct stat st;
  if (lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string(name);
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(native.c_str(), nullptr), &std::free);
  return real ? ProgramPathOfNative(real.get()) : std::string(name);
}

}  // namespace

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
  if (native.empty()) return kPathNotFound;
  const std::string target = FileBehind(name, native);
  File guard;  // held over the replace, as the classic Rewrite holds its handle over the writes
  struct stat st;
  if (stat(ResolvePath(target).c_str(), &st) == 0) {
    // Only a regular file is replaced: a rename would put a regular file in a device's place.
    if (!S_ISREG(st.st_mode) || FileIsReadOnly(target)) return kAccessDenied;
    const DWORD share = FileModeShare(FileMode, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (const DWORD err = guard.Open(target, GENERIC_WRITE, share, OPEN_EXISTING)) return classic_io::OpenResult(err);
  }
  if (!ReplaceFileContents(target, bytes)) return classic_io::WriteResult(GetLastError());
  return 0;
}
