// The theme of the report library's bars, kept in the user settings (CreateIniStorage): the text
// "ThemeName" in section "ThemeInfo".  The saved theme is read once, when the first report toolbar
// is made; a theme chosen later through SetTheme is saved at once.  Each call opens the settings
// storage and frees it again.
#pragma once

#include <string>

class TrpThemeManager {
 public:
  TrpThemeManager() = delete;
  static std::string GetThemeName();
  // Makes the saved theme current (nothing without a saved name); writes nothing.
  static void LoadTheme();
  // Writes the current theme's name.
  static void SaveTheme();
  // Nothing when Name is the current theme's name (case counts); otherwise the theme becomes
  // current when one is registered under Name, and the current name is saved either way.
  static void SetTheme(const std::string& Name);
};
