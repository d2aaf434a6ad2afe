// Whether the byte-range locks taken on a file reach every process that can open it, judged from
// the mount that holds the file (mount_table.h).
//
// Locks are open-file-description locks (docs/platform-files.md).  A local file system keeps them
// in this machine's kernel, which is enough: only this machine's processes can open its files.  A
// network file system passes them to its server only when it is made to:
//   nfs, nfs4     passed on, unless mounted with nolock, local_lock=all or local_lock=posix
//   cifs, smb3    passed on, unless mounted with nobrl; cache=loose is refused with them, since it
//                 lets this machine read from its cache what another station changed under its lock
//   ceph          passed on
//   glusterfs, ceph-fuse (FUSE clients)             passed on
//   sshfs, davfs, s3fs, rclone (FUSE), 9p, afs, smbfs, ncpfs   kept on this machine
// Any other FUSE file system is not known to pass locks on, so the kernel keeps them on this
// machine; and other ways to its files (other machines, the folder it mirrors) do not see them.
//
// An administrator who knows better lists mount points, separated by ';', in the environment
// variable PR_SHARED_LOCK_MOUNTS (native paths); a mount listed there answers Network.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/paths/mount_table.h"

inline constexpr const char* SharedLockMountsVariable = "PR_SHARED_LOCK_MOUNTS";

enum class LockReach {
  Local,          // a local file system: locks hold between this machine's processes, all it has
  Network,        // a network file system that passes locks to its server: they hold on every machine
  NetworkLocal,   // a network file system that keeps locks on this machine
  Fuse,           // a FUSE file system not known to pass locks on: kept on this machine
};

struct MountLocks {
  LockReach reach = LockReach::Local;
  MountEntry mount;
  std::string option;   // the option that keeps the locks from reaching ("nobrl"); "" when the type does
};

// The reach of a mount's locks from its table line alone.
MountLocks ClassifyMount(const MountEntry& mount);
// Network and NetworkLocal: other machines can open the mount's files.
bool IsNetworkReach(LockReach reach);
// Whether `mountPoint` is one of the ';'-separated mount points of `list` (a trailing '/' ignored).
bool IsListedMount(std::string_view list, std::string_view mountPoint);

// The reach of the locks on the file or folder `path` (code page 874, native or Windows form): of the
// folder itself, or of the folder that holds a file (existing or not).  The mount's line is kept per
// mount; PR_SHARED_LOCK_MOUNTS is read at every call.  False when that folder does not exist.
bool GetMountLocks(std::string_view path, MountLocks& answer);
// "/mnt/acc (cifs //nas/acc), mounted with nobrl, keeps byte-range locks on this machine": the mount,
// its type and source, and why its locks stay here (code page 874, no final stop).
std::string DescribeMountLocks(const MountLocks& answer);
