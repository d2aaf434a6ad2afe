// Typed paths to lists from a view's root over a temp tree: every form, each name to its own
// entry ("Data" and "DATA"), ignoring case only when nothing matches; lists back to paths and
// names; children under the views' filters; the special-folder table.
#include "controls/shell/kx_shell_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/shell/kx_shell_controls.h"
#include "controls/shell/kx_shell_special_folders.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/shell/shell_icons.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

class ShellPathsTest : public ::testing::Test {
 protected:
  // Gives item bytes without the terminator, the same form PidlBytes returns, so expected and
  // actual lists compare as strings. The list starts with the 'C' item, then the 'R' item that
  // carries the temp tree's path, then one item for each pair.
  std::string UnderRoot(std::initializer_list<std::pair<char, std::string>> items = {}) const {
    std::string bytes = ShellItem('C', "") + ShellItem('R', tree_.Root());
    for (const auto& [kind, name] : items) bytes += ShellItem(kind, name);
    return bytes;
  }
  // Copies the bytes out before freeing the list, so a test never owns one. A path that finds
  // nothing gives "-", while the desktop's own empty list gives "". The default filter 7 lets
  // folders, files and hidden entries through.
  std::string ToPidl(const std::u16string& path, ShellViewFilter filter = 7, bool mustLieUnderRoot = false) {
    PItemIdList list = ShellPathToPidl(path, root_, filter, mustLieUnderRoot);
    std::string bytes = PidlBytes(list);
    PidlFree(list);
    return bytes;
  }
  static std::u16string Wide(const std::string& utf8) { return Utf8ToUtf16(utf8); }

  // The order of these three members matters. The root's initializer reads the tree's path and
  // allocates a list, so the unit and the tree must exist first; destruction runs in reverse, and
  // the root goes while the unit is still up.
  ScopedShellUnit unit_;
  ShellTestTree tree_;
  TTestShellRoot root_{UnderRoot()};
};

TEST_F(ShellPathsTest, TypedPathsKeepTheirCaseAndIgnoreItOnlyWhenNothingMatches) {
  // The table must stand before the rows run, because "Desktop" is found by its special-folder
  // name and leads to home/Desktop, not to an entry directly under the root.
  BuildSpecialFolderTable();
  // Two folders whose names differ only in case. Each must be reached by its exact spelling, so a
  // lookup that ignored case from the start would mix them up.
  const std::string data = UnderRoot({{'D', "Data"}}), upper = UnderRoot({{'D', "DATA"}});
  const std::string desktopFolder = UnderRoot({{'D', "home"}, {'D', "Desktop"}});
  const struct {
    std::u16string path;
    // "-" means no list was found and "" means the desktop itself. An empty typed path gives the
    // root's own list instead.
    std::string expected;
  } cases[] = {
      {u"Data", data},
      {u"DATA", upper},
      {u"reports", UnderRoot({{'D', "Reports"}})},
      {u"Data\\Sub", UnderRoot({{'D', "Data"}, {'D', "Sub"}})},
      {Wide(tree_ / "Data"), data},
      {Wide(tree_ / "DATA/"), upper},
      {u"C:\\Data", data},
      {u"C:\\DATA", upper},
      {u"c:\\REPORTS\\", UnderRoot({{'D', "Reports"}})},
      {Wide("C:\\เอกสาร"), UnderRoot({{'D', "เอกสาร"}})},
      {std::u16string(kShellRootPathPrefix) + u"\\Data\\Sub", UnderRoot({{'D', "Data"}, {'D', "Sub"}})},
      {std::u16string(kShellRootPathPrefix) + u"\\data", upper},
      {std::u16string(kShellDesktopPathPrefix) + u"\\Computer\\" + Wide(tree_.Root()) + u"\\Data", data},
      {std::u16string(kShellDesktopPathPrefix), ""},
      {std::u16string(kShellRootPathPrefix), ""},
      {u"Desktop", desktopFolder},   // a special folder by its name
      {u"DESKTOP", desktopFolder},
      {u"D:x", "-"},
      {u"Nowhere", "-"},
      {u"", UnderRoot()},
  };
  // "reports" has no exact match and falls back to "Reports". "data" under the root prefix matches
  // neither spelling exactly, and the fallback settles on "DATA".
  for (const auto& c : cases) EXPECT_EQ(ToPidl(c.path), c.expected) << Utf16ToUtf8(c.path);
  // Hidden entries and files only where the filter lets them through.
  EXPECT_EQ(ToPidl(u".cache", svfFolders), "-");
  // The hidden bit only adds to the folder bit: the same name was refused one check earlier with
  // svfFolders alone.
  EXPECT_EQ(ToPidl(u".cache", svfFolders | svfHidden), UnderRoot({{'D', ".cache"}}));
  // A file that does exist is still refused when the filter asks for folders only.
  EXPECT_EQ(ToPidl(u"a.txt", svfFolders), "-");
  // Outside the root.
  EXPECT_EQ(ToPidl(u"/", 7, false), ShellItem('C', "") + ShellItem('R', "/"));
  // "/" lies above the tree's root, so the last argument turns a list that was found one line
  // earlier into none.
  EXPECT_EQ(ToPidl(u"/", 7, true), "-");
  // The drive form leads into the tree, so it passes the same demand that "/" fails.
  EXPECT_EQ(ToPidl(u"C:\\Data", 7, true), data);
  FreeSpecialFolderTable();
}

TEST_F(ShellPathsTest, ListsComeBackToThePathsAndNamesThatFindThem) {
  const struct {
    std::string items;
    std::string name;   // UTF-8 of the code page 874 display name (an escape as its C1 control)
    bool folder;
  } cases[] = {
      {UnderRoot({{'D', "Data"}}), "Data", true},
      {UnderRoot({{'D', "DATA"}}), "DATA", true},
      {UnderRoot({{'D', "เอกสาร"}}), "เอกสาร", true},
      {UnderRoot({{'D', "café"}}), Cp874ToUtf8(kCafe), true},
      {UnderRoot({{'F', kOddName}}), Cp874ToUtf8(kOddShown), false},
  };
  for (const auto& c : cases) {
    PItemIdList list = PidlOf(c.items);
    // The path taken from the list is typed back in below and must give the same bytes. This is
    // the round trip that keeps "Data" and "DATA" apart, and names that do not survive as plain
    // text too.
    const std::u16string path = PidlFileSystemPath(list);
    // The flag picks the form: true asks for the parsing text, which for a file system item equals
    // its path, and false for the bare display name.
    EXPECT_EQ(PidlDisplayText(list, true), path);
    EXPECT_EQ(PidlDisplayText(list, false), Wide(c.name));
    EXPECT_EQ(ToPidl(path), c.items) << c.name;
    EXPECT_TRUE(PidlIsValid(list));
    EXPECT_EQ(PidlIsFolder(list), c.folder) << c.name;
    PidlFree(list);
  }
  // A virtual item has no path; its parsing text is its names from the desktop.
  PItemIdList computer = PidlOf(ShellItem('C', ""));
  EXPECT_EQ(PidlFileSystemPath(computer), u"");
  EXPECT_EQ(PidlDisplayText(computer, true), u"Computer");
  PidlFree(computer);
  // PidlOf only copies bytes and looks nothing up, so it can build a well-formed list for an entry
  // that the tree does not have.
  PItemIdList gone = PidlOf(UnderRoot({{'F', "gone.txt"}}));
  EXPECT_FALSE(PidlIsValid(gone));
  PidlFree(gone);
}

TEST_F(ShellPathsTest, ChildrenUnderTheViewFilters) {
  const struct {
    std::string item;
    // The filter is a sum of bits: 2 asks for folders, 3 adds files to them and 6 adds hidden
    // entries instead. "Reports" holds only files, so it has children under 3 alone.
    bool folders, all, foldersAndHidden;   // filters 2, 3 and 6
  } cases[] = {
      {"Data", true, true, true},
      {"DATA", false, false, false},
      {"Reports", false, true, false},   // files only
      {"link", true, true, true},
      {"a.txt", false, false, false},
  };
  for (const auto& c : cases) {
    // The kind letter is part of the item's bytes, so the link and the text file need their own
    // letters for the list to name the right entry.
    const char kind = c.item == "link" ? 'd' : c.item == "a.txt" ? 'F' : 'D';
    PItemIdList list = PidlOf(UnderRoot({{kind, c.item}}));
    // The parent is the root's folder, while the list handed over with it is the absolute one that
    // starts at the desktop.
    IShellFolder* parent = root_.ShellFolder();
    EXPECT_EQ(ShellItemHasChildren(parent, list, ShellFilterToEnumFlags(2)), c.folders) << c.item;
    EXPECT_EQ(ShellItemHasChildren(parent, list, ShellFilterToEnumFlags(3)), c.all) << c.item;
    EXPECT_EQ(ShellItemHasChildren(parent, list, ShellFilterToEnumFlags(6)), c.foldersAndHidden) << c.item;
    PidlFree(list);
  }
  // 7 is 1 + 2 + 4, and each bit turns into one enumeration flag.
  EXPECT_EQ(ShellFilterToEnumFlags(7), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
  EXPECT_TRUE(ShellItemPassesFilter(svfFolders, SFGAO_FOLDER));
  // A hidden folder needs the hidden bit as well as the folder bit.
  EXPECT_FALSE(ShellItemPassesFilter(svfFolders, SFGAO_FOLDER | SFGAO_HIDDEN));
  // Attributes of 0 describe a visible file. The hidden bit does not let files in by itself, so
  // the filter refuses it.
  EXPECT_FALSE(ShellItemPassesFilter(svfFolders | svfHidden, 0));
  EXPECT_TRUE(ShellItemPassesFilter(svfNonFolders | svfHidden, SFGAO_HIDDEN));
}

TEST_F(ShellPathsTest, TheSpecialFolderTableHoldsWhatThisDesktopHas) {
  BuildSpecialFolderTable();
  const TkxSpecialFolderTable& table = SpecialFolderTable();
  // A reference into the shared table, whose lists the table owns. It must not be used for its
  // list once the table has been freed, which is why the last check asks for the table again.
  const TkxShellSpecialFolderInfoTableItem& documents = table[CSIDL_PERSONAL];
  ASSERT_NE(documents.Pidl, nullptr);
  EXPECT_EQ(PidlBytes(documents.Pidl), UnderRoot({{'D', "home"}, {'D', "เอกสาร"}}));
  EXPECT_EQ(documents.DisplayName, Wide("เอกสาร"));
  // Thai letters have no case, so the upper-case name equals the name. The path below also
  // contains the temp folder's Latin letters and has to go through ShellUpperCase.
  EXPECT_EQ(documents.UpperDisplayName, Wide("เอกสาร"));
  EXPECT_EQ(documents.UpperPath, ShellUpperCase(Wide(tree_ / "home/เอกสาร")));
  EXPECT_EQ(documents.Attributes, SFGAO_FOLDER);
  // A folder this desktop lacks keeps its slot with a null list and empty texts, so indexing by
  // its number still works.
  const TkxShellSpecialFolderInfoTableItem& music = table[CSIDL_MYMUSIC];
  EXPECT_EQ(music.Pidl, nullptr);
  EXPECT_TRUE(music.DisplayName.empty() && music.UpperPath.empty() && music.Attributes == 0);
  // Computer is virtual: it has a display name but no file system path, hence the empty text in
  // the next check.
  EXPECT_EQ(table[CSIDL_DRIVES].DisplayName, u"Computer");
  EXPECT_EQ(table[CSIDL_DRIVES].UpperPath, u"");
  // The desktop's list is empty but not null; a null one would read "-".
  EXPECT_EQ(PidlBytes(table[CSIDL_DESKTOP].Pidl), "");
  FreeSpecialFolderTable();
  EXPECT_EQ(SpecialFolderTable()[CSIDL_PERSONAL].Pidl, nullptr);
}

TEST_F(ShellPathsTest, TheDummyIconsAreTheFolderTextFileAndOpenFolderIcons) {
  SHFILEINFOA text{};
  // SHGFI_USEFILEATTRIBUTES makes the lookup go by the name and the given attributes, so no
  // notes.txt needs to exist.
  SHGetFileInfoA("notes.txt", 0, &text, sizeof(text), SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES);
  EXPECT_EQ(DummyFolderIconIndex(), 0);
  EXPECT_EQ(DummyFileIconIndex(), text.iIcon);
  EXPECT_GT(DummyOpenFolderIconIndex(), 1);
  EXPECT_NE(DummyOpenFolderIconIndex(), DummyFileIconIndex());
  // The entry points are looked up while the fixture's unit is started, and both must have been
  // found.
  EXPECT_NE(Shell32EntryPoints().SHChangeNotifyRegister, nullptr);
  EXPECT_NE(Shell32EntryPoints().SHGetPathFromIDListW, nullptr);
}

}  // namespace
