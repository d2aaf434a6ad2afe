// The engine's only way to the outside world: files, byte-range locks, sleeping and random numbers.
//
// The engine never calls the system directly.  The default environment (PlatformIsamEnv) maps these
// calls onto platform/os; tests install their own (an in-memory file system, a fault injector that
// fails or "crashes" at the n-th write) with IsamSetEnv.  Every call returns a Windows system error
// number (platform/core/runtime/win_errors.h), ERROR_SUCCESS on success; the file layer (isam_file.h) turns
// those into the engine's status numbers.
#pragma once

#include <memory>
#include <string>

#include "platform/core/runtime/types.h"
#include "platform/core/runtime/win_errors.h"

// One open file.  Offsets are 64-bit although the engine never goes beyond 2^31 - 1.
class IsamIoFile {
 public:
  virtual ~IsamIoFile() = default;
  IsamIoFile() = default;
  IsamIoFile(const IsamIoFile&) = delete;
  IsamIoFile& operator=(const IsamIoFile&) = delete;

  // Reads up to n bytes at offset; `done` receives the number read (short at the end of the file).
  virtual DWORD ReadAt(Int64 offset, void* buffer, DWORD n, DWORD& done) = 0;
  // Where the file serves all of [offset, offset + n) from a memory mapping and a read there would
  // pass the lock test: those bytes in place, valid until the next call that writes, cuts or closes
  // the file (other processes may change them: the caller reads each byte it relies on once).
  // nullptr otherwise (the default): read with ReadAt, which also reports why a read fails.
  virtual const Byte* MappedView([[maybe_unused]] Int64 offset, [[maybe_unused]] DWORD n) { return nullptr; }
  virtual DWORD WriteAt(Int64 offset, const void* buffer, DWORD n, DWORD& done) = 0;
  // Makes the file exactly `size` bytes long.
  virtual DWORD Truncate(Int64 size) = 0;
  virtual DWORD Size(Int64& size) = 0;
  // Forces written data to stable storage.
  virtual DWORD Flush() = 0;
  // One non-blocking attempt at an exclusive byte-range lock with the platform's semantics: a range
  // held through another handle (of any process) conflicts with ERROR_LOCK_VIOLATION.
  virtual DWORD Lock(Int64 offset, Int64 length) = 0;
  virtual DWORD Unlock(Int64 offset, Int64 length) = 0;
  // Closes the handle, releasing its locks.  The object is useless afterwards.
  virtual DWORD Close() = 0;
  // The engine's promise that no handle ever locks a byte of [offset, offset + length) of the file:
  // transfers there need not be tested against other handles' locks.  A file may ignore it.
  virtual void SetNeverLocked([[maybe_unused]] Int64 offset, [[maybe_unused]] Int64 length) {}
};

enum class IsamAccess { Read, ReadWrite };

// IsamEnv::OpenMapped's span for a whole file: the engine's offsets stay below 2^31.
inline constexpr Int64 kIsamWholeFile = Int64{1} << 31;

class IsamEnv {
 public:
  virtual ~IsamEnv() = default;
  // Opens an existing file; `shared` lets other handles read and write it at the same time.
  virtual DWORD Open(const std::string& name, IsamAccess access, bool shared,
                     std::unique_ptr<IsamIoFile>& file) = 0;
  // Opens an existing file as Open does; the environment may serve transfers inside its first
  // `span` bytes from a memory mapping (the whole index file, the data file's header), testing them
  // against other handles' locks as calls are.  An environment without mappings (a test's) falls
  // back to Open.
  virtual DWORD OpenMapped(const std::string& name, IsamAccess access, bool shared, [[maybe_unused]] Int64 span,
                           std::unique_ptr<IsamIoFile>& file) {
    return Open(name, access, shared, file);
  }
  // Creates (or empties) a file for reading and writing without sharing.
  virtual DWORD Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) = 0;
  // Creates a file that must not exist yet (ERROR_FILE_EXISTS otherwise), for reading and writing,
  // shared with other handles: stations that race to create the same file create it once.  An
  // environment without such a call (a test's) falls back to Create.
  virtual DWORD CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) { return Create(name, file); }
  virtual DWORD Delete(const std::string& name) = 0;
  // Renames the file `from` to `to`, replacing a file `to` in one step (a rebuilt copy taking the
  // place of the file it was made from), and makes the rename durable (its folder synced) before it
  // answers: a success reported over a rename a power cut could still undo would bring the old
  // file back under its name.
  virtual DWORD Replace(const std::string& from, const std::string& to) = 0;
  // The file that a rename over `name` must replace for `name` to keep leading to it: where `name`
  // is a symbolic link (or a chain of them) the file it leads to, as a program path; `name` itself
  // otherwise.  (Renamed over `name` itself, a rebuilt copy would take the link's place, and the file
  // the link named would stay as it was.)  An environment without links (a test's) answers `name`.
  virtual std::string FileBehindLinks(const std::string& name) { return name; }
  // Whether the names `a` and `b` lead to one file (through links, or as hard links): a rename over
  // one replaces what the other reads.  An environment without links answers whether they are equal.
  virtual bool SameFile(const std::string& a, const std::string& b) { return a == b; }
  // Gives the file `to` the permission bits of the file `from` and, where the process may, its
  // owner and group (a rebuilt copy made ready to take the place of the file it was made from).
  virtual DWORD CopyAccess(const std::string& from, const std::string& to) = 0;
  // Whether the byte-range locks on the file `name` (existing or not) keep the stations apart:
  // every station's locks seen by every other in network mode, and otherwise at least no other
  // machine able to open the file without seeing this one's share mode.  ERROR_SHARING_VIOLATION
  // with `why` (code page 874) when they do not.  An environment of one machine's files (a test's)
  // answers ERROR_SUCCESS.
  virtual DWORD CheckLockReach([[maybe_unused]] const std::string& name, [[maybe_unused]] bool network,
                               [[maybe_unused]] std::string& why) {
    return ERROR_SUCCESS;
  }
  // Whether other machines reach the file `name` through a mount that passes byte-range locks to its
  // server ("network, locks shared"): each machine's client then caches the file's data, and only
  // the client's coherence points (open, close, lock, unlock) reconcile those caches
  // (cache_coherence.h).  An environment of one machine's files (a test's) answers false.
  virtual bool ReachedByOtherMachines([[maybe_unused]] const std::string& name) { return false; }
  // Waits `ms` milliseconds on the environment's clock (lock retries).
  virtual void Sleep(DWORD ms) = 0;
  // A number drawn uniformly from 1..n (station numbers).
  virtual DWORD RandomFrom1(DWORD n) = 0;
};

// The environment the engine uses; never null.
IsamEnv& IsamCurrentEnv();
// Installs `env` (not owned; must outlive its use) or, with nullptr, the default platform one.
void IsamSetEnv(IsamEnv* env);
