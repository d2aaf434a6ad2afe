#include "report/toolbar/rp_theme_manager.h"

#include "report/core/settings/rp_ini_storage.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"

namespace {

constexpr const char* kThemeSection = "ThemeInfo";
constexpr const char* kThemeKey = "ThemeName";

}  // namespace

std::string TrpThemeManager::GetThemeName() { return ActiveThemeName(); }

void TrpThemeManager::LoadTheme() {
  const std::string name = CreateIniStorage()->ReadString(kThemeSection, kThemeKey, "");
  // Loading is not setting: the name is the saved one already, and the settings file is not
  // written at every start.
  if (!name.empty() && name != GetThemeName()) SetCurrentTheme(name);
}

void TrpThemeManager::SaveTheme() { CreateIniStorage()->WriteString(kThemeSection, kThemeKey, GetThemeName()); }

void TrpThemeManager::SetTheme(const std::string& Name) {
  if (Name == GetThemeName()) return;
  SetCurrentTheme(Name);
  SaveTheme();
}
