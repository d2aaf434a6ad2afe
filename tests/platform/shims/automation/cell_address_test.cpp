// A1 addresses: column letters, absolute addresses, and the addresses a range request accepts.
#include <gtest/gtest.h>

#include "platform/shims/automation/cell_address.h"

namespace {

// Converts between column numbers and letters, writes rectangles as absolute addresses and parses
// address texts back into rectangles. Rows and columns count from 1, and a rectangle is given as
// top row, left column, bottom row, right column.
TEST(CellAddress, ColumnLettersCountInBaseTwentySixFromA) {
  // There is no zero digit: ZZ is 26*26 + 26 = 702, so 703 needs a third letter. XFD is 24*676 +
  // 6*26 + 4 = 16384, the last column.
  const std::pair<std::uint32_t, const char*> cases[] = {{1, "A"},     {26, "Z"},    {27, "AA"}, {52, "AZ"},
                                                         {702, "ZZ"},  {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, letters] : cases) {
    EXPECT_EQ(ColumnLetters(column), letters);
    std::uint32_t row = 0, parsed = 0;
    EXPECT_TRUE(ParseCellReference(std::string(letters) + "1", row, parsed));
    EXPECT_EQ(parsed, column) << letters;
  }
}

TEST(CellAddress, AbsoluteAddressesNameOneCellWithoutAColon) {
  EXPECT_EQ(AbsoluteAddress({3, 2, 3, 2}), "$B$3");
  EXPECT_EQ(AbsoluteAddress({1, 1, 1, 1}), "$A$1");
  // Row 3, column 2 to row 40, column 30: 30 is 26 + 4, hence AD.
  EXPECT_EQ(AbsoluteAddress({3, 2, 40, 30}), "$B$3:$AD$40");
  EXPECT_EQ(AbsoluteAddress({1, 1, 1048576, 702}), "$A$1:$ZZ$1048576");
}

TEST(CellAddress, RangeAddressesAcceptedAndRefused) {
  // Dollar signs and letter case do not matter, and corners given in reverse, as in C2:A1, are put
  // in order.
  const std::pair<const char*, TCellRect> accepted[] = {
      {"A1", {1, 1, 1, 1}},         {"$B$3", {3, 2, 3, 2}},       {"b3", {3, 2, 3, 2}},
      {"A1:C2", {1, 1, 2, 3}},      {"$A$1:$C$2", {1, 1, 2, 3}},  {"C2:A1", {1, 1, 2, 3}},
      {"B3:AD40", {3, 2, 40, 30}},  {"A1:XFD1048576", {1, 1, 1048576, 16384}}};
  for (const auto& [text, expected] : accepted) {
    TCellRect rect{};
    EXPECT_TRUE(ParseRangeAddress(text, rect)) << text;
    EXPECT_EQ(rect, expected) << text;
  }
  // Whole rows and columns, leading zeros and stray spaces are refused. XFE is column 16385 and
  // A1048577 is row 1048577, each one past the sheet's edge.
  const char* refused[] = {"",    "A",    "1",       "A0",       "A01",      "$$A1",   "A1:",   ":A1",
                           "1:5", "A:C",  "A1:B2:C3", "XFE1",    "A1048577", "A1 ",    "A-1",   "A1:B"};
  for (const char* text : refused) {
    TCellRect rect{};
    EXPECT_FALSE(ParseRangeAddress(text, rect)) << text;
  }
}

}  // namespace
