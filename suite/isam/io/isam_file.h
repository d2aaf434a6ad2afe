// One of the three files of a Fileblock, as the engine sees it: every operation reports success and,
// on failure, records the engine's status number (isam_status.h) mapped from the system error.
//
// Invariants: a closed IsamFile has no handle; closing releases every byte-range lock the handle
// holds (through the lock table) before the handle goes.  Reads and writes are single positioned
// calls; a short read is 10070 and a short write 10075.  `unsynced_` is false only while nothing
// was written or cut through the handle since its last successful sync.
#pragma once

#include <memory>
#include <string>

#include "suite/isam/env/isam_env.h"

class IsamFile {
 public:
  IsamFile() = default;
  IsamFile(const IsamFile&) = delete;
  IsamFile& operator=(const IsamFile&) = delete;
  ~IsamFile();

  // `mappedSpan` > 0: transfers inside the file's first `mappedSpan` bytes may go through a memory
  // mapping (IsamEnv::OpenMapped).
  bool OpenExisting(const std::string& name, bool readOnly, bool shared, Int64 mappedSpan = 0);
  bool Create(const std::string& name);
  // Creates `name` unless it exists; `existed` tells which happened (then nothing is open).
  bool CreateNew(const std::string& name, bool& existed);
  bool Close();
  // No handle ever locks a byte of [offset, offset + length) of this file (IsamIoFile::SetNeverLocked),
  // for the handle open now and every one opened later.
  void SetNeverLocked(Int64 offset, Int64 length);
  bool IsOpen() const { return handle_ != nullptr; }
  // Whether something was written or cut through this handle since its last successful sync.
  bool Unsynced() const { return handle_ != nullptr && unsynced_; }
  bool Exclusive() const { return exclusive_; }
  const std::string& Name() const { return name_; }
  IsamIoFile* Handle() const { return handle_.get(); }

  bool ReadAt(Int64 offset, void* buffer, DWORD n);
  // The bytes [offset, offset + n) in place when the handle serves them from a mapping
  // (IsamIoFile::MappedView), else nullptr: read them with ReadAt.
  const Byte* MappedView(Int64 offset, DWORD n) const { return handle_ ? handle_->MappedView(offset, n) : nullptr; }
  // Reads up to n bytes at offset; `done` tells how many there were before the end of the file.
  bool ReadAvailable(Int64 offset, void* buffer, DWORD n, DWORD& done);
  bool WriteAt(Int64 offset, const void* buffer, DWORD n);
  bool WriteZeros(Int64 offset, DWORD n);
  // Cuts the file at `size` (the platform's "write 0 bytes at an offset").
  bool TruncateAt(Int64 size);
  bool Size(Int64& size);
  // Forces the file to disk.  With too many open files a non-network file is closed and reopened
  // (closing commits it); a network file reports 10150.  A file not written through this handle
  // since its last sync is not synced again: a sync costs a disk flush even when nothing changed,
  // and what other stations wrote is theirs to commit.
  bool Commit(bool networkFile);

 private:
  // Passes the range of SetNeverLocked to a handle just opened.
  void Opened(const std::string& name, bool exclusive, bool readOnly, Int64 mappedSpan);

  std::unique_ptr<IsamIoFile> handle_;
  std::string name_;
  Int64 neverLockedFrom_ = 0, neverLockedLength_ = 0;
  bool exclusive_ = false;
  bool readOnly_ = false;
  Int64 mappedSpan_ = 0;
  bool unsynced_ = true;
};

// The engine's error number for a system error of an open.
Integer MapOpenError(DWORD e);

// Fails a lock or unlock call that answered the system error `e` with `code`; where the connection
// to the file server is gone (ERROR_NETNAME_DELETED) with ServerNotReachable and the system error
// instead: a lost server is no lock conflict, and retrying it as one only delays the news.  False.
bool IsamLockFailed(DWORD e, Integer code);

// Opens the dialog file `name` for writing (`shared`: beside other stations), creating it as one
// zero byte (no station area, no journal) when it is missing; `created` says which.  Stations that
// race to create it create it once.
bool IsamOpenOrCreateDialog(IsamFile& dialog, const std::string& name, bool shared, bool& created);

// Deletes a file; failures map like the other file operations.
bool IsamDeleteFile(const std::string& name);
// Renames `from` to `to`, replacing a file `to` in one step; failures map as for delete.
bool IsamReplaceFile(const std::string& from, const std::string& to);
// Gives the file `to` the access (mode, and owner and group where the process may) of the file
// `from`; failures map as for delete.
bool IsamCopyAccess(const std::string& from, const std::string& to);
// Refuses a file whose byte-range locks would not keep the stations apart (IsamEnv::CheckLockReach)
// as an open that meets a sharing violation, with the environment's reason in IsamErrorDetail.
bool IsamCheckLockReach(const std::string& name, bool network);
