// The string grid's cell painting: the cell style table (bands, fixed cells, selection,
// alignment), probes of headless pictures of a 6 x 6 grid with a fixed row and column (focus
// rectangle, modified bar, comment, fixed looks, borders), cells compared against cells drawn in
// the same picture (password, link, multi-line, markup), graphics and the faults of graphic values,
// the colour presets, the sort glyph and text measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/markup/draw_markup.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/settings/bands.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/grid_progress_appearance.h"
#include "grid/string_grid/settings/mouse_actions.h"
#include "grid/string_grid/settings/show_modified.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/icons/icon.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/graphics/pen.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"
#include "tests/support/os/temp_folder.h"

namespace gridtest {
namespace {

// Colours read from the picture are plain RGB values. They are compared with constants like this
// one, or with grid colours passed through ColorToRGB first.
constexpr COLORREF kWhite = 0xFFFFFF;
const COLORREF kRedRGB = RGB(255, 0, 0);

// ---- The cell style ----

TEST_F(PaintTest, TheCellStyleTakesBandsOwnBrushesFixedLooksSelectionAndAlignment) {
  // One grid goes through all the stages, and each builds on the one before. The style is asked
  // for directly, without painting.
  TPaintGrid* grid = NewPaintGrid();
  grid->Bands()->SetActive(true);
  grid->Bands()->SetPrimaryColor(clYellow);
  grid->Bands()->SetSecondaryColor(clAqua);
  grid->Bands()->SetPrimaryLength(1);
  grid->Bands()->SetSecondaryLength(2);
  // Bands repeat every 1 + 2 = 3 rows, counted from the first row below the header: row 1 is
  // primary, rows 2 and 3 are secondary, and row 4 starts again with primary.
  const TColor expected[] = {clYellow, clAqua, clAqua, clYellow};
  for (Integer row = 1; row <= 4; ++row) EXPECT_EQ(Style(grid, 2, row).brush, expected[row - 1]) << row;

  // Row 2 is an aqua row, so red can come only from the cell itself.
  grid->GetCellProperties(3, 2)->SetBrushColor(clRed);
  EXPECT_EQ(Style(grid, 3, 2).brush, clRed) << "a cell's own brush survives bands";

  // Bands stay active with both lengths 0, which leaves no period to count by. The later stages
  // rely on this, since they expect plain cells to show the grid's Color.
  grid->Bands()->SetPrimaryLength(0);
  grid->Bands()->SetSecondaryLength(0);
  EXPECT_EQ(Style(grid, 2, 1).brush, grid->Color()) << "a band sum of 0 leaves Color";

  // A fixed cell's own brush and font give way to FixedColor and FixedFont ...
  grid->FixedFont()->SetColor(clNavy);
  TCellProperties* header = grid->GetCellProperties(2, 0);
  header->SetBrushColor(clRed);
  header->SetFontColor(clGreen);
  // Style passes an empty state, so the gdFixed found below was added while the style was worked
  // out.
  CellStyle fixed = Style(grid, 2, 0);
  EXPECT_EQ(fixed.brush, grid->FixedColor());
  EXPECT_EQ(fixed.fontColor, clNavy);
  EXPECT_TRUE(fixed.state.Contains(gdFixed));
  // ... unless OnGetCellColor changes them.
  grid->OnGetCellColor = [](TObject*, Integer ARow, Integer, TGridDrawState, TBrush* ABrush, TFont* AFont) {
    if (ARow == 0) ABrush->SetColor(clLime);
    // Runs for every cell, unlike the brush change, which is limited to row 0.
    AFont->SetStyle(TFontStyles{fsBold});
  };
  fixed = Style(grid, 2, 0);
  EXPECT_EQ(fixed.brush, clLime);
  EXPECT_EQ(fixed.fontStyle, TFontStyles{fsBold});
  // Must be taken off here, or it would go on turning fonts bold in the stages that follow.
  grid->OnGetCellColor = nullptr;

  grid->SetSelection(TGridRect{2, 2, 3, 3});
  // (3, 3) is a corner of the selection without a brush of its own; (3, 2) is selected too but
  // still carries the red from above.
  const CellStyle selected = Style(grid, 3, 3);
  EXPECT_EQ(selected.brush, grid->SelectionColor());
  EXPECT_EQ(selected.fontColor, grid->SelectionTextColor());
  EXPECT_TRUE(selected.state.Contains(gdSelected));
  EXPECT_EQ(Style(grid, 4, 3).brush, grid->Color()) << "outside the selection";
  // The selection stays as it is and is merely no longer shown, so the cell falls back to the
  // grid's Color.
  grid->SetShowSelection(false);
  EXPECT_EQ(Style(grid, 3, 3).brush, grid->Color()) << "without ShowSelection";

  // The blanks around 7 must not stop it from counting as a number, while abc stays at the left.
  grid->SetAutoNumAlign(true);
  Fill(grid, {{"", "Name", " 7 ", "12.5", "abc"}});
  grid->SetCellText(2, 1, " 7 ");
  grid->SetCellText(3, 1, "12.5");
  grid->SetCellText(4, 1, "abc");
  EXPECT_EQ(Style(grid, 2, 1).alignment, taRightJustify);
  EXPECT_EQ(Style(grid, 3, 1).alignment, taRightJustify);
  EXPECT_EQ(Style(grid, 4, 1).alignment, taLeftJustify);
  // Column 1 of row 0 holds a text that is no number, so its centring has to come from the event.
  grid->OnGetAlignment = [](TObject*, Integer ARow, Integer, TAlignment& HAlign, TVAlignment&) {
    if (ARow == 0) HAlign = taCenter;
  };
  EXPECT_EQ(Style(grid, 1, 0).alignment, taCenter);
}

// ---- Probes of the picture ----

// With disjunct cell selection the list alone decides: Ctrl+clicked cells are selected, the
// current cell outside the list (also one Ctrl+clicked off again) is painted in the grid's colours.
TEST_F(PaintTest, DisjunctCellsAloneShowAsSelected) {
  TPaintGrid* grid = NewPaintGrid();
  grid->MouseActions()->SetDisjunctCellSelect(true);
  grid->SetSelectionColor(clRed);
  grid->SetSelectionTextColor(clYellow);
  // (5, 5) is the current cell set up by NewPaintGrid, and nothing has been clicked yet.
  // gdSelected is handed in on purpose: the style has to take it out again, because the cell is
  // not in the list.
  EXPECT_EQ(Style(grid, 5, 5, {gdSelected}).brush, grid->Color()) << "the current cell, not listed";
  EXPECT_FALSE(Style(grid, 5, 5, {gdSelected}).state.Contains(gdSelected));
  const auto middle = [&](Integer col, Integer row) {
    const TRect r = grid->CellRect(col, row);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  // (4, 1) comes twice: the first Ctrl+click puts it in the list, the second takes it out. It is
  // clicked last, so it ends as the current cell without being selected.
  for (const TPoint cell : {TPoint{2, 2}, TPoint{3, 4}, TPoint{4, 1}, TPoint{4, 1}})
    driver_->ClickAt(grid, middle(cell.X, cell.Y), TShiftState{ssCtrl});
  // (4, 4) was never clicked and stands for an ordinary cell.
  const struct {
    Integer col, row;
    bool selected;
  } cases[] = {{2, 2, true}, {3, 4, true}, {4, 1, false}, {4, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << ", " << c.row);
    const CellStyle style = Style(grid, c.col, c.row);
    EXPECT_EQ(style.brush, c.selected ? clRed : grid->Color());
    EXPECT_EQ(style.fontColor, c.selected ? clYellow : grid->Font()->Color());
    EXPECT_EQ(style.state.Contains(gdSelected), c.selected);
  }
  EXPECT_EQ((TPoint{grid->Col(), grid->Row()}), (TPoint{4, 1}));
  Paint(grid);
  // A cell's inside is 58 x 18 = 1044 pixels, so 500 asks for about half of it in the selection
  // colour.
  EXPECT_GT(Count(grid, 2, 2, RGB(255, 0, 0)), 500);
  EXPECT_EQ(Count(grid, 4, 1, RGB(255, 0, 0)), 0) << "the current cell Ctrl+clicked off";
}

// Band lengths are left at their defaults; row 1 in yellow and row 2 in aqua need a primary length
// of one row. The probes sit at the centre of empty cells, and column 3 is used for the bands
// because the selection covers (2, 3).
TEST_F(PaintTest, BandsAndSelectionShowInThePicture) {
  TPaintGrid* grid = NewPaintGrid();
  grid->Bands()->SetActive(true);
  grid->Bands()->SetPrimaryColor(clYellow);
  grid->Bands()->SetSecondaryColor(clAqua);
  grid->SetSelection(TGridRect{2, 3, 2, 3});
  Paint(grid);
  EXPECT_EQ(AtCell(grid, 3, 1, 30, 10), ColorToRGB(clYellow));
  EXPECT_EQ(AtCell(grid, 3, 2, 30, 10), ColorToRGB(clAqua));
  EXPECT_EQ(AtCell(grid, 2, 3, 30, 10), ColorToRGB(grid->SelectionColor()));
}

// Each case gets its own focused grid with (2, 2) as current cell. The selection is hidden, so a
// dark pixel on the top edge can be put down to the focus frame.
TEST_F(PaintTest, TheFocusRectangleMarksTheCurrentCellOfAFocusedGridOnly) {
  const struct {
    const char* what;
    bool hideFocusRect;
    bool rowSelect;
    bool focusShown;
  } cases[] = {{"plain", false, false, true}, {"HideFocusRect", true, false, false}, {"goRowSelect", false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaintGrid* grid = NewPaintGrid();
    grid->SetShowSelection(false);
    grid->SetHideFocusRect(c.hideFocusRect);
    if (c.rowSelect) grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    grid->SetCol(2);
    grid->SetRow(2);
    grid->SetFocus();
    driver_->Settle();
    // Without the focus no frame would show in any case, and the two cases that expect none would
    // pass without testing their setting.
    ASSERT_TRUE(grid->Focused());
    Paint(grid);
    // The dotted frame alternates along the cell's top edge.
    const TRect r = grid->CellRect(2, 2);
    Integer dark = 0;
    for (Integer x = r.Left + 2; x < r.Right - 2; ++x) dark += At(grid, x, r.Top) != kWhite;
    // The loop looks at 56 pixels, and a dotted frame darkens about half of them. Asking for more
    // than 5 leaves room for the dots to start at either pixel.
    EXPECT_EQ(dark > 5, c.focusShown) << dark;
  }
}

// Four marks are set up in one grid, each in a cell of its own, and painted once. Every mark is
// probed just inside and just outside its edge, so both a missing mark and one that is too wide
// fail.
TEST_F(PaintTest, TheModifiedBarCommentTriangleAndBordersAreDrawnWhereTheySay) {
  TPaintGrid* grid = NewPaintGrid();
  grid->ShowModified()->SetEnabled(true);
  grid->ShowModified()->SetColor(clRed);
  // The row is marked, but the bar shows in its fixed cell in column 0.
  grid->SetRowModified(2, true);
  TCellGraphic* comment = grid->CreateCellGraphic(3, 3);
  comment->SetCellType(ctComment);
  // With clNone here the triangle comes out in the CommentColor set on the next line.
  comment->SetCellAngle(clNone);
  grid->ControlLook()->SetCommentColor(clRed);
  // Leaves pen and borders alone for all other cells, so the blue sides belong to (4, 4).
  grid->OnGetCellBorder = [](TObject*, Integer ARow, Integer ACol, TPen* APen, TCellBorders& Borders) {
    if (ACol == 4 && ARow == 4) {
      Borders = TCellBorders{cbLeft, cbBottom};
      APen->SetColor(clBlue);
      APen->SetWidth(3);
    }
  };
  Paint(grid);
  const TRect fixedCell = grid->CellRect(0, 2);
  EXPECT_EQ(At(grid, fixedCell.Right - 3, fixedCell.Top + 10), kRedRGB) << "inside the 4-pixel bar";
  EXPECT_NE(At(grid, fixedCell.Right - 7, fixedCell.Top + 10), kRedRGB) << "left of the bar";
  EXPECT_NE(At(grid, grid->CellRect(0, 3).Right - 3, grid->CellRect(0, 3).Top + 10), kRedRGB) << "unmarked row";

  const TRect commented = grid->CellRect(3, 3);
  EXPECT_EQ(At(grid, commented.Right - 3, commented.Top + 2), kRedRGB) << "inside the triangle";
  EXPECT_EQ(At(grid, commented.Right - 8, commented.Top + 6), kWhite) << "outside the triangle";

  const TRect bordered = grid->CellRect(4, 4);
  const COLORREF blue = ColorToRGB(clBlue);
  EXPECT_EQ(At(grid, bordered.Left + 1, bordered.Top + 10), blue) << "left side, 3 pixels wide";
  // A pen of width 3 covers the offsets 1 to 3 from the cell's left; offset 4 is the first pixel
  // beyond it.
  EXPECT_EQ(At(grid, bordered.Left + 3, bordered.Top + 10), blue);
  EXPECT_NE(At(grid, bordered.Left + 4, bordered.Top + 10), blue);
  EXPECT_EQ(At(grid, bordered.Left + 30, bordered.Bottom - 3), blue) << "bottom side";
  EXPECT_NE(At(grid, bordered.Right - 4, bordered.Top + 10), blue) << "no right side";
}

// First compares a pixel near the top of the header with one near its bottom under the XP look,
// then turns Flat on over the same look. Flat has to win, leaving FixedColor at both places.
TEST_F(PaintTest, XPFixedCellsGradeFromTopToBottomAndFlatDrawsNoLook) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetLook(glXP);
  Paint(grid);
  // The sum of the three channels, 0 to 765, is enough to order two shades of one gradient.
  auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  const TRect header = grid->CellRect(2, 0);
  EXPECT_GT(brightness(At(grid, header.Left + 30, header.Top + 3)),
            brightness(At(grid, header.Left + 30, header.Bottom - 4)));
  grid->SetFlat(true);
  Paint(grid);
  EXPECT_EQ(At(grid, header.Left + 30, header.Top + 3), ColorToRGB(grid->FixedColor()));
  EXPECT_EQ(At(grid, header.Left + 30, header.Bottom - 4), ColorToRGB(grid->FixedColor()));
  EXPECT_EQ(At(grid, header.Left + 2, header.Top + 1), ColorToRGB(grid->FixedColor())) << "no white edge";
}

// ---- Cells compared with cells of the same picture ----

TEST_F(PaintTest, CellsDrawnLikeTheTextTheyStandFor) {
  // Pairs a cell that the grid transforms with one whose text, colour and font style are set by
  // hand to the expected result. Both are drawn in the same paint, so equal pixels mean an equal
  // look, without any stored picture.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetURLShow(true);
  grid->SetEnableHTML(true);
  grid->OnIsPasswordCell = [](TObject*, Integer ARow, Integer ACol, bool& IsPassword) {
    IsPassword = ACol == 1 && ARow == 1;
  };
  grid->SetCellText(1, 1, "abcde");
  // Five asterisks for the five letters of the password cell: the length of the text stays
  // visible.
  grid->SetCellText(2, 1, "*****");
  grid->SetCellText(1, 2, "http://example.com");
  grid->SetCellText(2, 2, "example.com");
  // Column 2 copies what a link should look like: the address without its scheme, in URLColor and
  // underlined.
  grid->GetCellProperties(2, 2)->SetFontColor(grid->URLColor());
  grid->GetCellProperties(2, 2)->SetFontStyle(TFontStyles{fsUnderline});
  grid->SetCellText(3, 2, "example.com");
  Paint(grid);
  EXPECT_EQ(CellPixels(grid, 1, 1), CellPixels(grid, 2, 1)) << "password";
  EXPECT_TRUE(grid->IsPasswordCellFlag(1, 1));
  EXPECT_FALSE(grid->IsPasswordCellFlag(2, 1));
  EXPECT_EQ(CellPixels(grid, 1, 2), CellPixels(grid, 2, 2)) << "link";
  // The control for the link check: the same words without colour and underline must look
  // different, otherwise the equality above would prove nothing.
  EXPECT_NE(CellPixels(grid, 1, 2), CellPixels(grid, 3, 2)) << "a plain text differs";
}

TEST_F(PaintTest, MultiLineCellsInkEveryLineOnlyWithMultilinecells) {
  // Paints a text with a line break once without and once with Multilinecells and looks for ink in
  // two strips, each one text line high. The first strip must have ink both times.
  for (bool multiLine : {false, true}) {
    SCOPED_TRACE(multiLine);
    TPaintGrid* grid = NewPaintGrid();
    // With wrapping off, the second line can be reached through the line break alone.
    grid->SetWordWrap(false);
    grid->SetMultilinecells(multiLine);
    // Doubles the row height so that two lines of text have room.
    grid->SetRowHeights(2, 40);
    grid->SetCellText(2, 2, "Ab\r\nCd");
    Paint(grid);
    const TRect r = grid->CellRect(2, 2);
    const Integer lineHeight = grid->Canvas()->TextHeight("gh");
    auto inked = [&](Integer top, Integer bottom) {
      for (Integer y = top; y < bottom; ++y)
        for (Integer x = r.Left + 2; x < r.Right - 2; ++x)
          if (At(grid, x, y) != kWhite) return true;
      return false;
    };
    EXPECT_TRUE(inked(r.Top + 2, r.Top + 2 + lineHeight));
    EXPECT_EQ(inked(r.Top + 2 + lineHeight, r.Top + 2 + 2 * lineHeight), multiLine);
  }
}

// Draws the same markup twice, once through the grid and once by calling DrawMarkup on an empty
// second grid with the input the grid is expected to pass. If the grid's rectangle, wrapping or
// colours change, the pixels differ.
TEST_F(PaintTest, AMarkupCellIsDrawnByTheMarkupRendererIntoTheTextRectangle) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetCellText(2, 2, "<b>x</b>");
  Paint(grid);
  const std::vector<COLORREF> drawnByGrid = CellPixels(grid, 2, 2);

  TPaintGrid* other = NewPaintGrid();
  // The second grid is painted before the markup is drawn on its canvas and not again afterwards,
  // since a repaint of the empty cell would wipe it out.
  Paint(other);
  TCanvas* canvas = other->Canvas();
  const TRect r = other->CellRect(2, 2);
  // Sets the grid's font explicitly instead of relying on what the paint left on the canvas.
  canvas->Font()->Assign(other->Font());
  TDrawMarkupInput in;
  in.Canvas = canvas;
  in.Text = "<b>x</b>";
  // The content rectangle (the cell less its 1-pixel grid line) less the margins, one pixel wider
  // on the left.
  in.DrawRect = TRect{r.Left + 1 + other->XMargin() - 1, r.Top + 1 + other->YMargin(), r.Right - 1 - other->XMargin(),
                      r.Bottom - 1};
  in.MouseX = in.DrawRect.Left;
  in.MouseY = in.DrawRect.Top;
  in.WordWrap = true;
  in.ResFactor = 0;
  in.URLColor = other->URLColor();
  TDrawMarkupOutput out;
  DrawMarkup(in, out);
  EXPECT_EQ(drawnByGrid, CellPixels(other, 2, 2));
}

// The glyph sits in the header's rightmost 16 pixels through its key colour; a right-aligned
// header text ends 16 pixels further left than in the header beside it.
TEST_F(PaintTest, AColumnFilterGlyphTakesTheHeadersRightmost16Pixels) {
  // Both headers hold the same text and are aligned right, and only column 2 has the filter, so
  // any difference between the two comes from the glyph and the room made for it.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetLook(glStandard);
  grid->filterColumn = 2;
  grid->OnGetAlignment = [](TObject*, Integer, Integer, TAlignment& HAlign, TVAlignment&) {
    HAlign = taRightJustify;
  };
  grid->SetCellText(2, 0, "Ab");
  grid->SetCellText(3, 0, "Ab");
  Paint(grid);
  const TRect filtered = grid->CellRect(2, 0);
  const TRect plain = grid->CellRect(3, 0);
  const COLORREF funnel = RGB(70, 70, 70);
  // The glyph starts 16 pixels from the right edge; the probe is its column 7.
  EXPECT_EQ(At(grid, filtered.Right - 16 + 7, filtered.Top + 10), funnel) << "the funnel's stem";
  EXPECT_EQ(At(grid, filtered.Right - 16, filtered.Top + 1), ColorToRGB(grid->FixedColor())) << "the key colour";
  EXPECT_NE(At(grid, plain.Right - 16 + 7, plain.Top + 10), funnel) << "no glyph without a filter";
  Integer inked = 0;
  // Starts at offset 17 because the filtered header is read 16 pixels further left: 17 - 16 = 1 is
  // the first pixel inside that cell.
  for (Integer y = plain.Top + 1; y < plain.Bottom - 1; ++y)
    for (Integer x = plain.Left + 17; x < plain.Right - 1; ++x) {
      const COLORREF shown = At(grid, x, y);
      inked += shown != ColorToRGB(grid->FixedColor());
      ASSERT_EQ(At(grid, filtered.Left + (x - plain.Left) - 16, y), shown) << x << "," << y;
    }
  // Two blank headers would match pixel for pixel as well, so the comparison counts only if it has
  // met some text.
  EXPECT_GT(inked, 0) << "the text was drawn";
}

TEST_F(PaintTest, TheSortGlyphShowsInTheSortColumnOfAGridOfThreeRowsOrMore) {
  // Compares a grid of one header and one data row with a grid that has two data rows. The headers
  // have no text, so white pixels in the standard look can be counted as the glyph's.
  for (Integer rows : {2, 3}) {
    SCOPED_TRACE(rows);
    TPaintGrid* grid = NewPaintGrid();
    grid->SetLook(glStandard);
    grid->SetRowCount(rows);
    grid->SortSettings()->SetShow(true);
    grid->SortSettings()->SetColumn(2);
    Paint(grid);
    EXPECT_EQ(Count(grid, 2, 0, kWhite) > 0, rows == 3);
    EXPECT_EQ(Count(grid, 3, 0, kWhite), 0) << "not in another column";
  }
}

// A grid that reads and paints right to left gets its cells at mirrored places from the base grid;
// inside the cell the check box (before the text) and the left-aligned text are mirrored too:
// the box at the right, the text ending just left of it.
TEST_F(PaintTest, ARightToLeftGridMirrorsACellsCheckBoxAndLeftAlignedText) {
  const COLORREF frame = RGB(28, 81, 128);   // the unchecked box's frame
  // The flag is global to the program. The destructor clears it even when an ASSERT leaves the
  // test early, so that tests run later do not inherit it.
  struct LocaleReset {
    ~LocaleReset() { SetSysLocaleMiddleEast(false); }
  } reset;
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    // Set before the grid is created and given its reading direction, in both passes, so that the
    // first pass does not depend on an earlier state.
    SetSysLocaleMiddleEast(rightToLeft);
    TPaintGrid* grid = NewPaintGrid();
    grid->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    grid->SetShowSelection(false);
    grid->ControlLook()->SetControlStyle(ProGrid::csWinXP);
    // Permission to edit gives the box its enabled look, whose frame colour the search below
    // depends on.
    grid->OnCanEditCell = [](TObject*, Integer, Integer, bool& CanEdit) { CanEdit = true; };
    TCellGraphic* box = grid->CreateCellGraphic(2, 2);
    box->SetCellType(ctCheckBox);
    box->SetCellHAlign(haBeforeText);
    grid->SetCellText(2, 2, "Ab");
    Paint(grid);
    const TRect r = grid->CellRect(2, 2);
    // Each range starts reversed, with its minimum at the right edge and its maximum at the left.
    // If no pixel of a kind is found it stays reversed, and the ASSERT_LT checks below fail.
    Integer boxMin = r.Right, boxMax = r.Left, textMin = r.Right, textMax = r.Left;
    for (Integer y = r.Top + 1; y < r.Bottom - 1; ++y)
      for (Integer x = r.Left + 1; x < r.Right - 1; ++x) {
        const COLORREF shown = At(grid, x, y);
        // The references pick the range to widen: frame-coloured pixels go to the box, black ones
        // to the text. Other shades are skipped before anything is updated.
        Integer& low = shown == frame ? boxMin : textMin;
        Integer& high = shown == frame ? boxMax : textMax;
        if (shown != frame && shown != RGB(0, 0, 0)) continue;
        low = std::min(low, x);
        high = std::max(high, x);
      }
    ASSERT_LT(boxMin, boxMax) << "the box was drawn";
    ASSERT_LT(textMin, textMax) << "the text was drawn";
    const Integer middle = (r.Left + r.Right) / 2;
    if (rightToLeft) {
      EXPECT_GT(boxMin, middle);
      EXPECT_LT(textMax, boxMin);
      // Being on the correct side is not enough: a gap under 8 pixels rules out a text that was
      // left at the far end of the cell.
      EXPECT_LT(boxMin - textMax, 8) << "the text ends at the box";
    } else {
      EXPECT_LT(boxMax, middle);
      EXPECT_GT(textMin, boxMax);
      EXPECT_LT(textMin - boxMax, 8) << "the text starts at the box";
    }
  }
}

// ---- Graphics ----

TEST_F(PaintTest, CheckBoxesShowTheirStateInEachStyle) {
  // Column 1 holds a checked, an unchecked and a not editable box, in rows 1 to 3. Their pictures
  // serve as patterns for each other and for the data check boxes in column 2, so no colours of a
  // style need to be known.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  for (Integer row = 1; row <= 3; ++row) grid->CreateCellGraphic(1, row)->SetCellType(ctCheckBox);
  grid->GetCellGraphic(1, 1)->SetCellBoolean(true);
  grid->CreateCellGraphic(2, 1)->SetCellType(ctDataCheckBox);
  grid->SetCellText(2, 1, "y");
  grid->CreateCellGraphic(2, 2)->SetCellType(ctDataCheckBox);
  grid->SetCellText(2, 2, "Y");
  // Refuses (1, 3) alone. That box has the same state as (1, 2), so any difference between them is
  // the disabled look.
  grid->OnCanEditCell = [](TObject*, Integer ARow, Integer ACol, bool& CanEdit) {
    CanEdit = !(ACol == 1 && ARow == 3);
  };
  const struct {
    ProGrid::TControlStyle style;
    bool drawsBox;
  } cases[] = {{ProGrid::csClassic, true}, {ProGrid::csWinXP, true}, {ProGrid::csDAV, true}, {ProGrid::csTheme, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    grid->ControlLook()->SetControlStyle(c.style);
    Paint(grid);
    const std::vector<COLORREF> checked = CellPixels(grid, 1, 1);
    const std::vector<COLORREF> unchecked = CellPixels(grid, 1, 2);
    const std::vector<COLORREF> disabled = CellPixels(grid, 1, 3);
    // csTheme is expected to draw no box here. Then all the cells look alike, which is why the
    // comparisons are tied to drawsBox.
    EXPECT_EQ(checked != unchecked, c.drawsBox);
    EXPECT_EQ(unchecked != disabled, c.drawsBox);
    // The state of a data check box comes from the cell's text, compared with case: Y is checked
    // and y is not.
    EXPECT_EQ(CellPixels(grid, 2, 1), unchecked) << "\"y\" is not the check-true text \"Y\"";
    EXPECT_EQ(CellPixels(grid, 2, 2), checked);
    // The bitmap's key colour shows the cell's brush.
    EXPECT_EQ(Count(grid, 1, 1, ColorToRGB(clFuchsia)), 0);
  }
}

TEST_F(PaintTest, ARadioWithoutIndexChecksTheCaptionEqualToTheTextOnly) {
  // Two radios with the captions A and B and no index leave the choice to the cell's text. C
  // matches neither and B matches the second, and the colour of the dot tells whether an item is
  // checked.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->ControlLook()->SetControlStyle(ProGrid::csWinXP);
  // Nothing in this test makes the cells editable, so the radios are told to look active
  // regardless; the dot is searched for in that look.
  grid->ControlLook()->SetRadioAlwaysActive(true);
  grid->SetRowHeights(2, 40);
  grid->SetRowHeights(3, 40);
  for (Integer row : {2, 3}) {
    TCellGraphic* radio = grid->CreateCellGraphic(2, row);
    radio->SetCellType(ctRadio);
    radio->SetCellIndex(-1);
    auto* captions = new TStringList;
    captions->Add("A");
    captions->Add("B");
    radio->SetCellBitmap(captions);
    radio->SetCellCreated(true);
  }
  grid->SetCellText(2, 2, "C");
  grid->SetCellText(2, 3, "B");
  Paint(grid);
  const COLORREF dot = RGB(33, 161, 33);
  EXPECT_EQ(Count(grid, 2, 2, dot), 0) << "no caption matches";
  EXPECT_GT(Count(grid, 2, 3, dot), 0) << "\"B\" is checked";
}

TEST_F(PaintTest, ProgressBarsFillByValueAndIgnoreTextsThatAreNoNumbers) {
  // One bar per row, each with a different kind of value: halfway, far beyond the maximum, an
  // empty range and a text that is no number. The paint has to get through all of them before
  // single points of the bars are probed.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->SetColWidths(2, 120);
  auto progress = [&](Integer row, const std::string& text, Integer minimum, Integer maximum, const std::string& format) {
    TCellGraphic* g = grid->CreateCellGraphic(2, row);
    g->SetCellType(ctProgress);
    g->SetCellColor(clRed);
    g->SetCellColorTo(clWhite);
    // For a progress bar these two values are the ends of its range, and the graphic's CellText
    // below is the format of the caption. The value itself is the text of the grid cell.
    g->SetCellErrFrom(minimum);
    g->SetCellErrLen(maximum);
    g->SetCellText(format);
    grid->SetCellText(2, row, text);
  };
  progress(1, "50", 0, 100, "");
  // Far too large for an Integer, so the value has to be limited to the range and not just
  // converted.
  progress(2, "1e300", 0, 100, "");
  // Minimum and maximum are equal, so the share filled cannot be found by dividing by their
  // difference; the bar must stay empty.
  progress(3, "7", 0, 0, "%d items");
  progress(4, "n/a", 0, 100, "");
  EXPECT_NO_FATAL_FAILURE(Paint(grid));
  const TRect r = grid->CellRect(2, 1);
  // The column is 120 pixels wide, so the probes lie 30 and 90 pixels in, one on each side of a
  // half-filled bar's end at about 60. The rows share the column, so the offsets hold for all of
  // them.
  const Integer quarter = r.Left + (r.Right - r.Left) / 4;
  const Integer threeQuarters = r.Left + 3 * (r.Right - r.Left) / 4;
  EXPECT_EQ(AtCell(grid, 2, 1, quarter - r.Left, 4), kRedRGB) << "50 %: a quarter in";
  EXPECT_NE(AtCell(grid, 2, 1, threeQuarters - r.Left, 4), kRedRGB) << "50 %: three quarters in";
  EXPECT_EQ(AtCell(grid, 2, 2, threeQuarters - r.Left, 4), kRedRGB) << "1e300 fills the bar";
  EXPECT_NE(AtCell(grid, 2, 3, quarter - r.Left, 4), kRedRGB) << "maximum 0: empty";
  EXPECT_NE(AtCell(grid, 2, 4, quarter - r.Left, 4), kRedRGB) << "\"n/a\" counts as 0";
}

TEST_F(PaintTest, EmptyRangesAndTextsThatAreNoNumbersPaintEmptyBars) {
  // Rows 1 and 2 have a number but an empty range, rows 3 and 4 a range but no number, and row 5
  // asks for an image by a text that is no number. Row 5 has no colour check of its own: it just
  // has to be painted without a failure.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->SetColWidths(2, 120);
  grid->CreateCellGraphic(2, 1)->SetCellType(ctXPProgress);   // range 0 .. 0
  grid->SetCellText(2, 1, "40");
  TCellGraphic* range = grid->CreateCellGraphic(2, 2);
  range->SetCellType(ctRangeIndicator);
  range->SetCellColor(clRed);
  range->SetCellColorTo(clRed);
  grid->SetCellText(2, 2, "40");
  TCellGraphic* rangeNA = grid->CreateCellGraphic(2, 3);
  rangeNA->SetCellType(ctRangeIndicator);
  // For the range indicator the index is the size of the range. It was left alone in row 2, which
  // is the empty range there.
  rangeNA->SetCellIndex(100);
  rangeNA->SetCellColor(clRed);
  rangeNA->SetCellColorTo(clRed);
  grid->SetCellText(2, 3, "n/a");
  TCellGraphic* xpNA = grid->CreateCellGraphic(2, 4);
  xpNA->SetCellType(ctXPProgress);
  xpNA->SetCellErrLen(100);
  grid->SetCellText(2, 4, "n/a");
  grid->CreateCellGraphic(2, 5)->SetCellType(ctDataImage);
  grid->SetCellText(2, 5, "n/a");
  EXPECT_NO_FATAL_FAILURE(Paint(grid));
  const COLORREF level0 = ColorToRGB(grid->ProgressAppearance()->Level0Color());
  EXPECT_EQ(Count(grid, 2, 1, level0), 0) << "a new XP progress bar";
  EXPECT_EQ(Count(grid, 2, 2, kRedRGB), 0) << "a range of 0";
  EXPECT_EQ(Count(grid, 2, 3, kRedRGB), 0) << "\"n/a\" in a range indicator";
  EXPECT_EQ(Count(grid, 2, 4, level0), 0) << "\"n/a\" in an XP progress bar";

  grid->SetCellText(2, 4, "40");
  Paint(grid);
  // The control for the zero counts above: 40 of 100 does show the level 0 colour, so its absence
  // really means an empty bar.
  EXPECT_GT(Count(grid, 2, 4, level0), 0) << "a number fills it";
}

TEST_F(PaintTest, ANarrowCentredButtonIsCentredAndRemembersItsOffset) {
  // Reads back the offset that painting stores in the graphic and then checks in the picture that
  // the button's face is there.
  TPaintGrid* grid = NewPaintGrid();
  TCellGraphic* button = grid->CreateCellGraphic(2, 2);
  button->SetCellType(ctButton);
  button->SetCellHAlign(haCenter);
  button->SetCellVAlign(vaTop);
  // A button's size is packed into one number, height in the high word and width in the low: here
  // 16 high and 20 wide.
  button->SetCellIndex(16 << 16 | 20);
  Paint(grid);
  // Filled in by the paint, so it must be read after it. The low word is the button's distance
  // from the cell's left edge: 1 + (60 - 2 - 20) / 2 = 20.
  const Integer left = static_cast<Integer>(button->CellValue()) & 0xFFFF;
  // Cell 60 wide: the graphic rectangle is the content grown by one pixel, less the margins (1).
  EXPECT_EQ(left, 1 + (60 - 2 - 20) / 2);
  const TRect r = grid->CellRect(2, 2);
  // 10 pixels into the 20-pixel button is its middle, while 5 pixels into the cell is still well
  // to the left of it.
  EXPECT_EQ(At(grid, r.Left + left + 10, r.Top + 8), ColorToRGB(clBtnFace));
  EXPECT_NE(At(grid, r.Left + 5, r.Top + 8), ColorToRGB(clBtnFace));
}

TEST_F(PaintTest, GraphicSizesFollowTheKindTheTextAndTheOutput) {
  // Each row of the table gives a graphic and two expected sizes, one for the screen and one from
  // the scaled call. On the screen a graphic beside the text reports no height, and one under it
  // no width. The scaled results keep the bitmap's 14 x 9 in all four placements.
  TPaintGrid* grid = NewPaintGrid();
  TBitmap bitmap;
  bitmap.SetSize(14, 9);
  grid->ControlLook()->SetCheckSize(15);
  // The size of a whole cell, and a packed button size of 24 wide and 16 high.
  const Integer row = 20, col = 60, button = 16 << 16 | 24;
  const struct {
    TCellType kind;
    const char* text;
    TCellHAlign hAlign;
    TCellVAlign vAlign;
    Integer index;
    TPoint shown, printed;
  } cases[] = {
      {ctBitmap, "", haLeft, vaTop, 0, {14, 9}, {14, 9}},
      {ctBitmap, "t", haBeforeText, vaTop, 0, {14, 0}, {14, 9}},
      {ctBitmap, "t", haLeft, vaUnderText, 0, {0, 9}, {14, 9}},
      {ctBitmap, "t", haFull, vaFull, 0, {col, row}, {14, 9}},
      {ctCheckBox, "t", haLeft, vaTop, 0, {15, 15}, {15, 15}},
      {ctButton, "", haCenter, vaTop, button, {24, 16}, {24, 16}},
      {ctButton, "t", haCenter, vaTop, button, {0, 0}, {24, 16}},
      {ctButton, "t", haLeft, vaAboveText, button, {24, 16}, {24, 16}},
      {ctProgressPie, "t", haLeft, vaTop, 0, {20, 20}, {20, 20}},
      {ctProgress, "5", haLeft, vaTop, 0, {0, 0}, {col, row}},
      {ctComment, "", haLeft, vaTop, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    // Several cases share a kind, so the trace adds the position in the table: kind times 1000
    // plus the index.
    SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + static_cast<int>(&c - cases));
    grid->SetCellText(2, 2, c.text);
    TCellGraphic* graphic = grid->CreateCellGraphic(2, 2);
    graphic->SetCellType(c.kind);
    graphic->SetCellHAlign(c.hAlign);
    graphic->SetCellVAlign(c.vAlign);
    graphic->SetCellIndex(c.index);
    if (c.kind == ctBitmap) graphic->SetCellBitmap(&bitmap);
    // Starts at -1, so that an expected 0 must have been written by the call.
    TPoint shown{-1, -1}, printed{-1, -1};
    grid->GetCellGraphicSize(2, 2, shown);
    grid->GetCellGraphicSizeScaled(2, 2, printed, 2.0, 100, 100);
    EXPECT_EQ(shown.X, c.shown.X);
    EXPECT_EQ(shown.Y, c.shown.Y);
    EXPECT_EQ(printed.X, c.printed.X);
    EXPECT_EQ(printed.Y, c.printed.Y);
    // Clears the cell, so bitmap, alignment and index cannot carry over into the next case.
    grid->RemoveCellGraphic(2, 2);
  }
  // The last case removed its graphic, so this asks for a cell without one; the size must be set
  // to 0 and not left at -1.
  TPoint none{-1, -1};
  grid->GetCellGraphicSize(2, 2, none);
  EXPECT_EQ(none.X, 0);
  EXPECT_EQ(none.Y, 0);
}

// An icon cell draws its icon at the placed left-top, through the icon's mask, and places it by
// the icon's size: left-aligned 2 pixels into the cell (margin and line), centred 1 + (60 - 2 -
// 10) / 2 pixels in; the top 2 pixels down.
TEST_F(PaintTest, IconCellsDrawTheirIconThroughItsMask) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  constexpr Integer kWidth = 10, kHeight = 6;
  // Ten pixels need 10 bits, which is 2 bytes per row, or 12 bytes for the 6 rows. The highest bit
  // of a byte is its leftmost pixel.
  std::vector<BYTE> mask(kHeight * 2, 0);   // 1-bit rows padded to 2 bytes: all opaque...
  mask[0] = 0x80;                           // ...but the top-left pixel
  std::vector<std::uint32_t> colors(kWidth * kHeight, 0x000000FF);   // blue, as 0x00RRGGBB...
  colors[0] = 0;                                                      // ...and nothing under the mask
  HBITMAP maskBitmap = CreateBitmap(kWidth, kHeight, 1, 1, mask.data());
  HBITMAP colorBitmap = CreateBitmap(kWidth, kHeight, 1, 32, colors.data());
  // The leading 1 makes it an icon and not a cursor; the two zeros are the hotspot.
  const ICONINFO info{1, 0, 0, maskBitmap, colorBitmap};
  TIcon icon;
  icon.SetHandle(CreateIconIndirect(&info));
  // CreateIconIndirect makes its own copies of the two bitmaps, so the originals still belong to
  // the caller and can go at once.
  DeleteObject(maskBitmap);
  DeleteObject(colorBitmap);
  const struct {
    TCellHAlign hAlign;
    // Centred, the icon starts at 1 + (60 - 2 - 10) / 2 = 25 pixels.
    Integer left;
  } cases[] = {{haLeft, 2}, {haCenter, 1 + (60 - 2 - kWidth) / 2}};
  for (const auto& c : cases) {
    TCellGraphic* graphic = grid->CreateCellGraphic(2, 2);
    graphic->SetCellType(ctIcon);
    graphic->SetCellIcon(&icon);
    graphic->SetCellHAlign(c.hAlign);
    graphic->SetCellVAlign(vaTop);
    Paint(grid);
    // 10 x 6 pixels less the transparent one leaves 59, so an icon that is cut off or stretched
    // fails as well.
    EXPECT_EQ(Count(grid, 2, 2, RGB(0, 0, 255)), kWidth * kHeight - 1) << "all but the masked pixel";
    const TRect r = grid->CellRect(2, 2);
    SCOPED_TRACE(int(c.hAlign));
    // The five probes fix the position: the corner shows the cell, its neighbours to the right and
    // below are blue, and the pixels just left and just right of the icon are not.
    EXPECT_NE(At(grid, r.Left + c.left, r.Top + 2), RGB(0, 0, 255)) << "the masked corner";
    EXPECT_EQ(At(grid, r.Left + c.left + 1, r.Top + 2), RGB(0, 0, 255));
    EXPECT_EQ(At(grid, r.Left + c.left, r.Top + 3), RGB(0, 0, 255));
    EXPECT_NE(At(grid, r.Left + c.left - 1, r.Top + 3), RGB(0, 0, 255));
    EXPECT_NE(At(grid, r.Left + c.left + kWidth, r.Top + 3), RGB(0, 0, 255));
    grid->RemoveCellGraphic(2, 2);
  }
}

TEST_F(PaintTest, NodeGlyphsShowTheirStateAndLeaveOutTheirKeyColour) {
  // Two nodes that differ only in being contracted or expanded are painted in three node styles.
  // The flat one is checked point by point, the other two by their ink colour.
  TPaintGrid* grid = NewPaintGrid();
  for (Integer row : {1, 2}) {
    grid->GetCellProperties(0, row)->SetNodeLevel(1);
    TCellGraphic* node = grid->CreateCellGraphic(0, row);
    node->SetCellType(ctNode);
    node->SetCellBoolean(row == 1);   // row 1 contracted
  }
  // Level 1, indent 12: the glyph's left is 12 - 6 - 4 = 2; the flat box is 4 pixels right of it.
  grid->CellNode()->SetNodeType(cnFlat);
  Paint(grid);
  const COLORREF black = 0;
  for (Integer row : {1, 2}) {
    const TRect r = grid->CellRect(0, row);
    const Integer middle = r.Top + 10;
    SCOPED_TRACE(row);
    // Column 0 begins at the grid's left edge, so x can be given without the cell's offset. The
    // horizontal stroke belongs to plus and minus alike; x = 10 above the middle meets the
    // upright, which the plus alone has.
    EXPECT_EQ(At(grid, 8, middle), black) << "minus";
    EXPECT_EQ(At(grid, 5, middle - 2), black) << "frame";
    EXPECT_EQ(At(grid, 10, middle - 2) == black, row == 1) << "plus only when contracted";
  }
  const struct {
    TNodeType type;
    COLORREF ink;
  } glyphs[] = {{cnXP, RGB(120, 152, 181)}, {cnLeaf, RGB(64, 64, 64)}};
  for (const auto& g : glyphs) {
    SCOPED_TRACE(static_cast<int>(g.type));
    grid->CellNode()->SetNodeType(g.type);
    Paint(grid);
    for (Integer row : {1, 2}) {
      EXPECT_GT(Count(grid, 0, row, g.ink), 0);
      EXPECT_EQ(Count(grid, 0, row, RGB(255, 0, 255)), 0) << "the key colour is left out";
    }
    // The earlier counts would also accept the same glyph in both rows; the state has to change
    // the picture.
    EXPECT_NE(CellPixels(grid, 0, 1), CellPixels(grid, 0, 2));
  }
}

TEST_F(PaintTest, ASizingLineShowsOnceAndIsGoneWhenDrawnAgain) {
  // Drawing a line a second time at the same place is how it is removed. The cell is compared with
  // its picture from before, and there is no repaint in between, since that would erase the lines
  // by itself.
  TPaintGrid* grid = NewPaintGrid();
  Paint(grid);
  const TRect r = grid->CellRect(2, 2);
  const std::vector<COLORREF> before = CellPixels(grid, 2, 2);
  grid->DrawColSizingLine(r.Left + 20);
  grid->DrawRowSizingLine(r.Top + 8);
  EXPECT_NE(CellPixels(grid, 2, 2), before);
  grid->DrawColSizingLine(r.Left + 20);
  grid->DrawRowSizingLine(r.Top + 8);
  EXPECT_EQ(CellPixels(grid, 2, 2), before);
}

// ---- Presets ----

TEST_F(PaintTest, ColourPresetsSetTheLookActiveFixedAndFooterColours) {
  // Applies the presets one after another to the same grid, so each has to overwrite the colours
  // of the one before.
  TPaintGrid* grid = NewPaintGrid();
  grid->ApplyColorPreset(0);
  EXPECT_EQ(grid->FixedGradientFrom(), RGB(203, 225, 252));
  EXPECT_EQ(grid->FixedGradientTo(), RGB(125, 165, 224));
  EXPECT_EQ(grid->ActiveCellColor(), RGB(251, 230, 148));
  EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), RGB(203, 225, 252));
  EXPECT_EQ(grid->SearchFooter()->ColorTo(), RGB(125, 165, 224));

  grid->ApplyColorPreset(3);
  EXPECT_EQ(grid->FixedGradientTo(), RGB(216, 212, 204));
  EXPECT_EQ(grid->ActiveCellColorTo(), RGB(212, 213, 216));
  // Preset 0 had put a real colour here, so preset 3 must clear it actively.
  EXPECT_EQ(grid->ControlLook()->FixedGradientFrom(), clNone);
  EXPECT_EQ(grid->SearchFooter()->Color(), clWhite);

  grid->ApplyColorPreset(4);
  EXPECT_EQ(grid->GridLineColor(), RGB(208, 215, 229));
  EXPECT_EQ(grid->SelectionColor(), RGB(241, 193, 94));
  EXPECT_EQ(grid->SearchFooter()->Color(), RGB(227, 239, 255));

  // Remembers the colours of preset 4 as the state that the next call must leave alone.
  const TColor from = grid->FixedGradientFrom(), active = grid->ActiveCellColor(), line = grid->GridLineColor();
  // 8 stands for a number without a preset: no colour may change, and the footer keeps the value
  // checked after preset 4.
  grid->ApplyColorPreset(8);
  EXPECT_EQ(grid->FixedGradientFrom(), from);
  EXPECT_EQ(grid->ActiveCellColor(), active);
  EXPECT_EQ(grid->GridLineColor(), line);
  EXPECT_EQ(grid->SearchFooter()->Color(), RGB(227, 239, 255));
}

// ---- Measuring ----

TEST_F(PaintTest, MeasuringCountsLinesWrappedEditsAndRotation) {
  // Measures three cells of one row, each for a rule of its own: lines are counted, an edited text
  // gets room for its open last line, and rotation swaps the two sides.
  TPaintGrid* grid = NewPaintGrid();
  grid->SetMultilinecells(true);
  grid->SetCellText(2, 2, "a\r\nbb\r\nccc");
  const Integer gh = grid->Canvas()->TextHeight("gh");
  // Three lines of the height of gh, plus the margin above and below.
  EXPECT_EQ(grid->MeasureCellText(2, 2, false).cy, gh * 3 + 2 * grid->YMargin());

  grid->SetColWidths(3, 200);
  grid->SetCellText(3, 2, "one two\n");
  // Measured before editing starts; the line feed at the end adds nothing that has to be known
  // here, only that the edited height is larger.
  const Integer closed = grid->MeasureCellText(3, 2, true).cy;
  // Makes (3, 2) the current cell, the one that counts as edited once the flag is set.
  grid->SetCol(3);
  grid->SetRow(2);
  grid->SetEditStarted(true);
  EXPECT_GT(grid->MeasureCellText(3, 2, true).cy, closed) << "an edited text ending in a line feed";
  // Ends the edit state again, so the rotated text is measured under ordinary conditions.
  grid->SetEditStarted(false);

  grid->SetCellText(4, 2, "rotated");
  // Must be measured before the graphic exists, as the unrotated size to compare with.
  const TSize flat = grid->MeasureCellText(4, 2, false);
  TCellGraphic* rotated = grid->CreateCellGraphic(4, 2);
  rotated->SetCellType(ctRotated);
  rotated->SetCellAngle(90);
  const TSize turned = grid->MeasureCellText(4, 2, false);
  // At 90 degrees width and height change places and each grows by 12: a text of 40 x 17 would
  // measure 29 x 52.
  EXPECT_EQ(turned.cx, flat.cy + 12);
  EXPECT_EQ(turned.cy, flat.cx + 12);
}

}  // namespace
}  // namespace gridtest
