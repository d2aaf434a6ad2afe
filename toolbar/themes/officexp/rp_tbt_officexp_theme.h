// TrpTBTOfficeXPTheme, registered as "OfficeXP": flat toolbars a little lighter than the button
// face, popup menus on a near-white background with a toolbar-coloured image column, hot,
// pressed and checked items filled with tints of the selection colour and framed in it, hot
// images raised by one pixel over a soft shadow, and popup borders open towards their opener.
// Every colour is derived from the system colours; a display of fewer than 12 bits per pixel
// takes plain system colours.  Its painting is in rp_tbt_officexp_drawing.cpp.
#pragma once

#include "toolbar/themes/flat/rp_tbt_flat_theme.h"

// The instance's colours; on a colour display each mapped to the nearest colour the screen shows.
struct TrpTBTOfficeXPColors : TrpTBTFlatColors {
  // [0 active, 1 inactive window].
  std::array<TrpTBTFloatingColors, 2> FloatingColors{};
  std::array<TrpTBTFloatingColors, 2> DockPanelFloatingColors{};
  TColor DragHandleColor = clNone;
  TColor ToolbarSeparatorColor = clNone;
  TColor ImageShadowColor = clNone;
};

// The caption glyphs of every instance (close 0, minimise 2, restore 3).
const TrpTBTGlyphStrip& OfficeXPGlyphList();

class TrpTBTOfficeXPTheme : public TrpTBTFlatTheme {
  PR_CLASS(TrpTBTOfficeXPTheme, TrpTBTFlatTheme)

 public:
  explicit TrpTBTOfficeXPTheme(const std::string& AName);

  void RefreshColors() override;
  const TrpTBTOfficeXPColors& Colors() const { return c_; }

  void GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) override;
  void DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                          TColor Color, bool Transparent, Integer ViewType) override;
  void DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                    const TrpTBTEditDrawInfo& EditInfo) override;
  void DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                      const TrpTBTEditButtonDrawInfo& ButtonInfo) override;
  void DrawDockBackground(TCanvas* Canvas, const TRect& ClientRect, const TRect& ARect, Integer Position) override;
  void DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTDockPanelDrawInfo& PanelInfo) override;
  void DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo) override;
  void DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                     TCustomImageList* ImageList, Integer ImageIndex) override;
  void DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                        Integer ButtonKind) override;
  void DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) override;
  void DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, bool Horizontal,
                     bool Inset) override;
  void DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTToolbarDrawInfo& ToolbarInfo) override;
  Integer GetIntMetric(Integer Index) override;
  bool GetBoolMetric(Integer Index) override;

 protected:
  const TrpTBTFlatColors& FlatColors() const override { return c_; }
  TRect ChevronGlyphRect(const TRect& ARect, bool Vertical) const override;
  std::array<std::span<const TColor>, 4> GripSequences() const override;

 private:
  // One drop-down button or spin half: the button face when it is pressed, hot or on an opaque
  // toolbar, else (on a toolbar) a window-coloured frame of Plain; answers where its arrow goes.
  TRect DrawEditButtonPart(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info, Integer State,
                           bool Pressed, const TRect& Plain);
  void DrawOfficeXPDragHandle(HDC DC, const TRect& Strip, const TrpTBTToolbarDrawInfo& ToolbarInfo, Integer S);

  TrpTBTOfficeXPColors c_;
};
