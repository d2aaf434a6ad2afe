/*
 * Checks how a path is turned into a Windows drive type on Linux: mount table text is parsed into
 * entries, the entry holding the path is found, and its file system type and device give the
 * DRIVE_ value. The table is a fixed text and the question whether a device is removable is passed
 * in as a function, so those results do not depend on the machine. The last test goes through
 * GetDriveType with real folders and the process-wide drive map, which it resets afterwards.
 */
#include "platform/os/paths/drive_type.h"

#include <gtest/gtest.h>

#include "platform/os/paths/drive_map.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Laid out as Linux's mountinfo: the mount point is the fifth field, and the type and device
// follow the lone "-". Optional fields such as shared:5 may stand before that dash, so the type
// has no fixed position. A space inside a path is written as octal \040.
constexpr std::string_view kMounts =
    "27 1 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
    "21 27 0:20 / /proc rw - proc proc rw\n"
    "40 27 0:40 / /mnt/data rw - nfs4 server:/export rw,vers=4.2,local_lock=none\n"
    "41 27 0:41 / /mnt/pay\\040roll rw shared:5 - cifs //nas/payroll rw,vers=3.0\n"
    "42 27 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
    "43 27 8:17 / /media/stick rw - vfat /dev/sdb1 rw\n"
    "44 27 0:44 / /home/u/remote rw - fuse.sshfs user@host: rw,user_id=1000\n"
    "\n"
    "45 40 0:45 / /mnt/data/cache rw - tmpfs tmpfs rw\n"
    "46 40 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n";   // mounted over the share

TEST(DriveType, MountTableFieldsAndEscapes) {
  const auto mounts = ParseMountTable(kMounts);
  // Ten lines give nine entries, because the blank one is skipped.
  ASSERT_EQ(mounts.size(), 9u);
  EXPECT_EQ(mounts[3].device, "//nas/payroll");
  EXPECT_EQ(mounts[3].mountPoint, "/mnt/pay roll");
  EXPECT_EQ(mounts[3].type, "cifs");
}

TEST(DriveType, PathsFindTheMountThatHoldsThem) {
  const auto mounts = ParseMountTable(kMounts);
  const auto removable = [](const std::string& device) { return device == "/dev/sdb1"; };
  struct Case { const char* path; const char* mountPoint; Cardinal type; };
  // A mount holds a path only at a whole folder name, so /mnt/database is not under /mnt/data. The
  // longest mount point wins, even over a later line: /mnt/data/cache is still found although
  // /mnt/data is mounted again after it. Between equal mount points the later line wins.
  const Case cases[] = {
      {"/", "/", DRIVE_FIXED},
      {"/home/u/file", "/", DRIVE_FIXED},
      {"/home/u/remote/a/b", "/home/u/remote", DRIVE_REMOTE},
      {"/mnt/pay roll/PRFILE01.DAT", "/mnt/pay roll", DRIVE_REMOTE},
      {"/mnt/payroll", "/", DRIVE_FIXED},                // not inside "/mnt/pay roll"
      {"/mnt/data/x", "/mnt/data", DRIVE_FIXED},          // the later mount covers the share
      {"/mnt/data/cache/y", "/mnt/data/cache", DRIVE_FIXED},
      {"/mnt/database", "/", DRIVE_FIXED},
      {"/media/cd/setup", "/media/cd", DRIVE_CDROM},
      {"/media/stick", "/media/stick", DRIVE_REMOVABLE},
      {"/proc/self", "/proc", DRIVE_FIXED},
  };
  for (const Case& c : cases) {
    const MountEntry* mount = FindMount(mounts, c.path);
    ASSERT_NE(mount, nullptr) << c.path;
    EXPECT_EQ(mount->mountPoint, c.mountPoint) << c.path;
    EXPECT_EQ(DriveTypeOf(*mount, removable), c.type) << c.path;
  }
  // Without a mount at "/" nothing may hold the path, and the result is then null.
  EXPECT_EQ(FindMount(ParseMountTable("21 1 0:20 / /proc rw - proc proc rw\n"), "/home"), nullptr);
}

TEST(DriveType, FileSystemTypes) {
  struct Case { const char* type; const char* device; Cardinal expected; };
  // Network and optical types are told by the file system's name; for the others the device
  // decides, so ext4 is removable on /dev/sdb1 and fixed on /dev/sda1. A fuse prefix alone does
  // not mean remote: fuse.sshfs is, fuse.portal is not.
  const Case cases[] = {
      {"nfs", "srv:/x", DRIVE_REMOTE},       {"cifs", "//s/x", DRIVE_REMOTE},
      {"smb3", "//s/x", DRIVE_REMOTE},       {"9p", "share", DRIVE_REMOTE},
      {"fuse.sshfs", "u@h:", DRIVE_REMOTE},  {"sshfs", "u@h:", DRIVE_REMOTE},
      {"udf", "/dev/sr0", DRIVE_CDROM},      {"iso9660", "/dev/sr0", DRIVE_CDROM},
      {"vfat", "/dev/sdb1", DRIVE_REMOVABLE}, {"ext4", "/dev/sdb1", DRIVE_REMOVABLE},
      {"ext4", "/dev/sda1", DRIVE_FIXED},    {"overlay", "overlay", DRIVE_FIXED},
      {"tmpfs", "tmpfs", DRIVE_FIXED},       {"fuse.portal", "portal", DRIVE_FIXED},
  };
  const auto removable = [](const std::string& device) { return device == "/dev/sdb1"; };
  for (const Case& c : cases) {
    MountEntry mount;
    mount.device = c.device;
    mount.mountPoint = "/m";
    mount.type = c.type;
    EXPECT_EQ(DriveTypeOf(mount, removable), c.expected) << c.type;
  }
}

TEST(DriveType, RealFoldersAndDriveLetters) {
  TempFolder tmp;
  // The actual type depends on where the temporary folder lies, so it is only checked to be a real
  // one and then compared with the mapped letter's.
  const Cardinal type = GetDriveType(tmp.Path());
  EXPECT_NE(type, DRIVE_UNKNOWN);
  EXPECT_NE(type, DRIVE_NO_ROOT_DIR);
  SetDriveMapping('R', tmp.Path());
  EXPECT_EQ(GetDriveType("R:\\"), type);
  ResetPathMappings();
  EXPECT_EQ(GetDriveType(tmp / "missing"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(GetDriveType("\\\\nowhere\\share\\"), DRIVE_NO_ROOT_DIR);   // an unmapped share
}

}  // namespace
