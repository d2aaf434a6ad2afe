// TrpTBTAluminumTheme, registered as "Aluminum": a brushed-metal look.  Toolbars, docks, dock
// panels and status bars carry a horizontal noise texture on fixed light greys, buttons and menu
// items are rounded rectangles with alpha-blended corners, captions a soft two-part gradient, and
// close crosses, chevrons and caption glyphs are engraved (a light copy below right, a dark copy
// above left, then the glyph).  Selection colours are tints of the system highlight; the greys
// are constants and do not follow the system colours.
//
// Colour fields are rebuilt only by RefreshColors (from the constructor and on every
// TSC_VIEWCHANGE); between refreshes they stay as they are.  Every field but DockColor and
// StatusBarColor is mapped to the nearest colour the screen shows.
#pragma once

#include <array>

#include "toolbar/themes/default/rp_tbt_default_theme.h"

class TCustomImageList;

// The three colours of one item state: its fill, its text and its frame (clNone: nothing).
struct TrpTBTAluminumColors {
  TColor Fill = clNone;
  TColor Text = clNone;
  TColor Frame = clNone;
};

// Which colour of a state a look-up answers.
enum TrpTBTAluminumColorPart : Integer { acpFill, acpText, acpFrame };

class TrpTBTAluminumTheme : public TrpTBTDefaultTheme {
  PR_CLASS(TrpTBTAluminumTheme, TrpTBTDefaultTheme)

 public:
  explicit TrpTBTAluminumTheme(const std::string& AName);
  ~TrpTBTAluminumTheme() override;

  void RefreshColors() override;

  TColor DockColor() const { return dockColor_; }
  TColor MenuBarColor() const { return menuBarColor_; }
  TColor ToolbarColor() const { return toolbarColor_; }
  TColor StatusBarColor() const { return statusBarColor_; }
  TColor PopupColor() const { return popupColor_; }
  TColor DockPanelColor() const { return dockPanelColor_; }
  TColor PopupFrameColor() const { return popupFrameColor_; }
  TColor SeparatorColor() const { return separatorColor_; }
  Integer TextureAmplitude() const { return textureAmplitude_; }
  // Index 0 normal, 1 disabled, 2 hot, 3 disabled and hot.
  const std::array<TrpTBTAluminumColors, 4>& MenuItemColors() const { return menuItemColors_; }
  // Index by item state: 0 normal, 1 disabled, 2 checked, 3 pushed, 4 hot, 5 disabled and hot,
  // 6 checked and hot, 7 popup parent.
  const std::array<TrpTBTAluminumColors, 8>& ItemStateColors() const { return itemStateColors_; }

  // A part of ItemStateColors of the item's state; on an opaque toolbar a missing fill is
  // ToolbarColor and the frame of a checked item clWindowFrame (else a missing one 0x9F9F9F).
  TColor GetStateColor(const TrpTBTItemDrawInfo& ItemInfo, TrpTBTAluminumColorPart Part) const;
  // MenuItemColors for a menu item as they are; otherwise GetStateColor's table, where on an
  // opaque toolbar a missing fill is ToolbarColor and a missing frame 0x9F9F9F.
  TColor GetItemColor(const TrpTBTItemDrawInfo& ItemInfo, TrpTBTAluminumColorPart Part) const;

  TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) override;
  TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  Integer GetPopupShadowKind() override { return 2; }
  void GetViewBorderSize(Integer ViewType, TPoint& Size) override;
  TColor GetViewColor(Integer ViewType) override;
  void DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                          TColor Color, bool Transparent, Integer ViewType) override;
  void DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, const std::string& Text,
                   UINT Format, bool Rotated) override;
  void DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                    const TrpTBTEditDrawInfo& EditInfo) override;
  void DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                      const TrpTBTEditButtonDrawInfo& ButtonInfo) override;
  void DrawDockBackground(TCanvas* Canvas, const TRect& ClientRect, const TRect& ARect, Integer Position) override;
  void DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTDockPanelDrawInfo& PanelInfo) override;
  void DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo) override;
  void DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                     TCustomImageList* ImageList, Integer ImageIndex) override;
  void DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                        Integer ButtonKind) override;
  void DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) override;
  void DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) override;
  void DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, bool Horizontal,
                     bool Inset) override;
  void DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTToolbarDrawInfo& ToolbarInfo) override;
  void DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer Reserved) override;
  void DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) override;
  Integer GetIntMetric(Integer Index) override;
  bool GetBoolMetric(Integer Index) override;

 private:
  // The fill a glyph is engraved on: the state's fill, else ToolbarColor.
  TColor EngravingBase(const TrpTBTItemDrawInfo& ItemInfo) const;
  // A close button of a toolbar, floating window or dock panel: rounded fill and frame of the
  // state's colours, then the engraved cross.
  void DrawCloseButton(HDC DC, const TRect& R, Integer State, Integer Radius) const;
  void DrawFloatingCaption(TCanvas* Canvas, const TrpTBTFloatingDrawInfo& FloatingInfo, TColor Edge);
  void DrawEditButtonFace(HDC DC, const TRect& F, const TrpTBTItemDrawInfo& ItemInfo, bool Pressed, bool Hot,
                          bool Top, bool Bottom) const;
  void DrawSpinButtons(HDC DC, const TRect& R, const TrpTBTItemDrawInfo& ItemInfo, Integer State) const;

  TColor dockColor_ = clNone;
  TColor menuBarColor_ = clNone;
  TColor toolbarColor_ = clNone;
  TColor statusBarColor_ = clNone;
  TColor popupColor_ = clNone;
  TColor dockPanelColor_ = clNone;
  TColor popupFrameColor_ = clNone;
  std::array<TrpTBTAluminumColors, 4> menuItemColors_{};
  std::array<TrpTBTAluminumColors, 8> itemStateColors_{};
  TColor separatorColor_ = clNone;
  Integer textureAmplitude_ = 12;
};

// The caption glyphs of the theme: loaded from the bitmap resource "RPTBTGLYPHS" (images 16
// pixels wide, white as the mask colour; 0 close, 2 minimise, 3 restore) by the first live
// theme and freed with the last; null while no theme is alive.  Without the resource the list
// stays empty and the glyphs paint nothing.
TCustomImageList* AluminumGlyphList();
// How many themes hold the list.
Integer AluminumGlyphRefCount();
