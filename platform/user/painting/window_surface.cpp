/*
 * Owns the bitmap behind one top-level window and replaces it whenever the size changes. The
 * requested size is kept beside the bitmap, which is asked for at no less than 1 x 1 even for an
 * empty window, and Pixel honours the smaller of the two. A handle taken from Bitmap() is stale
 * after a Resize to another size.
 */
#include "platform/user/painting/window_surface.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/raster/pixel_surface.h"

namespace user {

HBITMAP WindowSurface::NewBitmap(int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  return pixels_ == Pixels::OnDemand ? gdi::NewOnDemandBitmap(width, height)
                                     : gdi::NewBitmap(width, height, 32, true, true);
}

// NewBitmap reads pixels_, so pixels_ must stay declared before bitmap_.
WindowSurface::WindowSurface(int width, int height, Pixels pixels)
    : pixels_(pixels), bitmap_(NewBitmap(width, height)), width_(width), height_(height) {}

WindowSurface::~WindowSurface() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

gdi::BitmapObject* WindowSurface::Object() const { return gdi::FindObject<gdi::BitmapObject>(bitmap_); }

void WindowSurface::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  HBITMAP next = NewBitmap(width, height);
  gdi::BitmapObject* from = Object();
  gdi::BitmapObject* to = gdi::FindObject<gdi::BitmapObject>(next);
  if (from != nullptr && to != nullptr) {
    const int w = std::min(from->Width(), to->Width()), h = std::min(from->Height(), to->Height());
    // Rows are copied singly since their lengths may differ: going from 300 x 200 to 400 x 150
    // copies 150 rows of 1200 bytes.
    for (int y = 0; y < h; ++y) std::memcpy(to->Surface().Row32(y), from->Surface().Row32(y), std::size_t(w) * 4);
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = next;
  width_ = width;
  height_ = height;
}

COLORREF WindowSurface::Pixel(int x, int y) const {
  const gdi::BitmapObject* b = Object();
  if (b == nullptr || x < 0 || y < 0 || x >= std::min(width_, b->Width()) || y >= std::min(height_, b->Height()))
    return 0;
  return gdi::PixelToColorRef(b->Surface().Row32(y)[x] & 0xFFFFFF);
}

}  // namespace user
