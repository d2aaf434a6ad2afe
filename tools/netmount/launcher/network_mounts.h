// Several machines on one file server, for a test or a benchmark: netmount shows one backing folder
// at several mount points, each with its own client cache that meets the others only at an NFS 4
// client's coherence points (or never, with coherence off).  The mounts are listed in
// PR_SHARED_LOCK_MOUNTS while the object lives, so the record-file engine takes them for "network,
// locks shared".  Where the machine cannot mount (no /dev/fuse, netmount not built, the mount
// refused) Mounted() is false and SkipReason() says why; a test skips with it.  The mounts go with
// the object (the daemons are stopped; each unmounts itself), and with the process that made them
// however it ends (a daemon stops when its standard input, a pipe from here, ends).  A test can
// lose one machine in the middle of its work (Lose).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/netmount/launcher/mount_daemon.h"

class NetworkMounts {
 public:
  // `count` mounts of the backing folder `folder`/server, at `folder`/machine1.. (`folder` exists
  // and outlives the object); `coherent` false leaves out the coherence points.
  NetworkMounts(const std::string& folder, int count, bool coherent = true);
  ~NetworkMounts();
  NetworkMounts(const NetworkMounts&) = delete;
  NetworkMounts& operator=(const NetworkMounts&) = delete;

  bool Mounted() const { return skipReason_.empty(); }
  const std::string& SkipReason() const { return skipReason_; }
  // The native path of mount `i` (0-based) and of the folder behind them all.
  const std::string& Mount(int i) const { return mounts_[static_cast<size_t>(i)]; }
  const std::string& Backing() const { return backing_; }
  // Loses machine `i` as a power cut or a crashed client would: its daemon is killed, so the bytes
  // its client cache held back never reach the server, and the server drops its byte-range locks
  // (as a server does when a client's lease runs out).  Its mount point is detached; a program
  // still using it gets errors.  The other mounts go on.  `keepMounted`: the mount point stays in
  // place, as a client's mount whose server stopped answering does: every call through it, an open
  // by name too, fails (ENOTCONN) until the object goes.
  void Lose(int i, bool keepMounted = false);

 private:
  std::string backing_;
  std::vector<std::string> mounts_;
  std::vector<MountDaemon> daemons_;
  std::vector<std::string> keptLost_;   // the mount points of lost machines left in place
  std::string skipReason_;
  std::optional<std::string> listedBefore_;   // PR_SHARED_LOCK_MOUNTS before the mounts
  bool listed_ = false;
};
