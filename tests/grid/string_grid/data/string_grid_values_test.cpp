// Typed cell values under the Thai regional settings (integers, numbers with the grid's number
// rules and its error for texts that are no number, dates), and the cell graphics a cell carries.
#include <gtest/gtest.h>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/base/pro_grid_error.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/os/locale/locale.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// Two routes run through these tests. Value tests put text into a cell and read it through a typed
// getter, or write through a typed setter and read the text. Graphic tests attach a graphic to a
// cell, set its kind, and then ask the grid what the cell holds. Each test makes its own grid, so
// cells and settings on it start fresh. The locale is shared by all of them and decides the
// separators and the date text.
class ValuesTest : public StringGridTest {
 protected:
  // Constructed after the base fixture and destroyed before it, so the locale is in force for the
  // whole test body.
  ScopedLocale thai_{"th-TH"};
};

TEST_F(ValuesTest, FloatsReadAmountsAndRefuseTextsWithoutANumber) {
  TTestStringGrid* grid = NewGrid();
  // Blank text and a lone dash read as 0, brackets mean a negative amount, so "(1,234.50)" gives
  // -1234.5, and a sign or unit beside the digits is dropped.
  const struct {
    std::string text;
    double value;
  } reads[] = {{"", 0},      {"-", 0},      {" - ", 0},           {"(1,234.50)", -1234.5},
               {"$ 12", 12}, {"12 kg", 12}, {"1,234.50", 1234.5}, {"  7.25  ", 7.25},
               {"-3", -3},   {"1.5E2", 150}, {"15001.50", 15001.5}, {"-007.250", -7.25}};
  for (const auto& r : reads) {
    grid->SetCellText(1, 1, r.text);
    EXPECT_DOUBLE_EQ(grid->GetFloats(1, 1), r.value) << "'" << r.text << "'";
  }
  // These fail for different reasons: no digits at all, two decimal points in "1.2.3", and 400
  // nines, which exceed the largest double (about 1.8e308).
  for (const std::string& text : {std::string("abc"), std::string("N/A"), std::string("."), std::string("พนักงาน"_cp874),
                                  std::string("1.2.3"), std::string("e"), std::string(400, '9')}) {
    grid->SetCellText(1, 1, text);
    // A try block rather than EXPECT_THROW, because the message is checked as well as the
    // exception's class.
    try {
      grid->GetFloats(1, 1);
      ADD_FAILURE() << "'" << text << "' read as a number";
    } catch (const EProGridError& e) {
      EXPECT_EQ(e.Message(), "Cell does not contain a float value");
    }
  }
  // Where the point separates thousands, a plain decimal's point is one of them.
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  // "1.5" loses its point as a thousands mark and reads 15, while "-2.000,25" drops the point and
  // takes the comma as decimal, giving -2000.25.
  for (const auto& [text, value] : {std::pair("1.5", 15.0), std::pair("1,5", 1.5), std::pair("-2.000,25", -2000.25)}) {
    grid->SetCellText(1, 1, text);
    EXPECT_DOUBLE_EQ(grid->GetFloats(1, 1), value) << text;
  }
}

TEST_F(ValuesTest, IntsReadThePlatformsIntegersOnly) {
  TTestStringGrid* grid = NewGrid();
  // Stricter than the float getter: leading spaces and the hex prefixes $ and 0x pass, but a
  // thousands comma or a trailing space fails. 2147483648 is one past the largest 32-bit value.
  // The lowest is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  const struct {
    std::string text;
    bool reads;
    Integer value;
  } cases[] = {{"", true, 0},       {"-", true, 0},     {"  42", true, 42},
               {"$1F", true, 31},   {"0x10", true, 16}, {"-2147483648", true, -2147483647 - 1},
               {"1,234", false, 0}, {"42 ", false, 0},  {"2147483648", false, 0},
               {"abc", false, 0}};
  for (const auto& c : cases) {
    grid->SetCellText(1, 1, c.text);
    if (c.reads) {
      EXPECT_EQ(grid->GetInts(1, 1), c.value) << c.text;
    } else {
      EXPECT_THROW(grid->GetInts(1, 1), EProGridError) << c.text;
    }
  }
}

TEST_F(ValuesTest, SettersWriteWithTheFloatFormatAndTheShortDateFormat) {
  TTestStringGrid* grid = NewGrid();
  grid->SetFloats(1, 1, 1234.5);
  // The default format gives two decimals and no thousands separator, although the getter accepts
  // one.
  EXPECT_EQ(grid->GetCellText(1, 1), "1234.50");
  grid->SetFloatFormat("%.3f");
  grid->SetFloats(1, 1, 2.0);
  EXPECT_EQ(grid->GetCellText(1, 1), "2.000");
  grid->SetInts(2, 1, -17);
  EXPECT_EQ(grid->GetCellText(2, 1), "-17");
  // The year is stored as text in the locale's era: 2014 + 543 = 2557.
  grid->SetDates(3, 1, EncodeDate(2014, 5, 12));
  EXPECT_EQ(grid->GetCellText(3, 1), "12/5/2557");   // th-TH: d/M/yyyy, Buddhist era
}

TEST_F(ValuesTest, GraphicsAreAttachedDetachedAndFreedByKind) {
  TTestStringGrid* grid = NewGrid();
  EXPECT_EQ(grid->GetCellType(1, 1), ctEmpty);
  // A column outside the grid answers ctEmpty instead of raising.
  EXPECT_EQ(grid->GetCellType(-1, 1), ctEmpty);
  TCellGraphic* graphic = grid->CreateCellGraphic(1, 1);
  EXPECT_EQ(grid->GetCellText(1, 1), "");   // the blank held meanwhile is gone
  // ctNone means a graphic is attached but has no kind yet; ctEmpty means there is no graphic.
  EXPECT_EQ(grid->GetCellType(1, 1), ctNone);
  graphic->SetCellType(ctImages);
  graphic->SetCellBitmap(new TIntList(1, 1));   // ctImages always frees its list
  EXPECT_NE(grid->GetCellImages(1, 1), nullptr);
  // The cell holds ctImages here, so there is no image key and the answer is -1; the ctImageList
  // graphic below answers with its cell index.
  EXPECT_EQ(grid->GetCellImageKey(1, 1), -1);
  TCellGraphic* second = grid->CreateCellGraphic(1, 1);   // frees the first
  second->SetCellType(ctImageList);
  second->SetCellIndex(4);
  EXPECT_EQ(grid->GetCellImageKey(1, 1), 4);
  EXPECT_TRUE(grid->RemoveCellGraphicOfType(1, 1, ctImageList));
  // The call before already took the graphic away, so there is nothing left to remove.
  EXPECT_FALSE(grid->RemoveCellGraphic(1, 1));
  grid->CreateCellGraphic(2, 2)->SetCellType(ctRotated);
  grid->GetCellGraphic(2, 2)->SetCellAngle(90);
  Integer angle = 0;
  EXPECT_TRUE(grid->GetRotated(2, 2, angle));
  EXPECT_EQ(angle, 90);
  // The cell holds a ctRotated graphic, so asking for another kind removes nothing.
  EXPECT_FALSE(grid->RemoveCellGraphicOfType(2, 2, ctCheckBox));
}

TEST_F(ValuesTest, AGraphicFreesABitmapOnlyWhenItMadeIt) {
  TTestStringGrid* grid = NewGrid();
  // A stack object, so a graphic that deleted it would corrupt memory instead of passing quietly.
  TObject borrowed;
  TCellGraphic* graphic = grid->CreateCellGraphic(1, 1);
  graphic->SetCellType(ctBitmap);
  graphic->SetCellBitmap(&borrowed);   // CellCreated off: the caller's
  EXPECT_TRUE(grid->RemoveCellGraphic(1, 1));
  graphic = grid->CreateCellGraphic(1, 1);
  graphic->SetCellType(ctBitmap);
  graphic->SetCellCreated(true);
  graphic->SetCellBitmap(new TObject);   // the graphic's: freed with it (the leak checker watches)
  grid->ClearRows(1, 1);
  EXPECT_EQ(grid->GetCellType(1, 1), ctEmpty);
}

TEST_F(ValuesTest, ColumnZeroLendsTheRowCheckBoxWhileHotmailRowSelectIsOn) {
  TTestStringGrid* grid = NewGrid();
  // The cell gets its own check box before the mode goes on, so the last check can show that the
  // mode only covers it.
  grid->CreateCellGraphic(0, 2)->SetCellType(ctCheckBox);
  grid->MouseActions()->SetHotmailRowSelect(true);
  EXPECT_EQ(grid->GetCellType(0, 2), ctRowCheckBox);
  // Row 3 has no graphic of its own, so the pointer returned is the grid's single shared one.
  TCellGraphic* shared = grid->GetCellGraphic(0, 3);
  EXPECT_EQ(shared, grid->RowCheckGraphic());
  EXPECT_EQ(shared->CellType(), ctRowCheckBox);
  EXPECT_FALSE(shared->CellBoolean());
  EXPECT_TRUE(grid->RemoveCellGraphic(0, 3));   // detaches nothing, frees nothing
  EXPECT_EQ(grid->GetCellGraphic(0, 3), grid->RowCheckGraphic());
  grid->MouseActions()->SetHotmailRowSelect(false);
  EXPECT_EQ(grid->GetCellType(0, 2), ctCheckBox);   // the cell's own graphic is still there
}

TEST_F(ValuesTest, HighlightingMarksAndUnmarksTheNormalCellsOrTheWholeGrid) {
  TTestStringGrid* grid = NewGrid();
  Fill(grid, {{"ab", "xab"}, {"ab", "<b>AB</b>"}});
  grid->HighlightInGrid(false, false, "ab");
  EXPECT_EQ(grid->GetCellText(0, 0), "ab");
  // The mark goes inside the existing bold tag and keeps the capitals: with both flags false, "ab"
  // matches "AB".
  EXPECT_EQ(grid->GetCellText(1, 1), "<b><hi>AB</hi></b>");
  grid->UnHighlightInGrid(false);
  EXPECT_EQ(grid->GetCellText(1, 1), "<b>AB</b>");
  // With both flags true the search reaches row 0 and minds case, so "xab" is marked from its
  // second letter and "AB" is left alone.
  grid->HighlightInGrid(true, true, "ab");
  EXPECT_EQ(grid->GetCellText(1, 0), "x<hi>ab</hi>");
  EXPECT_EQ(grid->GetCellText(1, 1), "<b>AB</b>");
}

}   // namespace
}   // namespace gridtest
