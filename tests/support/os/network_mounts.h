// Several machines on one file server, for one test: tools/netmount shows one backing folder at
// several mount points, each with its own client cache that meets the others only at an NFS 4
// client's coherence points (or never, with coherence off).  The mounts are listed in
// PR_SHARED_LOCK_MOUNTS while the object lives, so the record-file engine takes them for "network,
// locks shared".  Where the machine cannot mount (no /dev/fuse, netmount not built, the mount
// refused) Mounted() is false and SkipReason() says why; the test skips with it.  The mounts go
// with the object (the daemons are stopped; each unmounts itself).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

class NetworkMounts {
 public:
  // `count` mounts of one fresh backing folder; `coherent` false leaves out the coherence points.
  explicit NetworkMounts(int count, bool coherent = true);
  ~NetworkMounts();
  NetworkMounts(const NetworkMounts&) = delete;
  NetworkMounts& operator=(const NetworkMounts&) = delete;

  bool Mounted() const { return skipReason_.empty(); }
  const std::string& SkipReason() const { return skipReason_; }
  // The native path of mount `i` (0-based) and of the folder behind them all.
  const std::string& Mount(int i) const { return mounts_[static_cast<size_t>(i)]; }
  const std::string& Backing() const { return backing_; }

 private:
  bool Start(const std::string& mountPoint, bool coherent);

  TempFolder folder_;
  std::string backing_;
  std::vector<std::string> mounts_;
  std::vector<int> pids_;
  std::vector<int> inputs_;   // write ends of the daemons' standard input
  std::string skipReason_;
  std::optional<ScopedEnv> listed_;
};
