// Paths: recording instead of drawing, filling, stroking, clipping and regions; text recorded as
// its glyphs' outlines.
#include <gtest/gtest.h>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/shapes/path.h"
#include "platform/gdi/device_contexts/region.h"
#include "tests/platform/gdi/text_test_support.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

TEST(Paths, ShapesRecordInsteadOfDrawingAndFillLikeTheNullPen) {
  TestCanvas viaPath(20, 20), direct(20, 20);
  for (TestCanvas* c : {&viaPath, &direct}) SelectObject(c->dc(), GetStockObject(BLACK_BRUSH));
  ASSERT_TRUE(BeginPath(viaPath.dc()));
  Rectangle(viaPath.dc(), 2, 3, 12, 9);
  Ellipse(viaPath.dc(), 4, 10, 16, 19);
  EXPECT_EQ(viaPath.Count(kBlack), 0);   // nothing drawn while recording
  ASSERT_TRUE(EndPath(viaPath.dc()));
  ASSERT_TRUE(FillPath(viaPath.dc()));
  SelectObject(direct.dc(), GetStockObject(NULL_PEN));
  Rectangle(direct.dc(), 2, 3, 12, 9);
  EXPECT_EQ(viaPath.At(2, 3), kBlack);
  EXPECT_EQ(viaPath.At(10, 7), kBlack);
  EXPECT_EQ(viaPath.At(11, 8), kWhite);   // the null-pen rule: last column and row left out
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(viaPath.At(x, y), direct.At(x, y)) << x << "," << y;
  EXPECT_EQ(viaPath.At(10, 14), kBlack);   // inside the ellipse
  EXPECT_FALSE(FillPath(viaPath.dc()));    // used up
}

TEST(Paths, StrokingDrawsFiguresWithThePen) {
  TestCanvas viaPath(16, 16), direct(16, 16);
  const TPoint pts[] = {{2, 2}, {12, 3}, {7, 13}};
  for (TestCanvas* c : {&viaPath, &direct}) {
    SelectObject(c->dc(), GetStockObject(BLACK_PEN));
    SelectObject(c->dc(), GetStockObject(NULL_BRUSH));
  }
  BeginPath(viaPath.dc());
  Polygon(viaPath.dc(), pts, 3);
  EndPath(viaPath.dc());
  ASSERT_TRUE(StrokePath(viaPath.dc()));
  Polygon(direct.dc(), pts, 3);
  EXPECT_EQ(viaPath.Picture(), direct.Picture());
  // An open figure made of MoveToEx / LineTo stays open.
  TestCanvas open(16, 16);
  SelectObject(open.dc(), GetStockObject(BLACK_PEN));
  BeginPath(open.dc());
  MoveToEx(open.dc(), 1, 1, nullptr);
  LineTo(open.dc(), 10, 1);
  LineTo(open.dc(), 10, 10);
  EndPath(open.dc());
  TPoint points[8];
  BYTE types[8];
  ASSERT_EQ(GetPath(open.dc(), points, types, 8), 3);
  EXPECT_EQ(types[0], PT_MOVETO);
  EXPECT_EQ(types[2], PT_LINETO);
  EXPECT_EQ(points[2], (TPoint{10, 10}));
  StrokePath(open.dc());
  EXPECT_EQ(open.At(5, 1), kBlack);
  EXPECT_EQ(open.At(5, 5), kWhite);   // not closed back to the start
}

TEST(Paths, ClipAndRegion) {
  TestCanvas canvas(20, 20);
  HDC dc = canvas.dc();
  SetWindowOrgEx(dc, -2, -2, nullptr);
  BeginPath(dc);
  Ellipse(dc, 0, 0, 10, 10);
  EndPath(dc);
  HRGN rgn = PathToRegion(dc);
  ASSERT_NE(rgn, nullptr);
  // Device coordinates: the figure runs through the centres of the outline pixels, (2, 2)-(10, 10).
  TRect box;
  EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
  EXPECT_TRUE(box.Left >= 2 && box.Top >= 2 && box.Right <= 11 && box.Bottom <= 11 && box.Right >= 10);
  EXPECT_TRUE(PtInRegion(rgn, 6, 6));
  EXPECT_TRUE(PtInRegion(rgn, 6, 3));
  EXPECT_FALSE(PtInRegion(rgn, 3, 3));
  DeleteObject(rgn);

  BeginPath(dc);
  Rectangle(dc, 0, 0, 6, 6);
  EndPath(dc);
  ASSERT_TRUE(SelectClipPath(dc, RGN_COPY));
  HBRUSH red = CreateSolidBrush(kRed);
  TRect all{-2, -2, 18, 18};
  FillRect(dc, &all, red);
  EXPECT_EQ(canvas.At(2, 2), kRed);
  EXPECT_EQ(canvas.At(6, 6), kRed);
  EXPECT_EQ(canvas.At(7, 7), kWhite);
  EXPECT_EQ(canvas.Count(kRed), 25);
  DeleteObject(red);
  EXPECT_FALSE(SelectClipPath(dc, RGN_COPY));   // no path any more
  EXPECT_FALSE(EndPath(dc));
}

// The pixels of a text drawn into a path and filled, and of the same text drawn plainly.
struct TextThroughPath {
  Ink filled, drawn;
  Ink whileRecording;   // what the text call painted while the path was open
};

TextThroughPath FillTextPath(const FontSpec& font, std::string_view text, int x, int y) {
  TextThroughPath result;
  TestCanvas viaPath(120, 120);
  {
    WithFont f(viaPath.dc(), font);
    SetBkMode(viaPath.dc(), OPAQUE);   // the background box is not part of the path
    SetBkColor(viaPath.dc(), kRed);
    SetWindowOrgEx(viaPath.dc(), -3, -2, nullptr);
    // Glyph contours are wound for the nonzero rule; the Thai face's letters overlap their parts.
    SetPolyFillMode(viaPath.dc(), WINDING);
    BeginPath(viaPath.dc());
    Out(viaPath.dc(), x - 3, y - 2, text);
    result.whileRecording = InkOf(viaPath);
    EndPath(viaPath.dc());
    SetWindowOrgEx(viaPath.dc(), 0, 0, nullptr);   // the path keeps its device coordinates
    SelectObject(viaPath.dc(), GetStockObject(BLACK_BRUSH));
    FillPath(viaPath.dc());
  }
  result.filled = InkOf(viaPath);
  result.drawn = Drawn(font, [&](HDC dc) { Out(dc, x, y, text); }, 120, 120);
  return result;
}

// How many pixels of a have no pixel of b in their 3 x 3 neighbourhood.
std::size_t Apart(const Ink& a, const Ink& b) {
  std::size_t n = 0;
  for (const auto& [x, y] : a) {
    bool near = false;
    for (int dy = -1; dy <= 1 && !near; ++dy)
      for (int dx = -1; dx <= 1 && !near; ++dx) near = b.count({x + dx, y + dy}) != 0;
    n += !near;
  }
  return n;
}

std::size_t Shared(const Ink& a, const Ink& b) {
  std::size_t n = 0;
  for (const auto& p : a) n += b.count(p);
  return n;
}

TEST(Paths, TextRecordsTheOutlinesItsGlyphsAreDrawnFrom) {
  const struct {
    FontSpec font;
    const char* text;
  } cases[] = {
      {{"Tahoma", -40}, "HOg"},
      {{"Tahoma", -40, FW_NORMAL, 0, 900}, "HOg"},   // turned a quarter counter-clockwise
      {{"Arial", -36, FW_NORMAL, 0, 300}, "Ok"},
      {{"Tahoma", -36}, "\xA1\xD5\xE8"},            // a Thai cluster: a letter with a vowel and a tone mark
  };
  for (const auto& c : cases) {
    const TextThroughPath t = FillTextPath(c.font, c.text, 10, c.font.escapement == 900 ? 100 : 10);
    SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.font.escapement));
    EXPECT_TRUE(t.whileRecording.empty());
    ASSERT_GT(t.drawn.size(), 150u);
    // Filled by pixel centres, the outline covers the glyph pixels but along the edges, where the
    // rendering's rounding may move a stroke's side by a pixel.
    EXPECT_EQ(Apart(t.filled, t.drawn), 0u);
    EXPECT_EQ(Apart(t.drawn, t.filled), 0u);
    EXPECT_GT(Shared(t.filled, t.drawn) * 10, t.drawn.size() * 7);
  }
}

TEST(Paths, TextOutlinesClipAndStrokeAndTakeTheBarsAlong) {
  // Selected as the clip, a bold "O" lets a fill through its stroke, not its counter.
  TestCanvas canvas(80, 60);
  {
    WithFont f(canvas.dc(), {"Tahoma", -48, FW_BOLD});
    SetBkMode(canvas.dc(), TRANSPARENT);
    BeginPath(canvas.dc());
    Out(canvas.dc(), 4, 2, "O");
    EndPath(canvas.dc());
    ASSERT_TRUE(SelectClipPath(canvas.dc(), RGN_COPY));
    HBRUSH red = CreateSolidBrush(kRed);
    const TRect all{0, 0, 80, 60};
    FillRect(canvas.dc(), &all, red);
    DeleteObject(red);
  }
  const Ink drawn = Drawn({"Tahoma", -48, FW_BOLD}, [](HDC dc) { Out(dc, 4, 2, "O"); }, 80, 60);
  const TRect box = Box(drawn);
  const int midX = (box.Left + box.Right) / 2, midY = (box.Top + box.Bottom) / 2;
  EXPECT_EQ(canvas.At(midX, midY), kWhite);   // the counter
  EXPECT_EQ(canvas.At(box.Left + 2, midY), kRed);
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  // Stroked, the outline rings the glyph: its pixels lie on the edge of the drawn ink.
  TestCanvas stroked(80, 60);
  {
    WithFont f(stroked.dc(), {"Tahoma", -48, FW_BOLD, 0, 0, DEFAULT_CHARSET, 0, 0, 1});   // underlined
    SelectObject(stroked.dc(), GetStockObject(BLACK_PEN));
    BeginPath(stroked.dc());
    Out(stroked.dc(), 4, 2, "O");
    EndPath(stroked.dc());
    TPoint points[1];
    BYTE types[1];
    EXPECT_GT(GetPath(stroked.dc(), points, types, 0), 8);
    ASSERT_TRUE(StrokePath(stroked.dc()));
  }
  EXPECT_EQ(stroked.At(midX, midY), kWhite);
  EXPECT_EQ(stroked.At(box.Left + 6, midY), kWhite);   // inside the stroke of the letter
  // The underline is a closed bar below the letter: its outline's corners are drawn.
  const TRect ink = stroked.InkBox(kBlack);
  EXPECT_GT(ink.Bottom, box.Bottom);
}

}  // namespace
