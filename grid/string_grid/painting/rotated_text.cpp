// Rotated text placement; see rotated_text.h.
#include "grid/string_grid/painting/rotated_text.h"

#include <cmath>
#include <numbers>

namespace {

// Truncation also absorbs floating-point residue: the cosine of 90 degrees comes out near 6e-17
// instead of zero, and its product with a text height still gives 0.
Integer TruncatedMagnitude(double X) { return static_cast<Integer>(std::abs(std::trunc(X))); }

// Upper bounds belong to the lower quadrant, so 90 gives 1 and 91 gives 2. The angle is not
// reduced to one turn: a negative one lands in 1, one beyond 360 in 4.
Integer Quadrant(Integer Angle) {
  if (Angle <= 90) return 1;
  if (Angle <= 180) return 2;
  if (Angle <= 270) return 3;
  return 4;
}

// The new Left for the quadrant (1-4) and horizontal alignment (0-2), keyed quadrant x 3 + alignment.
Integer OriginLeft(const TRect& R, Integer Quadrant, const TRotatedExtent& E, Integer HAlign) {
  const Integer width = R.Right - R.Left;
  // Keys run from 3 to 14, and 14 is the default branch. Quadrant 1 centred is key 5: with a width
  // of 100, C 10 and D 40 the origin lies (100 - 10 - 40) / 2 = 25 right of the cell's left edge.
  switch (Quadrant * 3 + HAlign) {
    case 3: return R.Left;
    case 4: return R.Right - E.D - E.C;
    case 5: return R.Left + (width - E.C - E.D) / 2;
    case 6: return R.Left + E.D;
    case 7: return R.Right - E.C;
    case 8: return R.Right - (E.C + width - E.D) / 2;
    case 9: return R.Left + E.C + E.D;
    case 10: return R.Right;
    case 11: return R.Right - (width - E.C - E.D) / 2;
    case 12: return R.Left + E.C;
    case 13: return R.Right - E.D;
    default: return R.Left + (E.C + width - E.D) / 2;
  }
}

// The new Top for the quadrant (1-4) and vertical alignment (0-2), keyed quadrant x 3 + alignment.
Integer OriginTop(const TRect& R, Integer Quadrant, const TRotatedExtent& E, Integer VAlign) {
  // Half of what the turned box's height, A + B, exceeds the cell's height by; it is negative when
  // the box fits, so subtracting it moves the origin down. With Top 0, Bottom 100, A 10 and B 30
  // it is -30, and key 4 gives 0 + 30 + 30 = 60: the box then spans 30 to 70.
  const Integer m = (E.B + R.Top + E.A - R.Bottom) / 2;
  switch (Quadrant * 3 + VAlign) {
    case 3: return R.Top + E.B;
    case 4: return R.Top + E.B - m;
    case 5: return R.Bottom - E.A;
    case 6: return R.Top + E.A + E.B;
    case 7: return R.Top + E.A + E.B - m;
    case 8: return R.Bottom;
    case 9: return R.Top + E.A;
    case 10: return R.Top + E.A - m;
    case 11: return R.Bottom - E.B;
    case 12: return R.Top;
    case 13: return R.Top - m;
    default: return R.Bottom - E.A - E.B;
  }
}

}  // namespace

// For a text 50 wide and 12 high at 90 degrees the result is A 0, B 50, C 12, D 0: the turned box
// is C + D = 12 wide and A + B = 50 high.
TRotatedExtent RotatedTextExtent(Integer Angle, TSize Text) {
  const double radians = Angle * std::numbers::pi / 180;
  return {TruncatedMagnitude(std::cos(radians) * Text.cy), TruncatedMagnitude(std::sin(radians) * Text.cx),
          TruncatedMagnitude(std::sin(radians) * Text.cy), TruncatedMagnitude(std::cos(radians) * Text.cx)};
}

TRect RotatedTextOrigin(TRect Rect, Integer Angle, const TRotatedExtent& Extent, Integer HAlign, Integer VAlign) {
  const Integer quadrant = Quadrant(Angle);
  // An alignment outside 0 to 2 would slide into another quadrant's keys: 3 in quadrant 1 gives
  // key 6, which is quadrant 2 with alignment 0. Such values count as 0.
  const Integer horizontal = HAlign >= 0 && HAlign <= 2 ? HAlign : 0;
  const Integer vertical = VAlign >= 0 && VAlign <= 2 ? VAlign : 0;
  const Integer left = OriginLeft(Rect, quadrant, Extent, horizontal);
  const Integer top = OriginTop(Rect, quadrant, Extent, vertical);
  Rect.Left = left;
  Rect.Top = top;
  return Rect;
}
