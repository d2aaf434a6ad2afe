// The temporary folders of tests that hand their folder to another user (a child under another
// user id, a print spooler's helpers): made where every user reaches them whatever TMPDIR is, as
// when TMPDIR is a folder only its owner may enter (what `mktemp -d` makes).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(TempFolderReach, AFolderForEveryUserLiesWhereEveryUserReachesItWhateverTmpdirIs) {
  const TempFolder outer(TempReach::EveryUser);
  const std::string open = outer / "open", closed = outer / "closed", file = outer / "file";
  fs::create_directories(closed + "/inner");
  fs::create_directory(open);
  WriteRawFile(file, "x");
  ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
  const struct {
    std::string folder;
    bool reached;
  } folders[] = {{outer.Path(), true}, {open, true},   {closed, false}, {closed + "/inner", false},
                 {file, false},        {outer / "none", false}};
  for (const auto& f : folders) EXPECT_EQ(EveryUserReaches(f.folder), f.reached) << f.folder;

  for (const std::string& tmpdir : {open, closed}) {
    const ScopedEnv run("TMPDIR", tmpdir);
    const TempFolder own, shared(TempReach::EveryUser);
    EXPECT_EQ(fs::path(own.Path()).parent_path(), tmpdir) << "its owner's stays under TMPDIR";
    EXPECT_EQ(fs::path(shared.Path()).parent_path() == tmpdir, tmpdir == open) << tmpdir;
    EXPECT_TRUE(EveryUserReaches(shared.Path())) << shared.Path();
    const fs::perms writes = fs::status(MakeFolderEveryUserWrites(shared / "a/tmp")).permissions();
    EXPECT_EQ(writes, fs::perms::all | fs::perms::sticky_bit) << "as /tmp is";
  }
}

}  // namespace
