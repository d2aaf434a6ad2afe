// Fitting columns and rows to their contents: widths, heights, limits, the line count of a row, and
// the editor sizing its cell while typing.
#include <string>
#include <vector>

#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/grid/string_grid/string_grid_fixture.h"

namespace gridtest {
namespace {

// The expected sizes are built from the same canvas measurements the grid can make, not from fixed
// pixel numbers, so the tests do not depend on a particular font.
class StringGridFittingTest : public StringGridTest {
 protected:
  // A loaded 3 x 4 grid (one fixed row and column): MinColWidth 10, MinRowHeight DefaultRowHeight.
  TTestStringGrid* LoadedGrid() {
    // The counts are set before Loaded, so the grid finishes loading with its final shape.
    TTestStringGrid* grid = NewGrid();
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->Loaded();
    return grid;
  }
  // The canvas may still hold the font of an earlier measurement or paint, so the grid's font is
  // assigned each time. After a call the canvas is left with that font.
  static Integer TextWidth(TProStringGrid* Grid, const std::string& Text) {
    Grid->Canvas()->Font()->Assign(Grid->Font());
    return Grid->Canvas()->TextWidth(Text);
  }
  static Integer TextHeight(TProStringGrid* Grid) {
    Grid->Canvas()->Font()->Assign(Grid->Font());
    return Grid->Canvas()->TextHeight("gh");
  }
};

TEST_F(StringGridFittingTest, AColumnTakesItsWidestCellWithinTheLimits) {
  const std::string wide = "a rather wide text";
  // The starting width of 200 is meant to be wider than the text, so a plain fit has to shrink the
  // column, while the narrow start of 20 forces it to grow.
  const struct {
    const char* what;
    Integer lineWidth;
    bool growOnly;
    Integer startWidth;
    Integer maxWidth;
    bool mergeWideCell;   // the widest cell merged with the next column: it does not count
    Integer hookExtra;    // OnUpdateColumnSize adds this
    bool empty;
  } cases[] = {
      {"widest text", 1, false, 200, 0, false, 0, false},
      {"wider grid lines", 3, false, 200, 0, false, 0, false},
      {"grow only keeps a wider column", 1, true, 200, 0, false, 0, false},
      {"grow only widens a narrow one", 1, true, 20, 0, false, 0, false},
      {"the maximum limits", 1, false, 200, 40, false, 0, false},
      {"the hook changes the width", 1, false, 200, 0, false, 7, false},
      {"merged across columns", 1, false, 200, 0, true, 0, false},
      {"only empty cells: the minimum", 1, false, 200, 0, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = LoadedGrid();
    grid->SetGridLineWidth(c.lineWidth);
    grid->SetMaxColWidth(c.maxWidth);
    grid->SetColWidths(1, c.startWidth);
    if (!c.empty) {
      grid->SetCellText(1, 1, "ab");
      grid->SetCellText(1, 2, wide);
    }
    // The arguments are column, row, columns spanned and rows spanned. The long text now covers
    // columns 1 and 2, so only "ab" decides the width of column 1.
    if (c.mergeWideCell) grid->MergeCells(1, 2, 2, 1);
    grid->OnUpdateColumnSize = [&](TObject*, Integer, Integer& AWidth) { AWidth += c.hookExtra; };
    grid->FitColumnWidth(1, c.growOnly);

    const Integer widest = c.empty ? 0 : TextWidth(grid, c.mergeWideCell ? "ab" : wide);
    // Both grid lines, the text, the margin, two more pixels and the hook's share. With a line
    // width of 3, a text of 100 and a margin of 2 this is 6 + 100 + 2 + 2 = 110.
    Integer expected = 2 * c.lineWidth + widest + grid->XMargin() + 2 + c.hookExtra;
    // The order of these three steps matters: the wider old width is kept first, then the maximum
    // cuts it, and the minimum has the last word. A maximum of 0 means no limit. With a margin of
    // 2 an empty column comes to 6 and is raised to 10.
    if (c.growOnly && c.startWidth >= expected) expected = c.startWidth;
    if (c.maxWidth > 0) expected = std::min(expected, c.maxWidth);
    expected = std::max<Integer>(expected, 10);
    EXPECT_EQ(grid->ColWidths(1), expected);
  }
}

TEST_F(StringGridFittingTest, AFixedHeaderIsMeasuredInTheFixedFontAndAGraphicAddsItsWidth) {
  TTestStringGrid* grid = LoadedGrid();
  // Doubling the size makes the two fonts measure differently, so fitting the header in the normal
  // font would give a width that is too small.
  grid->FixedFont()->SetSize(grid->Font()->Size() * 2);
  grid->SetCellText(1, 0, "Header");
  grid->FitColumnWidth(1, false);
  // The header is measured before TextWidth is called below, since that helper puts the grid's
  // normal font back on the canvas.
  grid->Canvas()->Font()->Assign(grid->FixedFont());
  const Integer header = grid->Canvas()->TextWidth("Header");
  EXPECT_GT(header, TextWidth(grid, "Header"));
  EXPECT_EQ(grid->ColWidths(1), 2 + header + 2 + 2);

  grid->SetCellText(2, 1, "x");
  grid->CreateCellGraphic(2, 1)->SetCellType(ctCheckBox);
  TPoint box{};
  grid->GetCellGraphicSize(2, 1, box);
  // A graphic without a width would let the next check pass even if it were left out of the sum.
  ASSERT_GT(box.X, 0);
  grid->FitColumnWidth(2, false);
  EXPECT_EQ(grid->ColWidths(2), 2 + box.X + TextWidth(grid, "x") + 2 + 2);
}

// Both ways must give the same widths, including the 10 extra pixels that the setter adds without
// being told.
TEST_F(StringGridFittingTest, AutoSizeColumnsFitsTheNormalColumnsAndWidensThemAndTheAutoSizeSetterDoesTheSame) {
  for (const bool bySetter : {false, true}) {
    SCOPED_TRACE(bySetter ? "AutoSize" : "AutoSizeColumns");
    TTestStringGrid* grid = LoadedGrid();
    grid->SetCellText(0, 1, "fixed column text");
    grid->SetCellText(1, 1, "one");
    grid->SetCellText(2, 1, "three");
    // The fixed column holds the longest text, so it would change visibly if it were fitted as
    // well.
    const Integer fixedWidth = grid->ColWidths(0);
    if (bySetter)
      grid->SetAutoSize(true);
    else
      grid->AutoSizeColumns(false, 10);
    EXPECT_EQ(grid->ColWidths(0), fixedWidth);
    EXPECT_EQ(grid->ColWidths(1), 2 + TextWidth(grid, "one") + 4 + 10);
    EXPECT_EQ(grid->ColWidths(2), 2 + TextWidth(grid, "three") + 4 + 10);
  }
  TTestStringGrid* grid = LoadedGrid();
  grid->SetCellText(0, 1, "fixed column text");
  grid->SetMaxColWidth(30);
  // With true the fixed column is fitted too. The 50 extra pixels alone exceed the maximum of 30,
  // so the limit decides whatever the font.
  grid->AutoSizeColumns(true, 50);
  EXPECT_EQ(grid->ColWidths(0), 30);
}

TEST_F(StringGridFittingTest, ARowTakesItsHighestCellWithinTheLimits) {
  // Zero lines stands for a tall cell that must not decide the height: either the old height is
  // kept or the row falls to its minimum.
  const struct {
    const char* what;
    std::string text;
    bool growOnly;
    Integer startHeight;
    Integer maxHeight;
    bool mergeDown;     // the tall cell merged with the row below: it does not count
    Integer lines;      // expected text lines (0: the minimum height)
  } cases[] = {
      {"three lines", "a\r\nb\r\nc", false, 60, 0, false, 3},
      {"grow only keeps a higher row", "a\r\nb", true, 200, 0, false, 0},
      {"grow only raises a low one", "a\r\nb\r\nc", true, 20, 0, false, 3},
      {"the maximum limits", "a\r\nb\r\nc\r\nd", false, 60, 30, false, 4},
      {"merged across rows", "a\r\nb\r\nc", false, 60, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = LoadedGrid();
    grid->SetMultilinecells(true);
    grid->SetMaxRowHeight(c.maxHeight);
    grid->SetRowHeights(1, c.startHeight);
    grid->SetCellText(1, 1, c.text);
    // One column wide and two rows high, so the three lines belong to both rows and row 1 is not
    // raised for them.
    if (c.mergeDown) grid->MergeCells(1, 1, 1, 2);
    grid->SizeRowToContents(1, c.growOnly);

    // Two grid lines, the text lines and the vertical margin. As with columns, the old height, the
    // maximum and the minimum are then applied in this order, so the minimum wins over the
    // maximum.
    Integer expected = 2 + c.lines * TextHeight(grid) + grid->YMargin();
    if (c.growOnly && c.startHeight >= expected) expected = c.startHeight;
    if (c.maxHeight > 0) expected = std::min(expected, c.maxHeight);
    expected = std::max(expected, grid->MinRowHeight());
    EXPECT_EQ(grid->RowHeights(1), expected);
  }
}

TEST_F(StringGridFittingTest, ACheckBoxRowTakesTheDefaultHeight) {
  TTestStringGrid* grid = LoadedGrid();
  // Without a minimum the row can take any height, so the check sees the computed value and not
  // the limit.
  grid->SetMinRowHeight(0);
  grid->SetRowHeights(1, 80);
  grid->CreateCellGraphic(1, 1)->SetCellType(ctCheckBox);
  grid->FitRowHeight(1);
  EXPECT_EQ(grid->RowHeights(1), 2 + grid->DefaultRowHeight() + grid->YMargin());
}

TEST_F(StringGridFittingTest, RowHeightForLinesAddsAnEighthOfTheTextHeightPerLine) {
  TTestStringGrid* grid = LoadedGrid();
  grid->SetMinRowHeight(0);
  for (const Integer lines : {1, 2, 5}) {
    grid->SetRowHeightForLines(1, lines, 4);
    const Integer h = TextHeight(grid);
    // The eighth is cut to whole pixels for each line before multiplying. A text height of 13
    // gives 14 per line, so two lines come to 4 + 28 = 32.
    EXPECT_EQ(grid->RowHeights(1), 4 + lines * (h + h / 8)) << lines;
  }
  grid->SetMaxRowHeight(25);
  // The limit applies to this way of setting the height as well, so five lines end at 25.
  grid->SetRowHeightForLines(1, 5, 4);
  EXPECT_EQ(grid->RowHeights(1), 25);
}

TEST_F(StringGridFittingTest, TheEditorGrowsItsColumnWhileTypingAndItsRowOnCtrlReturn) {
  TTestStringGrid* grid = NewGrid(true);
  grid->SetColCount(3);
  grid->SetRowCount(4);
  grid->Loaded();
  grid->SetOptions(grid->Options() + TGridOptions{goEditing});
  grid->SetMultilinecells(true);
  grid->SizeWhileTyping()->SetWidth(true);
  grid->SizeWhileTyping()->SetHeight(true);
  std::vector<Integer> endRowSizes;
  grid->OnEndRowSize = [&](TObject*, Integer ARow) { endRowSizes.push_back(ARow); };
  // The column starts much narrower than the text, so it has to grow while typing.
  grid->SetColWidths(1, 20);
  grid->SetFocus();
  grid->ShowCellEditor();
  driver_->Settle();
  ASSERT_NE(grid->GetInplaceEditor(), nullptr);
  driver_->Type("a long line of typin");
  // The last letter is sent as a key of its own, because the fitting hangs on the key-up and not
  // on the character. The width expected below therefore includes the final "g".
  driver_->PressKey('G');   // its key-up fits the column
  EXPECT_EQ(grid->ColWidths(1), 2 + TextWidth(grid, "a long line of typing") + 4);
  const Integer width = grid->ColWidths(1);
  driver_->PressKey(VK_BACK);   // growing only: deleting keeps the width
  EXPECT_EQ(grid->ColWidths(1), width);

  // Without WordWrap the key-up leaves the row alone: the height is the one set for two lines.
  grid->SetWordWrap(false);
  const Integer h = TextHeight(grid);
  driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
  // Ctrl+Return adds a second line to the cell. With a text height of 13 and a margin of 2 the row
  // becomes 4 + 2 * 14 = 32.
  EXPECT_EQ(grid->RowHeights(1), 2 * grid->YMargin() + 2 * (h + h / 8));
  ASSERT_FALSE(endRowSizes.empty());
  // The event must name the row being edited. Only the first report is checked, so further ones
  // are allowed.
  EXPECT_EQ(endRowSizes.front(), 1);
}

TEST_F(StringGridFittingTest, ARowPushingRowsOutOfViewReopensTheEditorWithTheCaretAtTheEnd) {
  // The second case pushes rows out just like the first but has the setting off, so the editor is
  // reopened only when both conditions hold.
  const struct {
    const char* what;
    bool sizeWhileTyping;
    Integer lines;
    bool reopened;
  } cases[] = {
      {"rows pushed out of view", true, 20, true},
      {"without SizeWhileTyping.Height", false, 20, false},
      {"every row still in view", true, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewGrid(true);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->Loaded();
    grid->SetOptions(grid->Options() + TGridOptions{goEditing});
    grid->SetMultilinecells(true);
    grid->SizeWhileTyping()->SetHeight(c.sizeWhileTyping);
    std::string text = "line";
    // The first line is already in the text, so the loop starts at 1. Twenty lines give 20 * 4 +
    // 19 * 2 = 118 characters, since each break counts as two.
    for (Integer line = 1; line < c.lines; ++line) text += "\r\nline";
    grid->SetCellText(1, 1, text);
    grid->SetFocus();
    grid->ShowCellEditor();
    driver_->Settle();
    TProInplaceEdit* editor = grid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    // The rows have to fit at first, or the check after sizing could not show that this step
    // pushed them out.
    ASSERT_EQ(grid->TopRow() + grid->VisibleRowCount(), grid->RowCount());   // every row in view
    // The caret is put at the start on purpose: if it is at the end afterwards, the editor was
    // reopened, and if it is still at 0, it was left alone.
    editor->SetSelStart(0);
    grid->SizeRowToContents(1, false);
    EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount() < grid->RowCount(), c.lines > 2);
    EXPECT_TRUE(grid->EditorMode());
    // The same editor object is read after the reopening, so the grid has to reuse it rather than
    // create another.
    EXPECT_EQ(editor->SelStart(), c.reopened ? Integer(editor->Text().size()) : 0);
  }
}

TEST_F(StringGridFittingTest, RowLineCountTakesEveryDisplayedColumnAndNoMore) {
  // A cell has one line more than it has breaks, and the row takes the largest count: 2, 3 and 1
  // give 3. In a single-line grid breaks do not count.
  const struct {
    const char* what;
    bool multiLine;
    std::vector<std::string> cells;   // row 1, columns 0 ..
    Integer lines;
  } cases[] = {
      {"single-line grid", false, {"a", "b\r\nc"}, 1},
      {"empty row", true, {"", ""}, 1},
      {"widest cell wins", true, {"a\r\nb", "c\r\nd\r\ne", "f"}, 3},
      {"the last column counts", true, {"a", "b", "c\r\nd\r\ne\r\nf"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestStringGrid* grid = NewGrid();
    // The grid gets exactly as many columns as the case has cells, so the last cell is in the last
    // column and a count that stops one column early would miss its four lines.
    grid->SetColCount(static_cast<Integer>(c.cells.size()));
    grid->SetMultilinecells(c.multiLine);
    for (size_t col = 0; col < c.cells.size(); ++col) grid->SetCellText(static_cast<Integer>(col), 1, c.cells[col]);
    EXPECT_EQ(grid->RowLineCount(1), c.lines);
  }
}

}  // namespace
}  // namespace gridtest
