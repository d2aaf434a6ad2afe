// Two-colour gradients: the line-by-line form's exact steps (one step past the start colour, the
// end colour last, channels truncated toward zero), the image blending library's form when
// "MSIMG32.DLL" is there, the fall-back when it is not, and GradFill's order of its colours.
#include "toolbar/support/rp_tb_grad_fill.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

class GradFillTest : public uitest::UiTest {
 protected:
  GradFillTest() {
    FinalizeGradFill();
    bitmap_.SetSize(8, 8);
    Clear();
  }
  void Clear() {
    bitmap_.Canvas()->Brush()->SetColor(clFuchsia);
    bitmap_.Canvas()->FillRect(TRect{0, 0, 8, 8});
  }
  ~GradFillTest() override { FinalizeGradFill(); }
  COLORREF At(Integer X, Integer Y) { return ColorToRGB(bitmap_.Canvas()->Pixels(X, Y)); }
  // The colours along the gradient's axis, from the top or left.
  std::vector<COLORREF> Line(Integer N, bool Vertical) {
    std::vector<COLORREF> line;
    for (Integer i = 0; i < N; ++i) line.push_back(Vertical ? At(0, i) : At(i, 0));
    return line;
  }
  TBitmap bitmap_;
};

TEST_F(GradFillTest, FallbackStepsPastTheStartAndEndsOnTheEnd) {
  struct Case {
    const char* name;
    TColor start, end;
    bool vertical;
    Integer n;
    std::vector<COLORREF> expected;
  };
  const std::vector<Case> cases = {
      {"rising rows", TColor(RGB(0, 0, 0)), TColor(RGB(100, 200, 40)), true, 4,
       {RGB(25, 50, 10), RGB(50, 100, 20), RGB(75, 150, 30), RGB(100, 200, 40)}},
      // (0 - 100) * 1 div 3 is -33, not -34: channels truncate toward zero.
      {"falling columns", TColor(RGB(100, 10, 255)), TColor(RGB(0, 10, 0)), false, 3,
       {RGB(67, 10, 170), RGB(34, 10, 85), RGB(0, 10, 0)}},
      {"one line is the end colour", TColor(RGB(9, 9, 9)), TColor(RGB(200, 100, 50)), true, 1, {RGB(200, 100, 50)}},
      {"system colour end", TColor(RGB(0, 0, 0)), clBtnFace, true, 1, {ColorToRGB(clBtnFace)}},
  };
  for (const Case& c : cases) {
    Clear();
    const TRect r = c.vertical ? TRect{0, 0, 2, c.n} : TRect{0, 0, c.n, 2};
    GradientRectFallback(bitmap_.Canvas()->Handle(), r, c.start, c.end, c.vertical);
    EXPECT_EQ(Line(c.n, c.vertical), c.expected) << c.name;
    EXPECT_EQ(c.vertical ? At(2, 0) : At(0, 2), ColorToRGB(clFuchsia)) << c.name << " drew outside";
  }
}

TEST_F(GradFillTest, EmptyOrInvertedRectanglesDrawNothing) {
  for (const TRect& r : {TRect{2, 2, 6, 2}, TRect{2, 2, 2, 6}, TRect{2, 6, 6, 2}, TRect{6, 2, 2, 6}})
    for (bool vertical : {true, false}) GradientRectFallback(bitmap_.Canvas()->Handle(), r, clBlack, clWhite, vertical);
  for (const TRect& r : {TRect{2, 2, 6, 2}, TRect{2, 2, 2, 6}})
    for (bool vertical : {true, false}) GradFill(bitmap_.Canvas(), r, clBlack, clWhite, vertical);
  for (Integer y = 0; y < 8; ++y)
    for (Integer x = 0; x < 8; ++x) ASSERT_EQ(At(x, y), ColorToRGB(clFuchsia)) << x << "," << y;
}

TEST_F(GradFillTest, WithoutTheLibraryGradFillDrawsLineByLineFromItsSecondColour) {
  fakes::TLoggingLibraryImage absent("img", RegisteredLibraryImage("MSIMG32.DLL"));
  absent.present = false;
  fakes::ScopedLibraryImage scoped("MSIMG32.DLL", &absent);
  EXPECT_EQ(GradientRectProc(), &GradientRectFallback);
  // Color1 black at the bottom, Color2 white at the top: the top row is one step below white.
  GradFill(bitmap_.Canvas(), TRect{0, 0, 8, 4}, clBlack, clWhite, true);
  EXPECT_EQ(Line(4, true), (std::vector<COLORREF>{RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), 0}));
  GradFill(bitmap_.Canvas(), TRect{0, 4, 2, 8}, clWhite, clBlack, false);
  EXPECT_EQ(At(0, 4), RGB(127, 127, 127));
  EXPECT_EQ(At(1, 4), RGB(255, 255, 255));
}

TEST_F(GradFillTest, WithTheLibraryOneMeshStartsExactlyOnItsSecondColour) {
  EXPECT_EQ(GradientRectProc(), &GradientRectMsImg);
  GradFill(bitmap_.Canvas(), TRect{0, 0, 4, 8}, TColor(RGB(0, 0, 200)), TColor(RGB(200, 0, 0)), false);
  EXPECT_EQ(At(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(At(2, 7), RGB(100, 0, 100));
  EXPECT_EQ(At(4, 0), ColorToRGB(clFuchsia));
  // Finalising frees the library and the next fill binds again: now to the fall-back.
  FinalizeGradFill();
  fakes::TLoggingLibraryImage absent("img", RegisteredLibraryImage("MSIMG32.DLL"));
  absent.present = false;
  fakes::ScopedLibraryImage scoped("MSIMG32.DLL", &absent);
  EXPECT_EQ(GradientRectProc(), &GradientRectFallback);
}

}  // namespace
