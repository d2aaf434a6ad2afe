// The namespace's drag and drop: items render as dropped files (CF_HDROP), and a writable folder's
// target copies or moves them in without ever replacing an entry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/shims/ole/format_enumerator.h"
#include "platform/shims/shell/shell_drop_target.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/messages/message_ids.h"
#include "tests/platform/shims/shell_test_lists.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// lstat does not follow links, so a link counts as an entry even when what it points to is gone.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The helpers cover both ends of a drop. UIObject gets data objects and targets from the
// namespace, Files makes data as another program would offer it, and Drop plays the source's part
// against a target. The tests then compare the answered effect with what is on disk.
class ShellDropTargetTest : public ::testing::Test {
 protected:
  TInterfacePtr<IShellFolder> RootFolder() { return RootFolderAt(tree_.Root()); }
  // The root folder's UI object of its children (item bytes), nullptr when refused.
  template <class I>
  TInterfacePtr<I> UIObject(const std::vector<std::string>& items, const IID& iid) {
    // The lists are owned here and the children are only a const view of the same pointers, so the
    // lists are freed once, after GetUIObjectOf has returned.
    std::vector<LPITEMIDLIST> lists;
    for (const std::string& item : items) lists.push_back(MakeList(item));
    std::vector<LPCITEMIDLIST> children(lists.begin(), lists.end());
    TInterfacePtr<IInterface> object;
    RootFolder()->GetUIObjectOf(nullptr, UINT(children.size()), children.data(), iid, nullptr, object);
    for (LPITEMIDLIST list : lists) shell::TaskFree(list);
    return TInterfacePtr<I>(Supports<I>(object.get()));
  }
  // Drops the data on the target; the effect it did.
  static DWORD Drop(IDropTarget* target, IDataObject* data, DWORD keys, DWORD allowed) {
    DWORD effect = allowed;
    EXPECT_EQ(target->DragEnter(data, keys, POINTL{0, 0}, &effect), S_OK);
    // DragEnter has overwritten the variable with its answer, so the allowed effects are put back;
    // otherwise Drop would see only the effect chosen on entry.
    effect = allowed;
    EXPECT_EQ(target->Drop(data, keys, POINTL{0, 0}, &effect), S_OK);
    return effect;
  }
  static TInterfacePtr<IDataObject> Files(const std::vector<std::string>& paths) {
    std::vector<std::u16string> wide;
    for (const std::string& path : paths) wide.push_back(Utf8ToUtf16(path));
    return TExternalDataObject::ForFiles(std::move(wide));
  }

  ShellTestTree tree_;
};

TEST_F(ShellDropTargetTest, ItemsRenderAsDroppedFilesWithTheirNativePaths) {
  TInterfacePtr<IDataObject> data = UIObject<IDataObject>({Item('F', "a.txt"), Item('D', "เอกสาร")}, IID_IDataObject);
  ASSERT_TRUE(data);
  const FORMATETC format = GlobalFormat(CF_HDROP);
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&format, &medium), S_OK);
  // This check stops the test before the loop, which reads exactly the files 0 and 1.
  ASSERT_EQ(DragQueryFileW(medium.hGlobal, 0xFFFFFFFF, nullptr, 0), 2u);
  std::vector<std::string> paths;
  for (UINT i = 0; i < 2; ++i) {
    char16_t path[512];
    DragQueryFileW(medium.hGlobal, i, path, 512);
    paths.push_back(Utf16ToUtf8(path));
  }
  ReleaseStgMedium(&medium);
  // The paths must come in the order the items were given, with the Thai name unharmed by the trip
  // through UTF-16.
  EXPECT_EQ(paths, (std::vector<std::string>{tree_ / "a.txt", tree_ / "เอกสาร"}));
}

TEST_F(ShellDropTargetTest, OnlyWritableFoldersOfferATarget) {
  EXPECT_TRUE(UIObject<IDropTarget>({Item('D', "Reports")}, IID_IDropTarget));
  EXPECT_FALSE(UIObject<IDropTarget>({Item('F', "a.txt")}, IID_IDropTarget));
  TInterfacePtr<IInterface> own;
  // A folder's own target, for drops on its background, comes from CreateViewObject; the target of
  // a child inside it comes from GetUIObjectOf.
  EXPECT_EQ(RootFolder()->CreateViewObject(nullptr, IID_IDropTarget, own), S_OK);
  EXPECT_TRUE(Supports<IDropTarget>(own.get()));
  if (geteuid() != 0) {   // root writes anywhere
    chmod((tree_ / "Reports").c_str(), 0555);
    EXPECT_FALSE(UIObject<IDropTarget>({Item('D', "Reports")}, IID_IDropTarget));
    // Entries cannot be removed from a folder without write permission, so the mode is put back
    // before the test ends.
    chmod((tree_ / "Reports").c_str(), 0755);
  }
}

TEST_F(ShellDropTargetTest, EffectFollowsShiftAndWhatTheSourceAllowsAndNeverLinks) {
  TInterfacePtr<IDropTarget> target = shell::MakeFolderDropTarget(tree_ / "Reports");
  ASSERT_TRUE(target);
  // Copy is the default, Shift asks for a move, and Ctrl with Shift copies again. What the source
  // allows outranks the keys: with only a move allowed the answer is a move without Shift, and
  // with only a copy allowed Shift still copies. A link alone, or data without files, gives none.
  const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  const struct {
    bool files;
    DWORD keys, allowed, effect;
  } cases[] = {
      {true, MK_LBUTTON, all, DROPEFFECT_COPY},
      {true, MK_LBUTTON | MK_SHIFT, all, DROPEFFECT_MOVE},
      {true, MK_LBUTTON | MK_SHIFT | MK_CONTROL, all, DROPEFFECT_COPY},
      {true, MK_LBUTTON, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
      {true, MK_LBUTTON | MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_COPY},
      {true, MK_LBUTTON, DROPEFFECT_LINK, DROPEFFECT_NONE},
      {false, MK_LBUTTON, all, DROPEFFECT_NONE},
  };
  TInterfacePtr<IDataObject> files = Files({tree_ / "a.txt"}), text = TExternalDataObject::ForText(u"a.txt");
  for (const auto& c : cases) {
    DWORD effect = c.allowed;
    EXPECT_EQ(target->DragEnter(c.files ? files.get() : text.get(), c.keys, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, c.effect) << c.keys << " " << c.allowed;
    // DragOver is not handed the data object, so the same answer here shows that the target
    // remembers from DragEnter whether there are files. The allowed effects are set afresh because
    // DragEnter replaced them.
    effect = c.allowed;
    EXPECT_EQ(target->DragOver(c.keys, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, c.effect) << c.keys << " " << c.allowed;
    // Leaving ends this drag, so the next case enters with nothing carried over from its data.
    EXPECT_EQ(target->DragLeave(), S_OK);
  }
}

TEST_F(ShellDropTargetTest, CopiesTwoFilesMovesOneAndKeepsBothSidesOfAClash) {
  TInterfacePtr<IDropTarget> reports = UIObject<IDropTarget>({Item('D', "Reports")}, IID_IDropTarget);
  ASSERT_TRUE(reports);
  WriteRawFile(tree_ / "a.txt", "aaa");
  const DWORD both = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  // Without Shift the drop copies: the folder arrives with everything in it, and both sources are
  // still there afterwards.
  EXPECT_EQ(Drop(reports.get(), Files({tree_ / "a.txt", tree_ / "Data"}).get(), MK_LBUTTON, both), DROPEFFECT_COPY);
  EXPECT_EQ(ReadRawFile(tree_ / "Reports/a.txt"), "aaa");
  EXPECT_TRUE(Exists(tree_ / "Reports/Data/Sub"));
  EXPECT_TRUE(Exists(tree_ / "Reports/Data/d.txt"));
  EXPECT_TRUE(Exists(tree_ / "a.txt"));
  EXPECT_TRUE(Exists(tree_ / "Data/d.txt"));

  // The name r.csv now exists on both sides with different contents, while B.TXT has no
  // counterpart in Reports and is free to move.
  WriteRawFile(tree_ / "Data/r.csv", "new");
  WriteRawFile(tree_ / "Reports/r.csv", "old");
  // The answer is a move although only B.TXT can go; the clashing file stays where it was and the
  // one in Reports keeps its contents.
  EXPECT_EQ(Drop(reports.get(), Files({tree_ / "Data/r.csv", tree_ / "B.TXT"}).get(), MK_LBUTTON | MK_SHIFT, both),
            DROPEFFECT_MOVE);
  EXPECT_EQ(ReadRawFile(tree_ / "Reports/r.csv"), "old");
  EXPECT_EQ(ReadRawFile(tree_ / "Data/r.csv"), "new");
  EXPECT_TRUE(Exists(tree_ / "Reports/B.TXT"));
  EXPECT_FALSE(Exists(tree_ / "B.TXT"));
}

TEST_F(ShellDropTargetTest, AFolderIsNeverDroppedIntoItselfOrBelowItself) {
  // The result counts the entries transferred, so a refusal is 0. The last argument asks for a
  // move when true; both ways are refused, for the folder itself and for one below it.
  EXPECT_EQ(shell::TransferIntoFolder({tree_ / "Data"}, tree_ / "Data", false), 0u);
  EXPECT_EQ(shell::TransferIntoFolder({tree_ / "Data"}, tree_ / "Data/Sub", true), 0u);
  EXPECT_FALSE(Exists(tree_ / "Data/Data"));
  EXPECT_FALSE(Exists(tree_ / "Data/Sub/Data"));
  EXPECT_TRUE(Exists(tree_ / "Data/d.txt"));
}

TEST_F(ShellDropTargetTest, AMoveToAnotherFileSystemCopiesThenRemovesTheSource) {
  struct stat tmp, shm;
  // A rename cannot cross file systems, so the copying path is reached only when the two device
  // numbers differ. With both folders on one device the test would pass without running it, so it
  // is skipped.
  if (stat(tree_.Root().c_str(), &tmp) != 0 || stat("/dev/shm", &shm) != 0 || tmp.st_dev == shm.st_dev ||
      access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second writable file system";
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char other[] = "/dev/shm/shell-drop-XXXXXX";
  ASSERT_NE(mkdtemp(other), nullptr);
  WriteRawFile(tree_ / "Data/Sub/deep.txt", "deep");
  // The link's text is relative; it has to arrive as a link with that same text, not as a copy of
  // d.txt.
  symlink("d.txt", (tree_ / "Data/to-d").c_str());
  EXPECT_EQ(shell::TransferIntoFolder({tree_ / "Data"}, other, true), 1u);
  const std::string moved = std::string(other) + "/Data";
  EXPECT_EQ(ReadRawFile(moved + "/Sub/deep.txt"), "deep");
  char link[64] = {};
  // readlink adds no terminator. The zeroed buffer and the byte held back keep the text
  // terminated, and 5 is the length of "d.txt".
  EXPECT_EQ(readlink((moved + "/to-d").c_str(), link, sizeof link - 1), 5);
  EXPECT_STREQ(link, "d.txt");
  EXPECT_FALSE(Exists(tree_ / "Data"));
  // The way back crosses the file systems too, and it empties the temporary folder: rmdir below
  // removes only an empty one.
  EXPECT_EQ(shell::TransferIntoFolder({moved}, tree_.Root(), true), 1u);
  rmdir(other);
  EXPECT_TRUE(Exists(tree_ / "Data/Sub/deep.txt"));
}

}  // namespace
