// Scheme detection, the colour table, the computed colours and their resources.
#include "controls/foundation/graphics/kd_office11.h"

#include <algorithm>
#include <array>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11_paint.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/os/system/os_version.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/painting/window_dc.h"

#include "KDEXPANDBUTTON_MINUS.res.inc"
#include "KDEXPANDBUTTON_PLUS.res.inc"

using kdOffice11::MixColors;

// Zero until ComputeOffice11Colors first runs, then overwritten in place by each computation; a
// copy kept elsewhere goes stale after Office11ColorsRefresh.
TColor Office11Color00, Office11Color01, Office11Color02, Office11Color03, Office11Color12, Office11Color13,
    Office11Color14, Office11Color15, Office11Color16, Office11Color18, Office11Color21, Office11Color22,
    Office11Color23, Office11Color24, Office11Color25, Office11Color30, Office11Color31, Office11Color32,
    Office11Color33, Office11Color34, Office11Color35, Office11WhiteColor, Office11ShadowMixColor;
// Null unless the reference count holds them. Office11ColorsRefresh deletes and remakes them, so a
// caller must not keep a handle across a refresh.
HBRUSH Office11DotBrush = nullptr, Office11DotShadowBrush = nullptr;
HBITMAP Office11ExpandButtonMinus = nullptr, Office11ExpandButtonPlus = nullptr;

namespace {

// The entries of the scheme table that the system reads: index, then blue, olive, silver.
struct SchemeEntry {
  Byte index;
  std::array<TColor, 3> colors;
};

// Values are in TColor order, blue in the high byte and red in the low one: 0xFEECDD is red DD,
// green EC, blue FE. The indices have gaps, and SchemeColor answers black for a missing one.
constexpr SchemeEntry kSchemeTable[] = {
    {0, {0xFEECDD, 0xDEF7F4, 0xFAF4F3}},  {1, {0xE2A981, 0x91C6B7, 0xB59799}},
    {2, {0xF5BE9E, 0xA7D9D9, 0xE5D7D7}},  {3, {0xF9DAC3, 0xE4F0F2, 0xF7F3F3}},
    {4, {0x913500, 0x6B7760, 0x927476}},  {11, {0xE0A47B, 0x8FC4B5, 0xB09193}},
    {12, {0x764127, 0x335E51, 0x755454}}, {13, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {14, {0xCB8C6A, 0x588060, 0x8F6D6E}}, {15, {0xFFF9F1, 0xDEF7F4, 0xFFFFFF}},
    {16, {0xC9662A, 0x5E8674, 0x99797A}}, {18, {0x962D00, 0x5E8D75, 0x947C7C}},
    {21, {0x800000, 0x385D3F, 0x6F4B4B}}, {22, {0xCCF4FF, 0xCCF4FF, 0xCCF4FF}},
    {23, {0x91D0FF, 0x91D0FF, 0x91D0FF}}, {24, {0x8ED3FF, 0x8ED3FF, 0x8ED3FF}},
    {25, {0x4E91FE, 0x4E91FE, 0x4E91FE}}, {30, {0x000000, 0x000000, 0x000000}},
    {31, {0x8D8D8D, 0x8D8D8D, 0x8D8D8D}}, {32, {0xFBDABE, 0x91BAAF, 0xEBE5E5}},
    {33, {0x94E6FB, 0x94E6FB, 0x94E6FB}}, {34, {0xFADAC4, 0xE4F1F2, 0xF7F3F3}},
    {35, {0x962D00, 0x588060, 0x947C7C}},
};

// The colours computed per index: where each one is kept.
struct ComputedColor {
  Byte index;
  TColor* color;
};

// Each index here needs a row in kSchemeTable, or its variable turns black. Rows 4 and 11 have no
// variable; they serve only the shadow mix.
const ComputedColor kComputedColors[] = {
    {0, &Office11Color00},  {1, &Office11Color01},  {2, &Office11Color02},  {3, &Office11Color03},
    {12, &Office11Color12}, {13, &Office11Color13}, {14, &Office11Color14}, {15, &Office11Color15},
    {16, &Office11Color16}, {18, &Office11Color18}, {21, &Office11Color21}, {22, &Office11Color22},
    {23, &Office11Color23}, {24, &Office11Color24}, {25, &Office11Color25}, {30, &Office11Color30},
    {31, &Office11Color31}, {32, &Office11Color32}, {33, &Office11Color33}, {34, &Office11Color34},
    {35, &Office11Color35}};

// 0 for no known scheme, else 1 to 3, the one-based column of kSchemeTable.
Byte scheme = 0;
bool themeScheme = false;
Integer colorsRefCount = 0;

// Needs scheme in 1 to 3, because 0 would index before the first column; ComputeOffice11Colors
// takes this path only for a nonzero scheme.
TColor SchemeColor(Byte index) {
  for (const SchemeEntry& entry : kSchemeTable)
    if (entry.index == index) return entry.colors[std::size_t(scheme - 1)];
  return clBlack;
}

// Resolves a system colour constant to its present RGB value, so the stored colour does not follow
// later system changes until it is computed again.
TColor Rgb(TColor color) { return TColor(ColorToRGB(color)); }

void ComputeSchemeColors() {
  for (const ComputedColor& computed : kComputedColors) *computed.color = SchemeColor(computed.index);
  Office11WhiteColor = clWhite;
  // For the blue scheme, 0x913500 and 0xE0A47B mix to red 0 + 62, green 27 + 82 and blue 73 + 112,
  // that is RGB(62, 109, 185) before the match to the screen.
  Office11ShadowMixColor = MixColors(SchemeColor(4), SchemeColor(11), 50);
}

void ComputeClassicColors() {
  // The percentage belongs to the first colour: with a face channel of 240 and a window channel of
  // 255, 22 gives 53 + 199 = 252.
  Office11Color00 = MixColors(clBtnFace, clWindow, 22);
  Office11Color01 = MixColors(clBtnFace, clWindow, 96);
  Office11Color02 = Rgb(clBtnFace);
  Office11Color03 = MixColors(clBtnFace, clWindow, 20);
  Office11Color12 = MixColors(clBtnShadow, clWindow, 76);
  Office11Color13 = Rgb(clWindow);
  Office11Color14 = MixColors(clBtnShadow, clWindow, 70);
  Office11Color15 = clWhite;
  Office11Color16 = Rgb(clBtnShadow);
  Office11Color18 = Rgb(clBtnShadow);
  Office11Color21 = Rgb(clHighlight);
  Office11Color22 = GetNearestScreenColor(MixSystemColors(-2, 30, 72));
  // Copies the line above, so the order matters; Office11Color25 depends on Office11Color24 in the
  // same way.
  Office11Color23 = Office11Color22;
  Office11Color24 = GetNearestScreenColor(MixSystemColors(14, 44, 40));
  Office11Color25 = Office11Color24;
  Office11Color30 = Rgb(clBtnText);
  Office11Color31 = Rgb(clGrayText);
  Office11Color32 = Rgb(clBtnFace);
  Office11Color33 = MixSystemColors(41, 11, 48);
  Office11Color34 = Rgb(clBtnFace);
  Office11Color35 = Rgb(clBtnShadow);
  Office11WhiteColor = Rgb(clBtnHighlight);
  Office11ShadowMixColor = MixColors(clBtnShadow, clBtnFace, 50);
}

// Brushes take their colour when created, so the colours must be computed before this runs.
void CreateOffice11Resources() {
  Office11DotBrush = CreateSolidBrush(COLORREF(Office11Color12));
  Office11DotShadowBrush = CreateSolidBrush(COLORREF(Office11Color13));
  Office11ExpandButtonMinus = LoadBitmapA(nullptr, "KDEXPANDBUTTON_MINUS");
  Office11ExpandButtonPlus = LoadBitmapA(nullptr, "KDEXPANDBUTTON_PLUS");
}

template <class Handle>
void DeleteAndClear(Handle& handle) {
  if (handle != nullptr) DeleteObject(handle);
  // Clearing the handle makes a second destroy harmless.
  handle = nullptr;
}

void DestroyOffice11Resources() {
  DeleteAndClear(Office11DotBrush);
  DeleteAndClear(Office11DotShadowBrush);
  DeleteAndClear(Office11ExpandButtonMinus);
  DeleteAndClear(Office11ExpandButtonPlus);
}

// The name part of a path, "\" or "/" separated.
std::u16string_view FileNamePart(std::u16string_view path) {
  // "C:\Themes\Luna.msstyles" gives "Luna.msstyles"; a path ending in a separator gives an empty
  // name.
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::string Upper(std::u16string_view text) { return AnsiUpperCase(Utf16ToCp874(text)); }

// A negative weight can push a sum below 0 and rounding can push it above 255; a bare Byte cast
// would wrap, turning 256 into 0.
Byte ClampChannel(Integer value) { return Byte(std::clamp(value, 0, 255)); }

}  // namespace

Byte GetOffice11Scheme() { return scheme; }
bool IsOffice11ThemeScheme() { return themeScheme; }

Byte Office11SchemeOfThemeNames(std::u16string_view ThemeFileName, std::u16string_view ColorName,
                                DWORD MajorVersion) {
  // The file name counts only up to major version 5; from 6 on the colour name alone decides,
  // whatever the theme file.
  if (MajorVersion <= 5 && Upper(FileNamePart(ThemeFileName)) != "LUNA.MSSTYLES") return 0;
  const std::string color = Upper(ColorName);
  if (color == "NORMALCOLOR") return 1;
  if (color == "HOMESTEAD") return 2;
  if (color == "METALLIC") return 3;
  return 0;
}

Byte DetectOffice11Scheme() {
  if (!AreVisualStylesAvailable(0)) return 0;
  constexpr int kBufferChars = 1024;
  WideChar fileName[kBufferChars] = {}, colorName[kBufferChars] = {}, sizeName[kBufferChars] = {};
  if (kdUxTheme::GetCurrentThemeName(fileName, kBufferChars, colorName, kBufferChars, sizeName, kBufferChars) < 0)
    return 0;
  // Forces an end into both buffers, since their conversion to string views scans for the
  // terminator; sizeName is not read.
  fileName[kBufferChars - 1] = colorName[kBufferChars - 1] = u'\0';
  return Office11SchemeOfThemeNames(fileName, colorName, GetVersionEx().dwMajorVersion);
}

void ComputeOffice11Colors() {
  scheme = DetectOffice11Scheme();
  // Must follow the detection, as it and SchemeColor depend on the new scheme.
  themeScheme = AreVisualStylesAvailable(0) && scheme != 0;
  if (themeScheme) ComputeSchemeColors();
  else ComputeClassicColors();
}

// The first user computes the colours and makes the resources; later ones only raise the count.
// Each call needs one matching Office11ColorsRelease.
void Office11ColorsAddRef() {
  if (colorsRefCount == 0) {
    ComputeOffice11Colors();
    CreateOffice11Resources();
  }
  ++colorsRefCount;
}

void Office11ColorsRelease() {
  // The last release deletes brushes and bitmaps, but the colour variables keep their values. An
  // unmatched release would take the count to -1, and the next AddRef would then skip the
  // creation.
  if (--colorsRefCount == 0) DestroyOffice11Resources();
}

// Colours are recomputed even without users, resources only while someone holds them. The old
// handles are deleted first because creation overwrites the variables.
void Office11ColorsRefresh() {
  ComputeOffice11Colors();
  if (colorsRefCount != 0) {
    DestroyOffice11Resources();
    CreateOffice11Resources();
  }
}

// Answers the closest colour the screen can show, which matters on palette displays.
TColor GetNearestScreenColor(TColor Color) {
  const HDC screen = GetDC(nullptr);
  const COLORREF nearest = GetNearestColor(screen, COLORREF(Color));
  ReleaseDC(nullptr, screen);
  return TColor(nearest);
}

TColor kdOffice11::MixColors(TColor A, TColor B, Integer P) {
  const COLORREF a = ColorToRGB(A), b = ColorToRGB(B);
  // Both products are rounded separately, so the sum can pass the limit: 255 with 255 at 50
  // percent gives 128 + 128 = 256, which is capped to 255.
  const auto mix = [P](Byte x, Byte y) { return Byte(std::min(MulDiv(x, P, 100) + MulDiv(y, 100 - P, 100), 255)); };
  return GetNearestScreenColor(
      TColor(RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)))));
}

// Weights are percentages and may be negative: with -2, 30 and 72, channels of 240, 0 and 255 give
// -5 + 0 + 184 = 179.
TColor MixSystemColors(Integer FaceWeight, Integer HighlightWeight, Integer WindowWeight) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE), highlight = GetSysColor(COLOR_HIGHLIGHT),
                 window = GetSysColor(COLOR_WINDOW);
  // A pure black or white button face skips the mix and yields the plain highlight colour.
  if (face == RGB(0, 0, 0) || face == RGB(255, 255, 255)) return TColor(highlight);
  const auto mix = [&](Byte (*channel)(COLORREF)) {
    return ClampChannel(MulDiv(channel(face), FaceWeight, 100) + MulDiv(channel(highlight), HighlightWeight, 100) +
                        MulDiv(channel(window), WindowWeight, 100));
  };
  return TColor(RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue)));
}

// Brushes and bitmaps are made and deleted through the reference count above.
const Unit kdOffice11Unit = {"kdOffice11", BindGradientFill, FreeGradientFill};
