// The companion-file lock of a settings save (see save_lock.h).
#include "platform/os/files/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"

namespace {

std::mutex hookMutex;
std::function<void(const std::string&)>& Hook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

}  // namespace

SaveLock::SaveLock(std::string_view path) {
  resolveError_ = ResolvePath(path, native_);
  if (resolveError_ == ERROR_SUCCESS && native_.empty()) resolveError_ = ERROR_PATH_NOT_FOUND;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);   // releases the lock
}

DWORD SaveLock::TryLock() {
  if (held_) return ERROR_SUCCESS;
  if (resolveError_ != ERROR_SUCCESS) return resolveError_;
  if (fd_ < 0) {
    const std::string lockPath = native_ + ".lock";
    // Read access is all an flock needs: a companion another user made (mode 0644) serves too.
    fd_ = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) return WinErrorForPath(errno, lockPath);
  }
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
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
