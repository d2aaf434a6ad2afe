// What the bar-code draw commands (one- and two-dimensional) share to put themselves on a device:
// the printer device's path, the recorded picture (metafile) and the screen device's path, which
// stretches that picture.
//
// A body draws the symbol on Canvas inside Rect (device pixels) at Resolution (horizontal, vertical
// pixels per inch); Rect's top-left corner is already moved inside the border's left and top lines.
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/objects/geometry.h"

class TCanvas;
class TMetafile;
class TrpBorder;
class TrpDevice;
class TrpDrawCommand;

using TrpBarCodeBody = std::function<void(TCanvas* Canvas, const TRect& Rect, TPoint Resolution)>;

// How far the symbol starts inside a visible border: its left line's thickness in x, its top
// line's in y (round(resolution x weight / 72)); nothing for an invisible border or a missing side.
TPoint BarCodeBorderOffset(const TrpBorder* Border, TPoint Resolution);

// The printer device (a TrpPrinterDevice) computes Command's rectangle in printer pixels, Body
// draws on the printer's canvas at the printer's resolution, and the device draws the border over
// the rectangle.  Nothing is drawn by Body when the device has no printer.
void DrawBarCodeOnPrinter(TrpDevice* Device, TrpDrawCommand* Command, const TrpBarCodeBody& Body);

// Command whole on Canvas (at Resolution) in Whole, its rectangle in Canvas's pixels: with Fill
// the rectangle first filled with Background, Body inside the border's lines, then the border over
// the rectangle when visible.  What a picture of the command holds at any resolution.
void DrawWholeBarCode(TCanvas* Canvas, const TRect& Whole, TPoint Resolution, const TrpDrawCommand* Command, bool Fill,
                      unsigned Background, const TrpBarCodeBody& Body);

// The screen device (a TrpScreenDevice) gives Command's rectangle on its page image and Picture is
// stretched into it on the device's canvas.
void DrawBarCodeOnScreen(TrpDevice* Device, TrpDrawCommand* Command, TMetafile* Picture);

// Command recorded as a picture for the "Screen" pseudo printer (its device context as the
// reference, the desktop's when it has none), of the command's size in that printer's pixels:
// Body inside the border's lines, then the border on the whole picture when visible.  With Fill
// the picture is first filled with Background.
std::unique_ptr<TMetafile> RecordBarCodeMetafile(const TrpDrawCommand* Command, bool Fill, unsigned Background,
                                                  const TrpBarCodeBody& Body);
