// The support routines: accelerator and caption helpers, integer helpers, list sorting and the
// menu show delay's registry fall-backs.
#include "toolbar/support/rp_tb_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Exercises free helper functions through tables of inputs and expected results, with no fixture
// and no state carried from one test to the next. The text cases put one caption through four
// helpers at a time, while the list cases follow a pointer list from missing to filled and back.
// The registry test works on a temporary folder, so it must switch to that folder before its first
// read and switch away after its key is closed.
TEST(ToolbarCommon, AcceleratorAndPunctuationHelpers) {
  struct Case {
    std::string text, stripped, escaped;
    char accel;
    std::string punctuationless;
  };
  // With several markers the last one names the key, so "&One &Two" gives 'T'. A doubled "&&" is a
  // literal ampersand and a marker at the very end has no letter to name, so both give '\0'.
  // Trailing punctuation goes only if something is left: "a..." becomes "a", but "..." stays
  // whole.
  const Case cases[] = {
      {"&File", "File", "&&File", 'F', "&File"},
      {"Save &As...", "Save As...", "Save &&As...", 'A', "Save &As"},
      {"A&&B", "A&B", "A&&&&B", '\0', "A&&B"},
      {"&One &Two", "One Two", "&&One &&Two", 'T', "&One &Two"},
      {"End&", "End", "End&&", '\0', "End&"},
      {"Name:", "Name:", "Name:", '\0', "Name"},
      {":", ":", ":", '\0', ":"},
      {"...", "...", "...", '\0', "..."},
      {"a...", "a...", "a...", '\0', "a"},
      {"", "", "", '\0', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StripAccelChars(c.text), c.stripped);
    EXPECT_EQ(EscapeAccelChars(c.text), c.escaped);
    EXPECT_EQ(FindAccelChar(c.text), c.accel);
    EXPECT_EQ(StripTrailingPunctuation(c.text), c.punctuationless);
    // Escaping doubles each ampersand and stripping halves it again, so even "End&" survives the
    // trip by way of "End&&".
    EXPECT_EQ(StripAccelChars(EscapeAccelChars(c.text)), c.text);
  }
}

TEST(ToolbarCommon, DivCeilRoundsUp) {
  // An exact quotient must not be raised: 6/2 stays 3, while 7/2 = 3.5 becomes 4.
  const struct { Integer a, b, result; } cases[] = {{7, 2, 4}, {6, 2, 3}, {0, 4, 0}, {1, 5, 1}, {10, 1, 10}};
  for (const auto& c : cases) EXPECT_EQ(DivCeil(c.a, c.b), c.result) << c.a << "/" << c.b;
  EXPECT_EQ(MinInt(-3, 2), -3);
}

TEST(ToolbarCommon, ListsAddOnceAndVanishWhenEmpty) {
  // The list starts out missing; the first add creates it, and a repeated add answers false and
  // leaves the order alone.
  TrpTBPointerList list;
  int a = 0, b = 0;
  EXPECT_TRUE(ListAdd(list, &a));
  EXPECT_FALSE(ListAdd(list, &a));
  EXPECT_TRUE(ListAddFirst(list, &b));
  EXPECT_EQ(*list, (std::vector<void*>{&b, &a}));
  ListRemove(list, &a);
  ListRemove(list, &b);
  EXPECT_EQ(list, nullptr);
  ListRemove(list, &a);   // a missing list is no error
}

TEST(ToolbarCommon, SortListSortsAndLeavesShortListsUncompared) {
  int compares = 0;
  const TrpTBListSortCompare byValue = [&](void* item, void* pivot, void*) {
    ++compares;
    return *static_cast<int*>(item) - *static_cast<int*>(pivot);
  };
  int one = 1;
  std::vector<void*> single{&one};
  SortList(single, byValue, nullptr);
  std::vector<void*> empty;
  SortList(empty, byValue, nullptr);
  EXPECT_EQ(compares, 0);

  // Only the pointers are sorted. The vector of values must not grow after their addresses are
  // taken, or the list would dangle. The value 3 stands three times, so the check below allows
  // equal neighbours.
  std::vector<int> values{5, 3, 9, 1, 3, 7, 0, 2, 8, 6, 4, 3};
  std::vector<void*> list;
  for (int& v : values) list.push_back(&v);
  SortList(list, byValue, nullptr);
  for (size_t i = 1; i < list.size(); ++i)
    EXPECT_LE(*static_cast<int*>(list[i - 1]), *static_cast<int*>(list[i])) << i;
  EXPECT_EQ(list.size(), values.size());
}

TEST(ToolbarCommon, MenuShowDelayFallsBackAsTheRegistryAnswers) {
  TempFolder folder;
  SetRegistryFolder(folder.Path());
  EXPECT_EQ(ReadMenuShowDelayFromRegistry(), 400);   // no "Control Panel\Desktop" key
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", KEY_ALL_ACCESS, key), ERROR_SUCCESS);
  EXPECT_EQ(ReadMenuShowDelayFromRegistry(), 400);   // no value
  // The default of 400 is for a missing key or value only. A value that is there but is no number,
  // or is not of string type, gives 0. The explicit length 4 keeps the zero bytes that a plain
  // literal would lose.
  const struct {
    DWORD type;
    std::string data;
    Integer delay;
  } cases[] = {{REG_SZ, "250", 250}, {REG_SZ, "fast", 0}, {REG_SZ, "", 0}, {REG_DWORD, std::string("\x10\0\0\0", 4), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    RegSetValueEx(key, "MenuShowDelay", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
    EXPECT_EQ(ReadMenuShowDelayFromRegistry(), c.delay);
  }
  RegCloseKey(key);
  SetRegistryFolder("");
  EXPECT_GE(GetMenuShowDelay(), 0);
}

TEST(ToolbarCommon, TheAltKeyIsNamedByTheKeyboard) { EXPECT_EQ(GetAltKeyName(), "Alt"); }

}  // namespace
