// The Office 2003 theme: its colour schemes (system-blended, the three Luna palettes through a fake
// visual style, low colour), the two-stage gradient, its queries, and its painting probed at
// chosen pixels under the blue palette.
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_gradients.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace {

// Checks the Office 2003 theme's colour tables, gradient, queries and painting against values
// worked out here or written as literal RGB. The base fixture holds one reference to the theme and
// owns a fake visual style; a test picks a scheme by changing the fake and notifying the theme
// manager, after which the theme rebuilds its tables. Painting tests derive from a second fixture
// that starts in the blue palette, draws into small bitmaps filled with this fuchsia and compares
// chosen pixels, so a fuchsia result means the theme left that pixel alone. The fake must be
// uninstalled before the fixture dies, because the provider is held by address.
constexpr TColor kProbeBackground = clFuchsia;

// Per channel (A * W + B * (100 - W) + 50) div 100 of two system colours, worked out here.
COLORREF SysBlend(int IndexA, int IndexB, int W) {
  // Both colours are read at call time, so a blend asked for after SetSysColors already contains
  // the new system colour.
  const COLORREF a = GetSysColor(IndexA), b = GetSysColor(IndexB);
  COLORREF out = 0;
  for (int shift : {0, 8, 16}) {
    // Shift binds tighter than the mask, so this takes one byte. With 240 and 255 at weight 23 the
    // channel is (5520 + 19635 + 50) / 100 = 252; the added 50 rounds to nearest instead of
    // cutting off.
    const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
    out |= COLORREF((ca * W + cb * (100 - W) + 50) / 100) << shift;
  }
  return out;
}

// Turns system colour constants such as clBtnFace into plain RGB, so that they compare equal to
// pixels and GetSysColor values.
COLORREF Rgb(TColor C) { return ColorToRGB(C); }

// Without UseLuna a test runs with no fake style installed and gets the system-blended scheme.
// Tests that change the scheme need no clean-up of their own, since the destructor takes the fake
// away and rebuilds the colours.
class Office2003ThemeTest : public uitest::UiTest {
 protected:
  Office2003ThemeTest() {
    // The themes unit has to be up before Acquire asks for a theme by name.
    InitializeUnits({rpTBTThemesUnit});
    fake_.appThemed = true;
    ThemeManager().UpdateSystemState();
    Acquire();
  }
  ~Office2003ThemeTest() override {
    // The provider goes first, then the state is read again, then the colours are rebuilt from it.
    // The middle weight is read through a free function and outlives a single test, so a leftover
    // Luna palette could reach the next one. RefreshColors needs the theme alive, hence the
    // release comes last.
    SetThemeProvider(nullptr);
    ThemeManager().UpdateSystemState();
    theme_->RefreshColors();
    ReleaseTheme(held_);
  }
  void Acquire() {
    // The lower-case name finds the theme that calls itself "Office2003", so the look-up ignores
    // case.
    held_ = GetTheme("office2003");
    // A second, typed pointer to the same object. It carries no reference of its own and is valid
    // just as long as held_ is.
    theme_ = static_cast<TrpTBTOffice2003Theme*>(held_);
  }
  // Installs the fake visual style with ColorName and tells the listeners as a style change does.
  void UseLuna(const std::u16string& ColorName) {
    // The name must be in place before the notification at the end, because the theme picks its
    // palette while handling it. File name, result and active flag stay as the test left them in
    // the fake.
    fake_.colorName = ColorName;
    SetThemeProvider(&fake_);
    // The manager has to notice the new provider before listeners are told; otherwise they would
    // rebuild from the old state.
    ThemeManager().UpdateSystemState();
    ThemeManager().NotifyThemeChange();
  }
  const TrpTBTOffice2003Colors& C() const { return theme_->Colors(); }

  // Installed by address, so it must outlive its time as provider; the destructor body uninstalls
  // it before members are destroyed.
  fakes::TFakeThemeProvider fake_;
  TrpTBTTheme* held_ = nullptr;   // what ReleaseTheme takes back (and clears)
  TrpTBTOffice2003Theme* theme_ = nullptr;
};

// Scheme 3 is the fallback without a Luna palette. The expected blends use this test's own
// arithmetic, not the theme's blending code.
TEST_F(Office2003ThemeTest, WithoutVisualStylesEveryColourIsBlendedFromSystemColours) {
  ASSERT_EQ(GetOffice2003ColorScheme(), 3);
  EXPECT_EQ(theme_->Name(), "Office2003");
  EXPECT_EQ(GradientMidWeight(), 15);
  struct Field {
    const char* name;
    TColor actual;
    COLORREF expected;
  };
  // 30 parts highlight to 70 parts window; the hot button, the disabled hot button and the hot
  // menu item share this one value.
  const COLORREF hot = SysBlend(COLOR_HIGHLIGHT, COLOR_WINDOW, 30);
  // Most rows are blends, but SeparatorColor2 is fixed white, and the popup parent's frame is
  // checked against the theme's own PopupFrameColor so that the two stay the same.
  for (const Field& f : {Field{"DockColor", C().DockColor, GetSysColor(COLOR_BTNFACE)},
                         {"ToolbarColor1", C().ToolbarColor1, SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 23)},
                         {"ToolbarColor2", C().ToolbarColor2, SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 96)},
                         {"SeparatorColor1", C().SeparatorColor1, SysBlend(COLOR_BTNSHADOW, COLOR_WINDOW, 70)},
                         {"SeparatorColor2", C().SeparatorColor2, 0xFFFFFF},
                         {"PopupFrameColor", C().PopupFrameColor, SysBlend(COLOR_BTNTEXT, COLOR_BTNSHADOW, 20)},
                         {"DockPanelColor", C().DockPanelColor, SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 23)},
                         {"CaptionTextColor", C().CaptionTextColor, GetSysColor(COLOR_BTNHIGHLIGHT)},
                         {"hot fill", C().StateFills[isHot].Fill2, hot},
                         {"disabled hot fill", C().StateFills[isDisabledHot].Fill1, hot},
                         {"checked hot fill", C().StateFills[isCheckedHot].Fill1, SysBlend(COLOR_HIGHLIGHT, COLOR_WINDOW, 50)},
                         {"popup parent fill", C().StateFills[isPopupParent].Fill2, SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 42)},
                         {"popup parent frame", C().StateColors[isPopupParent].Frame, Rgb(C().PopupFrameColor)},
                         {"hot menu item", C().MenuItemColors[misHot].Fill, hot},
                         {"disabled text", C().StateColors[isDisabled].Text, GetSysColor(COLOR_GRAYTEXT)}})
    EXPECT_EQ(TColor(f.actual), TColor(f.expected)) << f.name;   // mapped to RGB: no system colour is left
  // clNone means that nothing is drawn: the idle button in StateFillsOfButtons leaves the
  // background showing.
  EXPECT_EQ(C().StateFills[isNormal].Fill1, clNone);
  EXPECT_EQ(C().StateColors[isNormal].Frame, clNone);

  // A system colour change rebuilds them.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Runs at the end of the test body, before the fixture's destructor, so the RefreshColors there
  // already reads the old face colour again. The face is captured by value and does not depend on
  // later reads.
  const ScopeExit restore([face] {
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &face);
  });
  const int index = COLOR_BTNFACE;
  const COLORREF green = 0x00A000;
  SetSysColors(1, &index, &green);
  // No UpdateSystemState is needed here: only a system colour changed, not the visual style, and
  // the notification alone rebuilds the tables.
  ThemeManager().NotifyThemeChange();
  EXPECT_EQ(C().DockColor, TColor(green));
  // SysBlend now reads the green face. Over a white window the green channel becomes (160 * 23 +
  // 255 * 77 + 50) / 100 = 233.
  EXPECT_EQ(C().ToolbarColor1, TColor(SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 23)));
}

// A palette is chosen from the style's file name and its colour name together. The rows show that
// the folder and the letter case do not matter, that an unknown colour or another file falls back
// to scheme 3, and that a failed name query does so even when both names would match.
TEST_F(Office2003ThemeTest, LunaSchemesTakeTheirPalettesAndMiddleWeights) {
  struct Scheme {
    std::u16string file, color;
    HRESULT result;
    Integer scheme;
    COLORREF light, dark, floating;
    Integer weight;
  };
  const COLORREF blendedLight = SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 23);
  const COLORREF blendedDark = SysBlend(COLOR_BTNFACE, COLOR_WINDOW, 96);
  // The floating border takes 15 parts button text, unlike the popup frame's 20, so the two blends
  // are not interchangeable.
  const COLORREF blendedBorder = SysBlend(COLOR_BTNTEXT, COLOR_BTNSHADOW, 15);
  const std::u16string luna = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
  for (const Scheme& s :
       {Scheme{luna, u"NormalColor", S_OK, 0, RGB(221, 236, 254), RGB(129, 169, 226), RGB(42, 102, 201), 8},
        {luna, u"metallic", S_OK, 1, RGB(243, 244, 250), RGB(153, 151, 181), RGB(122, 121, 153), 8},
        {luna, u"HomeStead", S_OK, 2, RGB(244, 247, 222), RGB(183, 198, 145), RGB(116, 134, 94), 25},
        {luna, u"Royale", S_OK, 3, blendedLight, blendedDark, blendedBorder, 15},
        {u"C:\\Themes\\Royale.msstyles", u"NormalColor", S_OK, 3, blendedLight, blendedDark, blendedBorder, 15},
        {u"luna.MSSTYLES", u"Metallic", S_OK, 1, RGB(243, 244, 250), RGB(153, 151, 181), RGB(122, 121, 153), 8},
        {luna, u"NormalColor", E_FAIL, 3, blendedLight, blendedDark, blendedBorder, 15}}) {
    // File name and result are set before UseLuna, which notifies at once; set afterwards they
    // would count for the next row.
    fake_.themeFileName = s.file;
    fake_.themeNameResult = s.result;
    UseLuna(s.color);
    const std::string label = "scheme " + std::to_string(s.scheme) + " result " + std::to_string(s.result);
    EXPECT_EQ(GetOffice2003ColorScheme(), s.scheme) << label;
    EXPECT_EQ(C().ToolbarColor1, TColor(s.light)) << label;
    EXPECT_EQ(C().ToolbarColor2, TColor(s.dark)) << label;
    EXPECT_EQ(C().FloatingBorderColor, TColor(s.floating)) << label;
    EXPECT_EQ(GradientMidWeight(), s.weight) << label;
  }
  fake_.themeFileName = u"Luna.msstyles";
  fake_.themeNameResult = S_OK;
  UseLuna(u"NormalColor");
  EXPECT_EQ(C().StatusPaneColor, TColor(RGB(116, 152, 203)));   // 90 % of the dark end toward black
  EXPECT_EQ(C().StateFills[isCheckedHot].Fill2, TColor(RGB(255, 211, 142)));   // as pushed
  // A disabled menu item under the highlight keeps the popup's own colour as its fill, so the
  // highlight shows in the frame alone; ImageShiftAndItemColourLookUps checks that frame.
  EXPECT_EQ(C().MenuItemColors[misDisabledHot].Fill, C().PopupColor);
  // Only the second step of a change rebuilds the colours.
  fake_.colorName = u"Metallic";
  // The fake already says Metallic here, so a rebuild at a wrong step would show up as 243, 244,
  // 250 in place of the blue 221, 236, 254.
  for (WPARAM step : {TSC_BEFOREVIEWCHANGE, TSC_AFTERVIEWCHANGE, TSC_APPACTIVATE, TSC_APPDEACTIVATE}) {
    ThemeManager().Broadcast(TBT_THEMECHANGE, step, 0);
    EXPECT_EQ(C().ToolbarColor1, TColor(RGB(221, 236, 254))) << step;
  }
  ThemeManager().Broadcast(TBT_THEMECHANGE, TSC_VIEWCHANGE, 0);
  EXPECT_EQ(C().ToolbarColor1, TColor(RGB(243, 244, 250)));
  // Off again: the colours follow the system once more.
  fake_.themeActive = false;
  UseLuna(u"NormalColor");
  EXPECT_EQ(C().ToolbarColor1, TColor(blendedLight));
}

TEST_F(Office2003ThemeTest, LowColourDisplayTakesPlainSystemColoursAndKeepsTheWeight) {
  // HomeStead is used for its weight of 25, which differs from the fallback's 15 and the other
  // palettes' 8. That makes it visible that the low-colour path leaves the weight untouched.
  UseLuna(u"HomeStead");
  ASSERT_EQ(GradientMidWeight(), 25);
  // The flag is set by hand and the colours are rebuilt directly. Going through UseLuna would run
  // UpdateSystemState, which reads the manager's state again.
  ThemeManager().LowColorDisplay = true;
  theme_->RefreshColors();
  // In low colour the tables hold the symbolic system colours themselves, whereas the blended
  // scheme stores them resolved to RGB. The comparison is therefore with clBtnFace and not with
  // GetSysColor.
  EXPECT_EQ(C().DockColor, clBtnFace);
  EXPECT_EQ(C().ToolbarColor1, clBtnFace);
  EXPECT_EQ(C().DragHandleColor1, clBtnText);
  EXPECT_EQ(C().PopupColor, clWindow);
  EXPECT_EQ(C().StatusPaneColor, clBtnShadow);
  EXPECT_EQ(C().StateColors[isPopupParent].Frame, clBtnText);
  EXPECT_EQ(C().StateFills[isCheckedHot].Fill1, clHighlight);
  EXPECT_EQ(C().MenuItemColors[misDisabled].Text, clGrayText);
  EXPECT_EQ(GradientMidWeight(), 25);
  // Equal ends paint plainly: the toolbar gradient is one colour; the border is a dither.
  TBitmap bitmap;
  bitmap.SetSize(40, 20);
  bitmap.Canvas()->Brush()->SetColor(kProbeBackground);
  bitmap.Canvas()->FillRect(TRect{0, 0, 40, 20});
  theme_->DrawStatusBarPart(bitmap.Canvas(), TRect{0, 0, 10, 10}, 0);
  for (int y : {0, 5, 9}) EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(3, y)), GetSysColor(COLOR_BTNFACE)) << y;
  TrpTBTToolbarDrawInfo bar{};
  bar.ViewType = 0x1001;
  bar.BorderStyle = 1;
  theme_->DrawToolbarFrame(bitmap.Canvas(), TRect{10, 0, 40, 20}, bar);
  // The bar starts at x = 10, so (11, 0) and (10, 1) lie one step from its corner and take the
  // shadow, while (12, 0) lies two steps away and takes the face colour: the dither alternates
  // from pixel to pixel.
  EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(10, 0)), Rgb(kProbeBackground));   // the corners stay open
  EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(11, 0)), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(12, 0)), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(10, 1)), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Rgb(bitmap.Canvas()->Pixels(25, 10)), GetSysColor(COLOR_BTNFACE));
}

// The expected middle lies weight / 40 of the way from the first colour to the second: from 0 to
// 200 at weight 15 gives 75, and 0 to 100 gives 37.5, cut to 37. It sits at band n / 2: band 13 of
// 26, 2 of 5, 1 of 2 and 0 of 1. With two bands the second is therefore the middle and the far end
// does not appear.
TEST(Office2003Gradient, TwoStageBandsRunThroughTheMiddleColour) {
  struct Band {
    TColor c1, c2;
    Integer n, weight, index;
    COLORREF expected;
  };
  const TColor light = RGB(221, 236, 254), dark = RGB(129, 169, 226);
  // Band 6 of 26 is 6 / 13 of the way through the first stage: red goes from 221 towards 203, so
  // 221 - 18 * 6 / 13 is about 212.7, expected as 213.
  for (const Band& b : {Band{light, dark, 1, 8, 0, RGB(203, 223, 249)},   // one band: the middle colour
                        {light, dark, 26, 8, 0, RGB(221, 236, 254)},
                        {light, dark, 26, 8, 13, RGB(203, 223, 249)},
                        {light, dark, 26, 8, 25, RGB(129, 169, 226)},
                        {light, dark, 26, 8, 6, RGB(213, 230, 252)},
                        {light, dark, 26, 8, 20, RGB(159, 191, 236)},
                        {light, dark, 2, 25, 1, RGB(164, 195, 237)},
                        {RGB(0, 0, 0), RGB(200, 100, 40), 5, 15, 2, RGB(75, 37, 15)}}) {
    const std::vector<TColor> bands = TwoStageGradientColors(b.c1, b.c2, b.n, b.weight);
    // Stops the test on a wrong count, since the next line would index past the end of a shorter
    // vector.
    ASSERT_EQ(bands.size(), size_t(b.n));
    EXPECT_EQ(bands[size_t(b.index)], TColor(b.expected)) << b.n << " bands, band " << b.index;
  }
}

// A bitmap of Width x Height in the probe background, painted by Paint, then probed.
struct PaintProbe {
  const char* name;
  Integer width, height;
  std::function<void(TCanvas*)> paint;
  // Pixel positions in the bitmap with the colour expected there, given as plain RGB.
  std::vector<std::pair<TPoint, COLORREF>> probes;
};

// Every probed picture also lands in a cell of a sheet, written as "office2003-<test>.bmp" to the
// test's temporary folder for a person to look at.
class Office2003BlueTest : public Office2003ThemeTest {
 protected:
  // The largest pictures are 100 pixels on a side, which leaves a margin of two on each side of a
  // cell. The sheet has room for 18 pictures.
  static constexpr Integer kSheetCell = 104, kSheetColumns = 6, kSheetRows = 3;
  Office2003BlueTest() {
    // The base constructor has already acquired the theme, so the style change reaches it and the
    // palette is blue before the test body starts.
    UseLuna(u"NormalColor");
    sheet_.SetSize(kSheetCell * kSheetColumns, kSheetCell * kSheetRows);
    sheet_.Canvas()->Brush()->SetColor(clWhite);
    sheet_.Canvas()->FillRect(TRect{0, 0, sheet_.Width(), sheet_.Height()});
  }
  ~Office2003BlueTest() override {
    // A test that makes no Run call, such as the colour look-ups, writes no file.
    if (cells_ == 0) return;
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    sheet_.SaveToFile(testing::TempDir() + "office2003-" + name + ".bmp");
  }
  // Starts from an all-zero record, so an item is idle, unchecked and unpushed until the test says
  // otherwise. Menu tests replace the toolbar item option afterwards.
  static TrpTBTItemDrawInfo Item(DWORD ViewType, Byte Enabled = 1) {
    TrpTBTItemDrawInfo info{};
    info.ViewType = ViewType;
    info.ItemOptions = IO_TOOLBARSTYLE;
    info.Enabled = Enabled;
    return info;
  }
  void Run(const std::vector<PaintProbe>& Cases) {
    for (const PaintProbe& p : Cases) {
      TBitmap bitmap;
      bitmap.SetSize(p.width, p.height);
      // Each picture starts from a fresh fill, so paint from one case cannot satisfy the probes of
      // the next.
      bitmap.Canvas()->Brush()->SetColor(kProbeBackground);
      bitmap.Canvas()->FillRect(TRect{0, 0, p.width, p.height});
      p.paint(bitmap.Canvas());
      for (const auto& [at, colour] : p.probes)
        EXPECT_EQ(TColor(Rgb(bitmap.Canvas()->Pixels(at.X, at.Y))), TColor(colour))
            << p.name << " at " << at.X << "," << at.Y;
      // The operators run left to right: picture 7 goes to column 7 % 6 = 1 and row 7 / 6 % 3 = 1,
      // so its corner is at (106, 106). Picture 18 would wrap round to the first cell and paint
      // over it; the probes are not affected, as they read the separate bitmap.
      const Integer x = cells_ % kSheetColumns * kSheetCell + 2, y = cells_ / kSheetColumns % kSheetRows * kSheetCell + 2;
      sheet_.Canvas()->CopyRect(Bounds(x, y, p.width, p.height), bitmap.Canvas(), TRect{0, 0, p.width, p.height});
      ++cells_;
    }
  }
  TBitmap sheet_;
  // Pictures drawn so far: both the next cell's index and the sign that there is a sheet to save.
  Integer cells_ = 0;
};

// kLight and kDark are the two ends of the blue toolbar gradient and kMiddle is its middle at
// weight 8, the same numbers as in the gradient test. kPink is the probe background as RGB: a
// probe expecting it checks that nothing was painted there.
constexpr COLORREF kLight = RGB(221, 236, 254), kMiddle = RGB(203, 223, 249), kDark = RGB(129, 169, 226),
                   kShadow = RGB(59, 97, 156), kCorner = RGB(189, 213, 250), kHotFrame = RGB(0, 0, 128),
                   kPink = RGB(255, 0, 255);

TEST_F(Office2003BlueTest, ToolbarBackgroundsBordersAndHandles) {
  TrpTBTOffice2003Theme& t = *theme_;
  // An empty rectangle stands for an undocked view. The docked case below passes a non-empty one,
  // and its gradient then runs down the three rows of the narrow strip, although the view is
  // taller than wide.
  const TRect none{};
  TrpTBTToolbarDrawInfo bar{};
  bar.ViewType = 0x1001;
  bar.BorderStyle = 1;
  bar.AllowDrag = 1;
  bar.DragHandleStyle = dhDouble;
  // Copied after the shared fields are set, so the two bars differ in their direction alone.
  TrpTBTToolbarDrawInfo standing = bar;
  standing.IsVertical = 1;
  // The 26-pixel backgrounds reach the middle colour at 13, which is 26 / 2. In the 30-pixel frame
  // the gradient fills the 28 rows inside the border, so the middle moves to row 1 + 14 = 15.
  Run({{"lying background", 100, 26,
        [&](TCanvas* c) { t.DrawViewBackground(c, none, TRect{0, 0, 100, 26}, TRect{0, 0, 100, 26}, clRed, false, 0x1001); },
        {{{50, 0}, kLight}, {{50, 13}, kMiddle}, {{50, 25}, kDark}, {{0, 13}, kMiddle}}},
       {"standing background", 26, 100,
        [&](TCanvas* c) { t.DrawViewBackground(c, none, TRect{0, 0, 26, 100}, TRect{0, 0, 26, 100}, clRed, false, 0x1001); },
        {{{0, 50}, kLight}, {{13, 50}, kMiddle}, {{25, 50}, kDark}}},
       {"docked, wider clip than high", 26, 100,
        [&](TCanvas* c) { t.DrawViewBackground(c, TRect{0, 0, 1, 1}, TRect{0, 0, 26, 100}, TRect{0, 0, 26, 3}, clRed, false, 0x1001); },
        {{{0, 0}, kLight}, {{0, 1}, kMiddle}, {{0, 2}, kDark}, {{0, 3}, kPink}}},
       {"opaque and transparent", 40, 10,
        [&](TCanvas* c) {
          // With view type 0x1201 the passed red is painted plainly; the 0x1001 cases above pass
          // red too but get the gradient instead.
          t.DrawViewBackground(c, none, TRect{0, 0, 20, 10}, TRect{0, 0, 40, 10}, clRed, false, 0x1201);
          // The transparent flag suppresses all painting, so the pixel at x = 30 stays in the
          // probe background.
          t.DrawViewBackground(c, none, TRect{20, 0, 40, 10}, TRect{0, 0, 40, 10}, clRed, true, 0x1001);
        },
        {{{5, 5}, RGB(255, 0, 0)}, {{30, 5}, kPink}}},
       {"lying frame", 100, 30, [&](TCanvas* c) { t.DrawToolbarFrame(c, TRect{0, 0, 100, 30}, bar); },
        {{{0, 0}, kPink}, {{2, 1}, kCorner}, {{1, 2}, kCorner}, {{50, 1}, kLight}, {{50, 28}, kDark},
         {{50, 29}, kShadow}, {{98, 28}, kShadow}, {{1, 15}, kMiddle}, {{99, 15}, RGB(115, 155, 212)},
         {{5, 7}, RGB(39, 65, 118)}, {{7, 9}, RGB(255, 255, 255)}, {{20, 15}, kPink}}},
       {"standing frame", 30, 100, [&](TCanvas* c) { t.DrawToolbarFrame(c, TRect{0, 0, 30, 100}, standing); },
        {{{2, 1}, kCorner}, {{1, 2}, kCorner}, {{1, 97}, kCorner}, {{1, 50}, kLight}, {{29, 50}, kShadow},
         {{7, 5}, RGB(39, 65, 118)}, {{9, 7}, RGB(255, 255, 255)}}},
       {"one-pixel status bar: the middle colour", 10, 1,
        [&](TCanvas* c) { t.DrawStatusBarPart(c, TRect{0, 0, 10, 1}, 0); }, {{{5, 0}, kMiddle}}},
       {"one-row hot button: its first colour", 10, 3,
        [&](TCanvas* c) {
          // Three rows less the frame leave a single row of fill. A button then shows its first
          // colour, whereas a one-pixel status bar shows the middle one.
          auto hot = Item(0x1001);
          hot.HoverKind = 2;
          t.DrawButton(c, TRect{0, 0, 10, 3}, hot);
        },
        {{{5, 1}, RGB(255, 244, 204)}}},
       {"status bar grip", 20, 20, [&](TCanvas* c) { t.DrawStatusBarPart(c, TRect{0, 0, 20, 20}, 3); },
        {{{16, 16}, RGB(39, 65, 118)}, {{18, 18}, RGB(255, 255, 255)}, {{8, 16}, RGB(39, 65, 118)}, {{16, 8}, RGB(39, 65, 118)}, {{12, 16}, RGB(39, 65, 118)},
         {{12, 12}, RGB(39, 65, 118)}, {{8, 12}, kPink}}}});
}

TEST_F(Office2003BlueTest, StateFillsOfButtons) {
  TrpTBTOffice2003Theme& t = *theme_;
  struct State {
    const char* name;
    DWORD viewType;
    Byte enabled, hover, pushed, checked, popupParent;
    COLORREF frame, top, bottom;
  };
  // The popup parent row is also hot and pushed, which shows that being a popup parent wins over
  // both. Inside a popup (0x2004) the hot fill is flat, with the first colour at the top and the
  // bottom. A disabled checked button of type 0x1201 is filled but gets no frame.
  for (const State& s : {State{"hot", 0x1001, 1, 2, 0, 0, 0, kHotFrame, RGB(255, 244, 204), RGB(255, 208, 145)},
                         {"pushed", 0x1001, 1, 2, 1, 0, 0, kHotFrame, RGB(254, 145, 78), RGB(255, 211, 142)},
                         {"checked", 0x1001, 1, 0, 0, 1, 0, kHotFrame, RGB(255, 213, 140), RGB(255, 173, 85)},
                         {"popup parent", 0x1001, 1, 2, 1, 0, 1, RGB(0, 45, 150), RGB(227, 239, 255), RGB(147, 181, 231)},
                         {"idle", 0x1001, 1, 0, 0, 0, 0, kPink, kPink, kPink},
                         {"idle opaque", 0x1201, 1, 0, 0, 0, 0, RGB(127, 157, 185), RGB(169, 199, 240), RGB(169, 199, 240)},
                         {"disabled checked opaque", 0x1201, 0, 0, 0, 1, 0, kPink, RGB(169, 199, 240), RGB(169, 199, 240)},
                         {"hot in a popup", 0x2004, 1, 2, 0, 0, 0, kHotFrame, RGB(255, 244, 204), RGB(255, 244, 204)}}) {
    auto info = Office2003BlueTest::Item(s.viewType, s.enabled);
    info.HoverKind = s.hover;
    info.Pushed = s.pushed;
    info.Checked = s.checked;
    info.IsPopupParent = s.popupParent;
    // The button is 22 high with a one-pixel frame, so rows 1 and 20 are the first and last rows
    // of the fill and show the two ends of its gradient.
    Run({{s.name, 24, 22, [&](TCanvas* c) { t.DrawButton(c, TRect{0, 0, 24, 22}, info); },
          {{{0, 0}, s.frame}, {{12, 1}, s.top}, {{12, 20}, s.bottom}}}});
  }
}

TEST_F(Office2003BlueTest, MenusPopupsAndSeparators) {
  TrpTBTOffice2003Theme& t = *theme_;
  auto menu = Item(0x2001);
  // Replaces the toolbar option set by Item, so that the item is drawn with the combo part at its
  // right end.
  menu.ItemOptions = IO_SUBMENUITEM | IO_COMBO;
  menu.HoverKind = 2;
  menu.PopupMargin = 20;
  auto separator = Item(0x2001);
  separator.ItemOptions = 0;
  separator.PopupMargin = 20;
  TrpTBTPopupDrawInfo below{};
  below.ViewType = 0x2001;
  // The opener reaches past the popup's left side, so the gap is limited to start at x = 1 and the
  // corner pixel stays. Its right edge 40 is exclusive: pixel 39 keeps the frame and the gap ends
  // at 38.
  below.OpenerRect = TRect{-5, -20, 40, 1};
  TrpTBTPopupDrawInfo beside{};
  // The same rule turned on its side: rows 10 and 19, the opener's first and last, keep the frame,
  // and the gap covers rows 11 to 18.
  beside.OpenerRect = TRect{-30, 10, 1, 20};
  // The width of the combo part follows this system metric, so its probes are computed. With 15,
  // the dividing line is expected at 100 - 15 - 1 = 84 and the arrow at 100 - 10 - 1 = 89.
  const Integer s = GetSystemMetrics(SM_CXMENUCHECK);
  Run({{"hot menu item", 100, 22, [&](TCanvas* c) { t.DrawMenuItem(c, TRect{0, 0, 100, 22}, menu); },
        {{{0, 10}, kLight}, {{1, 0}, kHotFrame}, {{50, 10}, RGB(255, 238, 194)}, {{100 - s - 1, 5}, kHotFrame},
         {{100 - (2 * s) / 3 - 1, 11}, RGB(0, 0, 0)}}},
       {"popup opened below its opener", 60, 40, [&](TCanvas* c) { t.DrawPopupFrame(c, TRect{0, 0, 60, 40}, below); },
        {{{0, 0}, RGB(0, 45, 150)}, {{1, 0}, RGB(246, 246, 246)}, {{38, 0}, RGB(246, 246, 246)},
         {{39, 0}, RGB(0, 45, 150)}, {{30, 20}, RGB(246, 246, 246)}, {{59, 39}, RGB(0, 45, 150)}}},
       {"popup opened beside its opener", 60, 40, [&](TCanvas* c) { t.DrawPopupFrame(c, TRect{0, 0, 60, 40}, beside); },
        {{{0, 10}, RGB(0, 45, 150)}, {{0, 11}, RGB(246, 246, 246)}, {{0, 18}, RGB(246, 246, 246)},
         {{0, 19}, RGB(0, 45, 150)}}},
       {"menu separator", 100, 7, [&](TCanvas* c) { t.DrawSeparator(c, TRect{0, 0, 100, 7}, separator, true, false); },
        {{{0, 3}, kLight}, {{28, 3}, kPink}, {{29, 3}, RGB(106, 140, 203)}, {{99, 3}, RGB(106, 140, 203)}}},
       {"toolbar separator", 6, 22, [&](TCanvas* c) { t.DrawSeparator(c, TRect{0, 0, 6, 22}, Item(0x1001), false, false); },
        {{{3, 3}, kPink}, {{3, 4}, RGB(106, 140, 203)}, {{3, 17}, RGB(106, 140, 203)}, {{3, 18}, kPink},
         {{4, 18}, RGB(241, 249, 255)}}},
       {"hot scroll arrow", 16, 16, [&](TCanvas* c) { t.DrawScrollArrow(c, TRect{0, 0, 16, 16}, 2, true); },
        {{{0, 0}, kHotFrame}, {{1, 1}, RGB(255, 244, 204)}, {{8, 7}, RGB(0, 0, 0)}}}});
}

TEST_F(Office2003BlueTest, FloatingFramesPanelsAndCheckControls) {
  TrpTBTOffice2003Theme& t = *theme_;
  TrpTBTFloatingDrawInfo floating{};
  floating.BorderSize = {3, 3};
  // Without the caption and close button bits just the border is painted; the probe in the middle
  // checks that the client area is left alone.
  floating.RedrawParts = WRP_BORDER;
  TrpTBTFloatingDrawInfo captioned = floating;
  // The client width and two borders of 3 make up the picture's 80 pixels, so the caption ends at
  // x = 77.
  captioned.ClientWidth = 74;
  captioned.ShowCaption = 1;
  captioned.RedrawParts = WRP_BORDER | WRP_CAPTION | WRP_CLOSEBTN;
  captioned.CloseButtonState = CDBS_VISIBLE | CDBS_HOT;
  captioned.Active = 1;
  // Still carries the hot bit of the close button, so the case shows that an inactive window
  // paints no hot button there.
  TrpTBTFloatingDrawInfo inactive = captioned;
  inactive.Active = 0;
  // Without a caption the red effective colour shows just inside the frame. The probes at (1, 1)
  // and (58, 1) expect the frame colour, while (1, 38) expects red: the upper corners are filled
  // in and the lower left one is not.
  TrpTBTDockPanelDrawInfo panel{};
  panel.CaptionHorizontal = 1;
  panel.EffectiveColor = clRed;
  TrpTBTDockPanelDrawInfo titled = panel;
  titled.ShowCaption = 1;
  titled.BorderSize = {2, 2};
  // The close button is as wide as the caption is high and sits against its right end. If the
  // metric is 16, bar is 15 and close is 62: the hot frame starts at x = 62, and the line under
  // the caption is at y = 18.
  const Integer bar = GetSystemMetrics(SM_CYSMCAPTION) - 1, close = 77 - bar;   // caption height, close button left
  const COLORREF caption = RGB(42, 102, 201);
  Run({{"floating border", 80, 50,
        [&](TCanvas* c) {
          // The innermost line of the border and the line under the caption are drawn with the
          // brush the canvas already has, so the caller must choose it first. Lime makes those
          // lines stand out from the theme's colours.
          c->Brush()->SetColor(clLime);
          t.DrawFloatingFrame(c, TRect{0, 0, 80, 50}, floating);
        },
        {{{0, 0}, RGB(42, 102, 201)}, {{2, 2}, RGB(42, 102, 201)}, {{3, 2}, RGB(0, 255, 0)}, {{2, 3}, RGB(0, 255, 0)},
         {{40, 25}, kPink}}},
       {"floating caption with a hot close button", 80, 50,
        [&](TCanvas* c) {
          c->Brush()->SetColor(clLime);
          t.DrawFloatingFrame(c, TRect{0, 0, 80, 50}, captioned);
        },
        {{{10, 5}, caption}, {{10, 3 + bar}, RGB(0, 255, 0)}, {{close, 3}, kHotFrame},
         {{close + 1, 4}, RGB(255, 244, 204)}, {{close - 1, 4}, caption}}},
       {"inactive window's close button", 80, 50,
        [&](TCanvas* c) {
          c->Brush()->SetColor(clLime);
          t.DrawFloatingFrame(c, TRect{0, 0, 80, 50}, inactive);
        },
        {{{close, 3}, caption}, {{close + 1, 4}, caption}}},
       {"dock panel caption", 60, 40, [&](TCanvas* c) { t.DrawDockPanelFrame(c, TRect{0, 0, 60, 40}, titled); },
        {{{10, 2}, kLight}, {{10, 2 + bar}, RGB(255, 0, 0)}, {{10, 2 + bar + 1}, kPink}}},
       {"dock panel frame", 60, 40, [&](TCanvas* c) { t.DrawDockPanelFrame(c, TRect{0, 0, 60, 40}, panel); },
        {{{0, 5}, kDark}, {{1, 5}, RGB(255, 0, 0)}, {{1, 1}, kDark}, {{58, 1}, kDark}, {{1, 38}, RGB(255, 0, 0)}}},
       {"hot checked box", 13, 13, [&](TCanvas* c) { t.DrawCheckControl(c, TRect{0, 0, 13, 13}, 1, CCS_CHECKED | CCS_HOT, 0); },
        {{{0, 0}, kPink}, {{1, 1}, kHotFrame}, {{2, 2}, RGB(255, 244, 204)}, {{5, 8}, RGB(0, 0, 0)}}},
       {"pushed radio", 13, 13, [&](TCanvas* c) { t.DrawCheckControl(c, TRect{0, 0, 13, 13}, 2, CCS_CHECKED | CCS_PUSHED, 0); },
        {{{0, 0}, kPink}, {{6, 1}, kHotFrame}, {{6, 3}, RGB(254, 145, 78)}, {{6, 6}, RGB(0, 0, 0)}}}});
}

// Reads the theme's answers under the system-blended scheme. Unknown requests are covered as well:
// metric 99 gives -1, and view type 0 gives no border and the dock colour.
TEST_F(Office2003ThemeTest, QueriesAnswerTheirTables) {
  struct Metric {
    Integer index, value;
  };
  for (const Metric& m : {Metric{10, 12}, {20, 8}, {21, 3}, {32, 5}, {33, 3}, {34, 3}, {35, 3}, {36, 2}, {37, 2},
                          {50, 6}, {60, 1}, {61, 2}, {62, 2}, {65, 14}, {66, 1}, {99, -1}})
    EXPECT_EQ(theme_->GetIntMetric(m.index), m.value) << "metric " << m.index;
  for (Integer index : {1, 3, 5, 7}) EXPECT_TRUE(theme_->GetBoolMetric(index)) << index;
  for (Integer index : {0, 2, 4, 6, 8}) EXPECT_FALSE(theme_->GetBoolMetric(index)) << index;
  EXPECT_EQ(theme_->GetPopupShadowKind(), 2);
  struct Margins {
    Integer kind;
    TrpTBTMarginRec value;
  };
  for (const Margins& m : {Margins{1, {2, 2, 2, 2}}, {2, {1, 1, 3, 3}}, {3, {1, 3, 1, 1}}, {0, {0, 0, 0, 0}}}) {
    // Filled with nines beforehand, so the zeros expected for kind 0 show that the call writes its
    // result and does not just leave the record as it was.
    TrpTBTMarginRec margins{9, 9, 9, 9};
    theme_->GetPartMargins(m.kind, margins);
    EXPECT_EQ(margins, m.value) << "kind " << m.kind;
  }
  struct View {
    Integer viewType;
    TPoint border;
    TColor colour;
  };
  // Window-like view types take their border from the system's frame metrics less one pixel, so
  // these values are read at run time. The colours are compared with the theme's current tables
  // and hold under any scheme.
  for (const View& v : {View{0x2001, {1, 2}, C().PopupColor}, {0x2002, {2, 2}, clWindow}, {0x1001, {2, 2}, C().ToolbarColor1},
                        {0x1002, {2, 2}, C().DockColor},
                        {0x1C01, {GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1}, C().ToolbarColor1},
                        {0x4800, {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1}, C().DockPanelColor},
                        {0, {0, 0}, C().DockColor}}) {
    TPoint border{-1, -1};
    theme_->GetViewBorderSize(v.viewType, border);
    EXPECT_EQ(border, v.border) << std::hex << v.viewType;
    EXPECT_EQ(theme_->GetViewColor(v.viewType), v.colour) << std::hex << v.viewType;
    TrpTBTMarginRec margins{9, 9, 9, 9};
    theme_->GetViewMargins(v.viewType, margins);
    EXPECT_EQ(margins, (TrpTBTMarginRec{0, 0, 0, 0}));
  }
}

// An image moves up and left by one pixel while its enabled item is hot and neither checked nor
// pushed. A popup parent keeps the shift even when pushed, so its image does not jump back as its
// popup opens.
TEST_F(Office2003BlueTest, ImageShiftAndItemColourLookUps) {
  struct Shift {
    Byte enabled, hover, checked, pushed, popupParent;
    TPoint shift;
  };
  for (const Shift& s : {Shift{1, 2, 0, 0, 0, {-1, -1}}, {1, 0, 0, 0, 0, {0, 0}}, {1, 2, 1, 0, 0, {0, 0}},
                         {1, 2, 0, 1, 0, {0, 0}}, {1, 2, 0, 1, 1, {-1, -1}}, {0, 1, 0, 0, 0, {0, 0}}}) {
    auto info = Item(0x1001, s.enabled);
    info.HoverKind = s.hover;
    info.Checked = s.checked;
    info.Pushed = s.pushed;
    info.IsPopupParent = s.popupParent;
    EXPECT_EQ(theme_->GetImageShift(nullptr, info, nullptr), s.shift)
        << int(s.enabled) << int(s.hover) << int(s.checked) << int(s.pushed) << int(s.popupParent);
  }
  auto keyboardDisabled = Item(0x2001, 0);   // a disabled menu item highlighted from the keyboard
  keyboardDisabled.ItemOptions = 0;
  keyboardDisabled.HoverKind = 1;
  // The fill matches the popup, so the frame checked next is what marks the highlighted item.
  EXPECT_EQ(theme_->GetItemFillColor(keyboardDisabled), C().PopupColor);
  EXPECT_EQ(theme_->GetItemColor(keyboardDisabled, TrpTBTOffice2003Theme::cpFrame), TColor(kHotFrame));
  EXPECT_EQ(theme_->GetItemTextColor(keyboardDisabled), TColor(RGB(141, 141, 141)));
  auto idle = Item(0x1001);
  // The idle state's own fill is clNone; this query puts the view's colour in its place, so
  // callers get a colour they can paint with.
  EXPECT_EQ(theme_->GetItemFillColor(idle), C().ToolbarColor1);   // no fill: the view's colour
  EXPECT_EQ(theme_->GetItemImageBackColor(idle), C().ToolbarColor1);
  auto opaque = Item(0x1201);
  EXPECT_EQ(theme_->GetStateColor(opaque, TrpTBTOffice2003Theme::cpFill), C().ButtonFaceColor);
  EXPECT_EQ(theme_->GetStateColor(opaque, TrpTBTOffice2003Theme::cpFrame), C().ButtonFrameColor);
  opaque.Enabled = 0;
  opaque.Checked = 1;
  // GetStateColor gives the bare entry for the state, which may be clNone, while GetItemColor
  // below falls back to the button frame colour for the same item. The two are not
  // interchangeable.
  EXPECT_EQ(theme_->GetStateColor(opaque, TrpTBTOffice2003Theme::cpFrame), clNone);
  EXPECT_EQ(theme_->GetItemColor(opaque, TrpTBTOffice2003Theme::cpFrame), C().ButtonFrameColor);
}

TEST_F(Office2003ThemeTest, GlyphListLivesFromTheFirstInstanceToTheLast) {
  // The current theme's holder lets go of this theme, so that the test's instances are the only ones.
  const std::string current = ActiveThemeName();
  SetCurrentTheme("Default");
  TCustomImageList* list = Office2003GlyphList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 4);   // the "RPTBTGLYPHS" strip: close, maximise, minimise, restore
  // Created directly and not through GetTheme, so it is a second live instance beside the one the
  // fixture holds.
  auto* second = NewObject<TrpTBTOffice2003Theme>("Second");
  EXPECT_EQ(Office2003GlyphList(), list);
  TBitmap bitmap;
  bitmap.SetSize(16, 16);
  bitmap.Canvas()->Brush()->SetColor(kProbeBackground);
  bitmap.Canvas()->FillRect(TRect{0, 0, 16, 16});
  // Glyph index 0 is the first picture of the strip. Drawing through the second instance shows
  // that it can use the shared list.
  second->DrawWindowButton(bitmap.Canvas(), TRect{0, 0, 16, 16}, TrpTBTItemDrawInfo{}, 0);
  int painted = 0;
  // Counts the pixels that differ from the background, so the check does not depend on the glyph's
  // exact shape or colour.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) painted += TColor(Rgb(bitmap.Canvas()->Pixels(x, y))) != TColor(kPink);
  EXPECT_GT(painted, 0);   // the close glyph
  FreeObject(second);
  // The fixture's instance is still alive, so freeing the second one must not take the list away.
  EXPECT_EQ(Office2003GlyphList(), list);
  // This drops the last instance and with it the list. theme_ still holds the old address and must
  // not be used until Acquire has set it again.
  ReleaseTheme(held_);
  EXPECT_EQ(Office2003GlyphList(), nullptr);
  // Needed before the test ends, because the fixture's destructor calls RefreshColors through
  // theme_ and then releases held_.
  Acquire();
  SetCurrentTheme(current);
}

}  // namespace
