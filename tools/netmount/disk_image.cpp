// The durable image of netmount's disk mode (see disk_image.h).
#include "disk_image.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {
using FileVisit = std::function<void(const std::string& folder, const std::string& name, const struct stat&)>;

// Calls `file` for every regular file of `folder`, and `sub` for every folder in it.
void List(const std::string& folder, const FileVisit& file, const std::function<void(const std::string&)>& sub) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) sub(path);
    else if (S_ISREG(st.st_mode)) file(folder, name, st);
  }
  closedir(dir);
}

// Calls `file` for every regular file below `root`.
void Walk(const std::string& root, const FileVisit& file) {
  std::vector<std::string> folders{root};
  while (!folders.empty()) {
    const std::string folder = folders.back();
    folders.pop_back();
    List(folder, file, [&folders](const std::string& sub) { folders.push_back(sub); });
  }
}

bool ReadAll(int fd, std::string& bytes) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  bytes.assign(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

DiskImage::Entry DiskImage::EntryOf(const struct stat& st) {
  return Entry{st.st_ino, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

void DiskImage::Take(Folders& folders, Contents& contents) {
  folders.clear();
  contents.clear();
  folders[backing_];
  Walk(backing_, [&](const std::string& folder, const std::string& name, const struct stat& st) {
    folders[folder][name] = EntryOf(st);
    const int fd = open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ReadAll(fd, contents[st.st_ino]);
    close(fd);
  });
}

void DiskImage::Write(const Folders& folders, const Contents& contents) {
  std::vector<std::string> old;
  Walk(backing_, [&](const std::string& folder, const std::string& name, const struct stat&) {
    old.push_back(folder + "/" + name);
  });
  for (const std::string& path : old) unlink(path.c_str());
  for (const auto& [folder, entries] : folders) {
    mkdir(folder.c_str(), 0755);
    for (const auto& [name, e] : entries) {
      const int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      const auto bytes = contents.find(e.ino);
      if (bytes != contents.end()) WriteAll(fd, bytes->second);
      if (fchown(fd, e.uid, e.gid) != 0) {
        // Not permitted: the file keeps this daemon's owner.
      }
      fchmod(fd, e.mode);
      close(fd);
    }
  }
  ++epoch_;
}

void DiskImage::Keep() {
  std::unique_lock lock(mutex_);
  Take(seedFolders_, seedContents_);
  durableFolders_ = seedFolders_;
  durableContents_ = seedContents_;
  syncs_ = cutAt_ = 0;
  off_ = false;
}

void DiskImage::Again() {
  std::unique_lock lock(mutex_);
  Write(seedFolders_, seedContents_);
  // The files were written anew (new inodes): the image is read back so that it names them.
  Take(seedFolders_, seedContents_);
  durableFolders_ = seedFolders_;
  durableContents_ = seedContents_;
  syncs_ = cutAt_ = 0;
  off_ = false;
}

void DiskImage::CutAt(long n) {
  std::unique_lock lock(mutex_);
  cutAt_ = n > 0 ? syncs_ + n : 0;
}

long DiskImage::Restart() {
  std::unique_lock lock(mutex_);
  off_ = true;
  Write(durableFolders_, durableContents_);
  Take(durableFolders_, durableContents_);
  const long syncs = syncs_;
  syncs_ = cutAt_ = 0;
  off_ = false;
  return syncs;
}

long DiskImage::Syncs() {
  std::lock_guard lock(syncMutex_);
  return syncs_;
}

void DiskImage::SetCapacity(off_t capacity) {
  std::unique_lock lock(mutex_);
  capacity_ = capacity;
}

bool DiskImage::BeforeSync(pid_t pid) {
  std::lock_guard lock(syncMutex_);
  if (off_) return false;
  if (cutAt_ == 0 || syncs_ + 1 < cutAt_) {
    ++syncs_;
    return true;
  }
  off_ = true;
  if (pid > 1 && pid != getpid()) kill(pid, SIGKILL);
  return false;
}

void DiskImage::SyncedFile(int fd) {
  struct stat st;
  std::string bytes;
  if (fstat(fd, &st) != 0 || !ReadAll(fd, bytes)) return;
  std::lock_guard lock(syncMutex_);
  durableContents_[st.st_ino] = std::move(bytes);
}

void DiskImage::SyncedFolder(const std::string& path) {
  Folder now;
  List(path, [&now](const std::string&, const std::string& name, const struct stat& st) { now[name] = EntryOf(st); },
       [](const std::string&) {});
  std::lock_guard lock(syncMutex_);
  durableFolders_[path] = std::move(now);
}

off_t DiskImage::Used() {
  off_t used = 0;
  Walk(backing_, [&](const std::string&, const std::string&, const struct stat& st) { used += st.st_size; });
  return used;
}

int DiskImage::MayGrow(off_t size, off_t newSize) {
  if (capacity_ <= 0 || newSize <= size) return 0;
  return Used() + (newSize - size) > capacity_ ? ENOSPC : 0;
}

void DiskImage::StatFs(struct statvfs& st) {
  if (capacity_ <= 0 || st.f_frsize == 0) return;
  const off_t used = Used();
  st.f_blocks = static_cast<fsblkcnt_t>(capacity_ / static_cast<off_t>(st.f_frsize));
  st.f_bfree = st.f_bavail =
      static_cast<fsblkcnt_t>(used >= capacity_ ? 0 : (capacity_ - used) / static_cast<off_t>(st.f_frsize));
}
