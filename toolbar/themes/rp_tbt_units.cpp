#include "toolbar/themes/rp_tbt_units.h"

#include "toolbar/themes/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_officexp_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/rp_tbt_whidbey_theme.h"

namespace {

void InitializeThemes() {
  ThemeManager();
  CaptionFont();
  if (!IsThemeRegistered("Default")) RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>);
  if (!IsThemeRegistered("OfficeXP")) RegisterTheme("OfficeXP", NewTheme<TrpTBTOfficeXPTheme>);
  if (!IsThemeRegistered("Whidbey")) RegisterTheme("Whidbey", NewTheme<TrpTBTWhidbeyTheme>);
}

}  // namespace

const Unit rpTBTThemesUnit = {"rpTBTThemes", InitializeThemes, nullptr};
