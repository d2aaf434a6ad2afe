// The drawing helpers: the XOR drag frame (drawn twice it is gone; moved, only the difference
// changes), the halftone brush, update-region clipping and rotated captions.
#include "toolbar/support/rp_tb_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/fonts/font_types.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Draws through the real helpers onto a white 40 x 40 bitmap and reads single pixels back to see
// what changed. The fixture paints the bitmap white before the test body runs, so a pixel that is
// still white, or white again, was left alone or restored. The device context handed to the
// helpers belongs to the bitmap's canvas, and the text tests also measure with the font of that
// context.
class ToolbarDrawingTest : public uitest::UiTest {
 protected:
  ToolbarDrawingTest() {
    bitmap_.SetSize(40, 40);
    Clear();
  }
  void Clear() {
    bitmap_.Canvas()->Brush()->SetColor(clWhite);
    bitmap_.Canvas()->FillRect(TRect{0, 0, 40, 40});
  }
  TColor At(int x, int y) { return bitmap_.Canvas()->Pixels(x, y); }
  HDC Dc() { return bitmap_.Canvas()->Handle(); }
  TBitmap bitmap_;
};

TEST_F(ToolbarDrawingTest, DragFramesInvertOnlyTheirFrame) {
  auto* brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));   // inverts every bit
  // Right and bottom edges are exclusive: with a thickness of 2, the right side of the moved frame
  // covers columns 28 and 29.
  const TRect first{5, 5, 25, 25}, moved{10, 5, 30, 25};
  const TSize thick{2, 2};
  // A null previous rectangle means there is nothing to erase yet.
  DrawDragFrame(Dc(), &first, nullptr, brush, nullptr, thick, thick);
  EXPECT_NE(At(5, 10), clWhite);     // on the frame
  EXPECT_NE(At(6, 10), clWhite);
  EXPECT_EQ(At(7, 10), clWhite);     // inside
  EXPECT_EQ(At(4, 10), clWhite);     // outside
  // The old rectangle and its thickness must be those of the last call, since inverting the same
  // pixels again is what restores them.
  DrawDragFrame(Dc(), &moved, &first, brush, nullptr, thick, thick);
  EXPECT_EQ(At(5, 10), clWhite);     // the old frame erased
  EXPECT_NE(At(10, 10), clWhite);    // the new one drawn
  EXPECT_NE(At(28, 10), clWhite);
  // A null new rectangle only erases, and the whole row is then checked for remains.
  DrawDragFrame(Dc(), nullptr, &moved, brush, nullptr, thick, thick);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(At(x, 10), clWhite) << x;
}

TEST_F(ToolbarDrawingTest, HalftoneFramesAreACheckerboard) {
  const TRect frame{0, 0, 40, 40};
  DrawHalftoneDragFrame(Dc(), &frame, nullptr, TSize{4, 4}, TSize{4, 4});
  EXPECT_NE(At(0, 0), At(1, 0));
  EXPECT_NE(At(0, 0), At(0, 1));
  EXPECT_EQ(At(0, 0), At(1, 1));
  EXPECT_EQ(At(20, 20), clWhite);
  // Erasing works only if the pattern falls on the same pixels as when it was drawn, so the
  // rectangle and both sizes are repeated.
  DrawHalftoneDragFrame(Dc(), nullptr, &frame, TSize{4, 4}, TSize{4, 4});
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(1, 0), clWhite);
}

TEST_F(ToolbarDrawingTest, RotatedTextIsShortenedAndItsMarkersRemoved) {
  const struct {
    const char* text;
    Integer height;
    UINT format;
    std::string drawn;
    // Index in the drawn text of the character the marker stood before, or npos if there is none,
    // if prefixes are off, or if shortening cut that character away.
    size_t accel;
  } cases[] = {
      {"&File", 500, 0, "File", 0},
      {"A&&B", 500, 0, "A&B", std::string::npos},
      {"&File", 500, DT_NOPREFIX, "&File", std::string::npos},
      {"Print &preview", 2, DT_END_ELLIPSIS, "P...", std::string::npos},
      {"X", 2, DT_END_ELLIPSIS, "X", std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from 0 makes the npos cases pass only if the function really writes its answer.
    size_t accel = 0;
    EXPECT_EQ(RotatedTextToDraw(Dc(), c.text, c.height, c.format, accel), c.drawn);
    EXPECT_EQ(accel, c.accel);
  }
  // A long caption in a short room ends in "..." and fits.
  size_t accel = 0;
  const std::string shortened = RotatedTextToDraw(Dc(), "A rather long caption", 30, DT_END_ELLIPSIS, accel);
  EXPECT_TRUE(shortened.ends_with("...")) << shortened;
  // Rotated text runs along the height of its rectangle, so the width of the text is what must fit
  // the 30 pixels.
  EXPECT_LE(GetTextWidth(Dc(), shortened, false), 30);
  EXPECT_EQ(GetTextWidth(Dc(), "&File", true), GetPlainTextWidth(Dc(), "File"));
  EXPECT_GT(GetTextHeight(Dc()), 0);

  DrawRotatedText(Dc(), "", TRect{0, 0, 40, 40}, 0);   // nothing to draw
  for (int y = 0; y < 40; y += 3) EXPECT_EQ(At(20, y), clWhite) << y;
  HFONT rotated = CreateRotatedFont(Dc());
  ASSERT_NE(rotated, nullptr);
  LOGFONTA font{};
  GetObjectA(rotated, sizeof font, &font);
  // Escapement counts tenths of a degree counterclockwise: 2700 is 270 degrees, so the text reads
  // downwards.
  EXPECT_EQ(font.lfEscapement, 2700);
  EXPECT_STREQ(font.lfFaceName, "Arial");   // the canvas's "MS Sans Serif" becomes a TrueType face
  // The caller owns the created font and has to delete it.
  DeleteObject(rotated);
}

}  // namespace
