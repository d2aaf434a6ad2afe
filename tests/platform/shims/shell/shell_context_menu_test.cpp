// The namespace's context menu: "Open" hands the item's path as its bytes to the opener, and
// "New Folder" on a folder makes "New Folder", then "New Folder (2)".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/user/menus/menu.h"
#include "tests/platform/shims/shell_test_lists.h"
#include "tests/support/shims/recording_opener.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// Tests reach a menu the way a shell view would: MenuOf asks the root folder for a child's menu
// object, Run invokes a command by number, and Texts flattens a filled menu into one string to
// compare. Each test has a fixture, and so a tree, of its own.
class ShellContextMenuTest : public ::testing::Test {
 protected:
  // The menu object of one child of the tree's root.
  TInterfacePtr<IContextMenu> MenuOf(const std::string& item) {
    // The list belongs to this method and has to last until GetUIObjectOf returns; it is freed
    // straight after.
    LPITEMIDLIST child = MakeList(item);
    LPCITEMIDLIST children[] = {child};
    TInterfacePtr<IInterface> object;
    RootFolderAt(tree_.Root())->GetUIObjectOf(nullptr, 1, children, IID_IContextMenu, nullptr, object);
    shell::TaskFree(child);
    return TInterfacePtr<IContextMenu>(Supports<IContextMenu>(object.get()));
  }
  static HRESULT Run(IContextMenu* menu, UINT offset) {
    CMINVOKECOMMANDINFO info{};
    info.cbSize = 36;
    // A verb can be a small integer in place of a string pointer. It is the command's offset from
    // the first id given to QueryContextMenu, not the menu id: 0 is Open and 1 is New Folder.
    info.lpVerb = reinterpret_cast<const char*>(std::uintptr_t{offset});
    return menu->InvokeCommand(&info);
  }
  static std::string Texts(HMENU menu) {
    std::string texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      // Each item becomes "text:id;", so one comparison covers the labels, their order and their
      // ids.
      texts += std::string(text) + ":" + std::to_string(GetMenuItemID(menu, i)) + ";";
    }
    return texts;
  }

  ShellTestTree tree_;
};

TEST_F(ShellContextMenuTest, AFolderOffersOpenAndNewFolderAndAFileOpenOnly) {
  TInterfacePtr<IContextMenu> folder = MenuOf(Item('D', "Reports")), file = MenuOf(Item('F', "a.txt"));
  ASSERT_TRUE(folder);
  ASSERT_TRUE(file);
  HMENU menu = CreatePopupMenu();
  // Ids count up from the first one passed: 10 + 0 for Open and 10 + 1 for New Folder. The result,
  // 2, is the number of ids used.
  EXPECT_EQ(folder->QueryContextMenu(menu, 0, 10, 0x7FFF, CMF_NORMAL), 2);
  EXPECT_EQ(Texts(menu), "Open:10;New Folder:11;");
  DestroyMenu(menu);
  menu = CreatePopupMenu();
  EXPECT_EQ(file->QueryContextMenu(menu, 0, 1, 0x7FFF, CMF_NORMAL), 1);
  EXPECT_EQ(Texts(menu), "Open:1;");
  DestroyMenu(menu);
  // A file's menu has offset 0 only, so offset 1 must fail and not fall back to Open.
  EXPECT_TRUE(FAILED(Run(file.get(), 1)));
}

TEST_F(ShellContextMenuTest, NewFolderTakesTheFirstFreeName) {
  TInterfacePtr<IContextMenu> menu = MenuOf(Item('D', "Reports"));
  EXPECT_EQ(Run(menu.get(), 1), S_OK);
  // The same menu object runs again, so the free name has to be looked for at each call and not
  // once when the menu is made.
  EXPECT_EQ(Run(menu.get(), 1), S_OK);
  struct stat st;
  EXPECT_EQ(stat((tree_ / "Reports/New Folder").c_str(), &st), 0);
  EXPECT_EQ(stat((tree_ / "Reports/New Folder (2)").c_str(), &st), 0);
  // Two runs make two folders, no more.
  EXPECT_NE(stat((tree_ / "Reports/New Folder (3)").c_str(), &st), 0);
}

TEST_F(ShellContextMenuTest, OpenHandsThePathToTheOpenerAsItsBytes) {
  RecordingOpener opener;
  const struct {
    std::string item;
    std::string path;
  } cases[] = {{Item('D', "เอกสาร"), tree_ / "เอกสาร"}, {Item('F', kOddName), tree_ / kOddName}};
  for (const auto& c : cases) {
    TInterfacePtr<IContextMenu> menu = MenuOf(c.item);
    CMINVOKECOMMANDINFO info{};
    info.cbSize = 36;
    // Here the verb goes by its name, the other form InvokeCommand has to accept beside the
    // offset.
    info.lpVerb = "open";
    EXPECT_EQ(menu->InvokeCommand(&info), S_OK);
    // The record starts with the number of arguments, so "1" shows that the path arrived whole as
    // a single one.
    EXPECT_EQ(opener.Recorded(), "1\n" + c.path + "\n");
  }
}

}  // namespace
