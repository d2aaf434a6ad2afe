// Reading, keeping changes of, locking and atomically replacing a registry file (see registry_file.h).
#include "platform/os/system/registry_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/folders/folders.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/paths/path.h"

namespace {

DWORD LastErrno() { return WinErrorFromErrno(errno); }

bool ReadAll(int fd, std::string& out) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// How many forks lie between this process and the one that started the program: a child made by
// fork counts one more than its parent.  Counting starts when the first store is made, before it
// can keep anything; a look at the count costs no system call, as getpid would.
std::atomic<unsigned> forks{0};
void CountFork() { forks.fetch_add(1, std::memory_order_relaxed); }

unsigned ForkGeneration() {
  static const bool counting = pthread_atfork(nullptr, nullptr, &CountFork) == 0;
  static_cast<void>(counting);
  return forks.load(std::memory_order_relaxed);
}

}  // namespace

RegistryFile::RegistryFile(std::string nativePath) : path_(std::move(nativePath)), generation_(ForkGeneration()) {}

RegistryFile::Identity RegistryFile::IdentityOf(const struct stat& st) {
  return {true, st.st_dev, st.st_ino, static_cast<UInt64>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

DWORD RegistryFile::Refresh() {
  // A look at the name first: the file is opened and read only when it is another one now (or
  // there is one now where there was none).
  struct stat st {};
  const bool named = stat(path_.c_str(), &st) == 0;
  if (loaded_ && (named ? IdentityOf(st) == identity_ : errno == ENOENT && !identity_.exists)) return ERROR_SUCCESS;
  RegistryKey disk;
  Identity now;
  const OwnedDescriptor file(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno != ENOENT) return LastErrno();
    if (loaded_ && !identity_.exists) return ERROR_SUCCESS;
  } else {
    if (fstat(file.get(), &st) != 0) return LastErrno();
    now = IdentityOf(st);
    if (loaded_ && now == identity_) return ERROR_SUCCESS;
    std::string text;
    if (!ReadAll(file.get(), text)) return LastErrno();
    auto tree = ParseRegistry(text);
    if (!tree) return ERROR_BADDB;
    disk = std::move(*tree);
  }
  // Another process's tree, with this process's kept changes made on it again; one that no longer
  // applies (its key is gone) is passed over, as it would fail now.
  for (const Change& change : kept_) {
    bool changed = false;
    change(disk, changed);
  }
  tree_ = std::move(disk);
  identity_ = now;
  loaded_ = true;
  return ERROR_SUCCESS;
}

void RegistryFile::LeaveParentsChanges() {
  const unsigned now = ForkGeneration();
  if (now == generation_) return;
  generation_ = now;
  if (kept_.empty()) return;
  // The parent writes them (or has): this process's closes neither write nor report them.
  kept_.clear();
  batch_->written = true;
  batch_ = std::make_shared<RegistryBatch>();
  Reload();
}

void RegistryFile::Reload() {
  loaded_ = false;
  tree_ = RegistryKey();
  identity_ = Identity();
  Refresh();   // a failure is reported again by the next call, which reads again
}

DWORD RegistryFile::Read(const std::function<DWORD(const RegistryKey& root)>& read) {
  std::lock_guard lock(mutex_);
  LeaveParentsChanges();
  if (const DWORD error = Refresh(); error != ERROR_SUCCESS) return error;
  return read(tree_);
}

DWORD RegistryFile::Keep(Change change, std::shared_ptr<RegistryBatch>* batch) {
  std::lock_guard lock(mutex_);
  LeaveParentsChanges();
  if (const DWORD error = Refresh(); error != ERROR_SUCCESS) return error;
  bool changed = false;
  const DWORD result = change(tree_, changed);
  if (result != ERROR_SUCCESS || !changed) return result;
  kept_.push_back(std::move(change));
  if (batch != nullptr) *batch = batch_;
  return keeping_ ? ERROR_SUCCESS : FlushKept();
}

DWORD RegistryFile::Flush() {
  std::lock_guard lock(mutex_);
  LeaveParentsChanges();
  return FlushKept();
}

DWORD RegistryFile::StopKeeping() {
  std::lock_guard lock(mutex_);
  LeaveParentsChanges();
  keeping_ = false;
  return FlushKept();
}

DWORD RegistryFile::FlushBatch(const std::shared_ptr<RegistryBatch>& batch) {
  std::lock_guard lock(mutex_);
  LeaveParentsChanges();
  if (batch == nullptr) return ERROR_SUCCESS;
  if (!batch->written) FlushKept();
  return batch->result;
}

DWORD RegistryFile::FlushKept() {
  if (kept_.empty()) return ERROR_SUCCESS;
  const DWORD result = WriteKept();
  batch_->written = true;
  batch_->result = result;
  batch_ = std::make_shared<RegistryBatch>();
  kept_.clear();
  if (result != ERROR_SUCCESS) Reload();
  return result;
}

DWORD RegistryFile::WriteKept() {
  const std::string folder = FolderOf(path_);
  if (!ForceDirectories(ProgramPathOfNative(folder))) return GetLastError();
  // The settings files' save lock, beside the file the rename replaces (links followed).  Waited
  // for without a bound, as ever: the registry's callers are told no "held elsewhere" (a bound
  // would turn a slow disk into a lost value), and a holder keeps it only for one write of its
  // kept changes.  The lock is released when it goes, after the new file is in place.
  SaveLock saveLock(ProgramPathOfNative(path_));
  if (const DWORD error = saveLock.Lock(); error != ERROR_SUCCESS) return error;
  if (const DWORD error = Refresh(); error != ERROR_SUCCESS) return error;
  saveLock.AfterReread();
  return Store(tree_);
}

DWORD RegistryFile::Store(const RegistryKey& root) {
  // As the other settings writers do: a symbolic link leads to its file (the link stays), a file
  // with the read-only attribute is refused whoever the process runs as, and the new file takes
  // the old one's place whole (file_ops.h), keeping its permission bits.
  const std::string name = ProgramPathOfNative(path_);
  if (FileIsReadOnly(name)) return ERROR_ACCESS_DENIED;
  if (!ReplaceFileContents(name, SerializeRegistry(root))) return GetLastError();
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) return LastErrno();
  identity_ = IdentityOf(st);
  return ERROR_SUCCESS;
}
