/*
 * Looks up, paints and queries visual-style parts through a table of theme functions, checking
 * each entry for null before calling it and reporting failure so that callers can use their
 * classic form.
 */
#include "toolbar/themes/default/rp_tbt_default_parts.h"

#include "toolbar/support/rp_tb_ux_themes.h"

HTHEME ThemePartHandle(TrpTBTThemeClassIndex Class, Integer Part) {
  if (!UseVisualStyles()) return nullptr;
  HTHEME theme = ThemeManager().ThemeHandles[Class];
  const TrpTBThemeApi& api = ToolbarThemeApi();
  if (theme == nullptr || api.IsThemePartDefined == nullptr) return nullptr;
  return api.IsThemePartDefined(theme, Part, 0) != FALSE ? theme : nullptr;   // asked for any state
}

bool DrawThemePart(TrpTBTThemeClassIndex Class, HDC DC, Integer Part, Integer State, const TRect& R) {
  HTHEME theme = ThemePartHandle(Class, Part);
  const TrpTBThemeApi& api = ToolbarThemeApi();
  if (theme == nullptr || api.DrawThemeBackground == nullptr) return false;
  api.DrawThemeBackground(theme, DC, Part, State, &R, nullptr);
  return true;
}

bool GetThemePartColor(TrpTBTThemeClassIndex Class, Integer Part, Integer State, Integer PropId, TColor& Color) {
  if (!UseVisualStyles()) return false;
  HTHEME theme = ThemeManager().ThemeHandles[Class];
  const TrpTBThemeApi& api = ToolbarThemeApi();
  COLORREF color = 0;
  // Color is written on success alone, so a caller can store its fallback there first, as
  // RefreshColors does.
  if (theme == nullptr || api.GetThemeColor == nullptr || api.GetThemeColor(theme, Part, State, PropId, &color) != 0)
    return false;
  Color = TColor(color);
  return true;
}
