/*
 * Reads and writes device-independent bitmaps: header, colour masks, colour table and rows.
 * ReadDibHeader checks the header variants and reduces them to one DibHeader; DecodeDibBits takes
 * that header with the row bytes, applies the limits before allocating, and picks the plain or the
 * run-length decoder. The result tells whether there is an alpha channel and whether any alpha was
 * nonzero, leaving it to the caller to decide what an all-zero channel means. WriteDib goes the
 * other way and checks nothing itself, so DibEncodeProblem has to return an empty string for the
 * image first.
 */
#include "platform/gdi/image_codecs/dib_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "platform/gdi/image_codecs/byte_reader.h"

namespace gdi {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are copied as blue, green, red, alpha bytes");

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitfields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitfields = 6,
};

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;

bool IsWindowsHeaderSize(std::uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}
// Headers of 40, 52 and 56 bytes fall in this range too but are read as Windows headers.
bool IsOs2ExtendedHeaderSize(std::uint32_t size) { return size >= 16 && size <= 64 && !IsWindowsHeaderSize(size); }

// The header fields this decoder uses; fields beyond a short header read as zero.
struct HeaderFields {
  std::uint32_t size = 0;
  // 64 bits let a height of -2^31 be held and compared without overflow before CheckFormat refuses
  // it.
  std::int64_t width = 0, height = 0;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha of headers of 52 bytes or more
};

// The caller must have made sure that `dib` holds at least `size` bytes.
HeaderFields ReadFields(std::span<const std::uint8_t> dib, std::uint32_t size) {
  HeaderFields f;
  f.size = size;
  if (size == kCoreHeaderSize) {
    // The 12-byte header has unsigned 16-bit sizes, so such a bitmap cannot be marked top-down by
    // a negative height.
    ByteReader r(dib.subspan(4, 8));
    f.width = r.U16();
    f.height = r.U16();
    r.U16();  // planes
    f.bitsPerPixel = r.U16();
    return f;
  }
  // Copying into a zeroed buffer of the largest size lets one sequence of reads serve every longer
  // header: a 16-byte one ends after the bit depth, so its compression reads as 0 (kRgb) and its
  // colour count as 0.
  std::array<std::uint8_t, kLargestHeaderSize> bytes{};
  std::copy_n(dib.begin(), std::min<std::size_t>(size, bytes.size()), bytes.begin());
  ByteReader r(bytes);
  r.Skip(4);
  f.width = r.I32();
  f.height = r.I32();
  r.U16();  // planes
  f.bitsPerPixel = r.U16();
  f.compression = r.U32();
  r.Skip(12);  // image size, resolution
  f.colorsUsed = r.U32();
  r.Skip(4);  // important colours
  // In OS/2 headers these bytes are not colour masks, so they are left at zero.
  if (IsWindowsHeaderSize(size)) {
    for (std::uint32_t& m : f.masks) m = r.U32();
    if (size < 56) f.masks[3] = 0;
  }
  return f;
}

bool IsPlainDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Ok when the compression and depth go together and are decoded here; else the failure.
CodecResult<DibHeader> CheckFormat(const HeaderFields& f) {
  using R = CodecResult<DibHeader>;
  const bool os2 = IsOs2ExtendedHeaderSize(f.size);
  // This has to precede the switch, because in OS/2 headers 3 and 4 mean Huffman and 24-bit
  // run-length coding, where Windows headers use them for colour masks and JPEG.
  if (os2 && (f.compression == 3 || f.compression == 4))
    return R::Failure(CodecStatus::Unsupported, "OS/2 Huffman and 24-bit run-length bitmaps are not decoded");
  switch (f.compression) {
    case kRgb:
      if (f.bitsPerPixel == 2) return R::Failure(CodecStatus::Unsupported, "2-bit bitmaps are not decoded");
      if (!IsPlainDepth(f.bitsPerPixel)) return R::Failure(CodecStatus::Corrupt, "invalid bits per pixel");
      break;
    case kRle8:
    case kRle4:
      if (f.bitsPerPixel != (f.compression == kRle8 ? 8 : 4))
        return R::Failure(CodecStatus::Corrupt, "run-length compression with the wrong bits per pixel");
      break;
    case kBitfields:
    case kAlphaBitfields:
      if (f.bitsPerPixel != 16 && f.bitsPerPixel != 32)
        return R::Failure(CodecStatus::Corrupt, "colour masks need 16 or 32 bits per pixel");
      break;
    case kJpeg:
    case kPng:
      return R::Failure(CodecStatus::Unsupported, "bitmaps holding JPEG or PNG data are not decoded");
    default:
      return R::Failure(CodecStatus::Corrupt, "unknown compression");
  }
  // A negative height is accepted, as it marks a top-down bitmap; a negative width has no meaning.
  if (f.width <= 0 || f.height == 0) return R::Failure(CodecStatus::Corrupt, "empty or negative width or height");
  // The lower bound is -INT_MAX rather than INT_MIN, so that the height can be negated and still
  // fit an int.
  if (f.width > INT_MAX || f.height > INT_MAX || f.height < -INT_MAX)
    return R::Failure(CodecStatus::TooLarge, "bitmap size out of range");
  // Just the Ok status matters here; ReadDibHeader fills in a header of its own.
  return R{};
}

std::uint32_t RgbQuad(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
  return kOpaqueBlack | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

// One colour channel of a masked pixel, scaled to 8 bits.
class CodecChannel {
 public:
  // A zero mask would give a shift of 32, which is undefined, hence the special case. The mask
  // 0x7C00 gives shift 10 and maximum 31. The initialisers run in declaration order, so max_ must
  // stay declared after mask_ and shift_.
  explicit CodecChannel(std::uint32_t mask) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask >> shift_) {}
  std::uint32_t Raw(std::uint32_t v) const { return (v & mask_) >> shift_; }
  std::uint32_t Scaled(std::uint32_t v) const {
    if (max_ == 0) return 0;
    if (max_ == 255) return Raw(v);
    // Rounds to the nearest value: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 gives 255. The
    // product needs 64 bits because a mask may be up to 32 bits wide.
    return std::uint32_t((std::uint64_t(Raw(v)) * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint32_t max_;
};

struct MaskedFormat {
  CodecChannel red, green, blue, alpha;
  bool hasAlpha;
  explicit MaskedFormat(const DibHeader& h)
      : red(h.redMask), green(h.greenMask), blue(h.blueMask), alpha(h.alphaMask), hasAlpha(h.alphaMask != 0) {}
};

// The colour table may hold fewer entries than the depth can address, so an index from the rows
// may point past it.
std::uint32_t IndexedColor(const DibHeader& h, std::uint32_t index) {
  return index < h.palette.size() ? h.palette[index] : kOpaqueBlack;
}

void UnpackIndexedRow(const DibHeader& h, const std::uint8_t* row, std::uint32_t* out, std::uint8_t* indices) {
  const int bits = h.bitsPerPixel;
  const unsigned valueMask = (1u << bits) - 1;
  for (int x = 0; x < h.width; ++x) {
    const std::size_t bit = std::size_t(x) * std::size_t(bits);
    // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 0 is shifted down by
    // 4 and pixel 1 by 0; at 1 bit, pixel 10 is in byte 1, shifted down by 5.
    const std::uint8_t index = std::uint8_t((row[bit >> 3] >> (8 - bits - (bit & 7))) & valueMask);
    indices[x] = index;
    out[x] = IndexedColor(h, index);
  }
}

// Returns whether any alpha read is nonzero.
bool UnpackMaskedRow(const DibHeader& h, const MaskedFormat& f, const std::uint8_t* row, std::uint32_t* out) {
  bool anyAlpha = false;
  const bool wide = h.bitsPerPixel == 32;
  for (int x = 0; x < h.width; ++x) {
    const std::uint8_t* p = row + std::size_t(x) * (wide ? 4 : 2);
    // Building the value from bytes avoids any demand on the alignment of the row.
    std::uint32_t v = p[0] | std::uint32_t(p[1]) << 8;
    if (wide) v |= std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    std::uint32_t a = 255;
    if (f.hasAlpha) {
      a = f.alpha.Scaled(v);
      // Tests the unscaled value, since a small alpha from a wide mask can scale to zero: 1 of
      // 1023 gives (255 + 511) / 1023 = 0.
      anyAlpha |= f.alpha.Raw(v) != 0;
    }
    out[x] = a << 24 | f.red.Scaled(v) << 16 | f.green.Scaled(v) << 8 | f.blue.Scaled(v);
  }
  return anyAlpha;
}

// 32-bit rows stored blue, green, red, alpha (or unused) are this layer's own pixels: a copy.
bool IsNativeLayout(const DibHeader& h) {
  return h.bitsPerPixel == 32 && h.redMask == 0xFF0000 && h.greenMask == 0xFF00 && h.blueMask == 0xFF &&
         (h.alphaMask == 0xFF000000 || h.alphaMask == 0);
}

// Returns whether any alpha read is nonzero.
bool CopyNativeRow(const DibHeader& h, const std::uint8_t* row, std::uint32_t* out) {
  std::memcpy(out, row, std::size_t(h.width) * 4);
  std::uint32_t alpha = 0;
  for (int x = 0; x < h.width; ++x) {
    if (h.alphaMask == 0) out[x] |= kOpaqueBlack;
    // The top byte of the accumulated value is nonzero exactly when some pixel's alpha is, so one
    // test after the loop is enough.
    alpha |= out[x];
  }
  return h.alphaMask != 0 && (alpha >> 24) != 0;
}

void UnpackRgbRow(const DibHeader& h, const std::uint8_t* row, std::uint32_t* out) {
  for (int x = 0; x < h.width; ++x, row += 3) out[x] = RgbQuad(row[0], row[1], row[2]);
}

// The image row that the n-th row stored in the file holds.
std::size_t ImageRow(const DibHeader& h, std::int64_t fileRow) {
  // Bottom-up bitmaps store the last row first: with height 4, stored row 0 is image row 3.
  return std::size_t(h.topDown ? fileRow : h.height - 1 - fileRow);
}

// Allocates by the header's size, so DecodeDibBits has to apply the limits first. Pixels and
// indices start at zero, which the run-length decoder relies on for places its data skips.
DecodedImage NewImage(const DibHeader& h) {
  DecodedImage image;
  image.width = h.width;
  image.height = h.height;
  image.sourceBitsPerPixel = h.bitsPerPixel;
  image.pixels.resize(std::size_t(h.width) * std::size_t(h.height));
  if (h.bitsPerPixel <= 8) {
    image.palette = h.palette;
    image.indices.resize(image.pixels.size());
  }
  return image;
}

CodecResult<DibPixels> DecodePlainRows(const DibHeader& h, std::span<const std::uint8_t> bits) {
  const std::size_t stride = h.Stride();
  // The last row may come without its padding: a 24-bit bitmap 3 pixels wide and 2 high needs 12 +
  // 9 = 21 bytes, not 24.
  const std::size_t lastRowBytes = (std::size_t(h.width) * std::size_t(h.bitsPerPixel) + 7) / 8;
  // Dividing avoids an overflow in stride * rows. The second test runs only when the first has
  // shown that the earlier rows fit, so its subtraction cannot wrap.
  if (bits.size() / stride < std::size_t(h.height - 1) ||
      bits.size() - stride * std::size_t(h.height - 1) < lastRowBytes)
    return CodecResult<DibPixels>::Failure(CodecStatus::Truncated, "bitmap rows end early");
  DibPixels result;
  result.image = NewImage(h);
  DecodedImage& image = result.image;
  const MaskedFormat masked(h);
  result.alphaChannel = h.bitsPerPixel >= 16 && masked.hasAlpha;
  const bool native = IsNativeLayout(h);
  for (std::int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
    const std::uint8_t* row = bits.data() + std::size_t(fileRow) * stride;
    const std::size_t at = ImageRow(h, fileRow) * std::size_t(h.width);
    std::uint32_t* out = image.pixels.data() + at;
    if (h.bitsPerPixel <= 8)
      UnpackIndexedRow(h, row, out, image.indices.data() + at);
    else if (h.bitsPerPixel == 24)
      UnpackRgbRow(h, row, out);
    else if (native)
      result.anyAlpha |= CopyNativeRow(h, row, out);
    else
      result.anyAlpha |= UnpackMaskedRow(h, masked, row, out);
  }
  return CodecResult<DibPixels>::Success(std::move(result));
}

constexpr std::int64_t kRunLengthMostRows = 255;

// BI_RLE8 / BI_RLE4: pairs (count, value) draw count pixels; (0, 0) ends a row, (0, 1) the bitmap,
// (0, 2, dx, dy) moves the position, (0, n >= 3) is followed by n literal pixels padded to 16 bits.
// Pixels outside the bitmap are dropped.  The data may end without (0, 1) once every row is done.
CodecResult<DibPixels> DecodeRunLengthRows(const DibHeader& h, std::span<const std::uint8_t> bits) {
  using R = CodecResult<DibPixels>;
  // A delta, 4 bytes, moves at most 255 rows on, the farthest any code but the end code goes: a
  // picture of more rows than its data could reach that way is far too short for the size it
  // claims (1 KB holding only the end code for 8192 x 8192), refused before it is allocated.
  if (std::int64_t(h.height) > (std::int64_t(bits.size()) / 4 + 1) * kRunLengthMostRows + 1)
    return R::Failure(CodecStatus::Truncated, "run-length data too short for the image size");
  DibPixels result;
  result.image = NewImage(h);
  DecodedImage& image = result.image;
  const bool nibbles = h.bitsPerPixel == 4;
  std::int64_t x = 0, y = 0;
  auto put = [&](std::uint8_t index) {
    // Only the right edge needs a test: the loop runs while y is inside the bitmap, and y does not
    // change between that check and a put. x still advances, so a run that is too long does not
    // wrap into the next row.
    if (x < h.width) image.indices[ImageRow(h, y) * std::size_t(h.width) + std::size_t(x)] = index;
    ++x;
  };
  auto nth = [nibbles](std::span<const std::uint8_t> values, std::size_t i) -> std::uint8_t {
    return nibbles ? std::uint8_t(i & 1 ? values[i / 2] & 15 : values[i / 2] >> 4) : values[i];
  };
  ByteReader r(bits);
  while (y < h.height) {
    const std::uint8_t count = r.U8();
    const std::uint8_t value = r.U8();
    if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "run-length data ends early");
    if (count > 0) {
      // A 4-bit run alternates the two halves of its value, high half first: count 5 with value
      // 0x12 draws 1, 2, 1, 2, 1.
      for (std::size_t i = 0; i < count; ++i) put(nibbles ? std::uint8_t(i & 1 ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      // The skipped pixels keep index 0. A move beyond the last row simply ends the loop.
      x += r.U8();
      y += r.U8();
      if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "run-length data ends early");
    } else {
      // Five 4-bit literals take 3 bytes and one of padding; three 8-bit literals likewise take 3
      // and one. The padding must be consumed, or the next code would be read one byte early.
      const std::size_t bytes = nibbles ? (value + 1u) / 2 : value;
      const std::span<const std::uint8_t> literal = r.Bytes(bytes + (bytes & 1));
      if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "run-length data ends early");
      for (std::size_t i = 0; i < value; ++i) put(nth(literal, i));
    }
  }
  // Colours are looked up once all indices are final, so pixels the data never reached get the
  // colour of entry 0 instead of staying a transparent zero.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = IndexedColor(h, image.indices[i]);
  return R::Success(std::move(result));
}

}  // namespace

// `bitsOffset` is where the rows start, counted from the start of the DIB; without it they are
// taken to follow the colour table, at the tableEnd computed here.
CodecResult<DibHeader> ReadDibHeader(std::span<const std::uint8_t> dib, std::optional<std::size_t> bitsOffset) {
  using R = CodecResult<DibHeader>;
  ByteReader r(dib);
  const std::uint32_t size = r.U32();
  if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "bitmap header ends early");
  if (size != kCoreHeaderSize && !IsWindowsHeaderSize(size) && !IsOs2ExtendedHeaderSize(size))
    return R::Failure(size < kCoreHeaderSize ? CodecStatus::Corrupt : CodecStatus::Unsupported,
                      "unknown bitmap header size");
  // ReadFields copies `size` bytes without checking, so this test has to come first.
  if (dib.size() < size) return R::Failure(CodecStatus::Truncated, "bitmap header ends early");
  const HeaderFields f = ReadFields(dib, size);
  R checked = CheckFormat(f);
  if (!checked) return checked;

  DibHeader h;
  h.width = int(f.width);
  h.height = int(f.height < 0 ? -f.height : f.height);
  h.topDown = f.height < 0;
  h.bitsPerPixel = f.bitsPerPixel;
  h.runLength = f.compression == kRle8 || f.compression == kRle4;
  std::size_t tableStart = size;
  if (f.compression == kBitfields || f.compression == kAlphaBitfields) {
    std::array<std::uint32_t, 4> masks = f.masks;
    // Headers shorter than 52 bytes have no room for masks, which then follow the header and push
    // the colour table back: three masks after a 40-byte header put it at 52. With three masks the
    // alpha mask stays zero.
    if (size < 52) {
      r.Seek(size);
      const int count = f.compression == kAlphaBitfields ? 4 : 3;
      for (int i = 0; i < count; ++i) masks[i] = r.U32();
      if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "colour masks end early");
      tableStart = r.Offset();
    }
    h.redMask = masks[0], h.greenMask = masks[1], h.blueMask = masks[2], h.alphaMask = masks[3];
  } else if (f.bitsPerPixel == 16) {
    h.redMask = 0x7C00, h.greenMask = 0x03E0, h.blueMask = 0x001F;
  } else if (f.bitsPerPixel == 32) {
    // The fourth byte of uncompressed 32-bit pixels is read as alpha although many writers leave
    // it zero; anyAlpha later shows whether it was used.
    h.redMask = 0xFF0000, h.greenMask = 0xFF00, h.blueMask = 0xFF, h.alphaMask = 0xFF000000;
  }

  const std::size_t entrySize = size == kCoreHeaderSize ? 3 : 4;
  std::uint64_t entries = f.colorsUsed;
  if (f.bitsPerPixel <= 8) {
    const std::uint64_t full = std::uint64_t(1) << f.bitsPerPixel;
    // A count of zero means a full table, and the short header has no count at all. A count above
    // the full table is cut down, so no more than 2^depth entries are read.
    if (entries == 0 || entries > full || size == kCoreHeaderSize) entries = full;
    if (bitsOffset) {
      if (*bitsOffset < tableStart) return R::Failure(CodecStatus::Corrupt, "bitmap rows overlap the header");
      // The table cannot run into the rows: with the table at 40 and the rows at 104, at most (104
      // - 40) / 4 = 16 entries are read, whatever the header claims.
      entries = std::min<std::uint64_t>(entries, (*bitsOffset - tableStart) / entrySize);
    }
    r.Seek(tableStart);
    for (std::uint64_t i = 0; i < entries; ++i) {
      const std::span<const std::uint8_t> e = r.Bytes(entrySize);
      if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "colour table ends early");
      h.palette.push_back(RgbQuad(e[0], e[1], e[2]));
    }
  }
  // Above 8 bits the colours are only a suggested palette, skipped rather than read, but the rows
  // still come after them. The result may lie beyond the data, so the caller has to check it
  // before using it.
  h.tableEnd = std::size_t(std::min<std::uint64_t>(tableStart + entries * entrySize, SIZE_MAX));
  return R::Success(std::move(h));
}

CodecResult<DibPixels> DecodeDibBits(const DibHeader& header, std::span<const std::uint8_t> bits,
                                     const DecodeLimits& limits) {
  if (!limits.Allows(header.width, header.height))
    return CodecResult<DibPixels>::Failure(CodecStatus::TooLarge, "bitmap larger than the decoding limits");
  return header.runLength ? DecodeRunLengthRows(header, bits) : DecodePlainRows(header, bits);
}

// Returns an empty string when WriteDib can write the image at this depth, else a message saying
// why not.
std::string DibEncodeProblem(const DecodedImage& image, int bitsPerPixel) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    return "the pixels do not match the image size";
  if (bitsPerPixel == 24 || bitsPerPixel == 32) return {};
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
    return "bitmaps are written with 1, 4, 8, 24 or 32 bits per pixel";
  const std::size_t full = std::size_t(1) << bitsPerPixel;
  if (image.indices.size() != image.pixels.size() || image.palette.empty() || image.palette.size() > full)
    return "an indexed bitmap needs an index per pixel and a palette that fits the depth";
  // A larger index would spill into its neighbour when packed: 20 in the low half of a 4-bit byte
  // sets a bit of the pixel to its left. An index that fits the depth but lies beyond the palette
  // is accepted.
  if (std::any_of(image.indices.begin(), image.indices.end(), [full](std::uint8_t i) { return i >= full; }))
    return "a pixel index does not fit the depth";
  return {};
}

namespace {

// Packs image row y into `row`, which the caller has zeroed.
void PackRow(const DecodedImage& image, int bitsPerPixel, int y, std::uint8_t* row) {
  const std::size_t width = std::size_t(image.width), at = std::size_t(y) * width;
  if (bitsPerPixel == 32) {
    std::memcpy(row, &image.pixels[at], 4 * width);
  } else if (bitsPerPixel == 24) {
    for (std::size_t x = 0; x < width; ++x, row += 3) {
      const std::uint32_t p = image.pixels[at + x];
      row[0] = std::uint8_t(p), row[1] = std::uint8_t(p >> 8), row[2] = std::uint8_t(p >> 16);
    }
  } else {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t bit = x * std::size_t(bitsPerPixel);
      // The inverse of the shift in UnpackIndexedRow. The bits are ORed in, which is why the row
      // must start out zeroed.
      row[bit >> 3] |= std::uint8_t(image.indices[at + x] << (8 - bitsPerPixel - (bit & 7)));
    }
  }
}

void WriteMaskRow(ByteWriter& out, const DecodedImage& image, int y) {
  std::vector<std::uint8_t> row((std::size_t(image.width) + 31) / 32 * 4, 0);
  const std::size_t at = std::size_t(y) * std::size_t(image.width);
  // Only fully transparent pixels set their mask bit; a pixel with an alpha of 1 or more leaves it
  // clear.
  for (std::size_t x = 0; x < std::size_t(image.width); ++x)
    if ((image.pixels[at + x] >> 24) == 0) row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
  out.Bytes(row);
}

}  // namespace

// Appends to whatever `out` already holds: header, palette, colour rows, then the mask rows if
// asked for.
void WriteDib(ByteWriter& out, const DecodedImage& image, int bitsPerPixel, bool andMask) {
  // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, and (72 + 31) / 32 * 4 = 12
  // bytes.
  const std::size_t stride = (std::size_t(image.width) * std::size_t(bitsPerPixel) + 31) / 32 * 4;
  const std::size_t maskStride = (std::size_t(image.width) + 31) / 32 * 4;
  const std::size_t imageSize = (stride + (andMask ? maskStride : 0)) * std::size_t(image.height);
  const bool indexed = bitsPerPixel <= 8;
  out.Reserve(kInfoHeaderSize + (indexed ? 4 * image.palette.size() : 0) + imageSize);
  out.U32(kInfoHeaderSize);
  out.I32(image.width);
  // With a mask the header gives the height of colour and mask rows together, as icons store it:
  // 64 for a 32-pixel image.
  out.I32(andMask ? 2 * image.height : image.height);
  out.U16(1);
  out.U16(std::uint16_t(bitsPerPixel));
  out.U32(kRgb);
  out.U32(std::uint32_t(imageSize));
  out.U32(0);  // horizontal and vertical resolution: unknown
  out.U32(0);
  out.U32(indexed ? std::uint32_t(image.palette.size()) : 0);
  out.U32(0);  // every colour is important
  // The fourth byte of a table entry is reserved, so the opaque alpha kept in the palette is
  // cleared.
  if (indexed)
    for (std::uint32_t c : image.palette) out.U32(c & 0xFFFFFF);
  std::vector<std::uint8_t> row(stride);
  // The positive height in the header promises bottom-up rows, so the last image row goes first.
  for (int y = image.height - 1; y >= 0; --y) {
    // The buffer is reused, so bits of the previous row would otherwise mix with the indices
    // PackRow ORs in.
    std::fill(row.begin(), row.end(), 0);
    PackRow(image, bitsPerPixel, y, row.data());
    out.Bytes(row);
  }
  if (andMask)
    for (int y = image.height - 1; y >= 0; --y) WriteMaskRow(out, image, y);
}

}  // namespace gdi
