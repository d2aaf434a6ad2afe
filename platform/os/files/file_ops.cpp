// Delete, move and exists by name; see file_ops.h.
#include "platform/os/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/output_file.h"
#include "platform/os/paths/path.h"
#include "platform/os/files/share_mode.h"
#include "platform/os/system/signal_end.h"

namespace {

// True when an open handle of the file at `native` refuses deletion (and renaming).
bool HeldWithoutDeleteShare(const std::string& native) {
  // O_NONBLOCK keeps the open of a FIFO without a writer from hanging, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // A file that cannot be opened counts as not held; the unlink or rename that follows then meets
  // the error itself and reports it.
  if (fd < 0) return false;
  const bool refused = DeletionRefused(fd);
  close(fd);
  return refused;
}

// lstat looks at the entry itself, so a symbolic link to nothing still counts as existing. On
// false, errno still holds the reason, which RenameNames reads.
bool NativeExists(const std::string& native) {
  struct stat st;
  return lstat(native.c_str(), &st) == 0;
}

// Renames without replacing an existing target; errno on failure.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean that the file system or the kernel lacks the flag. Other errors, EEXIST
  // among them, are real answers and go back to the caller.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without RENAME_NOREPLACE: test, then rename (not atomic).
  if (NativeExists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool CopyFileAccess(std::string_view from, std::string_view to) {
  std::string source, target;
  if (const DWORD err = ResolvePath(from, source)) return FailWithLastError(err);
  if (const DWORD err = ResolvePath(to, target)) return FailWithLastError(err);
  if (source.empty() || target.empty()) return FailWithLastError(ERROR_PATH_NOT_FOUND);
  // The access is read through links, so the bits copied are those of the file a link leads to,
  // not of the link.
  struct stat old;
  if (stat(source.c_str(), &old) != 0) return FailWithLastError(WinErrorForPath(errno, source));
  const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FailWithLastError(WinErrorForPath(errno, target));
  // The result comes back as a value, so the close below cannot overwrite the error before it is
  // mapped.
  const int err = CopyNativeFileAccess(old, fd);
  close(fd);
  return err == 0 || FailWithLastError(WinErrorForPath(err, target));
}

int CopyNativeFileAccess(const struct stat& from, int to) {
  // The owner first: changing it clears the set-user and set-group bits that the mode then restores.
  if (fchown(to, from.st_uid, from.st_gid) != 0 && fchown(to, static_cast<uid_t>(-1), from.st_gid) != 0) {
    // Neither permitted: the file keeps this process's owner and group.
  }
  // The mask drops the file type and keeps the permission, set-id and sticky bits: a regular
  // file's 0100644 becomes 0644.
  return fchmod(to, from.st_mode & 07777) == 0 ? 0 : errno;
}

bool ReplaceFileContents(std::string_view path, std::string_view bytes, bool* replaced) {
  if (replaced) *replaced = false;
  try {
    WriteWholeFile(path, bytes, {}, TOutputName::Platform);
  } catch (const EOutputError& e) {
    // The exception alone knows whether the new file had already taken the name, so the flag is
    // copied out before the failure is reported.
    if (replaced) *replaced = e.Replaced();
    return FailWithLastError(WinErrorForPath(e.Error(), ResolvePath(path)));
  }
  return true;
}

bool DeleteFile(std::string_view path) {
  std::string native;
  if (const DWORD err = ResolvePath(path, native)) return FailWithLastError(err);
  if (native.empty()) return FailWithLastError(ERROR_PATH_NOT_FOUND);
  if (HeldWithoutDeleteShare(native)) return FailWithLastError(ERROR_SHARING_VIOLATION);
  if (unlink(native.c_str()) != 0) return FailWithLastError(WinErrorForPath(errno, native));
  // Done only after the unlink succeeded: a file that could not be deleted stays registered for
  // removal at a signal's end.
  KeepOnSignalEnd(native);
  return true;
}

namespace {
// The native names of a rename's source and target: ERROR_SUCCESS, or why the rename cannot start
// (a name that does not resolve, a missing source, a source held without delete sharing).
DWORD RenameNames(std::string_view from, std::string_view to, std::string& source, std::string& target) {
  // Both names are resolved before the source is looked at, so a bad target name is reported even
  // when the source is missing too.
  if (const DWORD err = ResolvePath(from, source)) return err;
  if (const DWORD err = ResolvePath(to, target)) return err;
  if (source.empty() || target.empty()) return ERROR_PATH_NOT_FOUND;
  if (!NativeExists(source)) return WinErrorForPath(errno, source);
  return HeldWithoutDeleteShare(source) ? ERROR_SHARING_VIOLATION : ERROR_SUCCESS;
}
}  // namespace

bool MoveFile(std::string_view from, std::string_view to) {
  std::string source, target;
  if (const DWORD err = RenameNames(from, to, source, target)) return FailWithLastError(err);
  const int err = RenameNoReplace(source, target);
  if (err == 0) return true;
  // Both values mean that the target name is taken; ENOTEMPTY is what a rename onto a folder with
  // entries can give.
  if (err == EEXIST || err == ENOTEMPTY) return FailWithLastError(ERROR_ALREADY_EXISTS);
  return FailWithLastError(WinErrorForPath(err, target));
}

bool ReplaceFile(std::string_view from, std::string_view to) {
  std::string source, target;
  if (const DWORD err = RenameNames(from, to, source, target)) return FailWithLastError(err);
  struct stat st;
  // Tested ahead of the rename because the system lets a folder replace an empty folder. A missing
  // target fails the stat and passes on, and the rename then creates the name.
  if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FailWithLastError(ERROR_ACCESS_DENIED);
  // RenameNames checked the source alone; the file about to lose its name needs the same check.
  if (HeldWithoutDeleteShare(target)) return FailWithLastError(ERROR_SHARING_VIOLATION);
  if (std::rename(source.c_str(), target.c_str()) != 0) return FailWithLastError(WinErrorForPath(errno, target));
  return true;
}

bool SyncFolderOf(std::string_view path) {
  std::string native;
  if (const DWORD err = ResolvePath(path, native)) return FailWithLastError(err);
  if (native.empty()) return FailWithLastError(ERROR_PATH_NOT_FOUND);
  return SyncNativeFolderOf(native);
}

int NativeFolderSyncError(const std::string& native) {
  // O_DIRECTORY makes a plain file in the folder's place fail with ENOTDIR, which
  // SyncNativeFolderOf turns into ERROR_DIRECTORY.
  const int fd = open(NativeFolderOf(native).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  // errno is saved here because the close that follows may change it.
  const int err = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return err;
}

bool SyncNativeFolderOf(const std::string& native) {
  const int err = NativeFolderSyncError(native);
  // ENOENT gets its own case because what is missing is the folder, not a file in it.
  return err == 0 || FailWithLastError(err == ENOTDIR  ? ERROR_DIRECTORY
                                       : err == ENOENT ? ERROR_PATH_NOT_FOUND
                                                       : WinErrorFromErrno(err));
}

bool FileExists(std::string_view path) {
  std::string native;
  if (ResolvePath(path, native) != ERROR_SUCCESS || native.empty()) return false;
  struct stat st;
  // stat follows links, so a link to nothing or to a folder answers false, while a device or FIFO
  // answers true.
  return stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool EntryExists(std::string_view path) {
  std::string native;
  if (ResolvePath(path, native) != ERROR_SUCCESS || native.empty()) return false;
  struct stat st;
  return lstat(native.c_str(), &st) == 0;
}

bool GetFileStamp(std::string_view path, FileStamp& stamp) {
  std::string native;
  if (ResolvePath(path, native) != ERROR_SUCCESS || native.empty()) return false;
  struct stat st;
  if (stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  stamp.size = static_cast<long long>(st.st_size);
  // The seconds are widened before the multiplication. For example, 2 seconds and 5 nanoseconds
  // give 2000000005.
  stamp.writtenNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return true;
}

bool FileIsReadOnly(std::string_view path) {
  std::string native;
  if (ResolvePath(path, native) != ERROR_SUCCESS || native.empty()) return false;
  struct stat st;
  // The mode bit is tested instead of asking for access, which a privileged process would be
  // granted anyway: 0444 is read-only, 0644 is not.
  return stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}
