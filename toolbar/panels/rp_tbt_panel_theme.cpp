/*
 * Answers the panels' theme questions through one process-wide table of function pointers, with a
 * local fall-back for a null entry. The forwarding functions read the table at each call, so a
 * hook installed later takes over from then on.
 */
#include "toolbar/panels/rp_tbt_panel_theme.h"

#include "platform/ui/controls/win_control.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

TrpTBTTheme* HeldDefaultTheme() {
  // Looked up once, on the first call that finds no CurrentTheme hook.
  static TrpTBTTheme* theme = GetTheme("Default");
  return theme;
}

}  // namespace

TrpTBTPanelThemeHooks& PanelThemeHooks() {
  static TrpTBTPanelThemeHooks hooks;
  return hooks;
}

TrpTBTTheme& PanelTheme() {
  const auto& hooks = PanelThemeHooks();
  return hooks.CurrentTheme != nullptr ? *hooks.CurrentTheme() : *HeldDefaultTheme();
}

void AddPanelThemeNotification(TControl* Control) {
  if (PanelThemeHooks().AddNotification != nullptr) PanelThemeHooks().AddNotification(Control);
}

void RemovePanelThemeNotification(TControl* Control) {
  if (PanelThemeHooks().RemoveNotification != nullptr) PanelThemeHooks().RemoveNotification(Control);
}

TColor PanelEffectiveColor(TControl* Control) {
  if (PanelThemeHooks().EffectiveColor != nullptr) return PanelThemeHooks().EffectiveColor(Control);
  if (Control == nullptr) return clBtnFace;
  // A chain of clNone controls recurses up to the root, whose null parent ends it with clBtnFace.
  return Control->Color() == clNone ? PanelEffectiveColor(Control->Parent()) : Control->Color();
}

void DrawPanelParentBackground(TControl* Control, HDC DC, const TRect& R) {
  if (PanelThemeHooks().DrawParentBackground != nullptr) return PanelThemeHooks().DrawParentBackground(Control, DC, R);
  FillRectColor(DC, R, PanelEffectiveColor(Control->Parent()));
}
