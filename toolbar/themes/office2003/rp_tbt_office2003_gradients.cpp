/*
 * Paints a rectangle as a run of one-pixel bands whose colours blend between two end colours. A
 * painter first turns away clNone and empty rectangles, fills plainly when both ends resolve to
 * the same RGB value, and otherwise computes one colour per band and hands the list to the band
 * filler. Integer formulas work on red, green and blue separately. The two-stage painter also
 * reads a middle weight that the theme stores when it loads its colours.
 */
#include "toolbar/themes/office2003/rp_tbt_office2003_gradients.h"

#include "platform/gdi/device_contexts/dc.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

namespace {

using GradientChannelFormula = Integer (*)(Integer C1, Integer C2, Integer I, Integer N, Integer W);

// BYTE keeps the low eight bits, so F has to return 0 to 255; a value beyond that would wrap to
// another shade.
TColor GradientPerChannel(COLORREF A, COLORREF B, Integer I, Integer N, Integer W, GradientChannelFormula F) {
  return TColor(RGB(BYTE(F(GetRValue(A), GetRValue(B), I, N, W)), BYTE(F(GetGValue(A), GetGValue(B), I, N, W)),
                    BYTE(F(GetBValue(A), GetBValue(B), I, N, W))));
}

// Needs N of at least 2. Multiplying before dividing keeps the precision: 0 to 200 over 5 bands
// gives band 1 the value 200 * 1 / 4 = 50.
Integer LinearGradientChannel(Integer C1, Integer C2, Integer I, Integer N, Integer) { return C1 + (C2 - C1) * I / (N - 1); }

Integer MiddleGradientChannel(Integer C1, Integer C2, Integer, Integer, Integer W) { return C1 + (C2 - C1) * W / 40; }

// N is at least 2 here, so its half is at least 1.
Integer TwoStageGradientChannel(Integer C1, Integer C2, Integer I, Integer N, Integer W) {
  const Integer h = N / 2, m = MiddleGradientChannel(C1, C2, I, N, W);
  if (I < h) {
    // e is the end value of a full-length ramp that passes near m at band h. For 0 to 200 with N =
    // 10 and W = 20, m is 100 and e is 200, so band 4 gets 200 * 4 / 9 = 88.
    const Integer e = C1 + (m - C1) * N / h;
    return C1 + (e - C1) * I / (N - 1);
  }
  if (I == h) return m;
  // The same idea from the other end: a ramp from the reflection of C2 about m. In that example it
  // starts at 0, so band 6 gets 133 and band 9 exactly C2.
  const Integer mirrored = 2 * m - C2;
  return mirrored + (C2 - mirrored) * I / (N - 1);
}

// Band i of n as a one-pixel column (Horizontal) or row of R.
TRect GradientBand(const TRect& R, Integer I, bool Horizontal) {
  return Horizontal ? TRect{R.Left + I, R.Top, R.Left + I + 1, R.Bottom} : TRect{R.Left, R.Top + I, R.Right, R.Top + I + 1};
}

void FillGradientBands(HDC DC, const TRect& R, const std::vector<TColor>& Colors, bool Horizontal) {
  for (size_t i = 0; i < Colors.size(); ++i) FillRectColor(DC, GradientBand(R, Integer(i), Horizontal), Colors[i]);
}

bool GradientPaintable(const TRect& R, TColor Color1, TColor Color2) {
  return Color1 != clNone && Color2 != clNone && R.Right > R.Left && R.Bottom > R.Top;
}

}  // namespace

void VerticalGradientFill(HDC DC, const TRect& R, TColor Color1, TColor Color2) {
  if (!GradientPaintable(R, Color1, Color2)) return;
  const COLORREF a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  const Integer n = R.Bottom - R.Top;
  // A single row must leave here, because the linear formula divides by n - 1.
  if (a == b || n == 1) {
    FillRectColor(DC, R, Color1);
    return;
  }
  std::vector<TColor> colors;
  for (Integer i = 0; i < n; ++i) colors.push_back(GradientPerChannel(a, b, i, n, 0, LinearGradientChannel));
  FillGradientBands(DC, R, colors, false);
}

std::vector<TColor> TwoStageGradientColors(TColor Color1, TColor Color2, Integer N, Integer W) {
  const COLORREF a = ColorToRGB(Color1), b = ColorToRGB(Color2);
  // One band is the middle colour, settled before any division by the half or by N - 1.
  if (N == 1) return {GradientPerChannel(a, b, 0, N, W, MiddleGradientChannel)};
  std::vector<TColor> colors;
  for (Integer i = 0; i < N; ++i) colors.push_back(GradientPerChannel(a, b, i, N, W, TwoStageGradientChannel));
  return colors;
}

void TwoStageGradientFill(HDC DC, const TRect& R, TColor Color1, TColor Color2, bool Horizontal) {
  if (!GradientPaintable(R, Color1, Color2)) return;
  if (ColorToRGB(Color1) == ColorToRGB(Color2)) {
    FillRectColor(DC, R, Color1);
    return;
  }
  const Integer n = Horizontal ? R.Right - R.Left : R.Bottom - R.Top;
  FillGradientBands(DC, R, TwoStageGradientColors(Color1, Color2, n, GradientMidWeight()), Horizontal);
}
