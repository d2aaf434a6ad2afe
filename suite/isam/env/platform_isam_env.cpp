// IsamEnv over platform/os.
#include "suite/isam/env/platform_isam_env.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/files/file.h"
#include "platform/os/files/file_node.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/mount_locks.h"
#include "platform/os/files/os_error.h"
#include "platform/os/paths/path.h"
#include "platform/os/system/random.h"
#include "suite/isam/env/lock_reach.h"
#include "suite/isam/env/mapped_io_file.h"
#include "suite/isam/env/platform_io_file.h"

namespace {
// Opens the platform File first and wraps it only on success, so `out` is left as it was when the
// open fails. A mappedSpan above 0 chooses the mapped file, 0 the plain one.
DWORD OpenFile(const std::string& name, DWORD access, DWORD share, DWORD disposition,
               std::unique_ptr<IsamIoFile>& out, Int64 mappedSpan = 0) {
  File f;
  const DWORD e = f.Open(name, access, share, disposition);
  if (e != ERROR_SUCCESS) return e;
  // Whether the file lies on a network file system, whose input/output errors are a lost server.
  MountLocks locks;
  // Everything but Local counts as network here, Fuse included. Where the mount cannot be
  // determined the file is treated as local, and its input/output errors pass through unchanged.
  const bool network = GetMountLocks(name, locks) && locks.reach != LockReach::Local;
  if (mappedSpan > 0)
    out = std::make_unique<MappedIoFile>(std::move(f), (access & GENERIC_WRITE) != 0, mappedSpan, network);
  else
    out = std::make_unique<PlatformIoFile>(std::move(f), network);
  return e;
}

DWORD OpenExisting(const std::string& name, IsamAccess access, bool shared, std::unique_ptr<IsamIoFile>& file,
                   Int64 mappedSpan) {
  const DWORD rights = access == IsamAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // A share mode of 0 excludes every other handle while this one is open.
  return OpenFile(name, rights, shared ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0, OPEN_EXISTING, file, mappedSpan);
}
}  // namespace

DWORD PlatformIsamEnv::Open(const std::string& name, IsamAccess access, bool shared,
                            std::unique_ptr<IsamIoFile>& file) {
  return OpenExisting(name, access, shared, file, 0);
}

DWORD PlatformIsamEnv::OpenMapped(const std::string& name, IsamAccess access, bool shared, Int64 span,
                                  std::unique_ptr<IsamIoFile>& file) {
  return OpenExisting(name, access, shared, file, span);
}

DWORD PlatformIsamEnv::Create(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  // The default span of 0 applies, so a newly created file is not mapped until it is opened again
  // through OpenMapped.
  return OpenFile(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, file);
}

DWORD PlatformIsamEnv::CreateNew(const std::string& name, std::unique_ptr<IsamIoFile>& file) {
  // CREATE_NEW lets one of several racing stations succeed; the others get ERROR_FILE_EXISTS and
  // can open the file, since it is shared.
  return OpenFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_NEW, file);
}

DWORD PlatformIsamEnv::Delete(const std::string& name) {
  return DeleteFile(name) ? ERROR_SUCCESS : GetLastError();
}

DWORD PlatformIsamEnv::Replace(const std::string& from, const std::string& to) {
  // A failed rename skips the folder sync, so GetLastError still belongs to the rename. An error
  // from the sync comes after the rename was made, so failure does not prove that `to` still holds
  // the old file.
  return ReplaceFile(from, to) && SyncFolderOf(to) ? ERROR_SUCCESS : GetLastError();
}

std::string PlatformIsamEnv::FileBehindLinks(const std::string& name) {
  std::string native;
  if (ResolvePath(name, native) != ERROR_SUCCESS || native.empty()) return name;
  int loop = 0;
  const std::string target = FollowSymbolicLinks(native, loop);
  // A loop leads to no file: the rename then meets it as the open does.
  return target == native || loop != 0 ? name : ProgramPathOfNative(target);
}

bool PlatformIsamEnv::SameFile(const std::string& a, const std::string& b) { return SameFileNode(a, b); }

DWORD PlatformIsamEnv::CopyAccess(const std::string& from, const std::string& to) {
  return CopyFileAccess(from, to) ? ERROR_SUCCESS : GetLastError();
}

DWORD PlatformIsamEnv::CheckLockReach(const std::string& name, bool network, std::string& why) {
  MountLocks locks;
  // A folder that does not exist answers nothing here: the open that follows reports it.
  if (!GetMountLocks(name, locks) || LocksKeepStationsApart(locks.reach, network)) return ERROR_SUCCESS;
  // `why` is written only on refusal; on success the caller's text stays as it was.
  why = LockReachRefusal(locks, network);
  return ERROR_SHARING_VIOLATION;
}

bool PlatformIsamEnv::ReachedByOtherMachines(const std::string& name) {
  MountLocks locks;
  // Only Network answers true: NetworkLocal, Fuse and a mount that cannot be determined all answer
  // false.
  return GetMountLocks(name, locks) && locks.reach == LockReach::Network;
}

// The :: is needed, as a plain Sleep would name this method and call itself without end.
void PlatformIsamEnv::Sleep(DWORD ms) { ::Sleep(ms); }

// Adding 1 moves the draw from 0..n-1 to 1..n: for n = 6, 0..5 becomes 1..6. n passes through a
// signed Integer and must not exceed 2^31 - 1.
DWORD PlatformIsamEnv::RandomFrom1(DWORD n) { return static_cast<DWORD>(Random(static_cast<Integer>(n))) + 1; }
