// TrpTBTOfficeXPTheme, registered as "OfficeXP": flat toolbars a little lighter than the button
// face, popup menus on a near-white background with a toolbar-coloured image column, hot,
// pressed and checked items filled with tints of the selection colour and framed in it, hot
// images raised by one pixel over a soft shadow, and popup borders open towards their opener.
// Every colour is derived from the system colours; a display of fewer than 12 bits per pixel
// takes plain system colours.  Its painting is in rp_tbt_officexp_drawing.cpp.
#pragma once

#include "toolbar/themes/rp_tbt_flat_parts.h"
#include "toolbar/themes/rp_tbt_theme.h"

// The instance's colours; on a colour display each mapped to the nearest colour the screen shows.
struct TrpTBTOfficeXPColors {
  TColor MenuBarColor = clNone;
  TColor ToolbarColor = clNone;
  TColor PopupColor = clNone;
  TColor DockPanelColor = clNone;
  TColor PopupFrameColor = clNone;
  // [0 active, 1 inactive window].
  std::array<TrpTBTFloatingColors, 2> FloatingColors{};
  std::array<TrpTBTFloatingColors, 2> DockPanelFloatingColors{};
  TrpTBTMenuColorTable MenuItemColors{};
  TrpTBTStateColorTable ItemStateColors{};
  TColor DragHandleColor = clNone;
  TColor MenuSeparatorColor = clNone;
  TColor ToolbarSeparatorColor = clNone;
  TColor ImageShadowColor = clNone;
  TColor StatusPaneColor = clNone;
};

// The caption glyphs of every instance (close 0, minimise 2, restore 3).
const TrpTBTGlyphStrip& OfficeXPGlyphList();

class TrpTBTOfficeXPTheme : public TrpTBTTheme {
  PR_CLASS(TrpTBTOfficeXPTheme, TrpTBTTheme)

 public:
  explicit TrpTBTOfficeXPTheme(const std::string& AName);
  ~TrpTBTOfficeXPTheme() override;

  virtual void RefreshColors();
  void ThemeMessage(TMessage& Message) override;
  const TrpTBTOfficeXPColors& Colors() const { return c_; }

  TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) override;
  TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  void GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) override;
  Integer GetPopupShadowKind() override { return 2; }
  void GetViewBorderSize(Integer ViewType, TPoint& Size) override;
  TColor GetViewColor(Integer ViewType) override;
  void GetViewMargins(Integer ViewType, TrpTBTMarginRec& Margins) override;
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

  // Part 0 fill, 1 text, 2 frame.
  TColor GetStateColor(const TrpTBTItemDrawInfo& Info, Integer Part) const;
  TColor GetItemColor(const TrpTBTItemDrawInfo& Info, Integer Part) const;

 private:
  // One drop-down button or spin half: the button face when it is pressed, hot or on an opaque
  // toolbar, else (on a toolbar) a window-coloured frame of Plain; answers where its arrow goes.
  TRect DrawEditButtonPart(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info, Integer State,
                           bool Pressed, const TRect& Plain);
  void DrawOfficeXPDragHandle(HDC DC, const TRect& Strip, const TrpTBTToolbarDrawInfo& ToolbarInfo, Integer S);

  TrpTBTOfficeXPColors c_;
};
