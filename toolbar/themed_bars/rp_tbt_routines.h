// What the themed controls share: the two questions every themed control answers through its
// message dispatch (TBM_GETVIEWTYPE: its view type; TBM_GETEFFECTIVECOLOR: the colour it paints
// with, put into WParam with Result 1), the state flags of a themed item, the width of a menu's
// image column, a control's parent background and frame refreshes.
#pragma once

#include <memory>

#include "platform/classes/components/object.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"
#include "toolbar/themes/rp_tbt_theme.h"

class TCanvas;
class TComponent;
class TControl;
class TCustomImageList;
class TrpTBItemViewer;
class TrpTBView;

inline constexpr UINT TBM_GETVIEWTYPE = 1261, TBM_GETEFFECTIVECOLOR = 1262;

// State flags handed to a themed item's font and image events.
inline constexpr Integer isfDisabled = 1, isfHot = 2, isfPushed = 4, isfChecked = 8;

// 0 for no view, a view without owner or without host control; else the host's answer.
DWORD GetViewType(TrpTBView* View);
// Whether a viewer of View takes toolbar style whatever its own answer: a tool-box popup.
bool InToolBoxPopup(TrpTBView* View);
// The component's own answer; 0 for none or a component that is no control.
DWORD GetWinViewType(TComponent* Component);
// clBtnFace for none; the control's answer to TBM_GETEFFECTIVECOLOR when it gives one; else
// clBtnFace for an MDI frame form and the control's Color for anything else.
TColor GetEffectiveColor(TControl* Control);
// Paints what the control's parent shows behind Rect (control coordinates): the parent's own
// background erase, else a dock's background, else under visual styles a tab sheet's body, else
// the parent's effective colour; button face without a parent.
void DrawParentBackground(TControl* Control, HDC DC, const TRect& Rect);
// Has the window recompute and repaint its non-client area.
void RefreshNCArea(TControl* Control);
void RedrawFrame(TControl* Control);
Integer GetStateFlags(const TrpTBTItemDrawInfo& ItemInfo);
// The width of a menu's image column for Viewer: the images' proportions (16 x 16 without images)
// stretched to the row height of the view's font, the theme's menu-item margins included.
Integer GetPopupMargin(TrpTBItemViewer* Viewer);
// An integer metric of the current theme.
Integer ThemeMetric(Integer Index);
// The image side assumed where a view has no image list.
constexpr Integer kDefaultImageSide = 16;
// Draws an image through the current theme as an item would show it.  Flags: bit 0 disabled,
// bit 1 hot, bit 2 pushed, bit 3 checked; bits 8-11 the kind of view (0 toolbar, 1 dock panel,
// 2 status bar).
void DrawThemedImage(TCanvas* Canvas, const TRect& ARect, TCustomImageList* ImageList, Integer ImageIndex,
                     Integer Flags);

// A canvas lent to a theme on a DC it does not own (the DC is neither selected into nor freed).
class TDCCanvas {
 public:
  explicit TDCCanvas(HDC DC);
  ~TDCCanvas();
  TCanvas* operator->() const { return canvas_.get(); }
  TCanvas* get() const { return canvas_.get(); }

 private:
  std::unique_ptr<TCanvas, TObjectDeleter> canvas_;
};
