// Rotated text: the turned text's cell lies in its box, alignments move the start point along the
// run, and a box measured anew keeps the corner its alignment keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/types/rp_printer_resolution.h"
#include "report/text/rp_rotated_text.h"

namespace {

struct RotatedPoint {
  double x, y;
};

// The direction the text runs in and the one its height goes down in, page coordinates (y down).
RotatedPoint RunDirection(int angle) {
  const double a = angle * std::numbers::pi / 180;
  return {std::cos(a), -std::sin(a)};
}
RotatedPoint DownDirection(int angle) {
  const double a = angle * std::numbers::pi / 180;
  return {std::sin(a), std::cos(a)};
}

// The four corners of the text's cell drawn from Origin.
std::vector<RotatedPoint> CellCorners(const TPoint& origin, int angle, const TSize& text) {
  const RotatedPoint run = RunDirection(angle), down = DownDirection(angle);
  std::vector<RotatedPoint> corners;
  for (double along : {0.0, double(text.cx)})
    for (double across : {0.0, double(text.cy)})
      corners.push_back({origin.X + along * run.x + across * down.x, origin.Y + along * run.y + across * down.y});
  return corners;
}

// cos and sin are taken to three decimals: a few thousandths of a millimetre of slack.
constexpr double kSlack = 12;

TEST(RotatedText, AutoSizedCellFillsItsExtentAtEveryAngle) {
  const TSize text{20000, 4000};
  for (int angle = 0; angle < 360; angle += 45) {
    RotatedLayout layout;
    TrpRotatedText::CalcExtent(TSize{1000, 1000}, text, layout, nullptr, true, angle);
    ASSERT_EQ(layout.BoxWidth, layout.ExtentWidth) << angle;
    ASSERT_EQ(layout.RunLength, text.cx) << angle;
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
      TPoint origin;
      TrpRotatedText::CalcOrigin(angle, text, origin, alignment, layout, TPoint{});
      double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
      for (const RotatedPoint& corner : CellCorners(origin, angle, text)) {
        minX = std::min(minX, corner.x), maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y), maxY = std::max(maxY, corner.y);
      }
      EXPECT_NEAR(minX, 0, kSlack) << angle << " alignment " << int(alignment);
      EXPECT_NEAR(minY, 0, kSlack) << angle << " alignment " << int(alignment);
      EXPECT_NEAR(maxX, layout.ExtentWidth, kSlack) << angle << " alignment " << int(alignment);
      EXPECT_NEAR(maxY, layout.ExtentHeight, kSlack) << angle << " alignment " << int(alignment);
    }
  }
}

TEST(RotatedText, FixedBoxesHoldTheRunAndAlignAlongIt) {
  const TSize text{6000, 3000};
  const TSize boxes[] = {{40000, 15000}, {15000, 40000}};  // lower than wide, higher than wide
  for (const TSize& box : boxes) {
    for (int angle = 0; angle < 360; angle += 45) {
      RotatedLayout layout;
      TrpRotatedText::CalcExtent(box, text, layout, nullptr, false, angle);
      EXPECT_LE(layout.ExtentWidth, box.cx + 1) << angle << " box " << box.cx << "x" << box.cy;
      EXPECT_LE(layout.ExtentHeight, box.cy + 1) << angle << " box " << box.cx << "x" << box.cy;
      ASSERT_GE(layout.RunLength, text.cx) << angle;
      TPoint left, right, centre;
      TrpRotatedText::CalcOrigin(angle, text, left, taLeftJustify, layout, TPoint{});
      TrpRotatedText::CalcOrigin(angle, text, right, taRightJustify, layout, TPoint{});
      TrpRotatedText::CalcOrigin(angle, text, centre, taCenter, layout, TPoint{});
      for (const RotatedPoint& corner : CellCorners(left, angle, text)) {
        EXPECT_GE(corner.x, -kSlack) << angle;
        EXPECT_LE(corner.x, box.cx + kSlack) << angle;
        EXPECT_GE(corner.y, -kSlack) << angle;
        EXPECT_LE(corner.y, box.cy + kSlack) << angle;
      }
      // Right-aligned text ends where the run ends; centred text sits in its middle.
      const RotatedPoint run = RunDirection(angle);
      const double rest = layout.RunLength - text.cx;
      EXPECT_NEAR(right.X, left.X + rest * run.x, kSlack) << angle << " box " << box.cx << "x" << box.cy;
      EXPECT_NEAR(right.Y, left.Y + rest * run.y, kSlack) << angle << " box " << box.cx << "x" << box.cy;
      EXPECT_NEAR(centre.X, left.X + rest / 2 * run.x, kSlack) << angle;
      EXPECT_NEAR(centre.Y, left.Y + rest / 2 * run.y, kSlack) << angle;
    }
  }
}

// The corner of a box (left, top, width, height) a realignment keeps.
enum class RotatedCorner { TopLeft, TopRight, BottomLeft, BottomRight };

RotatedPoint CornerOf(const TrpRealRect& rect, RotatedCorner corner) {
  const bool right = corner == RotatedCorner::TopRight || corner == RotatedCorner::BottomRight;
  const bool bottom = corner == RotatedCorner::BottomLeft || corner == RotatedCorner::BottomRight;
  return {right ? rect.Right : rect.Left, bottom ? rect.Bottom : rect.Top};
}

TEST(RotatedText, MeasuredAnewTheBoxKeepsTheCornerTheTextStartsOrEndsAt) {
  struct Case {
    int angle;
    RotatedCorner start;  // left-aligned text keeps it, right-aligned text the opposite corner
    RotatedCorner end;
  } cases[] = {
      {0, RotatedCorner::TopLeft, RotatedCorner::BottomRight},    {45, RotatedCorner::BottomLeft, RotatedCorner::TopRight},
      {90, RotatedCorner::BottomLeft, RotatedCorner::TopRight},   {135, RotatedCorner::BottomRight, RotatedCorner::TopLeft},
      {180, RotatedCorner::BottomRight, RotatedCorner::TopLeft},  {225, RotatedCorner::TopRight, RotatedCorner::BottomLeft},
      {270, RotatedCorner::TopRight, RotatedCorner::BottomLeft},  {315, RotatedCorner::TopLeft, RotatedCorner::BottomRight},
  };
  const TrpRealRect old{100, 200, 100 + 30, 200 + 80};
  for (const Case& c : cases) {
    for (TAlignment alignment : {taLeftJustify, taRightJustify}) {
      TrpRealRect moved;
      TrpRotatedText::AlignTextRect(c.angle, alignment, 100, 200, 37, 91, 30, 80, moved);
      EXPECT_EQ(moved.Right - moved.Left, 37);
      EXPECT_EQ(moved.Bottom - moved.Top, 91);
      const RotatedCorner kept = alignment == taLeftJustify ? c.start : c.end;
      EXPECT_EQ(CornerOf(moved, kept).x, CornerOf(old, kept).x) << c.angle << " alignment " << int(alignment);
      EXPECT_EQ(CornerOf(moved, kept).y, CornerOf(old, kept).y) << c.angle << " alignment " << int(alignment);
      TrpBounds placed;
      TrpRotatedText::PlaceBounds(c.angle, alignment, 100, 200, 37, 91, 30, 80, placed);
      EXPECT_EQ(placed, (TrpBounds{Integer(moved.Left), Integer(moved.Top), 37, 91})) << c.angle;
    }
    // Centred: half of each difference, truncated toward zero.
    TrpRealRect centred;
    TrpRotatedText::AlignTextRect(c.angle, taCenter, 100, 200, 37, 71, 30, 80, centred);
    EXPECT_EQ(centred.Left, 100 - 3);
    EXPECT_EQ(centred.Top, 200 + 4);
  }
}

TEST(RotatedText, OriginsFollowADeviceMeasuringDifferently) {
  struct Case {
    int angle;
    TAlignment alignment;
    TPoint moved;
  } cases[] = {
      {0, taRightJustify, {-10, -4}},   {90, taRightJustify, {-10, 4}},  {180, taRightJustify, {10, 4}},
      {270, taRightJustify, {10, -4}},  {315, taRightJustify, {-10, -4}}, {0, taCenter, {-5, -2}},
      {135, taCenter, {5, 2}},
  };
  for (const Case& c : cases) {
    TPoint origin;
    TrpRotatedText::AlignTextOrigin(TPoint{50, 60}, c.angle, c.alignment, 10, 4, origin);
    EXPECT_EQ(origin, (TPoint{50 + c.moved.X, 60 + c.moved.Y})) << c.angle << " alignment " << int(c.alignment);
  }
}

TEST(RotatedText, AnUprightTextAutoSizesToItsTurnedMeasure) {
  TFont font;
  font.SetName("Courier New");
  font.SetSize(10);
  TBitmap bitmap;
  TSize flat{};
  TrpRotatedText::MeasureText(bitmap.Canvas(), "Quarterly", flat, taLeftJustify, 0, &font);
  ASSERT_GT(flat.cx, flat.cy);
  TrpBounds bounds;
  TrpRotatedText::CalcTextBounds(bitmap.Canvas(), "Quarterly", bounds, nullptr, taLeftJustify, true, 90, 5000, 5000,
                                 1000, 2000, &font);
  EXPECT_EQ(bounds.Width, flat.cy);
  EXPECT_EQ(bounds.Height, flat.cx);
  // Left-aligned at 90 degrees: the bottom-left corner stays.
  EXPECT_EQ(bounds.Left, 2000);
  EXPECT_EQ(bounds.Top + bounds.Height, 1000 + 5000);
  TPoint origin;
  TrpRotatedText::CalcTextOrigin(bitmap.Canvas(), "Quarterly", origin, nullptr, taLeftJustify, true, 90,
                                 bounds.Height, bounds.Width, &font);
  EXPECT_EQ(origin, (TPoint{0, bounds.Height})) << "the text starts at the bottom-left corner, running up";
}

// An auto-sized turned text is placed by its length as it prints: the font at the layout's
// resolution, whatever the resolution of the font given.  A screen font, hinted to whole pixels, put
// a 64.5 mm text in a box of 62.2 mm, and the text ran out of it on paper.
TEST(RotatedText, ATurnedTextIsPlacedByItsLengthAsItPrints) {
  TFont screen;   // at the screen's pixels per inch
  screen.SetName("Tahoma");
  screen.SetSize(12);
  TFont printed;
  printed.Assign(&screen);
  MatchFontResolution(&printed, kLayoutPixelsPerInch);
  TBitmap bitmap;
  for (const std::string text : {"Total earnings for December 2026 1,234,567.89", "Net pay"}) {
    TSize upright{};
    TrpRotatedText::MeasureText(bitmap.Canvas(), text, upright, taLeftJustify, 0, &printed);
    for (const Integer angle : {90, 270, 45}) {
      const TrpRotatedPlacement placed =
          TrpRotatedText::PlaceText(bitmap.Canvas(), text, taLeftJustify, true, angle, TrpBounds{0, 0, 5000, 5000}, &screen);
      // At 45 degrees the box's width and height each hold the run and the cell's height, times cos 45.
      const double run =
          angle == 45 ? (placed.Box.Width + placed.Box.Height) / std::sqrt(2.0) - upright.cy : placed.Box.Height;
      EXPECT_NEAR(run, upright.cx, upright.cx / 100.0) << text << " at " << angle;
    }
  }
}

TEST(RotatedText, DrawnTurnedAndClippedOverAClearBackground) {
  TFont font;
  font.SetName("Courier New");
  font.SetSize(12);
  TBitmap bitmap;
  bitmap.SetSize(60, 120);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(TRect{0, 0, 60, 120});
  canvas->Brush()->SetColor(clRed);  // an opaque background would show red
  // Running up from the bottom-left, clipped to the left half.
  TrpRotatedText::DrawText(canvas, &font, "WWWWWW", 90, 5, 115, TRect{0, 0, 30, 120});
  int inside = 0, outside = 0, red = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 60; ++x) {
      const TColor pixel = canvas->Pixels(x, y);
      if (pixel != clWhite) ++(x < 30 ? inside : outside);
      if (pixel == clRed) ++red;
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(red, 0);
  EXPECT_EQ(canvas->Brush()->Style(), bsSolid) << "the brush style comes back";
}

}  // namespace
