// Cosmetic and geometric pen outlines; see stroke.h.
#include "platform/gdi/shapes/stroke.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/shapes/line_raster.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/objects/pen_object.h"

namespace gdi {
namespace {

constexpr double kMiterLimit = 10.0;   // in half-widths

// Dash lengths (on, off, ...) of a pen; empty for solid lines.
std::vector<double> DashPattern(const PenObject& pen, bool geometric) {
  // At least 1, so a geometric pen of width 0 still gets dashes with a length. At width 5,
  // PS_DASHDOT becomes 15, 5, 5, 5. User entries are not scaled by the width.
  const double w = geometric ? std::max(1, pen.Width()) : 1;
  switch (pen.LineStyle()) {
    case PS_DASH: return geometric ? std::vector<double>{3 * w, w} : std::vector<double>{18, 6};
    case PS_DOT: return geometric ? std::vector<double>{w, w} : std::vector<double>{3, 3};
    case PS_DASHDOT: return geometric ? std::vector<double>{3 * w, w, w, w} : std::vector<double>{9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return geometric ? std::vector<double>{3 * w, w, w, w, w, w} : std::vector<double>{9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
      std::vector<double> d;
      for (DWORD e : pen.UserStyle()) d.push_back(double(e));
      double total = 0;
      for (double v : d) total += v;
      // Entries that are all zero yield a solid line. Passed on, such a pattern would make DashOn
      // divide by zero and Dashes cut for ever without advancing.
      if (total <= 0) return {};
      if (d.size() % 2) d.insert(d.end(), d.begin(), d.end());   // odd counts repeat with roles swapped
      return d;
    }
    default: return {};
  }
}

// Tells whether a distance along the line falls on a dash; even elements are on. With 9, 6, 3, 6
// the total is 24, so position 40 becomes 16, then 7, then 1, which lies in element 2: on. The
// pattern must not be empty, which callers check first.
bool DashOn(const std::vector<double>& pattern, double position) {
  double total = 0;
  for (double v : pattern) total += v;
  double p = std::fmod(position, total);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (p < pattern[i]) return i % 2 == 0;
    p -= pattern[i];
  }
  return true;
}

TRect ClipBox(const DeviceContext& dc) { return dc.EffectiveClip().Box(); }

// Paints the on pixels in the pen colour and, for styled pens in OPAQUE mode, the off pixels in the
// background colour.
void PaintCosmetic(DeviceContext& dc, std::vector<Span>& on, std::vector<Span>& off) {
  // Callers have already returned for a missing or null pen.
  const PenObject* pen = dc.State().pen;
  const std::uint8_t rop = MixRop(dc);
  PaintPixels(dc, RegionData::FromSpans(std::move(on)), ColorPaint(dc, PenColor(dc, pen)), rop);
  if (!off.empty() && dc.State().bkMode == OPAQUE)
    PaintPixels(dc, RegionData::FromSpans(std::move(off)), ColorPaint(dc, dc.State().bkColor), rop);
}

void AddPixel(std::vector<Span>& spans, int x, int y) { spans.push_back({y, x, x + 1}); }

// --- geometric pieces -------------------------------------------------------------------------

struct Vec {
  double x, y;
};

// Rounds values that are already in 1/256 pixel; unlike ToFix it does not scale.
FixPoint Fix(double x, double y) { return {std::llround(x), std::llround(y)}; }

void AddPolygon(std::vector<Span>& spans, std::initializer_list<FixPoint> points, const TRect& limit) {
  // WINDING makes the direction of the corners irrelevant, since both +1 and -1 count as inside.
  // AddJoin relies on this, as its corners run either way round.
  FillContours({Contour(points)}, WINDING, limit, spans);
}

// A disc of radius r (fixed-point) around c: pixel centres strictly inside.
void AddDisc(std::vector<Span>& spans, FixPoint c, double r, const TRect& limit) {
  const double rr = r * r;
  const std::int64_t yFirst = std::max<std::int64_t>(CeilDiv(std::int64_t(std::floor(c.y - r)), kFix), limit.Top);
  const std::int64_t yLast = std::min<std::int64_t>(FloorDiv(std::int64_t(std::ceil(c.y + r)), kFix) + 1, limit.Bottom);
  for (std::int64_t y = yFirst; y < yLast; ++y) {
    const double dy = double(y * kFix - c.y);
    const double rest = rr - dy * dy;
    // The row only touches the circle or misses it, so no centre is strictly inside.
    if (rest <= 0) continue;
    const double half = std::sqrt(rest);
    // Pixel centres x*256 with |x*256 - c.x| < half.
    std::int64_t x0 = std::int64_t(std::floor((double(c.x) - half) / double(kFix))) + 1;
    // Together with the +1 above this leaves out centres exactly on the circle. For a centre at x
    // = 0 and half = 256 the range is 0 to 1, so column 0 alone.
    std::int64_t x1 = std::int64_t(std::ceil((double(c.x) + half) / double(kFix)));   // exclusive
    x0 = std::max<std::int64_t>(x0, limit.Left);
    x1 = std::min<std::int64_t>(x1, limit.Right);
    if (x0 < x1) spans.push_back({int(y), int(x0), int(x1)});
  }
}

void AddSegment(std::vector<Span>& spans, FixPoint a, FixPoint b, double half, UINT cap, bool capStart,
                bool capEnd, const TRect& limit) {
  const double dx = double(b.x - a.x), dy = double(b.y - a.y);
  const double len = std::hypot(dx, dy);
  // A segment without length has no direction, and the division below would fail.
  if (len == 0) return;
  const Vec d{dx / len, dy / len};
  // Perpendicular to the segment and half the pen's width long; the band's four corners are the
  // end points plus and minus n. For (0,0) to (2560,0) with half = 256, the band spans y from -256
  // to 256 and covers rows -1 and 0.
  const Vec n{-d.y * half, d.x * half};
  // Square caps lengthen the band itself by half a width at each capped end, while round caps are
  // added as discs afterwards. Flat caps need neither.
  const double s0 = (capStart && cap == PS_ENDCAP_SQUARE) ? half : 0;
  const double s1 = (capEnd && cap == PS_ENDCAP_SQUARE) ? half : 0;
  const double ax = double(a.x) - d.x * s0, ay = double(a.y) - d.y * s0;
  const double bx = double(b.x) + d.x * s1, by = double(b.y) + d.y * s1;
  AddPolygon(spans, {Fix(ax + n.x, ay + n.y), Fix(bx + n.x, by + n.y), Fix(bx - n.x, by - n.y), Fix(ax - n.x, ay - n.y)},
             limit);
  if (cap == PS_ENDCAP_ROUND) {
    if (capStart) AddDisc(spans, a, half, limit);
    if (capEnd) AddDisc(spans, b, half, limit);
  }
}

void AddJoin(std::vector<Span>& spans, FixPoint prev, FixPoint at, FixPoint next, double half, UINT join,
             const TRect& limit) {
  if (join == PS_JOIN_ROUND) {
    AddDisc(spans, at, half, limit);
    return;
  }
  const double ux = double(at.x - prev.x), uy = double(at.y - prev.y);
  const double vx = double(next.x - at.x), vy = double(next.y - at.y);
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  // Without a length on both sides there is no angle to fill.
  if (lu == 0 || lv == 0) return;
  const double cross = ux * vy - uy * vx;
  if (cross == 0) return;   // straight on: the segments' bands already meet
  // The outer side of the turn.
  const double side = cross > 0 ? -1 : 1;
  const Vec n1{-uy / lu * half * side, ux / lu * half * side};
  const Vec n2{-vy / lv * half * side, vx / lv * half * side};
  const FixPoint p1 = Fix(double(at.x) + n1.x, double(at.y) + n1.y);
  const FixPoint p2 = Fix(double(at.x) + n2.x, double(at.y) + n2.y);
  if (join == PS_JOIN_MITER) {
    const double cosTheta = (ux * vx + uy * vy) / (lu * lv);
    // This is 1 / cos(half the turn angle), from the half-angle formula. A right-angled turn has
    // cosTheta = 0 and a miter of about 1.41. The floor of 1e-12 keeps the root above zero for
    // near reversals, whose huge result then fails the limit.
    const double miter = 1.0 / std::sqrt(std::max(1e-12, (1 + cosTheta) / 2));   // in half-widths
    if (miter <= kMiterLimit) {
      const double mx = n1.x + n2.x, my = n1.y + n2.y;
      // Cannot be zero here: within the miter limit the two normals are far from opposite.
      const double ml = std::hypot(mx, my);
      const FixPoint m = Fix(double(at.x) + mx / ml * half * miter, double(at.y) + my / ml * half * miter);
      AddPolygon(spans, {at, p1, m, p2}, limit);
      return;
    }
  }
  // The bevel triangle, used for bevel joins and also for miters beyond the limit.
  AddPolygon(spans, {at, p1, p2}, limit);
}

// Splits the polyline into dashes (sub-polylines) by arc length.
std::vector<std::vector<FixPoint>> Dashes(const std::vector<FixPoint>& points, const std::vector<double>& pattern) {
  // The pattern position carries over from one segment to the next, so dashes run round corners.
  // Both arguments must be non-empty and the pattern's total positive.
  std::vector<std::vector<FixPoint>> dashes;
  std::size_t element = 0;
  double left = pattern[0] * kFix;   // remaining length of the current element
  bool on = true;
  std::vector<FixPoint> current{points[0]};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    double ax = double(points[i].x), ay = double(points[i].y);
    const double bx = double(points[i + 1].x), by = double(points[i + 1].y);
    double seg = std::hypot(bx - ax, by - ay);
    // One segment can hold many elements. A line of 2560 with a pattern of 2, 2 is cut at 512,
    // 1024, 1536 and 2048, giving dashes over pixels 0-2, 4-6 and 8-10.
    while (seg > left) {
      const double t = left / seg;
      ax += (bx - ax) * t;
      ay += (by - ay) * t;
      seg -= left;
      const FixPoint cut = Fix(ax, ay);
      if (on) {
        current.push_back(cut);
        dashes.push_back(std::move(current));
        // A moved-from vector has unspecified contents, so it is emptied before reuse.
        current.clear();
      } else {
        current = {cut};
      }
      on = !on;
      element = (element + 1) % pattern.size();
      left = pattern[element] * kFix;
    }
    left -= seg;
    // The vertex stays inside the dash, which lets AddStroke put a join there.
    if (on) current.push_back(points[i + 1]);
  }
  // Keeps the last dash when the line ends before its element does; a lone point is dropped.
  if (on && current.size() > 1) dashes.push_back(std::move(current));
  return dashes;
}

void AddStroke(std::vector<Span>& spans, const std::vector<FixPoint>& pts, bool closed, double half, UINT cap,
               UINT join, const TRect& limit) {
  const std::size_t n = pts.size();
  // With all points in one place there is no direction, so the cap alone decides the mark: a disc,
  // an upright square, or nothing for flat caps. `pts` must not be empty.
  if (n == 1 || std::all_of(pts.begin(), pts.end(), [&](const FixPoint& p) { return p == pts[0]; })) {
    if (cap == PS_ENDCAP_ROUND) AddDisc(spans, pts[0], half, limit);
    else if (cap == PS_ENDCAP_SQUARE)
      AddPolygon(spans, {Fix(double(pts[0].x) - half, double(pts[0].y) - half), Fix(double(pts[0].x) + half, double(pts[0].y) - half),
                         Fix(double(pts[0].x) + half, double(pts[0].y) + half), Fix(double(pts[0].x) - half, double(pts[0].y) + half)},
                 limit);
    return;
  }
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // Only the two outer ends of an open line get caps; corners between segments are left to
    // AddJoin.
    const bool first = !closed && i == 0, last = !closed && i + 1 == segments;
    AddSegment(spans, pts[i], pts[(i + 1) % n], half, cap, first, last, limit);
  }
  // An open line has joins at its inner points only, a closed one at every point. Adding n before
  // subtracting 1 keeps the unsigned index from wrapping at i = 0.
  for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
    AddJoin(spans, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], half, join, limit);
}

}  // namespace

RegionData GeometricStrokeArea(const PenObject& pen, const std::vector<FixPoint>& input, bool closed,
                               const TRect& limit) {
  // Repeated neighbours are removed because AddJoin skips a corner with a zero-length side, which
  // would leave a gap in the outline.
  std::vector<FixPoint> pts;
  for (const FixPoint& p : input)
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  // The closing segment is implied by `closed`, so a repeated first point at the end would only
  // add an empty one.
  if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
  if (pts.empty()) return {};
  // Half the width in 1/256 pixel: width 3 gives 384, and widths below 1 count as 1.
  const double half = std::max(1, pen.Width()) * double(kFix) / 2;
  const bool extended = pen.Kind() == ObjectKind::ExtPen;
  // Pens of other kinds always get round caps and joins; only an ExtPen is asked for its own.
  const UINT cap = extended ? pen.EndCap() : PS_ENDCAP_ROUND;
  const UINT join = extended ? pen.Join() : PS_JOIN_ROUND;
  std::vector<Span> spans;
  const std::vector<double> pattern = DashPattern(pen, true);
  if (pattern.empty()) {
    AddStroke(spans, pts, closed, half, cap, join, limit);
  } else {
    // Dashes knows only open lines, so the closing segment is spelled out by repeating the first
    // point. Each dash is then stroked as an open line with its own caps.
    if (closed) pts.push_back(pts.front());
    for (const std::vector<FixPoint>& dash : Dashes(pts, pattern)) AddStroke(spans, dash, false, half, cap, join, limit);
  }
  return RegionData::FromSpans(std::move(spans));
}

void StrokeFixedPolyline(DeviceContext& dc, const std::vector<FixPoint>& points, bool closed) {
  const PenObject* pen = dc.State().pen;
  if (!pen || pen->IsNull() || points.empty() || !dc.Target()) return;
  // Segments, caps, joins and dashes form one region painted in a single call, so their overlaps
  // do not go through the binary mix twice.
  const RegionData area = GeometricStrokeArea(*pen, points, closed, ClipBox(dc));
  // Takes style and hatch from the pen's brush but the colour from PenColor. It is used only when
  // the style is not solid.
  BrushObject brush(pen->Brush().lbStyle, PenColor(dc, pen), pen->Brush().lbHatch);
  PaintPixels(dc, area, pen->Brush().lbStyle == BS_SOLID ? ColorPaint(dc, PenColor(dc, pen)) : BrushPaint(dc, &brush),
              MixRop(dc));
}

void StrokeFlattened(DeviceContext& dc, const std::vector<FixPoint>& points, bool closed) {
  const PenObject* pen = dc.State().pen;
  // A missing pen also takes the path below, where StrokePolyline returns without drawing.
  if (pen && pen->IsGeometric()) {
    StrokeFixedPolyline(dc, points, closed);
    return;
  }
  std::vector<TPoint> rounded;
  rounded.reserve(points.size());
  for (const FixPoint& p : points) rounded.push_back(NearestPixel(p));
  StrokePolyline(dc, rounded, closed);
}

void StrokePolyline(DeviceContext& dc, const std::vector<TPoint>& points, bool closed) {
  const PenObject* pen = dc.State().pen;
  if (!pen || pen->IsNull() || points.empty() || !dc.Target()) return;
  // This does not loop: StrokeFlattened sends only non-geometric pens here, and
  // StrokeFixedPolyline never calls back.
  if (pen->IsGeometric()) {
    std::vector<FixPoint> fixed;
    for (const TPoint& p : points) fixed.push_back(ToFix(p));
    StrokeFixedPolyline(dc, fixed, closed);
    return;
  }
  const std::vector<double> pattern = DashPattern(*pen, false);
  const TRect limit = ClipBox(dc);
  std::vector<Span> on, off;
  std::vector<LinePixel> pixels;
  long long position = 0;
  const std::size_t n = points.size();
  // `points` is not empty here, so n - 1 cannot wrap. A single open point gives no segments and
  // lights nothing.
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const TPoint a = points[i], b = points[(i + 1) % n];
    pixels.clear();
    LinePixels(a, b, false, limit, pixels);
    for (const LinePixel& p : pixels) {
      // The dash phase comes from the pixel's step within its segment plus the length of the
      // earlier segments, not from a count of the pixels collected.
      if (pattern.empty() || DashOn(pattern, double(position + p.step))) AddPixel(on, p.x, p.y);
      else AddPixel(off, p.x, p.y);
    }
    // The longer of the two axis distances, so (0,0) to (10,4) advances by 10 and an 18-pixel
    // PS_DASH has 8 pixels left for the next segment. Widening before subtracting avoids overflow
    // between far-apart points.
    position += std::max(std::llabs(static_cast<long long>(b.X) - a.X), std::llabs(static_cast<long long>(b.Y) - a.Y));
  }
  PaintCosmetic(dc, on, off);
}

void StrokeCurvePixels(DeviceContext& dc, const std::vector<TPoint>& pixels) {
  const PenObject* pen = dc.State().pen;
  if (!pen || pen->IsNull() || !dc.Target()) return;
  const std::vector<double> pattern = DashPattern(*pen, false);
  std::vector<Span> on, off;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The index in the list serves as the dash position, so the pixels must come in drawing order
    // and complete: leaving some out beforehand would shift the pattern.
    if (pattern.empty() || DashOn(pattern, double(i))) AddPixel(on, pixels[i].X, pixels[i].Y);
    else AddPixel(off, pixels[i].X, pixels[i].Y);
  }
  PaintCosmetic(dc, on, off);
}

}  // namespace gdi
