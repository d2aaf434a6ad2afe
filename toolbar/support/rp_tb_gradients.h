// Cached gradients and the brushed-metal texture of the toolbar themes.
//
// Gradient tables: 16 slots reused cyclically; a table of N colours runs from StartColor to
// EndColor, entry i being per channel Start + (d div 2 + i * (End - Start)) div d with d = N - 1
// (div truncating toward zero); a one-entry table holds Start + (End - Start) div 2.
//
// The texture: eight noise profiles (50..100 pairs of values in -255..255 each, made once from a
// seeded generator) and two 1024-row tables choosing a profile and a shift for every row; a colour
// and amplitude make eight one-pixel-high row bitmaps (16 cached colour/amplitude pairs, reused
// cyclically) that are tiled across each row.
#pragma once

#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

// Nothing when R is not visible.  With GradientFill one rectangle mesh, else one-pixel steps
// (columns when horizontal, rows when vertical) over the part inside the clip box.
void FillRectGradient(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical);
// The step form of FillRectGradient (what it draws without GradientFill).
void FillRectGradientSteps(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical);
// The cache slot holding the table of N entries from StartColor to EndColor (built on a miss).
Integer GetGradientTable(Integer N, TColor StartColor, TColor EndColor);
// The RGB colours of a cache slot.
const std::vector<TColor>& GradientTable(Integer Index);

// A horizontal brushed texture in C over R (Origin null: (0, 0)); nothing for clNone or when R is
// not visible.  Amplitude scales the noise (in 1/256 per noise unit).
void DrawTexture(HDC DC, const TPoint* Origin, const TRect& R, TColor C, Integer Amplitude);
// Drops the cached row bitmaps (after a system colour or display change).
void ClearTextureCache();
