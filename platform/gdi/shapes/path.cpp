// Path calls; see path.h and path_recorder.h.
#include "platform/gdi/shapes/path.h"

#include <memory>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/shapes/path_recorder.h"
#include "platform/gdi/device_contexts/region_object.h"
#include "platform/gdi/shapes/stroke.h"

using namespace gdi;

namespace {

// The context's closed path, or nullptr (and nothing changes) when there is none.
PathRecorder* ClosedPath(DeviceContext* c) {
  // A null `c` gives nullptr too, so callers pass the result of FindDC straight in and test only
  // the path.
  return c && c->Path() && !c->Path()->IsOpen() ? c->Path() : nullptr;
}

// The pixels the path's figures cover, moved by (dx, dy), within limit.
RegionData PathArea(const DeviceContext& c, const PathRecorder& path, int dx, int dy, const TRect& limit) {
  std::vector<Contour> contours;
  for (const PathRecorder::Figure& f : path.Flatten()) {
    Contour contour;
    // Figures are in 1/256 pixel while dx and dy are whole pixels, hence the factor kFix. Figures
    // left open are added as they are, since FillContours joins the last point of a contour to its
    // first.
    for (const FixPoint& p : f.points) contour.push_back({p.x + dx * kFix, p.y + dy * kFix});
    contours.push_back(std::move(contour));
  }
  std::vector<Span> spans;
  FillContours(contours, c.State().polyFillMode, limit, spans);
  return RegionData::FromSpans(std::move(spans));
}

// Strokes figure by figure, so a dash pattern starts afresh in each one. Recorded points lack the
// context's origin, which is added here before anything reaches the surface.
void Stroke(DeviceContext& c, const PathRecorder& path) {
  const TPoint o = c.Origin();
  for (const PathRecorder::Figure& f : path.Flatten()) {
    std::vector<FixPoint> pts;
    for (const FixPoint& p : f.points) pts.push_back({p.x + o.X * kFix, p.y + o.Y * kFix});
    StrokeFlattened(c, pts, f.closed);
  }
}

void Fill(DeviceContext& c, const PathRecorder& path) {
  const TPoint o = c.Origin();
  PaintPixels(c, PathArea(c, path, o.X, o.Y, c.EffectiveClip().Box()), BrushPaint(c, c.State().brush), MixRop(c));
}

// Fills and/or strokes the closed path of `dc`, then discards it; 0 when there is none.
BOOL DrawPath(HDC dc, bool fill, bool stroke) {
  DeviceContext* c = FindDC(dc);
  PathRecorder* path = ClosedPath(c);
  if (!path) return 0;
  // The fill goes first so that the inner half of the outline ends up on top of it.
  if (fill) Fill(*c, *path);
  if (stroke) Stroke(*c, *path);
  // The context owns the recorder, so `path` dangles from here on.
  c->SetPath(nullptr);
  return 1;
}

}  // namespace

BOOL BeginPath(HDC dc) {
  DeviceContext* c = FindDC(dc);
  if (!c) return 0;
  // Replaces whatever path the context had, open or closed. A new recorder starts out open.
  c->SetPath(std::make_unique<PathRecorder>());
  return 1;
}

BOOL EndPath(HDC dc) {
  DeviceContext* c = FindDC(dc);
  // Only an open path can be ended, so a second EndPath in a row returns 0 and leaves the closed
  // path as it was.
  if (!c || !c->Path() || !c->Path()->IsOpen()) return 0;
  c->Path()->End();
  return 1;
}

BOOL AbortPath(HDC dc) {
  DeviceContext* c = FindDC(dc);
  if (!c) return 0;
  // Succeeds with an open path, a closed one or none at all; only an unknown context fails.
  c->SetPath(nullptr);
  return 1;
}

BOOL CloseFigure(HDC dc) {
  DeviceContext* c = FindDC(dc);
  if (!c || !c->Path() || !c->Path()->IsOpen()) return 0;
  c->Path()->CloseFigure();
  return 1;
}

BOOL FillPath(HDC dc) { return DrawPath(dc, true, false); }
BOOL StrokePath(HDC dc) { return DrawPath(dc, false, true); }
BOOL StrokeAndFillPath(HDC dc) { return DrawPath(dc, true, true); }

HRGN PathToRegion(HDC dc) {
  DeviceContext* c = FindDC(dc);
  PathRecorder* path = ClosedPath(c);
  if (!path) return nullptr;
  // No origin is added, unlike in Fill, because the region stays in device coordinates. The area
  // must be computed before SetPath releases the recorder.
  RegionData area = PathArea(*c, *path, 0, 0, kNoLimit);
  c->SetPath(nullptr);
  return AddObject<HRGN>(std::make_unique<RegionObject>(std::move(area)));
}

BOOL SelectClipPath(HDC dc, int mode) {
  // PathToRegion has already used up the path, so it is gone even when combining the region with
  // the clip fails below. The region is a temporary that this function must delete.
  HRGN region = PathToRegion(dc);
  if (!region) return 0;
  const int result = ExtSelectClipRgn(dc, region, mode);
  DeleteObject(region);
  return result != ERROR;
}

BOOL FlattenPath(HDC dc) {
  PathRecorder* path = ClosedPath(FindDC(dc));
  if (!path) return 0;
  // Does not use up the path: it stays in the context, still closed, ready for a consuming call or
  // GetPath.
  path->FlattenInPlace();
  return 1;
}

int GetPath(HDC dc, TPoint* points, BYTE* types, int count) {
  const PathRecorder* path = ClosedPath(FindDC(dc));
  if (!path) return -1;
  const int n = int(path->Points().size());
  // Comes before the checks on the buffers, so a caller can ask for the size with null pointers. A
  // buffer that is too small gets nothing written to it.
  if (count == 0) return n;
  if (count < n || !points || !types) return -1;
  for (int i = 0; i < n; ++i) {
    // Rounds to whole pixels, so precision is lost: x = 384 (1.5 pixels) is reported as 2. The
    // types keep their PT_CLOSEFIGURE bit.
    points[i] = NearestPixel(path->Points()[std::size_t(i)]);
    types[i] = path->Types()[std::size_t(i)];
  }
  return n;
}
