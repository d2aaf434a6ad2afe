// ShellPathKind: typed paths of every form against a drive-form and a native current path.
#include "controls/shell/kx_shell_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellPathKind, ClassifiesAndCompletesTypedPaths) {
  // The prefixes are turned into strings here because several rows append to them, and a row holds
  // the expected text as well as the typed one.
  const std::u16string prefix40Desktop(kShellDesktopPathPrefix), prefix40Root(kShellRootPathPrefix);
  // The text has 40 characters: three for the opening, 36 for the number and one for the closing
  // brace. The row that cuts it to 39 loses the brace, and the same text then counts as a plain
  // relative name.
  const std::u16string guid = u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
  const struct {
    std::u16string path;
    std::u16string current;
    // Matters for a drive letter without a backslash: "d:x" against D:\Data is the relative "x"
    // when true, while "D:x" is invalid when false. A bare name such as "Data" is relative even
    // when false.
    bool allowRelative;
    ShellPathKindValue kind;
    // What the call leaves in its path argument. Valid forms may be trimmed or completed, so "\x"
    // becomes "D:\x"; each invalid row expects its text back unchanged.
    std::u16string rewritten;
  } cases[] = {
      {u"/", u"D:\\Data", false, spkAbsolute, u"/"},
      {u"/srv/a/", u"D:\\Data", false, spkAbsolute, u"/srv/a"},
      {u"C:\\Data\\", u"D:\\Data", false, spkAbsolute, u"C:\\Data"},
      {u"c:/data", u"D:\\Data", false, spkAbsolute, u"c:/data"},
      {u"C:\\", u"D:\\Data", false, spkAbsolute, u"C:\\"},
      {u"\\\\srv\\share\\x", u"D:\\Data", false, spkNetwork, u"\\\\srv\\share\\x"},
      {prefix40Desktop, u"", false, spkDesktopRelative, prefix40Desktop},
      {u"::{9c211b58-e6f1-456a-9f22-7b3b418a7bb1}\\x", u"", false, spkDesktopRelative,
       u"::{9c211b58-e6f1-456a-9f22-7b3b418a7bb1}\\x"},
      {prefix40Root + u"\\Data", u"", false, spkRootRelative, prefix40Root + u"\\Data"},
      {guid, u"", false, spkShellGuid, guid},
      {guid.substr(0, 39), u"", false, spkRelative, guid.substr(0, 39)},   // 39 characters: no GUID
      // Against a drive-form current path.
      {u"\\", u"D:\\Data", false, spkAbsolute, u"D:\\"},
      {u"\\x", u"D:\\Data", false, spkAbsolute, u"D:\\x"},
      {u"\\", u"::{20D04FE0}", false, spkInvalid, u"\\"},
      {u"E:x", u"D:\\Data", true, spkInvalid, u"E:x"},
      {u"D:x", u"D:\\Data", false, spkInvalid, u"D:x"},
      {u"d:x", u"D:\\Data", true, spkRelative, u"x"},
      {u"D:", u"D:\\Data", true, spkAbsolute, u"D:\\Data"},
      {u"D:", u"D:\\Data", false, spkInvalid, u"D:"},
      // Against a native current path: "\" starts at "/", drive forms are invalid.
      {u"\\", u"/srv/acc", false, spkAbsolute, u"/"},
      {u"\\x", u"/srv/acc", false, spkAbsolute, u"/x"},
      {u"D:x", u"/srv/acc", true, spkInvalid, u"D:x"},
      {u"Data", u"/srv/acc", false, spkRelative, u"Data"},
      {u"", u"/srv/acc", false, spkInvalid, u""},
  };
  for (const auto& c : cases) {
    // A fresh copy, since the call rewrites its argument and the failure messages still need the
    // text as typed.
    std::u16string path = c.path;
    EXPECT_EQ(ShellPathKind(path, c.current, c.allowRelative), c.kind) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(path, c.rewritten) << std::string(c.path.begin(), c.path.end());
  }
}

}  // namespace
