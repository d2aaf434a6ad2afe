/*
 * Tests how a path is traced to its mount and how far byte-range locks taken there reach. The
 * first two tests work on a recorded table: ParseMountTable reads it, FindMount picks the entry
 * for a path, ClassifyMount turns that entry into a reach and the option behind it, and
 * DescribeMountLocks puts the result into words. The last two ask GetMountLocks about real
 * folders, whose mounts differ between machines, so they mostly compare answers with each other or
 * with the resolved path.
 */
#include "platform/os/files/mount_locks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/paths/drive_map.h"
#include "platform/os/paths/drive_type.h"
#include "tests/support/os/bindfs_mount.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

// A copy of a file server client's /proc/self/mountinfo: NFS and SMB mounts with and without the
// options that keep locks local, bind mounts of sub-folders of such mounts, FUSE file systems, a
// mount point with a blank, a mount over another, and one over another listed before it.
std::vector<MountEntry> FixtureMounts() {
  // Without PR_SOURCE_DIR the table is looked up from the current folder, so the tests must then
  // run from the top of the source tree.
  const char* source = std::getenv("PR_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/tests/platform/os/mountinfo.txt");
  std::stringstream text;
  text << in.rdbuf();
  return ParseMountTable(text.str());
}

// Resolves symbolic links, because mount points are reported as resolved paths; gives an empty
// string when the path cannot be resolved.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : "";
}

TEST(MountLocks, FixtureTableGivesEachPathItsMountAndReach) {
  const std::vector<MountEntry> mounts = FixtureMounts();
  ASSERT_EQ(mounts.size(), 21u);
  // An empty option beside NetworkLocal means the file system's type decides, not a mount option:
  // /home/u/remote is sshfs, while /srv/old is local through nolock.
  struct Case { const char* path; const char* mountPoint; LockReach reach; const char* option; };
  const Case cases[] = {
      {"/home/u/PRFILE01.DAT", "/", LockReach::Local, ""},
      {"/tmp/qzacc_data/T.DAT", "/tmp", LockReach::Local, ""},
      {"/srv/acc/2567/PRFILE01.DAT", "/srv/acc", LockReach::Network, ""},
      {"/srv/acc", "/srv/acc", LockReach::Network, ""},
      {"/srv/accounts/PR.DAT", "/", LockReach::Local, ""},   // beside the mount, not below it
      {"/srv/old/PR.DAT", "/srv/old", LockReach::NetworkLocal, "nolock"},
      {"/srv/posix/PR.DAT", "/srv/posix", LockReach::NetworkLocal, "local_lock=posix"},
      {"/srv/flock/PR.DAT", "/srv/flock", LockReach::Network, ""},   // only whole-file locks local
      {"/mnt/company data/PR.DAT", "/mnt/company data", LockReach::Network, ""},
      {"/mnt/company", "/", LockReach::Local, ""},
      {"/mnt/nobrl/PR.DAT", "/mnt/nobrl", LockReach::NetworkLocal, "nobrl"},
      {"/mnt/loose/PR.DAT", "/mnt/loose", LockReach::NetworkLocal, "cache=loose"},
      {"/home/acc/ledger/GL.DAT", "/home/acc/ledger", LockReach::NetworkLocal, "nobrl"},   // bind mount
      {"/home/acc/payroll/PR.DAT", "/home/acc/payroll", LockReach::Network, ""},          // bind mount
      {"/home/u/remote/acc", "/home/u/remote", LockReach::NetworkLocal, ""},
      {"/mnt/gluster/acc", "/mnt/gluster", LockReach::Network, ""},
      {"/mnt/mirror/acc", "/mnt/mirror", LockReach::Fuse, ""},
      {"/media/ntfs/acc", "/media/ntfs", LockReach::Fuse, ""},
      {"/mnt/vm/acc", "/mnt/vm", LockReach::NetworkLocal, ""},
      {"/srv/share/PR.DAT", "/srv/share", LockReach::NetworkLocal, ""},   // sshfs over the share
      {"/srv/moved/PR.DAT", "/srv/moved", LockReach::Network, ""},        // the top mount listed first
  };
  for (const Case& c : cases) {
    const MountEntry* mount = FindMount(mounts, c.path);
    ASSERT_NE(mount, nullptr) << c.path;
    const MountLocks locks = ClassifyMount(*mount);
    EXPECT_EQ(locks.mount.mountPoint, c.mountPoint) << c.path;
    EXPECT_EQ(locks.reach, c.reach) << c.path;
    EXPECT_EQ(locks.option, c.option) << c.path;
  }
  // The kernel writes a blank in mountinfo as \040, so the lookup and the device below hold only
  // if both fields are decoded.
  const MountEntry* share = FindMount(mounts, "/mnt/company data");
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->device, "//nas/company data");
  EXPECT_EQ(share->type, "cifs");
}

TEST(MountLocks, DescriptionsNameTheMountAndTheCause) {
  const std::vector<MountEntry> mounts = FixtureMounts();
  struct Case { const char* path; const char* text; };
  const Case cases[] = {
      {"/mnt/nobrl", "/mnt/nobrl (cifs //nas/acc), mounted with nobrl, keeps byte-range locks on this machine"},
      {"/mnt/loose", "/mnt/loose (smb3 //nas/acc), mounted with cache=loose, reads from this machine's cache "
                     "what other machines changed"},
      {"/home/u/remote", "/home/u/remote (fuse.sshfs u@host:/acc) keeps byte-range locks on this machine"},
      {"/mnt/mirror", "/mnt/mirror (fuse /srv/src) is a FUSE file system not known to pass its locks on, "
                      "so the kernel keeps byte-range locks on this machine"},
  };
  // The cache=loose text speaks of stale reads rather than locks, though its reach is NetworkLocal
  // like that of nobrl; sshfs has no option to name, so "mounted with" is left out.
  for (const Case& c : cases) EXPECT_EQ(DescribeMountLocks(ClassifyMount(*FindMount(mounts, c.path))), c.text);
}

TEST(MountLocks, ListedMountPoints) {
  struct Case { const char* list; const char* mountPoint; bool listed; };
  // Entries are split at semicolons and must equal the mount point but for a trailing slash: /mnt
  // does not cover /mnt/mirror. The empty entries of ";;" must not be taken for the root.
  const Case cases[] = {
      {"/mnt/mirror", "/mnt/mirror", true},         {"/srv/a;/mnt/mirror/", "/mnt/mirror", true},
      {"/mnt", "/mnt/mirror", false},               {"/mnt/mirror/sub", "/mnt/mirror", false},
      {"", "/mnt/mirror", false},                   {";;", "/", false},
      {"/", "/", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsListedMount(c.list, c.mountPoint), c.listed) << c.list;
}

TEST(MountLocks, RealFoldersFilesAndTheOverride) {
  TempFolder tmp;
  MountLocks folder, file;
  ASSERT_TRUE(GetMountLocks(tmp.Path(), folder));
  EXPECT_TRUE(RealPath(tmp.Path()).starts_with(folder.mount.mountPoint));
  ASSERT_TRUE(GetMountLocks(tmp / "NEW.DAT", file));   // a file not created yet: its folder's mount
  EXPECT_EQ(file.mount.mountPoint, folder.mount.mountPoint);
  EXPECT_EQ(file.reach, folder.reach);
  SetDriveMapping('R', tmp.Path());
  ASSERT_TRUE(GetMountLocks("R:\\NEW.DAT", file));
  // The mapping outlives this test unless reset; the answer in file is already filled in, so the
  // comparison below still holds.
  ResetPathMappings();
  EXPECT_EQ(file.mount.mountPoint, folder.mount.mountPoint);
  // Only the last part of a path may be missing; with its folder absent too there is no mount to
  // report.
  EXPECT_FALSE(GetMountLocks(tmp / "missing/NEW.DAT", file));

  // The variable overrides the reach found for a listed mount, here one already asked about above,
  // and as the second entry of the list.
  ScopedEnv listed(SharedLockMountsVariable, "/elsewhere;" + folder.mount.mountPoint);
  ASSERT_TRUE(GetMountLocks(tmp.Path(), file));
  EXPECT_EQ(file.reach, LockReach::Network);
}

// A real FUSE file system: its locks are the kernel's own, on this machine.  The answer is kept per
// mount, so the folder's answer changes when the mount goes.
TEST(MountLocks, FuseMountAndAfterItsEnd) {
  TempFolder tmp;
  const std::string source = tmp / "src", shown = tmp / "mnt";
  ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(shown.c_str(), 0755), 0);
  MountLocks before, during, after;
  // Asked before mounting, so that an answer for this folder is already known when the FUSE mount
  // covers it.
  ASSERT_TRUE(GetMountLocks(shown, before));
  BindfsMount fuse(source, shown);
  // Where bindfs cannot be mounted the test is skipped, not failed.
  if (!fuse.Mounted()) GTEST_SKIP() << fuse.SkipReason();
  ASSERT_TRUE(GetMountLocks(shown + "/PR.DAT", during));
  EXPECT_EQ(during.reach, LockReach::Fuse);
  EXPECT_EQ(during.mount.mountPoint, RealPath(shown));
  EXPECT_EQ(GetDriveType(shown), DRIVE_FIXED);
  ASSERT_TRUE(fuse.Unmount());
  // Compared with the first answer, not a fixed reach, since the temporary folder may lie on a
  // different file system on each machine.
  ASSERT_TRUE(GetMountLocks(shown, after));
  EXPECT_EQ(after.reach, before.reach);
  EXPECT_EQ(after.mount.mountPoint, before.mount.mountPoint);
}

}  // namespace
