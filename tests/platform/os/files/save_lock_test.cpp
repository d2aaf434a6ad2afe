// The save lock of a shared settings file: one holder at a time, in one process or across
// processes, on a companion "<file>.lock" beside the file a save replaces that any user who may
// read it can lock; the hook a save runs between its re-read and its write.
#include "platform/os/files/save_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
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

// A companion made under a umask that gives nothing to others (077) is still given to every user
// who may write the settings file; then another user's save takes the lock and replaces the file.
TEST(SaveLock, ACompanionMadeUnderAStrictUmaskServesEveryUserWhoMayWriteTheFile) {
  TempFolder tmp{TempReach::EveryUser};
  const std::string office = tmp / "office";   // a shared folder every user may write (not sticky)
  mkdir(office.c_str(), 0777);
  chmod(office.c_str(), 0777);
  const struct {
    const char* file;
    mode_t fileMode, companionMode;
  } cases[] = {{"shared.cfg", 0666, 0666}, {"group.cfg", 0664, 0664}, {"own.cfg", 0644, 0644}};
  for (const auto& c : cases) {
    const std::string file = office + "/" + c.file;
    WriteRawFile(file, "before");
    chmod(file.c_str(), c.fileMode);
    ChildProcess maker([&](Channel&) {
      umask(077);
      return SaveLock(file).TryLock() == ERROR_SUCCESS ? 0 : 1;
    });
    ASSERT_EQ(maker.Wait(), 0) << c.file;
    struct stat st {};
    ASSERT_EQ(stat((file + ".lock").c_str(), &st), 0) << c.file;
    EXPECT_EQ(st.st_mode & 07777, c.companionMode) << c.file;
  }
  if (geteuid() != 0) GTEST_SKIP() << "saving as another user needs root";
  const std::string file = office + "/shared.cfg";
  ChildProcess nobody([&](Channel&) {
    if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
    SaveLock lock(file);
    if (lock.TryLock() != ERROR_SUCCESS) return 1;
    return ReplaceFileContents(file, "saved by another user") ? 0 : 3;
  });
  EXPECT_EQ(nobody.Wait(), 0);
  EXPECT_EQ(ReadRawFile(file), "saved by another user");
}

// The lock is taken beside the file a save replaces: a symbolic link's file (so two links to one
// file share one lock), and a companion that is no regular file (a FIFO, whose open would wait for
// a writer, or a link) is refused at once.
TEST(SaveLock, LinksLeadToTheFilesLockAndACompanionThatIsNoFileIsRefused) {
  TempFolder tmp;
  mkdir((tmp / "shared").c_str(), 0777);
  const std::string shared = tmp / "shared/QZACC.CFG", viaLink = tmp / "QZACC.CFG";
  WriteRawFile(shared, "settings");
  ASSERT_EQ(symlink("shared/QZACC.CFG", viaLink.c_str()), 0);
  SaveLock own(shared), linked(viaLink);
  ASSERT_EQ(own.TryLock(), ERROR_SUCCESS);
  EXPECT_EQ(linked.TryLock(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(std::filesystem::exists(viaLink + ".lock"));
  const std::string fifo = tmp / "fifo.cfg", link = tmp / "link.cfg";
  ASSERT_EQ(mkfifo((fifo + ".lock").c_str(), 0666), 0);
  ASSERT_EQ(symlink((tmp / "elsewhere").c_str(), (link + ".lock").c_str()), 0);
  EXPECT_EQ(SaveLock(fifo).TryLock(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SaveLock(link).TryLock(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(tmp / "elsewhere"));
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
