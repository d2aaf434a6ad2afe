// Streams read whole; see stream_file.h.
#include "platform/os/files/stream_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/paths/path.h"

namespace {

// The file systems whose files the system makes as they are read (/proc, /sys): a size of 0 says
// nothing about what they hold.
bool IsSystemFileSystem(const struct statfs& FileSystem) {
  return FileSystem.f_type == PROC_SUPER_MAGIC || FileSystem.f_type == SYSFS_MAGIC;
}

// An empty text means "no stream", which ReadStreamFile tests by its first character. Folders,
// block devices and ordinary files, empty ones included, end there.
const char* StreamKindOf(const struct stat& File, bool SystemFileSystem) {
  if (S_ISFIFO(File.st_mode)) return "a FIFO";
  if (S_ISSOCK(File.st_mode)) return "a socket";
  if (S_ISCHR(File.st_mode)) return "a character device";
  if (S_ISREG(File.st_mode) && File.st_size == 0 && SystemFileSystem) return "a file of the system's";
  return "";
}

constexpr std::size_t kStreamBlock = 64 * 1024;

}  // namespace

// Works from the name with stat and opens nothing, so asking about a FIFO does not wait for a
// writer.
std::string StreamFileKind(std::string_view path) {
  const std::string native = ResolvePath(path);
  struct stat st;
  struct statfs fs;
  if (native.empty() || stat(native.c_str(), &st) != 0 || statfs(native.c_str(), &fs) != 0) return "";
  return StreamKindOf(st, IsSystemFileSystem(fs));
}

DWORD ReadStreamFile(std::string_view path, std::int64_t maxSize, std::string& bytes) {
  std::string native;
  if (const DWORD err = ResolvePath(path, native)) return err;
  if (native.empty()) return ERROR_PATH_NOT_FOUND;
  const OwnedDescriptor stream(open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (stream.get() < 0) return WinErrorForPath(errno, native);
  struct stat st;
  struct statfs fs;
  if (fstat(stream.get(), &st) != 0 || fstatfs(stream.get(), &fs) != 0) return WinErrorFromErrno(errno);
  if (*StreamKindOf(st, IsSystemFileSystem(fs)) == '\0') return ERROR_ACCESS_DENIED;
  // The limit counts only what this call appends; bytes the caller already had stay in front.
  const std::size_t start = bytes.size();
  for (;;) {
    // Tested before each read, so the buffer may pass the limit by up to one block. With maxSize
    // 100, exactly 100 bytes go on to the read that finds the end, while 150 fail here. A negative
    // maxSize sets no limit.
    if (maxSize >= 0 && static_cast<std::int64_t>(bytes.size() - start) > maxSize) return ERROR_FILE_TOO_LARGE;
    const std::size_t at = bytes.size();
    bytes.resize(at + kStreamBlock);
    const ssize_t n = read(stream.get(), bytes.data() + at, kStreamBlock);
    // Takes back the unused part of the block. A failed read gives -1 and adds nothing, so after
    // EINTR the loop repeats from the same place.
    bytes.resize(at + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n == 0) return ERROR_SUCCESS;
    if (n < 0 && errno != EINTR) return ERROR_READ_FAULT;
  }
}
