/*
 * Paints progress bars, pies and range indicators straight onto a canvas. PaintProgressBar draws
 * the frame, picks one of three bar styles and draws the text; the styles share BarPart, which
 * hides the bar's direction, and FillLevel, which hides the choice of flat colour or gradient. The
 * other three routines are independent of it and turn their value into pixels themselves. Results
 * go to the canvas, whose pen, brush and font are the only shared state, so the order of colour
 * changes and drawing calls matters.
 */
#include "grid/foundation/base/progress_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "grid/foundation/base/cell_drawing.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

namespace {

constexpr Integer kBlockLength = 7;
constexpr Integer kBlockPitch = 9;   // a block and its 2-pixel gap

// A part of the bar inside Rect: Start pixels from the bar's start along its length (from the
// left, or from the bottom when vertical), Length pixels long, Inset pixels in from the frame
// across it.
TRect BarPart(const TRect& Rect, bool Vertical, Integer Start, Integer Length, Integer Inset) {
  // Right and Bottom are exclusive. A vertical part is measured upwards: with Rect.Bottom 100,
  // Start 1 and Length 10 it covers 89 to 99.
  if (!Vertical) return TRect{Rect.Left + Start, Rect.Top + Inset, Rect.Left + Start + Length, Rect.Bottom - Inset};
  return TRect{Rect.Left + Inset, Rect.Bottom - Start - Length, Rect.Right - Inset, Rect.Bottom - Start};
}

// Level indexes the table unchecked and must be 0 to 3; BarLevel and the segment table in
// PaintStackedBar keep to that.
void LevelColors(const TProgressAppearance& A, Integer Level, TColor& First, TColor& Second) {
  const TColor colors[4][2] = {{A.Level0Color, A.Level0ColorTo},
                               {A.Level1Color, A.Level1ColorTo},
                               {A.Level2Color, A.Level2ColorTo},
                               {A.Level3Color, A.Level3ColorTo}};
  First = colors[Level][0];
  Second = colors[Level][1];
}

// Fills one segment or block in its level's first colour, or with ShowGradient as two halves across
// the bar: the outer from the second colour to the first, the inner from the first back.
void FillLevel(TCanvas* Canvas, const TRect& Part, Integer Level, const TProgressAppearance& A) {
  TColor first = clNone;
  TColor second = clNone;
  LevelColors(A, Level, first, second);
  if (!A.ShowGradient) {
    FillRectColor(Canvas, Part, first);
    return;
  }
  TRect outer = Part;
  TRect inner = Part;
  if (A.Vertical) {
    // The halves share this edge, so an odd thickness leaves no gap: a width of 11 gives 5 pixels
    // outside and 6 inside.
    outer.Right = inner.Left = Part.Left + Part.Width() / 2;
  } else {
    outer.Bottom = inner.Top = Part.Top + Part.Height() / 2;
  }
  DrawGradient(Canvas, second, first, A.Steps, outer, A.Vertical);
  DrawGradient(Canvas, first, second, A.Steps, inner, A.Vertical);
}

// Halves go to the even neighbour: 25 percent of 98 is 24.5 and gives 24.
Integer Percent(double Part, Integer Length) { return Integer(Round(Part / 100.0 * Length)); }

// Walks the level ranges up to P and lays each part after the previous one. With limits 30 and 60,
// P 80 and L 200 the parts are 60, 60 and 40 pixels long, starting at 1, 61 and 121.
void PaintStackedBar(TCanvas* Canvas, const TRect& Rect, Integer P, Integer L, const TProgressAppearance& A) {
  const struct {
    Integer level, from, to;
  } segments[] = {{0, 0, A.Level1Perc}, {1, A.Level1Perc, A.Level2Perc}, {3, A.Level2Perc, P}};
  Integer start = 1;
  for (const auto& s : segments) {
    const Integer to = std::min(s.to, P);
    // Skips an empty range, such as the first one when Level1Perc is 0.
    if (to <= s.from) continue;
    const bool last = to == P;
    // At 100 percent the last part takes what is left, so rounding cannot miss or overrun the end.
    // With L 99 and limits 50 and 75 the first two take 50 and 25 pixels; the last gets 24, where
    // rounding would give 25.
    const Integer length = last && P == 100 ? L - (start - 1) : Percent(double(to) - s.from, L);
    FillLevel(Canvas, BarPart(Rect, A.Vertical, start, length, 1), s.level, A);
    start += length;
    if (last) break;
  }
}

// The limits are tested before the 99 check, so a full bar still has level 0 if Level1Perc is
// above 100. With limits 30 and 70: 29 gives 0, 30 gives 1, 70 to 99 give 2 and 100 gives 3.
Integer BarLevel(Integer P, const TProgressAppearance& A) {
  if (P < A.Level1Perc) return 0;
  if (P < A.Level2Perc) return 1;
  return P > 99 ? 3 : 2;
}

void PaintBlocks(TCanvas* Canvas, const TRect& Rect, Integer P, Integer L, const TProgressAppearance& A) {
  const Integer level = BarLevel(P, A);
  // Example: P 50 and L 98 fill 49 pixels, which makes 5 full blocks and a remainder of 4, drawn
  // as a last block of 3.
  const Integer filled = Integer(Round(double(P) * L / 100.0));
  const auto block = [&](Integer index, Integer length) {
    // Blocks start at 2 while the filled length counts from 1; that is why partial blocks are one
    // pixel shorter than their remainder.
    FillLevel(Canvas, BarPart(Rect, A.Vertical, 2 + index * kBlockPitch, length, 2), level, A);
  };
  // A short bar is a single growing block, up to 8 pixels at 9 filled; one filled pixel draws
  // nothing.
  if (filled < 10) {
    if (filled > 1) block(0, filled - 1);
    return;
  }
  const Integer full = filled / kBlockPitch;
  for (Integer i = 0; i < full; ++i) block(i, kBlockLength);
  if (filled % kBlockPitch > 2) block(full, filled % kBlockPitch - 1);
}

void DrawPercentage(TCanvas* Canvas, const TRect& Rect, Integer P, const TProgressAppearance& A) {
  TFont* font = Canvas->Font();
  // Copies four attributes rather than assigning the whole font, so the canvas font keeps its
  // other settings. These changes are not undone afterwards.
  if (A.Font != nullptr) {
    font->SetName(A.Font->Name());
    font->SetSize(A.Font->Size());
    font->SetColor(A.Font->Color());
    font->SetStyle(A.Font->Style());
  }
  const std::string text = IntToStr(P) + "%";
  if (!A.Vertical) {
    DrawCentredText(Canvas, Rect, text);
    return;
  }
  // Rotated to read upwards: the text's box lies right of and above its origin.
  const Integer orientation = font->Orientation();
  // Orientation is in tenths of a degree, so 900 is a quarter turn anticlockwise.
  font->SetOrientation(900);
  const TSize extent = Canvas->TextExtent(text);
  // The text's length cx now runs vertically and its height cy horizontally. In a 20 by 100 bar at
  // the origin, a 30 by 14 text starts at (3, 65) and runs up to 35.
  Canvas->TextOut(Rect.Left + (Rect.Width() - extent.cy) / 2, Rect.Top + (Rect.Height() + extent.cx) / 2, text);
  font->SetOrientation(orientation);
}

}  // namespace

void PaintProgressBar(TCanvas* Canvas, const TRect& Rect, Integer Percentage, const TProgressAppearance& Appearance) {
  const TProgressAppearance& a = Appearance;
  const TColor frame = a.ShowBorder ? a.BorderColor : a.Background;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(a.Background);
  Canvas->Pen()->SetColor(frame);
  Canvas->Rectangle(Rect);
  // Leaves out the one-pixel frame at both ends.
  const Integer length = (a.Vertical ? Rect.Height() : Rect.Width()) - 2;
  if (Percentage > 0) {
    if (a.Stacked) PaintStackedBar(Canvas, Rect, Percentage, length, a);
    else if (a.CompletionSmooth)
      FillLevel(Canvas, BarPart(Rect, a.Vertical, 1, Percent(Percentage, length), 1), BarLevel(Percentage, a), a);
    else PaintBlocks(Canvas, Rect, Percentage, length, a);
  }
  // With a clear brush the closing Rectangle redraws just the outline and does not cover the bar
  // and its text.
  Canvas->Brush()->SetStyle(bsClear);
  if (a.ShowPercentage && Percentage != -1) DrawPercentage(Canvas, Rect, Percentage, a);
  Canvas->Pen()->SetColor(frame);
  Canvas->Rectangle(Rect);
}

void DrawProgressCell(TCanvas* Canvas, const TRect& Rect, TColor FillColor1, TColor TextColor1, TColor FillColor2,
                      TColor TextColor2, double Value, Integer HorizontalMargin, Integer VerticalMargin,
                      Integer Minimum, Integer Maximum, const std::string& Format, TColor BorderColor,
                      bool TextBelowCentre) {
  // Kept for the outermost frame as well as for restoring the brush at the end.
  const TColor remembered = Canvas->Brush()->Color();
  Canvas->Brush()->SetColor(FillColor1);
  Canvas->Pen()->SetColor(FillColor1);
  Canvas->Font()->SetColor(TextColor1);
  Int64 percentage = 0;
  std::string text;
  if (!Format.empty()) {
    const Int64 value = Round(Value);
    // The parameter Format hides the function of that name, hence the global qualifier.
    text = ::Format(Format, {TVarRec(value)});
    // A maximum of 0 would divide by zero: such a bar is empty.
    if (Maximum != 0) percentage = Round(double(value - Minimum) * 100.0 / Maximum);
  } else {
    percentage = Round(Value);
    text = IntToStr(percentage) + "%";
  }
  // The text is already built, so this limit affects the filled width but not the number shown.
  // Minimum is applied last and wins if the two limits cross.
  if (percentage > Maximum) percentage = Maximum;
  if (percentage < Minimum) percentage = Minimum;

  const TRect r{Rect.Left + HorizontalMargin, Rect.Top + VerticalMargin, Rect.Right - HorizontalMargin,
                Rect.Bottom - VerticalMargin};
  // The filled part stays within the bar whatever the range.
  const Integer filled =
      Integer(std::clamp<Int64>(Round(double(percentage) * r.Width() / 100.0), 0, std::max(r.Width(), 0)));
  const TSize extent = Canvas->TextExtent(text);
  const Integer x = r.Left + (r.Width() - extent.cx) / 2;
  const Integer y = TextBelowCentre ? r.Top + (r.Height() + extent.cy) / 2 : r.Top + (r.Height() - extent.cy) / 2;
  Canvas->Brush()->SetStyle(bsSolid);
  // The whole text is drawn twice at the same position, clipped to one part each time, so a
  // character on the boundary changes colour partway through.
  Canvas->TextRect(TRect{r.Left, r.Top, r.Left + filled, r.Bottom}, x, y, text);
  Canvas->Brush()->SetColor(FillColor2);
  Canvas->Pen()->SetColor(FillColor2);
  Canvas->Font()->SetColor(TextColor2);
  Canvas->TextRect(TRect{r.Left + filled, r.Top, r.Right, r.Bottom}, x, y, text);

  // Both frames lie outside r, at 1 and 2 pixels. With margins of 2 the outer one falls exactly on
  // the edge of Rect.
  const TRect border{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
  if (BorderColor != clNone) {
    Canvas->Brush()->SetColor(BorderColor);
    Canvas->FrameRect(border);
  }
  Canvas->Brush()->SetColor(remembered);
  Canvas->FrameRect(TRect{border.Left - 1, border.Top - 1, border.Right + 1, border.Bottom + 1});
}

void DrawProgressPie(TCanvas* Canvas, const TRect& Rect, TColor FillColor, Integer Percentage, bool FillAbove) {
  TPen* pen = Canvas->Pen();
  // Must be the same colour as the border given to FloodFill below, because the outline and the
  // two lines are what stop the fill.
  pen->SetColor(0x808080);
  pen->SetWidth(1);
  Canvas->Ellipse(Rect);
  const Integer cx = Rect.Left + Rect.Width() / 2;
  const Integer cy = Rect.Top + Rect.Height() / 2;
  // Sine goes to x and cosine is subtracted from y, which makes the angle run clockwise from the
  // top: 25 percent points right, 50 straight down.
  const double angle = 2 * std::numbers::pi * Percentage / 100.0;
  Canvas->MoveTo(cx, Rect.Top);
  Canvas->LineTo(cx, cy);
  Canvas->LineTo(cx + Integer(Round((Rect.Width() + 1) / 2.0 * std::sin(angle))),
                 cy - Integer(Round((Rect.Height() + 1) / 2.0 * std::cos(angle))));
  Canvas->Brush()->SetColor(FillColor);
  Canvas->FloodFill(cx + 2, FillAbove ? Rect.Top - 2 : Rect.Top + 2, 0x808080, fsBorder);
}

void DrawRangeIndicator(TCanvas* Canvas, const TRect& Rect, Integer Value, Integer Range, bool ShowValue,
                        TColor NegativeColor, TColor PositiveColor) {
  const TRect r{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
  const Integer half = r.Width() / 2;
  const Integer centre = r.Left + half;
  // A range of 0 (or less) has no scale: no bar, and the value written as 0.
  const Integer value = Range > 0 ? std::clamp(Value, -Range, Range) : 0;
  // Carries the sign of the value: a half width of 50, Value -50 and Range 200 give -12, so the
  // bar runs from centre - 12 to centre.
  const Integer length = Range > 0 ? Integer(Round(double(half) * value / Range)) : 0;
  const TColor color = value < 0 ? NegativeColor : PositiveColor;
  Canvas->Brush()->SetColor(color);
  Canvas->Pen()->SetColor(color);
  Canvas->FillRect(value < 0 ? TRect{centre + length, r.Top, centre, r.Bottom}
                             : TRect{centre, r.Top, centre + length, r.Bottom});
  if (ShowValue) DrawCentredText(Canvas, r, IntToStr(value));
}
