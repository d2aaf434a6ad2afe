#include "platform/os/paths/path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/command_line_path.h"
#include "platform/os/paths/drive_map.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace {

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPathMappings();
    mkdir((tmp / "PayRoll").c_str(), 0777);
    WriteRawFile(tmp / "PayRoll/prinfo.dat", "x");
    // The Thai folder name is stored in UTF-8 on disk.
    mkdir((tmp / "บริษัท").c_str(), 0777);
    WriteRawFile(tmp / "บริษัท/Data.DAT", "y");
  }
  void TearDown() override { ResetPathMappings(); }

  // tmp's path in the code page the program uses (it is ASCII in practice).
  std::string Root() const { return Utf8ToCp874(tmp.Path()); }

  TempFolder tmp;
};

TEST_F(PathTest, ResolvesEveryFormToTheExistingEntries) {
  SetDriveMapping('c', Root());
  SetUncMapping("\\\\FileSrv\\Acc", Root() + "/PayRoll");
  struct Case {
    std::string input;
    std::string expected;   // relative to tmp
  };
  const Case cases[] = {
      {Root() + "/PayRoll/prinfo.dat", "PayRoll/prinfo.dat"},
      {Root() + "/PAYROLL/PRINFO.DAT", "PayRoll/prinfo.dat"},
      {"C:\\payroll\\PRINFO.DAT", "PayRoll/prinfo.dat"},
      {"c:/PAYROLL\\\\prinfo.DAT", "PayRoll/prinfo.dat"},
      {"C:payroll\\prinfo.dat", "PayRoll/prinfo.dat"},
      {"\\\\filesrv\\acc\\PRINFO.dat", "PayRoll/prinfo.dat"},
      {"//FILESRV/ACC/prinfo.dat", "PayRoll/prinfo.dat"},
      {"C:\\payroll\\NEW.DAT", "PayRoll/NEW.DAT"},
      {"C:\\Missing\\Sub\\NeW.dat", "Missing/Sub/NeW.dat"},
      {"C:\\PAYROLL\\", "PayRoll/"},
      {std::string("C:\\") + std::string("บริษัท"_cp874) + "\\DATA.dat", "บริษัท/Data.DAT"},
  };
  for (const Case& c : cases) {
    std::string native;
    EXPECT_EQ(ResolvePath(c.input, native), ERROR_SUCCESS) << c.input;
    EXPECT_EQ(native, tmp / c.expected) << c.input;
  }
}

TEST_F(PathTest, UnmappedDriveGoesToTheRootAndUnmappedShareIsABadNetPath) {
  std::string windowsForm = "C:" + Root() + "\\payroll\\PRINFO.DAT";
  for (char& c : windowsForm)
    if (c == '/') c = '\\';
  EXPECT_EQ(ResolvePath(windowsForm), tmp / "PayRoll/prinfo.dat");
  EXPECT_EQ(ResolvePath("C:\\"), "/");
  EXPECT_EQ(ResolvePath("d:\\tmp"), "/tmp");
  std::string native = "stale";
  EXPECT_EQ(ResolvePath("\\\\nowhere\\share\\x.dat", native), ERROR_BAD_NETPATH);
  EXPECT_EQ(native, "");
  EXPECT_EQ(ResolvePath(std::string("a\0b", 3), native), ERROR_INVALID_NAME);
}

TEST_F(PathTest, AmongSeveralCaseVariantsTheSmallestIsChosen) {
  WriteRawFile(tmp / "PayRoll/PRINFO.DAT", "z");
  EXPECT_EQ(ResolvePath(Root() + "/payroll/Prinfo.Dat"), tmp / "PayRoll/PRINFO.DAT");
  // An exact match always wins.
  EXPECT_EQ(ResolvePath(Root() + "/payroll/prinfo.dat"), tmp / "PayRoll/prinfo.dat");
}

TEST_F(PathTest, RelativePathsResolveAgainstTheCurrentFolder) {
  char* saved = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(tmp.Path().c_str()), 0);
  EXPECT_EQ(ResolvePath("payroll\\PRINFO.DAT"), "PayRoll/prinfo.dat");
  EXPECT_EQ(ResolvePath(".\\PAYROLL\\..\\payroll\\x"), "./PayRoll/../PayRoll/x");
  EXPECT_EQ(chdir(saved), 0);
  free(saved);
}

// Any name on disk survives its trip through a program path: what code page 874 spells becomes its
// bytes, the rest (an accented letter, bytes that are no UTF-8) travels escaped, and a command-line
// name under a UTF-8 or the C locale opens exactly the file of that name.
TEST_F(PathTest, NamesOnDiskTravelThroughProgramPathsExactly) {
  const struct {
    std::string native;
    std::string program;
  } cases[] = {
      {"รายงาน.pdf", std::string("รายงาน"_cp874) + ".pdf"},
      {"café.pdf", "caf\x81\xC3\x81\xA9.pdf"},
      {"\xDB\xFC.pdf", "\x81\xDB\x81\xFC.pdf"},
      {"\xC2\x81.pdf", "\x81\xC2\x81\x81.pdf"},   // the escape byte's own character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.native);
    EXPECT_EQ(ProgramPathOfNative(c.native), c.program);
    EXPECT_EQ(NativeSpellingOf(c.program), c.native);
    EXPECT_EQ(NativeSpellingOf(Cp874ToUtf16(c.program)), c.native) << "the wide form";
    WriteRawFile(tmp / c.native, "z");
    for (const char* locale : {"C.UTF-8", "C"}) {
      const ScopedEnv env("LC_ALL", locale);
      EXPECT_EQ(ResolvePath(Root() + "/" + CommandLinePath(c.native)), tmp / c.native) << locale;
    }
  }
  // Under a Thai 8-bit locale too the bytes given are the name: the file ls shows there.
  const ScopedEnv thai("LC_ALL", "th_TH.TIS-620");
  const std::string typed = std::string("รายงาน"_cp874) + ".pdf";
  WriteRawFile(tmp / typed, "z");
  EXPECT_EQ(ResolvePath(Root() + "/" + CommandLinePath(typed)), tmp / typed);
}

// Text that shows a program path (drawing, an edit's caret) takes an escaped character whole: the
// escapes of one UTF-8 character read as it, a byte of none as '?', in bytes and in units alike.
TEST(EscapedCharacters, ReadWholeFromTheirFirstEscapeAndStartThere) {
  const struct {
    std::string text;
    std::size_t at;
    std::size_t length;
    char32_t character;
    std::vector<std::size_t> inside;   // positions whose character starts at `at`
  } cases[] = {
      {"caf\x81\xC3\x81\xA9s", 3, 4, U'\u00E9', {4, 5, 6}},
      {"\x81\xE0\x81\xB8\x81\x81", 0, 6, U'\u0E01', {1, 2, 5}},   // Thai written as UTF-8 bytes
      {"\x81\xCA\x81\xE9", 2, 2, U'?', {3}},                            // TIS-620 bytes: one '?' each
      {"\x81\xC3x", 0, 2, U'?', {1}},                                    // a character cut short
      {"a\x81", 1, 0, 0, {}},                                           // an escape with no byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const std::u16string wide = Cp874ToUtf16(c.text);
    for (const TEscapedCharacter found : {EscapedCharacterAt(c.text, c.at), EscapedCharacterAt(wide, c.at)}) {
      EXPECT_EQ(found.Length, c.length);
      EXPECT_EQ(found.Character, c.character);
    }
    for (std::size_t i : c.inside) {
      EXPECT_EQ(EscapedCharacterStart(c.text, i), c.at) << i;
      EXPECT_EQ(EscapedCharacterStart(wide, i), c.at) << i;
    }
    EXPECT_EQ(EscapedCharacterStart(c.text, c.at + c.length), c.at + c.length);
  }
  EXPECT_EQ(EscapedCharacterAt(std::string_view("plain"), 0).Length, 0u);
}

// A message shows each command-line name as given and the rest in the locale's character set, so a
// data text that spells a name is not taken for it; a drive letter without a separator after it is
// refused, one with a separator read through the drive map.
TEST_F(PathTest, MessagesShowNamesAsGivenAndTheirTextInTheLocalesCharacterSet) {
  const std::string name = "รายงาน.pdf";   // typed under a UTF-8 locale
  const std::string path = CommandLinePath(name);
  const std::string data = std::string("ข้อมูล"_cp874);
  const ScopedEnv plain("LC_ALL", "C");   // no character set: code page 874 as kept
  EXPECT_EQ(CommandLineMessage(data + ": " + path), data + ": " + name);
  {
    const ScopedEnv utf8("LC_ALL", "C.UTF-8");
    EXPECT_EQ(CommandLineMessage(data + ": " + path), "ข้อมูล: " + name);
  }
  EXPECT_THROW(CommandLinePath("q:DIR/x.pdf"), Exception);
  EXPECT_THROW(CommandLinePath("q:"), Exception);
  EXPECT_EQ(ResolvePath(CommandLinePath("q:/" + tmp.Path().substr(1))), tmp.Path());
}

TEST(DriveMap, ParsesTheTextForm) {
  struct Case {
    const char* mapText;
    bool ok;
  };
  const Case cases[] = {{"C=/srv/c;D:=/mnt/d/", true}, {"\\\\srv\\share=/mnt/s;;", true}, {"", true},
                        {"C", false},  {"1=/x", false}, {"CD=/x", false},
                        {"\\\\srv=/x", false}, {"\\\\srv\\a\\b=/x", false}, {"C=", false}};
  for (const Case& c : cases) {
    ResetPathMappings();
    EXPECT_EQ(LoadPathMappings(c.mapText), c.ok) << c.mapText;
  }
  ResetPathMappings();
  ASSERT_TRUE(LoadPathMappings("c=/srv/c;D:=/mnt/d/;\\\\Srv\\Share=/mnt/s"));
  EXPECT_EQ(DriveRoot('C'), "/srv/c");
  EXPECT_EQ(DriveRoot('d'), "/mnt/d");
  EXPECT_EQ(DriveRoot('E'), "/");
  EXPECT_EQ(UncRoot("SRV", "share").value_or("none"), "/mnt/s");
  EXPECT_FALSE(UncRoot("srv", "other").has_value());
  EXPECT_FALSE(LoadPathMappings("E=/e;bad"));
  EXPECT_EQ(DriveRoot('E'), "/");   // a malformed map changes nothing
  ResetPathMappings();
}

// The roots the drives point at, each once in the order of the first drive pointing there; an
// unmapped drive points at "/", which is left out when every drive is mapped elsewhere.
TEST(DriveMap, ListsEachDistinctRootOnceInDriveOrder) {
  using Roots = std::vector<std::string>;
  const struct {
    const char* mapText;
    Roots roots;
  } cases[] = {
      {"", {"/"}},
      {"C=/srv/c;D=/srv/c/;E=/mnt/e;F=/", {"/", "/srv/c", "/mnt/e"}},
      {"A=/a;Z=/z", {"/a", "/", "/z"}},
      {"\\\\srv\\share=/mnt/s", {"/"}},
  };
  for (const auto& c : cases) {
    ResetPathMappings();
    ASSERT_TRUE(LoadPathMappings(c.mapText)) << c.mapText;
    EXPECT_EQ(DistinctDriveRoots(), c.roots) << c.mapText;
  }
  for (char drive = 'A'; drive <= 'Z'; ++drive) SetDriveMapping(drive, drive < 'M' ? "/low" : "/high");
  EXPECT_EQ(DistinctDriveRoots(), (Roots{"/low", "/high"}));
  ResetPathMappings();
}

}  // namespace
