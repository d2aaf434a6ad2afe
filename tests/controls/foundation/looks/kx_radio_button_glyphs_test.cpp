// The radio glyph's steps one by one: measuring the platform's radio button, the outline's two
// halves, the interior and its inner ring, the dot and the mask; and the painters' other resources
// as the unit makes and frees them.
#include <gtest/gtest.h>

#include <string>

#include "controls/foundation/looks/kx_painter_resources.h"
#include "controls/foundation/looks/kx_radio_button_glyphs.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "tests/controls/foundation/looks/painter_test_support.h"

namespace {

using namespace paintertest;

class RadioGlyphStepsTest : public PainterTest {};

// One text row per pattern row, a digit per role.
std::string Row(const TkxRadioPattern& P, Integer Y) {
  std::string row;
  for (Integer x = 0; x < P.Width; ++x) row += char('0' + P.At(x, Y));
  return row;
}

TkxRadioPattern Outlined12() {
  TkxRadioPattern pattern(12, 12);
  RasterizeRadioOutline(pattern);
  return pattern;
}

TEST_F(RadioGlyphStepsTest, MeasuringFindsTheGlyphInTheCheckBoxCellAndItsDot) {
  const TkxRadioGlyphGeometry g = MeasureRadioGlyph();
  EXPECT_EQ(g.Cell, GetSystemCheckBoxGlyphSize());
  EXPECT_EQ(g.Glyph, (TSize{12, 12}));
  EXPECT_EQ(g.Origin, (TPoint{0, 0}));
  EXPECT_EQ(g.Dot, (TRect{5, 5, 8, 8}));
}

// The ellipse's pixels split along the anti-diagonal: upper-left half 1, lower-right half 2.
TEST_F(RadioGlyphStepsTest, TheOutlineIsTheEllipseInTwoHalves) {
  const TkxRadioPattern p = Outlined12();
  EXPECT_EQ(Row(p, 0), "000011110000");
  EXPECT_EQ(Row(p, 2), "010000000020");
  EXPECT_EQ(Row(p, 5), "100000000002");
  EXPECT_EQ(Row(p, 9), "010000000020");   // (1, 9) lies above the anti-diagonal, (10, 9) below
  EXPECT_EQ(Row(p, 11), "000022220000");
}

TEST_F(RadioGlyphStepsTest, TheInnerRingHalvesFollowTheDiagonalAndTiesRightOfTheMiddleGoLowerRight) {
  const struct {
    Integer x, y;
    Byte role;
  } kCases[] = {
      {2, 2, rrInnerUpperLeft}, {9, 9, rrInnerLowerRight},
      {5, 6, rrInnerUpperLeft},  {6, 5, rrInnerLowerRight},   // on the diagonal: left or right of the middle
      {2, 9, rrInnerUpperLeft},  {9, 2, rrInnerLowerRight},
  };
  for (const auto& c : kCases) {
    TkxRadioPattern p(12, 12);
    MarkRadioInnerRing(p, c.x, c.y);
    EXPECT_EQ(p.At(c.x, c.y), c.role) << c.x << "," << c.y;
  }
}

// Inside the outline: the interior, ringed by the inner ring along the outline; on the first and
// last rows inside, every cell is ring.
TEST_F(RadioGlyphStepsTest, TheInteriorIsRingedAlongTheOutline) {
  TkxRadioPattern p = Outlined12();
  RasterizeRadioInterior(p);
  EXPECT_EQ(Row(p, 1), "001133331100");
  EXPECT_EQ(Row(p, 2), "013355553420");
  EXPECT_EQ(Row(p, 5), "135555555542");
  EXPECT_EQ(Row(p, 9), "013455554420");
  EXPECT_EQ(Row(p, 10), "002244442200");
}

TEST_F(RadioGlyphStepsTest, TheDotAndTheMask) {
  TkxRadioPattern p(12, 12);
  RasterizeRadioDot(p, {5, 5, 8, 8});
  for (Integer y = 0; y < 12; ++y)
    EXPECT_EQ(Row(p, y), y >= 5 && y < 8 ? "000006660000" : "000000000000") << y;

  const std::unique_ptr<TBitmap> mask = BuildRadioMask(12, 12);
  EXPECT_EQ(mask->PixelFormat(), pf1bit);
  EXPECT_EQ(mask->Canvas()->Pixels(0, 0), clWhite);    // outside the ellipse
  EXPECT_EQ(mask->Canvas()->Pixels(0, 5), clBlack);    // its outline
  EXPECT_EQ(mask->Canvas()->Pixels(6, 6), clBlack);    // inside
  EXPECT_EQ(mask->Canvas()->Pixels(11, 11), clWhite);
}

TEST_F(RadioGlyphStepsTest, TheCacheIsBuiltFromThePatternOfTheMeasuredGlyph) {
  const TkxRadioPattern expected = BuildRadioPattern(MeasureRadioGlyph());
  const TkxRadioButtonImageList& list = *GetSharedRadioButtonImageList();
  EXPECT_EQ(list.Pattern().Roles, expected.Roles);
  EXPECT_EQ(Row(expected, 6), "135556665542");
  EXPECT_EQ(list.Images()->Count(), 128);
}

TEST_F(RadioGlyphStepsTest, RefreshingMissingTrackPatternsCreatesThemAndIndicatorsLoadAgain) {
  FreeScrollBarPatterns();
  EXPECT_EQ(GetScrollBarTrackPattern(false), nullptr);
  SetDistinctSysColors();
  RefreshScrollBarPatterns();   // made in the current colours
  ASSERT_NE(GetScrollBarTrackPattern(true), nullptr);
  EXPECT_EQ(Shown(GetScrollBarTrackPattern(true)->Canvas()->Pixels(0, 0)), 0u);
  EXPECT_EQ(Shown(GetScrollBarTrackPattern(true)->Canvas()->Pixels(1, 0)), kDark);

  FreeIndicatorImages();
  EXPECT_EQ(GetIndicatorImages(), nullptr);
  LoadIndicatorImages();
  ASSERT_NE(GetIndicatorImages(), nullptr);
  EXPECT_EQ(GetIndicatorImages()->Count(), 6);
}

}  // namespace
