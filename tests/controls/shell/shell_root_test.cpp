// Roots over the temp desktop: every browse folder resolved or refused, typed custom paths, the
// setters' rollback and its silence afterwards, linked roots that do not echo.
#include "controls/shell/roots/kx_shell_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "controls/editors/masks/kx_edit_errors.h"
#include "platform/core/strings/cp874.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// A root that counts its resolutions and may run a hook inside them.
class TCountingShellRoot final : public TkxCustomShellRoot {
 public:
  TCountingShellRoot() : TkxCustomShellRoot(nullptr, nullptr) { OnChange = [this](TObject*) { ++changes; }; }
  // The base runs first, so the hook sees its work done while the setter or assignment that caused
  // the update is still under way.
  void NotifyRootUpdated() override {
    TkxCustomShellRoot::NotifyRootUpdated();
    ++updates;
    if (hook) hook();
  }
  std::string Bytes() const { return PidlBytes(Pidl()); }

  // Counts resolutions, while the counter below counts change events. The two differ: setting the
  // same folder again reports a change without resolving, and a failed setter reports none.
  int updates = 0;
  int changes = 0;
  std::function<void()> hook;
};

class ShellRootTest : public ::testing::Test {
 protected:
  // Bytes of an absolute list without terminator: the 'C' item, the 'R' item with the tree's path,
  // then the given items.
  std::string UnderRoot(std::initializer_list<std::pair<char, std::string>> items = {}) const {
    std::string bytes = ShellItem('C', "") + ShellItem('R', tree_.Root());
    for (const auto& [kind, name] : items) bytes += ShellItem(kind, name);
    return bytes;
  }
  std::u16string Native(const std::string& name) const { return Utf8ToUtf16(tree_ / name); }

  // The unit is declared first, so it outlives the tree. The tests keep their roots as locals,
  // which are gone before either.
  ScopedShellUnit unit_;
  ShellTestTree tree_;
};

TEST_F(ShellRootTest, EveryBrowseFolderResolvesOrIsRefusedWithTheOldRootKept) {
  // The temp desktop has its desktop folder, Computer and Home; every other folder is missing.
  const std::string profile = ShellItem('H', "");
  const struct {
    TkxBrowseFolder folder;
    std::string expected;   // "-" when the desktop lacks it
  } cases[] = {
      {bfAltStartup, "-"},
      {bfBitBucket, "-"},
      {bfCommonDesktopDirectory, "-"},
      {bfCommonDocuments, "-"},
      {bfCommonFavorites, "-"},
      {bfCommonPrograms, "-"},
      {bfCommonStartMenu, "-"},
      {bfCommonStartup, "-"},
      {bfCommonTemplates, "-"},
      {bfControls, "-"},
      {bfDesktop, ""},
      {bfDesktopDirectory, UnderRoot({{'D', "home"}, {'D', "Desktop"}})},
      {bfDrives, ShellItem('C', "")},
      {bfPrinters, "-"},
      {bfFavorites, "-"},
      {bfFonts, "-"},
      {bfHistory, "-"},
      {bfMyMusic, "-"},
      {bfMyPictures, "-"},
      {bfNetHood, "-"},
      {bfProfile, profile},
      {bfProgramFiles, "-"},
      {bfPrograms, "-"},
      {bfRecent, "-"},
      {bfStartMenu, "-"},
      {bfStartUp, "-"},
      {bfTemplates, "-"},
  };
  // Breaks the build when a browse folder is added without a row here; the one left out is
  // bfCustomPath, which needs a path as well.
  static_assert(std::size(cases) + 1 == kBrowseFolderCount, "every folder but the custom path");
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.folder));
    TCountingShellRoot root;
    // Each row starts from a new root that already holds the profile folder, so that a refusal has
    // a valid state to return to.
    root.SetBrowseFolder(bfProfile);
    // Forgets the change reported by the setup, so the counts below belong to the setter under
    // test.
    root.changes = 0;
    if (c.expected == "-") {
      EXPECT_THROW(root.SetBrowseFolder(c.folder), EkxEditError);
      EXPECT_EQ(root.BrowseFolder(), bfProfile);
      EXPECT_EQ(root.Bytes(), profile);
      EXPECT_TRUE(root.IsValid());
      EXPECT_EQ(root.changes, 0);
      // The flag must be down again even though the setter was left by an exception.
      EXPECT_FALSE(root.RootChanging());
    } else {
      root.SetBrowseFolder(c.folder);
      EXPECT_EQ(root.Bytes(), c.expected);
      EXPECT_TRUE(root.IsValid());
      EXPECT_NE(root.ShellFolder(), nullptr);
      // This holds for the bfProfile row too, where the folder is set to the value it already has.
      EXPECT_EQ(root.changes, 1);
      ASSERT_NE(root.Folder(), nullptr);
      // Compares the pointers, not the bytes: the folder refers to the root's own list and holds
      // no copy.
      EXPECT_EQ(root.Folder()->AbsolutePidl(), root.Pidl());
    }
  }
}

TEST_F(ShellRootTest, CustomPathsResolveOnlyUnderTheCustomFolderAndRollBackOnFailure) {
  TCountingShellRoot root;
  root.SetBrowseFolder(bfCustomPath);
  EXPECT_EQ(root.Bytes(), "") << "an empty custom path is the desktop";
  root.SetCustomPath(Native("Data"));
  EXPECT_EQ(root.Bytes(), UnderRoot({{'D', "Data"}}));
  EXPECT_EQ(root.ParsingName(), Native("Data"));
  EXPECT_EQ(root.Attributes(), SFGAO_FOLDER | SFGAO_BROWSABLE | SFGAO_FILESYSTEM | SFGAO_CANRENAME);
  ASSERT_NE(root.Folder(), nullptr);
  // The relative list is the last item alone, while the absolute one also has the 'C' and 'R'
  // items before it.
  EXPECT_EQ(PidlBytes(root.Folder()->RelativePidl()), ShellItem('D', "Data"));

  // Remembered before the failing call, since a setter that rolls back must report no change.
  const int changes = root.changes;
  EXPECT_THROW(root.SetCustomPath(Native("missing")), EkxEditError);
  EXPECT_EQ(root.CustomPath(), Native("Data"));
  EXPECT_EQ(root.Bytes(), UnderRoot({{'D', "Data"}}));
  EXPECT_EQ(root.changes, changes);

  root.SetBrowseFolder(bfProfile);
  // Taken after the switch to the profile folder, so only a resolution caused by the next call
  // could raise it.
  const int updates = root.updates;
  root.SetCustomPath(Native("missing"));
  EXPECT_EQ(root.CustomPath(), Native("missing")) << "stored, not resolved";
  EXPECT_EQ(root.updates, updates);
  // One change comes from the browse folder and one from the custom path. The path is reported
  // although it was only stored.
  EXPECT_EQ(root.changes, changes + 2);
  EXPECT_EQ(root.Bytes(), ShellItem('H', ""));
}

TEST_F(ShellRootTest, TheSameBrowseFolderResolvesAgainOnlyWithoutAList) {
  TCountingShellRoot root;
  // A new root has no list at all, which is different from the desktop's empty list that it gets
  // next.
  EXPECT_EQ(root.Pidl(), nullptr);
  root.SetBrowseFolder(bfDesktop);
  EXPECT_EQ(root.updates, 1);
  EXPECT_EQ(root.Bytes(), "");
  root.SetBrowseFolder(bfDesktop);
  // The empty list counts as a list, so the second call resolves nothing. It still reports a
  // change, which brings that count to 2.
  EXPECT_EQ(root.updates, 1);
  EXPECT_EQ(root.changes, 2);
}

TEST_F(ShellRootTest, AFailedChangeLeavesLaterValidationsSilentAndRaisesTheFirstFailure) {
  // The folder must exist while the path is set and vanish afterwards. Only then does returning to
  // the old value fail as well.
  std::filesystem::create_directory(tree_ / "gone");
  TCountingShellRoot root;
  root.SetBrowseFolder(bfCustomPath);
  root.SetCustomPath(Native("gone"));
  std::filesystem::remove(tree_ / "gone");

  // The old value fails too: the root is left invalid, and the error is the setter's.
  EXPECT_THROW(root.SetCustomPath(Native("missing")), EkxEditError);
  // The setting goes back to the old path even though that path no longer resolves; only the list
  // is lost.
  EXPECT_EQ(root.CustomPath(), Native("gone"));
  EXPECT_FALSE(root.IsValid());
  EXPECT_EQ(root.Pidl(), nullptr);
  EXPECT_FALSE(root.RootChanging());

  // Window creation validates silently.
  EXPECT_NO_THROW(root.CheckRoot());
  EXPECT_FALSE(root.IsValid());
  EXPECT_EQ(root.ValidShellFolder(), nullptr);

  TCountingShellRoot source;
  source.SetBrowseFolder(bfDrives);
  TCountingShellRoot failing;
  failing.SetBrowseFolder(bfCustomPath);
  // Set before the rename, because the setter would refuse a missing folder. Afterwards the root
  // carries settings that no longer resolve, and assigning from it has to fail.
  failing.SetCustomPath(Native("Reports"));
  std::filesystem::rename(tree_ / "Reports", tree_ / "Moved");
  TCountingShellRoot target;
  target.SetBrowseFolder(bfProfile);
  EXPECT_THROW(target.Assign(&failing), EkxEditError);
  // The failed assignment must leave the target with its own folder, custom path and list.
  EXPECT_EQ(target.BrowseFolder(), bfProfile);
  EXPECT_EQ(target.CustomPath(), u"");
  EXPECT_EQ(target.Bytes(), ShellItem('H', ""));
  EXPECT_FALSE(target.RootChanging());
  // A second assignment from a good root shows that the failure left no state behind that would
  // block later changes.
  target.Assign(&source);
  EXPECT_EQ(target.Bytes(), ShellItem('C', ""));
}

TEST_F(ShellRootTest, LinkedRootsTakeEachOtherOverWithoutEchoing) {
  TCountingShellRoot profile, drives, linked;
  profile.SetBrowseFolder(bfProfile);
  drives.SetBrowseFolder(bfDrives);
  // Taking over a root makes the linked one resolve; an echo from inside is ignored.
  linked.hook = [&] { linked.AssignLinked(&drives); };
  linked.AssignLinked(&profile);
  EXPECT_EQ(linked.Bytes(), ShellItem('H', ""));
  EXPECT_EQ(linked.changes, 0) << "no change reported while taking over";
  EXPECT_FALSE(linked.Updating());
  // The hook is removed before the last step, so the change counted there comes from NotifyChange
  // alone.
  linked.hook = nullptr;
  // Reporting works again once the takeover is over.
  linked.NotifyChange();
  EXPECT_EQ(linked.changes, 1);
}

}  // namespace
