/*
 * Computes theme colours: mixes, contrast corrections, HSL conversions and single blended pixels.
 * The colour routines first resolve their arguments with ColorToRGB, because a system colour holds
 * an index and not channels, then work per channel and pack the result again. SetContrast drives
 * the contrast part: HasContrast tests the weighted distance, and ForceContrast moves the colour
 * only when that test fails. The HSL pair works in fractions of 1 and returns to bytes by
 * rounding.
 */
#include "toolbar/support/rp_tb_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "toolbar/support/rp_tb_scratch.h"

namespace {

// The weights of the perceptual space: 195/255, 390/255 and 65/255 per unit of R, G and B.
constexpr std::array<double, 3> kContrastWeights = {0.764706, 1.52941, 0.254902};
// The largest weighted coordinate of each channel.
constexpr std::array<double, 3> kContrastRanges = {195.0, 390.0, 65.0};
// The weighted distance of white from black, rounded.
constexpr double kWhiteDistance = 442.0;

Integer RedOf(COLORREF C) { return Integer(C & 0xFF); }
Integer GreenOf(COLORREF C) { return Integer((C >> 8) & 0xFF); }
Integer BlueOf(COLORREF C) { return Integer((C >> 16) & 0xFF); }
// Packs without masking, so each channel must already lie in 0..255; a larger or negative one
// would spill into its neighbours.
TColor MakeRGB(Integer R, Integer G, Integer B) { return TColor(R | (G << 8) | (B << 16)); }
Integer ClampByte(Integer V) { return std::clamp(V, 0, 255); }

using WeightedColor = std::array<double, 3>;

WeightedColor Weighted(COLORREF C) {
  return {RedOf(C) * kContrastWeights[0], GreenOf(C) * kContrastWeights[1], BlueOf(C) * kContrastWeights[2]};
}

// Swaps the roles of black and white. Applied twice it gives the colour back, which lets
// ForceContrast brighten with the same formula it darkens with.
void Mirror(WeightedColor& P) {
  for (size_t i = 0; i < P.size(); ++i) P[i] = kContrastRanges[i] - P[i];
}

double Dot(const WeightedColor& A, const WeightedColor& B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

TColor FromWeighted(WeightedColor P) {
  std::array<Integer, 3> channel{};
  for (size_t i = 0; i < P.size(); ++i) {
    // Clamping comes first because a moved colour can leave the range; adding 0.5 makes the
    // truncation below round to nearest.
    const double v = std::clamp(P[i], 0.0, kContrastRanges[i]) / kContrastWeights[i] + 0.5;
    channel[i] = ClampByte(Integer(v));
  }
  return MakeRGB(channel[0], channel[1], channel[2]);
}

// One HSL channel from hue H (already shifted by a third for red and blue).
Integer HueToChannel(double P, double Q, double H) {
  // Wraps the hue into 0..1, so the shifts by a third may pass either end. For pure red (P 0, Q 1,
  // H 0) red gets f = 1/3 and yields 255, green gets f = 0 and yields 0.
  const double f = H - std::floor(H);
  double v = P;
  if (6 * f < 1) v = P + (Q - P) * 6 * f;
  else if (2 * f < 1) v = Q;
  else if (3 * f < 2) v = P + (Q - P) * (2.0 / 3.0 - f) * 6;
  return Integer(std::lround(v * 255));
}

}  // namespace

// The weights add up to 255 but the sum is divided by 256, so even W = 255 turns a channel of 255
// into 254. The red sum is at most 255 * 255 and cannot carry into blue; the masks drop the
// fractions that the shift moves into the neighbouring channel.
TColor MixColors(TColor A, TColor B, Integer W) {
  const DWORD a = ColorToRGB(A), b = ColorToRGB(B);
  const DWORD w = DWORD(W), rest = DWORD(255 - W);
  // Red and blue share one multiplication, green the other, as 8.8 fixed point.
  const DWORD redBlue = ((w * (a & 0xFF00FF) + rest * (b & 0xFF00FF)) >> 8) & 0xFF00FF;
  const DWORD green = ((w * (a & 0x00FF00) + rest * (b & 0x00FF00)) >> 8) & 0x00FF00;
  return TColor(redBlue | green);
}

TColor MixColorsNearest(TColor A, TColor B, Integer W) { return NearestScreenColor(MixColors(A, B, W)); }

TColor AddToColor(TColor A, Integer D) {
  const COLORREF c = ColorToRGB(A);
  return MakeRGB(ClampByte(RedOf(c) + D), ClampByte(GreenOf(c) + D), ClampByte(BlueOf(c) + D));
}

TColor AddToColorNearest(TColor A, Integer D) { return NearestScreenColor(AddToColor(A, D)); }

Integer Luminance(TColor A) {
  const COLORREF c = ColorToRGB(A);
  return (76 * RedOf(c) + 150 * GreenOf(c) + 30 * BlueOf(c)) / 256;
}

bool IsDarkColor(TColor A, Integer Threshold) {
  const COLORREF c = ColorToRGB(A);
  // Comparing before dividing gives the same answer as Luminance(A) < Threshold.
  return 76 * RedOf(c) + 150 * GreenOf(c) + 30 * BlueOf(c) < Threshold * 256;
}

TColor Blend(TColor A, TColor B, Integer W) {
  // The unit changes at 100: W = 99 is 99 percent of A, W = 100 only 10 percent, and W = 1000 is A
  // alone. W = 50 over channels 100 and 200 gives (10000 + 5000 + 50) / 100 = 150.
  const Integer scale = W < 100 ? 100 : 1000;
  const COLORREF a = ColorToRGB(A), b = ColorToRGB(B);
  const auto channel = [&](Integer ca, Integer cb) { return (cb * (scale - W) + ca * W + scale / 2) / scale; };
  return MakeRGB(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)), channel(BlueOf(a), BlueOf(b)));
}

double ColorDistance(TColor A, TColor B) {
  const WeightedColor a = Weighted(ColorToRGB(A)), b = Weighted(ColorToRGB(B));
  const WeightedColor d{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return std::sqrt(Dot(d, d));
}

double AdjustContrastLimit(double Limit, double Brightness) {
  return Brightness >= 220 ? Limit : Limit * (2 - Brightness / 220);
}

bool HasContrast(TColor A, TColor Background, bool Adjust, double Limit) {
  if (Adjust) Limit = AdjustContrastLimit(Limit, ColorDistance(Background, clBlack));
  return ColorDistance(Background, A) > Limit;
}

void ForceContrast(TColor& A, TColor Background, double Limit) {
  const double a = ColorDistance(A, clBlack), b = ColorDistance(Background, clBlack);
  const double d = AdjustContrastLimit(Limit, b);
  // Darkens when A is the brighter one but too little room is left towards white, or when A is not
  // brighter and the background is at least d away from black. Otherwise it brightens.
  const bool darken = (a > b && b >= kWhiteDistance - d) || (a <= b && b >= d);
  WeightedColor pa = Weighted(ColorToRGB(A)), pb = Weighted(ColorToRGB(Background));
  if (!darken) {
    Mirror(pa);
    Mirror(pb);
  }
  // Keep A's direction from the origin (its hue) and slide A along it until it lies d from the
  // background, on the side away from the background's end of the range.
  WeightedColor direction = Dot(pa, pa) < 1e-4 ? pb : pa;
  // The lower bound keeps the divisions below from dividing by zero when both colours sit at the
  // origin.
  const double length = std::max(std::sqrt(Dot(direction, direction)), 0.01);
  const double t = Dot(direction, pb) / length;   // the background projected on that direction
  const double across = std::max(Dot(pb, pb) - t * t, 0.0);
  // When the line never comes within d of the background the root becomes 0 and the nearest point
  // is taken. Black on black with Limit 60 has d = 120, brightens, and ends as 69, 69, 69.
  const double s = t - std::sqrt(std::max(d * d - across, 0.0));
  WeightedColor result{};
  for (size_t i = 0; i < result.size(); ++i) result[i] = direction[i] * s / length;
  if (!darken) Mirror(result);
  A = FromWeighted(result);
}

void SetContrast(TColor& A, TColor Background, Integer Limit) {
  A = TColor(ColorToRGB(A));
  const TColor background = TColor(ColorToRGB(Background));
  // Limit goes to both calls unadjusted, since each adjusts it to the background itself.
  if (!HasContrast(A, background, true, Limit)) ForceContrast(A, background, Limit);
}

void ColorToHSL(TColor A, double& H, double& S, double& L) {
  const COLORREF c = ColorToRGB(A);
  const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  L = (hi + lo) / 2;
  H = S = 0;
  // A grey has no hue, and leaving here also avoids dividing by a zero span.
  if (hi == lo) return;
  const double span = hi - lo;
  S = L < 0.5 ? span / (hi + lo) : span / (2 - hi - lo);
  if (r == hi) H = (g - b) / span;
  else if (g == hi) H = (b - r) / span + 2;
  else H = (r - g) / span + 4;
  H /= 6;
  // Only the red sector can go below 0: magenta gives -1/6, which becomes 5/6.
  if (H < 0) H += 1;
}

TColor HSLToColor(double H, double S, double L) {
  if (S == 0) {
    const Integer grey = Integer(std::lround(L * 255));
    return MakeRGB(grey, grey, grey);
  }
  const double q = L <= 0.5 ? L * (1 + S) : L + S - L * S;
  const double p = 2 * L - q;
  return MakeRGB(HueToChannel(p, q, H + 1.0 / 3), HueToChannel(p, q, H), HueToChannel(p, q, H - 1.0 / 3));
}

DWORD SwapRB(DWORD A) { return ((A & 0xFF) << 16) | (A & 0xFF00) | ((A >> 16) & 0xFF); }

void SetPixelAlpha(HDC DC, Integer X, Integer Y, TColor C, Integer Alpha) {
  if (Alpha <= 0) return;
  const COLORREF c = ColorToRGB(C);
  if (Alpha >= 255) {
    SetPixelV(DC, X, Y, c);
    return;
  }
  const COLORREF p = GetPixel(DC, X, Y);
  // GetPixel fails outside the clipping region, where there is nothing to blend with.
  if (p == CLR_INVALID) return;
  // Stretches the upper half by one so that the weights add up to 256 and the division stays
  // exact. White over black at Alpha 128 gives (129 * 255 + 127) / 256 = 128.
  const Integer a = Alpha >= 128 ? Alpha + 1 : Alpha;
  const auto channel = [a](Integer cc, Integer cp) { return (a * cc + (256 - a) * cp + 127) / 256; };
  SetPixelV(DC, X, Y,
            COLORREF(MakeRGB(channel(RedOf(c), RedOf(p)), channel(GreenOf(c), GreenOf(p)),
                             channel(BlueOf(c), BlueOf(p)))));
}
