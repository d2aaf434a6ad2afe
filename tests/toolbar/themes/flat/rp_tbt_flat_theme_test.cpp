// What the flat themes draw through their shared base: a window button's glyph centred on the
// button, Whidbey rounding its left edge down and Office XP up.
#include "toolbar/themes/flat/rp_tbt_flat_theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"

namespace {

class FlatThemeBaseTest : public uitest::UiTest {
 protected:
  FlatThemeBaseTest() {
    InitializeUnits({rpTBTThemesUnit});
    ThemeManager().UpdateSystemState();
  }
};

// Every pixel of a 17 x 16 picture painted over white.
std::vector<COLORREF> FlatPicture(const std::function<void(TCanvas*)>& Paint) {
  TBitmap bitmap;
  bitmap.SetSize(17, 16);
  TCanvas* canvas = bitmap.Canvas();
  FillRectColor(canvas->Handle(), TRect{0, 0, 17, 16}, clWhite);
  Paint(canvas);
  std::vector<COLORREF> pixels;
  for (Integer y = 0; y < 16; ++y)
    for (Integer x = 0; x < 17; ++x) pixels.push_back(ColorToRGB(canvas->Pixels(x, y)));
  return pixels;
}

TEST_F(FlatThemeBaseTest, WindowButtonGlyphIsCentredWithTheThemesRounding) {
  struct Case {
    const char* theme;
    const TrpTBTGlyphStrip& (*glyphs)();
    Integer glyphLeft;   // a 16-pixel glyph on a 17-pixel button
  };
  for (const Case& c : {Case{"Whidbey", WhidbeyGlyphList, 0}, Case{"OfficeXP", OfficeXPGlyphList, 1}}) {
    TrpTBTTheme* theme = GetTheme(c.theme);
    const ScopeExit release([&] { ReleaseTheme(theme); });
    TrpTBTItemDrawInfo info{};
    info.ViewType = 0x1002;
    info.Enabled = 1;
    const TRect button{0, 0, 17, 16};
    const TColor text = static_cast<TrpTBTFlatTheme*>(theme)->GetItemColor(info, 1);
    const auto glyphAt = [&](Integer Left) {
      return FlatPicture([&](TCanvas* canvas) {
        theme->DrawButton(canvas, button, info);
        DrawStripGlyph(canvas->Handle(), Left, 0, c.glyphs(), 0, text);
      });
    };
    const auto drawn = FlatPicture([&](TCanvas* canvas) { theme->DrawWindowButton(canvas, button, info, 0); });
    ASSERT_NE(glyphAt(0), glyphAt(1)) << c.theme << ": the close glyph shows where it sits";
    EXPECT_EQ(drawn, glyphAt(c.glyphLeft)) << c.theme;
  }
}

}  // namespace
