// The Office 2003 fills, painted headless: gradients with and without the image blending
// library's GradientFill, and the dotted size grip.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kd_office11_paint.h"
#include "platform/gdi/raster/blt.h"
#include "platform/shims/libraries/image_blending.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using fakes::CallLog;

// Notes the call and then passes it on to the platform's GradientFill, so a test can check both
// the log and real pixels.
BOOL LoggingGradientFill(HDC dc, const TRIVERTEX* vertices, ULONG count, const void* mesh, ULONG meshCount,
                         ULONG mode) {
  CallLog().push_back("GradientFill");
  return GradientFill(dc, vertices, count, mesh, meshCount, mode);
}

const TLibraryExport kLoggingExports[] = {
    {"GradientFill", ExportAddress<GradientFillProc>(&LoggingGradientFill)}};

// Binds GradientFill from an image blending library that logs its calls, or from none.
class GradientFillBinding {
 public:
  // The wrapper holds the address of the export table, which is declared before it. Presence is
  // set before binding because binding is when the library is looked up; with false, the function
  // stays unbound and the fill must draw its own bands.
  explicit GradientFillBinding(bool present) : absent_("msimg32", &logging_) {
    absent_.present = present;
    BindGradientFill();
  }
  // Unbinds while the fake library is still installed, because the members are destroyed after
  // this body.
  ~GradientFillBinding() { FreeGradientFill(); }

 private:
  TExportTableImage logging_{kLoggingExports};
  fakes::TLoggingLibraryImage absent_;
  fakes::ScopedLibraryImage scoped_{"MSIMG32.DLL", &absent_};
};

// The widths of the runs of equal colour along row y.
std::vector<int> RunWidths(const TestCanvas& canvas, int y, int from, int to) {
  std::vector<int> widths;
  for (int x = from; x < to; ++x) {
    // Each new run starts at 0 and is counted up by the next line, so colours A A B give the
    // widths 2 and 1. Testing for the first column first avoids reading the pixel before the
    // range.
    if (x == from || canvas.At(x, y) != canvas.At(x - 1, y)) widths.push_back(0);
    ++widths.back();
  }
  return widths;
}

TEST(GradientFillRect, EqualColoursGiveOneSolidFillEvenWithGradientFillBound) {
  for (bool bound : {false, true}) {
    GradientFillBinding binding(bound);
    EXPECT_EQ(IsGradientFillBound(), bound);
    TestCanvas canvas(40, 10);
    CallLog().clear();
    // Both arguments are the same red, as TColor keeps red in its low byte. All 40 x 10 pixels
    // must have it, and the log must stay empty even when GradientFill is available.
    GradientFillRect(canvas.dc(), {0, 0, 40, 10}, clRed, TColor(0x0000FF), true);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 400) << bound;
    EXPECT_TRUE(fakes::LogLines("GradientFill").empty());
  }
}

TEST(GradientFillRect, TheBoundGradientFillPaintsFromColour1ToColour2) {
  GradientFillBinding binding(true);
  TestCanvas canvas(100, 4);
  CallLog().clear();
  GradientFillRect(canvas.dc(), {0, 0, 100, 4}, clBlack, clWhite, true);
  EXPECT_EQ(fakes::LogLines("GradientFill"), std::vector<std::string>{"GradientFill"});
  EXPECT_EQ(canvas.At(0, 2), RGB(0, 0, 0));
  // The last column need not be pure white: over 100 columns each step is about 2.55, so column 99
  // comes to about 252.
  EXPECT_GT(GetRValue(canvas.At(99, 2)), 240);
  EXPECT_EQ(canvas.At(50, 0), canvas.At(50, 3));   // horizontal: columns are uniform
}

TEST(GradientFillRect, WithoutGradientFill600PixelsGive256EvenBands) {
  GradientFillBinding binding(false);
  TestCanvas canvas(620, 3);
  GradientFillRect(canvas.dc(), {10, 0, 610, 3}, clBlack, clWhite, true);
  const std::vector<int> widths = RunWidths(canvas, 1, 10, 610);
  // Black to white has 256 greys, and 600 / 256 is about 2.34, so the bands are 2 or 3 pixels
  // wide. An even spread lets the widest and narrowest differ by 1 at most.
  ASSERT_EQ(widths.size(), 256u);
  const std::set<int> distinct(widths.begin(), widths.end());
  EXPECT_LE(*distinct.rbegin() - *distinct.begin(), 1);
  EXPECT_EQ(canvas.At(10, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(609, 1), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(9, 1), RGB(255, 255, 255));   // nothing outside
  EXPECT_EQ(canvas.At(610, 0), RGB(255, 255, 255));
}

TEST(GradientFillRect, BandsRunVerticallyToo) {
  GradientFillBinding binding(false);
  TestCanvas canvas(2, 20);
  // The channel falls from 200 to 10 over 20 rows, and the first and last rows must hit the two
  // colours exactly.
  GradientFillRect(canvas.dc(), {0, 0, 2, 20}, TColor(RGB(0, 0, 200)), TColor(RGB(0, 0, 10)), false);
  EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 200));
  EXPECT_EQ(canvas.At(1, 19), RGB(0, 0, 10));
  EXPECT_EQ(canvas.At(0, 7), canvas.At(1, 7));
}

TEST(GradientFillRect, OnePixelIsOneBandInColour1) {
  GradientFillBinding binding(false);
  TestCanvas canvas(3, 3);
  // A single column leaves no room for a second colour, so its 3 pixels take colour 1 and the
  // other 6 of the 9 stay white.
  GradientFillRect(canvas.dc(), {1, 0, 2, 3}, TColor(RGB(10, 20, 30)), TColor(RGB(200, 200, 200)), true);
  EXPECT_EQ(canvas.Count(RGB(10, 20, 30)), 3);
  EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 6);
  GradientFillRect(canvas.dc(), {1, 1, 1, 2}, clBlack, clRed, true);   // empty: nothing
  EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), 0);
}

TEST(PaintDottedSizeGrip, PaintsATriangleOfSixDotsInTheCorner) {
  TestCanvas canvas(20, 20);
  PaintDottedSizeGrip(canvas.dc(), {2, 2, 18, 18}, clRed, TColor(RGB(0, 0, 255)));
  // The triangle has rows of 1, 2 and 3 dots, and each dot is 2 x 2 pixels: 6 x 4 = 24. A shadow
  // keeps 3 visible pixels, which makes 18.
  EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 6 * 4);
  EXPECT_EQ(canvas.Count(RGB(0, 0, 255)), 6 * 3);   // each shadow square lies half under its dot
  EXPECT_EQ(canvas.At(14, 15), RGB(255, 0, 0));      // the bottom-right dot
  EXPECT_EQ(canvas.At(16, 16), RGB(0, 0, 255));      // and its shadow
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (x >= 18 || y >= 18) {
        EXPECT_EQ(canvas.At(x, y), RGB(255, 255, 255)) << x << "," << y;
      }
}

TEST(PaintDottedSizeGrip, ASmallRectangleGetsNothingRightOfOrBelowIt) {
  TestCanvas canvas(30, 30);
  const TRect r{10, 20, 20, 22};   // 10 x 2
  // Two pixels of height cannot hold the whole triangle. The grip must still draw something, but
  // must not spill past the right or bottom edge; the loop leaves pixels above and to the left
  // unchecked.
  PaintDottedSizeGrip(canvas.dc(), r, clRed, TColor(RGB(0, 0, 255)));
  EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x >= r.Right || y >= r.Bottom) {
        EXPECT_EQ(canvas.At(x, y), RGB(255, 255, 255)) << x << "," << y;
      }
}

TEST(PaintDottedSizeGrip, DefaultColoursTakeTheSchemesBrushes) {
  SetThemeProvider(nullptr);
  // The scheme's colours and brushes exist only while a reference is held, so it is taken before
  // painting with the defaults and given back at the end.
  Office11ColorsAddRef();
  TestCanvas canvas(20, 20);
  PaintDottedSizeGrip(canvas.dc(), {0, 0, 20, 20}, clDefault, clDefault);
  EXPECT_EQ(canvas.Count(COLORREF(Office11Color12)), 6 * 4);
  Office11ColorsRelease();
}

}  // namespace
