// The drawing theme in use by the themed items: acquired from the theme registry
// (themes/rp_tbt_themes.h) and held until another is made current.  Before any choice the
// "Default" theme is current (registered here when nobody registered it yet).
#pragma once

#include <string>

#include "toolbar/themes/rp_tbt_theme.h"

TrpTBTTheme* CurrentTheme();
// Releases the current theme and acquires the named one; a name no theme is registered under
// changes nothing.
void SetCurrentTheme(const std::string& Name);
std::string ActiveThemeName();
