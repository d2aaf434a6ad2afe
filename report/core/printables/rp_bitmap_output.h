// Pictures sent to printers and files as device-independent bitmaps: the header and sizes of a
// bitmap's DIB, and the scale that fits a picture into a target.
#pragma once

#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/gdi_types.h"

class TBitmap;
class TCanvas;
class TGraphic;

// The header of Bitmap's DIB: its size and bits per pixel x planes (16 and 32 sent as 24), BI_RGB,
// biSizeImage the rows (each padded to 32 bits) times the height.
void GetDIBInfo(HBITMAP Bitmap, BITMAPINFOHEADER& Header);
// InfoSize: the header and, at 8 bits per pixel or less, its colour table; ImageSize: the rows.
void GetDIBSizes(HBITMAP Bitmap, Integer& InfoSize, Integer& ImageSize);
// Bitmap's rows as its DIB (GetDIBInfo) into Bits (ImageSize bytes), the header and colour table
// into Info (InfoSize bytes), with Palette (when not 0) realized; true when a row was copied.
bool GetDIB(HBITMAP Bitmap, HPALETTE Palette, BITMAPINFO* Info, void* Bits);
// Stretches ImageDC's Width x Height picture onto DestDC's rectangle where MaskDC's picture is
// black, leaving the destination as it is where the mask is white.  Always true.
bool DrawTransparentStretch(HDC DestDC, Integer DestX, Integer DestY, Integer DestWidth, Integer DestHeight,
                            HDC ImageDC, Integer ImageX, Integer ImageY, HDC MaskDC, Integer MaskX, Integer MaskY,
                            Integer Width, Integer Height);
// The scale that fits Width x Height into TargetWidth x TargetHeight keeping the aspect ratio; 0
// for a picture with no area.
float CalcFitRatio(float Width, float Height, float TargetWidth, float TargetHeight);

// A copy of Bitmap's picture as a bitmap compatible with the screen (the caller deletes it).
HBITMAP CopyBitmapToDDB(TBitmap* Bitmap);
// Graphic stretched onto Rect of Canvas as a DIB with RasterOp (SRCAND works on a screen-compatible
// copy), with the 16-colour system palette realized and a stretch mode that suits the device.
void StretchDrawDIBits(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, DWORD RasterOp);
// Graphic onto Rect of Canvas with its white pixels transparent: the canvas stays as it was under
// them.  On a monochrome device the picture is prepared at Rect's size, else at its own.
void PrintTransparentGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic);
// PrintTransparentGraphic on devices that stretch blocks (RC_STRETCHBLT), else StretchDrawDIBits.
void PrintGraphic(TCanvas* Canvas, const TRect& Rect, TGraphic* Graphic, DWORD RasterOp);
