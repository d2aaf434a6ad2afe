// Drive types from the mount table (see drive_type.h).
#include "platform/os/paths/drive_type.h"

#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/mount_locks.h"
#include "platform/os/paths/path.h"

namespace {

// A file that cannot be opened gives "", which IsRemovableBlockDevice takes as a reason to try the
// next place.
std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

Cardinal DriveTypeOf(const MountEntry& mount,
                     const std::function<bool(const std::string& device)>& isRemovable) {
  // The order decides: a network mount is remote whatever its type or device says, and discs are
  // recognised before the removable test.
  if (IsNetworkReach(ClassifyMount(mount).reach)) return DRIVE_REMOTE;
  if (mount.type == "iso9660" || mount.type == "udf") return DRIVE_CDROM;
  // Only device paths are asked about, so tmpfs or overlay mounts fall through to fixed.
  if (mount.device.starts_with("/dev/") && isRemovable(mount.device)) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

bool IsRemovableBlockDevice(const std::string& device) {
  char resolved[PATH_MAX];   // /dev/disk/by-label/... links to the device node
  if (!realpath(device.c_str(), resolved)) return false;
  // Keeps what follows the last '/': "/dev/sdb1" gives "sdb1".
  const std::string name = std::string(resolved).substr(std::string(resolved).rfind('/') + 1);
  const std::string entry = "/sys/class/block/" + name;
  // A partition's own entry has no "removable"; its disk, one folder up, has.
  for (const std::string& file : {entry + "/removable", entry + "/../removable"}) {
    const std::string value = ReadFirstLine(file);
    // The first file with content settles it, so a disk's own "0" ends the search.
    if (!value.empty()) return value == "1";
  }
  return false;
}

Cardinal GetDriveType(std::string_view root) {
  std::string native;
  if (ResolvePath(root.empty() ? std::string_view(".") : root, native) != ERROR_SUCCESS)
    return DRIVE_NO_ROOT_DIR;
  char resolved[PATH_MAX];
  // Resolves links first, so the mount found is the one that really holds the folder.
  if (!realpath(native.c_str(), resolved)) return DRIVE_NO_ROOT_DIR;
  MountEntry mount;
  return MountOf(resolved, mount) ? DriveTypeOf(mount, IsRemovableBlockDevice) : DRIVE_UNKNOWN;
}
