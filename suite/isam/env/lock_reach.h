// Whether the byte-range locks of the mount that holds a record file keep the engine's stations
// apart (platform/os/files/mount_locks.h), and the text that refuses a file whose mount does not.
//
// Network mode: every station must see every other's locks, so only a local file system or a
// network file system that passes locks to its server will do.  Single-station and save mode: an
// open excludes every other by its share mode, which is made of locks too; it is refused where
// another machine could open the file without seeing it (a network file system that keeps its locks
// on this machine).  A FUSE file system of unknown kind is allowed there: nothing says that another
// machine reaches its files (bindfs over a local folder, say).
#pragma once

#include <string>

#include "platform/os/files/mount_locks.h"

bool LocksKeepStationsApart(LockReach reach, bool network);
// The refusal: what the mode needs, the mount and why its locks stay here, and what to change (the
// option, else PR_SHARED_LOCK_MOUNTS).  Code page 874.
std::string LockReachRefusal(const MountLocks& locks, bool network);
