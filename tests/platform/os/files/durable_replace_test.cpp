// The platform's whole-file replacements through a power cut: on the test disk (tools/netmount in
// disk mode), which keeps only what a sync made durable, a file replaced by ReplaceFileContents or an
// output file's commit holds its old bytes or its new ones after a cut before any of its syncs, and
// its new ones after a cut once the call returned (its folder synced after the rename).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/os/files/file_ops.h"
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
}  // namespace
