// Theme switches reach every themed control, also those made before anything used a theme: with
// the units finalised as in a fresh process, a dock and a panel button made first register with
// the broadcaster (which starts the themed layer) and hear each step of the next switch; visual
// styles switched through the platform reach the theme manager and the controls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/ui/forms/application.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

// Only what a fresh program has before its first form: the forms unit, no theme unit.
struct UnitsBeforeAnyTheme {
  UnitsBeforeAnyTheme() {
    FinalizeUnits();
    InitializeUnits({FormsUnit});
  }
};

// A control that keeps the theme notifications it is told.
template <class Base>
class Listening : public Base {
 public:
  using Base::Base;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == TBM_THEMECHANGE) heard.push_back(Message.WParam);
    Base::Dispatch(Message);
  }
  std::vector<WPARAM> heard;
};

class ThemeNotificationTest : private UnitsBeforeAnyTheme, public uitest::UiTest {};

TEST_F(ThemeNotificationTest, ADockAndAPanelButtonMadeFirstHearTheNextThemeSwitch) {
  ASSERT_EQ(ThemeNexus(), nullptr);
  TForm* form = NewForm("First");
  auto* dock = new Listening<TrpTBTDock>(form);
  dock->SetParent(form);
  auto* button = new Listening<TrpTBTButton>(form);
  button->SetParent(form);
  ASSERT_NE(ThemeNexus(), nullptr);
  const std::string start = ActiveThemeName();
  SetCurrentTheme(start == "Whidbey" ? "OfficeXP" : "Whidbey");
  const std::vector<WPARAM> steps{TSC_BEFOREVIEWCHANGE, TSC_VIEWCHANGE, TSC_AFTERVIEWCHANGE};
  EXPECT_EQ(dock->heard, steps);
  EXPECT_EQ(button->heard, steps);
  SetCurrentTheme(start);
}

// Visual styles switched off and on again through the platform: the theme manager hears
// WM_THEMECHANGED on its window, rebuilds its state (no visual styles, then visual styles again)
// and the themed controls hear the system's change (LParam 0).
TEST_F(ThemeNotificationTest, SwitchingVisualStylesReachesTheManagerAndTheThemedControls) {
  const ScopeExit backToClassic([] { ThemeManager().UpdateSystemState(); });   // after the provider goes
  fakes::ScopedThemeProvider builtin(&BuiltInThemeProvider());
  ThemeManager().UpdateSystemState();
  ASSERT_TRUE(ThemeManager().UseVisualStyles);
  TForm* form = NewForm("Styled");
  auto* dock = new Listening<TrpTBTDock>(form);
  dock->SetParent(form);
  HMODULE module = LoadLibraryA("UXTHEME.DLL");
  const auto enable = reinterpret_cast<EnableThemingProc>(GetProcAddress(module, "EnableTheming"));
  ASSERT_NE(enable, nullptr);
  enable(FALSE);
  EXPECT_FALSE(ThemeManager().UseVisualStyles);
  EXPECT_EQ(dock->heard, (std::vector<WPARAM>{TSC_BEFOREVIEWCHANGE, TSC_VIEWCHANGE, TSC_AFTERVIEWCHANGE}));
  enable(TRUE);
  EXPECT_TRUE(ThemeManager().UseVisualStyles);
  EXPECT_EQ(dock->heard.size(), 6u);
  FreeLibrary(module);
}

}  // namespace
