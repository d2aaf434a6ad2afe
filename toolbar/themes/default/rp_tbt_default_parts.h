// What the Default theme's drawing files share: the item predicates and the visual-style part
// drawing that falls back to the classic form for a part the visual style does not define.
#pragma once

#include "toolbar/themes/rp_tbt_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

// Hot: enabled and hovered, or disabled and hovered without the mouse selecting it.
inline bool IsHotItem(const TrpTBTItemDrawInfo& I) {
  return (I.Enabled != 0 && I.HoverKind != 0) || (I.Enabled == 0 && I.HoverKind == 1);
}
// An item of a popup menu not drawn in toolbar style.
inline bool IsMenuItem(const TrpTBTItemDrawInfo& I) {
  return (I.ViewType & 0x2001) == 0x2001 && (I.ItemOptions & IO_TOOLBARSTYLE) == 0;
}
inline bool IsMenuBarView(DWORD ViewType) { return (ViewType & 0x1002) == 0x1002; }
inline bool IsOpaqueToolbar(DWORD ViewType) { return (ViewType & (TVT_TOOLBAR | TVT_OPAQUE)) == (TVT_TOOLBAR | TVT_OPAQUE); }
inline bool UseVisualStyles() { return ThemeManager().UseVisualStyles; }
inline bool FlatMenuStyle() { return ThemeManager().FlatMenuStyle; }

// The opened handle of a class when visual styles are in use and it defines Part; else null.
HTHEME ThemePartHandle(TrpTBTThemeClassIndex Class, Integer Part);
// DrawThemeBackground of a defined part; false (nothing drawn) otherwise.
bool DrawThemePart(TrpTBTThemeClassIndex Class, HDC DC, Integer Part, Integer State, const TRect& R);
// The colour property PropId of a part; false when it is not to be had.
bool GetThemePartColor(TrpTBTThemeClassIndex Class, Integer Part, Integer State, Integer PropId, TColor& Color);
