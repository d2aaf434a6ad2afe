// Path recording and flattening; see path_recorder.h.
#include "platform/gdi/shapes/path_recorder.h"

#include <cmath>
#include <cstdlib>

#include "platform/gdi/objects/gdi_constants.h"

namespace gdi {

// Always starts a new figure; two moves in a row leave a figure of one point behind.
void PathRecorder::MoveTo(FixPoint p) {
  points_.push_back(p);
  types_.push_back(PT_MOVETO);
  figureOpen_ = true;
}

void PathRecorder::LineTo(FixPoint from, FixPoint p) {
  // `from` matters only when no figure is open, such as after CloseFigure. Otherwise the line
  // continues from the last recorded point and `from` is ignored.
  if (!figureOpen_) MoveTo(from);
  points_.push_back(p);
  types_.push_back(PT_LINETO);
}

void PathRecorder::BezierTo(FixPoint from, FixPoint c1, FixPoint c2, FixPoint p) {
  if (!figureOpen_) MoveTo(from);
  // All three points carry PT_BEZIERTO, and Flatten depends on them arriving in complete groups of
  // three.
  for (const FixPoint& q : {c1, c2, p}) {
    points_.push_back(q);
    types_.push_back(PT_BEZIERTO);
  }
}

void PathRecorder::CloseFigure() {
  if (!figureOpen_ || types_.empty()) return;
  // The bit is added to the type, so the point keeps its kind. Clearing figureOpen_ makes the next
  // line or curve insert its own PT_MOVETO.
  types_.back() |= PT_CLOSEFIGURE;
  figureOpen_ = false;
}

void PathRecorder::AddClosed(const std::vector<FixPoint>& points) {
  if (points.empty()) return;
  MoveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i - 1], points[i]);
  CloseFigure();
}

std::vector<PathRecorder::Figure> PathRecorder::Flatten() const {
  std::vector<Figure> figures;
  for (std::size_t i = 0; i < points_.size();) {
    const std::uint8_t type = types_[i] & ~PT_CLOSEFIGURE;
    if (type == PT_MOVETO || figures.empty()) figures.push_back({{}, false});
    Figure& f = figures.back();
    // A curve needs a start point and three points of its own; failing that, its points are kept
    // as plain vertices.
    if (type == PT_BEZIERTO && i + 2 < points_.size() && !f.points.empty()) {
      FlattenBezier(f.points.back(), points_[i], points_[i + 1], points_[i + 2], f.points);
      // Moves to the curve's last point, the one that can carry PT_CLOSEFIGURE, before the test
      // below.
      i += 2;
    } else {
      f.points.push_back(points_[i]);
    }
    if (types_[i] & PT_CLOSEFIGURE) f.closed = true;
    ++i;
  }
  return figures;
}

void PathRecorder::FlattenInPlace() {
  // Must be taken before the arrays are cleared, as it reads them. open_ is left alone, so a
  // closed path stays closed.
  const std::vector<Figure> figures = Flatten();
  points_.clear();
  types_.clear();
  figureOpen_ = false;
  for (const Figure& f : figures) {
    if (f.points.empty()) continue;
    MoveTo(f.points[0]);
    for (std::size_t i = 1; i < f.points.size(); ++i) LineTo(f.points[i - 1], f.points[i]);
    if (f.closed) CloseFigure();
  }
}

// Flatten passes the last element of `out` as p0. Taking the points by value keeps p0 valid when
// push_back reallocates the vector.
void FlattenBezier(FixPoint p0, FixPoint c1, FixPoint c2, FixPoint p3, std::vector<FixPoint>& out) {
  // Enough steps that consecutive points lie within a quarter pixel of the curve.
  const double dd = std::abs(double(p0.x - 2 * c1.x + c2.x)) + std::abs(double(p0.y - 2 * c1.y + c2.y)) +
                    std::abs(double(c1.x - 2 * c2.x + p3.x)) + std::abs(double(c1.y - 2 * c2.y + p3.y));
  // dd measures the bend in 1/256 pixel. With dd = 25600 the root is that of 300, about 17.3,
  // giving 18 steps. A straight, evenly spaced curve has dd = 0 and still gets one step, which
  // emits p3.
  const int steps = std::max(1, std::min(1024, int(std::ceil(std::sqrt(dd * 3.0 / (kFix / 4.0) / 4.0)))));
  for (int k = 1; k <= steps; ++k) {
    const double t = double(k) / steps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back({std::llround(a * double(p0.x) + b * double(c1.x) + c * double(c2.x) + d * double(p3.x)),
                   std::llround(a * double(p0.y) + b * double(c1.y) + c * double(c2.y) + d * double(p3.y))});
  }
}

}  // namespace gdi
