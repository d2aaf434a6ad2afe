/*
 * Reads pixels back from the surface that a window shares with its whole top-level window. Each
 * query finds that surface and the window's corner on it through SurfaceOf, then adds the corner
 * to window coordinates. Nothing here creates or resizes a surface, so a window whose top level
 * has none yet gives false or CLR_INVALID.
 */
#include "platform/user/painting/window_capture.h"

#include <algorithm>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/raster/pixel_surface.h"
#include "platform/gdi/device_contexts/surface_dc.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// The surface holding a window's pixels and the window's corner on it.
const WindowSurface* SurfaceOf(HWND hwnd, TPoint& corner) {
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr) return nullptr;
  Window* top = TopLevelOf(w);
  corner = SurfaceOrigin(w, true);
  return top->surface.get();
}

}  // namespace

bool SaveWindowPng(HWND hwnd, const std::string& path) {
  TPoint corner;
  const WindowSurface* surface = SurfaceOf(hwnd, corner);
  if (surface == nullptr) return false;
  const Window* w = W(hwnd);
  const int width = w->rect.Width(), height = w->rect.Height();
  HBITMAP copy = gdi::NewBitmap(std::max(width, 1), std::max(height, 1), 32, true, true);
  gdi::BitmapObject* to = gdi::FindObject<gdi::BitmapObject>(copy);
  const gdi::BitmapObject* from = surface->Object();
  if (to == nullptr || from == nullptr) return false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int sx = corner.X + x, sy = corner.Y + y;
      // The window may reach past the surface, as a child partly outside its top level does. With
      // corner.X at -5, columns 0 to 4 are skipped and keep the new bitmap's initial pixels.
      if (sx >= 0 && sy >= 0 && sx < from->Width() && sy < from->Height())
        to->Surface().Row32(y)[x] = from->Surface().Row32(sy)[sx];
    }
  const bool written = gdi::WriteBitmapPng(copy, path);
  DeleteObject(copy);
  return written;
}

COLORREF WindowPixel(HWND hwnd, int x, int y) {
  TPoint corner;
  const WindowSurface* surface = SurfaceOf(hwnd, corner);
  const Window* w = W(hwnd);
  // A null surface covers an unknown handle too, so testing it first keeps a null w from being
  // dereferenced.
  if (surface == nullptr || x < 0 || y < 0 || x >= w->rect.Width() || y >= w->rect.Height()) return CLR_INVALID;
  return surface->Pixel(corner.X + x, corner.Y + y);
}

COLORREF ClientPixel(HWND hwnd, int x, int y) {
  const Window* w = W(hwnd);
  if (w == nullptr) return CLR_INVALID;
  // Both rectangles share the parent's coordinates: with client.Left 14 and rect.Left 10, client x
  // 0 is window x 4.
  return WindowPixel(hwnd, x + w->client.Left - w->rect.Left, y + w->client.Top - w->rect.Top);
}

}  // namespace user
