// An engine file whose positioned transfers inside the file's known length and the first `span`
// bytes go through a shared memory mapping of the file instead of one system call each: a read is a
// copy from it, a write a copy into it or a write call, whichever was cheaper lately (write_route.h:
// once the system has written the file's pages back to the disk, the first copy into each of them
// takes a page fault).  Growing the file, transfers past its end or past the span, locks, cutting
// and committing go to the platform File as in PlatformIoFile.
//
// A mapped transfer is tested against other handles' locks as a call is (File::CheckTransfer), which
// costs no system call for a range the engine promised no handle locks (IsamIoFile::SetNeverLocked):
// the whole index file but its presence bytes, the data file's header behind record 0's first word.
// The mapping is shared, so a mapped write lands in the system's page cache exactly where a write
// call would put it: other processes' reads see it at once, a killed process leaves it behind, and
// Flush (fsync) commits it to the disk with the rest of the file.
//
// Invariants: bytes [0, length_) of the file exist (the engine never shortens a mapped file and no
// other station does; a file cut by someone else below length_ would fault on access); mapped
// transfers stay below length_ and span_.  The span is at most 2^31 bytes, the engine's offset
// limit; when the mapping cannot be made every transfer is a system call.
#pragma once

#include "suite/isam/env/platform_io_file.h"
#include "suite/isam/env/write_route.h"

class MappedIoFile final : public PlatformIoFile {
 public:
  // The index file maps kIsamWholeFile; the data file only its header.  `networkFileSystem` as for
  // PlatformIoFile.
  MappedIoFile(File file, bool writable, Int64 span = kIsamWholeFile, bool networkFileSystem = false);
  ~MappedIoFile() override;

  DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) override;
  const Byte* MappedView(Int64 offset, DWORD n) override;
  DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) override;
  DWORD Truncate(Int64 size) override;
  DWORD Close() override;

  bool Mapped() const { return base_ != nullptr; }

 private:
  // True when [offset, offset + n) lies inside the mapped part, after learning the file's size
  // once more when it does not lie inside the part known so far (another station may have grown it).
  bool Inside(Int64 offset, DWORD n);
  // The mandatory-lock test of a mapped transfer (File::CheckTransfer); `done` is 0 on refusal.
  DWORD Refused(DWORD right, Int64 offset, DWORD n, DWORD& done);
  void Unmap();

  Byte* base_ = nullptr;
  Int64 span_ = 0;     // bytes mapped
  Int64 length_ = 0;
  bool writable_ = false;
  WriteRoute route_;
  PageWrites pages_;           // which copies the route leaves out
};
