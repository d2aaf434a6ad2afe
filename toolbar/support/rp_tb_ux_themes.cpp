/*
 * Keeps one process-wide table of visual-styles functions and fills or clears it together with the
 * library handle. LoadToolbarThemeApi must succeed before the table holds anything, and
 * UnloadToolbarThemeApi empties it again. ToolbarThemeApi hands out the table itself, so a held
 * reference sees both changes.
 */
#include "toolbar/support/rp_tb_ux_themes.h"

#include "platform/shims/libraries/library_registry.h"

namespace {

// Doubles as the loaded flag: the table is filled only while this is not null.
HMODULE themeLibrary = nullptr;
TrpTBThemeApi themeApi;

template <class Proc>
void Bind(Proc& Field, const char* Name) {
  Field = reinterpret_cast<Proc>(GetProcAddress(themeLibrary, Name));
}

}  // namespace

const TrpTBThemeApi& ToolbarThemeApi() { return themeApi; }

bool LoadToolbarThemeApi() {
  // A repeated call takes no second library reference, so one unload balances any number of loads.
  if (themeLibrary != nullptr) return true;
  themeLibrary = LoadLibraryA("uxtheme.dll");
  if (themeLibrary == nullptr) return false;
  Bind(themeApi.OpenThemeData, "OpenThemeData");
  Bind(themeApi.CloseThemeData, "CloseThemeData");
  Bind(themeApi.DrawThemeBackground, "DrawThemeBackground");
  Bind(themeApi.GetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
  Bind(themeApi.GetThemePartSize, "GetThemePartSize");
  Bind(themeApi.GetThemeBackgroundRegion, "GetThemeBackgroundRegion");
  Bind(themeApi.GetThemeColor, "GetThemeColor");
  Bind(themeApi.GetThemeMargins, "GetThemeMargins");
  Bind(themeApi.GetCurrentThemeName, "GetCurrentThemeName");
  Bind(themeApi.IsAppThemed, "IsAppThemed");
  Bind(themeApi.IsThemeActive, "IsThemeActive");
  Bind(themeApi.IsThemePartDefined, "IsThemePartDefined");
  return true;
}

void UnloadToolbarThemeApi() {
  if (themeLibrary == nullptr) return;
  FreeLibrary(themeLibrary);
  themeLibrary = nullptr;
  // Pointers into the freed library must not stay in the table.
  themeApi = {};
}

bool VisualStylesActive() {
  // The null tests come first because Load succeeds even when single functions are missing.
  return themeLibrary != nullptr && themeApi.IsAppThemed != nullptr && themeApi.IsThemeActive != nullptr &&
         themeApi.IsAppThemed() != FALSE && themeApi.IsThemeActive() != FALSE;
}
