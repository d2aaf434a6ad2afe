// One machine's local disk for a test: netmount in disk mode shows the backing folder `folder`/disk
// at `folder`/mount, with what a power cut keeps of it and, when asked, a small capacity
// (tools/netmount/disk_image.h).  The calls below are the disk's commands (disk_commands.h), each
// answered before it returns.  Where the machine cannot mount, Mounted() is false and SkipReason()
// says why; a test skips with it.  The mount goes with the object, and with the process that made it
// however it ends.
//
// Its type is `fuse.netmount`, a FUSE file system of no known kind (mount_locks.h): the record-file
// engine opens files there in single-station and save mode, and refuses network mode, whose
// stations must all see each other's locks, unless its environment is told that they do (they do
// here: every process that reaches the disk's files is on this machine, as for a local disk).
#pragma once

#include <string>

#include "tools/netmount/launcher/mount_daemon.h"

class DiskMount {
 public:
  // `capacity`: bytes the disk holds (0: no limit).
  explicit DiskMount(const std::string& folder, long long capacity = 0);
  ~DiskMount();
  DiskMount(const DiskMount&) = delete;
  DiskMount& operator=(const DiskMount&) = delete;

  bool Mounted() const { return skipReason_.empty(); }
  const std::string& SkipReason() const { return skipReason_; }
  // The native path of the mount, and of the folder behind it (which a test writes directly to seed
  // the disk, and reads to judge what a power cut left).
  const std::string& Mount() const { return mount_; }
  const std::string& Backing() const { return backing_; }

  // The backing folder as it is becomes the durable image and the seed that Again restores.
  bool Keep();
  // The backing folder is the seed again, all of it durable; no cut armed.
  bool Again();
  // A power cut before the n-th sync from now (the process that asks for it is killed there).
  bool CutAt(long n);
  // Cuts the power (unless it was cut), leaves the backing folder as the disk kept it, and turns the
  // power on again; the syncs requested before the cut, or -1 when the daemon did not answer.
  long Restart();
  // The syncs requested since Keep, Again or Restart (-1 when the daemon did not answer).
  long Syncs();
  bool SetCapacity(long long bytes);
  // The n-th sync from now fails with EIO, the power staying on (0: none armed); with `folders`, the
  // n-th sync of a folder.
  bool FailAt(long n, bool folders = false);
  // From now on a power cut keeps a part of what was not synced, chosen at random from `seed`
  // (the same seed at the same point of the same run keeps the same); 0: none of it.
  bool SetPartial(unsigned long seed);

 private:
  // Sends one command; its answer.
  std::string Command(const std::string& line);

  std::string backing_, mount_;
  MountDaemon daemon_;
  std::string skipReason_;
};
