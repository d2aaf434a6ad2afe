#include "toolbar/themes/rp_tbt_units.h"

#include "toolbar/themes/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

void InitializeThemes() {
  ThemeManager();
  CaptionFont();
  if (!IsThemeRegistered("Default")) RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>);
  if (!IsThemeRegistered("Aluminum")) RegisterTheme("Aluminum", NewTheme<TrpTBTAluminumTheme>);
}

}  // namespace

const Unit rpTBTThemesUnit = {"rpTBTThemes", InitializeThemes, nullptr};
