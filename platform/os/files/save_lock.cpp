// The companion-file lock of a settings save (see save_lock.h).
#include "platform/os/files/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_node.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"

namespace {

std::mutex hookMutex;
// Never destroyed: the registry store writes at the process's end, after the static objects made
// since its first use are gone.
std::function<void(const std::string&)>& Hook() {
  static auto* const hook = new std::function<void(const std::string&)>;
  return *hook;
}

// Gives a companion just made to every user who may write the settings file `file` (native), or,
// while there is none, make it in its folder, whatever the umask: read for everyone (all a lock
// needs, so that a file whose access is widened later is served too), write for its owner, and
// for the group and the others where the file (the folder) lets them write; the file's group
// where the process may give it (else its own).
void ShareWithWriters(int companion, const std::string& file) {
  struct stat st {};
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (stat(file.c_str(), &st) != 0 && stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return;
  const mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | (st.st_mode & (S_IWGRP | S_IWOTH));
  if ((st.st_mode & S_IWGRP) != 0 && fchown(companion, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // a group the process may not give: the companion keeps its own, the owner's bits still serve
  }
  fchmod(companion, mode);
}

}  // namespace

SaveLock::SaveLock(std::string_view path) {
  std::string named;
  resolveError_ = ResolvePath(path, named);
  if (resolveError_ == ERROR_SUCCESS && named.empty()) resolveError_ = ERROR_PATH_NOT_FOUND;
  if (resolveError_ != ERROR_SUCCESS) return;
  int loop = 0;
  native_ = FollowSymbolicLinks(named, loop);
  if (loop != 0) resolveError_ = WinErrorFromErrno(loop);
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);   // releases the lock
}

DWORD SaveLock::OpenCompanion() {
  const std::string lockPath = native_ + ".lock";
  // Read access is all an flock needs.  Never waiting (a FIFO's open would wait for a writer) and
  // never following a link: only a regular file serves.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
  int fd = open(lockPath.c_str(), flags | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  const bool made = fd >= 0;
  if (!made && errno == EEXIST) fd = open(lockPath.c_str(), flags);
  if (fd < 0) return errno == ELOOP ? ERROR_ACCESS_DENIED : WinErrorForPath(errno, lockPath);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ERROR_ACCESS_DENIED;
  }
  if (made) ShareWithWriters(fd, native_);
  fd_ = fd;
  return ERROR_SUCCESS;
}

DWORD SaveLock::TryLock() { return Take(LOCK_EX | LOCK_NB); }

DWORD SaveLock::Lock() { return Take(LOCK_EX); }

DWORD SaveLock::Take(int operation) {
  if (held_) return ERROR_SUCCESS;
  if (resolveError_ != ERROR_SUCCESS) return resolveError_;
  if (fd_ < 0)
    if (const DWORD error = OpenCompanion(); error != ERROR_SUCCESS) return error;
  for (;;) {
    if (flock(fd_, operation) == 0) {
      held_ = true;
      return ERROR_SUCCESS;
    }
    if (errno == EWOULDBLOCK) return ERROR_SHARING_VIOLATION;
    if (errno != EINTR) return WinErrorFromErrno(errno);
  }
}

void SaveLock::AfterReread() const {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(hookMutex);
    hook = Hook();
  }
  if (hook) hook(native_);
}

void SetAfterRereadHook(std::function<void(const std::string& nativePath)> hook) {
  std::lock_guard lock(hookMutex);
  Hook() = std::move(hook);
}
