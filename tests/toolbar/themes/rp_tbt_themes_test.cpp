// The theme registry and the theme manager: names without case, reference counts that free the
// instance, the registry's errors, and the 1336 sequence a system colour change sends.
#include "toolbar/themes/rp_tbt_themes.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace {

// Counts its own destruction, so a test sees when the registry frees it.
class CountedTheme : public TrpTBTDefaultTheme {
 public:
  using TrpTBTDefaultTheme::TrpTBTDefaultTheme;
  ~CountedTheme() override { ++freed; }
  // Static, so the count outlives the instances it counts; it also carries over between tests and
  // has to be reset before use.
  static inline int freed = 0;
};

// Records the step number carried in `WParam` of each theme change message, in order of arrival,
// and ignores other messages.
class ThemeLog : public TrpTBTThemeListener {
 public:
  void ThemeMessage(TMessage& Message) override {
    if (Message.Msg == TBT_THEMECHANGE) steps.push_back(Message.WParam);
  }
  std::vector<WPARAM> steps;
};

// A call that returns normally is reported as a failure, and the message must match in full. An
// exception not derived from `Exception` is not caught here.
void ExpectRaises(const std::function<void()>& Call, const std::string& Text) {
  try {
    Call();
    ADD_FAILURE() << "no exception, expected " << Text;
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), Text);
  }
}

using ToolbarThemeRegistryTest = uitest::UiTest;

TEST_F(ToolbarThemeRegistryTest, NamesIgnoreCaseAndTheLastReleaseFreesTheInstance) {
  InitializeUnits({rpTBTThemesUnit});
  EXPECT_TRUE(IsThemeRegistered("default"));
  RegisterTheme("Counted2003", NewTheme<CountedTheme>);
  CountedTheme::freed = 0;
  // The look-up ignores case, yet the instance reports the spelling it was registered with. Both
  // calls share one instance and take one reference each.
  TrpTBTTheme* first = GetTheme("counted2003");
  TrpTBTTheme* second = GetTheme("COUNTED2003");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Name(), "Counted2003");
  ReleaseTheme(first);
  EXPECT_EQ(first, second);   // still held: not freed, not cleared
  EXPECT_EQ(CountedTheme::freed, 0);
  // The last release frees the instance and sets the caller's pointer to null. `first` still holds
  // the old address at this point and must not be used again.
  ReleaseTheme(second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(CountedTheme::freed, 1);
  TrpTBTTheme* again = GetTheme("Counted2003");   // a new instance after the last release
  EXPECT_NE(again, nullptr);
  ReleaseTheme(again);
  EXPECT_EQ(CountedTheme::freed, 2);
}

TEST_F(ToolbarThemeRegistryTest, RegistryErrorsNameTheTheme) {
  InitializeUnits({rpTBTThemesUnit});
  ExpectRaises([] { RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>); }, "Theme Default is already registered");
  // Names that differ only in case count as duplicates, and the error repeats the spelling passed
  // in, not the registered one.
  ExpectRaises([] { RegisterTheme("DEFAULT", NewTheme<TrpTBTDefaultTheme>); }, "Theme DEFAULT is already registered");
  ExpectRaises([] { RegisterTheme("", NewTheme<TrpTBTDefaultTheme>); }, "Cannot register theme");
  ExpectRaises([] { RegisterTheme("NoClass", nullptr); }, "Cannot register theme");
  ExpectRaises([] { GetTheme("Whidbey2"); }, "Unknown theme Whidbey2");
  // Built directly and not by `GetTheme`, so the registry holds no reference to it and must refuse
  // to release it.
  TrpTBTDefaultTheme stray("Stray");
  TrpTBTTheme* strayTheme = &stray;
  ExpectRaises([&] { ReleaseTheme(strayTheme); }, "Cannot release theme");
  TrpTBTTheme* none = nullptr;
  ExpectRaises([&] { ReleaseTheme(none); }, "Cannot release theme");
}

TEST_F(ToolbarThemeRegistryTest, SystemColourChangeSendsOneTwoThreeAndRefreshesColours) {
  InitializeUnits({rpTBTThemesUnit});
  TrpTBTTheme* theme = GetTheme("Default");
  auto* defaultTheme = dynamic_cast<TrpTBTDefaultTheme*>(theme);
  ASSERT_NE(defaultTheme, nullptr);
  const TColor panelBefore = defaultTheme->PanelColor();
  ThemeLog log;
  // The log is a local object registered by address, so it has to be removed again before the test
  // ends.
  AddThemeListener(&log);
  const int index = COLOR_BTNFACE;
  const COLORREF white = 0xFFFFFF;
  // Whitening the button face triggers the sequence. By the time the call returns, the three steps
  // have arrived and the colours are rebuilt, so no message loop is needed before the checks.
  SetSysColors(1, &index, &white);
  EXPECT_EQ(log.steps, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_TRUE(ThemeManager().WhiteButtonFace);
  // Rebuilt on step 2: a quarter button face, three quarters window.
  EXPECT_EQ(defaultTheme->PanelColor(), MixColorsNearest(clBtnFace, clWindow, 64));
  EXPECT_NE(defaultTheme->PanelColor(), panelBefore);
  log.steps.clear();
  RemoveThemeListener(&log);
  const COLORREF grey = 0xC0C0C0;
  // With the listener gone nothing is logged, while the manager itself still follows the change
  // and drops `WhiteButtonFace`.
  SetSysColors(1, &index, &grey);
  EXPECT_TRUE(log.steps.empty());
  EXPECT_FALSE(ThemeManager().WhiteButtonFace);
  ReleaseTheme(theme);
}

}  // namespace
