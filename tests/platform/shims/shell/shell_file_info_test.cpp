// SHGetFileInfoA over the shell namespace: type names by the name alone, icon indexes of folders,
// files, Computer, Home, special folders and links, attributes, and the icon theme.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "tests/platform/shims/shell_test_lists.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// Ask makes the call and returns the filled structure; Icon narrows it to the small system icon
// index. An item can be named by path or, with SHGFI_PIDL, by the list bytes that Item and
// UnderRoot build, so a test can check that both ways agree.
class ShellFileInfoTest : public ::testing::Test {
 protected:
  // What SHGetFileInfoA answers for a typed path (UTF-8) or, with SHGFI_PIDL, list bytes.
  SHFILEINFOA Ask(const std::string& what, UINT flags, DWORD attributes = 0, DWORD_PTR* result = nullptr) {
    SHFILEINFOA info{};
    // A call that writes no index leaves -1, which cannot be mistaken for the valid index 0.
    info.iIcon = -1;
    // With SHGFI_ATTR_SPECIFIED this field is also input: the attributes wanted. The same value
    // goes in as the file attributes argument, which SHGFI_USEFILEATTRIBUTES reads.
    info.dwAttributes = attributes;
    LPITEMIDLIST list = flags & SHGFI_PIDL ? MakeList(what) : nullptr;
    const std::string path = Utf8ToCp874(what);
    // With SHGFI_PIDL the path argument carries a pointer to a list, hence the cast. A typed path
    // goes in code page 874, as the A function takes it.
    const DWORD_PTR answer = SHGetFileInfoA(list != nullptr ? reinterpret_cast<const char*>(list) : path.c_str(),
                                           attributes, &info, sizeof(info), flags);
    if (result != nullptr) *result = answer;
    shell::TaskFree(list);
    return info;
  }
  int Icon(const std::string& what, UINT flags = 0) {
    return Ask(what, flags | SHGFI_SYSICONINDEX | SHGFI_SMALLICON).iIcon;
  }
  std::string UnderRoot(std::initializer_list<std::pair<char, std::string>> items) const {
    // An absolute list starts at Computer, then the tree's root, then the given items: {'D',
    // "Data"} ends up as C, R, D.
    std::string bytes = Item('C', "") + Item('R', tree_.Root());
    for (const auto& [kind, name] : items) bytes += Item(kind, name);
    return bytes;
  }

  ShellTestTree tree_;
};

TEST_F(ShellFileInfoTest, TypeNamesComeFromTheNameAloneAndAnUncertainGuessGivesNone) {
  const std::string text = Ask(tree_ / "a.txt", SHGFI_TYPENAME).szTypeName;
  EXPECT_FALSE(text.empty());
  // The wording of the type name is left open: the test asks only that it is not empty and that
  // upper case, lower case and the list form agree.
  EXPECT_EQ(Ask(tree_ / "B.TXT", SHGFI_TYPENAME).szTypeName, text);
  EXPECT_EQ(Ask("/nowhere/x.zzzq", SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES).szTypeName, std::string());
  EXPECT_EQ(Ask(tree_ / "Data", SHGFI_TYPENAME).szTypeName, std::string("Folder"));
  EXPECT_EQ(Ask(UnderRoot({{'F', "a.txt"}}), SHGFI_TYPENAME | SHGFI_PIDL).szTypeName, text);
}

TEST_F(ShellFileInfoTest, IconIndexesOfFoldersFilesAndTheDesktopsOwnItems) {
  const int openFolder = Icon(tree_ / "Data", SHGFI_OPENICON);
  const int image = Icon(tree_ / "photo.png");
  const int computer = Icon(Item('C', ""), SHGFI_PIDL), home = Icon(Item('H', ""), SHGFI_PIDL);
  EXPECT_EQ(Icon(tree_ / "Data"), kShellFolderIconIndex);
  EXPECT_EQ(Icon(UnderRoot({{'D', "Data"}}), SHGFI_PIDL), kShellFolderIconIndex);
  EXPECT_EQ(Icon(tree_ / "x.zzzq"), kShellFileIconIndex);
  const std::vector<int> own = {openFolder, image, computer, home};
  for (int index : own) {
    EXPECT_GT(index, 3);   // after folder, file and the two overlays
    // A count of 1 for each index means that the four icons all differ from one another.
    EXPECT_EQ(std::count(own.begin(), own.end(), index), 1);
  }
  EXPECT_EQ(Icon(UnderRoot({{'D', "Data"}}), SHGFI_PIDL | SHGFI_OPENICON), openFolder);
  // A special folder has its icon however its list was reached.
  LPITEMIDLIST documents = nullptr;
  // The call hands over a list that the caller must free; its bytes are copied out by ListBytes
  // first.
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_PERSONAL, &documents), S_OK);
  const int documentsIcon = Icon(ListBytes(documents), SHGFI_PIDL);
  shell::TaskFree(documents);
  EXPECT_EQ(documentsIcon, shell::SystemIconIndex("folder-documents"));
  EXPECT_EQ(Icon(tree_ / "home/เอกสาร"), documentsIcon);
  // The home folder keeps Home's icon even when it is reached as an ordinary child of the tree's
  // root.
  EXPECT_EQ(Icon(UnderRoot({{'D', "home"}}), SHGFI_PIDL), home);
  // A link carries overlay 2 in the index's top byte.
  const int link = Icon(UnderRoot({{'d', "link"}}), SHGFI_PIDL | SHGFI_OVERLAYINDEX);
  // The overlay sits above the low 24 bits, which stay the plain icon index: overlay 2 on index n
  // is 0x02000000 + n.
  EXPECT_EQ(link >> 24, kShellLinkOverlay);
  EXPECT_EQ(link & 0xFFFFFF, kShellFolderIconIndex);
  EXPECT_EQ(Icon(UnderRoot({{'D', "Data"}}), SHGFI_PIDL | SHGFI_OVERLAYINDEX) >> 24, 0);
}

TEST_F(ShellFileInfoTest, FileAttributesReadNoDiskAndAListThatNamesNothingIsInvalid) {
  // Data is a folder on disk, but the attributes say a file of that name.
  EXPECT_EQ(Icon("C:\\Data", SHGFI_USEFILEATTRIBUTES), kShellFileIconIndex);
  // The directory attribute alone makes this a folder; with attributes 0 the name above was taken
  // for a file.
  EXPECT_EQ(Ask("C:\\KXDUMMYFOLDER", SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES, FILE_ATTRIBUTE_DIRECTORY).iIcon,
            kShellFolderIconIndex);
  // Starting from 1 makes sure that the 0 checked below was written by the call.
  DWORD_PTR result = 1;
  Ask(UnderRoot({{'F', "gone.txt"}}), SHGFI_PIDL | SHGFI_SYSICONINDEX, 0, &result);
  EXPECT_EQ(result, 0u);
  const SHFILEINFOA folder =
      Ask(UnderRoot({{'D', ".cache"}}), SHGFI_PIDL | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED | SHGFI_DISPLAYNAME,
          SFGAO_FOLDER | SFGAO_HIDDEN | SFGAO_LINK, &result);
  EXPECT_EQ(result, 1u);
  // Three attributes were asked for and two come back: .cache is a folder and hidden by its
  // leading dot, but it is not a link.
  EXPECT_EQ(folder.dwAttributes, SFGAO_FOLDER | SFGAO_HIDDEN);
  EXPECT_EQ(std::string(folder.szDisplayName), ".cache");
}

TEST_F(ShellFileInfoTest, AnIconOfTheThemeIsTakenBeforeOurOwnDrawing) {
  const std::string folder = tree_ / "share/icons/Adwaita/16x16/places";
  ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
  gdi::DecodedImage red;
  red.width = red.height = 16;
  // 256 is 16 x 16 pixels, each opaque red with alpha in the top byte.
  red.pixels.assign(256, 0xFFFF0000u);
  const auto png = gdi::EncodePng(red);
  WriteRawFile(folder + "/user-home.png", std::string(png.value.begin(), png.value.end()));
  // The variable has to be set before the icon is looked up, and the file must already be in place
  // by then.
  ScopedEnv dataHome("XDG_DATA_HOME", tree_ / "share");
  const int home = Icon(Item('H', ""), SHGFI_PIDL);
  HIMAGELIST list = shell::SystemImageList(true);
  BITMAPINFO bmi{};
  // The negative height puts the top row first in memory, so row 8, column 8 is element 8 * 16 + 8
  // = 136.
  bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP target = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  ImageList_Draw(list, home, dc, 0, 0, ILD_NORMAL);
  // The mask drops the top byte, so only the colour is compared; a red centre means the theme's
  // picture was drawn.
  EXPECT_EQ(static_cast<std::uint32_t*>(bits)[8 * 16 + 8] & 0xFFFFFF, 0xFF0000u);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back in first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
}

}  // namespace
