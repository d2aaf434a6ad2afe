// The shapes of the Aluminum theme: rounded rectangles whose corner pixels are alpha-blended (or,
// against a known background, mixed into it), the two-part bar gradient, grip dots and the
// engraved cross.
//
// Rectangles are (Left, Top, Right, Bottom) with Right and Bottom outside; a corner's radius is 0
// (square), 1 or 2 (and 3 for FrameRoundRect); corner pixels are counted inwards from the
// corner's own pixel.  clNone draws nothing.
#pragma once

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"
#include "toolbar/support/rp_tb_gdi_colors.h"

// Radii of the top-left, top-right, bottom-left and bottom-right corners.
struct TrpTBTCornerRadii {
  Integer TopLeft = 0;
  Integer TopRight = 0;
  Integer BottomLeft = 0;
  Integer BottomRight = 0;
};

inline constexpr TrpTBTCornerRadii RoundCorners(Integer Radius) { return {Radius, Radius, Radius, Radius}; }

// The four edges in C, each shortened by its corners' radii, and each corner's pixels blended in C
// with the alphas of its radius: 1: (0, 0) and (1, 1) 63; 2: (0, 0) 31, (1, 0) and (0, 1) 127,
// (1, 1) 159; 3: (1, 0) and (0, 1) 47, (2, 0) and (0, 2) 143, (1, 1) 175, (2, 1) and (1, 2) 63.
void FrameRoundRect(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C);
// The octagon cut by the corner radii, outlined and filled in C.
void FillRoundRect(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C);
// Left and top edges in C1, bottom and right in C2; corners of radius 1 or 2 blended over the
// DC (Back clNone) or mixed into Back.  Nothing when R is not visible.
void FrameRoundRect3D(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C1, TColor C2, TColor Back);
// C lightened by 24 running into C over the first third, C running into C darkened by 8 over the
// rest: rows from the top when Vertical, columns from the left otherwise.
void FillBarGradient(HDC DC, const TRect& R, TColor C, bool Vertical);
// A lattice of three-shade dots every 4 pixels, centred in R shrunk by Inset.
void DrawGripDots(HDC DC, const TRect& R, TColor C, Integer Inset);
// The 7 x 6 cross centred in R: in C lightened by 24 one pixel below right, in C darkened by 32
// one pixel above left, then black (Dark) or 0x3F3F3F in place.
void DrawEngravedCross(HDC DC, const TRect& R, TColor C, bool Dark);
// Any pattern engraved as DrawEngravedCross engraves the cross.
void DrawEngravedPattern(HDC DC, const TRect& R, Integer Width, Integer Height, const TrpTBGlyphPattern& Pattern,
                         TColor C, bool Dark);
// The colours of an engraving on C: its light copy, its dark copy and the glyph itself.
TColor EngravedLight(TColor C);
TColor EngravedShade(TColor C);
TColor EngravedInk(bool Dark);
