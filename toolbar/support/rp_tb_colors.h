// Colour arithmetic of the toolbar themes.
//
// A colour is a TColor: 0x00BBGGRR (red in the low byte), a system colour 0xFF0000nn (nn the
// COLOR_ index, read through the current scheme before any arithmetic), or clNone (0x1FFFFFFF).
// Results are plain RGB values.  Weights are integers as the themes pass them: MixColors weighs in
// 1/256, Blend in percent below 100 and in per mille from 100.  The contrast routines work in a
// weighted RGB space where a colour is (R * 195/255, G * 390/255, B * 65/255).
#pragma once

#include "platform/core/runtime/types.h"
#include "platform/ui/graphics/colors.h"

// Per channel (W * A + (255 - W) * B) div 256, W in 0..255.
TColor MixColors(TColor A, TColor B, Integer W);
// MixColors, then the nearest colour the screen shows.
TColor MixColorsNearest(TColor A, TColor B, Integer W);
// D added to each channel, each clamped to 0..255.
TColor AddToColor(TColor A, Integer D);
TColor AddToColorNearest(TColor A, Integer D);
// (76 R + 150 G + 30 B) div 256.
Integer Luminance(TColor A);
bool IsDarkColor(TColor A, Integer Threshold);
// W below 100 is percent of A, from 100 per mille of A; per channel rounded to nearest.
TColor Blend(TColor A, TColor B, Integer W);
// The weighted (perceptual) distance of two colours.
double ColorDistance(TColor A, TColor B);
// Limit as it applies against a background of weighted brightness Brightness: doubled against
// black, unchanged from 220 on.
double AdjustContrastLimit(double Limit, double Brightness);
bool HasContrast(TColor A, TColor Background, bool Adjust, double Limit);
// Moves A along its own line from black (darkening) or from white (brightening) until it lies
// Limit (adjusted) from Background.
void ForceContrast(TColor& A, TColor Background, double Limit);
// A and Background made RGB; A moved to the limit unless it already has the contrast.
void SetContrast(TColor& A, TColor Background, Integer Limit);
// Standard HSL, each of H, S, L in 0..1.
void ColorToHSL(TColor A, double& H, double& S, double& L);
TColor HSLToColor(double H, double S, double L);
// Exchanges the low and the third byte (COLORREF <-> DIB pixel order); the high byte becomes 0.
DWORD SwapRB(DWORD A);
// Lays C over the pixel at (X, Y) with Alpha 0..255 (0 leaves it, 255 and above replaces it).
void SetPixelAlpha(HDC DC, Integer X, Integer Y, TColor C, Integer Alpha);
