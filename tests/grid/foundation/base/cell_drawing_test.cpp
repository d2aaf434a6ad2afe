// The cell drawing routines on bitmap canvases, probed along y 8: the level progress bar (text,
// blocks, levels, stacked segments), gradients, the range indicator, the classic progress bar with
// a maximum of 0, the pie, transparent and resource bitmaps, the combo button themed and classic,
// the error underline and the layered-window calls with and without the library's function.
#include "grid/foundation/base/cell_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "grid/foundation/base/progress_drawing.h"
#include "grid/foundation/text/layered_window_calls.h"
#include "grid/foundation/text/theme_api.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/os/system/embedded_resources.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/libraries/user_library.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/theme_api_unload.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The surfaces start in this colour, so a probe that finds it shows that nothing was painted
// there, or that the routine painted its own background.
constexpr TColor kBackground = clWhite;
// Indexed by level. The four colours differ from each other and from the background, so one pixel
// tells which level was drawn.
constexpr TColor kLevels[4] = {clRed, clLime, clBlue, clYellow};

// 32 bits per pixel keep each colour channel whole, so the probes can compare for equality. The
// canvas brush is left in the fill colour, and tests that depend on the brush set their own.
std::unique_ptr<TBitmap> Surface(Integer width, Integer height, TColor color = kBackground) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
  return bitmap;
}

// Right and Bottom are exclusive, as in any TRect. Only exact matches count, so the blended edge
// pixels of smoothed text are left out.
Integer CountColor(TBitmap& bitmap, TColor color, const TRect& area) {
  Integer count = 0;
  for (Integer y = area.Top; y < area.Bottom; ++y)
    for (Integer x = area.Left; x < area.Right; ++x) count += bitmap.Canvas()->Pixels(x, y) == color ? 1 : 0;
  return count;
}

// With these limits 30 percent is level 0, 60 is level 1, 90 is level 2 and 100 is level 3. The
// font is only pointed to and must outlive the drawing; tests that leave ShowPercentage alone pass
// null.
TProgressAppearance Appearance(TFont* font) {
  TProgressAppearance a;
  a.Level0Color = kLevels[0];
  a.Level1Color = kLevels[1];
  a.Level2Color = kLevels[2];
  a.Level3Color = kLevels[3];
  a.Level1Perc = 50;
  a.Level2Perc = 80;
  a.Background = kBackground;
  a.Font = font;
  return a;
}

// Black occurs in none of the bar's colours, so any black pixel must come from the text. 0 is a
// real percentage and is written, while -1 leaves the text out.
TEST(ProgressBarTest, ThePercentageTextShowsAtZeroButNotAtMinusOne) {
  TFont font;
  font.SetColor(clBlack);
  TProgressAppearance a = Appearance(&font);
  a.ShowPercentage = true;
  for (const Integer percentage : {0, -1}) {
    auto surface = Surface(102, 16);
    PaintProgressBar(surface->Canvas(), TRect{0, 0, 102, 16}, percentage, a);
    EXPECT_EQ(CountColor(*surface, clBlack, TRect{0, 0, 102, 16}) > 0, percentage == 0) << percentage;
  }
}

TEST(ProgressBarTest, BlocksAreSevenPixelsWithTwoPixelGapsAndNoBlockOfOnePixel) {
  TProgressAppearance a = Appearance(nullptr);
  auto surface = Surface(102, 16);
  PaintProgressBar(surface->Canvas(), TRect{0, 0, 102, 16}, 20, a);   // 20 of 100 pixels
  // The blocks cover x 2-8 and 11-17. A third would start at 20 with a single pixel of the filled
  // length left, so it is dropped and x 20 stays background.
  const struct {
    Integer x;
    TColor color;
  } probes[] = {{5, kLevels[0]}, {14, kLevels[0]}, {10, kBackground}, {20, kBackground}, {21, kBackground}};
  for (const auto& p : probes) EXPECT_EQ(surface->Canvas()->Pixels(p.x, 8), p.color) << "x " << p.x;
  EXPECT_EQ(surface->Canvas()->Pixels(5, 1), kBackground);   // blocks run 2 pixels in from the sides
}

TEST(ProgressBarTest, TheLevelFollowsThePercentage) {
  TProgressAppearance a = Appearance(nullptr);
  // A smooth bar has no gaps, so its end can be probed directly: the inside is 100 pixels from x
  // 1, and p percent reaches x = p. The whole bar takes the colour of the level reached, hence the
  // same colour at x 5 and at the end.
  a.CompletionSmooth = true;
  const struct {
    Integer percentage, level;
  } cases[] = {{30, 0}, {60, 1}, {90, 2}, {100, 3}};
  for (const auto& c : cases) {
    auto surface = Surface(102, 16);
    PaintProgressBar(surface->Canvas(), TRect{0, 0, 102, 16}, c.percentage, a);
    EXPECT_EQ(surface->Canvas()->Pixels(5, 8), kLevels[c.level]) << c.percentage;
    EXPECT_EQ(surface->Canvas()->Pixels(c.percentage, 8), kLevels[c.level]) << c.percentage;
    // At 100 percent x would be 102, one past the surface's last pixel, so there is nothing to
    // probe.
    if (c.percentage < 100) {
      EXPECT_EQ(surface->Canvas()->Pixels(c.percentage + 2, 8), kBackground) << c.percentage;
    }
  }
}

TEST(ProgressBarTest, StackedSegmentsFollowEachOtherAndAFullBarFillsTheRest) {
  TProgressAppearance a = Appearance(nullptr);
  a.Stacked = true;
  // The limits become the joints between segments: level 0 fills x 1-30 and level 1 fills x 31-60.
  // At 100 percent the rest, x 61-100, takes the level 3 colour and not that of level 2.
  a.Level1Perc = 30;
  a.Level2Perc = 60;
  auto surface = Surface(102, 16);
  PaintProgressBar(surface->Canvas(), TRect{0, 0, 102, 16}, 100, a);
  const struct {
    Integer x;
    TColor color;
  } probes[] = {{1, kLevels[0]},  {30, kLevels[0]}, {31, kLevels[1]},
                {60, kLevels[1]}, {61, kLevels[3]}, {100, kLevels[3]}};
  for (const auto& p : probes) EXPECT_EQ(surface->Canvas()->Pixels(p.x, 8), p.color) << "x " << p.x;
}

TEST(GradientTest, BandsStepFromTheFirstColourAndNoneIsAPlainFill) {
  auto surface = Surface(100, 16);
  // Four bands of 25 pixels, each probed near its middle. Red grows by 200 / 4 = 50 per band from
  // 0, so the last band has 150 and the second colour itself is not reached.
  DrawGradient(surface->Canvas(), TColor(RGB(0, 0, 0)), TColor(RGB(200, 0, 0)), 4, TRect{0, 0, 100, 16}, true);
  const struct {
    Integer x, red;
  } probes[] = {{12, 0}, {37, 50}, {62, 100}, {87, 150}};
  for (const auto& p : probes) EXPECT_EQ(surface->Canvas()->Pixels(p.x, 8), TColor(RGB(p.red, 0, 0))) << p.x;
  DrawGradient(surface->Canvas(), clBlue, clNone, 4, TRect{0, 0, 100, 16}, true);
  EXPECT_EQ(CountColor(*surface, clBlue, TRect{0, 0, 100, 16}), 1600);
  // 0 steps: one band; vertical bands stay inside the rectangle.
  DrawGradient(surface->Canvas(), clRed, clBlue, 0, TRect{0, 0, 100, 8}, false);
  // Blue from the previous fill still covers the lower 8 rows. Counting over the full surface
  // gives 100 * 8 = 800 only if the single band fills its rectangle and does not spill below it.
  EXPECT_EQ(CountColor(*surface, clRed, TRect{0, 0, 100, 16}), 800);
}

TEST(GradientTest, StepColoursAndAnEmptySpan) {
  const TColor from = TColor(RGB(0, 100, 200));
  const TColor to = TColor(RGB(100, 100, 0));
  // Position 2 between 0 and 4 is half way: red 0 to 100 gives 50, green stays 100 and blue 200 to
  // 0 gives 100.
  EXPECT_EQ(GradientStepColor(from, to, 0, 4, 2), TColor(RGB(50, 100, 100)));
  EXPECT_EQ(GradientStepColor(from, to, 0, 4, 4), to);
  EXPECT_EQ(GradientStepColor(from, to, 3, 3, 1), from);   // no span: the first colour
  EXPECT_EQ(GradientStepColor(from, clNone, 0, 4, 2), from);
  // Position 8 is twice the span. Red goes to 200, while blue would be 200 - 400 = -200 and is
  // held at 0.
  EXPECT_EQ(GradientStepColor(from, to, 0, 4, 8), TColor(RGB(200, 100, 0)));   // kept within a byte
}

TEST(RangeIndicatorTest, AValueBeyondTheRangeFillsOnlyTheRightHalfAndWritesTheLimit) {
  auto surface = Surface(104, 16);
  surface->Canvas()->Font()->SetColor(clBlack);
  // The inside runs from x 2 to 101 with the middle at 52, so each half is 50 pixels. 150 is cut
  // to the limit of 100, which fills the right half, x 52-101, and no more.
  DrawRangeIndicator(surface->Canvas(), TRect{0, 0, 104, 16}, 150, 100, true, clRed, clLime);
  EXPECT_EQ(surface->Canvas()->Pixels(10, 8), kBackground);
  EXPECT_EQ(surface->Canvas()->Pixels(51, 8), kBackground);
  EXPECT_EQ(surface->Canvas()->Pixels(95, 8), clLime);
  EXPECT_EQ(surface->Canvas()->Pixels(101, 8), clLime);
  EXPECT_EQ(surface->Canvas()->Pixels(102, 8), kBackground);
  // The text is "100" exactly as DrawCentredText writes it.
  auto expected = Surface(104, 16);
  // The reference picture is the same bar without its text, with the text then written by a
  // separate call, so the comparison covers the wording, the place and the font at once.
  DrawRangeIndicator(expected->Canvas(), TRect{0, 0, 104, 16}, 150, 100, false, clRed, clLime);
  expected->Canvas()->Font()->SetColor(clBlack);
  DrawCentredText(expected->Canvas(), TRect{2, 2, 102, 14}, "100");
  // Comparing the two pictures would also pass if neither held any text, so the presence of black
  // pixels is checked by itself.
  EXPECT_GT(CountColor(*surface, clBlack, TRect{0, 0, 104, 16}), 0);
  for (Integer x = 0; x < 104; ++x)
    for (Integer y = 0; y < 16; ++y) ASSERT_EQ(surface->Canvas()->Pixels(x, y), expected->Canvas()->Pixels(x, y));
}

TEST(RangeIndicatorTest, NegativeValuesGoLeftAndARangeOfZeroDrawsNoBar) {
  auto surface = Surface(104, 16);
  // Half of the limit fills half of the left side: 25 pixels ending at the middle, about x 27-51.
  // That puts x 30 inside the bar and x 20 beyond its end.
  DrawRangeIndicator(surface->Canvas(), TRect{0, 0, 104, 16}, -50, 100, false, clRed, clLime);
  EXPECT_EQ(surface->Canvas()->Pixels(30, 8), clRed);
  EXPECT_EQ(surface->Canvas()->Pixels(20, 8), kBackground);
  EXPECT_EQ(surface->Canvas()->Pixels(60, 8), kBackground);
  auto empty = Surface(104, 16);
  empty->Canvas()->Font()->SetColor(clBlack);
  // With a limit of 0 there is no scale to draw a bar on, so neither colour may appear. The value
  // 7 is cut to the limit as well and is written as "0".
  DrawRangeIndicator(empty->Canvas(), TRect{0, 0, 104, 16}, 7, 0, true, clRed, clLime);
  EXPECT_EQ(CountColor(*empty, clLime, TRect{0, 0, 104, 16}) + CountColor(*empty, clRed, TRect{0, 0, 104, 16}), 0);
  auto zero = Surface(104, 16);
  zero->Canvas()->Font()->SetColor(clBlack);
  DrawCentredText(zero->Canvas(), TRect{2, 2, 102, 14}, "0");
  EXPECT_EQ(CountColor(*empty, clBlack, TRect{0, 0, 104, 16}), CountColor(*zero, clBlack, TRect{0, 0, 104, 16}));
}

TEST(ProgressCellTest, AFormatWithAMaximumOfZeroFillsNothing) {
  // With a format, the share filled is the value out of the maximum, and a maximum of 0 fills
  // nothing. With an empty format, 40 fills the left end and 0 leaves it unfilled.
  const struct {
    const char* format;
    double value;
    Integer maximum;
    bool filled;   // the left end shows fill colour 1
  } cases[] = {{"%d units", 50, 0, false}, {"%d units", 50, 100, true}, {"", 40, 100, true}, {"", 0, 100, false}};
  for (const auto& c : cases) {
    auto surface = Surface(104, 20);
    // Yellow is not among the colours passed in, so finding it at the edge shows that the frame
    // uses the canvas brush, and finding it in the brush afterwards shows that the routine put it
    // back.
    surface->Canvas()->Brush()->SetColor(clYellow);
    DrawProgressCell(surface->Canvas(), TRect{0, 0, 104, 20}, clRed, clWhite, clLime, clBlack, c.value, 2, 2, 0,
                     c.maximum, c.format, clBlue, false);
    EXPECT_EQ(surface->Canvas()->Pixels(3, 8), c.filled ? clRed : clLime) << c.format << " " << c.maximum;
    EXPECT_EQ(surface->Canvas()->Pixels(1, 8), clBlue);     // the border
    EXPECT_EQ(surface->Canvas()->Pixels(0, 8), clYellow);   // the frame in the brush colour it had
    EXPECT_EQ(surface->Canvas()->Brush()->Color(), clYellow);
  }
}

TEST(ProgressPieTest, TheSliceFromTwelveOClockIsFilled) {
  // An odd size gives the circle a true centre pixel at (20, 20). The probes lie 8 pixels from it
  // on the diagonals, well inside their quarters.
  auto surface = Surface(41, 41);
  surface->Canvas()->Brush()->SetColor(kBackground);
  // 25 percent is a quarter turn clockwise from the top, so just the top right quarter is red.
  DrawProgressPie(surface->Canvas(), TRect{0, 0, 41, 41}, clRed, 25, false);
  EXPECT_EQ(surface->Canvas()->Pixels(28, 12), clRed);          // top right quarter
  EXPECT_EQ(surface->Canvas()->Pixels(12, 28), kBackground);    // bottom left
  EXPECT_EQ(surface->Canvas()->Pixels(28, 28), kBackground);    // bottom right
  EXPECT_EQ(surface->Canvas()->Pixels(20, 10), TColor(0x808080));   // the line to 12 o'clock
}

// A 4 x 3 picture with a fuchsia top-left pixel and one blue pixel, as a BMP file's bytes.
std::unique_ptr<TBitmap> Picture() {
  // The top-left pixel decides which colour is treated as transparent, so here everything but the
  // blue pixel is replaced when the picture is drawn.
  auto picture = Surface(4, 3, clFuchsia);
  picture->Canvas()->SetPixels(2, 1, clBlue);
  return picture;
}

TEST(BitmapDrawingTest, TheTopLeftColourIsReplacedByTheBackground) {
  auto surface = Surface(20, 20);
  auto picture = Picture();
  // The rectangle is 2 x 2 but the picture keeps its 4 x 3 pixels, covering x 10-13 and y 10-12.
  // Its blue pixel (2, 1) lands on (12, 11), and (14, 10) and (10, 13) are the first pixels
  // outside.
  DrawBitmapTransparent(surface->Canvas(), picture.get(), clYellow, TRect{10, 10, 12, 12});
  EXPECT_EQ(surface->Canvas()->Pixels(10, 10), clYellow);
  EXPECT_EQ(surface->Canvas()->Pixels(12, 11), clBlue);
  EXPECT_EQ(surface->Canvas()->Pixels(13, 12), clYellow);   // at the picture's size, not the rectangle's
  EXPECT_EQ(surface->Canvas()->Pixels(14, 10), kBackground);
  EXPECT_EQ(surface->Canvas()->Pixels(10, 13), kBackground);
}

TEST(BitmapDrawingTest, AResourceBitmapIsDrawnTransparentlyAndAMissingOneNotAtAll) {
  static std::vector<Byte> bytes;   // resources live for the whole program
  // Filled and registered once per process, so a repeated run of the test does not register the
  // name again. The registration receives a pointer into the vector, which therefore must not
  // change or grow afterwards.
  if (bytes.empty()) {
    TMemoryStream stream;
    Picture()->SaveToStream(&stream);
    // The stream's memory goes away with the stream at the end of this block, so the bytes are
    // copied out first.
    bytes.assign(static_cast<const Byte*>(stream.Memory()), static_cast<const Byte*>(stream.Memory()) + stream.Size());
    RegisterEmbeddedResource(RT_BITMAP, "GRIDTESTPICTURE", bytes.data(), bytes.size());
  }
  auto surface = Surface(20, 20);
  DrawResourceBitmap(surface->Canvas(), clYellow, TRect{2, 2, 20, 20}, "GRIDTESTPICTURE");
  EXPECT_EQ(surface->Canvas()->Pixels(2, 2), clYellow);
  EXPECT_EQ(surface->Canvas()->Pixels(4, 3), clBlue);
  // An unknown name raises nothing. Red is passed as the replacement colour, so any drawing would
  // show up in the count.
  DrawResourceBitmap(surface->Canvas(), clRed, TRect{0, 0, 20, 20}, "NOSUCHPICTURE");
  EXPECT_EQ(CountColor(*surface, clRed, TRect{0, 0, 20, 20}), 0);
}

TEST(ComboButtonTest, ThemedItDrawsTheComboBoxPartThroughTheVisualStyle) {
  // Order matters: locals are destroyed in reverse, so the theme functions are unloaded first,
  // then the provider is taken out of use, and the provider object itself goes last.
  themetest::TRecordingThemeProvider provider;
  themetest::ScopedThemeProvider scope(provider);
  themetest::UnloadThemeApiAtEnd unload;
  VerUZED::LoadThemeApi();
  auto surface = Surface(60, 20);
  // Loading may have been logged too; clearing here leaves only the calls made by the drawing.
  provider.log.clear();
  DrawComboButton(surface->Canvas(), nullptr, TRect{0, 0, 60, 20}, true);
  EXPECT_EQ(provider.log, (std::vector<std::string>{"call OpenThemeData combobox", "call DrawThemeBackground 1 1",
                                                    "call CloseThemeData"}));
  // All 60 * 20 pixels are untouched, so the classic arrow was not drawn on top of the themed
  // part.
  EXPECT_EQ(CountColor(*surface, kBackground, TRect{0, 0, 60, 20}), 1200);   // the fake draws nothing
  provider.log.clear();
  // With the last argument false the visual style is not consulted at all, even though it is
  // loaded.
  DrawComboButton(surface->Canvas(), nullptr, TRect{0, 0, 60, 20}, false);
  EXPECT_TRUE(provider.log.empty());
}

TEST(ComboButtonTest, ClassicItIsTheFlatComboArrowInTheRightmostSixteenPixels) {
  auto surface = Surface(60, 20);
  DrawComboButton(surface->Canvas(), nullptr, TRect{0, 0, 60, 20}, true);   // no visual style loaded
  // The button takes x 42-57, which leaves 2 pixels free at the right edge of the 60. The two
  // counts below check that both sides of it stay untouched.
  EXPECT_GT(CountColor(*surface, clBlack, TRect{42, 1, 58, 19}), 0);         // the arrow
  EXPECT_EQ(CountColor(*surface, kBackground, TRect{0, 0, 42, 20}), 42 * 20);
  EXPECT_EQ(CountColor(*surface, kBackground, TRect{58, 0, 60, 20}), 2 * 20);
}

class ErrorUnderlineTest : public uitest::UiTest {};

TEST_F(ErrorUnderlineTest, AZigZagUnderTheMarkedCharacters) {
  TForm* form = NewForm("UnderlineForm");
  // Draws on a fresh surface each time and scans column by column, so the first red pixel found is
  // the leftmost. It returns -1 when there is none, which the check on fromFirst would catch.
  const auto leftmostRed = [&](Integer start, Integer length) {
    auto surface = Surface(120, 20);
    DrawErrorUnderline(form, surface->Canvas(), "abcdefgh", TRect{0, 0, 120, 20}, 0, start, length);
    for (Integer x = 0; x < 120; ++x)
      for (Integer y = 0; y < 20; ++y)
        if (surface->Canvas()->Pixels(x, y) == clRed) return x;
    return -1;
  };
  const Integer fromFirst = leftmostRed(0, 2);
  const Integer fromThird = leftmostRed(2, 2);
  EXPECT_GE(fromFirst, 0);
  EXPECT_GT(fromThird, fromFirst);
  // Start positions count from 0 and the text has 8 characters, so 7 is the last one and two of
  // the three marked characters do not exist. The underline still begins under the last character.
  EXPECT_GT(leftmostRed(7, 3), fromThird);   // running past the end of the text
  EXPECT_EQ(form->ControlCount(), 0);        // the measuring edit is gone
}

// "USER32.DLL" with only the layered-window function a test gives it.
BOOL RefusingSetLayeredWindowAttributes(HWND, COLORREF, BYTE, DWORD) { return FALSE; }
// UpdateLayeredWindow is left out on purpose, so that one image shows both a function that answers
// and one that is missing.
const TLibraryExport kRefusingExports[] = {
    {"SetLayeredWindowAttributes", ExportAddress<SetLayeredWindowAttributesProc>(&RefusingSetLayeredWindowAttributes)}};

class AbsentLibrary final : public TLibraryImage {
 public:
  // A failed attach stands for a library that cannot be loaded at all, as opposed to one that
  // loads but lacks a function.
  bool Attach() override { return false; }
  FARPROC Export(std::string_view) override { return nullptr; }
  void Detach() override {}
};

// Puts an image in place of "USER32.DLL"'s own for the life of the guard.
class ScopedUserLibrary {
 public:
  // The registry is given a bare pointer, so the image has to outlive the guard; the test declares
  // the image first in each block. The destructor goes back to the library's own image and not to
  // an earlier override, so guards must not be nested.
  explicit ScopedUserLibrary(TLibraryImage* image) { OverrideLibraryImage("USER32.DLL", image); }
  ~ScopedUserLibrary() { OverrideLibraryImage("USER32.DLL", nullptr); }
  ScopedUserLibrary(const ScopedUserLibrary&) = delete;
  ScopedUserLibrary& operator=(const ScopedUserLibrary&) = delete;
};

TEST(LayeredWindowCallsTest, AMissingFunctionCountsAsSuccessAPresentOneAnswers) {
  {
    // Each block ends its override before the next begins. The same call then gives TRUE here and
    // FALSE below, so its result follows the library in place at that moment.
    AbsentLibrary absent;
    ScopedUserLibrary scoped(&absent);
    EXPECT_TRUE(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA));
    EXPECT_TRUE(CallUpdateLayeredWindow(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_ALPHA));
  }
  {
    TExportTableImage refusing(kRefusingExports);
    ScopedUserLibrary scoped(&refusing);
    // The function is found this time and its own FALSE comes through, unlike the TRUE that stands
    // in for a missing one.
    EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA));
    EXPECT_TRUE(CallUpdateLayeredWindow(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_ALPHA));
  }
  // The window layer's own function refuses a window that is not there.
  EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA));
}

}  // namespace
