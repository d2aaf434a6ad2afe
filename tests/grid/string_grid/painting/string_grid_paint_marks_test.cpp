// Marks the string grid paints over its cells, probed in headless pictures: the selection's outline
// and resizer handle, the numbered glyphs of a multi-column sort, the tree lines of node rows, and
// the radio looks drawn by the grid itself, and pictures in cells.
#include <gtest/gtest.h>

#include <vector>

#include "grid/foundation/markup/file_picture.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/picture.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"

namespace gridtest {
namespace {

const COLORREF kMarkBlack = RGB(0, 0, 0);

// Covers the four combinations of the two settings with a new grid each. Comparing a pixel test
// with the setting makes one line check presence in some cases and absence in the others.
TEST_F(PaintTest, TheSelectionOutlineAndResizerMarkTheSelectionsEdgesOnly) {
  const struct {
    const char* what;
    bool rectangle;
    bool resizer;
  } cases[] = {{"rectangle", true, false}, {"resizer", false, true}, {"both", true, true}, {"none", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaintGrid* grid = NewPaintGrid();
    // Turns the selection's fill off, so a dark pixel comes from a mark and not from a selected
    // cell's background.
    grid->SetShowSelection(false);
    grid->SetSelectionRectangle(c.rectangle);
    grid->SetSelectionResizer(c.resizer);
    grid->SetSelection(TGridRect{2, 2, 3, 3});
    Paint(grid);
    // CellRect holds the cell's right and bottom grid lines.
    const TRect topLeft = grid->CellRect(2, 2), bottomRight = grid->CellRect(3, 3);
    // Outline sides: left of (2, 2), top of (3, 2), right and bottom of (3, 3) over its grid lines.
    EXPECT_EQ(At(grid, topLeft.Left + 1, topLeft.Top + 10) == kMarkBlack, c.rectangle) << "left side";
    // Probed in the second selected column: the top side has to run across the whole selection,
    // not just over its first cell.
    EXPECT_EQ(AtCell(grid, 3, 2, 30, 1) == kMarkBlack, c.rectangle) << "top side";
    EXPECT_EQ(At(grid, bottomRight.Right - 1, bottomRight.Top + 10) == kMarkBlack, c.rectangle) << "right side";
    EXPECT_EQ(At(grid, bottomRight.Left + 20, bottomRight.Bottom - 1) == kMarkBlack, c.rectangle) << "bottom";
    // No side inside the selection or outside it.
    EXPECT_NE(AtCell(grid, 3, 2, 1, 10), kMarkBlack) << "an inner left edge";
    EXPECT_NE(AtCell(grid, 4, 4, 1, 10), kMarkBlack) << "a cell outside";
    // The handle: 4 x 4 at the selection's bottom-right corner, beyond the 2-pixel lines.
    EXPECT_EQ(At(grid, bottomRight.Right - 4, bottomRight.Bottom - 4) == kMarkBlack, c.resizer);
    // The handle covers the last 4 pixels each way, and the outline the last 2. Four pixels in is
    // therefore black through the handle alone, even when both are on, and five pixels in is
    // already beyond it.
    EXPECT_NE(At(grid, bottomRight.Right - 5, bottomRight.Bottom - 5), kMarkBlack);
  }
}

// Sorts by column 2 and then column 4 and finds the numbered glyphs by their yellow. The picture
// of column 4 is kept for the two IndexShow cases and compared after the loop, because the
// directions to compare belong to different grids.
TEST_F(PaintTest, AMultiColumnSortNumbersItsColumnsWithIndexShowAndMarksOnlyTheFirstWithout) {
  struct Case {
    const char* what;
    bool indexShow;
    bool secondAscending;
  };
  const Case cases[] = {{"IndexShow", true, true}, {"IndexShow, second descending", true, false},
                        {"without IndexShow", false, true}};
  std::vector<std::vector<COLORREF>> secondGlyphs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaintGrid* grid = NewPaintGrid();
    grid->SetLook(glStandard);
    grid->SortSettings()->SetShow(true);
    grid->SortSettings()->SetIndexShow(c.indexShow);
    grid->SortSettings()->SetIndexColor(clYellow);
    // The sort column is also the first entry of the index list. Without IndexShow this is the
    // column that shows the single glyph.
    grid->SortSettings()->SetColumn(2);
    grid->SortIndexes()->AddIndex(2, true);
    grid->SortIndexes()->AddIndex(4, c.secondAscending);
    Paint(grid);
    const COLORREF yellow = ColorToRGB(clYellow);
    EXPECT_EQ(Count(grid, 2, 0, yellow) > 0, c.indexShow) << "the first column";
    EXPECT_EQ(Count(grid, 4, 0, yellow) > 0, c.indexShow) << "the second column";
    EXPECT_EQ(Count(grid, 3, 0, yellow), 0) << "a column outside the sort";
    if (!c.indexShow) {
      EXPECT_GT(Count(grid, 2, 0, 0xFFFFFF), 0) << "the first column's single glyph";
      // The headers of columns 4 and 5 are both empty and column 5 is not sorted, so equal pixels
      // mean that nothing was drawn for the second sort column.
      EXPECT_EQ(CellPixels(grid, 4, 0), CellPixels(grid, 5, 0)) << "nothing in the second";
      // Keeps the case without numbers out of secondGlyphs, which must end up with the ascending
      // picture first and the descending one second.
      continue;
    }
    EXPECT_GT(Count(grid, 4, 0, kMarkBlack), 0) << "the number is inked";
    if (c.secondAscending) {
      // Same direction and place: the two glyphs differ only in their numbers, 1 and 2.
      EXPECT_NE(CellPixels(grid, 2, 0), CellPixels(grid, 4, 0));
    }
    secondGlyphs.push_back(CellPixels(grid, 4, 0));
  }
  // Stops here on a wrong count, since the next line reads both elements.
  ASSERT_EQ(secondGlyphs.size(), 2u);
  EXPECT_NE(secondGlyphs[0], secondGlyphs[1]) << "the direction turns the triangle";
}

// Builds two nodes below each other, so there is a middle child, a last child, a first node and a
// node with rows above it. Red is used for the tree lines alone, and redIn counts it in horizontal
// strips of a cell to tell a line going through from one that ends at the middle.
TEST_F(PaintTest, TreeLinesJoinANodeToItsChildrenAndStopAtTheLastChild) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->AddNode(1, 3);   // node row 1, children 2 and 3
  grid->AddNode(4, 2);   // node row 4, child 5
  grid->CellNode()->SetNodeType(cnFlat);
  grid->CellNode()->SetTreeColor(clRed);
  Paint(grid);
  const COLORREF red = RGB(255, 0, 0);
  // Red pixels in column 0's left 24 pixels, in the cell's rows Top + From .. Top + To.
  auto redIn = [&](Integer row, Integer from, Integer to) {
    const TRect r = grid->CellRect(0, row);
    Integer n = 0;
    for (Integer y = r.Top + from; y <= r.Top + to; ++y)
      for (Integer x = r.Left; x < r.Left + 24; ++x) n += At(grid, x, y) == red;
    return n;
  };
  // Cells are 20 pixels high (the last is the grid line): the middle is at 9 or 10.
  EXPECT_GT(redIn(2, 0, 6), 0) << "a middle child: from the top";
  EXPECT_GT(redIn(2, 13, 18), 0) << "a middle child: on to the bottom";
  // Rows 8 to 11 are four rows, so a vertical line one pixel wide gives 4 red pixels at most. The
  // fifth must come from the branch to the side.
  EXPECT_GE(redIn(2, 8, 11), 5) << "a middle child: its branch";
  EXPECT_GT(redIn(3, 0, 6), 0) << "the last child: from the top";
  EXPECT_EQ(redIn(3, 13, 18), 0) << "the last child: ends at its branch";
  EXPECT_GE(redIn(3, 8, 11), 5) << "the last child: its branch";
  EXPECT_EQ(redIn(1, 0, 3), 0) << "the first node: nothing above it";
  EXPECT_GT(redIn(1, 16, 18), 0) << "the first node: down to its children";
  EXPECT_GT(redIn(4, 0, 3), 0) << "the next node: joined to the rows above";

  // The nodes themselves stay in place; the lines alone must vanish, in node rows and child rows
  // alike.
  grid->CellNode()->SetShowTree(false);
  Paint(grid);
  for (Integer row = 1; row <= 5; ++row) EXPECT_EQ(redIn(row, 0, 18), 0) << "without ShowTree, row " << row;
}

// A 10 x 10 glyph in Color whose bottom-left pixel (its transparent colour) is white.
void FillGlyph(TBitmap* glyph, TColor color) {
  glyph->SetSize(10, 10);
  glyph->Canvas()->Brush()->SetColor(color);
  glyph->Canvas()->FillRect(TRect{0, 0, 10, 10});
  // Has to follow the fill, which would paint over it. It leaves 100 - 1 = 99 pixels in the
  // glyph's colour, the number the counts below rely on.
  glyph->Canvas()->SetPixels(0, 9, clWhite);
}

// Paints the same two radios in two control styles. Each has two empty captions, so what is
// counted in a cell is the radio marks and not text.
TEST_F(PaintTest, DiamondAndGlyphRadiosShowWhichItemIsChecked) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->ControlLook()->SetColor(clRed);
  TBitmap on, off;
  FillGlyph(&on, clBlue);
  FillGlyph(&off, clLime);
  grid->ControlLook()->SetRadioOnGlyph(&on);
  grid->ControlLook()->SetRadioOffGlyph(&off);
  for (Integer row : {2, 3}) {
    TCellGraphic* radio = grid->CreateCellGraphic(2, row);
    radio->SetCellType(ctRadio);
    radio->SetCellIndex(row == 2 ? 0 : -1);   // row 2: "" checked; row 3: no caption is the text
    radio->SetCellBoolean(true);
    auto* captions = new TStringList;
    captions->Add("");
    captions->Add("");
    radio->SetCellBitmap(captions);
    radio->SetCellCreated(true);
  }
  // With index -1 the cell's text picks the caption. x equals neither of the two empty ones, so no
  // item of row 3 is checked.
  grid->SetCellText(2, 3, "x");
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), lime = RGB(0, 255, 0);
  const COLORREF face = ColorToRGB(clBtnFace);

  // In this style the check mark takes the control colour, set to red above, which nothing else in
  // these cells uses.
  grid->ControlLook()->SetControlStyle(ProGrid::csVarlund);
  Paint(grid);
  EXPECT_GT(Count(grid, 2, 2, red), 0) << "the checked diamond's inner diamond";
  EXPECT_EQ(Count(grid, 2, 3, red), 0) << "nothing checked";
  EXPECT_GT(Count(grid, 2, 3, face), 20) << "two unchecked diamonds";

  grid->ControlLook()->SetControlStyle(ProGrid::csGlyph);
  Paint(grid);
  EXPECT_EQ(Count(grid, 2, 2, blue), 99) << "one checked glyph, its transparent corner left out";
  EXPECT_EQ(Count(grid, 2, 2, lime), 99) << "one unchecked glyph";
  EXPECT_EQ(Count(grid, 2, 3, blue), 0);
  // Both items are unchecked, so the off glyph appears twice, 198 pixels in all.
  EXPECT_EQ(Count(grid, 2, 3, lime), 2 * 99);
}

// Puts a picture held in memory beside one that is known by its file name. The file is rewritten
// between two paints while the cell is left untouched, so the new colour can reach the screen only
// by reading the file again.
TEST_F(PaintTest, PicturesAndFilePicturesShowInTheirCellsAndAFilePictureIsReadAtEveryPaint) {
  TempFolder folder;
  const std::string path = folder / "cell.bmp";
  auto writeFile = [&](TColor color) {
    TBitmap bitmap;
    FillGlyph(&bitmap, color);
    bitmap.SaveToFile(path);
  };
  writeFile(clBlue);
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  TCellGraphic* held = grid->CreateCellGraphic(2, 2);
  held->SetCellType(ctPicture);
  auto* picture = new TPicture;
  TBitmap redGlyph;
  FillGlyph(&redGlyph, clRed);
  picture->SetGraphic(&redGlyph);
  held->SetCellBitmap(picture);
  held->SetCellCreated(true);
  TCellGraphic* file = grid->CreateCellGraphic(3, 2);
  file->SetCellType(ctFilePicture);
  auto* filePicture = new TFilePicture;
  filePicture->SetFilename(path);
  file->SetCellBitmap(filePicture);
  file->SetCellCreated(true);
  TPoint size{};
  // Asked before the first paint, so the size cannot depend on the picture having been drawn.
  grid->GetCellGraphicSize(3, 2, size);
  EXPECT_EQ(size, (TPoint{10, 10})) << "the file picture's own size";

  Paint(grid);
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), lime = RGB(0, 255, 0);
  EXPECT_GE(Count(grid, 2, 2, red), 99) << "the held picture";
  EXPECT_GE(Count(grid, 3, 2, blue), 99) << "the file's picture";
  writeFile(clLime);
  Paint(grid);
  // Both counts are needed: no blue is left from the first reading, and the lime glyph is there in
  // its place.
  EXPECT_EQ(Count(grid, 3, 2, blue), 0) << "the file is read again";
  EXPECT_GE(Count(grid, 3, 2, lime), 99);
}

}  // namespace
}  // namespace gridtest

