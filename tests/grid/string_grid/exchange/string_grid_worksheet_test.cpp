// The string grid importing a workbook's active sheet through the worksheet automation server,
// over the workbooks of tests/platform/shims/workbooks (made by make_workbooks.py there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "grid/foundation/base/pro_grid_error.h"
#include "grid/string_grid/exchange/worksheet_address.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/shims/automation/automation.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "tests/grid/string_grid/string_grid_fixture.h"
#include "tests/support/os/temp_folder.h"

namespace gridtest {
namespace {

// Imports prepared and damaged workbooks into a string grid and checks what the grid holds
// afterwards, and separately checks how used-range addresses are parsed and rebuilt. An import
// starts from the 3 x 3 grid of OldGrid, calls LoadWorksheetFile, then compares the counts, the
// texts and the rectangles gathered in `changed`. The files are looked up under PR_SOURCE_DIR, or
// under the current directory when that variable is unset.
std::string Workbook(const std::string& name) {
  const char* source = std::getenv("PR_SOURCE_DIR");
  return std::string(source ? source : ".") + "/tests/platform/shims/workbooks/" + name;
}

class WorksheetImportTest : public StringGridTest {
 protected:
  WorksheetImportTest() { OleInitialize(nullptr); }
  ~WorksheetImportTest() override {
    // Undoes what WithoutTheServerNothingHappens switches on, also when that test ends early, so
    // that a later test finds the server again.
    SetAutomationServerAbsent("excel.application", false);
    OleUninitialize();
  }

  // A 3 x 3 grid, one fixed row and column, every cell "old", logging the cells reported changed.
  TTestStringGrid* OldGrid() {
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(3);
    grid->SetRowCount(3);
    Fill(grid, {{"old", "old", "old"}, {"old", "old", "old"}, {"old", "old", "old"}});
    // Attached only after Fill, so the log holds what the import reports and not the filling. The
    // log belongs to the fixture and grows over several grids unless it is cleared.
    grid->OnCellsChanged = [this](TObject*, TRect r) { changed.push_back(r); };
    return grid;
  }
  // Reads as many cells as the grid has columns now, so comparing the result with a list checks
  // the column count too.
  static std::vector<std::string> Row(TProStringGrid* grid, Integer row) {
    std::vector<std::string> texts;
    for (Integer col = 0; col < grid->ColCount(); ++col) texts.push_back(grid->GetCellText(col, row));
    return texts;
  }

  std::vector<TRect> changed;
};

TEST(WorksheetAddressTest, UsedRangesAndTheAddressesTheyAreReadBy) {
  // A rectangle lists first row, first column, last row, last column, counted from 1. In
  // $B$3:$AD$40 the column AD is 1 * 26 + 4 = 30, which gives {3, 2, 40, 30}. Whole rows such as
  // $1:$5 span columns 1 to 256, and 256 is written IV (9 * 26 + 22).
  const struct {
    const char* used;
    TCellRect rect;
    const char* read;
  } cases[] = {
      {"$A$1:$C$2", {1, 1, 2, 3}, "A1:C2"},
      {"$B$3:$AD$40", {3, 2, 40, 30}, "B3:AD40"},
      {"$1:$5", {1, 1, 5, 256}, "A1:IV5"},
      {"$B$3", {3, 2, 3, 2}, "B3:B3"},
  };
  for (const auto& c : cases) {
    TCellRect rect{};
    ASSERT_TRUE(ReadUsedRangeAddress(c.used, rect)) << c.used;
    EXPECT_EQ(rect, c.rect) << c.used;
    EXPECT_EQ(RangeReadAddress(rect), c.read);
  }
  // These include rows in descending order, a row 0, a missing second corner and a column without
  // a row.
  for (const char* unreadable : {"", "$5:$1", "$0:$2", "$x:$5", "$B$3:", "B"}) {
    TCellRect rect{};
    EXPECT_FALSE(ReadUsedRangeAddress(unreadable, rect)) << unreadable;
  }
}

TEST_F(WorksheetImportTest, TheActiveSheetsUsedRangeFillsTheGridFromItsCorner) {
  TTestStringGrid* grid = OldGrid();
  grid->LoadWorksheetFile(Workbook("cells.xlsx"));
  ASSERT_EQ(grid->ColCount(), 4);
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->GetCellText(0, 0), "Name") << "the active sheet, not the first";
  EXPECT_EQ(grid->GetCellText(1, 0), "สมชาย ใจดี"_cp874);
  EXPECT_EQ(grid->GetCellText(3, 0), "7");
  EXPECT_EQ(grid->GetCellText(0, 1), DateToStr(EncodeDate(2024, 3, 15)));
  // Row 2 existed before the import, so the "old" in column 1 is the text from OldGrid that the
  // import left alone.
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"True", "old", "caf? ??", "0.25"}))
      << "the error cell keeps its text";
  EXPECT_EQ(Row(grid, 3), (std::vector<std::string>{"-3", "", "rich", "10000000000"}));
  // The whole import is reported once. Right and bottom are 4, one past the last column and row
  // index.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (TRect{0, 0, 4, 4}));
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(WorksheetImportTest, WithoutTheFixedCellsTheRangeStartsPastThem) {
  TTestStringGrid* grid = OldGrid();
  grid->SetIncludeFixedCells(false);
  grid->LoadWorksheetFile(Workbook("dates1904.xls"));
  // One fixed column plus one imported column, and one fixed row plus two imported rows: the grid
  // shrinks from three columns to two, while row 0 and column 0 keep "old".
  EXPECT_EQ(grid->ColCount(), 2);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"old", "old"}));
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"old", DateToStr(EncodeDate(2024, 3, 15))}));
  EXPECT_EQ(grid->GetCellText(0, 2), "old");
}

// A used range of one cell has no ":" in its address; it is that cell, wherever it lies.
TEST_F(WorksheetImportTest, AOneCellSheetGivesThatCell) {
  for (const char* name : {"one_cell.xls", "one_cell.xlsx", "empty.xlsx"}) {
    SCOPED_TRACE(name);
    TTestStringGrid* grid = OldGrid();
    grid->LoadWorksheetFile(Workbook(name));
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->RowCount(), 1);
    // The empty sheet also gives a 1 x 1 grid, and its blank cell replaces the "old" that stood
    // there.
    EXPECT_EQ(grid->GetCellText(0, 0), std::string(name).starts_with("one") ? "only" : "");
  }
}

TEST_F(WorksheetImportTest, WhatCannotBeImportedRaisesWithTheCountsUnchanged) {
  TempFolder folder;
  const std::string garbage = folder / "garbage.xlsx";
  WriteRawFile(garbage, std::string(3000, 'Z'));
  const std::string truncated = folder / "truncated.xls";
  const std::string whole = ReadRawFile(Workbook("cells.xls"));
  WriteRawFile(truncated, whole.substr(0, whole.size() / 2));
  struct Case {
    std::string file;
    std::string message;   // how the error's message starts
  };
  // The sparse sheet reaches column ZZ, number 26 * 26 + 26 = 702, so its range would hold 702 *
  // 1048576 = 736100352 cells.
  const Case cases[] = {
      {Workbook("missing.xls"), "Cannot open the workbook"},
      {garbage, "Cannot open the workbook"},
      {truncated, "Cannot open the workbook"},
      {Workbook("sparse.xlsx"), "The range $A$1:$ZZ$1048576 holds more than 1048576 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    changed.clear();
    TTestStringGrid* grid = OldGrid();
    try {
      grid->LoadWorksheetFile(c.file);
      ADD_FAILURE() << "no error";
    } catch (const EOleException& e) {
      // rfind with start position 0 can match only at the beginning, so this compares the start of
      // the message and lets any detail follow.
      EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
    }
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->GetCellText(1, 1), "old");
    EXPECT_EQ(changed.size(), 1u) << "the whole grid is reported changed on the way out";
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
}

TEST_F(WorksheetImportTest, WithoutTheServerNothingHappens) {
  TTestStringGrid* grid = OldGrid();
  SetAutomationServerAbsent("excel.application", true);
  try {
    grid->LoadWorksheetFile(Workbook("cells.xlsx"));
    ADD_FAILURE() << "no error";
  } catch (const EProGridError& e) {
    EXPECT_EQ(e.Message(), "Excel OLE server not found");
  }
  EXPECT_EQ(grid->ColCount(), 3);
  // Unlike a workbook that fails to open, a missing server raises before a change is reported.
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}   // namespace
}   // namespace gridtest
