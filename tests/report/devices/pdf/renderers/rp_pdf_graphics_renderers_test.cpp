// The shape, line and picture renderers: paths, strokes and dash patterns left in force, and where
// a picture is placed and clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf_render_fixture.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/pdf/rp_pdf_module_shapes.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_image.h"

namespace {

// The box always starts 10 mm from the left and 20 mm from the top, in thousandths of a
// millimetre, so the tests below write its edges as P(10000) and P(20000). No pen or brush is set
// here; a test that depends on one sets its own.
std::unique_ptr<TrpDrawShape> ShapeCommand(TShapeType Type, Integer Width, Integer Height) {
  auto shape = std::make_unique<TrpDrawShape>(nullptr);
  shape->SetShapeType(Type);
  shape->SetLeft(10000);
  shape->SetTop(20000);
  shape->SetWidth(Width);
  shape->SetHeight(Height);
  return shape;
}

// The box is 50 mm wide and 10 mm high from 20 mm down, which puts its bottom edge at 30000;
// changing these numbers breaks the coordinates the line tests expect.
std::unique_ptr<TrpDrawLine> LineCommand(TrpLinePositionType Position, TrpLineStyleType Style, float Weight,
                                         TPenStyle PenStyle = psSolid) {
  auto line = std::make_unique<TrpDrawLine>(nullptr);
  line->SetLeft(10000);
  line->SetTop(20000);
  line->SetWidth(50000);
  line->SetHeight(10000);
  line->SetLinePosition(Position);
  line->SetLineStyle(Style);
  line->SetWeight(Weight);
  TPen pen;
  pen.SetStyle(PenStyle);
  line->SetPen(&pen);
  return line;
}

// A picture of Width x Height pixels in a cell of CellWidth x CellHeight thousandths.
std::unique_ptr<TrpDrawImage> PictureCommand(Integer Width, Integer Height, Integer CellWidth, Integer CellHeight) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(Width, Height);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  auto image = std::make_unique<TrpDrawImage>(nullptr);
  image->SetPicture(&picture);
  // The name comes back as the resource in the "/Logo Do" line of the clipping test.
  image->SetImageName("Logo");
  image->SetLeft(10000);
  image->SetTop(20000);
  image->SetWidth(CellWidth);
  image->SetHeight(CellHeight);
  return image;
}

using PdfGraphicsRenderTest = PdfRenderTest;

// A circle's radius is half the shorter side in both directions, about the box's centre.
TEST_F(PdfGraphicsRenderTest, ACircleInAWideBoxIsRoundAndCentred) {
  auto circle = ShapeCommand(stCircle, 40000, 20000);
  const std::vector<std::string> lines = Render(circle.get());
  // Four lines of state (width, dash, stroke and fill colour), one move, four curves and the
  // painting operator make ten.
  ASSERT_EQ(lines.size(), 10u);
  // PDF measures y upward from the page's bottom, so the top and half the height are both taken
  // off the page height.
  const double cx = P(10000) + P(40000) / 2, cy = kPageHeight - P(20000) - P(20000) / 2, r = P(20000) / 2;
  EXPECT_NEAR(r, 28.35, 0.01);   // 10 mm
  // A curve line ends with its end point after two control points and a move line has just its
  // point, so the last two numbers serve for both.
  auto endPoint = [&](std::size_t Index) {
    const std::vector<double> numbers = PdfLineNumbers(lines[Index]);
    return std::vector<double>(numbers.end() - 2, numbers.end());
  };
  auto near = [](std::vector<double> Point, double X, double Y) {
    return std::abs(Point[0] - X) < 1e-4 && std::abs(Point[1] - Y) < 1e-4;
  };
  // The path starts at the circle's lowest point and runs through the right, top and left extremes
  // back to the start, counter-clockwise on the page.
  EXPECT_TRUE(near(endPoint(4), cx, cy - r)) << lines[4];
  EXPECT_TRUE(near(endPoint(5), cx + r, cy)) << lines[5];
  EXPECT_TRUE(near(endPoint(6), cx, cy + r)) << lines[6];
  EXPECT_TRUE(near(endPoint(7), cx - r, cy)) << lines[7];
  EXPECT_TRUE(near(endPoint(8), cx, cy - r)) << lines[8];
  EXPECT_EQ(lines[9], "B");
}

// The control points of an ellipse 72 points wide lie 36 * 0.5522847 = 19.88 points from its axis.
TEST_F(PdfGraphicsRenderTest, AnEllipsesControlPointsAreRoundedToTwoDecimals) {
  auto ellipse = ShapeCommand(stEllipse, 25400, 12700);
  const std::vector<std::string> lines = Render(ellipse.get());
  const double cx = P(10000) + P(25400) / 2;
  // The curve leaves the lowest point, so its first control point is shifted sideways from cx. The
  // tolerance would reject the unrounded 19.88225, and it is the offset that is rounded, not the
  // finished coordinate.
  EXPECT_NEAR(PdfLineNumbers(lines[5])[0] - cx, 19.88, 1e-4);
  EXPECT_EQ(PdfLineOperator(lines[5]), "c");
}

// With a clear pen the stroke takes the brush's blue instead of the pen's red, at width 0 and with
// an empty line where the dash would be. The rectangle is given by its lower left corner, hence
// 20000 + 10000 = 30000 below the page's top.
TEST_F(PdfGraphicsRenderTest, ARectanglesClearPenAndClearBrush) {
  auto rectangle = ShapeCommand(stRectangle, 30000, 10000);
  TPen pen;
  pen.SetStyle(psClear);
  pen.SetColor(clRed);
  rectangle->SetPen(&pen);
  TBrush brush;
  brush.SetColor(clBlue);
  rectangle->SetBrush(&brush);
  std::vector<std::string> lines = Render(rectangle.get());
  EXPECT_EQ(lines, (std::vector<std::string>{"0.0 w", "", "0.0 0.0 1.0 RG", "0.0 0.0 1.0 rg",
                                             TrpPDFUtils::FormatNumber(P(10000)) + " " +
                                                 TrpPDFUtils::FormatNumber(kPageHeight - P(30000)) + " " +
                                                 TrpPDFUtils::FormatNumber(P(30000)) + " " +
                                                 TrpPDFUtils::FormatNumber(P(10000)) + " re",
                                             "B"}));
  // The pen still holds its red, which shows once it is solid; the clear brush turns "B" (fill and
  // stroke) into "S" (stroke only).
  pen.SetStyle(psSolid);
  rectangle->SetPen(&pen);
  brush.SetStyle(bsClear);
  rectangle->SetBrush(&brush);
  lines = Render(rectangle.get());
  EXPECT_EQ(lines[2], "1.0 0.0 0.0 RG");
  EXPECT_EQ(lines.back(), "S");
  // A rounded rectangle: its corners an eighth of the shorter side.
  auto rounded = ShapeCommand(stRoundRect, 30000, 16000);
  lines = Render(rounded.get());
  // The shorter side is 16 mm, so the path begins 2 mm, about 5.67 points, right of the left edge.
  // The "v" operator is a curve that uses the current point as its first control point.
  EXPECT_NEAR(PdfLineNumbers(lines[4])[0] - P(10000), P(16000) / 8, 1e-4);
  EXPECT_EQ(PdfLineOperator(lines[6]), "v");
}

TEST_F(PdfGraphicsRenderTest, ADoubleLineLiesTwoWeightsFurtherInside) {
  auto line = LineCommand(lpBottom, lsDouble, 1);
  const std::vector<std::string> lines = Render(line.get());
  const double yb = kPageHeight - P(30000);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "1.0 w");
  // A stroke is centred on its path, so a weight of 1 is moved in by 0.5 to stay inside the box.
  // The second stroke lies at 0.5 + 2 * 1 = 2.5, and one "S" paints both.
  EXPECT_NEAR(PdfLineNumbers(lines[3])[1], yb + 0.5, 1e-4);
  EXPECT_NEAR(PdfLineNumbers(lines[4])[1], yb + 0.5, 1e-4);
  EXPECT_NEAR(PdfLineNumbers(lines[5])[1], yb + 2.5, 1e-4);
  EXPECT_NEAR(PdfLineNumbers(lines[6])[0] - PdfLineNumbers(lines[5])[0], P(50000), 1e-4);
  EXPECT_EQ(lines[7], "S");
  auto left = LineCommand(lpLeft, lsSingle, 2);
  const std::vector<std::string> vertical = Render(left.get());
  // Weight 2 moves the left line in by 1; the second point has the greater y, so the line is drawn
  // upward.
  EXPECT_NEAR(PdfLineNumbers(vertical[3])[0], P(10000) + 1, 1e-4);
  EXPECT_NEAR(PdfLineNumbers(vertical[4])[1] - PdfLineNumbers(vertical[3])[1], P(10000), 1e-4);
}

// Shapes and lines leave their dash in force: a clear-pen shape writes none, so a dotted line's
// stays; a text's underline sets the solid pattern before it strokes.
TEST_F(PdfGraphicsRenderTest, ADottedLinesDashStaysForAClearPenShapeButNotForAnUnderline) {
  auto dotted = LineCommand(lpTop, lsSingle, 1, psDot);
  EXPECT_EQ(Render(dotted.get())[1], "[ 2 2 ] 0 d");
  auto shape = ShapeCommand(stRectangle, 1000, 1000);
  TPen clear;
  clear.SetStyle(psClear);
  shape->SetPen(&clear);
  EXPECT_EQ(Render(shape.get())[1], "");
  auto text = std::make_unique<TrpDrawText>(nullptr);
  text->SetText("Total");
  TFont font;
  font.SetName("Arial");
  font.SetStyle(TFontStyles{fsUnderline});
  text->SetFont(&font);
  text->SetWidth(30000);
  text->SetHeight(5000);
  const std::vector<std::string> lines = Render(text.get());
  // The search runs backward to the last stroke, so adding 4 steps to earlier lines: past the
  // line, the move and the colour to the dash.
  const auto stroke = std::find(lines.rbegin(), lines.rend(), "S");
  ASSERT_NE(stroke, lines.rend());
  EXPECT_EQ(*(stroke + 4), "[] 0 d");
}

TEST_F(PdfGraphicsRenderTest, APictureLargerThanItsCellIsClippedUnlessStretched) {
  // At 96 pixels per inch the 400 pixels are 300 points, far beyond the cell's 28.35. "W" followed
  // by "n" makes the path a clip without painting it, and "Q" lifts the clip again.
  auto image = PictureCommand(400, 400, 10000, 10000);   // 10 mm is about 38 screen pixels
  std::vector<std::string> lines = Render(image.get());
  EXPECT_EQ(lines[0], "q");
  EXPECT_EQ(lines[6], "W");
  EXPECT_EQ(lines[7], "n");
  EXPECT_EQ(lines[9], "/Logo Do");   // pictures are reused by their names unless the settings say otherwise
  EXPECT_EQ(lines[10], "Q");
  image->SetStretch(true);
  lines = Render(image.get());
  // A stretched picture fits its cell, so the seven clip lines are gone and "q", the matrix, "Do"
  // and "Q" remain.
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(PdfLineOperator(lines[1]), "cm");
}

// A centred 100 x 50 pixel picture at 96 screen pixels per inch is 75 x 37.5 points, at the cell's
// centre.
TEST_F(PdfGraphicsRenderTest, PicturesArePlacedAsTheirFlagsSay) {
  // The sizes 75 and 37.5 below hold just for 96 pixels per inch, where a pixel is 0.75 points.
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  const double x = P(10000), w = P(60000), h = P(40000);
  const double yb = std::round((kPageHeight - P(60000)) * 100) / 100;
  // The matrix places the picture's lower left corner, so a picture hanging from the cell's top
  // needs its own height taken off too.
  const double top = std::round((kPageHeight - (P(20000) + 37.5)) * 100) / 100;
  // The cell is about 170.08 x 113.39 points, giving 2.27 across and 3.02 down; the smaller factor
  // wins, so the picture fills the width and is about 85.04 high.
  const double ratio = std::min(w / 75, h / 37.5);
  struct Case {
    bool center, stretch, keepAspect;
    double x, y, width, height;
  };
  // Keeping the aspect ratio matters only together with stretching, as the first row shows. In the
  // third row the picture stays at the cell's top, leaving the spare height below it; the last row
  // divides that height equally.
  const Case cases[] = {
      {false, false, true, x, top, 75, 37.5},
      {true, false, false, x + w / 2 - 37.5, yb + h / 2 - 18.75, 75, 37.5},
      {false, true, true, x, yb + h - 37.5 * ratio, 75 * ratio, 37.5 * ratio},
      {true, true, false, x, yb, w, h},
      {true, true, true, x + w / 2 - 75 * ratio / 2, yb + h / 2 - 37.5 * ratio / 2, 75 * ratio, 37.5 * ratio},
  };
  for (const Case& c : cases) {
    auto image = PictureCommand(100, 50, 60000, 40000);
    image->SetCenter(c.center);
    image->SetStretch(c.stretch);
    image->SetMaintainAspectRatio(c.keepAspect);
    const std::vector<std::string> lines = Render(image.get());
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<double> matrix = PdfLineNumbers(lines[1]);
    ASSERT_EQ(matrix.size(), 6u);
    // An image is drawn in a unit square, so entries 0 and 3 of the matrix are its width and
    // height in points, and 4 and 5 its corner.
    EXPECT_NEAR(matrix[0], c.width, 1e-3) << c.center << c.stretch << c.keepAspect;
    EXPECT_NEAR(matrix[3], c.height, 1e-3) << c.center << c.stretch << c.keepAspect;
    EXPECT_NEAR(matrix[4], c.x, 1e-4) << c.center << c.stretch << c.keepAspect;
    EXPECT_NEAR(matrix[5], c.y, 1e-4) << c.center << c.stretch << c.keepAspect;
  }
}

}  // namespace

// A bar code's modules as paths: pixels of a 600-dpi layout become points from the command's
// top-left corner (y upward), a colour is set once until it changes, hexagons close, rings stroke.
TEST(PdfModuleShapes, ModulesBecomePathsInPointsFromTheCommandsCorner) {
  TrpPDFModuleShapes shapes(100, 700, 600);
  // One pixel is 72 / 600 = 0.12 points: 6 pixels give 0.72, and 600 give 72, which puts the lower
  // edge at 700 - 72 = 628.
  shapes.FillRect(TRect(0, 0, 6, 600), clBlack);
  // It starts 60 pixels (7.2 points) lower but ends at the same bottom, so only the height
  // shrinks, to 64.8. The colour is still black and is not written again.
  shapes.FillRect(TRect(12, 60, 18, 600), clBlack);
  shapes.FillRect(TRect(5, 5, 5, 9), clBlack);  // empty: nothing
  const TPoint hexagon[] = {{3, 0}, {6, 2}, {6, 4}, {3, 6}, {0, 4}, {0, 2}};
  shapes.FillPolygon(hexagon, 6, clRed);
  // The box is 72 x 36 points with its centre at (136, 682), and the 60-pixel pen becomes 7.2
  // points. The path runs along the box itself, not half a pen width inside.
  shapes.Ellipse(TRect(0, 0, 600, 300), clWhite, clBlack, 60);
  const std::vector<std::string> expected = {
      "0.0 0.0 0.0 rg", "100.0 628.0 0.72 72.0 re f", "101.44 628.0 0.72 64.8 re f", "1.0 0.0 0.0 rg",
      "100.36 700.0 m", "100.72 699.76 l", "100.72 699.52 l", "100.36 699.28 l", "100.0 699.52 l", "100.0 699.76 l",
      "h f", "1.0 1.0 1.0 rg", "7.2 w 0.0 0.0 0.0 RG", "136.0 700.0 m"};
  // The five further lines are the four curves and the closing operator. The curves are checked by
  // their end points alone, which leaves their control points open.
  ASSERT_EQ(shapes.Lines().size(), expected.size() + 5);
  EXPECT_EQ(std::vector<std::string>(shapes.Lines().begin(), shapes.Lines().begin() + expected.size()), expected);
  // Four curves through the right, bottom and left extremes back to the top; filled and stroked.
  EXPECT_TRUE(shapes.Lines()[expected.size()].ends_with("172.0 682.0 c"));
  EXPECT_TRUE(shapes.Lines()[expected.size() + 1].ends_with("136.0 664.0 c"));
  EXPECT_TRUE(shapes.Lines()[expected.size() + 2].ends_with("100.0 682.0 c"));
  EXPECT_TRUE(shapes.Lines()[expected.size() + 3].ends_with("136.0 700.0 c"));
  // The lower-case "b" closes the path before filling and stroking it.
  EXPECT_EQ(shapes.Lines().back(), "b");
}
