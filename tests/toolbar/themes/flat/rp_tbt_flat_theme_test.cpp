// What the flat themes draw through their shared base: a window button's glyph centred on the
// button, Whidbey rounding its left edge down and Office XP up; an edit item's drop-down button in
// the item's own state; the popup frame's gap where the opener's edge meets the frame's.
#include "toolbar/themes/flat/rp_tbt_flat_theme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"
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


// An edit item's drop-down button is filled as the item is (hot or pushed), whether its own bits say
// hot or pressed: the fill under the button is what DrawButton paints for the item's state over
// the grown button rectangle, in the three flat-coloured themes.
TEST_F(FlatThemeBaseTest, TheDropDownButtonOfAnEditItemTakesTheItemsOwnState) {
  const TRect button{20, 2, 33, 22};
  const TRect grown{button.Left, button.Top - 1, button.Right + 1, button.Bottom + 1};
  const TPoint probes[] = {{button.Left + 3, button.Top + 2}, {button.Left + 3, button.Bottom - 3}};
  const auto at = [&](const std::vector<COLORREF>& Pixels, const TPoint& P) { return Pixels[P.Y * 40 + P.X]; };
  const auto picture = [](const std::function<void(TCanvas*)>& Paint) {
    TBitmap bitmap;
    bitmap.SetSize(40, 24);
    FillRectColor(bitmap.Canvas()->Handle(), TRect{0, 0, 40, 24}, clWhite);
    Paint(bitmap.Canvas());
    std::vector<COLORREF> pixels;
    for (Integer y = 0; y < 24; ++y)
      for (Integer x = 0; x < 40; ++x) pixels.push_back(ColorToRGB(bitmap.Canvas()->Pixels(x, y)));
    return pixels;
  };
  struct ItemState {
    const char* name;
    Byte hoverKind, pushed;
  };
  struct ButtonState {
    const char* name;
    Integer bits;
  };
  const ItemState items[] = {{"item hot", 2, 0}, {"item pushed", 2, 1}};
  const ButtonState buttons[] = {{"button hot", EBDS_HOT}, {"button pressed", EBDS_HOT | EBDS_PRESSED}};
  for (const char* name : {"Whidbey", "OfficeXP", "Office2003"}) {
    TrpTBTTheme* theme = GetTheme(name);
    const ScopeExit release([&] { ReleaseTheme(theme); });
    std::vector<COLORREF> fills;
    for (const ItemState& item : items) {
      TrpTBTItemDrawInfo info{};
      info.ViewType = 0x1001;
      info.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
      info.Enabled = 1;
      info.HoverKind = item.hoverKind;
      info.Pushed = item.pushed;
      const auto expected = picture([&](TCanvas* c) { theme->DrawButton(c, grown, info); });
      fills.push_back(at(expected, probes[0]));
      for (const ButtonState& b : buttons) {
        const auto drawn = picture([&](TCanvas* c) {
          theme->DrawEditButton(c, button, info, TrpTBTEditButtonDrawInfo{EBK_DROPDOWN, b.bits});
        });
        for (const TPoint& p : probes)
          EXPECT_EQ(at(drawn, p), at(expected, p)) << name << ", " << item.name << ", " << b.name << " at " << p.Y;
      }
    }
    EXPECT_NE(fills[0], fills[1]) << name << ": hot and pushed items are filled differently";
  }
}


// An opener whose left edge lies on the popup frame's inner left edge: Whidbey and Office 2003 leave
// the frame pixel at that corner and open the gap one pixel further in; Office XP pushes the opener's edge
// one pixel out and opens the gap from the corner.  A right edge beyond the frame is limited to one
// pixel past the inner rectangle in both, so the frame's corner pixel stays.
TEST_F(FlatThemeBaseTest, ThePopupFrameGapAtAnOpenerEdgeEqualToTheFrames) {
  struct Case {
    const char* theme;
    bool cornerOpened;
  };
  struct FrameColors {
    TColor frame, fill, gap;
  };
  const auto colorsOf = [](TrpTBTTheme* Theme) {
    if (auto* xp = dynamic_cast<TrpTBTOfficeXPTheme*>(Theme))
      return FrameColors{xp->Colors().PopupFrameColor, xp->Colors().PopupColor, xp->Colors().ToolbarColor};
    if (auto* o2003 = dynamic_cast<TrpTBTOffice2003Theme*>(Theme))
      return FrameColors{o2003->Colors().PopupFrameColor, o2003->Colors().PopupColor, o2003->Colors().PopupColor};
    const TrpTBTWhidbeyColors& w = static_cast<TrpTBTWhidbeyTheme*>(Theme)->Colors();
    return FrameColors{w.PopupFrameColor, w.PopupColor, w.PopupColor};
  };
  for (const Case& c : {Case{"Whidbey", false}, Case{"Office2003", false}, Case{"OfficeXP", true}}) {
    TrpTBTTheme* theme = GetTheme(c.theme);
    const ScopeExit release([&] { ReleaseTheme(theme); });
    const FrameColors colors = colorsOf(theme);
    const TColor gap = colors.gap;
    ASSERT_NE(ColorToRGB(gap), ColorToRGB(colors.frame));
    TrpTBTPopupDrawInfo info{};
    info.OpenerRect = TRect{1, -5, 40, 1};   // above the popup; left edge on the inner rectangle's
    TBitmap bitmap;
    bitmap.SetSize(30, 20);
    theme->DrawPopupFrame(bitmap.Canvas(), TRect{0, 0, 30, 20}, info);
    const auto px = [&](Integer X, Integer Y) { return ColorToRGB(bitmap.Canvas()->Pixels(X, Y)); };
    EXPECT_EQ(px(0, 0), ColorToRGB(colors.frame)) << c.theme;
    EXPECT_EQ(px(1, 0), ColorToRGB(c.cornerOpened ? gap : colors.frame)) << c.theme;
    EXPECT_EQ(px(2, 0), ColorToRGB(gap)) << c.theme;
    EXPECT_EQ(px(28, 0), ColorToRGB(gap)) << c.theme;   // clamped to one past the inner right edge
    EXPECT_EQ(px(29, 0), ColorToRGB(colors.frame)) << c.theme;
    EXPECT_EQ(px(1, 1), ColorToRGB(colors.fill)) << c.theme;
  }
}

}  // namespace
