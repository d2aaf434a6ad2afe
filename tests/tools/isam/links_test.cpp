// A record file reached through symbolic links: reindex and repair mend the files the links lead
// to, with their copies and renames in those files' folders, and leave the links as links.  (The
// reindex renamed its copies over the links: the files they named stayed refused with 10010, and
// what was written later under the linked names no longer reached them.)
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/os/temp_folder.h"
#include "tool_file.h"

namespace {
namespace fs = std::filesystem;

// The names in `folder`.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

TEST(IsamToolLinks, AReindexThroughLinksMendsTheFilesTheyNameAndKeepsTheLinks) {
  const struct {
    const char* name;
    bool dataLinked, indexLinked;
    bool relative;           // the link's text relative to its own folder
    const char* targetStem;  // the files' name in their own folder
  } cases[] = {
      {"both files linked", true, true, false, "T"},
      {"the data file linked", true, false, false, "T"},
      {"the index file linked", false, true, false, "T"},
      {"both linked by relative links to files of another name", true, true, true, "EMPLOYEES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path store = dir / "store", office = dir / "office";
    fs::create_directories(store);
    fs::create_directories(office);
    // The record file lies in `store`; `office` reaches it by the name T, through links where the
    // case says so (the other file moved to `office` itself).
    const std::string stored = (store / c.targetStem).string();
    MakeToolFile(stored, {.records = 30, .freeEvery = 7});
    const auto place = [&](const char* ext, bool linked) {
      const fs::path target = stored + ext, named = office / (std::string("T") + ext);
      if (!linked) return fs::rename(target, named);
      fs::create_symlink(c.relative ? fs::path("../store") / target.filename() : target, named);
    };
    place(".DAT", c.dataLinked);
    place(".IX", c.indexLinked);
    const std::string t = (office / "T").string();
    PokeByte(t + ".DAT", 20, 1);   // OpenFlag 1: a program ended in the middle of a change
    ASSERT_EQ(RunTool("find " + t + " 1 C3").status, 1) << "refused with 10010 before the reindex";

    const CommandRun reindex = RunTool("reindex " + t);
    EXPECT_EQ(reindex.status, 0) << reindex.output;
    EXPECT_EQ(fs::is_symlink(office / "T.DAT"), c.dataLinked);
    EXPECT_EQ(fs::is_symlink(office / "T.IX"), c.indexLinked);
    // Nothing of the mend is left in either folder: no copy, part file or mark.
    std::set<std::string> expectedStore, expectedOffice = {"T.DIA"};
    (c.dataLinked ? expectedStore : expectedOffice).insert(c.dataLinked ? std::string(c.targetStem) + ".DAT" : "T.DAT");
    (c.indexLinked ? expectedStore : expectedOffice).insert(c.indexLinked ? std::string(c.targetStem) + ".IX" : "T.IX");
    if (c.dataLinked) expectedOffice.insert("T.DAT");
    if (c.indexLinked) expectedOffice.insert("T.IX");
    EXPECT_EQ(NamesIn(store), expectedStore);
    EXPECT_EQ(NamesIn(office), expectedOffice);
    // The mended file opens through the links, and what is added there reaches the files they name.
    EXPECT_EQ(RunTool("check " + t).output, "ok\n");
    EXPECT_EQ(RunTool("find " + t + " 1 C3").output, "3\n");
    const CommandRun added = RunTool("add " + t + " N1 G9");
    ASSERT_EQ(added.status, 0) << added.output;
    EXPECT_EQ(RunTool("find " + t + " 1 N1").output, added.output);
    if (c.dataLinked && c.indexLinked) {
      fs::remove(office / "T.DIA");
      EXPECT_EQ(RunTool("find " + stored + " 1 N1").output, added.output) << "the files the links name";
    }
    // repair through the links, over a wrong free count, mends the same files.
    PokeByte(t + ".DAT", 4, 3);
    const CommandRun repair = RunTool("repair " + t);
    EXPECT_EQ(repair.status, 0) << repair.output;
    EXPECT_EQ(fs::is_symlink(office / "T.DAT"), c.dataLinked);
    EXPECT_EQ(fs::is_symlink(office / "T.IX"), c.indexLinked);
    EXPECT_EQ(RunTool("check " + t).output, "ok\n");
  }
}
