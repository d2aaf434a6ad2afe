/*
 * Supplies the start-up unit of the theme layer, whose one routine builds the manager and the
 * caption font and then fills the theme registry; no finaliser is given.
 */
#include "toolbar/themes/rp_tbt_units.h"

#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"

namespace {

void InitializeThemes() {
  ThemeManager();
  CaptionFont();
  // RegisterTheme raises an error for a name already taken, so each check keeps a name that is
  // registered before this point from stopping the start-up.
  if (!IsThemeRegistered("Aluminum")) RegisterTheme("Aluminum", NewTheme<TrpTBTAluminumTheme>);
  if (!IsThemeRegistered("OfficeXP")) RegisterTheme("OfficeXP", NewTheme<TrpTBTOfficeXPTheme>);
  if (!IsThemeRegistered("Office2003")) RegisterTheme("Office2003", NewTheme<TrpTBTOffice2003Theme>);
  if (!IsThemeRegistered("Whidbey")) RegisterTheme("Whidbey", NewTheme<TrpTBTWhidbeyTheme>);
  if (!IsThemeRegistered("Default")) RegisterTheme("Default", NewTheme<TrpTBTDefaultTheme>);
}

}  // namespace

const Unit rpTBTThemesUnit = {"rpTBTThemes", InitializeThemes, nullptr};
