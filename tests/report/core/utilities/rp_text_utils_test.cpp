// The text routines: comma lists, padding, versions, decimal separators, page lists.
#include "report/core/utilities/rp_text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format_settings.h"
#include "platform/os/locale/locale.h"

namespace {

// Copies the list into a vector, so one comparison covers the number, order and text of the items
// and a failure prints both sides whole.
std::vector<std::string> ItemsOf(const TStrings& List) {
  std::vector<std::string> items;
  for (Integer i = 0; i < List.Count(); ++i) items.push_back(List.Strings(i));
  return items;
}

TEST(TextUtils, CommaTextToListKeepsEmptyPiecesButNotATrailingOne) {
  TStringList list;
  // This item must be gone after the first call: CommaTextToList replaces what the list held
  // instead of adding to it.
  list.Add("old");
  CommaTextToList("a,,b,", &list);
  EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{"a", "", "b"}));
  CommaTextToList(" x , y", &list);
  EXPECT_EQ(ItemsOf(list), (std::vector<std::string>{" x ", " y"}));
  CommaTextToList("", &list);
  EXPECT_TRUE(ItemsOf(list).empty());
}

// Alignment 1 puts the blanks in front, 2 divides them, and 0 puts them behind, as does 3. "ab" in
// a width of 5 leaves three blanks; centred, one goes before and two after. A text longer than
// Width keeps its first characters whatever the alignment, and a Width of 0 or -1 gives an empty
// text.
TEST(TextUtils, PadToWidth) {
  struct {
    const char* Text;
    Integer Width;
    Integer Alignment;
    const char* Expected;
  } const cases[] = {
      {"ab", 5, 0, "ab   "},   {"ab", 5, 1, "   ab"},   {"ab", 5, 2, " ab  "},   {"ab", 5, 3, "ab   "},
      {"abcdef", 3, 0, "abc"}, {"abcdef", 3, 1, "abc"}, {"abcdef", 3, 2, "abc"}, {"abc", 3, 1, "abc"},
      {"", 2, 2, "  "},        {"ab", 0, 0, ""},        {"ab", -1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadToWidth(c.Text, c.Width, c.Alignment), c.Expected) << c.Text << " " << c.Width << " " << c.Alignment;
  }
}

TEST(TextUtils, SmallTextRoutines) {
  EXPECT_EQ(RemoveChar('-', "1-2--3-"), "123");
  EXPECT_EQ(ExtractPathWithDelimiter("C:\\Reports\\a.rtm"), "C:\\Reports\\");
  EXPECT_EQ(ExtractPathWithDelimiter("/tmp/reports/a.rtm"), "/tmp/reports/");
  // Both kinds of delimiter count and the last one decides, so the backslash stays inside the
  // path.
  EXPECT_EQ(ExtractPathWithDelimiter("a\\b/c.rtm"), "a\\b/");
  EXPECT_EQ(ExtractPathWithDelimiter("a.rtm"), "");

  const std::pair<const char*, Integer> versions[] = {
      {"10.09", 10090}, {"4.21", 4210}, {"7", 7}, {"5.1 beta", 5100}, {"3.", 3000}};
  // The digits after the point are filled up to three: "10.09" gives 10 * 1000 + 90 = 10090 and
  // "3." gives 3000. Without a point nothing is multiplied, so "7" stays 7.
  for (const auto& [text, value] : versions) EXPECT_EQ(VersionToInteger(text), value) << text;
  EXPECT_THROW(VersionToInteger("beta"), EConvertError);

  TStringList lines;
  lines.Add("first");
  lines.Add("");
  TMemoryStream stream;
  // These 14 bytes are more than the 9 the list makes, so any old content left in the stream would
  // show in the comparison.
  stream.Write("junk that goes", 14);
  StringListToMemoryStream(&lines, &stream);
  EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), stream.Size()), "first\r\n\r\n");
  StringListToMemoryStream(nullptr, &stream);  // nothing to do
}

TEST(TextUtils, DecimalSeparatorAndDatesFollowTheRegionalSettings) {
  ScopedLocale thai("th-TH");
  // The day comes first and the year is Buddhist: 2569 - 543 = 2026.
  EXPECT_DOUBLE_EQ(TextToDateTime("4/3/2569"), EncodeDate(2026, 3, 4));
  EXPECT_THROW(TextToDateTime("31/2/2569"), EConvertError);
  FormatSettings.DecimalSeparator = ',';
  TStringList items;
  for (const char* item : {"1.5", "2.5.6", "7"}) items.Add(item);
  ReplaceDotWithDecimalSeparator(&items);
  EXPECT_EQ(ItemsOf(items), (std::vector<std::string>{"1,5", "2,5.6", "7"}));
}

// The result is sorted and holds a page once however often it is named. A range with an end
// missing gives the end it has, and a backward one is not expanded: "5-3" gives 3 and 5 without 4.
// The last case ends at the largest 32-bit Integer, where a loop counting one past the end would
// overflow.
TEST(TextUtils, ParsePageList) {
  struct {
    const char* Text;
    std::vector<std::string> Pages;  // trimmed
  } const cases[] = {
      {"1 - 3", {"1", "2", "3"}},
      {"3,5-", {"3", "5"}},
      {"2-4-6", {"2", "3", "4", "6"}},
      {"1,3,5-8", {"1", "3", "5", "6", "7", "8"}},
      {"5-3", {"3", "5"}},
      {"-4", {"4"}},
      {"12, 9;10 2", {"2", "9", "10", "12"}},
      {"3,3,1-3", {"1", "2", "3"}},
      {"4-6,1-4,6-7,2", {"1", "2", "3", "4", "5", "6", "7"}},
      {"", {}},
      {"2147483646-2147483647", {"2147483646", "2147483647"}},
  };
  TStringList pages;
  for (const auto& c : cases) {
    ParsePageList(c.Text, &pages, true);
    EXPECT_EQ(ItemsOf(pages), c.Pages) << c.Text;
  }
  // Untrimmed pages are padded to eight characters, which makes their order as text the same as
  // their order as numbers.
  ParsePageList("10,9", &pages, false);
  EXPECT_EQ(ItemsOf(pages), (std::vector<std::string>{"       9", "      10"}));
  // Refused lists leave the previous pages in place.
  for (const char* refused : {"1,99999999999", "1-2000000000", "1-100001", "1-50000,60000-110001"}) {
    // The last list names 50000 + 50002 = 100002 pages: neither range is over the limit of 100000,
    // their sum is.
    EXPECT_THROW(ParsePageList(refused, &pages, false), EConvertError) << refused;
    EXPECT_EQ(ItemsOf(pages), (std::vector<std::string>{"       9", "      10"})) << refused;
  }
  ParsePageList("1-100000", &pages, true);
  ASSERT_EQ(pages.Count(), 100000);
  EXPECT_EQ(pages.Strings(99999), "100000");
}

// A long range repeated costs one range a repeat: the limit counts the pages named, once each.
TEST(TextUtils, ParsePageListRepeatsALongRangeCheaply) {
  std::string repeated;
  for (int i = 0; i < 200; ++i) repeated += "1-99999,";
  TStringList pages;
  ParsePageList(repeated, &pages, true);
  ASSERT_EQ(pages.Count(), 99999);
  EXPECT_EQ(pages.Strings(99998), "99999");
  // Of the three pages added, 99999 is already named; the two new ones make 100001, one over the
  // limit.
  EXPECT_THROW(ParsePageList(repeated + "99999-100001", &pages, true), EConvertError);
  EXPECT_EQ(pages.Count(), 99999);
}

// Between a range's dash and its last page only blanks may stand; anything else is refused with
// its position (1 for the first character).
TEST(TextUtils, ParsePageListRefusesJunkInsideARange) {
  struct {
    std::string Text;
    const char* Message;
  } const cases[] = {
      {"1-x3", "The page list holds character #120 at position 3, inside a range"},
      {"7, 1 -,3", "The page list holds character #44 at position 7, inside a range"},
      {"1-\xE0\xB8 99999", "The page list holds character #224 at position 3, inside a range"},
      {"1--3", "The page list holds character #45 at position 3, inside a range"},
  };
  TStringList pages;
  for (const auto& c : cases) {
    try {
      // The byte E0 must be reported as 224: read as a signed char it would come out as -32.
      ParsePageList(c.Text, &pages, true);
      ADD_FAILURE() << c.Text << " was taken";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Text;
    }
  }
}

}  // namespace
