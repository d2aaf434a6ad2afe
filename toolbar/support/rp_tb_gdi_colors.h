// GDI shortcuts of the toolbar themes that take the framework's colour values (rp_tb_colors.h)
// directly: pens, brushes, fills, frames, lines, polygons, dithers, two-colour 3-D edges, and
// glyphs laid through a monochrome mask.  clNone draws nothing unless a routine says otherwise.
#pragma once

#include <array>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

class TCustomImageList;

// A 1-pixel solid pen; a PS_NULL pen for clNone.  The caller deletes it.
HPEN CreatePenOfColor(TColor C);
// The system's brush for a system colour (never deleted), a solid brush otherwise, a hollow brush
// for clNone.  Release it with DeleteBrushOfColor.
HBRUSH CreateBrushOfColor(TColor C);
void DeleteBrushOfColor(TColor C, HBRUSH Brush);
// False (and nothing drawn) for clNone.
bool FillRectColor(HDC DC, const TRect& R, TColor C);
// With Shrink R is deflated by 1 on every side, also for clNone.
bool FrameRectColor(HDC DC, TRect& R, TColor C, bool Shrink);
// From (X1, Y1) to (X2, Y2), the end point excluded.
void DrawLineColor(HDC DC, Integer X1, Integer Y1, Integer X2, Integer Y2, TColor C);
// High + 1 points (High is the index of the last point).
bool PolylineColor(HDC DC, const TPoint* Points, Integer High, TColor C);
void PolygonColor(HDC DC, const TPoint* Points, Integer High, TColor OutlineColor, TColor FillColor);
// An 8 x 8 one-pixel checker of the two colours.  The caller deletes it.
HBRUSH CreateDitherBrush(TColor BackColor, TColor ForeColor);
void FillRectDither(HDC DC, const TRect& R, TColor BackColor, TColor ForeColor);
// Left and top edges in TopLeftColor, right and bottom in BottomRightColor.  R ends inside the
// edge: with Adjust one pixel in from each side; without it its right and bottom are 2 less.
void DrawEdge3D(HDC DC, TRect& R, TColor TopLeftColor, TColor BottomRightColor, bool Adjust);
void FillLongs(DWORD* Dest, Integer Count, DWORD Value);
void MoveLongs(const DWORD* Source, DWORD* Dest, Integer Count);

// Eight rows of a monochrome glyph; in each row the leftmost pixel is the low byte's top bit.
using TrpTBGlyphPattern = std::array<WORD, 8>;
// Sets the Width x Height top-left part of Pattern in C, centred in R; clear bits leave the DC.
void DrawGlyphPattern(HDC DC, const TRect& R, Integer Width, Integer Height, const TrpTBGlyphPattern& Pattern,
                      TColor C);
// The image's opaque pixels at (X, Y) in C.
void DrawImageMono(HDC DC, Integer X, Integer Y, TCustomImageList* ImageList, Integer ImageIndex, TColor C);
void DrawImageMonoCentered(HDC DC, const TRect& R, TCustomImageList* ImageList, Integer ImageIndex, TColor C);
