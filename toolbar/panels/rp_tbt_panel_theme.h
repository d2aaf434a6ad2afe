// What the panel controls ask of the themed layer: the current theme, the registration for the
// theme-change notification (message 1338), a control's effective colour and the painting of a
// parent's background behind a see-through control.  The panels stand on the theme interface
// alone; the themed layer plugs its own services in through PanelThemeHooks.  Each hook left
// empty has a plain fall-back:
// - CurrentTheme: the "Default" theme, acquired on first use and held for the rest of the run;
// - AddNotification / RemoveNotification: nothing (no notifications are sent);
// - EffectiveColor: clBtnFace without a control, else the control's Color, a clNone colour
//   replaced by the parent's effective colour;
// - DrawParentBackground: the rectangle filled with the parent's effective colour.
// Interface thread only.
#pragma once

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

class TControl;
class TrpTBTTheme;

// Sent to every registered control after a theme switch (WParam 1, 2, 3 in this order).
inline constexpr UINT TBT_THEMENOTIFY = 1338;

struct TrpTBTPanelThemeHooks {
  TrpTBTTheme* (*CurrentTheme)() = nullptr;
  void (*AddNotification)(TControl* Control) = nullptr;
  void (*RemoveNotification)(TControl* Control) = nullptr;
  TColor (*EffectiveColor)(TControl* Control) = nullptr;
  void (*DrawParentBackground)(TControl* Control, HDC DC, const TRect& R) = nullptr;
};

TrpTBTPanelThemeHooks& PanelThemeHooks();

TrpTBTTheme& PanelTheme();
void AddPanelThemeNotification(TControl* Control);
void RemovePanelThemeNotification(TControl* Control);
TColor PanelEffectiveColor(TControl* Control);
void DrawPanelParentBackground(TControl* Control, HDC DC, const TRect& R);
