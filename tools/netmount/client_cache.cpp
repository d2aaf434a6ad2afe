// One mount's client cache (see client_cache.h).
#include "client_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

// Keeps written bytes per path until a write-back and a change stamp per path to notice changes
// from outside. Write fills pending_; Overlay and ShownSize lay those bytes over the backing
// file's, and WriteBackTo sends them and drops the entry. ChangedSinceSeen compares and replaces
// the stamp in seen_. One mutex guards both maps.
ChangeStamp StampOf(const struct stat& st) {
  ChangeStamp s;
  s.size = st.st_size;
  s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  s.ino = st.st_ino;
  return s;
}

void ClientCache::Write(const std::string& path, off_t offset, const char* bytes, size_t n) {
  std::lock_guard lock(mutex_);
  pending_[path].Write(offset, bytes, n);
}

size_t ClientCache::Overlay(const std::string& path, off_t offset, char* buffer, size_t got, size_t n) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(path);
  return it == pending_.end() ? got : it->second.Overlay(offset, buffer, got, n);
}

off_t ClientCache::ShownSize(const std::string& path, off_t backingSize) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(path);
  return it == pending_.end() ? backingSize : std::max(backingSize, it->second.End());
}

int ClientCache::WriteBackTo(const std::string& path, int fd) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(path);
  if (it == pending_.end() || it->second.Empty()) return 0;
  struct stat before, after;
  if (fstat(fd, &before) != 0) return -errno;
  // A failed write returns before the erase, so the entry stays in pending_.
  if (!it->second.WriteTo(fd)) return -errno;
  pending_.erase(it);
  if (fstat(fd, &after) != 0) return -errno;
  auto seen = seen_.find(path);
  // If the stamp seen says 100 bytes and `before` says 200, another writer was there: the old
  // stamp stays, and the next ChangedSinceSeen answers true.
  if (seen != seen_.end() && seen->second == StampOf(before)) seen->second = StampOf(after);
  return 0;
}

void ClientCache::Cut(const std::string& path, off_t size) {
  std::lock_guard lock(mutex_);
  auto it = pending_.find(path);
  if (it != pending_.end()) it->second.Cut(size);
}

void ClientCache::Forget(const std::string& path) {
  std::lock_guard lock(mutex_);
  pending_.erase(path);
  seen_.erase(path);
}

bool ClientCache::ChangedSinceSeen(const std::string& path, const ChangeStamp& now) {
  std::lock_guard lock(mutex_);
  auto [it, added] = seen_.try_emplace(path, now);
  // A path not seen before counts as changed, as there is no earlier stamp to compare.
  if (added) return true;
  const bool changed = !(it->second == now);
  it->second = now;
  return changed;
}
