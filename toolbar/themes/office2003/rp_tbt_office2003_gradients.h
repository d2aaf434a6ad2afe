// The two gradient painters of the Office 2003 look.  Both fill one-pixel bands; system colours are
// read as RGB first; clNone at either end, or an empty rectangle, draws nothing.
#pragma once

#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

// Rows from the top: row i of n is C1 + (C2 - C1) * i div (n - 1) per channel; one row is C1.
void VerticalGradientFill(HDC DC, const TRect& R, TColor Color1, TColor Color2);
// The N band colours of a two-stage gradient with the middle colour M = C1 + (C2 - C1) * W div 40
// at band N div 2: C1 to M over the first half, M to C2 over the second.  One band is M.
std::vector<TColor> TwoStageGradientColors(TColor Color1, TColor Color2, Integer N, Integer W);
// Columns from the left (Horizontal) or rows from the top, weighted by GradientMidWeight(); equal
// ends fill R plainly.
void TwoStageGradientFill(HDC DC, const TRect& R, TColor Color1, TColor Color2, bool Horizontal);
