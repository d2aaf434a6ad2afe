/*
 * Turns TColor values into drawable COLORREFs and into text and back. One table of names serves
 * both directions, and the type information registers the same two lookups, so streamed properties
 * and direct string conversion agree on the names. Values without a name travel as hexadecimal
 * numbers.
 */
#include "platform/ui/graphics/colors.h"

#include <iterator>

#include "platform/classes/type_info/integer_idents.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/classic_look/sys_colors.h"

namespace {

// The first name of a value is the one ColorToIdent gives.
constexpr TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

}  // namespace

// System colours have 0xFF in the top byte and are therefore negative: clBtnFace, 0xFF00000F, asks
// GetSysColor for index 15. clNone and clDefault are positive and pass through unchanged.
COLORREF ColorToRGB(TColor Color) {
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return static_cast<COLORREF>(Color);
}

bool ColorToIdent(Integer Color, std::string& Ident) { return IntToIdent(Color, Ident, kColors); }

bool IdentToColor(std::string_view Ident, Integer& Color) { return IdentToInt(Ident, Color, kColors); }

std::string ColorToString(TColor Color) {
  std::string name;
  if (ColorToIdent(Color, name)) return name;
  // Eight digits with the "$" prefix that StringToColor reads back: 0x123456 gives "$00123456".
  return "$" + IntToHex(Color, 8);
}

TColor StringToColor(std::string_view S) {
  Integer color = 0;
  // Names are tried first; only text that is not in the table reaches StrToInt, whose error goes
  // to the caller.
  if (IdentToColor(S, color)) return color;
  return StrToInt(S);
}

const TTypeInfo* ColorTypeInfo() {
  static const TTypeInfo* info = [] {
    // A copy of the Integer information, so the colour names attach to TColor and not to every
    // Integer property. It is static because the registration and the callers keep using its
    // address; the initializer registers it once, on the first call.
    static TTypeInfo t = *TypeInfo<Integer>();
    t.Name = "TColor";
    RegisterIntegerConsts(&t, &IdentToColor, &ColorToIdent);
    return &t;
  }();
  return info;
}
