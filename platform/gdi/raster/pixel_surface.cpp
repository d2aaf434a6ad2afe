// Pixel storage and format conversion; see pixel_surface.h.
#include "platform/gdi/raster/pixel_surface.h"

#include <cairo.h>

#include <cstring>
#include <new>

#include "platform/core/runtime/large_blocks.h"

namespace gdi {
namespace {

constexpr int kMaxDimension = 32767;                       // cairo's limit, also ours
constexpr std::size_t kMaxBytes = std::size_t(1) << 30;   // refuse single bitmaps above 1 GiB

RGBQUAD Quad(BYTE r, BYTE g, BYTE b) { return RGBQUAD{b, g, r, 0}; }

std::vector<RGBQUAD> MakeVga16() {
  return {Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
          Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
          Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
          Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255)};
}

// The table comes to exactly 16 + 216 + 24 = 256 entries, so Create's resize for 8 bits neither
// cuts nor pads it. Some colours occur twice (black is both entry 0 and the first of the cube,
// entry 16), and NearestIndex then reports the lower index.
std::vector<RGBQUAD> Make256() {
  std::vector<RGBQUAD> table = MakeVga16();
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) table.push_back(Quad(BYTE(r * 51), BYTE(g * 51), BYTE(b * 51)));
  for (int i = 1; i <= 24; ++i) {
    // Black and white are in the table already, so the greys stop short of both ends: i = 1 gives
    // 255 / 25 = 10 and i = 24 gives 6120 / 25 = 244.
    const BYTE v = BYTE(i * 255 / 25);
    table.push_back(Quad(v, v, v));
  }
  return table;
}

// Squared distance with equal weight per channel and alpha ignored. The largest result, black
// against white, is 3 * 255 * 255 = 195075, well inside an int.
int PaletteDistance(Pixel a, const RGBQUAD& q) {
  const int dr = int((a >> 16) & 0xFF) - q.rgbRed;
  const int dg = int((a >> 8) & 0xFF) - q.rgbGreen;
  const int db = int(a & 0xFF) - q.rgbBlue;
  return dr * dr + dg * dg + db * db;
}

// Pixel x of a one-bit row, the leftmost pixel in a byte's top bit.
int BitAt(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

}  // namespace

const std::vector<RGBQUAD>& MonochromePalette() {
  static const std::vector<RGBQUAD> table{Quad(0, 0, 0), Quad(255, 255, 255)};
  return table;
}
const std::vector<RGBQUAD>& Vga16Palette() {
  static const std::vector<RGBQUAD> table = MakeVga16();
  return table;
}
const std::vector<RGBQUAD>& Default256Palette() {
  static const std::vector<RGBQUAD> table = Make256();
  return table;
}
const std::vector<RGBQUAD>& DefaultPaletteFor(int bitsPerPixel) {
  static const std::vector<RGBQUAD> none;
  switch (bitsPerPixel) {
    case 1: return MonochromePalette();
    case 4: return Vga16Palette();
    case 8: return Default256Palette();
    default: return none;
  }
}

// The pixels are a large block (a window's surface of a megabyte or more lies on huge pages, so
// its first painting takes a few page faults instead of one per 4 KiB), owned by the cairo surface:
// they live as long as any reference to it.
bool PixelSurface::WrapCairo(bool onDemand) {
  void* bits = nullptr;
  try {
    bits = onDemand ? MapZeroedLargeBlock(ByteSize()) : AllocateZeroedLargeBlock(ByteSize());
  } catch (const std::bad_alloc&) {
    return false;
  }
  cairo_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bits), CAIRO_FORMAT_ARGB32, width_,
                                               height_, stride_);
  // Cairo identifies user data by the key's address, not its content, so the key has to be a
  // static that outlives the surfaces.
  static const cairo_user_data_key_t kBitsKey{};
  // Attaching the block with FreeLargeBlock as its destroy function passes ownership to cairo,
  // which frees the pixels when the last reference to the surface goes.
  if (cairo_surface_status(cairo_) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(cairo_, &kBitsKey, bits, FreeLargeBlock) != CAIRO_STATUS_SUCCESS) {
    // Neither failure leaves the destroy function registered, so the block must be freed by hand
    // here. bits_ is still null at this point, and Create and CreateOnDemand drop the half-built
    // object.
    FreeLargeBlock(bits);
    return false;   // the destructor releases the cairo surface
  }
  bits_ = static_cast<std::uint8_t*>(bits);
  return true;
}

namespace {

// The bytes of a surface of that size; 0 for a size no surface takes.
std::int64_t SurfaceBytes(std::int64_t width, std::int64_t height, int bitsPerPixel) {
  // The side check comes before the narrowing to int and keeps StrideFor from overflowing: 32767 *
  // 32 + 31 = 1048575. The product with the height needs 64 bits, since 131068 * 32767 is about
  // 4.29 billion.
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return 0;
  return std::int64_t(PixelSurface::StrideFor(int(width), bitsPerPixel)) * height;
}

}  // namespace

std::string PixelSurface::SizeRefusal(std::int64_t width, std::int64_t height, int bitsPerPixel) {
  const std::int64_t bytes = SurfaceBytes(width, height, bitsPerPixel);
  if (bytes > 0 && std::uint64_t(bytes) <= kMaxBytes) return {};
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return size + ": a side holds at least 1";
  if (bytes == 0) return size + ": a side holds at most " + std::to_string(kMaxDimension);
  return size + ": " + std::to_string(bytes >> 20) + " MiB, and a picture holds at most " +
         std::to_string(kMaxBytes >> 20) + " MiB";
}

// Holds the checks that Create and CreateOnDemand share. bits_ stays null until they attach
// memory, so the result must not be read or written before that.
std::unique_ptr<PixelSurface> PixelSurface::Shape(int width, int height, int bitsPerPixel, bool topDown) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    return nullptr;
  const std::int64_t bytes = SurfaceBytes(width, height, bitsPerPixel);
  if (bytes == 0 || std::uint64_t(bytes) > kMaxBytes) return nullptr;
  const int stride = StrideFor(width, bitsPerPixel);

  std::unique_ptr<PixelSurface> s(new PixelSurface);
  s->width_ = width;
  s->height_ = height;
  s->bpp_ = bitsPerPixel;
  s->topDown_ = topDown;
  s->stride_ = stride;
  return s;
}

std::unique_ptr<PixelSurface> PixelSurface::Create(int width, int height, int bitsPerPixel, bool topDown,
                                                   std::vector<RGBQUAD> palette) {
  std::unique_ptr<PixelSurface> s = Shape(width, height, bitsPerPixel, topDown);
  if (!s) return nullptr;
  if (bitsPerPixel == 32 && topDown) {
    if (!s->WrapCairo(false)) return nullptr;
  } else {
    s->owned_.reset(new (std::nothrow) std::uint8_t[s->ByteSize()]());
    if (!s->owned_) return nullptr;
    s->bits_ = s->owned_.get();
  }
  if (bitsPerPixel <= 8) {
    const std::size_t entries = std::size_t(1) << bitsPerPixel;
    if (palette.empty()) palette = DefaultPaletteFor(bitsPerPixel);
    // Exactly 2, 16 or 256 entries, padded with black or cut, so that any index a pixel of this
    // depth can hold is a valid subscript in ReadSpan.
    palette.resize(entries, RGBQUAD{0, 0, 0, 0});
    s->palette_ = std::move(palette);
  }
  return s;
}

std::unique_ptr<PixelSurface> PixelSurface::CreateOnDemand(int width, int height) {
  std::unique_ptr<PixelSurface> s = Shape(width, height, 32, true);
  if (!s || !s->WrapCairo(true)) return nullptr;
  return s;
}

PixelSurface::~PixelSurface() {
  if (cairo_) cairo_surface_destroy(cairo_);
}

void PixelSurface::SetPalette(std::vector<RGBQUAD> palette) {
  if (bpp_ > 8) return;
  palette.resize(std::size_t(1) << bpp_, RGBQUAD{0, 0, 0, 0});
  palette_ = std::move(palette);
  // The remembered match belongs to the old table; keeping it could return an index that is no
  // longer the nearest.
  lastIndex_ = -1;
}

int PixelSurface::ReadIndex(const std::uint8_t* row, int x) const {
  switch (bpp_) {
    case 1: return BitAt(row, x);
    // The even pixel sits in the high nibble: a byte 0x3A holds 3 for x = 0 and 10 for x = 1.
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default: return row[x];
  }
}

void PixelSurface::WriteIndex(std::uint8_t* row, int x, int index) {
  switch (bpp_) {
    case 1: {
      const std::uint8_t bit = std::uint8_t(0x80 >> (x & 7));
      // Only the pixel's own bit changes: x = 10 touches byte 1 with mask 0x80 >> 2 = 0x20. A
      // nonzero index of any value sets the bit.
      row[x >> 3] = index ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
      break;
    }
    case 4: {
      std::uint8_t& b = row[x >> 1];
      // index must lie in 0..15, or its upper bits would spill into the neighbouring pixel;
      // NearestIndex keeps to that because a 4-bit table has 16 entries.
      b = (x & 1) ? std::uint8_t((b & 0xF0) | index) : std::uint8_t((b & 0x0F) | (index << 4));
      break;
    }
    default: row[x] = std::uint8_t(index);
  }
}

int PixelSurface::NearestIndex(Pixel value) const {
  if (palette_.empty()) return 0;
  value &= 0x00FFFFFF;
  // A run of one colour costs a single search, since the last answer is kept. The cache is written
  // from a const method, so NearestIndex and Representable need the same exclusion between threads
  // as a write.
  if (lastIndex_ >= 0 && lastMatch_ == value) return lastIndex_;
  int best = 0, bestDistance = PaletteDistance(value, palette_[0]);
  for (int i = 1; i < int(palette_.size()) && bestDistance != 0; ++i) {
    const int d = PaletteDistance(value, palette_[std::size_t(i)]);
    if (d < bestDistance) best = i, bestDistance = d;
  }
  lastMatch_ = value;
  lastIndex_ = best;
  return best;
}

void PixelSurface::ReadSpan(int y, int x, int n, Pixel* out) const {
  // Only n is checked; the caller keeps y inside the height and x .. x + n - 1 inside the width.
  if (n <= 0) return;
  const std::uint8_t* row = Row(y);
  switch (bpp_) {
    case 32: std::memcpy(out, row + std::size_t(x) * 4, std::size_t(n) * 4); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = row + std::size_t(x + i) * 3;
        out[i] = Pixel(p[0]) | Pixel(p[1]) << 8 | Pixel(p[2]) << 16;
      }
      return;
    case 1: {   // masks: every image list draw reads one a row at a time
      const Pixel colors[2] = {RgbQuadToPixel(palette_[0]), RgbQuadToPixel(palette_[1])};
      for (int i = 0; i < n; ++i) out[i] = colors[BitAt(row, x + i)];
      return;
    }
    default:
      for (int i = 0; i < n; ++i) out[i] = RgbQuadToPixel(palette_[std::size_t(ReadIndex(row, x + i))]);
  }
}

void PixelSurface::WriteSpan(int y, int x, int n, const Pixel* in) {
  if (n <= 0) return;
  std::uint8_t* row = Row(y);
  switch (bpp_) {
    case 32: std::memcpy(row + std::size_t(x) * 4, in, std::size_t(n) * 4); return;
    case 24:
      for (int i = 0; i < n; ++i) {
        std::uint8_t* p = row + std::size_t(x + i) * 3;
        p[0] = std::uint8_t(in[i]);
        p[1] = std::uint8_t(in[i] >> 8);
        p[2] = std::uint8_t(in[i] >> 16);
      }
      return;
    default:
      for (int i = 0; i < n; ++i) WriteIndex(row, x + i, NearestIndex(in[i]));
  }
}

Pixel PixelSurface::GetPixel(int x, int y) const {
  Pixel p;
  ReadSpan(y, x, 1, &p);
  return p;
}

void PixelSurface::SetPixel(int x, int y, Pixel value) { WriteSpan(y, x, 1, &value); }

Pixel PixelSurface::Representable(Pixel value) const {
  if (bpp_ == 32) return value;
  if (bpp_ == 24) return value & 0x00FFFFFF;
  // Must give what WriteSpan stores and ReadSpan reads back. With the black and white table,
  // 0xC0C0C0 is 3 * 192 * 192 = 110592 from black and 3 * 63 * 63 = 11907 from white, so it
  // becomes 0xFFFFFF.
  return RgbQuadToPixel(palette_[std::size_t(NearestIndex(value))]);
}

}  // namespace gdi
