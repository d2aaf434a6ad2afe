// The theme-change broadcaster: it holds the current drawing theme (acquired from the theme
// registry, one reference), keeps the list of themed controls that asked to hear of theme changes
// and hands each of them TBM_THEMECHANGE through its message dispatch, in list order:
//   - a theme switch (SetTheme, also to the theme already current) sends WParam 1, 2, 3 with
//     LParam 1;
//   - every message of the theme manager (TBT_THEMECHANGE) is relayed with its WParam and LParam 0.
// The start-up unit (rpTBTUnit) registers "Default" when nothing has, makes the broadcaster with it
// and then makes "Office2003" current when a theme of that name is registered; list it after the
// unit that registers the themes (rpTBTThemesUnit).
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "toolbar/themes/rp_tbt_theme.h"

class TControl;

// The theme notification themed controls receive; WParam as TBT_THEMECHANGE's.
inline constexpr UINT TBM_THEMECHANGE = 1338;

class TrpTBTNexus : public TrpTBTThemeListener {
 public:
  explicit TrpTBTNexus(const std::string& DefaultThemeName);
  ~TrpTBTNexus();
  TrpTBTNexus(const TrpTBTNexus&) = delete;
  TrpTBTNexus& operator=(const TrpTBTNexus&) = delete;

  // A control listed already is not listed twice.
  void AddNotifie(TControl* Control);
  void RemoveNotifie(TControl* Control);
  // A control may leave the list while it is told; the others are still told once each.
  void Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam);
  // Nothing happens for an unregistered name.
  void SetTheme(const std::string& Name);
  std::string GetThemeName() const;
  void ThemeMessage(TMessage& Message) override;

 private:
  std::vector<TControl*> notifies_;
};

// The theme every themed control paints through now; asked before start-up, it starts the theme
// units itself.
TrpTBTTheme* CurrentTheme();
// The broadcaster; null before start-up and after shutdown.
TrpTBTNexus* ThemeNexus();
void SetCurrentTheme(const std::string& Name);
std::string ActiveThemeName();
// Register or unregister a control with the broadcaster; registering starts the themed layer as
// CurrentTheme does, so the first control made hears every later switch.
void AddThemeNotification(TControl* Control);
void RemoveThemeNotification(TControl* Control);

extern const Unit rpTBTUnit;
