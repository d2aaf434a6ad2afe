#include "toolbar/themes/rp_tbt_units.h"

#include "toolbar/themes/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_office2003_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

void InitializeThemes() {
  ThemeManager();
  CaptionFont();
  if (!IsThemeRegistered("Aluminum")) RegisterTheme("Aluminum", NewTheme<TrpTBTAluminumTheme>);
  if (!IsThemeRegistered("Office2003")) RegisterTheme("Office2003", NewTheme<TrpTBTOffice2003Theme>);
  if (!IsThemeRegistered("Default")) RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>);
}

}  // namespace

const Unit rpTBTThemesUnit = {"rpTBTThemes", InitializeThemes, nullptr};
