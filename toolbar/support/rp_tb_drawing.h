// Drawing helpers of the toolbar framework: text measures, the XOR frame of a dragged rectangle,
// clipping to a non-client update region, and captions drawn downwards (vertical toolbars).
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/controls/control_types.h"
#include "platform/user/windows/user_types.h"

// An 8 x 8 monochrome glyph (Rows: one byte a row, bit 7 leftmost, each row padded to 16 bits)
// at (X, Y): its set bits take Brush, its clear bits leave the destination.
void DrawMonoGlyph(HDC DC, const Byte* Rows, Integer X, Integer Y, HBRUSH Brush);

// tmHeight of the DC's current font.
Integer GetTextHeight(HDC DC);
// The width of S, its accelerator markers removed first when StripAccel.
Integer GetTextWidth(HDC DC, std::string_view S, bool StripAccel);
Integer GetPlainTextWidth(HDC DC, std::string_view S);

HRGN CreateEmptyRegion();
// A 32-bit top-down DIB section of Width x Height, its pixels (0x00RRGGBB, rows from the top) in
// *Bits; null (and *Bits null) when it cannot be made.
HBITMAP CreateTopDownDib32(Integer Width, Integer Height, void** Bits);
// An 8 x 8 one-pixel checkerboard brush (the rows alternate 0x5555 and 0xAAAA).
HBRUSH CreateHalftoneBrush();
// XOR-draws the frame of NewRect (NewSize thick) and erases the frame of OldRect (OldSize thick;
// null when there was none) in one go; OldBrush 0 means NewBrush.  Drawing the same frame twice
// leaves the DC as it was.
void DrawDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, HBRUSH NewBrush, HBRUSH OldBrush, TSize NewSize,
                   TSize OldSize);
void DrawHalftoneDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize);
// WM_NCPAINT painting: selects the update region Rgn (screen coordinates; 0 or 1: the whole
// window) as the clip of the window DC, in window coordinates.
void ClipToUpdateRegion(HWND Wnd, HDC DC, HRGN Rgn);

// The DC's font turned to run downwards (escapement 2700), a TrueType face for the old sans serif
// ones; null when the DC's font cannot be read.
HFONT CreateRotatedFont(HDC DC);
// Draws S downwards centred across R (DrawText flags: DT_NOPREFIX, DT_HIDEPREFIX, DT_END_ELLIPSIS,
// DT_CENTER, DT_NOCLIP), the accelerator underlined by a vertical line.
void DrawRotatedText(HDC DC, std::string_view S, const TRect& R, UINT Format);
// The text DrawRotatedText draws in Height pixels with the DC's current font: markers removed
// (Accel: the accelerator's position, npos for none) and shortened with "..." as Format asks.
std::string RotatedTextToDraw(HDC DC, std::string_view S, Integer Height, UINT Format, size_t& Accel);
