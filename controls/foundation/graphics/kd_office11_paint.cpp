/*
 * Fills rectangles with a solid colour or a two-colour gradient and draws the dotted size grip.
 * GradientFillRect picks the road: one solid fill for equal colours, the system's GradientFill
 * while it is bound, else bands painted through FillDCRectWithColor. The binding is shared by all
 * callers, so BindGradientFill has to run before the system road can be taken, and after
 * FreeGradientFill the bands take over. PaintDottedSizeGrip places three strips and leaves the
 * dots in them to DrawGripDots, which only borrows its brushes.
 */
#include "controls/foundation/graphics/kd_office11_paint.h"

#include <algorithm>

#include "controls/foundation/graphics/kd_office11.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/shims/libraries/image_blending.h"

namespace {

HMODULE gradientFillLibrary = nullptr;
GradientFillProc gradientFill = nullptr;

// Needs gradientFill bound; GradientFillRect tests that before it calls here.
void GradientFillBySystem(HDC DC, const TRect& R, COLORREF c1, COLORREF c2, bool Horizontal) {
  // TRIVERTEX channels are 16 bits wide, so each 8-bit value moves to the high byte: 0x80 becomes
  // 0x8000.
  const auto vertex = [](LONG x, LONG y, COLORREF c) {
    return TRIVERTEX{x, y, COLOR16(GetRValue(c) << 8), COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8), 0};
  };
  const TRIVERTEX vertices[2] = {vertex(R.Left, R.Top, c1), vertex(R.Right, R.Bottom, c2)};
  // Indices into vertices: the upper-left corner first, then the lower-right one.
  const GRADIENT_RECT mesh = {0, 1};
  gradientFill(DC, vertices, 2, &mesh, 1, Horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void GradientFillByBands(HDC DC, const TRect& R, COLORREF c1, COLORREF c2, bool Horizontal) {
  const Integer start = Horizontal ? R.Left : R.Top, size = Horizontal ? R.Width() : R.Height();
  if (size <= 0) return;
  // No more bands than pixels, so each is at least one pixel wide: 1024 pixels give 256 bands of
  // 4.
  const Integer bands = std::min(size, 256);
  const auto channel = [bands](Integer i, Byte from, Byte to) {
    // Dividing by bands - 1 makes the last band reach the end colour exactly: 4 bands from 0 to
    // 255 give 0, 85, 170, 255. A single band would divide by zero, so it takes the start colour.
    return bands == 1 ? from : Byte(from + MulDiv(i, Integer(to) - Integer(from), bands - 1));
  };
  Integer bandStart = start;
  for (Integer i = 0; i < bands; ++i) {
    // Each end is computed from the whole size, not added up from a rounded width, so rounding
    // errors don't accumulate and the last band ends exactly at start + size.
    const Integer bandEnd = start + MulDiv(i + 1, size, bands);
    const TColor color = TColor(RGB(channel(i, GetRValue(c1), GetRValue(c2)), channel(i, GetGValue(c1), GetGValue(c2)),
                                    channel(i, GetBValue(c1), GetBValue(c2))));
    const TRect band = Horizontal ? TRect{bandStart, R.Top, bandEnd, R.Bottom} : TRect{R.Left, bandStart, R.Right, bandEnd};
    if (bandEnd > bandStart) FillDCRectWithColor(DC, band, color);
    bandStart = bandEnd;
    if (bandEnd >= start + size) break;
  }
}

// Ownership depends on the colour: for clDefault the scheme's shared brush is lent and must not be
// deleted, otherwise the caller owns a new one.
HBRUSH BrushOf(TColor color, HBRUSH schemeBrush) {
  return color == clDefault ? schemeBrush : CreateSolidBrush(ColorToRGB(color));
}

}  // namespace

void BindGradientFill() {
  gradientFillLibrary = LoadLibraryA("msimg32.dll");
  if (gradientFillLibrary != nullptr)
    gradientFill = reinterpret_cast<GradientFillProc>(GetProcAddress(gradientFillLibrary, "GradientFill"));
}

void FreeGradientFill() {
  // Both pointers are cleared after the library goes, so later fills use the bands instead of
  // calling into unloaded code, and a second call does nothing.
  if (gradientFillLibrary != nullptr) FreeLibrary(gradientFillLibrary);
  gradientFillLibrary = nullptr;
  gradientFill = nullptr;
}

bool IsGradientFillBound() { return gradientFill != nullptr; }

void GradientFillRect(HDC DC, const TRect& R, TColor Color1, TColor Color2, bool Horizontal) {
  // Compared as RGB, so a system colour and a literal colour of the same value count as equal.
  const COLORREF c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
  if (c1 == c2) FillDCRectWithColor(DC, R, Color1);
  else if (gradientFill != nullptr) GradientFillBySystem(DC, R, c1, c2, Horizontal);
  else GradientFillByBands(DC, R, c1, c2, Horizontal);
}

void FillDCRectWithColor(HDC DC, const TRect& R, TColor Color) {
  const HBRUSH brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(DC, &R, brush);
  DeleteObject(brush);
}

void PaintDottedSizeGrip(HDC DC, const TRect& R, TColor DotColor, TColor ShadowColor) {
  const HBRUSH dotBrush = BrushOf(DotColor, Office11DotBrush);
  const HBRUSH shadowBrush = BrushOf(ShadowColor, Office11DotShadowBrush);
  TRect strip{R.Right - 12, R.Bottom - 3, R.Right, R.Bottom};
  for (int row = 0; row < 3; ++row) {
    DrawGripDots(DC, strip, false, dotBrush, shadowBrush);
    // Moving the left edge by 4 while the right one stays drops one cell per row: widths 12, 8 and
    // 4 give 3, 2 and 1 dots, aligned to the right.
    strip = {strip.Left + 4, strip.Top - 4, strip.Right, strip.Bottom - 4};
  }
  // Only brushes made by BrushOf for this call are deleted; the scheme's stay alive for their
  // other users.
  if (DotColor != clDefault) DeleteObject(dotBrush);
  if (ShadowColor != clDefault) DeleteObject(shadowBrush);
}

void DrawGripDots(HDC DC, const TRect& R, bool Vertical, HBRUSH DotBrush, HBRUSH ShadowBrush) {
  const Integer length = Vertical ? R.Height() : R.Width();
  const Integer rest = length % 4;
  // Part of the pixels left over by whole cells goes in front: a length of 15 leaves 3, shifts by
  // 1 and puts cells at 1, 5 and 9. A length below 4 draws nothing.
  const Integer shift = rest <= 1 ? rest : rest / 2;
  TRect cell{R.Left, R.Top, R.Left + 4, R.Top + 4};
  const auto advance = [&cell, Vertical](Integer by) {
    if (Vertical) cell = {cell.Left, cell.Top + by, cell.Right, cell.Bottom + by};
    else cell = {cell.Left + by, cell.Top, cell.Right + by, cell.Bottom};
  };
  advance(shift);
  // Only the running direction is checked. Across it a dot with its shadow takes 3 pixels, which
  // is why the size grip's strips can be 3 high.
  while ((Vertical ? cell.Bottom <= R.Bottom : cell.Right <= R.Right)) {
    const TRect shadow{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1};
    const TRect dot{shadow.Left - 1, shadow.Top - 1, shadow.Right - 1, shadow.Bottom - 1};
    // The shadow goes first, because the dot has to cover the pixel the two squares share.
    FillRect(DC, &shadow, ShadowBrush);
    FillRect(DC, &dot, DotBrush);
    advance(4);
  }
}
