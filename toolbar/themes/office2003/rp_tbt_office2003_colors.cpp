// The Office 2003 colour schemes: which one the visual style names, the fixed palettes of the three
// named schemes, the colours blended from system colours, and the low-colour set.
#include <array>
#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_ux_themes.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

// Counted in characters, not bytes, as GetCurrentThemeName expects for each of its three buffers.
constexpr Integer kVisualStyleNameChars = 1024;

// Upper-cased ASCII of a visual-style name; other characters become '?', which no name matched
// here contains.
std::string UpperAsciiName(const WideChar* S) {
  std::string out;
  // Stops at the terminating zero, so S must have one.
  for (; *S != 0; ++S) {
    const WideChar c = *S;
    // The arithmetic maps only a to z and does not depend on the locale: 'l' - 'a' + 'A' gives
    // 'L'.
    out += c < 0x80 ? char(c >= u'a' && c <= u'z' ? c - u'a' + 'A' : c) : '?';
  }
  return out;
}

std::string ThemeFileNameOnly(const std::string& Path) {
  // Accepts either slash; a path without one is returned whole, and one that ends in a slash gives
  // an empty name.
  const size_t slash = Path.find_last_of("\\/");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Palette entry Sn of each named scheme: (R, G, B); S11 is not used by any scheme.
struct LunaRgb {
  BYTE r, g, b;
};
using LunaPalette = std::array<LunaRgb, 27>;
// The rows stand in the order of the scheme numbers 0, 1 and 2 from GetOffice2003ColorScheme.
// LunaPaletteColors picks entries by position, so an entry must not be moved or removed without
// changing the numbers there.
constexpr std::array<LunaPalette, 3> kLunaPalettes = {{
    {{{158, 190, 245}, {221, 236, 254}, {129, 169, 226}, {59, 97, 156}, {189, 213, 250}, {106, 140, 203},
      {241, 249, 255}, {39, 65, 118}, {255, 255, 255}, {169, 199, 240}, {127, 157, 185}, {0, 0, 0},
      {246, 246, 246}, {0, 45, 150}, {0, 0, 0}, {141, 141, 141}, {0, 0, 128}, {42, 102, 201}, {255, 213, 140},
      {255, 173, 85}, {254, 145, 78}, {255, 211, 142}, {255, 244, 204}, {255, 208, 145}, {227, 239, 255},
      {147, 181, 231}, {255, 238, 194}}},
    {{{215, 215, 229}, {243, 244, 250}, {153, 151, 181}, {124, 124, 148}, {229, 229, 239}, {110, 109, 143},
      {255, 255, 255}, {84, 84, 117}, {255, 255, 255}, {192, 192, 211}, {165, 172, 178}, {0, 0, 0},
      {253, 250, 255}, {124, 124, 148}, {0, 0, 0}, {141, 141, 141}, {75, 75, 111}, {122, 121, 153},
      {255, 213, 140}, {255, 173, 85}, {254, 145, 78}, {255, 211, 142}, {255, 244, 204}, {255, 208, 145},
      {232, 233, 241}, {186, 185, 205}, {255, 238, 194}}},
    {{{217, 217, 167}, {244, 247, 222}, {183, 198, 145}, {96, 128, 88}, {229, 231, 192}, {96, 128, 88},
      {244, 247, 222}, {81, 94, 51}, {255, 255, 255}, {197, 212, 159}, {164, 185, 127}, {0, 0, 0},
      {244, 244, 238}, {117, 141, 94}, {0, 0, 0}, {141, 141, 141}, {63, 93, 56}, {116, 134, 94},
      {255, 213, 140}, {255, 173, 85}, {254, 145, 78}, {255, 211, 142}, {255, 244, 204}, {255, 208, 145},
      {236, 240, 213}, {194, 206, 159}, {255, 238, 194}}},
}};

// The fields every colour scheme shares once the state colours' text, grey text and highlight
// (T, D, H) and the hot menu fill are known.
void SetOffice2003StateTables(TrpTBTOffice2003Colors& C, TColor T, TColor D, TColor H, TColor MenuHotFill) {
  // Reads PopupFrameColor, and further down PopupColor and both toolbar colours, so the caller
  // must set these first. Each row is text, then frame, in item-state order; clNone stands for no
  // frame.
  C.StateColors = {{{T, clNone}, {D, clNone}, {T, H}, {T, H}, {T, H}, {D, H}, {T, H}, {T, C.PopupFrameColor}}};
  // Each row is fill, text, frame. The last one is a greyed entry that is highlighted: it keeps
  // the popup's own colour as its fill and shows only the frame.
  C.MenuItemColors = {{{clNone, T, clNone}, {clNone, D, clNone}, {MenuHotFill, T, H}, {C.PopupColor, D, H}}};
  C.DockPanelColor = C.ToolbarColor1;
  C.StatusPaneColor = Blend(C.ToolbarColor2, clBlack, 90);
}

TrpTBTOffice2003Colors LunaPaletteColors(const LunaPalette& P) {
  // n must be below 27. RGB puts red in the lowest byte, so entry 16 of the first palette, {0, 0,
  // 128}, becomes 0x800000.
  const auto s = [&P](size_t n) { return TColor(RGB(P[n].r, P[n].g, P[n].b)); };
  TrpTBTOffice2003Colors c;
  c.DockColor = s(0);
  c.ToolbarColor1 = s(1);
  c.ToolbarColor2 = s(2);
  c.ToolbarShadowColor = s(3);
  c.ToolbarCornerColor = s(4);
  c.SeparatorColor1 = s(5);
  c.SeparatorColor2 = s(6);
  c.DragHandleColor1 = s(7);
  c.DragHandleColor2 = s(8);
  c.ButtonFaceColor = s(9);
  c.ButtonFrameColor = s(10);
  c.PopupColor = s(12);
  c.PopupFrameColor = s(13);
  c.FloatingBorderColor = s(17);
  c.CaptionColor = s(17);
  c.CaptionTextColor = clWhite;
  // Comes after the popup and toolbar colours because the tables are built from them.
  SetOffice2003StateTables(c, s(14), s(15), s(16), s(26));
  // Rows match those of StateColors, and each holds the two ends of a fill. Rows 3 and 6 share one
  // pair, as do rows 4 and 5.
  c.StateFills = {{{}, {}, {s(18), s(19)}, {s(20), s(21)}, {s(22), s(23)}, {s(22), s(23)}, {s(20), s(21)},
                   {s(24), s(25)}}};
  return c;
}

// Used when no named scheme applies. Nearly everything derives from system colours, so the look
// follows the user's settings; the separator's light side is fixed white.
TrpTBTOffice2003Colors SystemBlendedColors() {
  TrpTBTOffice2003Colors c;
  c.DockColor = clBtnFace;
  c.ToolbarColor1 = Blend(clBtnFace, clWindow, 23);
  c.ToolbarColor2 = Blend(clBtnFace, clWindow, 96);
  c.ToolbarShadowColor = Blend(clBtnFace, clWindow, 85);
  c.ToolbarCornerColor = Blend(clBtnFace, clWindow, 62);
  c.SeparatorColor1 = Blend(clBtnShadow, clWindow, 70);
  c.SeparatorColor2 = clWhite;
  c.DragHandleColor1 = Blend(clBtnShadow, clWindow, 75);
  c.DragHandleColor2 = clWindow;
  c.ButtonFaceColor = clBtnFace;
  c.ButtonFrameColor = clBtnShadow;
  c.PopupColor = Blend(clBtnFace, clWindow, 15);
  c.PopupFrameColor = Blend(clBtnText, clBtnShadow, 20);
  c.FloatingBorderColor = Blend(clBtnText, clBtnShadow, 15);
  c.CaptionColor = clBtnShadow;
  c.CaptionTextColor = clBtnHighlight;
  const TColor checked = Blend(clHighlight, Blend(clBtnFace, clWindow, 50), 10);
  const TColor pushed = Blend(clHighlight, clWindow, 50), hot = Blend(clHighlight, clWindow, 30);
  // The hot fill also serves as the fill of a highlighted menu entry, so the two match.
  SetOffice2003StateTables(c, clBtnText, clGrayText, clHighlight, hot);
  // Equal ends give a flat fill; only the last row has two different colours.
  c.StateFills = {{{}, {}, {checked, checked}, {pushed, pushed}, {hot, hot}, {hot, hot}, {pushed, pushed},
                   {Blend(clBtnFace, clWindow, 16), Blend(clBtnFace, clWindow, 42)}}};
  return c;
}

}  // namespace

// Returns 0 to 2 for the named schemes, which are also indexes into kLunaPalettes, and 3 whenever
// the style is off, cannot be read or is not recognised.
Integer GetOffice2003ColorScheme() {
  const TrpTBThemeApi& api = ToolbarThemeApi();
  // The function pointer may be null, so it is tested before the call below.
  if (!ThemeManager().UseVisualStyles || api.GetCurrentThemeName == nullptr) return 3;
  std::array<WideChar, kVisualStyleNameChars> file{}, color{}, size{};
  if (api.GetCurrentThemeName(file.data(), kVisualStyleNameChars, color.data(), kVisualStyleNameChars, size.data(),
                              kVisualStyleNameChars) != 0)
    return 3;
  // The size buffer needs no such ending because it is not read.
  file.back() = color.back() = 0;   // a provider filling a whole buffer still leaves a string
  // Only the file name counts, so the folder does not matter: C:\X\Luna.msstyles matches. The file
  // is checked before the colour name because another style could use the same colour name.
  if (ThemeFileNameOnly(UpperAsciiName(file.data())) != "LUNA.MSSTYLES") return 3;
  const std::string scheme = UpperAsciiName(color.data());
  if (scheme == "NORMALCOLOR") return 0;
  if (scheme == "METALLIC") return 1;
  return scheme == "HOMESTEAD" ? 2 : 3;
}

TrpTBTOffice2003Colors Office2003SchemeColors(Integer Scheme) {
  // The range test comes before the cast and the lookup; 3, a negative number or anything larger
  // gets the blended colours.
  return Scheme >= 0 && Scheme < 3 ? LunaPaletteColors(kLunaPalettes[size_t(Scheme)]) : SystemBlendedColors();
}

TrpTBTOffice2003Colors Office2003LowColors() {
  TrpTBTOffice2003Colors c;
  // Both toolbar colours are the same here, so a gradient between them comes out flat. This set
  // uses plain system colours without blending.
  c.DockColor = c.ToolbarColor1 = c.ToolbarColor2 = c.ButtonFaceColor = clBtnFace;
  c.ToolbarShadowColor = c.ToolbarCornerColor = c.SeparatorColor1 = c.ButtonFrameColor = clBtnShadow;
  c.FloatingBorderColor = c.CaptionColor = c.StatusPaneColor = clBtnShadow;
  c.SeparatorColor2 = c.DragHandleColor2 = c.CaptionTextColor = clBtnHighlight;
  c.DragHandleColor1 = c.PopupFrameColor = clBtnText;
  c.PopupColor = c.DockPanelColor = clWindow;
  // PopupColor, and PopupFrameColor for the table below, must already be set.
  c.MenuItemColors = {{{clNone, clWindowText, clNone}, {clNone, clGrayText, clNone},
                       {clWindow, clWindowText, clHighlight}, {c.PopupColor, clGrayText, clHighlight}}};
  c.StateColors = {{{clBtnText, clNone}, {clBtnShadow, clNone}, {clWindowText, clHighlight},
                    {clHighlightText, clHighlight}, {clWindowText, clHighlight}, {clBtnShadow, clHighlight},
                    {clHighlightText, clHighlight}, {clBtnText, c.PopupFrameColor}}};
  // Rows 3 and 6 are filled with clHighlight, which is why the same rows of StateColors use
  // clHighlightText; change them together.
  c.StateFills = {{{}, {}, {clWindow, clWindow}, {clHighlight, clHighlight}, {clWindow, clWindow},
                   {clWindow, clWindow}, {clHighlight, clHighlight}, {clBtnFace, clBtnFace}}};
  return c;
}

Integer Office2003MidWeight(Integer Scheme) {
  static constexpr std::array<Integer, 4> kWeights = {8, 8, 25, 15};
  // Unknown schemes share the weight 15 of scheme 3.
  return Scheme >= 0 && Scheme < 4 ? kWeights[size_t(Scheme)] : kWeights[3];
}
