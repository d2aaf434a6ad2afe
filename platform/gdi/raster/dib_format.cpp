// DIB rows to and from pixel values; see dib_format.h.
#include "platform/gdi/raster/dib_format.h"

#include <bit>

#include "platform/gdi/objects/gdi_constants.h"

namespace gdi {
namespace {

// Expands the bits of `value` under `mask` to 8 bits.
std::uint32_t MaskedChannel(std::uint32_t value, DWORD mask) {
  // An absent mask gives 0 and also keeps the width below from being zero, which would leave the
  // loop without an end.
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  std::uint32_t v = (value & mask) >> shift;
  // Channels wider than 8 bits keep only their top 8.
  if (width >= 8) return v >> (width - 8);
  std::uint32_t out = 0;   // replicate the top bits, so 5-bit 31 becomes 255
  for (int filled = 0; filled < 8; filled += width) out = (out << width) | v;
  // The loop may overshoot 8 bits, so the surplus is shifted out. A 5-bit 16 is repeated to 10
  // bits as 528, and 528 >> 2 gives 132.
  return (out >> (((8 + width - 1) / width) * width - 8)) & 0xFF;
}

std::uint32_t Pack(Pixel p, DWORD mask, int sourceShift) {
  if (!mask) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  std::uint32_t v = (p >> sourceShift) & 0xFF;
  // This is the reverse of MaskedChannel: narrow channels drop low bits, so 132 goes back to 16 in
  // 5 bits, and wide ones are filled with zeros below.
  v = width >= 8 ? v << (width - 8) : v >> (8 - width);
  return (v << shift) & mask;
}

int Distance(Pixel a, const RGBQUAD& q) {
  // The alpha byte takes no part. The largest sum, 3 * 255 * 255 = 195075, fits easily in an int.
  const int dr = int((a >> 16) & 0xFF) - q.rgbRed, dg = int((a >> 8) & 0xFF) - q.rgbGreen, db = int(a & 0xFF) - q.rgbBlue;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

std::optional<DibFormat> DibFormat::Parse(const BITMAPINFO* info, UINT usage, const std::vector<RGBQUAD>* palette) {
  if (!info) return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // INT32_MIN is refused because the negation below would overflow on it.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
    return std::nullopt;
  DibFormat f;
  f.width_ = h.biWidth;
  f.height_ = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  f.topDown_ = h.biHeight < 0;
  f.bpp_ = h.biBitCount;
  // This limit also keeps the stride sum within an int: 32767 * 32 is only about a million bits.
  if (f.width_ > 32767 || f.height_ > 32767) return std::nullopt;
  if (f.bpp_ != 1 && f.bpp_ != 4 && f.bpp_ != 8 && f.bpp_ != 16 && f.bpp_ != 24 && f.bpp_ != 32) return std::nullopt;
  f.stride_ = ((f.width_ * f.bpp_ + 31) / 32) * 4;
  const auto* after = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
  f.headerBytes_ = h.biSize;
  if (h.biCompression == BI_BITFIELDS) {
    if (f.bpp_ != 16 && f.bpp_ != 32) return std::nullopt;
    // With the 40-byte header the masks follow it; longer headers hold them inside.
    const auto* m = reinterpret_cast<const DWORD*>(h.biSize >= 52 ? reinterpret_cast<const std::uint8_t*>(info) + 40 : after);
    f.masks_[0] = m[0];
    f.masks_[1] = m[1];
    f.masks_[2] = m[2];
    // Only masks that lie after the header add to its size; the longer headers already count them
    // in biSize.
    if (h.biSize < 52) f.headerBytes_ += 12;
  } else if (h.biCompression == BI_RGB) {
    if (f.bpp_ == 16) f.masks_[0] = 0x7C00, f.masks_[1] = 0x03E0, f.masks_[2] = 0x001F;
    if (f.bpp_ == 32) f.masks_[0] = 0xFF0000, f.masks_[1] = 0x00FF00, f.masks_[2] = 0x0000FF;
  } else {
    return std::nullopt;
  }
  if (f.bpp_ <= 8) {
    const std::size_t max = std::size_t(1) << f.bpp_;
    // A biClrUsed of 0 or beyond the maximum means a full table.
    const std::size_t count = h.biClrUsed && h.biClrUsed < max ? h.biClrUsed : max;
    if (usage == DIB_PAL_COLORS) {
      const auto* indexes = reinterpret_cast<const WORD*>(after);
      for (std::size_t i = 0; i < count; ++i) {
        const WORD k = indexes[i];
        // An index outside the palette, or no palette at all, gives black.
        f.table_.push_back(palette && k < palette->size() ? (*palette)[k] : RGBQUAD{0, 0, 0, 0});
      }
      f.headerBytes_ += count * sizeof(WORD);
    } else {
      const auto* quads = reinterpret_cast<const RGBQUAD*>(after);
      f.table_.assign(quads, quads + count);
      f.headerBytes_ += count * sizeof(RGBQUAD);
    }
    // Padding with black lets any pixel index be looked up without a check. A 4-bit image with
    // biClrUsed 5 reads 5 entries, adds 20 bytes of RGBQUADs to headerBytes_ and ends with 16 in
    // the table.
    f.table_.resize(max, RGBQUAD{0, 0, 0, 0});
  }
  return f;
}

void DibFormat::ReadPixels(const std::uint8_t* row, int x, int n, Pixel* out) const {
  // There is no bounds check, so x and x + n must stay within the width.
  for (int i = 0; i < n; ++i) {
    const int c = x + i;
    switch (bpp_) {
      // The leftmost pixel is the top bit of its byte; at 4 bits, the even column is the high
      // half.
      case 1: out[i] = RgbQuadToPixel(table_[(row[c >> 3] >> (7 - (c & 7))) & 1]); break;
      case 4: out[i] = RgbQuadToPixel(table_[(row[c >> 1] >> ((c & 1) ? 0 : 4)) & 0x0F]); break;
      case 8: out[i] = RgbQuadToPixel(table_[row[c]]); break;
      case 16: {
        const std::uint32_t v = std::uint32_t(row[2 * c]) | std::uint32_t(row[2 * c + 1]) << 8;
        out[i] = MaskedChannel(v, masks_[0]) << 16 | MaskedChannel(v, masks_[1]) << 8 | MaskedChannel(v, masks_[2]);
        break;
      }
      case 24: {
        const std::uint8_t* p = row + 3 * c;
        out[i] = Pixel(p[0]) | Pixel(p[1]) << 8 | Pixel(p[2]) << 16;
        break;
      }
      default: {
        const std::uint8_t* p = row + 4 * c;
        const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                std::uint32_t(p[3]) << 24;
        const bool plain = masks_[0] == 0xFF0000 && masks_[1] == 0xFF00 && masks_[2] == 0xFF;
        // Only the standard layout passes the top byte through as alpha; with other masks it comes
        // out as 0.
        out[i] = plain ? v : (MaskedChannel(v, masks_[0]) << 16 | MaskedChannel(v, masks_[1]) << 8 | MaskedChannel(v, masks_[2]));
      }
    }
  }
}

void DibFormat::WritePixels(std::uint8_t* row, int x, int n, const Pixel* in) const {
  int lastIndex = -1;
  Pixel lastValue = 0;
  // Remembers the last colour looked up, so a run of equal pixels searches the table once. The
  // search stops at an exact match, and between equally near entries the lowest index wins. It
  // needs a table with at least one entry, which Parse ensures for 8 bits or fewer.
  auto nearest = [&](Pixel p) {
    if (lastIndex >= 0 && (p & 0xFFFFFF) == lastValue) return lastIndex;
    int best = 0, bestDistance = Distance(p, table_[0]);
    for (std::size_t k = 1; k < table_.size() && bestDistance; ++k)
      if (const int d = Distance(p, table_[k]); d < bestDistance) best = int(k), bestDistance = d;
    lastIndex = best;
    lastValue = p & 0xFFFFFF;
    return best;
  };
  for (int i = 0; i < n; ++i) {
    const int c = x + i;
    const Pixel p = in[i];
    switch (bpp_) {
      case 1: {
        const std::uint8_t bit = std::uint8_t(0x80 >> (c & 7));
        // Eight pixels share a byte, so only this pixel's bit is changed; the 4-bit case likewise
        // keeps the other half.
        row[c >> 3] = nearest(p) ? (row[c >> 3] | bit) : (row[c >> 3] & ~bit);
        break;
      }
      case 4: {
        std::uint8_t& b = row[c >> 1];
        const int k = nearest(p);
        b = (c & 1) ? std::uint8_t((b & 0xF0) | k) : std::uint8_t((b & 0x0F) | (k << 4));
        break;
      }
      case 8: row[c] = std::uint8_t(nearest(p)); break;
      case 16: {
        // The shifts 16, 8 and 0 pick red, green and blue out of the pixel value, in the order of
        // masks_.
        const std::uint32_t v = Pack(p, masks_[0], 16) | Pack(p, masks_[1], 8) | Pack(p, masks_[2], 0);
        row[2 * c] = std::uint8_t(v);
        row[2 * c + 1] = std::uint8_t(v >> 8);
        break;
      }
      case 24:
        row[3 * c] = std::uint8_t(p);
        row[3 * c + 1] = std::uint8_t(p >> 8);
        row[3 * c + 2] = std::uint8_t(p >> 16);
        break;
      default: {
        const bool plain = masks_[0] == 0xFF0000 && masks_[1] == 0xFF00 && masks_[2] == 0xFF;
        // With other masks, the bits that no mask covers are written as 0, so alpha is not stored.
        const std::uint32_t v = plain ? p : (Pack(p, masks_[0], 16) | Pack(p, masks_[1], 8) | Pack(p, masks_[2], 0));
        for (int k = 0; k < 4; ++k) row[4 * c + k] = std::uint8_t(v >> (8 * k));
      }
    }
  }
}

}  // namespace gdi
