// The paper tables: names and sizes by id (inch papers through the test programs' 96 pixels per
// inch), the millimetre text and the screen's papers.
#include "report/output/printer/rp_paper_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "report/core/types/rp_units.h"

namespace {

TEST(PaperTables, NamesAndSizesById) {
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  struct Case {
    Word id;
    std::string name;
    TrpPaperSize size;
  };
  const Case kCases[] = {
      {1, "Letter 8 1/2 x 11 in", {2159, 2794}},
      {9, "A4 210 x 297 mm", {2100, 2970}},
      {29, " Envelope C3  324 x 458 mm", {3240, 4580}},
      {48, "Unknown", {0, 0}},
      {49, "Unknown", {0, 0}},
      {50, "Letter Extra 9 \\275 x 12 in", {UnitsToTenthsMM(9.275f, utInches, 0, nullptr), 3048}},
      {68, "A3 Extra Transverse 322 x 445 mm", {3220, 4450}},
      {118, "DMPAPER_A3_EXTRA_TRANSVERSE", {0, 0}},
      {256, "Custom", {0, 0}},
      {0, "Unknown", {0, 0}},
      {257, "Unknown", {0, 0}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.id);
    EXPECT_EQ(GetPaperNameById(C.id), C.name);
    EXPECT_EQ(GetPaperSizeById(C.id), C.size);
  }
  // Letter Extra is 9.275 in wide: between 235 and 236 mm after whole pixels.
  EXPECT_NEAR(GetPaperSizeById(50).Width, 2356, 2);
}

TEST(PaperTables, MillimetreTextCutsToWholeMillimetres) {
  EXPECT_EQ(FormatPaperSizeMM(1234, 5678), "123 x 567 mm");
  EXPECT_EQ(FormatPaperSizeMM(2100, 2970), "210 x 297 mm");
  EXPECT_EQ(FormatPaperSizeMM(9, 0), "0 x 0 mm");
}

TEST(PaperTables, ScreenPapersStartWithCustomAndAreAllSized) {
  EXPECT_EQ(kScreenPaperIds.front(), kCustomPaperId);
  for (Word Id : kScreenPaperIds) {
    SCOPED_TRACE(Id);
    EXPECT_NE(GetPaperNameById(Id), "Unknown");
    if (Id != kCustomPaperId) {
      EXPECT_GT(GetPaperSizeById(Id).Width, 0);
    }
  }
}

}  // namespace
