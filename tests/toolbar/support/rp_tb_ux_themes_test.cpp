// The visual-styles binding: nothing without a theme provider, every name bound with one, a
// missing name left null, and the active state as the provider answers it.
#include "toolbar/support/rp_tb_ux_themes.h"

#include <gtest/gtest.h>

#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

TEST(ToolbarThemeApi, BindsWhatTheProviderHasAndUnloadsClean) {
  EXPECT_FALSE(LoadToolbarThemeApi());   // no provider: the library declines to load
  EXPECT_FALSE(VisualStylesActive());
  EXPECT_EQ(ToolbarThemeApi().OpenThemeData, nullptr);
  {
    fakes::TFakeThemeProvider provider;
    provider.missing = {"GetThemeMargins"};
    fakes::ScopedThemeProvider scoped(&provider);
    ASSERT_TRUE(LoadToolbarThemeApi());
    EXPECT_TRUE(LoadToolbarThemeApi());   // loaded once
    EXPECT_NE(ToolbarThemeApi().OpenThemeData, nullptr);
    EXPECT_NE(ToolbarThemeApi().IsThemeActive, nullptr);
    EXPECT_EQ(ToolbarThemeApi().GetThemeMargins, nullptr);
    EXPECT_EQ(ToolbarThemeApi().IsAppThemed, nullptr);
    EXPECT_FALSE(VisualStylesActive());   // without IsAppThemed nothing counts as themed
    UnloadToolbarThemeApi();
    EXPECT_EQ(ToolbarThemeApi().OpenThemeData, nullptr);
  }
  fakes::ScopedThemeProvider builtin(&BuiltInThemeProvider());
  ASSERT_TRUE(LoadToolbarThemeApi());
  EXPECT_TRUE(VisualStylesActive());
  HMODULE library = LoadLibraryA("uxtheme.dll");
  const auto enableTheming = reinterpret_cast<EnableThemingProc>(GetProcAddress(library, "EnableTheming"));
  ASSERT_NE(enableTheming, nullptr);
  enableTheming(FALSE);
  EXPECT_FALSE(VisualStylesActive());
  enableTheming(TRUE);
  FreeLibrary(library);
  UnloadToolbarThemeApi();
  EXPECT_FALSE(VisualStylesActive());
}

}  // namespace
