// Bitmap creation and DIB transfers; see bitmap.h.
#include "platform/gdi/raster/bitmap.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/raster/blt_engine.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/raster/dib_format.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/objects/palette_object.h"
#include "platform/gdi/raster/raster_ops.h"

using namespace gdi;

namespace {

// Creates bitmaps and moves pixels between them, device contexts and DIB memory. DIB calls first
// parse the caller's BITMAPINFO through ParseWith, which also supplies the context's palette
// colours, and then work on image rows counted from the top. Since bottom-up DIBs number their
// scan lines from the bottom, two helpers translate between the numberings. GetDIBits and
// SetDIBits copy row by row through a buffer of Pixel values, while the calls that draw to a
// context wrap the DIB as a BltSource and leave the drawing to Blit.
std::vector<RGBQUAD> PaletteColors(const DeviceContext* c) {
  std::vector<RGBQUAD> out;
  if (c && c->State().palette)
    for (const PALETTEENTRY& e : c->State().palette->Entries()) out.push_back({e.peBlue, e.peGreen, e.peRed, 0});
  return out;
}

std::optional<DibFormat> ParseWith(HDC dc, const BITMAPINFO* info, UINT usage) {
  const std::vector<RGBQUAD> palette = PaletteColors(FindDC(dc));
  return DibFormat::Parse(info, usage, &palette);
}

// The image row (from the top) of a scan line as the platform numbers them: from the bottom for
// bottom-up DIBs.  Band buffers hold scan lines start, start + 1, ... in that order.
int ImageRowOfScanLine(const DibFormat& f, UINT scanLine) {
  return f.TopDown() ? int(scanLine) : f.Height() - 1 - int(scanLine);
}

int TopRowOf(const DibFormat& f, UINT start, UINT lines) {
  // The topmost image row a band covers. For height 10, start 2 and 3 lines, a bottom-up band
  // holds image rows 7, 6 and 5, so the result is 10 - 2 - 3 = 5.
  return f.TopDown() ? int(start) : f.Height() - int(start) - int(lines);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || width < 0 || height < 0) return nullptr;
  // An empty size gives the shared stock bitmap, not a new object.
  if (width == 0 || height == 0) return StockBitmap();
  // Surfaces made here are 1 or 32 bits deep; every other requested depth is stored as 32.
  const int depth = bitsPerPixel == 1 ? 1 : 32;
  HBITMAP h = NewBitmap(width, height, depth, false, true);
  if (!h || !bits) return h;
  // For other depths, such as 4 or 8, the bitmap is returned without reading the caller's bits.
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return h;
  // Rows are padded to 2 bytes: a 1-bit row of 10 pixels takes 2 bytes, a 24-bit row of 5 pixels
  // takes 16.
  SetBitmapBits(h, DWORD(((width * int(bitsPerPixel) + 15) / 16) * 2 * height), bits);
  if (bitsPerPixel == 24) {
    // 24-bit rows padded to 2 bytes, converted into the 32-bit bitmap.
    PixelSurface& s = FindObject<BitmapObject>(h)->Surface();
    const int stride = ((width * 24 + 15) / 16) * 2;
    // Has to run after the raw copy above, which put 3-byte pixels into 4-byte rows; this loop
    // rewrites every pixel in the right layout.
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(bits) + std::size_t(y) * std::size_t(stride);
      for (int x = 0; x < width; ++x)
        s.Row32(y)[x] = Pixel(row[3 * x]) | Pixel(row[3 * x + 1]) << 8 | Pixel(row[3 * x + 2]) << 16;
    }
  }
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  const DeviceContext* c = FindDC(dc);
  if (!c || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return StockBitmap();
  const BitmapObject* target = c->Target();
  // Only a 1-bit target gives a 1-bit bitmap; a context without a target, or with any other depth,
  // gives 32 bits.
  const bool mono = target && target->BitsPerPixel() == 1;
  return NewBitmap(width, height, mono ? 1 : 32, false, true);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD) {
  // Cleared first, so every failure below leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  if (section) return nullptr;   // file-mapping sections do not exist here
  const std::optional<DibFormat> f = ParseWith(dc, info, usage);
  if (!f || f->BitsPerPixel() == 16) return nullptr;
  HBITMAP h = NewBitmap(f->Width(), f->Height(), f->BitsPerPixel(), true, f->TopDown(), f->Table());
  // The caller receives the surface's own memory, not a copy, so the pointer must not be used once
  // the bitmap is gone.
  if (h && bits) *bits = FindObject<BitmapObject>(h)->Surface().Bits();
  return h;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) return nullptr;
  // The sign only tells the row order of the DIB data. The new bitmap needs the plain height, and
  // SetDIBits takes the order from info.
  const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // Without a context the header's depth decides between 1 and 32 bits; with one, the context's
  // target does.
  const bool mono = header->biBitCount == 1 && !dc;
  HBITMAP h = mono ? CreateBitmap(header->biWidth, height, 1, 1, nullptr)
                   : (dc ? CreateCompatibleBitmap(dc, header->biWidth, height) : CreateBitmap(header->biWidth, height, 1, 32, nullptr));
  if (h && (init & CBM_INIT) && bits && info) SetDIBits(dc, h, 0, UINT(height), bits, info, usage);
  return h;
}

// Works in three steps, each of which may be the last: a bit count of 0 fills in the header alone,
// a null bits pointer stops after the header and colour table, and otherwise scan lines are copied
// too. The first two return 1, the last the number of lines.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
  BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const PixelSurface& s = bm->Surface();
  if (h.biBitCount == 0) {
    // Only the header is asked for: describe the bitmap itself.
    h.biWidth = s.Width();
    h.biHeight = s.Height();
    h.biPlanes = 1;
    h.biBitCount = WORD(s.BitsPerPixel());
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(PixelSurface::StrideFor(s.Width(), s.BitsPerPixel()) * s.Height());
    h.biClrUsed = 0;
    return 1;
  }
  // An unusable width or height replaces both by the bitmap's size, which also makes the result
  // bottom-up. A negative height with a valid width is kept and asks for top-down rows.
  if (h.biWidth <= 0 || h.biHeight == 0) h.biWidth = s.Width(), h.biHeight = s.Height();
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return 0;
  // The colour table of the result.
  if (h.biBitCount <= 8) {
    // A DIB section read at its own depth returns its own colours; any other combination uses the
    // default table for the requested depth.
    const std::vector<RGBQUAD>& table =
        bm->IsDibSection() && s.BitsPerPixel() == h.biBitCount ? s.Palette() : DefaultPaletteFor(h.biBitCount);
    if (table.empty()) return 0;
    if (usage == DIB_RGB_COLORS) std::copy(table.begin(), table.end(), info->bmiColors);
    else for (std::size_t i = 0; i < table.size(); ++i) reinterpret_cast<WORD*>(info->bmiColors)[i] = WORD(i);
    // Zero means a full table for the bit count, so a stale count from the caller can't shorten
    // it.
    h.biClrUsed = 0;
  } else if (h.biCompression == BI_BITFIELDS) {
    DWORD* masks = reinterpret_cast<DWORD*>(info->bmiColors);
    // The masks are results, not input: 16-bit pixels come back as 5-6-5 whatever the caller had
    // stored there. They must be written before the header is parsed below.
    if (h.biBitCount == 16) masks[0] = 0xF800, masks[1] = 0x07E0, masks[2] = 0x001F;
    else masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
  }
  const std::optional<DibFormat> f = ParseWith(dc, info, DIB_RGB_COLORS);
  if (!f) return 0;
  h.biSizeImage = DWORD(f->ImageSize());
  if (!bits) return 1;
  if (start >= UINT(f->Height())) return 0;
  // The check above keeps this subtraction from wrapping: with height 10 and start 8, a request
  // for 5 lines becomes 2.
  lines = std::min<UINT>(lines, UINT(f->Height()) - start);
  std::vector<Pixel> row(std::size_t(f->Width()));
  const int w = std::min(f->Width(), s.Width());
  for (UINT k = 0; k < lines; ++k) {
    const int y = ImageRowOfScanLine(*f, start + k);
    // A DIB taller than the bitmap has rows with no source. They are skipped, their part of the
    // buffer stays unchanged, and they still count in the result.
    if (y >= s.Height()) continue;
    s.ReadSpan(y, 0, w, row.data());
    // The offset uses k, not start + k, because the buffer begins with the first requested scan
    // line.
    f->WritePixels(static_cast<std::uint8_t*>(bits) + std::size_t(k) * std::size_t(f->Stride()), 0, w, row.data());
  }
  return int(lines);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  const std::optional<DibFormat> f = ParseWith(dc, info, usage);
  if (!bm || !bits || !f || start >= UINT(f->Height())) return 0;
  // As in GetDIBits, the buffer holds just the requested band, so lines is cut to what the image
  // has left after start.
  lines = std::min<UINT>(lines, UINT(f->Height()) - start);
  PixelSurface& surface = bm->Surface();
  std::vector<Pixel> row(std::size_t(f->Width()));
  const int w = std::min(f->Width(), surface.Width());
  for (UINT k = 0; k < lines; ++k) {
    const int y = ImageRowOfScanLine(*f, start + k);
    if (y >= surface.Height()) continue;
    f->ReadPixels(static_cast<const std::uint8_t*>(bits) + std::size_t(k) * std::size_t(f->Stride()), 0, w, row.data());
    surface.WriteSpan(y, 0, w, row.data());
  }
  return int(lines);
}

int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* c = FindDC(dc);
  const std::optional<DibFormat> f = ParseWith(dc, info, usage);
  if (!c || !f || !bits) return 0;
  const BltSource source = SourceFromDib(*f, bits);
  const TPoint p = c->ToSurface(TPoint{x, y});
  Blit(*c, p.X, p.Y, width, height, &source, xSrc, ySrc, srcWidth, srcHeight, Rop3Index(rop), c->State().stretchMode);
  // The result is the height of the whole DIB, not the number of rows drawn.
  return f->Height();
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext* c = FindDC(dc);
  const std::optional<DibFormat> f = ParseWith(dc, info, usage);
  if (!c || !f || !bits || start >= UINT(f->Height())) return 0;
  lines = std::min<UINT>(lines, UINT(f->Height()) - start);
  // ySrc counts from the bottom of the image for bottom-up DIBs, as the platform does; `bits`
  // holds only the rows start .. start + lines - 1.
  const int imageTop = f->TopDown() ? ySrc : f->Height() - ySrc - int(height);
  // From here on the requested rectangle and the supplied band are both in image rows from the
  // top, so they can be compared directly.
  const int bandTop = TopRowOf(*f, start, lines);
  BltSource source = SourceFromDib(*f, bits);
  const DibFormat band = *f;
  // Replaces the reader for a full image, because bits starts at the band and not at the image's
  // first scan line. Format, pointer and line count are captured by value.
  source.read = [band, bits, bandTop, lines](int row, int col, int n, Pixel* out) {
    const int inBand = row - bandTop;
    // Rows outside the band have no memory behind them and read as zero.
    if (inBand < 0 || inBand >= int(lines)) {
      std::fill(out, out + n, 0);
      return;
    }
    const auto* base = static_cast<const std::uint8_t*>(bits);
    // Bottom-up bands store their topmost row last: with 3 lines and bandTop 5, image row 5 is
    // buffer row 2.
    const std::uint8_t* r = base + std::size_t(band.TopDown() ? inBand : int(lines) - 1 - inBand) * std::size_t(band.Stride());
    band.ReadPixels(r, col, n, out);
  };
  const TPoint p = c->ToSurface(TPoint{x, y});
  // Draws only where the rectangle and the band overlap. If the rectangle covers rows 3 to 7 and
  // the band rows 5 to 7, top is 5 and bottom 8: three rows are drawn, 2 below the destination's
  // top. No overlap draws nothing but still returns the line count.
  const int top = std::max(imageTop, bandTop), bottom = std::min(imageTop + int(height), bandTop + int(lines));
  if (bottom <= top) return int(lines);
  Blit(*c, p.X, p.Y + (top - imageTop), int(width), bottom - top, &source, xSrc, top, int(width), bottom - top,
       Rop3Index(SRCCOPY), COLORONCOLOR);
  return int(lines);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
  const BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm) return 0;
  const PixelSurface& s = bm->Surface();
  // The caller's rows are padded to 2 bytes, which can differ from the surface's own row length,
  // so the copy goes row by row.
  const int stride = ((s.Width() * s.BitsPerPixel() + 15) / 16) * 2;
  const LONG total = LONG(stride) * s.Height();
  if (!bits) return total;
  const LONG n = std::min(size, total);
  auto* out = static_cast<std::uint8_t*>(bits);
  for (LONG done = 0, y = 0; done < n; ++y) {
    // The last piece may be part of a row: with 16-byte rows and a size of 40, the pieces are 16,
    // 16 and 8 bytes.
    const LONG chunk = std::min<LONG>(stride, n - done);
    std::memcpy(out + done, s.Row(int(y)), std::size_t(chunk));
    done += chunk;
  }
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits) {
  BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm || !bits) return 0;
  PixelSurface& s = bm->Surface();
  const int stride = ((s.Width() * s.BitsPerPixel() + 15) / 16) * 2;
  // Extra input is ignored, and short input leaves the remaining rows as they were.
  const LONG total = std::min<LONG>(LONG(size), LONG(stride) * s.Height());
  const auto* in = static_cast<const std::uint8_t*>(bits);
  for (LONG done = 0, y = 0; done < total; ++y) {
    const LONG chunk = std::min<LONG>(stride, total - done);
    std::memcpy(s.Row(int(y)), in + done, std::size_t(chunk));
    done += chunk;
  }
  return total;
}

BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, TSize* old) {
  BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm) return 0;
  // Read before the new value is stored, so the caller gets the previous dimension.
  if (old) *old = bm->Dimension();
  bm->SetDimension({width, height});
  return 1;
}

BOOL GetBitmapDimensionEx(HBITMAP bitmap, TSize* size) {
  const BitmapObject* bm = FindObject<BitmapObject>(bitmap);
  if (!bm || !size) return 0;
  *size = bm->Dimension();
  return 1;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  const DeviceContext* c = FindDC(dc);
  const BitmapObject* bm = c ? c->Target() : nullptr;
  // Colour tables are reached through the bitmap selected in the context, and only DIB sections
  // offer one.
  if (!bm || !bm->IsDibSection() || !colors) return 0;
  const std::vector<RGBQUAD>& table = bm->Surface().Palette();
  if (start >= table.size()) return 0;
  const UINT n = std::min<UINT>(count, UINT(table.size()) - start);
  std::copy_n(table.begin() + start, n, colors);
  return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  DeviceContext* c = FindDC(dc);
  BitmapObject* bm = c ? c->Target() : nullptr;
  if (!bm || !bm->IsDibSection() || !colors) return 0;
  // Edits a copy and hands it back through SetPalette. The range is cut to the existing table, so
  // its size never changes.
  std::vector<RGBQUAD> table = bm->Surface().Palette();
  if (start >= table.size()) return 0;
  const UINT n = std::min<UINT>(count, UINT(table.size()) - start);
  std::copy_n(colors, n, table.begin() + start);
  bm->Surface().SetPalette(std::move(table));
  return n;
}
