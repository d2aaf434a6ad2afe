// Detail columns and texts: sizes in kilobytes however long, the default columns of file-system
// and other folders, and a file's size, type and time (none for a time outside 1980-2107).
#include "controls/shell/items/kx_shell_details.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <time.h>

#include <memory>

#include "controls/shell/items/kx_shell_item_info.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

// The number is right-aligned in eleven characters, room for nine digits with two group spaces,
// followed by " KB". 1234567 bytes become 1206, so "1 206" gets six spaces in front; 2^50 bytes
// become 2^40 KB, thirteen digits that need seventeen characters and are written out whole.
TEST(ShellDetails, KilobyteSizesAreRightAlignedInGroupsAndWidenPastNineDigits) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "          0 KB"},
      {1, "          1 KB"},
      {1024, "          1 KB"},
      {1234567, "      1 206 KB"},
      {std::uint64_t(1) << 50, "1 099 511 627 776 KB"},
  };
  // The formatter takes whole kilobytes, so the caller rounds up first: 0 stays 0, 1 gives 1024 /
  // 1024 = 1, and 1024 gives 2047 / 1024 = 1.
  for (const auto& c : cases) EXPECT_EQ(FormatKilobyteSize((c.bytes + 1023) / 1024), c.text) << c.bytes;
}

class ShellDetailsTest : public ::testing::Test {
 protected:
  ScopedShellUnit unit_;
  ShellTestTree tree_;
  // Reads tree_.Root() while it is built, so it must stay declared after tree_; members are
  // destroyed in reverse, so it also goes before the tree and the unit.
  TTestShellRoot root_{ShellItem('C', "") + ShellItem('R', tree_.Root())};
};

TEST_F(ShellDetailsTest, FoldersWithoutDetailsShowTheDefaultColumns) {
  TkxShellDetails details;
  // The default widths are multiples of the first argument: 25 * 7 = 175, 10 * 7 = 70 and 14 * 7 =
  // 98.
  details.Build(7, root_.ShellFolder(), true);
  ASSERT_EQ(details.Count(), 4);
  const struct {
    const char* caption;
    int width;
    TAlignment alignment;
  } expected[] = {{"Name", 175, taLeftJustify}, {"Size", 70, taRightJustify}, {"Type", 70, taLeftJustify},
                  {"Modified", 98, taLeftJustify}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(details.Items(i).Caption, expected[i].caption);
    EXPECT_EQ(details.Items(i).Width, expected[i].width);
    EXPECT_EQ(details.Items(i).Alignment, expected[i].alignment);
    EXPECT_EQ(details.Items(i).ColumnId, i);
  }
  // Building again on the same object replaces the four columns rather than adding to them; with
  // false just the name column is left.
  details.Build(7, root_.ShellFolder(), false);
  ASSERT_EQ(details.Count(), 1);
  EXPECT_EQ(details.Items(0).Caption, "Name");
}

TEST_F(ShellDetailsTest, AFileShowsItsSizeTypeAndTimeAndNoTimeOutsideTheDosRange) {
  ScopedEnv zone("TZ", "UTC0");
  // Makes the C library take up the zone set above, so 1700000000 reads as 22:13:20 UTC whatever
  // the machine's own zone.
  tzset();
  const std::string file = tree_ / "Data/d.txt";
  const struct {
    time_t written;
    const char* text;
  } cases[] = {{1700000000, "11/14/2023 10:13:20 PM"}, {0, ""}};
  TkxShellDetails details;
  details.Build(7, root_.ShellFolder(), true);
  for (const auto& c : cases) {
    const timeval times[2] = {{c.written, 0}, {c.written, 0}};
    ASSERT_EQ(utimes(file.c_str(), times), 0);
    PItemIdList folderPidl = PidlOf(ShellItem('C', "") + ShellItem('R', tree_.Root()) + ShellItem('D', "Data"));
    PItemIdList item = PidlOf(ShellItem('F', "d.txt"));
    TInterfacePtr<IInterface> bound;
    ASSERT_EQ(ShellDesktopFolder()->BindToObject(folderPidl, nullptr, IID_IShellFolder, bound), S_OK);
    TInterfacePtr<IShellFolder> folder = Supports<IShellFolder>(bound.get());
    // A new item for each case, made after utimes, so that it cannot show the time of the case
    // before. It is still read after both lists are freed below, so it must not lean on the
    // caller's lists.
    auto info = std::make_unique<TkxShellItemInfo>(folder.get(), item, folderPidl);
    info->LoadInfo(folder.get(), folderPidl);
    info->LoadDetails(nullptr, folder.get(), details);
    PidlFree(item);
    PidlFree(folderPidl);
    ASSERT_EQ(info->Details()->Count(), 3);
    EXPECT_EQ(info->Details()->Strings(0), "          1 KB");   // a few bytes, rounded up
    EXPECT_EQ(info->Details()->Strings(1), FileTypeNameFromRegistry("d.txt"));
    // Without this check an empty type on both sides of the comparison above would pass.
    EXPECT_FALSE(info->Details()->Strings(1).empty());
    EXPECT_EQ(info->Details()->Strings(2), c.text);
  }
}

}  // namespace
