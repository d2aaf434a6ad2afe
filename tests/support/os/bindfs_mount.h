// A real FUSE mount for one test: bindfs shows one folder at another (a FUSE file system that does
// not pass byte-range locks on, so the kernel keeps them on this machine, apart from those taken on
// the folder it shows).  Where the machine cannot mount one (no /dev/fuse, no bindfs or fusermount
// on PATH, the mount refused) Mounted() is false and SkipReason() says why; the test skips with it.
// The mount is undone when the object goes (lazily when the folder is still in use), whatever the
// test did.
#pragma once

#include <string>

class BindfsMount {
 public:
  // Shows the native folder `source` at the native folder `mountPoint` (both existing).
  BindfsMount(const std::string& source, const std::string& mountPoint);
  ~BindfsMount();
  BindfsMount(const BindfsMount&) = delete;
  BindfsMount& operator=(const BindfsMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& SkipReason() const { return skipReason_; }
  // Undoes the mount now; true when it is gone.
  bool Unmount();

 private:
  std::string mountPoint_;
  std::string fusermount_;
  std::string skipReason_;
  bool mounted_ = false;
};
