// Transfers through a shared mapping of the file; see mapped_io_file.h.
#include "suite/isam/env/mapped_io_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/core/runtime/win_errors.h"

namespace {
// The system's memory page, the unit in which the mapping becomes writable.
constexpr Int64 kSystemPage = 4096;
}  // namespace

MappedIoFile::MappedIoFile(File file, bool writable, Int64 span, bool networkFileSystem)
    : PlatformIoFile(std::move(file), networkFileSystem), span_(std::min(span, kIsamWholeFile)), writable_(writable) {
  const int prot = writable ? PROT_READ | PROT_WRITE : PROT_READ;
  // The parameter `file` has been moved into the base class and hides the accessor, hence
  // this->file(). The mapping spans span_ bytes even where the file is shorter; length_ is what
  // keeps transfers off the pages behind its end.
  void* base = mmap(nullptr, static_cast<size_t>(span_), prot, MAP_SHARED, this->file().Descriptor(), 0);
  if (base == MAP_FAILED) return;
  base_ = static_cast<Byte*>(base);
  // Pages are fetched one by one as the B-tree needs them; read-ahead would only pull in neighbours.
  madvise(base_, static_cast<size_t>(span_), MADV_RANDOM);
  // Without a known length no mapped transfer could be bounded, so the mapping is given up and
  // Inside sends everything to system calls.
  if (PlatformIoFile::Size(length_) != ERROR_SUCCESS) Unmap();
}

MappedIoFile::~MappedIoFile() { Unmap(); }

// Close and the destructor both come here; the null base_ makes the second call do nothing.
void MappedIoFile::Unmap() {
  if (base_) munmap(base_, static_cast<size_t>(span_));
  base_ = nullptr;
  length_ = 0;
}

DWORD MappedIoFile::Refused(DWORD right, Int64 offset, DWORD n, DWORD& done) {
  done = 0;
  return file().CheckTransfer(right, offset, n);
}

bool MappedIoFile::Inside(Int64 offset, DWORD n) {
  const Int64 end = offset + n;
  if (!base_ || offset < 0 || end > span_) return false;
  if (end <= length_) return true;
  // The size is asked only when the known part is too short. With length_ 8192 and a file another
  // station grew to 12288, a read of 4096 bytes at 8192 ends at 12288: the new size is learned and
  // the read is served from the mapping.
  Int64 size = 0;
  if (PlatformIoFile::Size(size) != ERROR_SUCCESS) return false;
  length_ = std::max(length_, size);
  return end <= length_;
}

DWORD MappedIoFile::ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) {
  // A read past the end also goes this way, so the system call reports the short count.
  if (!Inside(offset, n)) return PlatformIoFile::ReadAt(offset, buffer, n, done);
  if (const DWORD e = Refused(GENERIC_READ, offset, n, done)) return e;
  std::memcpy(buffer, base_ + offset, n);
  done = n;
  return ERROR_SUCCESS;
}

const Byte* MappedIoFile::MappedView(Int64 offset, DWORD n) {
  DWORD done = 0;
  if (!Inside(offset, n) || Refused(GENERIC_READ, offset, n, done) != ERROR_SUCCESS) return nullptr;
  return base_ + offset;
}

DWORD MappedIoFile::WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) {
  if (!writable_ || !Inside(offset, n)) {
    const DWORD e = PlatformIoFile::WriteAt(offset, buffer, n, done);
    // A growing write teaches length_ its new end, by the bytes written and not those asked for;
    // the maximum keeps a write below the known end from lowering it.
    if (e == ERROR_SUCCESS && base_) length_ = std::max(length_, offset + done);
    return e;
  }
  using Clock = std::chrono::steady_clock;
  const WriteRoute::Way way = route_.Next();
  const bool copy = way == WriteRoute::kMapping;
  // A write call makes the test itself.
  if (copy)
    if (const DWORD e = Refused(GENERIC_WRITE, offset, n, done)) return e;
  // A refused copy has returned by now, so neither route_ nor pages_ records a time for it.
  const auto start = Clock::now();
  DWORD e = ERROR_SUCCESS;
  if (copy) {
    std::memcpy(base_ + offset, buffer, n);
    done = n;
  } else {
    e = PlatformIoFile::WriteAt(offset, buffer, n, done);
  }
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  // The pages run from the first to the last byte written: 200 bytes at 4000 touch pages 0 and 1.
  // An empty write at 4096 would give first page 1 and last page 0, hence the test of n.
  const bool leftOut = n > 0 && pages_.Note(static_cast<size_t>(offset / kSystemPage),
                                            static_cast<size_t>((offset + n - 1) / kSystemPage), way, took,
                                            route_.CallPrice());
  route_.Took(took, leftOut);
  return e;
}

DWORD MappedIoFile::Truncate(Int64 size) {
  const DWORD e = PlatformIoFile::Truncate(size);
  // Assigned, not raised to a maximum, because this is where the length may shrink.
  if (e == ERROR_SUCCESS && base_) length_ = size;
  return e;
}

DWORD MappedIoFile::Close() {
  // Unmapping first leaves base_ null, so a transfer after closing meets the closed file and not
  // the old mapping.
  Unmap();
  return PlatformIoFile::Close();
}
