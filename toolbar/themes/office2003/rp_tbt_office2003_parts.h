// What the Office 2003 theme's drawing files share: small shapes in one colour and the caption
// text of floating windows and dock panels.
#pragma once

#include <array>
#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"

class TCanvas;

// A triangle filled and outlined in C.
void FillTriangleColor(HDC DC, const std::array<TPoint, 3>& Points, TColor C);
// One pixel in C; nothing for clNone.
void SetPixelColor(HDC DC, Integer X, Integer Y, TColor C);
// Caption in the small-caption font in C on a transparent background, single line, vertically
// centred and ended with an ellipsis; Rotated runs it downwards.
void DrawSmallCaption(TCanvas* Canvas, const char* Caption, const TRect& R, TColor C, bool Rotated);
