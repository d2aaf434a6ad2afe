// A station whose connection to the file server goes in the middle of a change: two machines of a
// file server (two mounts of the test network file system, tools/netmount); the station on the
// first locks the file, makes the first engine call of an add, and then its machine loses the
// server (its mount's daemon is killed) while the station goes on.  Every call after that is told
// at once that the file server is not reachable (9564, not retried: error class 4), never as a
// save-mode journal that cannot be undone (10180, whose docs offer a reindex of a sound file) nor
// as a lock conflict (10397, which the wrapper retried for its whole bound), and the station ends
// without a crash.  The file on the server is as sound as the mode promises when a machine is lost
// (lost_machine_test.cpp): the other machine's station opens it once it is released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "isam_test_support.h"
#include "platform/os/system/clock.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/status/isam_error_text.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "tests/support/os/child_process.h"
#include "tools/netmount/launcher/network_mounts.h"

namespace {
constexpr Integer kServerLength = 40;
constexpr DWORD kChanging = 1;

// The codes the station met after the loss, each with its error class, in call order: the rest of
// the change, its unlock, a find and the close.
struct AfterTheLoss {
  std::vector<Integer> codes, classes;
};

int StationThatLosesTheServer(const std::string& base, bool save, Channel& ch) {
  FakeClock clock(0.0);
  ScopedClock scoped(clock);
  EngineScope engine(2, 500);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, base, false, false, save, true);
  if (!IsamLastOK) return 10;
  IsamLockFileBlock(fb);
  if (!IsamLastOK) return 11;
  Integer ref = 0;
  IsamAddRecord(fb, ref, MakeRecord(kServerLength, "L1|lost").data());
  if (!IsamLastOK) return 12;
  ch.Send(kChanging);
  ch.Receive();   // the server is gone now
  const auto note = [&ch] {
    ch.Send(static_cast<DWORD>(IsamLastOK ? 0 : IsamErrorCode));
    ch.Send(static_cast<DWORD>(IsamErrorClass()));
  };
  IsamInsertKey(fb, 1, ref, "L1");
  note();
  IsamUnlockFileBlock(fb);
  note();
  Integer found = 0;
  IsamFindKey(fb, 1, found, "S1");
  note();
  IsamCloseFileBlock(fb);
  note();
  return 0;
}

AfterTheLoss LoseTheServer(NetworkMounts& mounts, bool save) {
  const std::string base = mounts.Backing() + "/F";
  {
    EngineScope engine(0, 8);
    EXPECT_TRUE(CreateFile(base, kServerLength, {{4, 0}, {4, 1}}));
    IsamFileBlock* fb = OpenFile(base);
    Integer ref = 0;
    IsamAddRecord(fb, ref, MakeRecord(kServerLength, "S1|seed").data());
    IsamInsertKey(fb, 1, ref, "S1");
    IsamInsertKey(fb, 2, ref, "seed");
    IsamCloseFileBlock(fb);
  }
  ChildProcess station([&](Channel& ch) { return StationThatLosesTheServer(mounts.Mount(0) + "/F", save, ch); });
  AfterTheLoss after;
  if (station.Receive() != kChanging) {
    ADD_FAILURE() << "the station could not begin its change: " << station.Wait();
    return after;
  }
  mounts.Lose(0);
  station.Send(0);
  for (int call = 0; call < 4; ++call) {
    after.codes.push_back(static_cast<Integer>(station.Receive()));
    after.classes.push_back(static_cast<Integer>(station.Receive()));
  }
  EXPECT_EQ(station.Wait(), 0) << "the station ends normally";
  return after;
}

}  // namespace

TEST(LostServer, EveryCallAfterTheLossIsToldTheServerIsNotReachable) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "network save mode" : "network mode");
    TempFolder dir;
    NetworkMounts mounts(dir.Path(), 2);
    if (!mounts.Mounted()) GTEST_SKIP() << mounts.SkipReason();
    const AfterTheLoss after = LoseTheServer(mounts, save);
    ASSERT_EQ(after.codes.size(), 4u);
    // The change's next call may be made in the station's own memory (outside save mode a key
    // insert writes nothing yet); the unlock must reach the server, and so must a find.  The close
    // gives back what the station held; it may only say the server is gone.
    const struct {
      const char* call;
      bool mayPass;
    } calls[] = {{"the change's next call", true}, {"the unlock", false}, {"a find", false}, {"the close", true}};
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(calls[i].call);
      if (calls[i].mayPass && after.codes[i] == 0) continue;
      EXPECT_EQ(after.codes[i], isam_error::ServerNotReachable);
      EXPECT_EQ(after.classes[i], 4) << "no lock conflict to retry";
    }
    // The other machine opens the file once the server has let the lost station's handles go: the
    // change is undone from the journal in save mode, and refused for a reindex (10010) otherwise.
    EngineScope engine(2, 500);
    std::string waited;
    IsamFileBlock* fb = OpenWhenReleased(mounts.Mount(1) + "/F", save, waited);
    EXPECT_EQ(waited, "");
    if (save) {
      ASSERT_NE(fb, nullptr) << IsamErrorCode;
      Integer ref = 0;
      IsamFindKey(fb, 1, ref, "S1");
      EXPECT_TRUE(IsamLastOK && ref == 1) << IsamErrorCode;
      IsamCloseFileBlock(fb);
    } else if (fb != nullptr) {
      IsamCloseFileBlock(fb);
    } else {
      EXPECT_EQ(IsamErrorCode, isam_error::RebuildNeeded);
    }
  }
}

// A check of a file on a server this machine has lost (its mount still in place, every call through
// it failing) gives no verdict, naming the lost server: it said "cannot read T.DAT (system error 64)"
// and called the file not sound, where the file on the server was sound, as the other machine's
// check finds.
TEST(LostServer, ACheckThroughTheLostMountGivesNoVerdict) {
  TempFolder dir;
  NetworkMounts mounts(dir.Path(), 2);
  if (!mounts.Mounted()) GTEST_SKIP() << mounts.SkipReason();
  {
    EngineScope engine(0, 8);
    ASSERT_TRUE(CreateFile(mounts.Backing() + "/F", kServerLength, {{4, 0}}));
  }
  mounts.Lose(0, true);
  const IsamCheckReport lost = IsamCheckFile(mounts.Mount(0) + "/F", {}, {});
  EXPECT_FALSE(lost.Judged());
  EXPECT_EQ(lost.problems, std::vector<std::string>{});
  EXPECT_EQ(lost.unjudged, "the file server holding " + mounts.Mount(0) +
                               "/F.DAT cannot be reached (error 9564: File server not reachable: close and open the"
                               " file again)");
  EXPECT_TRUE(IsamCheckFile(mounts.Mount(1) + "/F", {}, {}).Ok());
}

// The text a program shows for the code: what happened and what to do.
TEST(LostServer, TheCodeHasItsOwnText) {
  EXPECT_EQ(IsamErrorText(isam_error::ServerNotReachable), "File server not reachable: close and open the file again");
  EXPECT_EQ(IsamErrorText(9531), "DOS error code <31>");
}
