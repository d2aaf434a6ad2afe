// Colour arithmetic, gradient tables and the two-colour shortcuts of the toolbar themes: the
// weight scales of Blend and MixColors, the contrast enforcer's target distance, HSL, the
// truncating gradient steps, and where DrawEdge3D and DrawGlyphPattern put their pixels.
#include "toolbar/support/rp_tb_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_gradients.h"

namespace {

// Red sits in the lowest byte and blue in the third, as in a Windows COLORREF.
constexpr TColor RGBColor(Integer R, Integer G, Integer B) { return R | (G << 8) | (B << 16); }

TEST(ToolbarColors, BlendReadsPercentBelowOneHundredAndPerMilleFromIt) {
  const TColor a = RGBColor(200, 100, 0), b = RGBColor(0, 200, 100);
  struct Case {
    Integer weight;
    TColor expected;
  };
  // The weight belongs to the first colour. 99 is 99 percent: red 200 * 0.99 = 198, green 99 + 2 =
  // 101, blue 1. 100 is already per mille, so only 10 percent: red 20, green 10 + 180 = 190, blue
  // 90. A step of one in the weight thus nearly swaps the colours.
  for (const Case& c : {Case{50, RGBColor(100, 150, 50)}, Case{500, RGBColor(100, 150, 50)},
                        Case{99, RGBColor(198, 101, 1)}, Case{100, RGBColor(20, 190, 90)}})
    EXPECT_EQ(Blend(a, b, c.weight), c.expected) << "weight " << c.weight;
}

TEST(ToolbarColors, MixColorsWeighsInTwoHundredFiftySixthsAndReadsSystemColours) {
  // The sum is divided by 256 and truncated: 128 * 255 / 256 = 127.5 gives 127, and 1 gives 0.
  EXPECT_EQ(MixColors(RGBColor(255, 128, 1), RGBColor(0, 0, 0), 255), RGBColor(254, 127, 0));
  // The two weights add up to 255, not 256, so even a weight of 0 turns pure white into 254.
  EXPECT_EQ(MixColors(RGBColor(0, 0, 0), RGBColor(255, 255, 255), 0), RGBColor(254, 254, 254));
  EXPECT_EQ(MixColors(clBtnFace, clBtnFace, 128), MixColors(TColor(ColorToRGB(clBtnFace)), TColor(ColorToRGB(clBtnFace)), 128));
  // Each channel is held within 0 to 255 by itself: 250 + 10 stops at 255, and below 5 - 10 stops
  // at 0.
  EXPECT_EQ(AddToColor(RGBColor(250, 5, 100), 10), RGBColor(255, 15, 110));
  EXPECT_EQ(AddToColor(RGBColor(250, 5, 100), -10), RGBColor(240, 0, 90));
  EXPECT_EQ(Luminance(clWhite), 255);
  EXPECT_TRUE(IsDarkColor(RGBColor(0, 0, 99), 100));
}

TEST(ToolbarColors, SetContrastMovesAColourExactlyToTheAdjustedLimit) {
  struct Case {
    TColor colour, background;
    Integer limit;
    bool moves;
  };
  // Against black the limit doubles; from a brightness of 220 on it applies as it is.
  EXPECT_DOUBLE_EQ(AdjustContrastLimit(50, 0), 100);
  EXPECT_DOUBLE_EQ(AdjustContrastLimit(50, 220), 50);
  // The first case is already far enough from its background and must not be touched. The others
  // lie too close and have to move, some of them starting on the background colour itself.
  for (const Case& c : {Case{clWhite, clBlack, 100, false}, Case{clBlack, clBlack, 100, true},
                        Case{clWhite, clWhite, 100, true}, Case{clBlack, RGBColor(30, 30, 30), 40, true},
                        Case{RGBColor(250, 240, 230), clWhite, 60, true}, Case{RGBColor(0, 0, 90), clNavy, 50, true}}) {
    TColor colour = c.colour;
    SetContrast(colour, c.background, c.limit);
    if (!c.moves) {
      EXPECT_EQ(colour, c.colour);
      continue;
    }
    // The limit to reach depends on the background's brightness, taken as its distance from black,
    // so the test derives it the same way for each case.
    const double limit = AdjustContrastLimit(c.limit, ColorDistance(c.background, clBlack));
    // Channels are whole numbers, so the exact distance can be missed by a little; 2.0 allows for
    // that.
    EXPECT_NEAR(ColorDistance(colour, c.background), limit, 2.0) << std::hex << c.colour << " on " << c.background;
  }
  TColor grey = clBtnFace;   // a system colour comes back as RGB
  SetContrast(grey, clBlack, 10);
  // System colour constants have their top bit set and are negative as a TColor, so a value of 0
  // or more shows that the constant was resolved.
  EXPECT_GE(grey, 0);
}

TEST(ToolbarColors, HslRoundTripsAndKnowsThePrimaries) {
  double h = 0, s = 0, l = 0;
  ColorToHSL(clRed, h, s, l);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(l, 0.5);
  ColorToHSL(clBlue, h, s, l);
  // Hue runs from 0 to 1 round the circle, so blue at 240 degrees is 240 / 360.
  EXPECT_NEAR(h, 2.0 / 3, 1e-9);
  // Grey, white and black have no hue of their own, so the way back must work from lightness
  // alone.
  for (TColor c : {RGBColor(200, 100, 50), RGBColor(12, 240, 77), RGBColor(128, 128, 128), clWhite, clBlack}) {
    ColorToHSL(c, h, s, l);
    EXPECT_EQ(HSLToColor(h, s, l), c) << std::hex << c;
  }
  // The bytes 0x12 and 0x56 trade places, 0x34 stays, and the top byte is cleared.
  EXPECT_EQ(SwapRB(0xFF123456), 0x00563412u);
}

TEST(ToolbarColors, GradientTablesStepTowardZeroAndAreCached) {
  // A table of one step holds the middle of the two colours, truncated: 200 / 2 = 100, 101 / 2 =
  // 50, 3 / 2 = 1.
  EXPECT_EQ(GradientTable(GetGradientTable(1, RGBColor(0, 0, 0), RGBColor(200, 101, 3))),
            (std::vector<TColor>{RGBColor(100, 50, 1)}));
  // With more steps the first entry is the start colour, and the difference is spread over count -
  // 1 intervals: 10 / 2 = 5.
  EXPECT_EQ(GradientTable(GetGradientTable(3, RGBColor(0, 0, 0), RGBColor(10, 0, 0))),
            (std::vector<TColor>{RGBColor(0, 0, 0), RGBColor(5, 0, 0), RGBColor(10, 0, 0)}));
  // Falling channels truncate toward zero: the last step stops one short of the end colour.
  const Integer falling = GetGradientTable(4, RGBColor(10, 0, 0), RGBColor(0, 0, 0));
  // The step is -10 / 3, truncated to -3, and is added each time: 10, 7, 4, 1.
  EXPECT_EQ(GradientTable(falling),
            (std::vector<TColor>{RGBColor(10, 0, 0), RGBColor(7, 0, 0), RGBColor(4, 0, 0), RGBColor(1, 0, 0)}));
  // The same request returns the same table number instead of building a second table.
  EXPECT_EQ(GetGradientTable(4, RGBColor(10, 0, 0), RGBColor(0, 0, 0)), falling);
}

// Starts each drawing test with a white 20 x 20 bitmap, so a pixel that still reads white was not
// drawn on.
class ToolbarColorDrawingTest : public uitest::UiTest {
 protected:
  ToolbarColorDrawingTest() {
    bitmap_.SetSize(20, 20);
    bitmap_.Canvas()->Brush()->SetColor(clWhite);
    bitmap_.Canvas()->FillRect(TRect{0, 0, 20, 20});
  }
  TColor At(int x, int y) { return bitmap_.Canvas()->Pixels(x, y); }
  HDC Dc() { return bitmap_.Canvas()->Handle(); }
  TBitmap bitmap_;
};

TEST_F(ToolbarColorDrawingTest, DrawEdge3DLeavesTheRectangleTwoPixelsShortWithoutAdjust) {
  TRect r{0, 0, 10, 10};
  DrawEdge3D(Dc(), r, clRed, clBlue, false);
  // The rectangle is passed by reference and changes even without adjust: its right and bottom
  // edges each come in by two.
  EXPECT_EQ(r, (TRect{0, 0, 8, 8}));
  EXPECT_EQ(At(0, 0), clRed);
  EXPECT_EQ(At(0, 8), clRed);
  EXPECT_EQ(At(8, 0), clRed);
  // The two corners where the colours meet, (9, 0) and (0, 9), belong to the second colour; red
  // ends at 8 on both sides.
  EXPECT_EQ(At(9, 0), clBlue);
  EXPECT_EQ(At(9, 9), clBlue);
  EXPECT_EQ(At(0, 9), clBlue);
  EXPECT_EQ(At(10, 10), clWhite);
  TRect adjusted{0, 0, 10, 10};
  DrawEdge3D(Dc(), adjusted, clRed, clBlue, true);
  // With adjust the rectangle becomes the area inside the one pixel frame.
  EXPECT_EQ(adjusted, (TRect{1, 1, 9, 9}));
}

TEST_F(ToolbarColorDrawingTest, GlyphPatternsSetOnlyTheirBitsCentred) {
  // A 3 x 2 glyph: row 0 "X.X", row 1 ".X." centred in (0, 0, 9, 8) at (3, 3).
  DrawGlyphPattern(Dc(), TRect{0, 0, 9, 8}, 3, 2, TrpTBGlyphPattern{0xA0, 0x40}, clRed);
  EXPECT_EQ(At(3, 3), clRed);
  EXPECT_EQ(At(4, 3), clWhite);
  EXPECT_EQ(At(5, 3), clRed);
  EXPECT_EQ(At(4, 4), clRed);
  EXPECT_EQ(At(3, 4), clWhite);
  DrawGlyphPattern(Dc(), TRect{0, 0, 9, 8}, 3, 2, TrpTBGlyphPattern{0xFF, 0xFF}, clNone);
  // All bits were set this time, but clNone as the colour draws nothing.
  EXPECT_EQ(At(4, 3), clWhite);
}

TEST_F(ToolbarColorDrawingTest, MonoGlyphsPaintTheImagesOpaquePixelsAndNothingForAMissingImage) {
  std::unique_ptr<TCustomImageList, TObjectDeleter> images(new TCustomImageList(nullptr, 4, 4));
  DrawImageMono(Dc(), 0, 0, images.get(), 0, clRed);   // an empty list: no image 0
  DrawImageMonoCentered(Dc(), TRect{0, 0, 20, 20}, images.get(), 3, clRed);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(At(x, y), clWhite) << x << "," << y;
  TBitmap glyph;
  glyph.SetSize(4, 4);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
  glyph.Canvas()->SetPixels(1, 2, clBlack);
  // Fuchsia becomes the transparent colour, which leaves (1, 2) as the only opaque pixel. Drawn at
  // (10, 10) it lands on (11, 12), in the colour asked for and not in its own black.
  images->AddMasked(&glyph, clFuchsia);
  DrawImageMono(Dc(), 10, 10, images.get(), 0, clBlue);
  EXPECT_EQ(At(11, 12), clBlue);
  EXPECT_EQ(At(10, 10), clWhite);
  EXPECT_EQ(At(12, 12), clWhite);
}

TEST_F(ToolbarColorDrawingTest, StepGradientsFillOnlyTheVisibleColumns) {
  IntersectClipRect(Dc(), 0, 0, 5, 20);
  FillRectGradientSteps(Dc(), TRect{0, 0, 11, 2}, RGBColor(0, 0, 0), RGBColor(200, 0, 0), false);
  FillRectDither(Dc(), TRect{0, 10, 4, 12}, clRed, clBlue);
  // The clip must go before the pixels are read, because GetPixel fails outside the clip region
  // and column 5 would not read as white.
  SelectClipRgn(Dc(), nullptr);
  EXPECT_EQ(At(0, 0), RGBColor(0, 0, 0));
  // The colours are spread over the full width of 11, not over the five visible columns: 200 * 4 /
  // 10 = 80.
  EXPECT_EQ(At(4, 1), RGBColor(80, 0, 0));
  EXPECT_EQ(At(5, 0), clWhite);
  // Neighbours differ and diagonal pixels match, as on a chessboard.
  EXPECT_NE(At(0, 10), At(1, 10));
  EXPECT_EQ(At(0, 10), At(1, 11));
}

TEST_F(ToolbarColorDrawingTest, GradientsTextureAndAlphaPixelsStayInsideTheirRectangle) {
  FillRectGradient(Dc(), TRect{2, 2, 12, 4}, clBlack, RGBColor(200, 0, 0), false);
  EXPECT_EQ(At(2, 2), clBlack);
  // The low byte is red, the only channel that changes here; it must grow from left to right.
  EXPECT_GT(At(11, 3) & 0xFF, At(6, 3) & 0xFF);
  EXPECT_EQ(At(12, 2), clWhite);
  EXPECT_EQ(At(2, 4), clWhite);
  DrawTexture(Dc(), nullptr, TRect{0, 10, 20, 14}, RGBColor(100, 100, 100), 40);
  bool rowsDiffer = false;
  for (int y = 10; y < 14; ++y)
    for (int x = 0; x < 20; ++x) {
      const TColor c = At(x, y);
      // The texture may stray from its base of 100 by up to 40, so each channel stays within 60 to
      // 140.
      for (int shift : {0, 8, 16}) EXPECT_NEAR((c >> shift) & 0xFF, 100, 40) << x << "," << y;
      // Compares each pixel with the one in the top row of its column; a texture that merely
      // repeated one row would leave this false.
      rowsDiffer = rowsDiffer || c != At(x, 10);
    }
  EXPECT_TRUE(rowsDiffer);
  EXPECT_EQ(At(0, 9), clWhite);
  EXPECT_EQ(At(0, 14), clWhite);
  DrawTexture(Dc(), nullptr, TRect{0, 15, 20, 17}, clNone, 40);
  EXPECT_EQ(At(5, 15), clWhite);
  SetPixelAlpha(Dc(), 0, 18, clBlack, 128);   // 128 counts as 129/256
  SetPixelAlpha(Dc(), 1, 18, clBlack, 0);
  SetPixelAlpha(Dc(), 2, 18, clBlack, 255);
  // Black at 129/256 takes 255 * 129 / 256, about 128, from the white and leaves 127. The ends are
  // exact: 0 changes nothing and 255 covers completely.
  EXPECT_EQ(At(0, 18), RGBColor(127, 127, 127));
  EXPECT_EQ(At(1, 18), clWhite);
  EXPECT_EQ(At(2, 18), clBlack);
}

}  // namespace
