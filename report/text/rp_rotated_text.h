// Rotated text: measures a text drawn at an angle with a rotated font, computes the turned
// bounding box and the start point of the text inside it, realigns the box when a device measures
// differently, and draws the text.
//
// Angle: whole degrees 0 to 359, counter-clockwise (the font's escapement).  Alignment: 0 left,
// 1 right, 2 centre.  Lengths are thousandths of a millimetre except for AlignTextRect and
// AlignTextOrigin, which work in a device's pixels.  Rounding is half to even.
#pragma once

#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/types/rp_types.h"

class TCanvas;
class TFont;
class TrpBorder;

// The turned box of a text (CalcExtent).  RunDX and RunDY: the horizontal and vertical extents of
// the line the text runs along; HeightCos and HeightSin: the text height's projections; CosRatio
// and SinRatio: RunDX and RunDY per unit of run length.
struct RotatedLayout {
  Integer BoxWidth = 0;
  Integer BoxHeight = 0;
  Integer RunLength = 0;
  Integer TextHeight = 0;
  Integer ExtentWidth = 0;
  Integer ExtentHeight = 0;
  double HeightCos = 0;
  double RunDY = 0;
  double RunDX = 0;
  double HeightSin = 0;
  double CosRatio = 0;
  double SinRatio = 0;
};

// A rectangle of real coordinates (a box realigned in a device's pixels).
struct TrpRealRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// Where a device draws a turned text: its box and its start point, thousandths of a millimetre
// on the page.
struct TrpRotatedPlacement {
  TrpBounds Box;
  TPoint Start;
};

class TrpRotatedText {
 public:
  // Where a turned text of the box Box is drawn, the one rule of every device: an auto-sized
  // text's box is the text's extent, placed to keep the corner its alignment keeps (PlaceBounds);
  // the start point lies in the box as in a fixed box of that size, so the text is inside it.  The
  // text is measured at the layout's resolution at least (MeasurePrinted), as the printers and the
  // PDF draw it, on every device alike.
  static TrpRotatedPlacement PlaceText(TCanvas* Canvas, const std::string& Text, TAlignment Alignment, bool AutoSize,
                                       Integer Angle, const TrpBounds& Box, TFont* Font);
  // MeasureText of the text as it prints: with Font made at the layout's resolution when its own is
  // lower.  A screen font is hinted to whole pixels at a small size, and a turned text measured
  // about 3 % shorter than it prints (the page recorded a box of 62.2 mm for a text of 64.5 mm, and
  // the text ran out of it on paper).
  static void MeasurePrinted(TCanvas* Canvas, const std::string& Text, TSize& Size, TAlignment Alignment,
                             Integer Angle, TFont* Font);
  // The start point of the text within the component's box (Width x Height).
  static void CalcTextOrigin(TCanvas* Canvas, const std::string& Text, TPoint& Origin, const TrpBorder* Border,
                             TAlignment Alignment, bool AutoSize, Integer Angle, Integer Height, Integer Width,
                             TFont* Font);
  // The component's box: auto-sized to the turned text, kept in place at the corner the alignment
  // keeps; else the box as given.
  static void CalcTextBounds(TCanvas* Canvas, const std::string& Text, TrpBounds& Bounds, const TrpBorder* Border,
                             TAlignment Alignment, bool AutoSize, Integer Angle, Integer Height, Integer Width,
                             Integer Top, Integer Left, TFont* Font);
  // The box and start point moved for a device that measures the text NewWidth x NewHeight instead
  // of OldWidth x OldHeight (pixels).
  static void AlignTextRect(Integer Angle, TAlignment Alignment, Integer Left, Integer Top, Integer NewWidth,
                            Integer NewHeight, Integer OldWidth, Integer OldHeight, TrpRealRect& Rect);
  static void AlignTextOrigin(const TPoint& Origin, Integer Angle, TAlignment Alignment, Integer WidthDelta,
                              Integer HeightDelta, TPoint& NewOrigin);
  // Draws Text turned by Angle from (X, Y), clipped to Rect, over a clear background.
  static void DrawText(TCanvas* Canvas, TFont* Font, const std::string& Text, Integer Angle, Integer X, Integer Y,
                       const TRect& Rect);

  // The caller deletes the font.
  static HFONT CreateRotatedFont(TFont* Font, Integer Angle);
  // The unrotated width and height of Text in the rotated font, thousandths of a millimetre.
  static void MeasureText(TCanvas* Canvas, const std::string& Text, TSize& Size, TAlignment Alignment, Integer Angle,
                          TFont* Font);
  static void CalcExtent(const TSize& Box, const TSize& TextSize, RotatedLayout& Layout, const TrpBorder* Border,
                         bool AutoSize, Integer Angle);
  static void CalcOrigin(Integer Angle, const TSize& TextSize, TPoint& Origin, TAlignment Alignment,
                         const RotatedLayout& Layout, const TPoint& Offset);
  // The auto-sized box (NewWidth x NewHeight) placed where the alignment keeps the old one.
  static void PlaceBounds(Integer Angle, TAlignment Alignment, Integer Left, Integer Top, Integer NewWidth,
                          Integer NewHeight, Integer OldWidth, Integer OldHeight, TrpBounds& Bounds);
};
