// Opens on mounts whose byte-range locks do not reach other machines: which modes are refused, the
// message that says why, and a real FUSE mount (bindfs) on which network mode is refused, the other
// modes open and the administrator's override lets network mode in.
#include "suite/isam/env/lock_reach.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "isam_test_support.h"
#include "suite/isam/status/isam_errors.h"
#include "tests/support/os/bindfs_mount.h"
#include "tests/support/os/scoped_env.h"

namespace {
using ::testing::HasSubstr;

// Uses at(0) so that a line the parser yields nothing for throws and fails the test, where [0]
// would be undefined.
MountLocks Classified(const std::string& line) { return ClassifyMount(ParseMountTable(line).at(0)); }

TEST(LockReach, NetworkModeNeedsLocksEveryMachineSeesTheOthersNoMachineThatOpensUnseen) {
  struct Case { LockReach reach; bool network, apart; };
  // Each reach is tried in both modes. NetworkLocal is refused even without network mode, since
  // other machines could open the file unseen; Fuse is refused only in network mode.
  const Case cases[] = {
      {LockReach::Local, true, true},         {LockReach::Local, false, true},
      {LockReach::Network, true, true},       {LockReach::Network, false, true},
      {LockReach::NetworkLocal, true, false}, {LockReach::NetworkLocal, false, false},
      {LockReach::Fuse, true, false},         {LockReach::Fuse, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocksKeepStationsApart(c.reach, c.network), c.apart) << static_cast<int>(c.reach) << c.network;
}

TEST(LockReach, RefusalsNameTheMountAndWhatToChange) {
  struct Case { const char* line; bool network; const char* text; };
  // The network flag picks the opening sentence, and the mount line supplies the rest: its folder,
  // type, source and the option to drop. The second line carries local_lock=all as well, but the
  // message names nolock.
  const Case cases[] = {
      {"71 1 0:61 / /mnt/acc rw - cifs //nas/acc rw,vers=3.0,nobrl", true,
       "Network mode needs byte-range locks that every station sees: /mnt/acc (cifs //nas/acc), mounted with "
       "nobrl, keeps byte-range locks on this machine. Mount it without nobrl."},
      {"72 1 0:62 / /srv/old rw - nfs fs1:/old rw,vers=3,nolock,local_lock=all", false,
       "Other machines could open this file unseen: /srv/old (nfs fs1:/old), mounted with nolock, keeps "
       "byte-range locks on this machine. Mount it without nolock."},
      {"82 1 0:72 / /mnt/mirror rw - fuse /srv/src rw,user_id=0", true,
       "Network mode needs byte-range locks that every station sees: /mnt/mirror (fuse /srv/src) is a FUSE file "
       "system not known to pass its locks on, so the kernel keeps byte-range locks on this machine. If its locks "
       "do reach the other machines, list /mnt/mirror in PR_SHARED_LOCK_MOUNTS."},
  };
  for (const Case& c : cases) EXPECT_EQ(LockReachRefusal(Classified(c.line), c.network), c.text) << c.line;
}

// The record file "S" created in a folder that bindfs shows at another: the engine opens it there.
class FuseMount : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(source_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(shown_.c_str(), 0755), 0);
    {
      // The scope ends before the mount is made, so the engine has let go of the file by the time
      // it is opened through the other folder. Creating it in the source folder keeps bindfs out
      // of this step.
      EngineScope engine(0, 50);
      ASSERT_TRUE(CreateFile(source_ + "/S", 64, EmployeeKeys()));
    }
    mount_ = std::make_unique<BindfsMount>(source_, shown_);
    // Skipping in SetUp keeps the test body from running, so a machine that cannot make the mount
    // reports a skip and not a failure.
    if (!mount_->Mounted()) GTEST_SKIP() << mount_->SkipReason();
  }
  // Resolves symbolic links, since the temporary folder may lie behind one and the refusal names
  // the resolved mount point. Gives an empty string when the path cannot be resolved.
  static std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
  }

  // The order matters: the two paths are built from dir_, and destruction runs backwards, so
  // mount_ goes before the folder that holds it.
  TempFolder dir_;
  std::string source_ = dir_ / "src", shown_ = dir_ / "mnt";
  std::unique_ptr<BindfsMount> mount_;
};

TEST_F(FuseMount, NetworkModeIsRefusedWithTheReasonTheOtherModesOpenTheOverrideLetsItIn) {
  struct Case { const char* what; Byte mode; bool stationLess, save, network, listed, opens; };
  // Refusal needs all of mode 2, the network argument, a station and an unlisted mount; changing
  // any one of these lets the open succeed. Save mode makes no difference either way.
  const Case cases[] = {
      {"network mode", 2, false, false, true, false, false},
      {"network mode, save mode", 2, false, true, true, false, false},
      {"network mode, no station", 2, true, false, true, false, true},
      {"single station", 0, false, false, false, false, true},
      {"single station, save mode", 0, false, true, false, false, true},
      {"single station, network argument", 0, false, false, true, false, true},
      {"network mode, mount listed", 2, false, false, true, true, true},
  };
  const std::string mountPoint = RealPath(shown_);
  for (const Case& c : cases) {
    // Declared before the engine, so the variable is in place from the engine's start until after
    // its stop, and each case begins afresh.
    ScopedEnv listed(SharedLockMountsVariable, c.listed ? std::optional(mountPoint) : std::nullopt);
    EngineScope engine(c.mode, 50);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, shown_ + "/S", false, c.stationLess, c.save, c.network);
    EXPECT_EQ(IsamLastOK, c.opens) << c.what << ": " << IsamErrorCode;
    if (fb) IsamCloseFileBlock(fb);
    // The checks below describe a refusal, so cases that open are finished here.
    if (c.opens) continue;
    EXPECT_EQ(IsamErrorCode, isam_error::SystemFailure) << c.what;
    EXPECT_THAT(IsamErrorDetail, HasSubstr("Network mode needs")) << c.what;
    // The advice must give the mount point in the very form that the last case puts in the
    // variable.
    EXPECT_THAT(IsamErrorDetail, HasSubstr("list " + mountPoint + " in PR_SHARED_LOCK_MOUNTS.")) << c.what;
  }
}

TEST_F(FuseMount, ARefusedOpenCreatesNothing) {
  EngineScope engine(2, 50);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, shown_ + "/S", false, false, false, true);
  EXPECT_EQ(IsamErrorCode, isam_error::SystemFailure);
  // Looked for in the source folder, where anything made through the mount would appear.
  EXPECT_EQ(FileSize(source_ + "/S.DIA"), -1);   // opening would have made the station area
  // No such record file exists, so this shows that the mount is judged before the missing file is
  // reported.
  IsamOpenFileBlock(fb, shown_ + "/NEW", false, false, false, true);
  EXPECT_EQ(IsamErrorCode, isam_error::SystemFailure);   // refused, not 9903: the suite would create it
  EXPECT_EQ(FileSize(source_ + "/NEW.DIA"), -1);
}

}  // namespace
