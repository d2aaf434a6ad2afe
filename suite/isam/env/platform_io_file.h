// IsamIoFile over a platform File (platform/os/files/file.h): share modes, positioned transfers and
// mandatory byte-range locks with the desktop platform's semantics, one system call per transfer.
// On a network file system an input/output error (EIO, ERROR_GEN_FAILURE) is the lost connection to
// the server that a soft mount reports, and is answered as ERROR_NETNAME_DELETED, as ENOTCONN is.
// Once a call has met the lost server every later call but Close answers ERROR_NETNAME_DELETED
// without trying: the handle cannot reach its file, and what it remembers (the ranges it locked) no
// longer stands (a lock beside a range whose unlock failed was refused as a lock conflict).
#pragma once

#include "platform/os/files/file.h"
#include "suite/isam/env/isam_env.h"

class PlatformIoFile : public IsamIoFile {
 public:
  // `networkFileSystem`: the file lies on a network file system (its EIO is a lost server).
  PlatformIoFile(File file, bool networkFileSystem) : file_(std::move(file)), networkFileSystem_(networkFileSystem) {}
  DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) override;
  DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) override;
  DWORD Truncate(Int64 size) override;
  DWORD Size(Int64& size) override;
  DWORD Flush() override;
  DWORD Lock(Int64 offset, Int64 length) override;
  DWORD Unlock(Int64 offset, Int64 length) override;
  DWORD Close() override;
  void SetNeverLocked(Int64 offset, Int64 length) override;

 protected:
  File& file() { return file_; }

 private:
  // `e` as the engine is to see it, noting a lost server.
  DWORD Reached(DWORD e) {
    if (e == ERROR_NETNAME_DELETED || (networkFileSystem_ && e == ERROR_GEN_FAILURE)) lost_ = true;
    return lost_ ? ERROR_NETNAME_DELETED : e;
  }

  File file_;
  bool networkFileSystem_;
  bool lost_ = false;   // a call met the lost server
};
