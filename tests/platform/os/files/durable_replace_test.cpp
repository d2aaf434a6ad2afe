// The platform's whole-file replacements through a power cut: on the test disk (tools/netmount in
// disk mode), which keeps only what a sync made durable, a file replaced by ReplaceFileContents or an
// output file's commit holds its old bytes or its new ones after a cut before any of its syncs, and
// its new ones after a cut once the call returned (its folder synced after the rename); a folder
// sync that fails fails the replacement, which says so.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/whole_file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/output_file.h"
#include "tests/support/os/temp_folder.h"
#include "tools/netmount/launcher/disk_mount.h"

namespace {
// Runs `replace` on `path` in a process of its own (a cut ends the process that asks for the sync);
// true when it returned true.
bool ReplacedInAProcess(const std::function<bool(const std::string&)>& replace, const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) _exit(replace(path) ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// WriteWholeFile, true where it returned (it throws EOutputError where it cannot write the file).
bool WrittenWhole(const std::string& path, std::string_view bytes) {
  try {
    WriteWholeFile(path, bytes);
    return true;
  } catch (const EOutputError&) {
    return false;
  }
}

TEST(DurableReplace, AReplacedFileHoldsItsOldOrNewBytesThroughAPowerCutAndItsNewOnesOnceDone) {
  const struct {
    const char* name;
    std::function<bool(const std::string&)> replace;
  } cases[] = {
      {"ReplaceFileContents", [](const std::string& path) { return ReplaceFileContents(path, "new bytes"); }},
      {"an output file's commit", [](const std::string& path) { return WrittenWhole(path, "new bytes"); }},
  };
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  WriteRawFile(disk.Backing() + "/F", "old bytes");
  ASSERT_TRUE(disk.Keep());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(disk.Again());
    EXPECT_TRUE(ReplacedInAProcess(c.replace, disk.Mount() + "/F"));
    const long syncs = disk.Restart();
    EXPECT_EQ(ReadRawFile(disk.Backing() + "/F"), "new bytes") << "the replacement returned, and a power cut undid it";
    for (long cut = 1; cut <= syncs; ++cut) {
      ASSERT_TRUE(disk.Again() && disk.CutAt(cut));
      EXPECT_FALSE(ReplacedInAProcess(c.replace, disk.Mount() + "/F"));
      ASSERT_GE(disk.Restart(), 0);
      const std::string left = ReadRawFile(disk.Backing() + "/F");
      EXPECT_TRUE(left == "old bytes" || left == "new bytes") << "cut before sync " << cut << ": \"" << left << "\"";
    }
  }
}
// A replacement whose folder sync fails (a failing disk, a lost file server) has not lasted: the
// rename may not survive a power cut.  Every whole-file writer reports the failure with the
// disk's error, told apart from a failure before the rename (the new file's own sync), which leaves
// the old file, and the folder's next sync (of a later save that succeeds) makes the file last.
TEST(DurableReplace, AFolderSyncThatFailsFailsTheReplacement) {
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> replace;   // what it reported, "" for success
    std::string folderSyncFailed, fileSyncFailed;
  } cases[] = {
      {"an output file's commit",
       [](const std::string& path) {
         try {
           WriteWholeFile(path, "new bytes", "SHOWN");
           return std::string();
         } catch (const EOutputError& e) {
           return std::string(e.what()) + " (" + std::to_string(e.Error()) + ")" + (e.Replaced() ? " replaced" : "");
         }
       },
       "Unable to write SHOWN: " + ErrnoText(EIO) + " (" + std::to_string(EIO) + ") replaced",
       "Unable to write SHOWN: " + ErrnoText(EIO) + " (" + std::to_string(EIO) + ")"},
      {"ReplaceFileContents",
       [](const std::string& path) {
         bool replaced = true;
         if (ReplaceFileContents(path, "new bytes", &replaced)) return std::string(replaced ? "replaced?" : "");
         return std::to_string(GetLastError()) + (replaced ? " replaced" : "");
       },
       std::to_string(ERROR_GEN_FAILURE) + " replaced", std::to_string(ERROR_GEN_FAILURE)},
      {"RewriteWholeFile",
       [](const std::string& path) {
         const Integer result = RewriteWholeFile(path, "new bytes");
         return result == 0 ? std::string() : std::to_string(result);
       },
       std::to_string(UnconfirmedSaveIOResult), std::to_string(ERROR_GEN_FAILURE)},
  };
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  WriteRawFile(disk.Backing() + "/F", "old bytes");
  ASSERT_TRUE(disk.Keep());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(disk.Again() && disk.FailAt(1, true));
    EXPECT_EQ(c.replace(disk.Mount() + "/F"), c.folderSyncFailed);
    EXPECT_EQ(disk.Syncs(), 2) << "the new file's sync and its folder's";
    EXPECT_EQ(ReadRawFile(disk.Mount() + "/F"), "new bytes") << "the running system sees the new file";
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(ReadRawFile(disk.Backing() + "/F"), "old bytes") << "the rename did not last";
    ASSERT_TRUE(disk.Again() && disk.FailAt(1));
    EXPECT_EQ(c.replace(disk.Mount() + "/F"), c.fileSyncFailed) << "the new file's own sync fails";
    EXPECT_EQ(ReadRawFile(disk.Mount() + "/F"), "old bytes") << "no rename after a failed sync";
    ASSERT_GE(disk.Restart(), 0);
    ASSERT_TRUE(disk.Again() && disk.FailAt(2, true));
    EXPECT_EQ(c.replace(disk.Mount() + "/F"), "") << "only the second folder sync fails";
    ASSERT_GE(disk.Restart(), 0);
    EXPECT_EQ(ReadRawFile(disk.Backing() + "/F"), "new bytes");
  }
}
}  // namespace
