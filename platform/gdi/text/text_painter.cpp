// Painting text runs; see text_painter.h.
#include "platform/gdi/text/text_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/text/cluster_shaper.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/fonts/glyph_cache.h"
#include "platform/gdi/fonts/glyph_outline.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/shapes/path_recorder.h"
#include "platform/gdi/shapes/polygon_fill.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_units.h"

namespace gdi {
namespace {

// cos and sin of an escapement in tenths of a degree, exact at the quarter turns.
std::pair<double, double> Direction(int tenths) {
  // Computed in doubles, the cosine of 90 degrees comes out as a tiny non-zero number, so the
  // quarter turns are listed. Other values, such as 450 (pi / 4), are calculated.
  switch (tenths) {
    case 0: return {1, 0};
    case 900: return {0, 1};
    case 1800: return {-1, 0};
    case 2700: return {0, -1};
    default: {
      const double a = tenths * std::numbers::pi / 1800.0;
      return {std::cos(a), std::sin(a)};
    }
  }
}

bool Overlaps(const TRect& a, const TRect& b) {
  // Right and bottom edges are exclusive: rectangles that merely touch do not overlap.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void WriteRun(PixelSurface& surface, int y, int x0, int x1, Pixel pixel) {
  // At 32 bits the row can be filled in place; other depths go through WriteSpan, which takes one
  // Pixel per position.
  if (surface.BitsPerPixel() == 32) {
    std::fill(surface.Row32(y) + x0, surface.Row32(y) + x1, pixel);
    return;
  }
  thread_local std::vector<Pixel> run;
  run.assign(std::size_t(x1 - x0), pixel);
  surface.WriteSpan(y, x0, x1 - x0, run.data());
}

// `over` laid on `under` with coverage 0 .. 255, each byte (alpha too) in proportion, rounded.
Pixel Blend(Pixel under, Pixel over, int coverage) {
  Pixel out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int d = int(under >> shift & 0xFF), s = int(over >> shift & 0xFF);
    // Adding 127 before the division rounds to nearest: 0 under 255 at coverage 128 gives 32767 /
    // 255 = 128. Coverage 0 returns `under` and 255 returns `over` exactly.
    out |= Pixel((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
  }
  return out;
}

// Pixels x0 .. x1 of row y with the colour blended in by the coverage from `coverage` on.  A
// surface with a colour table takes the colour where coverage is at least half, as without
// antialiasing.
void BlendRun(PixelSurface& surface, int y, int x0, int x1, const std::uint8_t* coverage, Pixel pixel) {
  thread_local std::vector<Pixel> run;
  run.resize(std::size_t(x1 - x0));
  surface.ReadSpan(y, x0, x1 - x0, run.data());
  // Pixels here are table indexes, and mixing the bytes of two indexes would not give a colour
  // between them.
  const bool table = surface.BitsPerPixel() <= 8;
  for (int i = 0; i < x1 - x0; ++i) {
    Pixel& p = run[std::size_t(i)];
    p = table ? (coverage[i] >= 128 ? pixel : p) : Blend(p, pixel, coverage[i]);
  }
  surface.WriteSpan(y, x0, x1 - x0, run.data());
}

}  // namespace

TextPainter::TextPainter(DeviceContext& dc, RealizedFont& font, TPoint reference, TPoint offset, const TRect* clip) :
    dc_(dc), font_(font), ascent_(font.Metrics().tmAscent) {
  std::tie(cos_, sin_) = Direction(font.Escapement());
  upright_ = font.Escapement() == 0;
  const TPoint ref = dc.ToSurface(reference);
  // Frame x runs along (cos, -sin) and frame y along (sin, cos), as surface y grows downward. At
  // 900 an offset of (-50, 0) puts the origin 50 pixels below the reference point, and the text
  // then runs up through it.
  originX_ = ref.X + offset.X * cos_ + offset.Y * sin_;
  originY_ = ref.Y - offset.X * sin_ + offset.Y * cos_;
  const RegionData& visible = dc.EffectiveClip();
  if (!clip) {
    clip_ = visible.Rects();
    return;
  }
  // The caller's rectangle may have its corners swapped, so it is normalized before being
  // converted to surface coordinates.
  const TRect limit = dc.ToSurfaceRect(NormalizedRect(*clip));
  for (const TRect& r : visible.Rects()) {
    TRect both;
    // Empty intersections are dropped. If none remain clip_ is empty and nothing gets painted.
    if (IntersectRect(&both, &r, &limit)) clip_.push_back(both);
  }
}

TPoint TextPainter::FramePoint(double x, double y) const {
  // floor(v + 0.5) rounds halves the same way on both sides of zero, which keeps the spacing even
  // for text that crosses the surface's edge.
  return {LONG(std::floor(originX_ + x * cos_ + y * sin_ + 0.5)), LONG(std::floor(originY_ - x * sin_ + y * cos_ + 0.5))};
}

TPoint TextPainter::Along(TPoint from, int distance) const {
  // Works on logical points, unlike FramePoint. At 900 a distance of 40 lowers y by 40; a negative
  // distance goes back along the baseline.
  return {from.X + LONG(std::lround(distance * cos_)), from.Y - LONG(std::lround(distance * sin_))};
}

// Spans and box are relative to `at`. The box has to enclose the spans, since clip rectangles are
// preselected by it, and when coverage is given the box also defines its row layout.
void TextPainter::PaintSpans(const std::vector<Span>& spans, TRect box, TPoint at, Pixel pixel,
                             const std::vector<std::uint8_t>& coverage) {
  BitmapObject* target = dc_.Target();
  if (!target || spans.empty()) return;
  const TRect own = box;   // the coverage's frame, relative to `at`
  OffsetRect(&box, at.X, at.Y);
  thread_local std::vector<TRect> near;
  near.clear();
  // Only rectangles touching the box are kept, so the loop over spans does not test the whole clip
  // for each row.
  for (const TRect& r : clip_)
    if (Overlaps(r, box)) near.push_back(r);
  PixelSurface& surface = target->Surface();
  for (const Span& s : spans) {
    const int y = at.Y + s.y;
    for (const TRect& r : near) {
      if (y < r.Top || y >= r.Bottom) continue;
      const int x0 = std::max<int>(at.X + s.x0, r.Left), x1 = std::min<int>(at.X + s.x1, r.Right);
      if (x0 >= x1) continue;
      if (coverage.empty()) {
        WriteRun(surface, y, x0, x1, pixel);
        continue;
      }
      // Coverage is stored row by row, own.Right - own.Left bytes each. For a box from x 1 to 7
      // with top -8, span row -6 starts at 12; with at.X 100 and x0 103 the index is 12 + 2 = 14.
      const std::size_t row = std::size_t(s.y - own.Top) * std::size_t(own.Right - own.Left);
      BlendRun(surface, y, x0, x1, coverage.data() + row + std::size_t(x0 - at.X - own.Left), pixel);
    }
  }
}

bool TextPainter::Recording() const { return dc_.Path() != nullptr && dc_.Path()->IsOpen(); }

void TextPainter::FillBox(int left, int top, int right, int bottom, COLORREF color) {
  // An empty or reversed box adds nothing, neither pixels nor a path figure.
  if (left >= right || top >= bottom) return;
  if (Recording()) {
    // Path points are kept relative to the context's origin, so it is taken off the surface
    // coordinates.
    const TPoint o = dc_.Origin();
    auto fix = [&](double x, double y) {
      return FixPoint{std::llround((originX_ - o.X + x * cos_ + y * sin_) * kFix),
                      std::llround((originY_ - o.Y - x * sin_ + y * cos_) * kFix)};
    };
    dc_.Path()->AddClosed({fix(left, top), fix(right, top), fix(right, bottom), fix(left, bottom)});
    return;
  }
  std::vector<Span> spans;
  if (upright_) {
    // Only the corner is rounded; the size is added in whole pixels, so the box keeps its exact
    // width and height.
    const TPoint a = FramePoint(left, top);
    for (int y = 0; y < bottom - top; ++y) spans.push_back({a.Y + y, a.X, a.X + (right - left)});
  } else {
    auto fix = [this](double x, double y) {
      return FixPoint{std::llround((originX_ + x * cos_ + y * sin_) * kFix),
                      std::llround((originY_ - x * sin_ + y * cos_) * kFix)};
    };
    const Contour corners{fix(left, top), fix(right, top), fix(right, bottom), fix(left, bottom)};
    // The filler gets the bounding box of the clip as its limit; the exact clip rectangles are
    // applied later in PaintSpans.
    TRect limit{};
    for (const TRect& r : clip_) UnionRect(&limit, &limit, &r);
    FillContours({corners}, ALTERNATE, limit, spans);
  }
  TRect box{};
  for (const Span& s : spans) {
    const TRect row{s.x0, s.y, s.x1, s.y + 1};
    UnionRect(&box, &box, &row);
  }
  // The spans are already in surface coordinates, hence the zero `at`.
  PaintSpans(spans, box, {0, 0}, ColorPaint(dc_, color).solid);
}

void TextPainter::DrawGlyph(int face, std::uint32_t glyph, TPoint at, Pixel pixel) {
  if (!Recording()) {
    const GlyphMask& mask = font_.Glyphs().Mask(face, glyph);
    return PaintSpans(mask.spans, mask.box, at, pixel, mask.coverage);
  }
  // The outline gets the cache's draw offset for this glyph and, as in FillBox, is made relative
  // to the context's origin.
  const TPoint shift = font_.Glyphs().DrawOffset(face, glyph);
  const TPoint o = dc_.Origin();
  AppendGlyphOutline(font_.Glyphs().DrawFont(face, glyph), glyph, ToFix({at.X + shift.X - o.X, at.Y + shift.Y - o.Y}), *dc_.Path());
}

void TextPainter::DrawCluster(std::u16string_view cluster, int x, Pixel pixel) {
  for (const PlacedGlyph& g : font_.Clusters().Shape(cluster))
    DrawGlyph(g.face, g.glyph, FramePoint(x + g.dx, ascent_ + g.dy), pixel);
}

void TextPainter::DrawGlyphs(std::u16string_view text, const std::vector<int>& x, COLORREF color) {
  const Pixel pixel = ColorPaint(dc_, color).solid;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const CharInfo& base = font_.Char(DecodeUnit(text, i));
    std::size_t end = i;
    // Extends end over the marks that follow the base. DecodeUnit advances its index, so a copy is
    // used and kept only if the character is a mark. A letter with two one-unit marks at 0 gives
    // start 0, i 1, end 3.
    while (end < text.size()) {
      std::size_t next = end;
      if (!font_.Char(DecodeUnit(text, next)).mark) break;
      end = next;
    }
    // An empty shaping result means the cluster cannot be drawn as one. Then only the base is
    // drawn below, and i still stands at the first mark, so the marks get their own turns at their
    // own offsets.
    if (end > i && !font_.Clusters().Shape(text.substr(start, end - start)).empty()) {
      DrawCluster(text.substr(start, end - start), x[start], pixel);
      i = end;
      continue;
    }
    // A character without a face draws nothing, but its advance is already part of x, so later
    // characters keep their places.
    if (base.face != CharInfo::kNoFace) DrawGlyph(base.face, base.glyph, FramePoint(x[start], ascent_), pixel);
  }
}

}  // namespace gdi
