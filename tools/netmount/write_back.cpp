// The write-back cache of one file of a mount (see write_back.h).
#include "write_back.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

// The new bytes win over older ones, and everything they overlap or touch becomes one extent. With
// "aaaaaa" pending at 0, writing "bb" at 2 leaves "aabbaa" at 0.
void WriteBack::Write(off_t offset, const char* bytes, size_t n) {
  if (n == 0) return;
  off_t start = offset;
  const off_t end = offset + static_cast<off_t>(n);
  std::string merged(bytes, n);
  // An extent that starts before and reaches into (or touches) the new one keeps its head.
  auto it = extents_.upper_bound(offset);
  if (it != extents_.begin()) {
    auto prev = std::prev(it);
    const off_t prevEnd = prev->first + static_cast<off_t>(prev->second.size());
    if (prevEnd >= offset) {
      std::string head = prev->second.substr(0, static_cast<size_t>(offset - prev->first));
      if (prevEnd > end) merged += prev->second.substr(static_cast<size_t>(end - prev->first));
      merged = head + merged;
      start = prev->first;
      // This extent may start exactly at offset; left in the map, the loop below would find it and
      // append its tail a second time.
      extents_.erase(prev);
    }
  }
  // Extents that start inside (or right after) the new one lose what it covers.
  for (it = extents_.lower_bound(offset); it != extents_.end() && it->first <= end;) {
    const off_t itEnd = it->first + static_cast<off_t>(it->second.size());
    if (itEnd > end) merged += it->second.substr(static_cast<size_t>(end - it->first));
    it = extents_.erase(it);
  }
  extents_[start] = std::move(merged);
}

size_t WriteBack::Overlay(off_t offset, char* buffer, size_t got, size_t n) const {
  const off_t end = offset + static_cast<off_t>(n);
  size_t length = got;
  auto it = extents_.upper_bound(offset);
  // The extent starting at or before offset may reach into the range; if it ends too early, the
  // from >= to test skips it.
  if (it != extents_.begin()) --it;
  for (; it != extents_.end() && it->first < end; ++it) {
    const off_t from = std::max(offset, it->first);
    const off_t to = std::min(end, it->first + static_cast<off_t>(it->second.size()));
    if (from >= to) continue;
    const auto at = static_cast<size_t>(from - offset);
    // With got 3 and pending bytes at 5 to 7 of the buffer, bytes 3 and 4 are zeroed and length
    // becomes 8.
    if (at > length) std::memset(buffer + length, 0, at - length);
    std::memcpy(buffer + at, it->second.data() + (from - it->first), static_cast<size_t>(to - from));
    length = std::max(length, static_cast<size_t>(to - offset));
  }
  return length;
}

bool WriteBack::WriteTo(int fd) {
  while (!extents_.empty()) {
    auto it = extents_.begin();
    const std::string& bytes = it->second;
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t w = pwrite(fd, bytes.data() + done, bytes.size() - done, it->first + static_cast<off_t>(done));
      // The extent stays whole even after a partial write, so a later call writes its first bytes
      // again at the same offsets.
      if (w < 0) return false;
      done += static_cast<size_t>(w);
    }
    extents_.erase(it);
  }
  return true;
}

void WriteBack::Cut(off_t size) {
  auto it = extents_.lower_bound(size);
  extents_.erase(it, extents_.end());
  if (extents_.empty()) return;
  auto last = std::prev(extents_.end());
  const off_t lastEnd = last->first + static_cast<off_t>(last->second.size());
  // This extent starts before size, so at least one byte remains and no extent becomes empty.
  if (lastEnd > size) last->second.resize(static_cast<size_t>(size - last->first));
}

// Extents do not overlap, so the one with the highest start also ends last.
off_t WriteBack::End() const {
  if (extents_.empty()) return 0;
  const auto& last = *extents_.rbegin();
  return last.first + static_cast<off_t>(last.second.size());
}
