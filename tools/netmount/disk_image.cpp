// The durable image of netmount's disk mode (see disk_image.h).
#include "disk_image.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

namespace {
using FileVisit = std::function<void(const std::string& folder, const std::string& name, const struct stat&)>;

// Calls `file` for every regular file of `folder`, and `sub` for every folder in it.
void List(const std::string& folder, const FileVisit& file, const std::function<void(const std::string&)>& sub) {
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened is passed over as if it were empty.
  if (!dir) return;
  while (dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    // lstat does not follow symbolic links, so a link is neither file nor folder here and is
    // skipped; a link to a parent folder cannot make Walk go round in circles.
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
    // Reading 0 bytes here means the file shrank after fstat. It counts as a failure, since the
    // loop would otherwise never end.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder and the name of a path in the backing folder.
std::pair<std::string, std::string> Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  return {path.substr(0, slash), path.substr(slash + 1)};
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    // write may take fewer bytes than asked; the next round goes on from there.
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

DiskImage::Entry DiskImage::EntryOf(const struct stat& st) {
  return Entry{IdOf(st.st_ino), static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

DiskImage::FileId DiskImage::IdOf(ino_t ino) {
  FileId& id = ids_[ino];
  // A zero marks an inode not met before, which gets the next number. Settle empties ids_ but
  // leaves lastId_, so a number given out earlier does not come back for another file.
  if (id == 0) id = ++lastId_;
  return id;
}

DiskImage::FileId DiskImage::IdAt(const std::string& path) {
  struct stat st;
  // 0 stands for no regular file under that path.
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? IdOf(st.st_ino) : 0;
}

void DiskImage::Take(Folders& folders, Contents& contents) {
  folders.clear();
  contents.clear();
  // The root gets its entry even when it holds no files; other folders get theirs with their first
  // regular file.
  folders[backing_];
  Walk(backing_, [&](const std::string& folder, const std::string& name, const struct stat& st) {
    const Entry entry = EntryOf(st);
    folders[folder][name] = entry;
    const int fd = open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Contents go by identity, not by name, so two hard links to one file share one copy.
    ReadAll(fd, contents[entry.id]);
    close(fd);
  });
}

void DiskImage::Write(const Folders& folders, const Contents& contents) {
  std::vector<std::string> old;
  Walk(backing_, [&](const std::string& folder, const std::string& name, const struct stat&) {
    // The paths are gathered first and unlinked afterwards, so that no folder changes while it is
    // being read.
    old.push_back(folder + "/" + name);
  });
  for (const std::string& path : old) unlink(path.c_str());
  for (const auto& [folder, entries] : folders) {
    // Only files were removed above, so the folder is usually still there; mkdir then fails and
    // that is ignored.
    mkdir(folder.c_str(), 0755);
    for (const auto& [name, e] : entries) {
      const int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      // An entry without contents comes back as an empty file: its folder was synced, but its
      // bytes never were.
      const auto bytes = contents.find(e.id);
      if (bytes != contents.end()) WriteAll(fd, bytes->second);
      if (fchown(fd, e.uid, e.gid) != 0) {
        // Not permitted: the file keeps this daemon's owner.
      }
      // The mode is set after the owner, because a change of owner can clear the set-user-ID and
      // set-group-ID bits.
      fchmod(fd, e.mode);
      close(fd);
    }
  }
  ++epoch_;
}

void DiskImage::Settle() {
  // Settle has to run before Take, which fills ids_ again: clearing it afterwards would give the
  // same files other identities than the images hold. The seed for partial cuts and the capacity
  // stay as set.
  ids_.clear();
  unsyncedEntries_.clear();
  unsyncedBytes_.clear();
  syncs_ = folderSyncs_ = 0;
  cutAt_ = failAt_ = failFolderAt_ = 0;
}

void DiskImage::Keep() {
  std::unique_lock lock(mutex_);
  Settle();
  Take(seedFolders_, seedContents_);
  durableFolders_ = seedFolders_;
  durableContents_ = seedContents_;
  off_ = false;
}

void DiskImage::Again() {
  std::unique_lock lock(mutex_);
  Write(seedFolders_, seedContents_);
  // The files were written anew (new inodes): the image is read back so that it names them.
  Settle();
  Take(seedFolders_, seedContents_);
  durableFolders_ = seedFolders_;
  durableContents_ = seedContents_;
  off_ = false;
}

void DiskImage::CutAt(long n) {
  std::unique_lock lock(mutex_);
  // The count starts from now: after 5 syncs, `n` = 2 stores 7, so the sixth sync passes and the
  // seventh meets the cut. 0 disarms it.
  cutAt_ = n > 0 ? syncs_ + n : 0;
}

void DiskImage::FailAt(long n, bool folders) {
  std::unique_lock lock(mutex_);
  // Folder failures have a counter of their own, so syncs of files do not bring them nearer.
  if (folders) failFolderAt_ = n > 0 ? folderSyncs_ + n : 0;
  else failAt_ = n > 0 ? syncs_ + n : 0;
}

void DiskImage::SetPartial(unsigned long seed) {
  std::unique_lock lock(mutex_);
  partialSeed_ = seed;
}

std::string DiskImage::KeptBytes(FileId id, std::mt19937_64& random) const {
  const auto durable = durableContents_.find(id);
  std::string bytes = durable == durableContents_.end() ? std::string() : durable->second;
  const auto unsynced = unsyncedBytes_.find(id);
  if (unsynced == unsyncedBytes_.end()) return bytes;
  const UnsyncedBytes& u = unsynced->second;
  // Each choice is one of the durable state (0) and the states after each unsynced change.
  const auto choose = [&random](size_t changes) { return static_cast<size_t>(random() % (changes + 1)); };
  // With unsynced sizes 100 and 300 the choice is 0, 1 or 2: the durable length, 100 or 300.
  // Growth is filled with zeros until a page version covers it.
  if (const size_t k = choose(u.sizes.size()); k > 0) bytes.resize(static_cast<size_t>(u.sizes[k - 1]), '\0');
  for (const auto& [page, versions] : u.pages) {
    // Each page chooses for itself, so a later write may survive where an earlier one to another
    // page is lost.
    const size_t k = choose(versions.size());
    const size_t at = static_cast<size_t>(page * kPageBytes);
    // A page that starts at or past the chosen end has no place in the file.
    if (k == 0 || at >= bytes.size()) continue;
    const std::string& version = versions[k - 1];
    // A version that crosses the chosen end is clipped, so pages never lengthen the file.
    bytes.replace(at, std::min(version.size(), bytes.size() - at), version, 0, std::min(version.size(), bytes.size() - at));
  }
  return bytes;
}

void DiskImage::KeptInPart(Folders& folders, Contents& contents) {
  // The generator starts from the seed on each call, so the same changes in the same order give
  // the same outcome.
  std::mt19937_64 random(partialSeed_);
  folders = durableFolders_;
  for (const auto& [path, changes] : unsyncedEntries_) {
    Folder& folder = folders[path];
    for (const EntryChange& c : changes) {
      if (random() % 2 == 0) continue;   // dropped
      const auto names = [&folder, &c](const std::string& name) {
        const auto e = folder.find(name);
        // A name is taken away only while it still leads to the file that the change was about. If
        // the removal of file 3 and the making of file 8 under its name were both dropped, a kept
        // removal of file 8 leaves file 3 standing.
        return e != folder.end() && e->second.id == c.entry.id;
      };
      switch (c.kind) {
        case EntryChange::Made:
          folder[c.name] = c.entry;
          break;
        case EntryChange::Removed:
          if (names(c.name)) folder.erase(c.name);
          break;
        case EntryChange::Renamed:
          if (names(c.name)) folder.erase(c.name);
          // The new name is set even if the old one was missing, as when the file's making was
          // dropped; whatever stood under the new name is replaced.
          folder[c.to] = c.entry;
          break;
      }
    }
  }
  contents.clear();
  for (const auto& [path, folder] : folders)
    for (const auto& [name, e] : folder)
      if (!contents.contains(e.id)) contents[e.id] = KeptBytes(e.id, random);
}

long DiskImage::Restart() {
  std::unique_lock lock(mutex_);
  off_ = true;
  if (partialSeed_ != 0) {
    Folders folders;
    Contents contents;
    KeptInPart(folders, contents);
    Write(folders, contents);
  } else {
    Write(durableFolders_, durableContents_);
  }
  // Read before Settle sets the counter to zero.
  const long syncs = syncs_;
  Settle();
  // What survived the cut is now the durable state, read back for its new inodes. The seed images
  // are untouched, so Again still returns to the state of the last Keep.
  Take(durableFolders_, durableContents_);
  off_ = false;
  return syncs;
}

long DiskImage::Syncs() {
  std::lock_guard lock(changeMutex_);
  return syncs_;
}

void DiskImage::SetCapacity(off_t capacity) {
  std::unique_lock lock(mutex_);
  capacity_ = capacity;
}

int DiskImage::BeforeSync(pid_t pid, bool folder) {
  std::lock_guard lock(changeMutex_);
  if (off_) return EIO;
  // The sync that meets the cut is not counted: with a cut armed at 1 it fails and syncs_ stays 0.
  // From then on off_ refuses each sync until the power is back.
  if (cutAt_ != 0 && syncs_ + 1 >= cutAt_) {
    off_ = true;
    // A pid of 0 would signal a whole process group, so only pids above 1 are killed, and not this
    // process itself.
    if (pid > 1 && pid != getpid()) kill(pid, SIGKILL);
    return EIO;
  }
  ++syncs_;
  if (folder) ++folderSyncs_;
  // A failing sync is counted too, and the test is for equality, so just that one fails and the
  // next can succeed.
  if (failAt_ != 0 && syncs_ == failAt_) return EIO;
  if (folder && failFolderAt_ != 0 && folderSyncs_ == failFolderAt_) return EIO;
  return 0;
}

void DiskImage::SyncedFile(int fd) {
  struct stat st;
  std::string bytes;
  std::lock_guard lock(changeMutex_);
  // When the file cannot be read, the durable bytes and the unsynced changes stay as they were.
  if (fstat(fd, &st) != 0 || !ReadAll(fd, bytes)) return;
  const FileId id = IdOf(st.st_ino);
  // This makes the bytes durable but not the name: a new file returns after a full cut only once
  // SyncedFolder has recorded its entry.
  durableContents_[id] = std::move(bytes);
  unsyncedBytes_.erase(id);
}

void DiskImage::SyncedFolder(const std::string& path) {
  std::lock_guard lock(changeMutex_);
  Folder now;
  // Sub-folders are left out, as each has its own entry in durableFolders_ and its own sync.
  List(path, [this, &now](const std::string&, const std::string& name, const struct stat& st) { now[name] = EntryOf(st); },
       [](const std::string&) {});
  durableFolders_[path] = std::move(now);
  unsyncedEntries_.erase(path);
}

void DiskImage::Changed(const std::string& folder, EntryChange change) {
  // Without a seed a cut falls back to the durable state alone, so there is no need to collect
  // changes.
  if (partialSeed_ != 0) unsyncedEntries_[folder].push_back(std::move(change));
}

void DiskImage::Wrote(int fd, off_t offset, off_t size) {
  struct stat st;
  if (partialSeed_ == 0 || fstat(fd, &st) != 0) return;
  const FileId id = IdOf(st.st_ino);
  UnsyncedBytes& u = unsyncedBytes_[id];
  // The pages touched run from the first byte to the last: two bytes written at kPageBytes - 1
  // touch pages 0 and 1. A `size` of 0 touches none and leaves only the length to record.
  for (off_t page = offset / kPageBytes; size > 0 && page <= (offset + size - 1) / kPageBytes; ++page) {
    std::string bytes(static_cast<size_t>(kPageBytes), '\0');
    // The whole page is read back after the change, so a version also holds the bytes around those
    // written; at the end of the file it is shorter.
    const ssize_t got = pread(fd, bytes.data(), bytes.size(), page * kPageBytes);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    u.pages[page].push_back(std::move(bytes));
  }
  const auto durable = durableContents_.find(id);
  const off_t before = !u.sizes.empty()                  ? u.sizes.back()
                       : durable != durableContents_.end() ? static_cast<off_t>(durable->second.size())
                                                           : 0;
  // Only a new length is recorded, so overwriting in place adds no choice of size.
  if (st.st_size != before) u.sizes.push_back(st.st_size);
}

int DiskImage::Create(const std::string& path, int flags, mode_t mode) {
  std::lock_guard lock(changeMutex_);
  struct stat st;
  // This has to be asked before the open, which may itself create the file.
  const bool existed = lstat(path.c_str(), &st) == 0;
  const int fd = open(path.c_str(), flags, mode);
  if (fd < 0 || fstat(fd, &st) != 0) return fd;
  if (existed) {
    if (flags & O_TRUNC) Wrote(fd, 0, 0);
    return fd;
  }
  // A new file: a new identity, whatever file had its inode number before.
  ids_[st.st_ino] = ++lastId_;
  const auto [folder, name] = Split(path);
  Changed(folder, {EntryChange::Made, name, {}, EntryOf(st)});
  return fd;
}

int DiskImage::Remove(const std::string& path) {
  std::lock_guard lock(changeMutex_);
  // Identity and type are taken before the unlink, as the path leads nowhere afterwards.
  const FileId id = IdAt(path);
  struct stat st;
  const bool file = lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (unlink(path.c_str()) != 0) return -1;
  const auto [folder, name] = Split(path);
  if (file) Changed(folder, {EntryChange::Removed, name, {}, Entry{id, 0, 0, 0}});
  return 0;
}

int DiskImage::Rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(changeMutex_);
  struct stat st;
  const bool file = lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (rename(from.c_str(), to.c_str()) != 0) return -1;
  if (!file) return 0;
  const Entry entry = EntryOf(st);
  const auto [fromFolder, fromName] = Split(from);
  const auto [toFolder, toName] = Split(to);
  if (fromFolder == toFolder) {
    Changed(fromFolder, {EntryChange::Renamed, fromName, toName, entry});
  } else {
    // A move between folders is two changes, each kept or dropped by itself: after a partial cut
    // the file may stand under both names or under neither.
    Changed(fromFolder, {EntryChange::Removed, fromName, {}, entry});
    Changed(toFolder, {EntryChange::Made, toName, {}, entry});
  }
  return 0;
}

ssize_t DiskImage::Write(int fd, const char* bytes, size_t size, off_t offset) {
  std::lock_guard lock(changeMutex_);
  const ssize_t done = pwrite(fd, bytes, size, offset);
  // Only the bytes really written count, which may be fewer than `size`.
  if (done > 0) Wrote(fd, offset, done);
  return done;
}

int DiskImage::Truncate(int fd, off_t size) {
  std::lock_guard lock(changeMutex_);
  if (ftruncate(fd, size) != 0) return -1;
  // The page the new end falls in lost its tail.
  Wrote(fd, size, size % kPageBytes != 0 ? 1 : 0);
  return 0;
}

off_t DiskImage::Used() {
  off_t used = 0;
  // Adds up file lengths, not allocated blocks, so holes count in full.
  Walk(backing_, [&](const std::string&, const std::string&, const struct stat& st) { used += st.st_size; });
  return used;
}

int DiskImage::MayGrow(off_t size, off_t newSize) {
  if (capacity_ <= 0 || newSize <= size) return 0;
  // Only the growth is charged: with capacity 1000 and 900 used, growing a file from 200 to 300
  // just fits, while 301 gives ENOSPC.
  return Used() + (newSize - size) > capacity_ ? ENOSPC : 0;
}

void DiskImage::StatFs(struct statvfs& st) {
  // Without a limit the figures stay as passed in; a zero fragment size could not be divided by.
  if (capacity_ <= 0 || st.f_frsize == 0) return;
  const off_t used = Used();
  st.f_blocks = static_cast<fsblkcnt_t>(capacity_ / static_cast<off_t>(st.f_frsize));
  // The files may already exceed a capacity set later, and the block count is unsigned, so free
  // space stops at 0. With capacity 10000, 3000 used and fragments of 4096 there are 2 blocks, 1
  // of them free.
  st.f_bfree = st.f_bavail =
      static_cast<fsblkcnt_t>(used >= capacity_ ? 0 : (capacity_ - used) / static_cast<off_t>(st.f_frsize));
}
