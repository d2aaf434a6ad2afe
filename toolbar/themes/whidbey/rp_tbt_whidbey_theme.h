// TrpTBTWhidbeyTheme, registered as "Whidbey": flat buttons framed in the highlight colour, a
// light-to-dark gradient across every docked toolbar and from left to right across docks, menus
// with a gradient image column, and embossed seven-pixel dots in the drag handles.  Every colour
// is derived from the system colours when the theme is made and on each view change; there is no
// separate low-colour palette.  Its painting is in rp_tbt_whidbey_drawing.cpp.
#pragma once

#include "toolbar/themes/flat/rp_tbt_flat_theme.h"

// The instance's colours, each mapped to the nearest colour the screen shows (clNone stays).
struct TrpTBTWhidbeyColors : TrpTBTFlatColors {
  // [0 toolbar, 1 dock panel][0 active, 1 inactive].
  std::array<std::array<TrpTBTFloatingColors, 2>, 2> FloatingColors{};
  TColor SeparatorColor = clNone;
};

// The unit's gradient ends and drag-handle bases, shared by every instance: the values of the last
// refresh of any instance, not mapped to screen colours.
struct TrpTBTWhidbeyGradients {
  TColor GradientDark = clNone;
  TColor GradientLight = clNone;
  TColor GripBaseColor = clNone;
  TColor GripShadowColor = clNone;
  TColor GripHighlightColor = clNone;
  TColor ToolbarEdgeColor = clNone;
};
const TrpTBTWhidbeyGradients& WhidbeyGradients();
// The caption glyphs of every instance (close 0, minimise 2, restore 3).
const TrpTBTGlyphStrip& WhidbeyGlyphList();

class TrpTBTWhidbeyTheme : public TrpTBTFlatTheme {
  PR_CLASS(TrpTBTWhidbeyTheme, TrpTBTFlatTheme)

 public:
  explicit TrpTBTWhidbeyTheme(const std::string& AName);

  void RefreshColors() override;
  const TrpTBTWhidbeyColors& Colors() const { return c_; }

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
  // One edit button (or spin half) in R: the pressed or hot button face, then the frame; answers
  // where its arrow goes.
  TRect DrawEditButtonPart(TCanvas* Canvas, TRect R, const TrpTBTItemDrawInfo& Info, Integer State, bool Pressed,
                           bool LowerHalf);
  void DrawDockedToolbarBorder(TCanvas* Canvas, const TRect& R, bool Vertical);

  TrpTBTWhidbeyColors c_;
};
