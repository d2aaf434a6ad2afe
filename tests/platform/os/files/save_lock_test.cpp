// The save lock of a shared settings file: one holder at a time, in one process or across
// processes, on a companion "<file>.lock" that any user who may read it can lock; the hook a save
// runs between its re-read and its write.
#include "platform/os/files/save_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "tests/support/os/child_process.h"
#include "tests/support/os/temp_folder.h"

namespace {

TEST(SaveLock, OneHolderAtATimeInAProcessOrAnother) {
  TempFolder tmp;
  const std::string file = tmp / "QZACC.CFG";
  {
    SaveLock first(file), second(file);
    EXPECT_FALSE(first.Held());
    ASSERT_EQ(first.TryLock(), ERROR_SUCCESS);
    EXPECT_EQ(first.TryLock(), ERROR_SUCCESS);   // held already
    EXPECT_EQ(second.TryLock(), ERROR_SHARING_VIOLATION);
    ChildProcess other([&](Channel&) { return SaveLock(file).TryLock() == ERROR_SHARING_VIOLATION ? 0 : 1; });
    EXPECT_EQ(other.Wait(), 0);
  }
  // Released with its holder; the companion stays, empty, and the settings file is not made.
  ChildProcess holder([&](Channel& channel) {
    SaveLock lock(file);
    if (lock.TryLock() != ERROR_SUCCESS) return 1;
    channel.Send(1);
    channel.Receive();
    return 0;
  });
  ASSERT_EQ(holder.Receive(), 1u);
  SaveLock mine(file);
  EXPECT_EQ(mine.TryLock(), ERROR_SHARING_VIOLATION);
  holder.Send(2);
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(mine.TryLock(), ERROR_SUCCESS);
  EXPECT_EQ(std::filesystem::file_size(file + ".lock"), 0u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SaveLock, ACompanionAnotherUserMadeServesAndAMissingFolderIsTold) {
  TempFolder tmp{TempReach::EveryUser};
  const std::string file = tmp / "DUzodive.ini";
  ASSERT_EQ(SaveLock(file).TryLock(), ERROR_SUCCESS);   // made by root, mode 0644 with the usual umask
  chmod((file + ".lock").c_str(), 0644);
  if (geteuid() == 0) {
    ChildProcess nobody([&](Channel&) {
      if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
      return SaveLock(file).TryLock() == ERROR_SUCCESS ? 0 : 1;
    });
    EXPECT_EQ(nobody.Wait(), 0);
  }
  EXPECT_EQ(SaveLock(tmp / "missing/QZACC.CFG").TryLock(), ERROR_PATH_NOT_FOUND);
}

TEST(SaveLock, TheHookRunsBetweenTheRereadAndTheWrite) {
  TempFolder tmp;
  const std::string file = tmp / "QZACC.CFG";
  std::string seen;
  SetAfterRereadHook([&](const std::string& native) { seen = native; });
  SaveLock lock(file);
  ASSERT_EQ(lock.TryLock(), ERROR_SUCCESS);
  lock.AfterReread();
  SetAfterRereadHook({});
  lock.AfterReread();
  EXPECT_EQ(seen, file);
}

}  // namespace
