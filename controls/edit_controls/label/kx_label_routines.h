// The label's drawing routines (unit kxLabel): rectangle extents that never go negative, the text
// flags of a label's alignment and switches in either flag set, the rotated font, and the small
// rules the layout and the painting share (the normalised angle, the raised and lowered styles'
// extra pixels, the colours of the fun effect's layers).
#pragma once

#include "controls/editors/framework/kx_edit_properties.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_types.h"

class TCanvas;
class TFont;

PR_ENUM(TkxLabelEffect, kxleNormal, kxleFun, kxleExtrude, kxleCool)
PR_ENUM(TkxLabelStyle, kxlsNormal, kxlsRaised, kxlsLowered, kxlsOutLine)
// The direction in which the depth effect extends from the text.
PR_ENUM(TkxLabelOrientation, kxoLeft, kxoRight, kxoTop, kxoBottom, kxoLeftTop, kxoLeftBottom, kxoRightTop,
        kxoRightBottom)

// The paint option bit by which a host asks for an end ellipsis on text that does not fit.
inline constexpr Byte kxEndEllipsisPaintOption = 0x8;

// Right - Left and Bottom - Top; 0 when negative.
Integer ClampedRectWidth(const TRect& R);
Integer ClampedRectHeight(const TRect& R);

// Base or-ed with the flags of the alignment and the switches: with ADrawTextSet a DrawText flag
// word (right DT_RIGHT, centre DT_CENTER; bottom DT_BOTTOM, vertical centre DT_VCENTER; DT_NOPREFIX
// without prefixes; DT_WORDBREAK, DT_END_ELLIPSIS, DT_EXPANDTABS | DT_TABSTOP with tabs), else the
// control library's canvas text flags (kx_text_flags.h).  AHorizontal is masked to its low 7 bits.
UINT CalculateLabelTextFlags(UINT ABase, TAlignment AHorizontal, TkxEditVertAlignment AVertical, bool AShowPrefix,
                             bool ADrawTextSet, Integer ATabCount, bool AWordWrap, bool AEndEllipsis);

// The angle in 0 .. 359 degrees (any 32-bit angle, negative ones counted back from 360).
Integer NormalizeLabelAngle(Integer AAngle);

// Selects AFont into the canvas and answers whether it is an outline (TrueType) font.  Such a font
// at an angle that is not a whole turn is made again with that escapement (the normalised angle in
// tenths of a degree); the orientation keeps the font's own.
bool SetRotatedCanvasFont(TCanvas* ACanvas, TFont* AFont, Integer AAngle);

// The extra pixels of raised and lowered lettering: 1 below 12 points, 2 from 12 points; 0 for the
// other styles.
Integer LabelStyleOffset(TkxLabelStyle AStyle, Integer AFontSize);

// The colour AStep of ACount steps from AFrom to ATo (both resolved to RGB): each of red, green
// and blue is Trunc(AStep * (to - from) / ACount + from).
TColor BlendColors(TColor AFrom, TColor ATo, Integer AStep, Integer ACount);
