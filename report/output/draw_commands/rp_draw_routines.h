// Small drawing routines of the bar-code draw commands: a length in inches and text drawn turned.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/objects/geometry.h"

class TCanvas;
class TFont;

// Thousandths of a millimetre in inches (0.03937 inches per millimetre, single precision).
float MMThousandthsToInches(Integer Value);
// A font like Font (face, size at its resolution, bold, italic, underline, strike-out) whose
// baseline is turned by Angle degrees counter-clockwise; the caller deletes it.
HFONT CreateRotatedFont(const TFont* Font, Integer Angle);
// Text at (X, Y) in Font turned by Angle, over a clear background; the canvas's font and brush
// style are restored afterwards, also when the output raises.
void DrawRotatedText(TCanvas* Canvas, const TFont* Font, Integer X, const std::string& Text, Integer Angle, Integer Y);
// The same, clipped to Clip.
void DrawRotatedTextClipped(TCanvas* Canvas, const TFont* Font, Integer X, Integer Y, const std::string& Text,
                            Integer Angle, const TRect& Clip);
