// Single pixels, flood fills and rectangle fills; see draw.h.
#include <vector>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/brush_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/classic_look/sys_colors.h"

using namespace gdi;

namespace {

// The surface pixel behind a logical point when it may be drawn, else nullptr.
PixelSurface* DrawableAt(DeviceContext* c, int x, int y, TPoint& p) {
  if (!c || !c->Target()) return nullptr;
  // p is set as soon as a target exists, even when the clip then rejects the point, so callers use
  // it only with a non-null result.
  p = c->ToSurface({x, y});
  return c->EffectiveClip().Contains(p.X, p.Y) ? &c->Target()->Surface() : nullptr;
}

}  // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* c = FindDC(dc);
  TPoint p;
  PixelSurface* s = DrawableAt(c, x, y, p);
  if (!s) return CLR_INVALID;
  // The colour is reduced to what the surface can hold before it is written, so the value returned
  // is the one stored. It has at most 24 bits and so never equals CLR_INVALID, which SetPixelV
  // relies on.
  const Pixel v = s->Representable(ColorRefToPixel(ResolveColor(*c, color)) & 0x00FFFFFF);
  s->SetPixel(p.X, p.Y, v);
  return PixelToColorRef(v);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* c = FindDC(dc);
  TPoint p;
  const PixelSurface* s = DrawableAt(c, x, y, p);
  return s ? PixelToColorRef(s->GetPixel(p.X, p.Y)) : CLR_INVALID;
}

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
  DeviceContext* c = FindDC(dc);
  TPoint start;
  const PixelSurface* s = DrawableAt(c, x, y, start);
  if (!s) return 0;
  // The key goes through the same reduction as stored pixels; without it a colour missing from the
  // surface's table would match nothing.
  const Pixel key = s->Representable(ColorRefToPixel(ResolveColor(*c, color))) & 0x00FFFFFF;
  const RegionData& clip = c->EffectiveClip();
  const TRect box = clip.Box();
  auto fillable = [&](int px, int py) {
    const bool match = (s->GetPixel(px, py) & 0x00FFFFFF) == key;
    // FLOODFILLSURFACE takes pixels that match the key; any other type takes those that do not.
    return (type == FLOODFILLSURFACE) == match && clip.Contains(px, py);
  };
  if (!fillable(start.X, start.Y)) return 0;
  // Scanline fill over the clip box: each popped seed fills its whole run, then seeds the rows
  // above and below.
  const int w = box.Width();
  // One byte per pixel of the clip box, set once the pixel belongs to a run. The bitmap changes
  // only after the search, so fillable() keeps testing unpainted colours and these marks alone
  // stop the fill from going round for ever.
  std::vector<std::uint8_t> seen(std::size_t(w) * std::size_t(box.Height()), 0);
  auto mark = [&](int px, int py) -> std::uint8_t& { return seen[std::size_t(py - box.Top) * std::size_t(w) + std::size_t(px - box.Left)]; };
  std::vector<TPoint> stack{start};
  std::vector<Span> spans;
  while (!stack.empty()) {
    const TPoint p = stack.back();
    stack.pop_back();
    // A pixel can be seeded from the row above and from the row below, so a popped seed may
    // already be filled.
    if (mark(p.X, p.Y)) continue;
    int x0 = p.X, x1 = p.X + 1;
    while (x0 > box.Left && !mark(x0 - 1, p.Y) && fillable(x0 - 1, p.Y)) --x0;
    while (x1 < box.Right && !mark(x1, p.Y) && fillable(x1, p.Y)) ++x1;
    for (int k = x0; k < x1; ++k) mark(k, p.Y) = 1;
    spans.push_back({p.Y, x0, x1});
    for (const int ny : {p.Y - 1, p.Y + 1}) {
      if (ny < box.Top || ny >= box.Bottom) continue;
      // One seed per stretch is enough: if the run lies over fillable columns 3..5 and 8..9 of the
      // next row, only 3 and 8 are pushed.
      for (int k = x0; k < x1; ++k)
        if (!mark(k, ny) && fillable(k, ny) && (k == x0 || mark(k - 1, ny) || !fillable(k - 1, ny)))
          stack.push_back({k, ny});
    }
  }
  PaintPixels(*c, RegionData::FromSpans(std::move(spans)), BrushPaint(*c, c->State().brush), Rop3Index(PATCOPY));
  return 1;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) { return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER); }

int FillRect(HDC dc, const TRect* rect, HBRUSH brush) {
  DeviceContext* c = FindDC(dc);
  BrushObject* b = BrushOrSysColor(brush);
  if (!c || !rect || !b) return 0;
  PaintRect(*c, c->ToSurfaceRect(*rect), BrushPaint(*c, b), Rop3Index(PATCOPY));
  return 1;
}

int FrameRect(HDC dc, const TRect* rect, HBRUSH brush) {
  DeviceContext* c = FindDC(dc);
  BrushObject* b = BrushOrSysColor(brush);
  if (!c || !rect || !b) return 0;
  const TRect r = c->ToSurfaceRect(*rect);
  if (IsRectEmpty(&r)) return 1;
  RegionData frame(r);
  // Taking the inside away leaves a border one pixel wide: (0, 0, 10, 5) less (1, 1, 9, 4) keeps
  // 50 - 24 = 26 pixels.
  frame = frame.Subtract(RegionData(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}));
  PaintPixels(*c, frame, BrushPaint(*c, b), Rop3Index(PATCOPY));
  return 1;
}

BOOL InvertRect(HDC dc, const TRect* rect) {
  DeviceContext* c = FindDC(dc);
  if (!c || !rect) return 0;
  // Inverting reads neither source nor pattern, so an empty paint source will do.
  PaintRect(*c, c->ToSurfaceRect(*rect), PaintSource{}, Rop3Index(DSTINVERT));
  return 1;
}
