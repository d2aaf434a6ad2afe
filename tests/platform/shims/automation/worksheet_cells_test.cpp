// The cells a reader keeps: the used range, the values of any rectangle, and the limits.
#include <gtest/gtest.h>

#include "platform/core/dates/date_time.h"
#include "platform/shims/automation/worksheet_cells.h"

namespace {

// Fills a cell store by row and column, then checks the rectangle it reports as used, the values
// it gives for a requested rectangle and the limits it enforces. Adding a value widens the used
// range, and Values later copies any rectangle into an array counted from 1, whether or not cells
// exist there.
TEST(WorksheetCells, TheUsedRangeHoldsEveryValueAndNothingElse) {
  TWorksheetCells cells;
  // With no values the used range is still one cell, A1, so a caller always has a valid rectangle
  // to ask for.
  EXPECT_EQ(cells.UsedRange(), (TCellRect{1, 1, 1, 1}));
  cells.AddText(7, 3, "");   // an empty text is no value
  EXPECT_EQ(cells.Count(), 0u);
  cells.AddNumber(5, 4, 1);
  EXPECT_EQ(cells.UsedRange(), (TCellRect{5, 4, 5, 4}));
  cells.AddText(9, 2, "x");
  cells.AddBoolean(3, 6, false);
  // The corners are the extremes of all additions: rows 5, 9, 3 give 3 to 9, columns 4, 2, 6 give
  // 2 to 6.
  EXPECT_EQ(cells.UsedRange(), (TCellRect{3, 2, 9, 6}));
}

TEST(WorksheetCells, ValuesOfARectangleReachingPastTheValues) {
  TWorksheetCells cells;
  const std::uint32_t shared = cells.PoolText("shared");
  cells.AddPooledText(2, 2, shared);
  cells.AddDate(2, 3, EncodeDate(2024, 3, 15));
  cells.AddError(3, 2, 2042);
  cells.AddNumber(3, 3, 1.5);
  cells.AddNumber(3, 3, 2.5);   // the later of two cells at one position
  cells.AddNumber(9, 9, 7);     // outside the rectangle read
  // Array indexes are relative to the rectangle: with its corner at row 2, column 1, the cell at
  // row 3, column 3 is read as {2, 3}.
  const Variant values = cells.Values({2, 1, 4, 3});
  ASSERT_EQ(values.Bounds(1).HighBound, 3);
  ASSERT_EQ(values.Bounds(2).HighBound, 3);
  EXPECT_TRUE(values.Get({1, 1}).IsEmpty());
  EXPECT_EQ(values.Get({1, 2}).AsString(), "shared");
  EXPECT_EQ(values.Get({1, 3}).VarType(), varDate);
  Integer code = 0;
  EXPECT_TRUE(VarIsError(values.Get({2, 2}), code));
  // The error number sits in the low half of the code: 2042 is 0x7FA, added to 0x800A0000.
  EXPECT_EQ(LongWord(code), 0x800A07FAu);
  EXPECT_EQ(values.Get({2, 3}).AsDouble(), 2.5);
  EXPECT_TRUE(values.Get({3, 3}).IsEmpty());
}

TEST(WorksheetCells, LimitsOfTheSheetAndOfOneRead) {
  TWorksheetCells cells;
  EXPECT_THROW(cells.AddNumber(0, 1, 1), EWorkbookFileError);
  EXPECT_THROW(cells.AddNumber(1, kMaxSheetColumns + 1, 1), EWorkbookFileError);
  EXPECT_THROW(cells.AddNumber(kMaxSheetRows + 1, 1, 1), EWorkbookFileError);
  cells.AddNumber(kMaxSheetRows, kMaxSheetColumns, 1);
  // 65536 * 16 is exactly 1048576, still allowed; one more row makes 1048592.
  EXPECT_TRUE(WithinValueLimit({1, 1, 65536, 16}));
  EXPECT_FALSE(WithinValueLimit({1, 1, 65537, 16}));
  EXPECT_FALSE(WithinValueLimit({1, 1, kMaxSheetRows, kMaxSheetColumns}));
  // Starts at 1 because the corner cell above already counts. Rows repeat after 1000, so the count
  // is of values added, not of distinct positions.
  for (std::uint64_t i = 1; i < kMaxRangeCells; ++i) cells.AddNumber(std::uint32_t(i % 1000 + 1), 1, 0);
  EXPECT_EQ(cells.Count(), kMaxRangeCells);
  try {
    cells.AddText(1, 1, "one too many");
    ADD_FAILURE();
  } catch (const EWorkbookFileError& e) {
    EXPECT_EQ(e.Message(), "the sheet holds more than 1048576 values");
  }
}

}  // namespace
