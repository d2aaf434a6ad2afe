// The bytes a mount has written to one file and not yet sent to the backing folder: the write-back
// cache of one machine's network client.  Writes land here; they reach the backing file only when
// the mount writes them back (at its coherence points, or at fsync), so the other mounts do not
// see them before.  Reads through the same mount see them over the backing file's bytes.
//
// Invariants: extents do not overlap and are not empty; End() is the end of the last extent (0
// when there is none).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <string>

class WriteBack {
 public:
  void Write(off_t offset, const char* bytes, size_t n);
  // Lays the pending bytes over `buffer`, which holds `got` bytes of the backing file read at
  // `offset` (room for `n`); returns how many bytes the read yields now (pending bytes past the
  // backing file's end lengthen it, the gap filled with zeros).
  size_t Overlay(off_t offset, char* buffer, size_t got, size_t n) const;
  // Writes every pending byte to `fd` and forgets them; false (with errno) when a write fails,
  // keeping what was not written.
  bool WriteTo(int fd);
  // Forgets every pending byte at or past `size` (the file is cut there).
  void Cut(off_t size);
  bool Empty() const { return extents_.empty(); }
  off_t End() const;

 private:
  std::map<off_t, std::string> extents_;   // start -> bytes
};
