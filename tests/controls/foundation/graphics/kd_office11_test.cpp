// The Office 2003 colour scheme: the variant from the theme's names, table and classic colours,
// and the system colour mixes.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/system/system_parameters.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"

using kdOffice11::MixColors;

namespace {

using foundationtest::ScopedUnits;

constexpr TColor Rgb(Byte r, Byte g, Byte b) { return TColor(RGB(r, g, b)); }

// The units start when this is called, so a test installs its theme provider first. They run until
// the returned pointer is destroyed.
std::unique_ptr<ScopedUnits> StartThemes() {
  return std::make_unique<ScopedUnits>(std::initializer_list<Unit>{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit});
}

// The folder and the letter case of the names do not matter. On major version 5 the file must be
// luna.msstyles; on 6 the colour name alone decides, even with an empty file name. An unknown
// colour name gives 0.
TEST(Office11Scheme, FollowsTheThemesNamesAndTheSystemsVersion) {
  const struct {
    const char16_t *file, *color;
    DWORD major;
    Byte scheme;
  } kCases[] = {
      {u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", u"NormalColor", 5, 1},
      {u"C:\\Themes\\LUNA.MSSTYLES", u"homestead", 5, 2},
      {u"luna.msstyles", u"Metallic", 5, 3},
      {u"C:\\Themes\\Luna.msstyles", u"Royale", 5, 0},          // another variant name
      {u"C:\\Themes\\Royale.msstyles", u"NormalColor", 5, 0},   // another theme file on 5.1
      {u"C:\\Themes\\Any.msstyles", u"NormalColor", 6, 1},      // any file on 6.1
      {u"", u"normalcolor", 6, 1},
      {u"C:\\Themes\\Any.msstyles", u"Other", 6, 0},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Office11SchemeOfThemeNames(c.file, c.color, c.major), c.scheme) << c.major;
}

TEST(Office11Scheme, DetectionAsksTheThemeOnlyWhenVisualStylesAreUsable) {
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider provider(&fake);
  {
    // The inner block stops the units before the theme is made inactive, so the second half starts
    // them again under the new setting.
    auto units = StartThemes();
    fake.colorName = u"Metallic";
    EXPECT_EQ(DetectOffice11Scheme(), 3);
    // The colour name is still Metallic, so the 0 shows that a failed call makes the detection
    // ignore it.
    fake.themeNameResult = HRESULT(0x80004005);   // the call fails
    EXPECT_EQ(DetectOffice11Scheme(), 0);
  }
  fake.themeActive = false;
  auto units = StartThemes();
  // The first half has already asked for the theme's name; without this, its entries would spoil
  // the check that an inactive theme is not asked at all.
  fakes::CallLog().clear();
  EXPECT_EQ(DetectOffice11Scheme(), 0);
  EXPECT_TRUE(fakes::LogLines("GetCurrentThemeName").empty());
}

TEST(Office11Colors, ATableSchemeTakesTheTablesColors) {
  fakes::TFakeThemeProvider fake;
  fake.colorName = u"HomeStead";
  fakes::ScopedThemeProvider provider(&fake);
  auto units = StartThemes();
  ComputeOffice11Colors();
  EXPECT_EQ(GetOffice11Scheme(), 2);
  EXPECT_TRUE(IsOffice11ThemeScheme());
  EXPECT_EQ(Office11Color00, TColor(0xDEF7F4));
  EXPECT_EQ(Office11Color21, TColor(0x385D3F));
  EXPECT_EQ(Office11Color35, TColor(0x588060));
  EXPECT_EQ(Office11WhiteColor, clWhite);
  // Equal weights average each channel: for the highest byte, 0x6B and 0x8F are 107 and 143, which
  // give 125.
  EXPECT_EQ(Office11ShadowMixColor, MixColors(0x6B7760, 0x8FC4B5, 50));
}

TEST(Office11Colors, ClassicValuesUnderTheDefaultColours) {
  // Without a theme the colours are mixed from the system colours, so these go back to their
  // defaults first; a colour left changed by another test would shift the expected numbers.
  gdi::ResetSysColors();
  SetThemeProvider(nullptr);
  auto units = StartThemes();
  ComputeOffice11Colors();
  EXPECT_EQ(GetOffice11Scheme(), 0);
  EXPECT_FALSE(IsOffice11ThemeScheme());
  EXPECT_EQ(Office11Color00, Rgb(246, 245, 243));
  EXPECT_EQ(Office11Color22, Rgb(183, 191, 212));
  EXPECT_EQ(Office11Color23, Office11Color22);
  EXPECT_EQ(Office11Color24, Rgb(136, 147, 177));
  EXPECT_EQ(Office11Color02, TColor(ColorToRGB(clBtnFace)));
  EXPECT_EQ(Office11Color21, TColor(ColorToRGB(clHighlight)));
  EXPECT_EQ(Office11WhiteColor, TColor(ColorToRGB(clBtnHighlight)));
}

TEST(Office11Colors, ABlackOrWhiteFaceMakesEverySystemMixTheHighlight) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  for (COLORREF face : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &face);
    // The weights are for face, highlight and window. They include a negative one and the plain
    // 100, 0, 0, which would normally return the face itself, and all four sets must give the
    // highlight.
    for (auto [f, h, w] : {std::tuple{-2, 30, 72}, {14, 44, 40}, {41, 11, 48}, {100, 0, 0}})
      EXPECT_EQ(MixSystemColors(f, h, w), TColor(highlight)) << face << " " << f;
  }
  // Restores the system colours for later tests, and for the checks below, which need a face that
  // is neither black nor white.
  gdi::ResetSysColors();
  EXPECT_NE(MixSystemColors(100, 0, 0), TColor(highlight));
  EXPECT_EQ(MixSystemColors(100, 0, 0), TColor(GetSysColor(COLOR_BTNFACE)));
  // Weights are percentages and need not add up to 100. A channel that ends above 255 or below 0
  // stops at that limit instead of wrapping.
  EXPECT_EQ(MixSystemColors(200, 200, 0), Rgb(255, 255, 255));   // clamped
  EXPECT_EQ(MixSystemColors(-100, 0, 0), Rgb(0, 0, 0));
}

TEST(Office11Colors, MixColorsWeighsEachChannelAndCaps) {
  // The last argument is the first colour's percentage: 200 and 100 give 150, while 0 and 255 give
  // 127.5, which becomes 128.
  EXPECT_EQ(MixColors(Rgb(200, 100, 0), Rgb(100, 200, 255), 50), Rgb(150, 150, 128));
  EXPECT_EQ(MixColors(Rgb(255, 255, 255), Rgb(255, 255, 255), 60), Rgb(255, 255, 255));
  EXPECT_EQ(MixColors(Rgb(10, 20, 30), Rgb(0, 0, 0), 100), Rgb(10, 20, 30));
}

TEST(Office11Colors, ResourcesLiveWhileTheColoursAreUsed) {
  SetThemeProvider(nullptr);
  // Two references are taken, so the first release must leave the brushes alone and the second
  // must free them and clear the globals. The refresh between them replaces the brushes without
  // using up a reference.
  Office11ColorsAddRef();
  Office11ColorsAddRef();
  EXPECT_NE(Office11DotBrush, nullptr);
  EXPECT_NE(Office11DotShadowBrush, nullptr);
  ASSERT_NE(Office11ExpandButtonMinus, nullptr);
  ASSERT_NE(Office11ExpandButtonPlus, nullptr);
  BITMAP info{};
  GetObjectA(Office11ExpandButtonPlus, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 11);
  EXPECT_EQ(info.bmHeight, 11);
  Office11ColorsRefresh();   // brushes made again for the new colours
  EXPECT_NE(Office11DotBrush, nullptr);
  Office11ColorsRelease();
  EXPECT_NE(Office11DotBrush, nullptr);
  Office11ColorsRelease();
  EXPECT_EQ(Office11DotBrush, nullptr);
  EXPECT_EQ(Office11ExpandButtonMinus, nullptr);
}

}  // namespace
