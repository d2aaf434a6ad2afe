// What a disk keeps through a power cut, for netmount's disk mode (`netmount --disk`): the backing
// folder is the disk as the running system sees it (every write, creation, rename and removal lands
// there at once), and this image is what the disk holds for sure.  An fsync of a file makes its bytes
// durable (they are copied into the image, kept by the file's identity, so a file keeps them under
// whatever name a later folder sync gives it); an fsync of a folder makes its entries durable (the
// names of its files, each with its identity and its access bits, owner and group).
//
// A file's identity is a number this image hands out when the file is made through the mount (or
// first seen in the backing folder) and never hands out again.  It is not the backing file's inode
// number: the backing file system gives a freed number to the next file made, and a file removed
// without a folder sync, which a cut brings back, must come back with its own bytes, never with those
// of a later file that took its number.  Files are meant to be made through the mount; one made in
// the backing folder behind its back is given an identity when a sync first meets it.
//
// What a power cut (Restart) keeps of what was not synced depends on the mode:
// - all lost (the default): the backing folder is rewritten to the image, so every write and every
//   created, renamed or removed entry not yet synced is lost, as the harshest disk that keeps its
//   promises would lose them.  A file whose entry is durable but whose bytes never were comes back
//   empty.
// - partial (SetPartial with a seed other than 0): a seeded random part of it is kept, as a real
//   disk may have written any of it back before the cut, in any order.  Each 4 KiB page an unsynced
//   write touched holds its durable bytes or its bytes after one of those writes (each equally
//   likely); each file's size is its durable one or the size after one of its unsynced writes or
//   truncations; each unsynced creation, removal and rename of a folder's entry is kept or dropped
//   on its own (coin tosses), applied in the order they were made where they still apply (a removal
//   removes the name only while it names the file removed; a rename kept makes its new name name
//   the file whatever became of the old name).  A rename from one folder to another is a removal in
//   the one and a creation in the other, each kept or dropped on its own, as each folder's sync
//   makes only its own entries durable.  The same seed, cut at the same point of the same run,
//   keeps the same things.
// What the cut kept becomes the image.
//
// The cut comes before the n-th sync (CutAt) or on command; the process that asked for that sync
// is killed on the spot (the machine is off: nothing it does afterwards happens) and every later
// request fails with EIO until the restart.  Folders themselves are not part of the cut: those there
// at the last Keep or Restart stay, and entries are tracked in every folder below the backing root.
//
// A sync can also be made to fail (FailAt: a failing disk or a lost server), with the power on: the
// sync answers EIO and makes nothing durable; the syncs after it work again.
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
#include <random>
#include <shared_mutex>
#include <string>
#include <vector>

class DiskImage {
 public:
  // The unit an unsynced write is kept or dropped by.
  static constexpr off_t kPageBytes = 4096;

  DiskImage(std::string backing, off_t capacity) : backing_(std::move(backing)), capacity_(capacity) {}

  // Commands (disk_commands.h).
  // The backing folder as it is now becomes the durable image and the kept seed; syncs count from 0.
  void Keep();
  // The backing folder is rewritten to the kept seed, which becomes the durable image; the power is
  // on, no cut or failure is armed and syncs count from 0.
  void Again();
  // Arms a cut before the n-th sync from now (0 disarms).
  void CutAt(long n);
  // Makes the n-th sync from now fail with EIO, the power staying on (0 disarms); with `folders`,
  // the n-th sync of a folder from now.
  void FailAt(long n, bool folders);
  // Cuts the power now unless a cut came already, rewrites the backing folder to what the disk kept
  // (the durable image, and in partial mode a part of the rest) and turns the power on again.
  // Returns the syncs requested since Keep, Again or the last Restart (those after a cut are not
  // counted).
  long Restart();
  // The syncs requested since Keep, Again or the last Restart.
  long Syncs();
  void SetCapacity(off_t capacity);
  // The seed of the partial mode; 0: every unsynced change is lost.
  void SetPartial(unsigned long seed);

  // Held (shared) by every request while it acts, so that no command changes the folder under it.
  std::shared_lock<std::shared_mutex> Serve() { return std::shared_lock(mutex_); }
  // From the requests, holding Serve():
  bool PoweredOff() const { return off_; }
  // Before a sync asked for by process `pid`: 0 to go on; EIO when the power is cut here (then `pid`
  // is gone) or the sync fails.  `folder`: a folder's sync.
  int BeforeSync(pid_t pid, bool folder);
  // The file open as `fd` was synced: its bytes are durable.
  void SyncedFile(int fd);
  // The folder at `path` (in the backing folder) was synced: its entries are durable.
  void SyncedFolder(const std::string& path);
  // The changes of the backing folder, each made there and remembered until a sync makes it
  // durable (or a cut decides what of it the disk kept).  Each answers as the system call does
  // (-1 with errno set on failure).
  // Opens `path` with `flags` (O_CREAT among them); a file that was not there is a new file.
  int Create(const std::string& path, int flags, mode_t mode);
  int Remove(const std::string& path);
  int Rename(const std::string& from, const std::string& to);
  ssize_t Write(int fd, const char* bytes, size_t size, off_t offset);
  int Truncate(int fd, off_t size);
  // 0 when the file at `path`, now `size` bytes, may grow to `newSize`; else ENOSPC.
  int MayGrow(off_t size, off_t newSize);
  // Incremented at every rewrite of the backing folder: the generation of the nodes shown.
  unsigned long Epoch() const { return epoch_; }
  // The file system's sizes, the capacity's where there is one.
  void StatFs(struct statvfs& st);

 private:
  using FileId = unsigned long long;
  struct Entry {
    FileId id = 0;
    mode_t mode = 0644;
    uid_t uid = 0;
    gid_t gid = 0;
  };
  using Folder = std::map<std::string, Entry>;    // file name -> entry
  using Folders = std::map<std::string, Folder>;  // folder path -> entries
  using Contents = std::map<FileId, std::string>; // identity -> bytes
  // An unsynced change of one folder's entries.
  struct EntryChange {
    enum Kind { Made, Removed, Renamed } kind;
    std::string name;   // the name made or removed, or renamed from
    std::string to;     // the new name of a rename
    Entry entry;        // the file's
  };
  // What was written to a file since its last sync: each page's bytes after each write to it, and
  // the file's sizes after each change of it.
  struct UnsyncedBytes {
    std::map<off_t, std::vector<std::string>> pages;   // page number -> its versions, oldest first
    std::vector<off_t> sizes;
  };

  Entry EntryOf(const struct stat& st);
  FileId IdOf(ino_t ino);
  // The identity of the file at `path` (0 when there is none).
  FileId IdAt(const std::string& path);
  // Reads every folder below the backing root: its files' entries and bytes, each file given a new
  // identity.
  void Take(Folders& folders, Contents& contents);
  // Rewrites the backing folder: every file removed, then the image's written.
  void Write(const Folders& folders, const Contents& contents);
  // Forgets what was not synced and which identity each backing file has: the backing folder was
  // rewritten (or taken as it is).
  void Settle();
  // What the disk kept through a cut in partial mode: the image and a random part of the rest.
  void KeptInPart(Folders& folders, Contents& contents);
  std::string KeptBytes(FileId id, std::mt19937_64& random) const;
  // Remembers the pages [offset, offset + size) of the file open as `fd`, and its size, as written.
  void Wrote(int fd, off_t offset, off_t size);
  void Changed(const std::string& folder, EntryChange change);
  off_t Used();

  const std::string backing_;
  std::shared_mutex mutex_;
  off_t capacity_;
  Folders durableFolders_, seedFolders_;
  Contents durableContents_, seedContents_;
  // The image, the counters and what was not synced, among requests that act at once.  A change of
  // the backing folder is made under it with its record, so that the records keep its order.
  std::mutex changeMutex_;
  std::map<ino_t, FileId> ids_;   // the backing files' identities, by inode number
  FileId lastId_ = 0;
  std::map<std::string, std::vector<EntryChange>> unsyncedEntries_;   // folder path -> changes in order
  std::map<FileId, UnsyncedBytes> unsyncedBytes_;
  unsigned long partialSeed_ = 0;
  long syncs_ = 0, folderSyncs_ = 0;
  long cutAt_ = 0, failAt_ = 0, failFolderAt_ = 0;
  std::atomic<bool> off_ = false;
  unsigned long epoch_ = 1;
};
