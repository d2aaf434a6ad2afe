// The flat themes behind the themed layer: made current one after the other, each is the only
// instance of its name while current and freed when the next takes over, and a themed popup menu
// shown in it takes its frame and its hot item's fill from the theme's tables (a picture of each
// popup, "themed-popup-<theme>.png", in the test's temporary folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"
#include "toolbar/views/rp_tb_popup_window.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// The units started afresh, so that the themed layer starts after the flat themes registered.
struct FlatThemedUnits {
  FlatThemedUnits() {
    FinalizeUnits();
    InitializeUnits({FormsUnit, rpTBTThemesUnit, rpTBTUnit});
  }
};

class FlatThemedPopupTest : private FlatThemedUnits, public uitest::UiTest {
 protected:
  FlatThemedPopupTest() : start_(ActiveThemeName()) {
    for (const char* caption : {"One", "Two"}) {
      auto* item = new TrpTBTItem(nullptr);
      item->SetCaption(caption);
      menu_.Add(item);
    }
  }
  ~FlatThemedPopupTest() override { SetCurrentTheme(start_); }
  // The frame's top-left pixel and a pixel inside the hot first item, with the menu shown.
  std::pair<COLORREF, COLORREF> ShowHotMenu(const std::string& Picture) {
    std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(
        menu_.CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 150}, 0));
    Application->ProcessMessages();
    HWND wnd = popup->WindowHandle();
    popup->View()->SetHot(popup->View()->Viewers(0));
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Application->ProcessMessages();
    user::SaveWindowPng(wnd, testing::TempDir() + Picture);
    const TRect hot = popup->View()->Viewers(0)->Bounds;
    return {user::WindowPixel(wnd, 0, 0), user::ClientPixel(wnd, hot.Right - 4, hot.Top + 2)};
  }
  std::string start_;
  TrpTBTSubmenuItem menu_{nullptr};
};

TEST_F(FlatThemedPopupTest, EachFlatThemeIsAloneWhileCurrentAndPaintsThePopup) {
  SetCurrentTheme("Whidbey");
  ASSERT_EQ(ActiveThemeName(), "Whidbey");
  EXPECT_EQ(ThemeReferenceCount("Whidbey"), 1);
  EXPECT_EQ(ThemeReferenceCount(start_), 0) << "the start-up theme is released";
  const TrpTBTWhidbeyColors whidbey = static_cast<TrpTBTWhidbeyTheme*>(CurrentTheme())->Colors();
  const auto [whidbeyFrame, whidbeyHot] = ShowHotMenu("themed-popup-whidbey.png");
  EXPECT_EQ(whidbeyFrame, ColorToRGB(whidbey.PopupFrameColor));
  EXPECT_EQ(whidbeyHot, ColorToRGB(whidbey.MenuItemColors[2].Fill));

  SetCurrentTheme("OfficeXP");
  EXPECT_EQ(ThemeReferenceCount("OfficeXP"), 1);
  EXPECT_EQ(ThemeReferenceCount("Whidbey"), 0) << "freed when the next theme took over";
  EXPECT_EQ(WhidbeyGlyphList().List, nullptr);
  const TrpTBTOfficeXPColors xp = static_cast<TrpTBTOfficeXPTheme*>(CurrentTheme())->Colors();
  const auto [xpFrame, xpHot] = ShowHotMenu("themed-popup-officexp.png");
  EXPECT_EQ(xpFrame, ColorToRGB(xp.PopupFrameColor));
  EXPECT_EQ(xpHot, ColorToRGB(xp.MenuItemColors[2].Fill));

  SetCurrentTheme(start_);
  EXPECT_EQ(ThemeReferenceCount("OfficeXP"), 0);
  EXPECT_EQ(OfficeXPGlyphList().List, nullptr);
}

}  // namespace
