// What one mount, standing for one machine's network client, keeps of the backing folder between
// its coherence points: per file the bytes written and not yet sent (write_back.h) and the backing
// file's state as last seen (its change stamp), by which a coherence point tells whether another
// mount changed the file since and the kernel's cached pages and attributes must go.
//
// Coherence points, as an NFS 4 client has them: open (revalidate), close (write back), taking a
// byte-range lock (write back, then revalidate), releasing one (write back); fsync writes back at
// any time.  With coherence off, only fsync writes back and nothing is ever revalidated: each mount
// then reads its own stale cache, which is what a client without those points would do.
#pragma once

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

#include "write_back.h"

struct ChangeStamp {
  off_t size = -1;
  long long mtimeNs = 0, ctimeNs = 0;
  ino_t ino = 0;
  bool operator==(const ChangeStamp&) const = default;
};

ChangeStamp StampOf(const struct stat& st);

class ClientCache {
 public:
  explicit ClientCache(bool coherent) : coherent_(coherent) {}
  bool Coherent() const { return coherent_; }

  void Write(const std::string& path, off_t offset, const char* bytes, size_t n);
  size_t Overlay(const std::string& path, off_t offset, char* buffer, size_t got, size_t n);
  // The size this mount shows: the backing file's, lengthened by bytes not yet written back.
  off_t ShownSize(const std::string& path, off_t backingSize);
  // Sends the file's pending bytes to the backing file `fd`; 0 or -errno.  The stamp seen moves on
  // only when nobody else changed the file since it was last seen (as an NFS client's weak cache
  // consistency data does), so another mount's change is still noticed at the next revalidation.
  int WriteBackTo(const std::string& path, int fd);
  // The file is cut to `size`: pending bytes past it go.
  void Cut(const std::string& path, off_t size);
  void Forget(const std::string& path);
  // True when the backing file changed since this mount last saw it; it counts as seen from now.
  bool ChangedSinceSeen(const std::string& path, const ChangeStamp& now);

 private:
  bool coherent_;
  std::mutex mutex_;
  std::map<std::string, WriteBack> pending_;
  std::map<std::string, ChangeStamp> seen_;
};
