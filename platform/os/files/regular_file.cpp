// Whole regular files read without blocking; see regular_file.h.
#include "platform/os/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/paths/path.h"
#include "platform/os/files/share_mode.h"

namespace {

// Reads with pread at explicit offsets, so a short read only moves `done` forward and the next
// call asks for the remainder.
DWORD ReadWholeFile(int fd, std::int64_t size, std::vector<Byte>& bytes) {
  bytes.resize(std::size_t(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ERROR_READ_FAULT;
    if (n == 0) break;   // the file was cut while it was read: keep what is there
    done += std::size_t(n);
  }
  // Cuts off the zero bytes the first resize left behind the last byte read: 100 bytes expected
  // and 60 read leave 60.
  bytes.resize(done);
  return ERROR_SUCCESS;
}

DWORD ReadInto(std::string_view path, std::int64_t maxSize, std::vector<Byte>& bytes) {
  std::string native;
  if (const DWORD err = ResolvePath(path, native)) return err;
  if (native.empty()) return ERROR_PATH_NOT_FOUND;
  // O_NOCTTY keeps a terminal named by `path` from becoming the process's controlling terminal.
  // The checks below use the descriptor, not the name, so they judge the very file that is read
  // even if the name is replaced meanwhile.
  const OwnedDescriptor file(open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return WinErrorForPath(errno, native);
  struct stat st;
  if (fstat(file.get(), &st) != 0) return WinErrorFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (maxSize != kAnyFileSize && st.st_size > maxSize) return ERROR_FILE_TOO_LARGE;
  // The descriptor cannot take a write lock, hence `false`, which skips the gate. The marks go
  // when `file` closes at return.
  if (const DWORD err = AcquireShareMarks(file.get(), false, GENERIC_READ, FILE_SHARE_READ)) return err;
  return ReadWholeFile(file.get(), st.st_size, bytes);
}

}  // namespace

DWORD ReadRegularFile(std::string_view path, std::int64_t maxSize, std::vector<Byte>& bytes) {
  const DWORD err = ReadInto(path, maxSize, bytes);
  if (err != ERROR_SUCCESS) bytes.clear();
  return err;
}
