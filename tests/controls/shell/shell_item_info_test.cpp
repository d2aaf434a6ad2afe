// Items of the temp desktop's folder: the basic step at once with placeholder icons, the full
// step once (attributes, real icons), a renamed item loaded again, and two threads loading one
// item without a race.
#include "controls/shell/items/kx_shell_item_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/strings/cp874.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

class ShellItemInfoTest : public ::testing::Test {
 protected:
  // The caller owns the result. The item list is freed as soon as the constructor returns, so
  // every later use of the item in these tests relies on it not needing the caller's list.
  TkxShellItemInfo* Make(char kind, const std::string& name) {
    PItemIdList item = PidlOf(ShellItem(kind, name));
    auto* info = new TkxShellItemInfo(root_.ShellFolder(), item, root_.Pidl());
    PidlFree(item);
    return info;
  }

  ScopedShellUnit unit_;
  ShellTestTree tree_;
  TTestShellRoot root_{ShellItem('C', "") + ShellItem('R', tree_.Root())};
};

TEST_F(ShellItemInfoTest, TheBasicStepShowsPlaceholdersAndTheFullStepTheShellsAnswers) {
  const struct {
    char kind;
    std::string name;
    bool folder, hidden, link;
  } cases[] = {
      {'D', "Data", true, false, false},
      {'F', "a.txt", false, false, false},
      {'D', ".cache", true, true, false},
      {'d', "link", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TkxShellItemInfo> info(Make(c.kind, c.name));
    EXPECT_EQ(info->Name(), Utf8ToUtf16(c.name));
    EXPECT_TRUE(info->Initialized());
    EXPECT_FALSE(info->Fetched());
    // Taken before LoadInfo, so it holds what the constructor alone found out: a folder is
    // presumed to have sub-items, and the icon is one of the two placeholders.
    TkxShellItemFields basic = info->Fields();
    EXPECT_EQ(basic.IsFolder, c.folder);
    EXPECT_EQ(basic.HasSubItems, c.folder);
    EXPECT_EQ(basic.IconIndex, c.folder ? DummyFolderIconIndex() : DummyFileIconIndex());
    // The full list is the folder's list followed by the item's own; Folder()->RelativePidl()
    // gives the last part alone.
    EXPECT_EQ(PidlBytes(info->FullPidl()), PidlBytes(root_.Pidl()) + ShellItem(c.kind, c.name));
    EXPECT_EQ(PidlBytes(info->Folder()->RelativePidl()), ShellItem(c.kind, c.name));

    info->LoadInfo(root_.ShellFolder(), root_.Pidl());
    EXPECT_TRUE(info->Fetched());
    EXPECT_FALSE(info->Fetching());
    const TkxShellItemFields full = info->Fields();
    EXPECT_TRUE(full.IsFileSystem);
    EXPECT_TRUE(full.CanRename);
    EXPECT_EQ(full.CanDrop, c.folder);
    EXPECT_EQ(full.IsHidden, c.hidden);
    EXPECT_EQ(full.IsLink, c.link);
    // Counted from 0, with -1 for no overlay; the list view's item state counts from 1, so the
    // same link shows there as overlay 2.
    EXPECT_EQ(full.OverlayIndex(), c.link ? 1 : -1);
    // Folders must have a different icon when open, and files the same one for both.
    EXPECT_EQ(full.IconIndex == full.OpenIconIndex, !c.folder);
  }
}

TEST_F(ShellItemInfoTest, ARenamedItemIsLoadedAgainAndKeepsItsName) {
  std::unique_ptr<TkxShellItemInfo> info(Make('F', "a.txt"));
  info->LoadInfo(root_.ShellFolder(), root_.Pidl());
  // Renamed on disk first, because ReplacePidl loads the item again at once and the new list has
  // to name a file that exists.
  std::filesystem::rename(tree_ / "a.txt", tree_ / "renamed");
  PItemIdList renamed = PidlOf(ShellItem('F', "renamed"));
  info->ReplacePidl(root_.ShellFolder(), root_.Pidl(), renamed);
  PidlFree(renamed);
  EXPECT_EQ(PidlBytes(info->Pidl()), ShellItem('F', "renamed"));
  // No LoadInfo call is needed after ReplacePidl.
  EXPECT_TRUE(info->Fetched());
  EXPECT_EQ(info->Name(), u"a.txt");
  // Only Pidl() follows the replacement. Name() and FullPidl() still say "a.txt", so neither tells
  // where the file is now.
  EXPECT_EQ(PidlBytes(info->FullPidl()), PidlBytes(root_.Pidl()) + ShellItem('F', "a.txt"));
}

TEST_F(ShellItemInfoTest, TwoThreadsLoadingOneItemLeaveItLoadedOnce) {
  // A new item each round, since one already loaded would leave the threads nothing to compete
  // for.
  for (int round = 0; round < 50; ++round) {
    std::unique_ptr<TkxShellItemInfo> info(Make('D', "Data"));
    std::thread worker([&] { info->LoadInfo(root_.ShellFolder(), root_.Pidl()); });
    info->LoadInfo(root_.ShellFolder(), root_.Pidl());
    // Read while the worker may still be inside LoadInfo. Only IsFolder is checked from this copy,
    // as the basic step already sets it; CanDrop comes with the full step and is checked after the
    // join.
    const TkxShellItemFields seen = info->Fields();
    worker.join();
    EXPECT_TRUE(info->Fetched());
    EXPECT_TRUE(seen.IsFolder);
    EXPECT_TRUE(info->Fields().CanDrop);
  }
}

}  // namespace
