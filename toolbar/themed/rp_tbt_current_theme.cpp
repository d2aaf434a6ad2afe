/*
 * Holds one acquired theme for the process in a function-local pointer that HeldTheme fills on
 * first use and SetCurrentTheme replaces.
 */
#include "toolbar/themed/rp_tbt_current_theme.h"

#include "toolbar/themes/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

constexpr const char* kStartTheme = "Default";

TrpTBTTheme*& HeldTheme() {
  static TrpTBTTheme* theme = nullptr;
  if (theme == nullptr) {
    if (!IsThemeRegistered(kStartTheme)) RegisterTheme(kStartTheme, &NewTheme<TrpTBTDefaultTheme>);
    theme = GetTheme(kStartTheme);
  }
  return theme;
}

}  // namespace

TrpTBTTheme* CurrentTheme() { return HeldTheme(); }

void SetCurrentTheme(const std::string& Name) {
  // Checked before the release, so an unknown name cannot leave the pointer on a released theme.
  if (!IsThemeRegistered(Name)) return;
  TrpTBTTheme*& theme = HeldTheme();
  ReleaseTheme(theme);
  // Writes through the reference into HeldTheme's static pointer.
  theme = GetTheme(Name);
}

std::string ActiveThemeName() { return HeldTheme()->Name(); }
