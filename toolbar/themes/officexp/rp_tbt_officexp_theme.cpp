/*
 * Builds the colour set that the Office XP painting code reads and answers the theme's metric
 * queries. The constructor hands the shared glyph strip to the flat base theme and then fills the
 * colours through RefreshColors, which picks one of two builders by the theme manager's
 * LowColorDisplay flag. The low-colour builder uses system colours as they are. The other blends
 * them and adjusts them for contrast in dependency order, toolbar and popup backgrounds first, and
 * maps the results to the screen last.
 */
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"

#include "platform/classes/type_info/publisher.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/themes/rp_tbt_themes.h"

PR_IMPLEMENT_CLASS(TrpTBTOfficeXPTheme)

namespace {

// Lives to the end of the process: a list still held at exit is never freed after the drawing layer.
TrpTBTGlyphStrip& OfficeXPGlyphStrip() {
  static auto* strip = new TrpTBTGlyphStrip();
  return *strip;
}

// Pairs of metric index and value, searched by GetIntMetric; index 10, for example, answers 12.
constexpr TrpTBTIntMetric kOfficeXPIntMetrics[] = {{10, 12}, {20, 8}, {21, 3}, {32, 5}, {33, 3}, {34, 3}, {35, 3},
                                                   {36, 2},  {37, 2}, {50, 6}, {60, 1}, {61, 2}, {62, 2}, {65, 14},
                                                   {66, 1}};

// Plain system colours for displays of fewer than 12 bits per pixel.
TrpTBTOfficeXPColors LowColorOfficeXPColors() {
  TrpTBTOfficeXPColors c;
  c.MenuBarColor = clBtnFace;
  c.ToolbarColor = clBtnFace;
  c.PopupColor = c.DockPanelColor = clWindow;
  c.PopupFrameColor = clBtnText;
  // The active and inactive entries are the same here and in the dock panel set, so focus does not
  // change a floating window's colours in this mode.
  c.FloatingColors = {TrpTBTFloatingColors{clBtnShadow, clBtnShadow, clBtnHighlight},
                      {clBtnShadow, clBtnShadow, clBtnHighlight}};
  c.DockPanelFloatingColors = {TrpTBTFloatingColors{clBtnShadow, clBtnFace, clBtnText},
                               {clBtnShadow, clBtnFace, clBtnText}};
  // Each row is fill, text, frame. The last row reads PopupFrameColor, which therefore has to be
  // set above.
  c.ItemStateColors = {TrpTBTItemColors{clNone, clBtnText, clNone},
                       {clNone, clBtnShadow, clNone},
                       {clWindow, clWindowText, clHighlight},
                       {clHighlight, clHighlightText, clHighlight},
                       {clWindow, clWindowText, clHighlight},
                       {clWindow, clBtnShadow, clHighlight},
                       {clHighlight, clHighlightText, clHighlight},
                       {clBtnFace, clBtnText, c.PopupFrameColor}};
  c.MenuItemColors = {TrpTBTItemColors{clNone, clWindowText, clNone},
                      {clNone, clGrayText, clNone},
                      {clWindow, clWindowText, clHighlight},
                      {clWindow, clGrayText, clHighlight}};
  c.DragHandleColor = clBtnText;
  c.ImageShadowColor = clBtnFace;
  c.ToolbarSeparatorColor = c.MenuSeparatorColor = clBtnShadow;
  c.StatusPaneColor = clBtnShadow;
  return c;
}

// Fills the item and menu tables from H, the hot fill, and S, the base of the disabled text.
// ToolbarColor, PopupColor and PopupFrameColor must already be set in c, because text and frames
// are contrasted against them or copied from them.
void OfficeXPStateColors(TrpTBTOfficeXPColors& c, TColor H, TColor S) {
  auto& s = c.ItemStateColors;
  const TColor tb = c.ToolbarColor;
  // This text colour is reused by rows 2 and 7, so row 0 has to come first.
  s[0] = {clNone, Contrasted(clBtnText, tb, 180), clNone};
  s[1] = {clNone, Contrasted(S, tb, 80), clNone};
  s[2] = {Contrasted(Blend(clHighlight, Blend(clBtnFace, clWindow, 50), 10), tb, 5), s[0].Text, clHighlight};
  s[3] = {Blend(clHighlight, clWindow, 50), clHighlightText, clHighlight};
  s[4] = {H, Contrasted(clMenuText, H, 180), Contrasted(clHighlight, tb, 100)};
  s[5] = {H, S, clHighlight};
  // The fill is worked out on its own because both the text and the frame of this row are
  // contrasted against it.
  const TColor f6 = Contrasted(Blend(clHighlight, clWindow, 50), tb, 30);
  s[6] = {f6, Contrasted(clHighlightText, f6, 180), Contrasted(clHighlight, f6, 100)};
  s[7] = {tb, s[0].Text, c.PopupFrameColor};
  // Row 2 is the hot button row itself, so hot menu items and hot buttons match. Row 3 fills with
  // the popup's own colour, so a highlighted disabled item stands out only by its frame.
  c.MenuItemColors = {TrpTBTItemColors{clNone, Contrasted(clWindowText, c.PopupColor, 180), clNone},
                      {clNone, Contrasted(Blend(clGrayText, clWindow, 70), c.PopupColor, 80), clNone},
                      s[4],
                      {c.PopupColor, Blend(clGrayText, clWindow, 70), clHighlight}};
}

TrpTBTOfficeXPColors ColorOfficeXPColors() {
  TrpTBTOfficeXPColors c;
  c.MenuBarColor = clBtnFace;
  // The two backgrounds come first, since nearly every colour below is contrasted against one of
  // them.
  c.ToolbarColor = Blend(clWindow, clBtnFace, 165);
  c.PopupColor = c.DockPanelColor = Blend(clBtnFace, clWindow, 143);
  c.PopupFrameColor = Contrasted(Blend(clBtnText, clBtnShadow, 20), c.PopupColor, 100);
  const TColor h = Contrasted(Blend(clHighlight, clWindow, 30), c.ToolbarColor, 50);
  const TColor s = Blend(clBtnShadow, clWindow, 90);
  const TColor border = Contrasted(Blend(clBtnText, clBtnShadow, 15), c.ToolbarColor, 120);
  const TColor inactiveText = Contrasted(s, clBtnFace, 120);
  c.FloatingColors = {TrpTBTFloatingColors{border, clBtnShadow, Contrasted(clBtnHighlight, clBtnShadow, 180)},
                      {border, clBtnFace, inactiveText}};
  c.DockPanelFloatingColors = {TrpTBTFloatingColors{clBtnShadow, clBtnFace, clBtnText},
                               {clBtnShadow, clBtnFace, inactiveText}};
  OfficeXPStateColors(c, h, s);
  c.DragHandleColor = Contrasted(Blend(clBtnShadow, clWindow, 75), c.ToolbarColor, 85);
  c.ImageShadowColor = Blend(TColor(RGB(0, 0, 0)), h, 25);
  c.ToolbarSeparatorColor = c.MenuSeparatorColor = Contrasted(Blend(clBtnShadow, clWindow, 70), c.ToolbarColor, 50);
  c.StatusPaneColor = Contrasted(Blend(clWindow, clBtnFace, 30), clBtnFace, 30);
  // Mapping comes last so that blending and contrast work on unmapped colours. The cast selects
  // the overload for the base structure; the single colours and floating sets after it need calls
  // of their own.
  MapToScreen(static_cast<TrpTBTFlatColors&>(c));
  for (TColor* single : {&c.DragHandleColor, &c.ToolbarSeparatorColor, &c.ImageShadowColor}) MapToScreen(*single);
  MapToScreen(c.FloatingColors);
  MapToScreen(c.DockPanelFloatingColors);
  return c;
}

}  // namespace

const TrpTBTGlyphStrip& OfficeXPGlyphList() { return OfficeXPGlyphStrip(); }

TrpTBTOfficeXPTheme::TrpTBTOfficeXPTheme(const std::string& AName) : TrpTBTFlatTheme(AName, OfficeXPGlyphStrip()) {
  // Fills c_ before anything can be painted. Called from a constructor, this runs the version of
  // this class even if a derived theme overrides it.
  RefreshColors();
}

void TrpTBTOfficeXPTheme::RefreshColors() {
  // The whole structure is replaced, so no colour of the previous display mode survives a switch.
  c_ = ThemeManager().LowColorDisplay ? LowColorOfficeXPColors() : ColorOfficeXPColors();
}

void TrpTBTOfficeXPTheme::GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) { Margins = FlatPartMargins(Kind, 1); }

Integer TrpTBTOfficeXPTheme::GetIntMetric(Integer Index) { return LookUpIntMetric(kOfficeXPIntMetrics, Index); }

bool TrpTBTOfficeXPTheme::GetBoolMetric(Integer Index) {
  // Any index other than these three answers false.
  return Index == OverlapToolbarItems || Index == MenuEditFullWidth || Index == NoDockBackgroundOnToolbars;
}
