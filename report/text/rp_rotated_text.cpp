/*
 * Fits a text turned by whole degrees into a box and finds the point where drawing starts. The
 * data takes one path: MeasureText gives the unturned size, CalcExtent turns that size and the box
 * into a RotatedLayout, and CalcOrigin reads the layout to pick a starting corner and slide along
 * the run for the alignment. CalcTextOrigin, CalcTextBounds and PlaceText chain these steps in
 * that order. PlaceBounds and AlignTextRect share one shift rule, so a resized box keeps the same
 * corner in either unit. Nothing is kept between calls; results leave through reference parameters
 * or the return value.
 */
#include "report/text/rp_rotated_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/types/rp_printer_resolution.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_routines.h"

namespace {

// Makes the cosine of 90 degrees, about 6e-17 in floating point, exactly 0, so that CalcExtent can
// compare its factors with 0 to recognise upright and level text.
double RoundToThousandths(double Value) { return static_cast<double>(Round(Value * 1000.0)) / 1000.0; }
Integer RoundToInteger(double Value) { return static_cast<Integer>(Round(Value)); }

// The quadrant rows of the start-point and realignment tables.
bool RotatedInFirstQuadrant(Integer Angle) { return Angle >= 0 && Angle <= 90; }
// The limits 90 and 91 leave no gap only because angles are whole degrees.
bool RotatedInLeftHalf(Integer Angle) { return Angle >= 91 && Angle <= 270; }
bool RotatedInUpperHalf(Integer Angle) { return Angle >= 0 && Angle <= 180; }

// How far a box moves when its size changes by (dW, dH): centred text moves by half each way,
// left-aligned text keeps the corner where it starts, right-aligned text the opposite corner.
TPoint RotatedBoxShift(Integer Angle, TAlignment Alignment, Integer dW, Integer dH) {
  // Integer division drops the odd half: a box 7 wider moves 3 to the left.
  if (Alignment == taCenter) return {-(dW / 2), -(dH / 2)};
  const bool left = Alignment == taLeftJustify;
  // Angle 0 is left out here and falls through to the last return with 271 to 359, so level
  // left-aligned text keeps its top left corner, while at 45 degrees it keeps the bottom left one.
  if (Angle >= 1 && Angle <= 90) return left ? TPoint{0, -dH} : TPoint{-dW, 0};
  if (Angle >= 91 && Angle <= 180) return left ? TPoint{-dW, -dH} : TPoint{0, 0};
  if (Angle >= 181 && Angle <= 270) return left ? TPoint{-dW, 0} : TPoint{0, -dH};
  return left ? TPoint{0, 0} : TPoint{-dW, -dH};
}

// Pixels of a font made at Font's pixels per inch (CreateRotatedFont), in thousandths of a millimetre.
Integer FontPixelsToMMThousandths(Integer Pixels, const TFont* Font, Integer Axis) {
  const Integer ppi = Font->PixelsPerInch();
  // A font without a usable resolution is treated as a screen font.
  if (ppi <= 0 || ppi == ScreenPixelsPerInch())
    return ToMMThousandths(static_cast<float>(Pixels), utScreenPixels, Axis, nullptr);
  // Going through inches keeps the result independent of the canvas: 300 pixels at 600 per inch
  // are 0.5 inch, or 12700 thousandths of a millimetre.
  return ToMMThousandths(static_cast<float>(static_cast<double>(Pixels) / ppi), utInches, Axis, nullptr);
}

}  // namespace

// The leading :: selects the global function; without it the method would call itself.
HFONT TrpRotatedText::CreateRotatedFont(TFont* Font, Integer Angle) { return ::CreateRotatedFont(Font, Angle); }

void TrpRotatedText::MeasureText(TCanvas* Canvas, const std::string& Text, TSize& Size, TAlignment Alignment,
                                 Integer Angle, TFont* Font) {
  HDC dc = Canvas->Handle();
  HFONT rotated = CreateRotatedFont(Font, Angle);
  HGDIOBJ previous = SelectObject(dc, rotated);
  // The previous font must go back into the device context before the deletion, since GDI does not
  // delete a font properly while it is selected.
  ScopeExit restore([&] {
    SelectObject(dc, previous);
    DeleteObject(rotated);
  });
  // DT_CALCRECT only measures and draws nothing, and DT_NOPREFIX keeps an ampersand as a character
  // with its own width. The rectangle starts at 0, so its right and bottom edges are the size.
  UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX;
  format |= Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
  TRect rect{0, 0, 0, 0};
  DrawTextA(dc, Text.data(), static_cast<int>(Text.size()), &rect, format);
  // The turned font is Font's size at Font's pixels per inch, whatever the canvas: a printer's
  // canvas font measures printer pixels, a screen font screen pixels.
  Size.cx = FontPixelsToMMThousandths(rect.Right, Font, 0);
  Size.cy = FontPixelsToMMThousandths(rect.Bottom, Font, 1);
}

void TrpRotatedText::MeasurePrinted(TCanvas* Canvas, const std::string& Text, TSize& Size, TAlignment Alignment,
                                    Integer Angle, TFont* Font) {
  // Works on a copy so that the caller's font keeps its resolution; the maximum below raises a low
  // resolution but never lowers a higher one.
  TFont printed;
  printed.Assign(Font);
  MatchFontResolution(&printed, std::max(Font->PixelsPerInch(), kLayoutPixelsPerInch));
  MeasureText(Canvas, Text, Size, Alignment, Angle, &printed);
}

void TrpRotatedText::CalcExtent(const TSize& Box, const TSize& TextSize, RotatedLayout& Layout,
                                const TrpBorder* Border, bool AutoSize, Integer Angle) {
  const double radians = Angle * std::numbers::pi / 180.0;
  const double c = RoundToThousandths(std::cos(radians));
  const double s = RoundToThousandths(std::sin(radians));
  // The tangent has no usable value when the cosine is 0, so 0 stands in for it. A t of 0
  // therefore means level or upright, and the branches below look at s or c to tell which.
  const double t = c != 0 ? RoundToThousandths(std::tan(radians)) : 0.0;
  const double W = Box.cx, H = Box.cy, w = TextSize.cx, h = TextSize.cy;
  RotatedLayout& L = Layout;
  L = RotatedLayout{};
  L.BoxWidth = Box.cx;
  L.BoxHeight = Box.cy;
  L.HeightCos = c * h;
  L.HeightSin = s * h;
  if (AutoSize) {
    // The run is exactly as long as the text, and the box is derived from it further down.
    L.RunLength = TextSize.cx;
    L.TextHeight = TextSize.cy;
    L.RunDX = c * w;
    L.RunDY = s * w;
  } else {
    // In a fixed box the run is made as long as fits. A wide box is limited by its height first:
    // with W 100, H 50, h 10 at 45 degrees, RunDY is 50 - 7.07 = 42.93 and RunDX the same, giving
    // a RunLength of 61. RunDX or RunDY can be negative here, so later steps use squares or
    // absolute values.
    if (H < W) {
      L.RunDY = H - std::abs(L.HeightCos);
      if (t != 0) {
        L.RunDX = L.RunDY / t;
      } else if (s != 0) {
        L.RunDX = 0;
      } else {
        L.RunDX = W;
        L.RunDY = 0;
      }
      // A shallow angle can overrun the width, and then the width decides: with W 60, H 50, h 10
      // at 20 degrees, RunDX would be about 111.5, so it becomes 60 - 3.42 = 56.58 and RunDY about
      // 20.6.
      if (W < Round(std::abs(L.RunDX) + std::abs(L.HeightSin))) {
        L.RunDX = W - std::abs(L.HeightSin);
        L.RunDY = t * L.RunDX;
      }
    } else {
      // A square or tall box is limited by its width first, with the height as the second check.
      if (c != 0) {
        L.RunDX = W - std::abs(L.HeightSin);
        L.RunDY = t * L.RunDX;
      } else {
        L.RunDX = 0;
        L.RunDY = H;
      }
      if (H < Round(std::abs(L.HeightCos) + std::abs(L.RunDY))) {
        L.RunDY = H - std::abs(L.HeightCos);
        L.RunDX = t != 0 ? L.RunDY / t : 0;
      }
    }
    L.RunLength = RoundToInteger(std::sqrt(L.RunDX * L.RunDX + L.RunDY * L.RunDY));
    L.TextHeight = TextSize.cy;
  }
  L.ExtentWidth = RoundToInteger(std::abs(L.RunDX) + std::abs(L.HeightSin));
  L.ExtentHeight = RoundToInteger(std::abs(L.HeightCos) + std::abs(L.RunDY));
  if (AutoSize) {
    // The frame takes its weight on both sides, hence twice; a missing or hidden border adds
    // nothing.
    const Integer frame = Border != nullptr && Border->Visible() ? 2 * Border->GetMMWeight() : 0;
    L.BoxWidth = L.ExtentWidth + frame;
    L.BoxHeight = L.ExtentHeight + frame;
  }
  // An empty auto-sized text has no run, so the box width replaces it as divisor; the tests below
  // cover a box width of 0 too.
  if (L.RunLength == 0) L.RunLength = L.BoxWidth;
  L.CosRatio = L.RunLength != 0 ? std::abs(L.RunDX) / L.RunLength : 0;
  L.SinRatio = L.RunLength != 0 ? std::abs(L.RunDY) / L.RunLength : 0;
}

void TrpRotatedText::CalcOrigin(Integer Angle, const TSize& TextSize, TPoint& Origin, TAlignment Alignment,
                                const RotatedLayout& Layout, const TPoint& Offset) {
  const RotatedLayout& L = Layout;
  const Integer cosHeight = RoundToInteger(std::abs(L.HeightCos));
  const Integer sinHeight = RoundToInteger(std::abs(L.HeightSin));
  // Each quadrant starts at the corner from which the turned text stays inside the box. At 0
  // degrees the start is one text height above the bottom edge; at 90 it is the bottom left corner
  // itself.
  if (RotatedInFirstQuadrant(Angle)) {
    Origin = {Offset.X, Offset.Y + L.BoxHeight - cosHeight};
  } else if (Angle <= 180) {
    Origin = {Offset.X + L.BoxWidth - sinHeight, Offset.Y + L.BoxHeight};
  } else if (Angle <= 270) {
    Origin = {Offset.X + L.BoxWidth, Offset.Y + cosHeight};
  } else {
    Origin = {Offset.X + sinHeight, Offset.Y};
  }
  if (Alignment != taRightJustify && Alignment != taCenter) return;
  // The part of the run the text does not cover, along its direction (halved when centred).
  const double part = Alignment == taCenter ? 0.5 : 1.0;
  const double w = TextSize.cx;
  // The ratios project the text width onto the axes. For level text with a run of 100 and a width
  // of 40, right alignment moves the start by 100 - 40 = 60 and centring by 50 - 20 = 30.
  const Integer px = RoundToInteger(std::abs(L.RunDX) * part), qx = RoundToInteger(w * L.CosRatio * part);
  const Integer py = RoundToInteger(std::abs(L.RunDY) * part), qy = RoundToInteger(w * L.SinRatio * part);
  // The start moves forward along the writing direction, which is leftward from 91 to 270 degrees
  // and upward, towards smaller Y, up to 180.
  Origin.X += RotatedInLeftHalf(Angle) ? qx - px : px - qx;
  Origin.Y += RotatedInUpperHalf(Angle) ? qy - py : py - qy;
}

void TrpRotatedText::PlaceBounds(Integer Angle, TAlignment Alignment, Integer Left, Integer Top, Integer NewWidth,
                                 Integer NewHeight, Integer OldWidth, Integer OldHeight, TrpBounds& Bounds) {
  const TPoint shift = RotatedBoxShift(Angle, Alignment, NewWidth - OldWidth, NewHeight - OldHeight);
  Bounds = TrpBounds{Left + shift.X, Top + shift.Y, NewWidth, NewHeight};
}

void TrpRotatedText::AlignTextRect(Integer Angle, TAlignment Alignment, Integer Left, Integer Top, Integer NewWidth,
                                   Integer NewHeight, Integer OldWidth, Integer OldHeight, TrpRealRect& Rect) {
  const TPoint shift = RotatedBoxShift(Angle, Alignment, NewWidth - OldWidth, NewHeight - OldHeight);
  Rect.Left = Left + shift.X;
  Rect.Top = Top + shift.Y;
  Rect.Right = Rect.Left + NewWidth;
  Rect.Bottom = Rect.Top + NewHeight;
}

void TrpRotatedText::AlignTextOrigin(const TPoint& Origin, Integer Angle, TAlignment Alignment, Integer WidthDelta,
                                     Integer HeightDelta, TPoint& NewOrigin) {
  // Every alignment except taCenter moves by the whole delta.
  const double f = Alignment == taCenter ? 2.0 : 1.0;
  const Integer dx = RoundToInteger(WidthDelta / f);
  const Integer dy = RoundToInteger(HeightDelta / f);
  NewOrigin = Origin;
  NewOrigin.X += RotatedInLeftHalf(Angle) ? dx : -dx;
  NewOrigin.Y += Angle >= 1 && Angle <= 180 ? dy : -dy;
}

void TrpRotatedText::CalcTextOrigin(TCanvas* Canvas, const std::string& Text, TPoint& Origin,
                                    const TrpBorder* Border, TAlignment Alignment, bool AutoSize, Integer Angle,
                                    Integer Height, Integer Width, TFont* Font) {
  TSize size{};
  MeasureText(Canvas, Text, size, Alignment, Angle, Font);
  RotatedLayout layout;
  // Height comes before Width in the parameters but TSize takes the width first; both are Integer,
  // so a swap would still compile.
  CalcExtent(TSize{Width, Height}, size, layout, Border, AutoSize, Angle);
  const TPoint offset = AutoSize ? TPoint{Width - layout.ExtentWidth, Height - layout.ExtentHeight} : TPoint{};
  CalcOrigin(Angle, size, Origin, Alignment, layout, offset);
}

void TrpRotatedText::CalcTextBounds(TCanvas* Canvas, const std::string& Text, TrpBounds& Bounds,
                                    const TrpBorder* Border, TAlignment Alignment, bool AutoSize, Integer Angle,
                                    Integer Height, Integer Width, Integer Top, Integer Left, TFont* Font) {
  TSize size{};
  MeasureText(Canvas, Text, size, Alignment, Angle, Font);
  RotatedLayout layout;
  CalcExtent(TSize{Width, Height}, size, layout, Border, AutoSize, Angle);
  // A fixed box comes back with its given size, because CalcExtent changes BoxWidth and BoxHeight
  // only when auto-sizing.
  if (AutoSize)
    PlaceBounds(Angle, Alignment, Left, Top, layout.ExtentWidth, layout.ExtentHeight, Width, Height, Bounds);
  else
    Bounds = TrpBounds{Left, Top, layout.BoxWidth, layout.BoxHeight};
}

TrpRotatedPlacement TrpRotatedText::PlaceText(TCanvas* Canvas, const std::string& Text, TAlignment Alignment,
                                              bool AutoSize, Integer Angle, const TrpBounds& Box, TFont* Font) {
  TSize size{};
  MeasurePrinted(Canvas, Text, size, Alignment, Angle, Font);
  TrpRotatedPlacement placed{Box, {}};
  RotatedLayout layout;
  if (AutoSize) {
    // This first pass only finds the size of the new box; its layout is discarded.
    CalcExtent(TSize{Box.Width, Box.Height}, size, layout, nullptr, true, Angle);
    PlaceBounds(Angle, Alignment, Box.Left, Box.Top, layout.ExtentWidth, layout.ExtentHeight, Box.Width, Box.Height,
                placed.Box);
  }
  // The second pass treats the placed box as fixed, whatever AutoSize says, so the start point is
  // computed against the box that is returned.
  CalcExtent(TSize{placed.Box.Width, placed.Box.Height}, size, layout, nullptr, false, Angle);
  CalcOrigin(Angle, size, placed.Start, Alignment, layout, TPoint{});
  // CalcOrigin worked relative to the box, so its corner is added to get page coordinates.
  placed.Start.X += placed.Box.Left;
  placed.Start.Y += placed.Box.Top;
  return placed;
}

void TrpRotatedText::DrawText(TCanvas* Canvas, TFont* Font, const std::string& Text, Integer Angle, Integer X,
                              Integer Y, const TRect& Rect) {
  DrawRotatedTextClipped(Canvas, Font, X, Y, Text, Angle, Rect);
}
