// The shell namespace over a temp tree: what the desktop and Computer list, typed paths in every
// form to one list per folder (each name to its own entry, ignoring case only when nothing
// matches), names by their bytes, attributes, order, renaming and the special folders.
#include "platform/shims/shell/shell_namespace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/path.h"
#include "platform/shims/shell/shell_items.h"
#include "tests/platform/shims/shell_test_lists.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// Gives each test its own folder tree and a desktop object to reach it through. Expected values
// are written as item bytes, where the kind letter tells the entry apart: 'C' Computer, 'R' a
// root, 'H' Home, 'D' a folder, 'd' a link to a folder and 'F' a file.
class ShellNamespaceTest : public ::testing::Test {
 protected:
  ShellNamespaceTest() { SHGetDesktopFolder(desktop_); }

  // Builds the bytes of an absolute list: the Computer item, the root item holding the tree's
  // native path, then one item for each pair. UnderRoot({}) is therefore the root folder itself,
  // and UnderRoot({{'D', "Data"}}) is three items long.
  std::string UnderRoot(std::initializer_list<std::pair<char, std::string>> items) const {
    std::string bytes = Item('C', "") + Item('R', tree_.Root());
    for (const auto& [kind, name] : items) bytes += Item(kind, name);
    return bytes;
  }
  // Binds from the desktop, so the items must form an absolute list. The result code of
  // BindToObject is dropped, which leaves the returned pointer as the sign of failure; callers
  // assert it before use.
  TInterfacePtr<IShellFolder> Bind(const std::string& items) {
    LPITEMIDLIST list = MakeList(items);
    TInterfacePtr<IInterface> object;
    desktop_->BindToObject(list, nullptr, IID_IShellFolder, object);
    shell::TaskFree(list);
    return TInterfacePtr<IShellFolder>(Supports<IShellFolder>(object.get()));
  }
  // The in-folder names (code page 874) of what a folder lists with the flags, sorted.
  static std::vector<std::string> Names(IShellFolder* folder, DWORD flags) {
    TInterfacePtr<IEnumIDList> enumerator;
    std::vector<std::string> names;
    // A refused enumeration looks like an empty folder, so it shows up as a mismatch against an
    // expected list that has entries.
    if (FAILED(folder->EnumObjects(nullptr, flags, enumerator))) return names;
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    // Asks for one child at a time and stops at the first answer other than S_OK. Each round owns
    // two allocations: the name text, which TakeStrRet frees, and the child list, freed right
    // after it.
    while (enumerator->Next(1, &child, &fetched) == S_OK) {
      STRRET name{};
      folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &name);
      names.push_back(TakeStrRet(name));
      shell::TaskFree(child);
    }
    // Sorts by bytes, so the tests don't depend on the order of enumeration. Capitals come before
    // small letters, which is why the expected lists put "DATA" before "Data" and "B.TXT" before
    // "a.txt".
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before desktop_, so the tree is built first and destroyed last: the desktop reference
  // is released while the folders still exist.
  ShellTestTree tree_;
  TInterfacePtr<IShellFolder> desktop_;
};

// The same folder is listed with different flags to show the filter at work: asking for folders
// alone drops "note.txt" from the desktop, and ".cache" turns up only once hidden entries are
// asked for. It is then the front name because '.' sorts below the letters.
TEST_F(ShellNamespaceTest, TheDesktopListsComputerHomeAndItsFolderAndComputerListsTheRoots) {
  const DWORD all = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
  EXPECT_EQ(Names(desktop_.get(), all), (std::vector<std::string>{"Computer", "Home", "note.txt"}));
  EXPECT_EQ(Names(desktop_.get(), SHCONTF_FOLDERS), (std::vector<std::string>{"Computer", "Home"}));
  TInterfacePtr<IShellFolder> computer = Bind(Item('C', ""));
  ASSERT_TRUE(computer);
  // "/" comes first because it is a prefix of the tree's own path. Names come back in code page
  // 874, so the native root path is converted before comparing.
  EXPECT_EQ(Names(computer.get(), all), (std::vector<std::string>{"/", Utf8ToCp874(tree_.Root())}));
  TInterfacePtr<IShellFolder> root = Bind(UnderRoot({}));
  ASSERT_TRUE(root);
  EXPECT_EQ(Names(root.get(), SHCONTF_FOLDERS),
            (std::vector<std::string>{"DATA", "Data", "Reports", kCafe, "home", "link", std::string("เอกสาร"_cp874)}));
  EXPECT_EQ(Names(root.get(), SHCONTF_NONFOLDERS), (std::vector<std::string>{"B.TXT", "a.txt", kOddShown}));
  EXPECT_EQ(Names(root.get(), SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN).front(), ".cache");
}

// Compares whole lists byte for byte, so a wrong kind, a wrong root or a differently spelled name
// fails the case. The drive form "C:\" and the native path of the tree must lead to the same list,
// and "-" stands for a refused parse.
TEST_F(ShellNamespaceTest, TypedPathsGiveOneListPerEntryUnderTheDeepestRoot) {
  // Two sibling folders whose names differ only in case. Each exact spelling must find its own
  // entry; "c:/data" matches neither and takes "DATA", because 'A' (0x41) is below 'a' (0x61).
  const std::string data = UnderRoot({{'D', "Data"}}), upper = UnderRoot({{'D', "DATA"}});
  const struct {
    std::string typed;
    std::string expected;
  } cases[] = {
      {tree_ / "Data", data},
      {tree_ / "DATA", upper},
      {"C:\\Data", data},
      {"C:\\DATA\\", upper},
      {"c:/data", upper},   // no exact match: of Data and DATA the smaller in byte order
      {"C:\\reports", UnderRoot({{'D', "Reports"}})},
      {"C:\\Data\\Sub\\..\\d.txt", UnderRoot({{'D', "Data"}, {'F', "d.txt"}})},
      {tree_ / "Data/Sub", UnderRoot({{'D', "Data"}, {'D', "Sub"}})},
      {tree_ / "Data//d.txt", UnderRoot({{'D', "Data"}, {'F', "d.txt"}})},
      {tree_ / "link/Sub", UnderRoot({{'d', "link"}, {'D', "Sub"}})},   // a link on the way keeps its kind
      {tree_ / "reports/r.csv", UnderRoot({{'D', "Reports"}, {'F', "r.csv"}})},
      {"C:\\link", UnderRoot({{'d', "link"}})},
      {"C:\\เอกสาร", UnderRoot({{'D', "เอกสาร"}})},
      {"C:\\café", UnderRoot({{'D', "café"}})},
      {"C:\\caf?", UnderRoot({{'D', "café"}})},   // as the code page spells it, '?' for what it lacks
      {Cp874ToUtf8("C:\\" + std::string(kCafe)), UnderRoot({{'D', "café"}})},   // as the program holds it
      {"C:\\bad?name.txt", UnderRoot({{'F', kOddName}})},
      {"/", Item('C', "") + Item('R', "/")},
      {"Computer", Item('C', "")},
      {"home\\เอกสาร", Item('H', "") + Item('D', "เอกสาร")},
      {"note.txt", Item('F', "note.txt")},
      {"C:\\Missing", "-"},
      {"C:\\a.txt\\x", "-"},
      {tree_ / "a.txt/x", "-"},
      {"Nothing", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBytes(c.typed), c.expected) << c.typed;
  // A path outside the drive's folder lies under "/".
  const std::string tmp = tree_.Root().substr(0, tree_.Root().rfind('/'));
  // The path tested is the parent of the tree's root, so its later items depend on where the temp
  // folder lies. Only the first two items, Computer and "/", are compared.
  EXPECT_EQ(ParseBytes(tmp).substr(0, Item('C', "").size() + Item('R', "/").size()), Item('C', "") + Item('R', "/"));
}

// Goes the whole way round for each entry: list to path, list to names, then the path parsed back
// to a list. Names that code page 874 can't hold are covered too: their program path must still
// lead back to the same native bytes.
TEST_F(ShellNamespaceTest, PathsAndNamesComeBackFromTheListsByTheirBytes) {
  const struct {
    std::string items;
    std::string path;      // code page 874
    std::string inFolder;
  } cases[] = {
      {UnderRoot({{'D', "Data"}}), Utf8ToCp874(tree_ / "Data"), "Data"},
      {UnderRoot({{'D', "เอกสาร"}}), Utf8ToCp874(tree_ / "เอกสาร"), std::string("เอกสาร"_cp874)},
      {UnderRoot({{'D', "café"}}), ProgramPathOfNative(tree_ / "café"), kCafe},
      {UnderRoot({{'F', kOddName}}), ProgramPathOfNative(tree_ / kOddName), kOddShown},
      {Item('H', ""), Utf8ToCp874(tree_ / "home"), "Home"},
  };
  for (const auto& c : cases) {
    LPITEMIDLIST list = MakeList(c.items);
    char path[261];
    ASSERT_TRUE(SHGetPathFromIDListA(list, path)) << c.path;
    EXPECT_EQ(std::string(path), c.path);
    STRRET name{};
    ASSERT_EQ(desktop_->GetDisplayNameOf(list, SHGDN_INFOLDER, &name), S_OK);
    EXPECT_EQ(TakeStrRet(name), c.inFolder);
    ASSERT_EQ(desktop_->GetDisplayNameOf(list, SHGDN_FORPARSING, &name), S_OK);
    // The parsing name and SHGetPathFromIDListA must agree. Reusing the STRRET is fine here
    // because TakeStrRet has already released the text of the earlier call.
    EXPECT_EQ(TakeStrRet(name), c.path);
    // An item starts with a two-byte count, so byte 2 is the kind of the first item. Home is the
    // one case that doesn't come back as itself: its path names a plain folder, so parsing gives
    // "home" under the tree's root.
    EXPECT_EQ(ParseBytes(Cp874ToUtf8(c.path)), c.items[2] == 'H' ? UnderRoot({{'D', "home"}}) : c.items);
    shell::TaskFree(list);
  }
  LPITEMIDLIST computer = MakeList(Item('C', ""));
  // Filled beforehand, so the empty string checked below proves that the failing call cleared the
  // buffer. Computer has no path of its own.
  char path[261] = "x";
  EXPECT_FALSE(SHGetPathFromIDListA(computer, path));
  EXPECT_EQ(path[0], '\0');
  shell::TaskFree(computer);
}

TEST_F(ShellNamespaceTest, AttributesOfTheTree) {
  TInterfacePtr<IShellFolder> root = Bind(UnderRoot({}));
  // The call narrows the mask it is given to what the item has. Asking also for REMOVABLE and
  // SHARE, which no expected value contains, checks that attributes an item lacks are cleared.
  const SFGAOF asked = SFGAO_FOLDER | SFGAO_LINK | SFGAO_HIDDEN | SFGAO_FILESYSTEM | SFGAO_CANRENAME |
                       SFGAO_DROPTARGET | SFGAO_REMOVABLE | SFGAO_HASSUBFOLDER | SFGAO_SHARE;
  const SFGAOF entry = SFGAO_FILESYSTEM | SFGAO_CANRENAME;
  const SFGAOF folder = entry | SFGAO_FOLDER | SFGAO_DROPTARGET;
  const struct {
    std::string item;
    SFGAOF expected;
  } cases[] = {
      {Item('D', "Data"), folder | SFGAO_HASSUBFOLDER},
      {Item('D', "DATA"), folder},
      {Item('D', "Reports"), folder},
      {Item('D', ".cache"), folder | SFGAO_HIDDEN},
      {Item('d', "link"), folder | SFGAO_LINK | SFGAO_HASSUBFOLDER},
      {Item('F', "a.txt"), entry},
      {Item('F', kOddName), entry},
  };
  for (const auto& c : cases) {
    LPITEMIDLIST item = MakeList(c.item);
    // A fresh copy for each case, since the call writes its answer over the question; a reused
    // mask would lose bits from one case to the next.
    SFGAOF attributes = asked;
    LPCITEMIDLIST items[] = {item};
    ASSERT_EQ(root->GetAttributesOf(1, items, &attributes), S_OK) << c.item;
    EXPECT_EQ(attributes, c.expected) << c.item;
    shell::TaskFree(item);
  }
  // Without write permission the folder stops being a drop target. Only that attribute is asked
  // for, so the expected answer is exactly 0. The access check skips this part where the process
  // can write in spite of the mode.
  ASSERT_EQ(chmod((tree_ / "DATA").c_str(), 0555), 0);
  if (access((tree_ / "DATA").c_str(), W_OK) != 0) {   // root may write anywhere
    LPITEMIDLIST item = MakeList(Item('D', "DATA"));
    SFGAOF attributes = SFGAO_DROPTARGET;
    root->GetAttributesOf(1, const_cast<LPCITEMIDLIST*>(&item), &attributes);
    EXPECT_EQ(attributes, 0u);
    shell::TaskFree(item);
  }
  chmod((tree_ / "DATA").c_str(), 0755);
}

TEST_F(ShellNamespaceTest, OrderIsTheCollationWithoutCaseThenTheBytesAndZeroOnlyForTheSameItem) {
  TInterfacePtr<IShellFolder> root = Bind(UnderRoot({}));
  const auto compare = [&](const std::string& a, const std::string& b) {
    LPITEMIDLIST la = MakeList(a), lb = MakeList(b);
    // The order is a signed 16-bit number in the low half of the result: 0xFFFF has to be read as
    // -1, not as 65535, hence the cast to short.
    const short order = static_cast<short>(root->CompareIDs(0, la, lb) & 0xFFFF);
    shell::TaskFree(la);
    shell::TaskFree(lb);
    return order;
  };
  // Bytes alone would put 'B' (0x42) before 'a' (0x61); the comparison without case puts "a.txt"
  // first.
  EXPECT_LT(compare(Item('F', "a.txt"), Item('F', "B.TXT")), 0);
  // Equal without case, so the bytes decide: 'a' is above 'A' in the second letter. Both
  // directions are checked because a sort needs opposite answers for swapped arguments.
  EXPECT_GT(compare(Item('D', "Data"), Item('D', "DATA")), 0);
  EXPECT_LT(compare(Item('D', "DATA"), Item('D', "Data")), 0);
  EXPECT_EQ(compare(Item('D', "Data"), Item('D', "Data")), 0);
  EXPECT_EQ(compare(Item('D', "Data") + Item('D', "Sub"), Item('D', "Data") + Item('D', "Sub")), 0);
  // When one list is the beginning of the other, the shorter one comes first.
  EXPECT_LT(compare(Item('D', "Data"), Item('D', "Data") + Item('D', "Sub")), 0);
}

TEST_F(ShellNamespaceTest, RenamingNeverReplacesAnEntryNorARoot) {
  TInterfacePtr<IShellFolder> root = Bind(UnderRoot({}));
  // Different contents in the two files show which one survives: "B.TXT" keeps the "x" of the tree
  // and "a.txt" its "first".
  WriteRawFile(tree_ / "a.txt", "first");
  LPITEMIDLIST item = MakeList(Item('F', "a.txt"));
  LPITEMIDLIST renamed = nullptr;
  // 0x800700B7 is the Win32 error "already exists" as an HRESULT. The refusal must leave both
  // files as they were and hand out no list.
  EXPECT_EQ(root->SetNameOf(nullptr, item, u"B.TXT", SHGDN_INFOLDER, &renamed), HRESULT(0x800700B7));
  EXPECT_EQ(renamed, nullptr);
  EXPECT_EQ(ReadRawFile(tree_ / "a.txt"), "first");
  EXPECT_EQ(ReadRawFile(tree_ / "B.TXT"), "x");
  // The refused rename left the item valid, so it serves again. On success the call hands back a
  // new list for the new name, which the caller frees.
  EXPECT_EQ(root->SetNameOf(nullptr, item, u"c.txt", SHGDN_INFOLDER, &renamed), S_OK);
  EXPECT_EQ(ListBytes(renamed), Item('F', "c.txt"));
  EXPECT_EQ(ReadRawFile(tree_ / "c.txt"), "first");
  shell::TaskFree(renamed);
  shell::TaskFree(item);
  TInterfacePtr<IShellFolder> computer = Bind(Item('C', ""));
  LPITEMIDLIST slash = MakeList(Item('R', "/"));
  EXPECT_TRUE(FAILED(computer->SetNameOf(nullptr, slash, u"x", SHGDN_INFOLDER, nullptr)));
  shell::TaskFree(slash);
}

TEST_F(ShellNamespaceTest, SpecialFoldersAreTheUserFoldersAndHomeAndComputerTheirOwnItems) {
  const struct {
    int csidl;
    std::string expected;
  } cases[] = {
      {CSIDL_DESKTOP, ""},
      {CSIDL_DRIVES, Item('C', "")},
      {CSIDL_PROFILE, Item('H', "")},
      {CSIDL_PERSONAL, UnderRoot({{'D', "home"}, {'D', "เอกสาร"}})},
      {CSIDL_DESKTOPDIRECTORY, UnderRoot({{'D', "home"}, {'D', "Desktop"}})},
      {CSIDL_MYMUSIC, "-"},   // named but missing
      {CSIDL_PRINTERS, "-"},
      {CSIDL_FONTS, "-"},
  };
  for (const auto& c : cases) {
    LPITEMIDLIST list = nullptr;
    const HRESULT result = SHGetSpecialFolderLocation(nullptr, c.csidl, &list);
    // A failure becomes "-", which keeps it apart from the desktop, whose list has no items and so
    // gives an empty string.
    EXPECT_EQ(SUCCEEDED(result) ? ListBytes(list) : std::string("-"), c.expected) << c.csidl;
    shell::TaskFree(list);
  }
}

// Covers two promises of a folder object: it may be listed from two threads at once, and whatever
// it hands out holds its own reference to it.
TEST_F(ShellNamespaceTest, AFolderServesTwoThreadsAndWhatItHandsOutKeepsItAlive) {
  TInterfacePtr<IShellFolder> root = Bind(UnderRoot({}));
  const std::vector<std::string> expected = Names(root.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  std::vector<std::string> seen[2];
  std::thread workers[2];
  for (int t = 0; t < 2; ++t)
    workers[t] = std::thread([&, t] {
      // Each thread writes only to its own slot, so the folder is the one thing they share. Each
      // round overwrites the slot, and the last result is the one compared.
      for (int round = 0; round < 20; ++round) seen[t] = Names(root.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
    });
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(seen[0], expected);
  EXPECT_EQ(seen[1], expected);
  // A new desktop finds where its folder lies on the first call that needs it, from either thread.
  const std::vector<std::string> desktopNames = Names(desktop_.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  // Uses a new desktop object in each round, because the lookup happens on an object's first use;
  // a used object would no longer exercise it.
  for (int round = 0; round < 5; ++round) {
    TInterfacePtr<IShellFolder> desktop;
    SHGetDesktopFolder(desktop);
    for (int t = 0; t < 2; ++t)
      workers[t] = std::thread([&, t] { seen[t] = Names(desktop.get(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS); });
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(seen[0], desktopNames);
    EXPECT_EQ(seen[1], desktopNames);
  }
  // The enumerator and the menu outlive every other reference to their folder.
  TInterfacePtr<IEnumIDList> enumerator;
  ASSERT_EQ(root->EnumObjects(nullptr, SHCONTF_FOLDERS, enumerator), S_OK);
  LPITEMIDLIST reports = MakeList(Item('D', "Reports"));
  LPCITEMIDLIST items[] = {reports};
  TInterfacePtr<IInterface> menu;
  ASSERT_EQ(root->GetUIObjectOf(nullptr, 1, items, IID_IContextMenu, nullptr, menu), S_OK);
  // Freed before the menu is used, so the menu can't lean on the caller's list.
  shell::TaskFree(reports);
  // Drops the test's own reference. From here on the enumerator and the menu alone must keep the
  // folder usable.
  root = nullptr;
  LPITEMIDLIST child = nullptr;
  ULONG fetched = 0;
  EXPECT_EQ(enumerator->Next(1, &child, &fetched), S_OK);
  shell::TaskFree(child);
  CMINVOKECOMMANDINFO info{};
  info.lpVerb = "newfolder";
  // The menu was asked for on "Reports", so the new folder must appear inside it; the stat call
  // below checks the disk rather than the shell's own view.
  EXPECT_EQ(Supports<IContextMenu>(menu.get())->InvokeCommand(&info), S_OK);
  struct stat st;
  EXPECT_EQ(stat((tree_ / "Reports/New Folder").c_str(), &st), 0);
}

}  // namespace
