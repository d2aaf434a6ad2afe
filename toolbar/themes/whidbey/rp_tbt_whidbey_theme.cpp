/*
 * Derives the Whidbey theme's colours from the system colours and answers its metrics and margins.
 * A refresh first recomputes one gradient record shared by the whole process, then builds a
 * complete colour set from it, maps that to the screen and stores it in the instance. The
 * constructor runs such a refresh, so making a theme also renews the gradients that other
 * instances paint with. The glyph strip is shared in the same way.
 */
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"

#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/themes/rp_tbt_themes.h"

PR_IMPLEMENT_CLASS(TrpTBTWhidbeyTheme)

namespace {

// A local static is built on first use, so a theme made during start-up finds it ready.
TrpTBTWhidbeyGradients& WhidbeyGradientState() {
  static TrpTBTWhidbeyGradients gradients;
  return gradients;
}

// Lives to the end of the process: a list still held at exit is never freed after the drawing layer.
TrpTBTGlyphStrip& WhidbeyGlyphStrip() {
  static auto* strip = new TrpTBTGlyphStrip();
  return *strip;
}

// Each pair is a metric index and its value, as searched by GetIntMetric.
constexpr TrpTBTIntMetric kWhidbeyIntMetrics[] = {{10, 12}, {20, 8}, {21, 3}, {32, 3}, {33, 8}, {34, 3}, {35, 3},
                                                  {36, 2},  {37, 2}, {50, -1}, {60, 1}, {61, 2}, {62, 2}, {65, 14},
                                                  {66, 1}};

// The two gradient ends: the button face and the window colour, the lighter one the light end;
// ends less than 30 apart in luminance are pulled apart by that difference.
void RefreshWhidbeyGradients() {
  TrpTBTWhidbeyGradients& g = WhidbeyGradientState();
  g.GradientDark = TColor(ColorToRGB(clBtnFace));
  g.GradientLight = TColor(ColorToRGB(clWindow));
  if (Luminance(clWindow) < Luminance(clBtnFace)) std::swap(g.GradientDark, g.GradientLight);
  // With a light face of luminance 228 and a window of 240, d is 12 and the dark end is lowered by
  // 12, about doubling the gap. Equal luminances give 0 and change nothing.
  const Integer d = Luminance(clWindow) - Luminance(clBtnFace);
  if (d < 30) {
    if (IsDarkColor(g.GradientDark, 100)) g.GradientLight = AddToColor(g.GradientLight, -d);
    else g.GradientDark = AddToColor(g.GradientDark, -d);
  }
  // Copied after the ends are adjusted, so the dots are mixed from the same dark colour the
  // toolbar gradient shows.
  g.GripBaseColor = g.GradientDark;
  g.GripShadowColor = clBtnShadow;
  g.GripHighlightColor = clBtnHighlight;
  g.ToolbarEdgeColor = Blend(clBtnShadow, g.GradientDark, 95);
}

// Each entry is fill, text, frame. ToolbarColor, PopupColor and PopupFrameColor must already be
// set in c, because the contrasts are measured against them; s[0] comes first, as s[2] and s[7]
// reuse its text. X is the highlighted fill and Y the disabled text.
void RefreshWhidbeyItemColors(TrpTBTWhidbeyColors& c, TColor X, TColor Y) {
  auto& s = c.ItemStateColors;
  s[0] = {clNone, Contrasted(clBtnText, c.ToolbarColor, 180), clNone};
  s[1] = {clNone, Y, clNone};
  s[2] = {Contrasted(Blend(clHighlight, Blend(clBtnFace, clWindow, 50), 10), c.ToolbarColor, 5), s[0].Text,
          clHighlight};
  s[3] = {Blend(clHighlight, clWindow, 50), clHighlightText, Contrasted(clHighlight, c.ToolbarColor, 80)};
  s[4] = {X, Contrasted(clMenuText, X, 180), Contrasted(clHighlight, c.ToolbarColor, 100)};
  s[5] = {X, Y, clHighlight};
  const TColor f6 = Contrasted(Blend(clHighlight, clWindow, 40), c.ToolbarColor, 30);
  s[6] = {f6, Contrasted(clHighlightText, f6, 180), Contrasted(clHighlight, f6, 100)};
  s[7] = {Blend(clBtnFace, clWindow, 183), s[0].Text, c.PopupFrameColor};
  c.MenuItemColors = {TrpTBTItemColors{clNone, Contrasted(clWindowText, c.PopupColor, 180), clNone},
                      {clNone, Y, clNone},
                      s[4],
                      {c.PopupColor, Blend(clGrayText, clWindow, 70), clHighlight}};
}

}  // namespace

const TrpTBTWhidbeyGradients& WhidbeyGradients() { return WhidbeyGradientState(); }

TrpTBTWhidbeyTheme::TrpTBTWhidbeyTheme(const std::string& AName) : TrpTBTFlatTheme(AName, WhidbeyGlyphStrip()) {
  // During construction the call reaches this class's own version, so the instance has its colours
  // before anyone can draw with it.
  RefreshColors();
}

void TrpTBTWhidbeyTheme::RefreshColors() {
  RefreshWhidbeyGradients();
  const TrpTBTWhidbeyGradients& g = WhidbeyGradients();
  const TColor x = Blend(clHighlight, clWindow, 20), y = Blend(clBtnText, g.GradientLight, 50);
  TrpTBTWhidbeyColors c;
  c.MenuBarColor = c.ToolbarColor = Blend(g.GradientDark, g.GradientLight, 50);
  c.PopupColor = c.DockPanelColor = Blend(clBtnFace, clWindow, 143);
  c.PopupFrameColor = Contrasted(Blend(clBtnText, clBtnShadow, 20), c.PopupColor, 100);
  const TColor border = Contrasted(Blend(clBtnText, clBtnShadow, 15), c.ToolbarColor, 120);
  const TColor inactiveText = Contrasted(y, clBtnFace, 120);
  c.FloatingColors[0] = {TrpTBTFloatingColors{border, clBtnShadow, Contrasted(clBtnHighlight, clBtnShadow, 180)},
                         {border, clBtnFace, inactiveText}};
  c.FloatingColors[1] = {TrpTBTFloatingColors{clBtnShadow, clBtnFace, clBtnText}, {clBtnShadow, clBtnFace, inactiveText}};
  RefreshWhidbeyItemColors(c, x, y);
  c.MenuSeparatorColor = Contrasted(Blend(clBtnShadow, clWindow, 70), c.PopupColor, 50);
  c.SeparatorColor = Blend(clBtnShadow, clWindow, 70);
  c.StatusPaneColor = Contrasted(Blend(clWindow, clBtnFace, 30), clBtnFace, 30);
  // The cast maps only the inherited fields, so the two fields added by this theme need their own
  // calls, as would any further one. Mapping comes last because the blends and contrasts above
  // work on exact colours.
  MapToScreen(static_cast<TrpTBTFlatColors&>(c));
  MapToScreen(c.SeparatorColor);
  MapToScreen(c.FloatingColors);
  c_ = c;
}

void TrpTBTWhidbeyTheme::GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) { Margins = FlatPartMargins(Kind, 3); }

Integer TrpTBTWhidbeyTheme::GetIntMetric(Integer Index) { return LookUpIntMetric(kWhidbeyIntMetrics, Index); }

bool TrpTBTWhidbeyTheme::GetBoolMetric(Integer Index) {
  return Index == OverlapToolbarItems || Index == ThemedDockBackground || Index == SolidToolbarNCArea ||
         Index == NoDockBackgroundOnToolbars;
}

// The glyph list is the unit's; the drawing file reaches it through this.
const TrpTBTGlyphStrip& WhidbeyGlyphList() { return WhidbeyGlyphStrip(); }
