/*
 * Works out the small values on which measuring and painting a label must agree: text flags,
 * angle, extra pixels and blended colours. The functions keep no state of their own.
 * SetRotatedCanvasFont is the one with a lasting effect, since it leaves the canvas with another
 * font; a caller that borrows the canvas has to save and restore it, as CalculateContentSize does.
 */
#include "controls/edit_controls/label/kx_label_routines.h"

#include "controls/foundation/graphics/kx_text_flags.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

Integer ClampedRectWidth(const TRect& R) { return R.Right > R.Left ? R.Right - R.Left : 0; }

Integer ClampedRectHeight(const TRect& R) { return R.Bottom > R.Top ? R.Bottom - R.Top : 0; }

UINT CalculateLabelTextFlags(UINT ABase, TAlignment AHorizontal, TkxEditVertAlignment AVertical, bool AShowPrefix,
                             bool ADrawTextSet, Integer ATabCount, bool AWordWrap, bool AEndEllipsis) {
  // By taLeftJustify, taRightJustify, taCenter and by taTopJustify, taBottomJustify, taVCenter.
  static constexpr UINT kDrawTextHorizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static constexpr UINT kCanvasHorizontal[] = {tfAlignLeft, tfAlignRight, tfAlignHCenter};
  static constexpr UINT kDrawTextVertical[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
  static constexpr UINT kCanvasVertical[] = {tfAlignTop, tfAlignBottom, tfAlignVCenter};
  // The mask drops the top bit, so 0x82 counts as 2, the centre. A value of 3 or more adds no flag
  // and never indexes the tables.
  const std::size_t horizontal = std::size_t(Byte(AHorizontal) & 0x7F);
  UINT flags = ABase;
  if (horizontal < 3) flags |= ADrawTextSet ? kDrawTextHorizontal[horizontal] : kCanvasHorizontal[horizontal];
  if (std::size_t(AVertical) < 3)
    flags |= ADrawTextSet ? kDrawTextVertical[AVertical] : kCanvasVertical[AVertical];
  // The two flag sets treat prefixes in opposite ways: DrawText interprets "&" unless told not to,
  // while the canvas flags have to ask for it.
  if (ADrawTextSet) {
    if (!AShowPrefix) flags |= DT_NOPREFIX;
    if (AWordWrap) flags |= DT_WORDBREAK;
    if (AEndEllipsis) flags |= DT_END_ELLIPSIS;
    if (ATabCount > 0) flags |= DT_EXPANDTABS | DT_TABSTOP;
  } else {
    if (AShowPrefix) flags |= tfShowPrefix;
    if (AWordWrap) flags |= tfWordBreak;
    if (AEndEllipsis) flags |= tfEndEllipsis;
    if (ATabCount > 0) flags |= tfExpandTabs;
  }
  return flags;
}

Integer NormalizeLabelAngle(Integer AAngle) {
  // The remainder takes the sign of the dividend: 725 gives 5, while -90 stays -90 and needs the
  // added 360 to become 270.
  const Integer angle = AAngle % 360;
  return angle < 0 ? angle + 360 : angle;
}

bool SetRotatedCanvasFont(TCanvas* ACanvas, TFont* AFont, Integer AAngle) {
  ACanvas->SetFont(AFont);
  ACanvas->RequiredState({csHandleValid, csFontValid});
  // The font must be selected into the device context before GetTextMetricsA, which describes
  // whichever font is current there.
  TEXTMETRICA metrics{};
  GetTextMetricsA(ACanvas->Handle(), &metrics);
  const bool trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  const Integer angle = NormalizeLabelAngle(AAngle);
  // The platform's font keeps one angle for the escapement and the orientation (font.h): the
  // escapement is what turns the text.  The product is of the normalised angle, so it never
  // overflows, whatever the stored Angle.
  if (trueType && angle != 0) ACanvas->Font()->SetOrientation(angle * 10);
  // False tells the caller that the text was not turned, so it must lay it out as at angle 0.
  return trueType;
}

Integer LabelStyleOffset(TkxLabelStyle AStyle, Integer AFontSize) {
  if (AStyle != kxlsRaised && AStyle != kxlsLowered) return 0;
  return AFontSize < 12 ? 1 : 2;
}

TColor BlendColors(TColor AFrom, TColor ATo, Integer AStep, Integer ACount) {
  // System colours such as clGrayText are resolved first, because their raw values hold no colour
  // channels.
  const COLORREF from = ColorToRGB(AFrom), to = ColorToRGB(ATo);
  const auto blend = [&](BYTE a, BYTE b) {
    // ACount must not be 0, and AStep has to lie in 0 .. ACount to keep the result within a byte.
    // From 200 to 100, step 1 of 4 gives -25 + 200 = 175; step 0 gives AFrom and step ACount gives
    // ATo.
    return BYTE(Trunc(double(AStep) * (Integer(b) - Integer(a)) / ACount + a));
  };
  return TColor(RGB(blend(GetRValue(from), GetRValue(to)), blend(GetGValue(from), GetGValue(to)),
                    blend(GetBValue(from), GetBValue(to))));
}
