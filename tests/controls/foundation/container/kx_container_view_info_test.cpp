// The container's view info painting on a headless surface, probed pixel by pixel: the classic
// borders on chosen edges, the shadow, and the native background with the theme's content
// rectangle and border colours (a fake theme provider and a fake composition library).
#include <gtest/gtest.h>

#include <memory>

#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/container/kx_container_view_info.h"
#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/libraries/library_registry.h"
#include "tests/controls/foundation/looks/painter_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using namespace paintertest;

// COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0x00FF00 is green.
constexpr COLORREF kRed = 0x0000FF, kLime = 0x00FF00;

// Both rectangles are the caller's, so borderRect must suit the style and edges: a one-pixel
// border on left and right leaves {1, 0, 39, 20} of the 40 by 20 bounds.
std::unique_ptr<TkxContainerViewInfo> ClassicViewInfo(TkxContainerBorderStyle style, TkxBorders edges,
                                                      const TRect& borderRect) {
  auto holder = std::make_unique<TkxContainerViewInfo>();
  TkxContainerViewInfo& info = *holder;
  info.Bounds = TRect{0, 0, 40, 20};
  info.BorderStyle = style;
  info.BorderWidth = GetContainerBorderWidth(style);
  info.Edges = edges;
  info.BorderRect = borderRect;
  info.ClientRect = borderRect;
  info.BorderColor = clRed;
  info.BackgroundColor = clWindow;
  return holder;
}

class ViewInfoTest : public PainterTest {
 protected:
  // The surface is as large as the Bounds set by the helpers, so x 39 and y 19 are the last column
  // and row. The system colours are made distinct so that a pixel tells which of them was painted.
  ViewInfoTest() : PainterTest(40, 20) {
    SetDistinctSysColors();
    Clear();
  }
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // The coordinates go into the failure text because all probes of a test fail on this same line.
  void ExpectPixels(std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) EXPECT_EQ(surface_.At(p.x, p.y), p.color) << p.x << "," << p.y;
  }
};

TEST_F(ViewInfoTest, AFlatBorderIsASunkenLineAndAFaceLine) {
  // Two rings surround the rectangle: the outer one at 0 and 39 is shadow on the left and top and
  // highlight on the right and bottom, the inner one at 1 and 38 is face colour.
  auto info = ClassicViewInfo(cbsFlat, kxBordersAll, TRect{2, 2, 38, 18});
  info->PaintTo(kx_);
  ExpectPixels({{0, 5, kShadow}, {5, 0, kShadow}, {39, 5, kHighlight}, {5, 19, kHighlight}, {1, 5, kFace},
                {5, 1, kFace}, {38, 5, kFace}, {5, 18, kFace}, {2, 2, kWindow}, {37, 17, kWindow}});
}

TEST_F(ViewInfoTest, ASingleBorderOnLeftAndRightFramesOnlyThoseSides) {
  // Without top and bottom edges the rectangle keeps the full height, and the side lines run
  // through rows 0 and 19.
  auto info = ClassicViewInfo(cbsSingle, {bLeft, bRight}, TRect{1, 0, 39, 20});
  info->PaintTo(kx_);
  ExpectPixels({{0, 0, kRed}, {0, 19, kRed}, {39, 10, kRed}, {1, 0, kWindow}, {20, 19, kWindow}, {38, 10, kWindow}});
  EXPECT_TRUE(PixelsOf(kRed, TRect{1, 0, 39, 20}).empty()) << "no top or bottom line inside the bounds";
}

TEST_F(ViewInfoTest, TheShadowIsPaintedAndThenLeftOutOfTheClip) {
  // The shadow takes 3 pixels, so the frame ends at 37 by 17 and the border rectangle lies one
  // pixel inside that.
  auto info = ClassicViewInfo(cbsSingle, kxBordersAll, TRect{1, 1, 36, 16});
  info->Shadow = true;
  info->PaintTo(kx_);
  kx_.FillSolidRect(TRect{0, 0, 40, 20}, clLime);   // whatever paints next keeps off the shadow
  // The strips start 3 pixels in from the left and top: 34 by 3 below and 3 by 17 at the right,
  // 153 pixels without overlap.
  std::set<std::pair<int, int>> shadow;
  for (int y = 17; y < 20; ++y)
    for (int x = 3; x < 37; ++x) shadow.insert({x, y});
  for (int y = 3; y < 20; ++y)
    for (int x = 37; x < 40; ++x) shadow.insert({x, y});
  EXPECT_EQ(PixelsOf(kShadow, TRect{0, 0, 40, 20}), shadow);
  ExpectPixels({{0, 18, kLime}, {38, 1, kLime}});
}

TEST_F(ViewInfoTest, AssignCopiesOnlyTheClientRectangle) {
  // Style, edges and border rectangle all differ from the defaults, so a field copied by mistake
  // would show in the target.
  auto source = ClassicViewInfo(cbsThick, {bTop}, TRect{1, 2, 3, 4});
  source->ClientRect = TRect{5, 6, 7, 8};
  TkxContainerViewInfo target;
  target.Assign(source.get());
  EXPECT_EQ(target.ClientRect, (TRect{5, 6, 7, 8}));
  EXPECT_EQ(target.BorderRect, TRect{});
  EXPECT_EQ(target.BorderStyle, cbsNone);
  EXPECT_EQ(target.Edges, kxBordersAll);
  EXPECT_TRUE(target.GetRepaintRegion(source.get()) != nullptr);
}

// The fake provider is installed before the painter units start.
struct FakeThemeFirst {
  FakeThemeFirst() {
    fake.classes.push_back("ListBox");
    fake.colors["ComboBox 3801"] = 0x102030;
    fake.colors["ListBox 3801"] = 0x405060;
  }
  // Declared before the provider, which holds its address and so has to be destroyed first.
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider provider{&fake};
};

HRESULT CompositionOn(BOOL* enabled) {
  *enabled = TRUE;
  return S_OK;
}

// Bases are built in the order listed, so FakeThemeFirst has to stay ahead of ViewInfoTest for the
// fake to be in place when the painter fixture starts.
class NativeViewInfoTest : private FakeThemeFirst, public ViewInfoTest {
 protected:
  // No border rectangle or border colour is set here, since both come from the theme in native
  // style.
  static std::unique_ptr<TkxContainerViewInfo> NativeViewInfo(TkxContainerBorderStyle style) {
    auto holder = std::make_unique<TkxContainerViewInfo>();
    TkxContainerViewInfo& info = *holder;
    info.NativeStyle = true;
    info.BorderStyle = style;
    info.ThemedType = 3;   // "Edit"
    info.NativePart = 1;
    info.NativeState = 1;
    info.Bounds = TRect{0, 0, 40, 20};
    info.BackgroundColor = clWindow;
    return holder;
  }
};

TEST_F(NativeViewInfoTest, ABorderFramesTheContentInTheBorderColourOfTheThemeClass) {
  const TLibraryExport exports[] = {{"DwmIsCompositionEnabled", ExportAddress<DwmIsCompositionEnabledProc>(&CompositionOn)}};
  TExportTableImage dwm(exports);
  for (bool composition : {false, true}) {
    // The fake library has to be registered before InitDwmApi looks for it, and it stays until the
    // end of the pass, after DoneDwmApi.
    fakes::ScopedLibraryImage scoped("DWMAPI.DLL", &dwm);
    if (composition) {
      ASSERT_TRUE(InitDwmApi(6));
    }
    Clear();
    NativeViewInfo(cbsSingle)->PaintTo(kx_);
    // With composition on, the colour is the one stored for ListBox; without it, the one for
    // ComboBox.
    const COLORREF border = composition ? 0x405060 : 0x102030;
    SCOPED_TRACE(composition ? "composition" : "no composition");
    // The fake's content rectangle is the bounds less 3 pixels on each side.
    ExpectPixels({{0, 0, border}, {2, 10, border}, {20, 2, border}, {37, 10, border}, {20, 17, border},
                  {3, 3, kWindow}, {36, 16, kWindow}});
    DoneDwmApi();
  }
}

TEST_F(NativeViewInfoTest, NoBorderFillsTheBounds) {
  NativeViewInfo(cbsNone)->PaintTo(kx_);
  // 40 by 20 gives 800 pixels, so no pixel is left for a frame.
  EXPECT_EQ(PixelsOf(kWindow, TRect{0, 0, 40, 20}).size(), 800u);
}

}  // namespace
