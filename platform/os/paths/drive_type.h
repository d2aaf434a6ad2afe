// Drive types (GetDriveType) from the mount table (mount_table.h): the type of the file system that
// holds a folder.
//
// Drive types by file-system type:
//   remote     every network file system of mount_locks.h, whether or not its locks reach the
//              server: nfs, nfs4, cifs, smb3, smbfs, ncpfs, 9p, afs, ceph, and the FUSE network
//              file systems (sshfs, glusterfs, ceph-fuse, davfs, s3fs, rclone)
//   CD-ROM     iso9660, udf
//   removable  any other type on a block device whose sysfs entry says "removable" (USB sticks,
//              memory cards)
//   fixed      everything else (disks, tmpfs, overlay, other FUSE file systems, ...)
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"
#include "platform/os/paths/mount_table.h"

inline constexpr Cardinal DRIVE_UNKNOWN = 0;
inline constexpr Cardinal DRIVE_NO_ROOT_DIR = 1;
inline constexpr Cardinal DRIVE_REMOVABLE = 2;
inline constexpr Cardinal DRIVE_FIXED = 3;
inline constexpr Cardinal DRIVE_REMOTE = 4;
inline constexpr Cardinal DRIVE_CDROM = 5;
inline constexpr Cardinal DRIVE_RAMDISK = 6;

// The type of the drive that holds `root` (code page 874, native or Windows form, e.g. "C:\\";
// empty means the current folder).  DRIVE_NO_ROOT_DIR when the folder does not exist or its
// share is not mapped; DRIVE_UNKNOWN when the mount that holds it cannot be found.
Cardinal GetDriveType(std::string_view root);

// The drive type of a mount; `isRemovable` answers for a device path such as "/dev/sdb1".
Cardinal DriveTypeOf(const MountEntry& mount,
                     const std::function<bool(const std::string& device)>& isRemovable);
// What the kernel's sysfs says about a block device.
bool IsRemovableBlockDevice(const std::string& device);
