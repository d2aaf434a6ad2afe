// The visual-styles library ("uxtheme.dll") as the toolbar framework's theme manager binds it:
// loaded on demand, each function looked up by name (a missing one stays null and is not called),
// unloaded before every reload and when the theme manager goes.
#pragma once

#include "platform/shims/themes/theme_provider.h"

struct TrpTBThemeApi {
  OpenThemeDataProc OpenThemeData = nullptr;
  CloseThemeDataProc CloseThemeData = nullptr;
  DrawThemeBackgroundProc DrawThemeBackground = nullptr;
  GetThemeBackgroundContentRectProc GetThemeBackgroundContentRect = nullptr;
  GetThemePartSizeProc GetThemePartSize = nullptr;
  GetThemeBackgroundRegionProc GetThemeBackgroundRegion = nullptr;
  GetThemeColorProc GetThemeColor = nullptr;
  GetThemeMarginsProc GetThemeMargins = nullptr;
  GetCurrentThemeNameProc GetCurrentThemeName = nullptr;
  IsAppThemedProc IsAppThemed = nullptr;
  IsThemeActiveProc IsThemeActive = nullptr;
  IsThemePartDefinedProc IsThemePartDefined = nullptr;
};

// The bound functions (all null while the library is not loaded).
const TrpTBThemeApi& ToolbarThemeApi();
// Loads the library and binds its functions unless loaded; whether it is loaded now.
bool LoadToolbarThemeApi();
void UnloadToolbarThemeApi();
// Loaded, and the application is themed and the theme active.
bool VisualStylesActive();
