// What a disk keeps through a power cut, for netmount's disk mode (`netmount --disk`): the backing
// folder is the disk as the running system sees it (every write, creation, rename and removal lands
// there at once), and this image is what the disk holds for sure.  An fsync of a file makes its bytes
// durable (they are copied into the image, kept by the file's inode, so a file keeps them under
// whatever name a later folder sync gives it); an fsync of a folder makes its entries durable (the
// names of its files, each with its inode and its access bits, owner and group).  Nothing else does:
// a power cut (Restart) rewrites the backing folder to the image, so every write and every created,
// renamed or removed entry not yet synced is lost, as the harshest disk that keeps its promises
// would lose them.  A file whose entry is durable but whose bytes never were comes back empty.
//
// The cut comes before the n-th sync (CutAt) or on command; the process that asked for that sync
// is killed on the spot (the machine is off: nothing it does afterwards happens) and every later
// request fails with EIO until the restart.  Folders themselves are not part of the cut: those there
// at the last Keep or Restart stay, and entries are tracked in every folder below the backing root.
//
// A capacity (bytes, 0 for none) makes the disk small: a write or a cut that would take the sizes of
// all files beyond it fails with ENOSPC and changes nothing.
//
// Thread-safe: requests hold Serve() (shared) while they act; commands take the image alone.
#pragma once

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

class DiskImage {
 public:
  DiskImage(std::string backing, off_t capacity) : backing_(std::move(backing)), capacity_(capacity) {}

  // Commands (disk_commands.h).
  // The backing folder as it is now becomes the durable image and the kept seed; syncs count from 0.
  void Keep();
  // The backing folder is rewritten to the kept seed, which becomes the durable image; the power is
  // on, no cut is armed and syncs count from 0.
  void Again();
  // Arms a cut before the n-th sync from now (0 disarms).
  void CutAt(long n);
  // Cuts the power now unless a cut came already, rewrites the backing folder to the durable image
  // and turns the power on again.  Returns the syncs requested since Keep, Again or the last Restart
  // (those after a cut are not counted).
  long Restart();
  // The syncs requested since Keep, Again or the last Restart.
  long Syncs();
  void SetCapacity(off_t capacity);

  // Held (shared) by every request while it acts, so that no command changes the folder under it.
  std::shared_lock<std::shared_mutex> Serve() { return std::shared_lock(mutex_); }
  // From the requests, holding Serve():
  bool PoweredOff() const { return off_; }
  // Before a sync asked for by process `pid`: false when the power is cut here (then `pid` is gone).
  bool BeforeSync(pid_t pid);
  // The file open as `fd` was synced: its bytes are durable.
  void SyncedFile(int fd);
  // The folder at `path` (in the backing folder) was synced: its entries are durable.
  void SyncedFolder(const std::string& path);
  // 0 when the file at `path`, now `size` bytes, may grow to `newSize`; else ENOSPC.
  int MayGrow(off_t size, off_t newSize);
  // Incremented at every rewrite of the backing folder: the generation of the nodes shown.
  unsigned long Epoch() const { return epoch_; }
  // The file system's sizes, the capacity's where there is one.
  void StatFs(struct statvfs& st);

 private:
  struct Entry {
    ino_t ino = 0;
    mode_t mode = 0644;
    uid_t uid = 0;
    gid_t gid = 0;
  };
  using Folder = std::map<std::string, Entry>;   // file name -> entry
  using Folders = std::map<std::string, Folder>;  // folder path -> entries
  using Contents = std::map<ino_t, std::string>;  // inode -> bytes

  static Entry EntryOf(const struct stat& st);
  // Reads every folder below the backing root: its files' entries and bytes.
  void Take(Folders& folders, Contents& contents);
  // Rewrites the backing folder: every file removed, then the image's written.
  void Write(const Folders& folders, const Contents& contents);
  off_t Used();

  const std::string backing_;
  std::shared_mutex mutex_;
  off_t capacity_;
  Folders durableFolders_, seedFolders_;
  Contents durableContents_, seedContents_;
  std::mutex syncMutex_;   // the counters and the image, among requests that sync at once
  long syncs_ = 0;
  long cutAt_ = 0;
  std::atomic<bool> off_ = false;
  unsigned long epoch_ = 1;
};
