// Bitmap objects and their records; see bitmap_object.h.
#include "platform/gdi/raster/bitmap_object.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"

namespace gdi {

// Wraps pixel surfaces in bitmap objects with handles and describes them as platform records. Each
// creating function makes the surface first and returns null if that fails, so no object exists
// without its pixels. The record query looks at the DIB section flag given at creation: it decides
// between the long and the short record, and whether the address of the pixels is revealed.
int BitmapObject::GetObjectData(int size, void* out, bool) const {
  const PixelSurface& s = *surface_;
  BITMAP bm{};
  bm.bmWidth = s.Width();
  bm.bmHeight = s.Height();
  // Device bitmaps report rows padded to 2 bytes, DIB sections to 4.
  bm.bmWidthBytes = dibSection_ ? s.Stride() : ((s.Width() * s.BitsPerPixel() + 15) / 16) * 2;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = WORD(s.BitsPerPixel());
  bm.bmBits = dibSection_ ? const_cast<std::uint8_t*>(s.Bits()) : nullptr;
  // A null out asks a DIB section for the larger size. A buffer too small for DIBSECTION falls
  // through and gets the plain BITMAP, so callers must check the returned size.
  if (dibSection_ && (!out || size >= int(sizeof(DIBSECTION)))) {
    if (!out) return sizeof(DIBSECTION);
    DIBSECTION ds{};
    ds.dsBm = bm;
    BITMAPINFOHEADER& h = ds.dsBmih;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = s.Width();
    // A negative height is how the header marks top-down rows.
    h.biHeight = s.TopDown() ? -s.Height() : s.Height();
    h.biPlanes = 1;
    h.biBitCount = WORD(s.BitsPerPixel());
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(s.ByteSize());
    h.biClrUsed = s.BitsPerPixel() <= 8 ? DWORD(s.Palette().size()) : 0;
    std::memcpy(out, &ds, sizeof ds);
    return sizeof ds;
  }
  if (!out) return sizeof(BITMAP);
  const int n = std::min<int>(size, sizeof bm);
  std::memcpy(out, &bm, std::size_t(n));
  return n;
}

HBITMAP NewBitmap(int width, int height, int bitsPerPixel, bool dibSection, bool topDown,
                  std::vector<RGBQUAD> palette) {
  std::unique_ptr<PixelSurface> surface =
      PixelSurface::Create(width, height, bitsPerPixel, topDown, std::move(palette));
  if (!surface) return nullptr;
  return AddObject<HBITMAP>(std::make_unique<BitmapObject>(std::move(surface), dibSection));
}

HBITMAP NewOnDemandBitmap(int width, int height) {
  std::unique_ptr<PixelSurface> surface = PixelSurface::CreateOnDemand(width, height);
  if (!surface) return nullptr;
  return AddObject<HBITMAP>(std::make_unique<BitmapObject>(std::move(surface), true));
}

HBITMAP StockBitmap() {
  // The static initialiser runs once, so each call returns the same handle.
  static HBITMAP stock = [] {
    HBITMAP h = NewBitmap(1, 1, 1, false, true);
    HandleTable::Instance().Find(h)->MarkStock();
    return h;
  }();
  return stock;
}

}  // namespace gdi
