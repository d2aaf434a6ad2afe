// TrpTBTFlatTheme: the base of the flat themes ("Whidbey", "OfficeXP").  It answers the colour
// queries from the colour fields both share (TrpTBTFlatColors) and draws the steps both draw
// alike; each theme keeps its own colour record (derived from TrpTBTFlatColors), its glyph strip
// and the painting that differs.
#pragma once

#include "toolbar/themes/flat/rp_tbt_flat_parts.h"
#include "toolbar/themes/rp_tbt_theme.h"

// The colour fields of every flat theme.
struct TrpTBTFlatColors {
  TColor MenuBarColor = clNone;
  TColor ToolbarColor = clNone;
  TColor PopupColor = clNone;
  TColor DockPanelColor = clNone;
  TColor PopupFrameColor = clNone;
  TrpTBTMenuColorTable MenuItemColors{};
  TrpTBTStateColorTable ItemStateColors{};
  TColor MenuSeparatorColor = clNone;
  TColor StatusPaneColor = clNone;
};
// Each shared field mapped to the nearest colour the screen shows (clNone stays).
void MapToScreen(TrpTBTFlatColors& C);

class TrpTBTFlatTheme : public TrpTBTTheme {
  PR_CLASS(TrpTBTFlatTheme, TrpTBTTheme)

 public:
  // Acquires Glyphs and listens to the theme manager until destroyed; the derived constructor
  // then calls RefreshColors.
  TrpTBTFlatTheme(const std::string& AName, TrpTBTGlyphStrip& Glyphs);
  ~TrpTBTFlatTheme() override;

  // Rebuilds the colours from the system colours (on every view change).
  virtual void RefreshColors() = 0;
  void ThemeMessage(TMessage& Message) override;

  TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) override;
  TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  Integer GetPopupShadowKind() override { return 2; }
  void GetViewBorderSize(Integer ViewType, TPoint& Size) override;
  TColor GetViewColor(Integer ViewType) override;
  void GetViewMargins(Integer ViewType, TrpTBTMarginRec& Margins) override;
  void DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, const std::string& Text,
                   UINT Format, bool Rotated) override;
  void DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) override;
  void DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer Reserved) override;
  void DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) override;

  // Part 0 fill, 1 text, 2 frame.
  TColor GetStateColor(const TrpTBTItemDrawInfo& Info, Integer Part) const;
  TColor GetItemColor(const TrpTBTItemDrawInfo& Info, Integer Part) const;

 protected:
  virtual const TrpTBTFlatColors& FlatColors() const = 0;
  // Where the chevron's 8 x 5 pattern (5 x 8 on a vertical item) goes on a button in ARect.
  virtual TRect ChevronGlyphRect(const TRect& ARect, bool Vertical) const = 0;
  // The size grip's four line-colour sequences (see DrawFlatStatusBarPart).
  virtual std::array<std::span<const TColor>, 4> GripSequences() const = 0;
  const TrpTBTGlyphStrip& Glyphs() const { return glyphs_; }
  // The glyph of a window button (kind 0 close, 1 minimise, 3 restore; 2 maximise has none)
  // centred in ARect in the item's text colour; RoundX 1 rounds its left edge up.
  void DrawWindowGlyph(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, Integer ButtonKind,
                       Integer RoundX) const;
  // A dock panel's caption bar Bar (its background drawn): the close button square of side
  // Caption - 1 at its end when shown, then the caption 4 pixels in from both ends, across or
  // (rotated) down the side as the panel says.
  void DrawPanelCaptionBar(TCanvas* Canvas, TRect Bar, const TrpTBTDockPanelDrawInfo& PanelInfo, Integer Caption,
                           bool RaiseCross, UINT TextFormat, TColor TextColor) const;
  // An edit item's right button (none when RightButtonWidth is 0): inside the edit frame, at its
  // right end.
  void DrawEditRightButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                           const TrpTBTEditDrawInfo& EditInfo);
  // The close button square of a toolbar or dock panel in the item-state colours of CloseButtonState.
  void DrawStateCloseButton(HDC DC, const TRect& Square, Integer CloseButtonState, bool RaiseCross) const;

 private:
  TrpTBTGlyphStrip& glyphs_;
};
