// A mend on a disk that fills up under it (the test's small disk, tools/netmount in disk mode): the
// isam tool's reindex and repair name the system's cause, leave none of their part copies behind
// and the file as they found it, its OpenFlag included, and a save-mode journal that cannot be undone
// still in its dialog file and kept under no name of its own; given room, the same command mends it
// (and keeps that journal as T.JNL).
#include <gtest/gtest.h>

#include <filesystem>

#include "suite/isam/check/isam_check.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/reindex/isam_reindex.h"
#include "tests/support/os/temp_folder.h"
#include "tool_file.h"
#include "tools/netmount/launcher/disk_mount.h"

namespace {
namespace fs = std::filesystem;
constexpr int kFullDiskRecords = 2000;

// The sizes of the index and data copies a reindex of `base` writes: those of a reindexed copy.
std::pair<long long, long long> CopySizes(const std::string& base, const std::string& scratch) {
  for (const char* ext : {".DAT", ".IX"}) fs::copy_file(base + ext, scratch + ext);
  IsamReindexReport report;
  EXPECT_TRUE(IsamReindexFile(scratch, {}, {}, report)) << IsamErrorCode;
  return {static_cast<long long>(fs::file_size(scratch + ".IX")), static_cast<long long>(fs::file_size(scratch + ".DAT"))};
}

long long UsedBytes(const std::string& folder) {
  long long used = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) used += static_cast<long long>(e.file_size());
  return used;
}

TEST(IsamToolFullDisk, AMendThatRunsOutOfSpaceNamesItAndLeavesTheFileAsItFoundIt) {
  enum class Room { HalfTheIndex, TheIndexAndHalfTheData };
  const struct {
    const char* name;
    const char* command;
    bool refused;   // OpenFlag 1 (a program ended in the middle of a change); else a wrong free count
    Room room;
    bool journal = false;   // the dialog file holds a save-mode journal that cannot be undone
  } cases[] = {{"reindex, no room for the new index", "reindex", true, Room::HalfTheIndex},
               {"reindex, room for the new index, not the data", "reindex", true, Room::TheIndexAndHalfTheData},
               {"repair of a wrong free count, no room for the new index", "repair", false, Room::HalfTheIndex},
               {"reindex beside a journal it keeps, no room for the new index", "reindex", true, Room::HalfTheIndex,
                true}};
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  const std::string base = disk.Backing() + "/T", scratch = dir / "scratch";
  fs::create_directory(scratch);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(disk.Backing())) fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(scratch)) fs::remove(e.path());
    MakeToolFile(base, {.records = kFullDiskRecords, .prefix = "E", .groups = 7, .freeEvery = 0});
    if (c.refused) PokeByte(base + ".DAT", 20, 1);
    else PokeByte(base + ".DAT", 4, 3);
    // A journal whose first tag is unknown: the undo refuses it, and the reindex keeps it.
    const std::string journal = std::string("\0\xA0\x0F", 3) + std::string(46, 'j');
    if (c.journal) WriteRawFile(base + ".DIA", journal);
    const auto [index, data] = CopySizes(base, scratch + "/T");
    const std::string before = ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX");
    const long long room = c.room == Room::HalfTheIndex ? index / 2 : index + data / 2;
    ASSERT_TRUE(disk.SetCapacity(UsedBytes(disk.Backing()) + room));
    const std::string command = std::string(c.command) + " " + disk.Mount() + "/T";
    const CommandRun full = RunTool(command);
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("isam: No space left on device; nothing was moved into place"), std::string::npos)
        << full.output;
    for (const char* part : {".RIX", ".RDX", ".RMK", ".SAV", ".IX~", ".JNL"})
      EXPECT_FALSE(fs::exists(base + part)) << part << " left behind";
    EXPECT_TRUE(ReadRawFile(base + ".DAT") + ReadRawFile(base + ".IX") == before) << "the file changed";
    EXPECT_TRUE(!c.journal || ReadRawFile(base + ".DIA") == journal) << "the journal was cut";

    ASSERT_TRUE(disk.SetCapacity(0));
    const CommandRun roomy = RunTool(command);
    EXPECT_EQ(roomy.status, c.journal ? 1 : 0) << roomy.output;
    EXPECT_EQ(fs::exists(base + ".JNL") ? ReadRawFile(base + ".JNL") : "", c.journal ? journal : "") << roomy.output;
    const IsamCheckReport report = IsamCheckFile(base);
    EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
    EXPECT_NE(roomy.output.find(std::to_string(kFullDiskRecords) + " records in use"), std::string::npos) << roomy.output;
  }
}
}  // namespace

namespace {
// A create on a disk without room for the new files names the full disk (it said only "error 10140:
// Access not possible, undefined error": the engine's stop cleared the system's cause) and leaves
// no file of the name; given room, the same command makes the file.
TEST(IsamToolFullDisk, ACreateWithoutRoomNamesTheFullDiskAndLeavesNothing) {
  TempFolder dir;
  DiskMount disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
  ASSERT_TRUE(disk.SetCapacity(UsedBytes(disk.Backing()) + 100));
  const std::string command = "create " + disk.Mount() + "/T 40 8:0 4:1";
  const CommandRun full = RunTool(command);
  EXPECT_EQ(full.status, 1) << full.output;
  EXPECT_NE(full.output.find("\nisam: No space left on device\n"), std::string::npos) << full.output;
  for (const char* ext : {".DAT", ".IX", ".DIA"}) EXPECT_FALSE(fs::exists(disk.Backing() + "/T" + ext)) << ext;
  ASSERT_TRUE(disk.SetCapacity(0));
  const CommandRun roomy = RunTool(command);
  EXPECT_EQ(roomy.status, 0) << roomy.output;
  EXPECT_EQ(RunTool("check " + disk.Mount() + "/T").output, "ok\n");
}
}  // namespace
