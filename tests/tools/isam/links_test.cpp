// A record file reached through symbolic links: reindex and repair mend the files the links lead
// to, with their copies and renames in those files' folders, and leave the links as links.  (The
// reindex renamed its copies over the links: the files they named stayed refused with 10010, and
// what was written later under the linked names no longer reached them.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// The folders of a record file reached through links: `store`, where its files lie, and `office`,
// which reaches them by the name T.
struct Folders {
  TempFolder dir;
  fs::path store = dir / "store", office = dir / "office";
  Folders() {
    fs::create_directories(store);
    fs::create_directories(office);
  }
};

std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    const Folders folders;
    const fs::path &store = folders.store, &office = folders.office;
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

// A data file and an index file whose names lead to one file (both linked to it, however the links
// are spelt, or one a hard link of the other) are refused by the reindex, naming them, with nothing
// changed: it renamed its index copy and then its data copy over that one file, said it had
// reindexed the records, and left the file refused as before.
TEST(IsamToolLinks, AReindexRefusesADataAndIndexFileThatAreOneFile) {
  const struct {
    const char* name;
    bool hardLink;
    const char* dataLink;
    const char* indexLink;
  } cases[] = {
      {"both linked alike", false, "../store/T.DAT", "../store/T.DAT"},
      {"linked by an absolute and a relative link", false, "", "../store/T.DAT"},   // "": the target's own path
      {"the index a hard link of the data file", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Folders folders;
    const fs::path &store = folders.store, &office = folders.office;
    MakeToolFile((store / "T").string(), {.records = 5, .freeEvery = 0});
    fs::remove(store / "T.IX");
    const fs::path target = store / "T.DAT";
    if (c.hardLink) {
      fs::rename(target, office / "T.DAT");
      fs::create_hard_link(office / "T.DAT", office / "T.IX");
    } else {
      fs::create_symlink(*c.dataLink ? fs::path(c.dataLink) : target, office / "T.DAT");
      fs::create_symlink(c.indexLink, office / "T.IX");
    }
    const std::string t = (office / "T").string();
    const std::string before = BytesOf(office / "T.DAT");
    const std::set<std::string> storeBefore = NamesIn(store), officeBefore = NamesIn(office);

    const CommandRun reindex = RunTool("reindex " + t + " 8:0 4:1");
    EXPECT_EQ(reindex.status, 1) << reindex.output;
    EXPECT_NE(reindex.output.find("isam: reindex " + t + ": error 10215: "), std::string::npos) << reindex.output;
    EXPECT_NE(reindex.output.find(t + ".DAT and " + t + ".IX lead to one file ("), std::string::npos)
        << reindex.output;
    EXPECT_EQ(reindex.output.find("reindexed"), std::string::npos) << "no success is told";
    EXPECT_EQ(BytesOf(office / "T.DAT"), before);
    EXPECT_EQ(NamesIn(store), storeBefore);
    EXPECT_EQ(NamesIn(office), officeBefore);
    EXPECT_EQ(fs::is_symlink(office / "T.IX"), !c.hardLink);
  }
}
