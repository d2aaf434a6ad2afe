// The string grid around and behind its cells, probed in headless pictures: the background
// picture and gradient in the cells and in the empty client area, the frame of the editor's cell
// and the control's outer border.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "grid/foundation/text/theme_api.h"
#include "grid/string_grid/settings/background.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/forms/form.h"
#include "platform/user/painting/window_capture.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/theme_api_unload.h"
#include "tests/grid/string_grid/painting/string_grid_paint_fixture.h"

namespace gridtest {
namespace {

// A COLORREF keeps red in its lowest byte, so RGB is used for the two tile colours. White reads
// the same in either order.
constexpr COLORREF kBackgroundWhite = 0xFFFFFF;
const COLORREF kBackgroundRed = RGB(255, 0, 0);
const COLORREF kBackgroundBlue = RGB(0, 0, 255);

class BackgroundTest : public PaintTest {
 protected:
  // 8 x 8 tiles: the left half red, the right half blue.
  static void SetTiles(TPaintGrid* grid) {
    // The bitmap ends with this function while painting happens later, so the grid must not depend
    // on this object staying alive.
    TBitmap tiles;
    tiles.SetSize(8, 8);
    tiles.Canvas()->Brush()->SetColor(clRed);
    // Right and bottom are exclusive: columns 0 to 3 become red and columns 4 to 7 blue.
    tiles.Canvas()->FillRect(TRect{0, 0, 4, 8});
    tiles.Canvas()->Brush()->SetColor(clBlue);
    tiles.Canvas()->FillRect(TRect{4, 0, 8, 8});
    grid->BackGround()->SetBitmap(&tiles);
  }
  // The tile colour expected at X for tiles whose lattice passes through OriginX.
  static COLORREF TileAt(Integer x, Integer originX) {
    // In C++ the remainder of a negative number is negative, so 8 is added and the remainder taken
    // again. For x 3 and origin 5 this goes from -2 to 6, which is in the blue half.
    const Integer offset = ((x - originX) % 8 + 8) % 8;
    return offset < 4 ? kBackgroundRed : kBackgroundBlue;
  }
  // Probes of the empty area: right of the last column and below the last row.
  TPoint RightOfCells(TPaintGrid* grid) { return {grid->CellRect(5, 1).Right + 10, 40}; }
  // Row 5 and column 5 are taken as the last ones. The grid has to leave more than ten pixels free
  // beyond them, or these probes would miss the empty area.
  TPoint BelowCells(TPaintGrid* grid) { return {100, grid->CellRect(1, 5).Bottom + 10}; }
};

TEST_F(BackgroundTest, TilesContinueAcrossNormalCellsAndTheEmptyAreaButNotOverFixedCells) {
  TPaintGrid* grid = NewPaintGrid();
  // The highlight of the selected cell would cover the background, so it is switched off wherever
  // cell pixels are compared.
  grid->SetShowSelection(false);
  SetTiles(grid);
  Paint(grid);
  // The tiles start one pixel to the left of the first normal cell's rectangle. All probes below
  // use this one origin, so a lattice that restarted in a cell or in the empty area would fail.
  const Integer originX = grid->CellRect(1, 1).Left - 1;
  const TRect cell = grid->CellRect(2, 2);
  // Eleven pixels are more than one tile of eight, so both colours and the change between them are
  // seen.
  for (Integer x = cell.Left + 1; x < cell.Left + 12; ++x)
    EXPECT_EQ(At(grid, x, cell.Top + 10), TileAt(x, originX)) << "cell pixel " << x;
  for (const TPoint p : {RightOfCells(grid), BelowCells(grid)})
    for (Integer x = p.X; x < p.X + 8; ++x) EXPECT_EQ(At(grid, x, p.Y), TileAt(x, originX)) << "empty area " << x;
  // Cell 0,2 lies in the fixed column. A single red or blue pixel there would mean that the tiles
  // reach it.
  EXPECT_EQ(Count(grid, 0, 2, kBackgroundRed) + Count(grid, 0, 2, kBackgroundBlue), 0) << "fixed cells are left alone with bcNormal";
}

TEST_F(BackgroundTest, WhatTheEmptyAreaShowsPerDisplayAndCells) {
  const struct {
    const char* what;
    bool bitmap;
    TBackGroundDisplay display;
    TBackGroundCells cells;
    TColor colorTo;
    bool painted;
  } cases[] = {
      {"tiles over normal cells", true, bdTile, bcNormal, clBtnFace, true},
      {"tiles over all cells", true, bdTile, bcAll, clBtnFace, true},
      {"tiles over fixed cells only", true, bdTile, bcFixed, clBtnFace, false},
      {"a fixed picture", true, bdFixed, bcNormal, clBtnFace, true},
      {"a gradient", false, bdGradientHorz, bcNormal, clBlue, true},
      {"a gradient without its end colour", false, bdGradientVert, bcNormal, clNone, false},
      {"tiles without a picture", false, bdTile, bcNormal, clBlue, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPaintGrid* grid = NewPaintGrid();
    grid->SetShowSelection(false);
    if (c.bitmap) SetTiles(grid);
    // A picture at its place reaches the empty area only when it is large enough.
    if (c.display == bdFixed) {
      TBitmap* picture = grid->BackGround()->Bitmap();
      // The grid's own picture is enlarged in place and filled with one colour, so nothing is left
      // of the tiles set above.
      picture->SetSize(grid->Width(), grid->Height());
      picture->Canvas()->Brush()->SetColor(clRed);
      picture->Canvas()->FillRect(TRect{0, 0, grid->Width(), grid->Height()});
    }
    grid->BackGround()->SetDisplay(c.display);
    grid->BackGround()->SetCells(c.cells);
    grid->BackGround()->SetColor(clRed);
    // The same start colour is used in every case, so for the gradients only the end colour
    // decides: clNone means that none is painted.
    grid->BackGround()->SetColorTo(c.colorTo);
    Paint(grid);
    for (const TPoint p : {RightOfCells(grid), BelowCells(grid)}) {
      Integer changed = 0;
      // Eight pixels cover one full tile, whatever its offset. The cells' own background is white,
      // so any other colour counts as painted.
      for (Integer x = p.X; x < p.X + 8; ++x) changed += At(grid, x, p.Y) != kBackgroundWhite;
      EXPECT_EQ(changed > 0, c.painted) << p.X << "," << p.Y;
    }
  }
}

TEST_F(BackgroundTest, AGradientSpansTheControlAcrossCells) {
  TPaintGrid* grid = NewPaintGrid();
  grid->SetShowSelection(false);
  grid->BackGround()->SetDisplay(bdGradientHorz);
  grid->BackGround()->SetColor(clBlack);
  grid->BackGround()->SetColorTo(clWhite);
  Paint(grid);
  const TRect left = grid->CellRect(2, 2), right = grid->CellRect(3, 2);
  // From black to white all three channels are equal, so reading the red one is enough.
  const Integer atLeft = GetRValue(At(grid, left.Left + 1, left.Top + 10));
  const Integer atRightEdge = GetRValue(At(grid, left.Right - 2, left.Top + 10));
  const Integer nextCell = GetRValue(At(grid, right.Left + 1, right.Top + 10));
  EXPECT_LT(atLeft, atRightEdge) << "darker at the left";
  // If the gradient began anew in each cell, the value would fall back towards black here instead
  // of staying within 8 of its neighbour.
  EXPECT_LE(std::abs(nextCell - atRightEdge), 8) << "the next cell goes on where this one ends";
  // The colour follows the position in the control: about x / width of white.
  EXPECT_NEAR(atLeft, 255 * (left.Left + 1) / grid->Width(), 8);
}

TEST_F(BackgroundTest, TheEditorsCellIsFramedInTheGridLineColourWhileTheEditorIsOpen) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "open" : "closed");
    TPaintGrid* grid = NewPaintGrid();
    grid->SetShowSelection(false);
    grid->SetGridLineColor(clRed);
    grid->SetCol(2);
    grid->SetRow(2);
    // The flag is set directly and no editor is opened, so nothing covers the cell while its frame
    // is probed.
    grid->SetEditStarted(open);
    Paint(grid);
    const TRect r = grid->CellRect(2, 2);
    // The left and the top edge are probed. The round with the editor closed proves that the red
    // comes from the frame and not from an ordinary grid line in the same colour.
    EXPECT_EQ(At(grid, r.Left, r.Top + 10) == kBackgroundRed, open);
    EXPECT_EQ(At(grid, r.Left + 20, r.Top) == kBackgroundRed, open);
  }
}

TEST_F(BackgroundTest, TheOuterBorderOfTheLooksIsARingOfTheParentsColourAroundAGreyFrame) {
  const struct {
    const char* what;
    TGridLook look;
    bool flat;
    bool themed;
    bool drawn;
    COLORREF frame;
  } cases[] = {
      {"glXP", glXP, false, false, true, RGB(128, 128, 128)},
      {"glXP with visual styles", glXP, false, true, true, RGB(127, 157, 185)},
      {"glSoft", glSoft, false, false, true, RGB(128, 128, 128)},
      {"glListView", glListView, false, false, true, RGB(128, 128, 128)},
      {"glXP flat", glXP, true, false, false, 0},
      {"glStandard", glStandard, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only whether visual styles are active counts here.
    themetest::TRecordingThemeProvider provider;
    // The provider is installed only for the themed case, which is why its scope is optional.
    // Locals are destroyed in reverse order, so the theme API is unloaded first, while the
    // provider it was loaded from is still in place.
    std::optional<themetest::ScopedThemeProvider> scope;
    if (c.themed) scope.emplace(provider);
    themetest::UnloadThemeApiAtEnd unload;
    // Loading has to follow the installation of the provider and come before the grid is painted.
    if (c.themed) VerUZED::LoadThemeApi();
    TPaintGrid* grid = NewPaintGrid();
    // Yellow differs from the white cells and from both frame colours, so a yellow pixel at the
    // edge can only be the ring.
    grid->Parent()->SetColor(clYellow);
    grid->SetLook(c.look);
    grid->SetFlat(c.flat);
    Paint(grid);
    HWND window = grid->WindowHandle();
    const TRect client = grid->CellRect(0, 0);
    ASSERT_GT(client.Right, 0);
    // These positions count from the window's own corner: column 0 is the ring and column 1 the
    // frame inside it.
    const COLORREF ring = user::WindowPixel(window, 0, 5);
    const COLORREF frame = user::WindowPixel(window, 1, 5);
    EXPECT_EQ(ring == ColorToRGB(clYellow), c.drawn) << std::hex << ring;
    if (c.drawn) {
      EXPECT_EQ(frame, c.frame) << std::hex << frame;
    }
  }
}

}  // namespace
}  // namespace gridtest
