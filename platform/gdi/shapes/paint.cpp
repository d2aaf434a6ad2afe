// Span painting with colours and patterns; see paint.h.
#include "platform/gdi/shapes/paint.h"

#include <algorithm>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/objects/pen_object.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/raster/rop_engine.h"
#include "platform/gdi/objects/stock_objects.h"

namespace gdi {
namespace {

// Resolves palette references first, then takes the value the target can hold; without a target
// the full colour is kept.
Pixel Fit(const DeviceContext& dc, COLORREF color) {
  const Pixel p = ColorRefToPixel(ResolveColor(dc, color));
  const BitmapObject* target = dc.Target();
  return target ? target->Surface().Representable(p) : p;
}

int Mod(int a, int m) {
  // The C++ remainder takes the sign of a, so negative offsets are shifted up: Mod(-3, 8) is -3 +
  // 8 = 5.
  const int r = a % m;
  return r < 0 ? r + m : r;
}

// Paints one row x0 <= x < x1 of the target.
void PaintRow(PixelSurface& surface, int y, int x0, int x1, const PaintSource& paint, std::uint8_t rop,
              std::vector<Pixel>& pattern, std::vector<std::uint8_t>& mask, std::vector<Pixel>& converted) {
  const int n = x1 - x0;
  const std::uint8_t* m = nullptr;
  // A null p means a solid source, for which paint.solid is passed along; a null m means there is
  // no mask.
  const Pixel* p = PatternRow(paint, y, x0, n, pattern, mask, &m);
  // At 32 bits the row memory already has the layout of Pixel values, so the operation runs in
  // place.
  if (surface.BitsPerPixel() == 32) {
    ApplyRop3(rop, surface.Row32(y) + x0, nullptr, p, paint.solid, m, n);
    return;
  }
  converted.resize(std::size_t(n));
  // The old pixels are read first because the raster operation may depend on them, and pixels
  // masked out must be written back unchanged.
  surface.ReadSpan(y, x0, n, converted.data());
  ApplyRop3(rop, converted.data(), nullptr, p, paint.solid, m, n);
  surface.WriteSpan(y, x0, n, converted.data());
}

// A solid colour copied onto a 32-bit surface: each row filled in place, with none of the per-row
// pattern and span work (frames of one-pixel lines are mostly rows of one pixel).
void FillRects32(PixelSurface& surface, const TRect* rects, std::size_t count, Pixel solid) {
  // Nothing is clamped here: the rectangles must already lie within the surface, or the fill
  // writes outside its rows.
  for (const TRect* r = rects; r != rects + count; ++r)
    for (int y = r->Top; y < r->Bottom; ++y) std::fill(surface.Row32(y) + r->Left, surface.Row32(y) + r->Right, solid);
}

void PaintRects(PixelSurface& surface, const TRect* rects, std::size_t count, const PaintSource& paint,
                std::uint8_t rop) {
  // The result of this operation depends on the pattern alone, so the destination need not be
  // read.
  if (rop == 0xF0 && paint.width <= 0 && surface.BitsPerPixel() == 32) {   // PATCOPY, solid
    FillRects32(surface, rects, count, paint.solid);
    return;
  }
  // The scratch buffers live across all rows, so resizing them seldom allocates again.
  std::vector<Pixel> pattern, converted;
  std::vector<std::uint8_t> mask;
  for (const TRect* r = rects; r != rects + count; ++r)
    for (int y = r->Top; y < r->Bottom; ++y)
      PaintRow(surface, y, r->Left, r->Right, paint, rop, pattern, mask, converted);
}

// Does no clipping itself; callers pass pixels already intersected with the effective clip.
void PaintClipped(PixelSurface& surface, const RegionData& pixels, const PaintSource& paint, std::uint8_t rop) {
  PaintRects(surface, pixels.Rects().data(), pixels.Rects().size(), paint, rop);
}

}  // namespace

// Copies the repeated pattern into the caller's buffers, so the returned pointer and *mask last
// only until those vectors are next changed. The origin may lie right of or below the span: with
// origin.X = 3, width 8 and x = 0, copying starts at pattern column 5. When paint.opaque is empty,
// *mask stays null.
const Pixel* PatternRow(const PaintSource& paint, int y, int x, int n, std::vector<Pixel>& values,
                        std::vector<std::uint8_t>& opaque, const std::uint8_t** mask) {
  *mask = nullptr;
  if (paint.width <= 0) return nullptr;
  const std::size_t row = std::size_t(Mod(y - paint.origin.Y, paint.height)) * std::size_t(paint.width);
  const int start = Mod(x - paint.origin.X, paint.width);
  values.resize(std::size_t(n));
  if (!paint.opaque.empty()) opaque.resize(std::size_t(n));
  for (int i = 0, px = start; i < n; ++i) {
    values[std::size_t(i)] = paint.values[row + std::size_t(px)];
    if (!paint.opaque.empty()) opaque[std::size_t(i)] = paint.opaque[row + std::size_t(px)];
    if (++px == paint.width) px = 0;
  }
  if (!paint.opaque.empty()) *mask = opaque.data();
  return values.data();
}

// A high byte of 1 marks a palette index in the low 16 bits: 0x01000005 reads entry 5. No palette
// or an index past its end gives black. Any other value just loses its high byte, so a PALETTERGB
// is painted as its plain RGB.
COLORREF ResolveColor(const DeviceContext& dc, COLORREF color) {
  if ((color >> 24) == 0x01) {
    const PaletteObject* palette = dc.State().palette;
    const std::size_t index = color & 0xFFFF;
    if (palette && index < palette->Entries().size()) {
      const PALETTEENTRY& e = palette->Entries()[index];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return 0;
  }
  return color & 0x00FFFFFF;
}

PaintSource ColorPaint(const DeviceContext& dc, COLORREF color) {
  PaintSource paint;
  paint.solid = Fit(dc, color);
  return paint;
}

// Turns the brush into values for the target, reading the context's colours, background mode and
// origin at the time of the call. A PaintSource is thus a snapshot and must be built again after
// any of these change.
PaintSource BrushPaint(const DeviceContext& dc, const BrushObject* brush) {
  PaintSource paint;
  if (!brush || brush->IsNull()) {
    paint.none = true;
    return paint;
  }
  const DcState& s = dc.State();
  // The stock DC_BRUSH is recognised by identity and takes its colour from the context.
  const COLORREF color = brush == StockBrush(DC_BRUSH) ? s.dcBrushColor : brush->Color();
  // The brush origin is relative to the context, and adding the context's origin gives surface
  // coordinates: (2, 1) in a context at (100, 50) becomes (102, 51).
  paint.origin = {s.brushOrg.X + dc.Origin().X, s.brushOrg.Y + dc.Origin().Y};
  switch (brush->Style()) {
    case BS_HATCHED: {
      paint.width = paint.height = 8;
      const Pixel line = Fit(dc, color), back = Fit(dc, s.bkColor);
      const bool opaque = s.bkMode == OPAQUE;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool on = HatchBit(brush->Hatch(), x, y);
          // Values are pushed row by row, the order PatternRow relies on when it indexes row *
          // width + column.
          paint.values.push_back(on ? line : back);
          // Filled only in transparent mode; left empty, it makes PatternRow report no mask, and
          // the gaps are painted with the background colour.
          if (!opaque) paint.opaque.push_back(on ? 1 : 0);
        }
      return paint;
    }
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT: {
      paint.width = brush->PatternWidth();
      paint.height = brush->PatternHeight();
      if (brush->MonochromePattern()) {
        const Pixel fore = Fit(dc, s.textColor), back = Fit(dc, s.bkColor);
        // A set bit takes the background colour and a clear bit the text colour.
        for (std::uint8_t bit : brush->PatternBits()) paint.values.push_back(bit ? back : fore);
      } else {
        const BitmapObject* target = dc.Target();
        for (Pixel v : brush->PatternPixels()) paint.values.push_back(target ? target->Surface().Representable(v) : v);
      }
      return paint;
    }
    default: paint.solid = Fit(dc, color); return paint;
  }
}

// The pen is dereferenced unless it is the stock DC_PEN, so it must not be null.
COLORREF PenColor(const DeviceContext& dc, const PenObject* pen) {
  return pen == StockPen(DC_PEN) ? dc.State().dcPenColor : pen->Color();
}

std::uint8_t MixRop(const DeviceContext& dc) { return Rop2ToRop3Index(dc.State().rop2); }

// The intersection with the effective clip is what bounds the painting, since the row code below
// does no bounds checks of its own on 32-bit surfaces.
void PaintPixels(DeviceContext& dc, const RegionData& pixels, const PaintSource& paint, std::uint8_t rop3) {
  BitmapObject* target = dc.Target();
  if (!target || paint.none || pixels.IsEmpty()) return;
  PaintClipped(target->Surface(), pixels.Intersect(dc.EffectiveClip()), paint, rop3);
}

void PaintRect(DeviceContext& dc, const TRect& surfaceRect, const PaintSource& paint, std::uint8_t rop3) {
  BitmapObject* target = dc.Target();
  if (!target || paint.none || IsRectEmpty(&surfaceRect)) return;
  const RegionData& clip = dc.EffectiveClip();
  // A clip with no rectangles or with several takes the general path below.
  if (clip.Rects().size() == 1) {
    // A rectangular clip (the usual case) needs no region built for the intersection.
    TRect painted;
    // IntersectRect returns zero when the two do not overlap, and then nothing is painted.
    if (IntersectRect(&painted, &clip.Rects().front(), &surfaceRect)) PaintRects(target->Surface(), &painted, 1, paint, rop3);
    return;
  }
  PaintClipped(target->Surface(), clip.Intersect(surfaceRect), paint, rop3);
}

}  // namespace gdi
