// Two-colour linear gradients over a rectangle, through the image blending library's GradientFill
// when "MSIMG32.DLL" has it and line by line otherwise.  The library is bound on the first fill
// and released by FinalizeGradFill (the unit's finalisation), after which the next fill binds
// again.
//
// Colours are TColor values; a system colour (0xFF0000nn) is read through the current scheme
// before any interpolation.  Interface thread only.
#pragma once

#include "platform/core/runtime/units.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

class TCanvas;

using TrpTBGradientRectProc = void (*)(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical);

// Fills Rect from Color2 at the top (Vertical) or left edge to Color1 at the bottom or right edge.
void GradFill(TCanvas* Canvas, const TRect& Rect, TColor Color1, TColor Color2, bool Vertical);
// Binds the library once; GradientRectProc then answers GradientRectMsImg or GradientRectFallback.
void InitGradientFill();
// Frees the bound library; the next fill binds again.
void FinalizeGradFill();
// The routine fills go through (bound on first use).
TrpTBGradientRectProc GradientRectProc();

// One rectangle mesh from (Left, Top) in StartColor to (Right, Bottom) in EndColor.
void GradientRectMsImg(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical);
// N one-pixel lines (rows when Vertical), N the height or width; line I of 1..N in
// Start + (End - Start) * I div N per channel (truncating toward zero): the first line is one step
// past StartColor, the last is EndColor.  Nothing for N < 1.
void GradientRectFallback(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical);

extern const Unit rpTBGradFillUnit;
