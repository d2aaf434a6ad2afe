// The fixture of the flat-theme tests: the theme units started, the system state read, and one
// instance of the registered theme held for the test (released after it).
#pragma once

#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_units.h"

namespace flattheme {

template <class Theme>
class FlatThemeTest : public uitest::UiTest {
 protected:
  explicit FlatThemeTest(const char* Name) {
    InitializeUnits({rpTBTThemesUnit});
    ThemeManager().UpdateSystemState();
    theme_ = static_cast<Theme*>(GetTheme(Name));
  }
  ~FlatThemeTest() override {
    TrpTBTTheme* theme = theme_;
    ReleaseTheme(theme);
  }
  // A toolbar-style item of an active application.
  static TrpTBTItemDrawInfo Item(DWORD ViewType, Byte Enabled = 1, Byte HoverKind = 0) {
    TrpTBTItemDrawInfo info{};
    info.ViewType = ViewType;
    info.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
    info.Enabled = Enabled;
    info.HoverKind = HoverKind;
    return info;
  }
  Theme* theme_ = nullptr;
};

}  // namespace flattheme
