// Lock reach of record files (see lock_reach.h).
#include "suite/isam/env/lock_reach.h"

#include "platform/core/strings/cp874.h"

bool LocksKeepStationsApart(LockReach reach, bool network) {
  switch (reach) {
    case LockReach::Local: case LockReach::Network: return true;
    case LockReach::NetworkLocal: return false;
    case LockReach::Fuse: return !network;
  }
  // Only a value outside the four cases gets here, and it counts as locks that do not keep
  // stations apart.
  return false;
}

std::string LockReachRefusal(const MountLocks& locks, bool network) {
  const std::string need = network ? "Network mode needs byte-range locks that every station sees: "
                                   : "Other machines could open this file unseen: ";
  // With an option named, dropping it is the advice; with none, the user can only vouch for the
  // mount by listing it, its path converted to code page 874.
  const std::string advice =
      locks.option.empty()
          ? "If its locks do reach the other machines, list " + Utf8ToCp874(locks.mount.mountPoint) + " in " +
                SharedLockMountsVariable + "."
          : "Mount it without " + locks.option + ".";
  return need + DescribeMountLocks(locks) + ". " + advice;
}
