/*
 * Converts between BMP files or packed DIBs and DecodedImage, handling the 14-byte file header
 * here and leaving the DIB itself to dib_codec. Both decoders meet in DecodeDib, which reads the
 * header, locates the rows, decodes them and then settles the alpha. Both encoders meet in Encode,
 * which checks the image before it writes a byte. A failed step ends the work, and its status and
 * message are passed on.
 */
#include "platform/gdi/image_codecs/bmp_codec.h"

#include <optional>

#include "platform/gdi/image_codecs/byte_reader.h"
#include "platform/gdi/image_codecs/byte_writer.h"
#include "platform/gdi/image_codecs/dib_codec.h"

namespace gdi {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

CodecResult<DecodedImage> DecodeDib(std::span<const std::uint8_t> dib, std::optional<std::size_t> bitsOffset,
                                    const DecodeLimits& limits) {
  using R = CodecResult<DecodedImage>;
  CodecResult<DibHeader> header = ReadDibHeader(dib, bitsOffset);
  if (!header) return R::FailureOf(header);
  const std::size_t start = bitsOffset.value_or(header.value.tableEnd);
  // Must come before subspan, whose behaviour is undefined for an offset beyond the span; tableEnd
  // may also lie past the data.
  if (start > dib.size()) return R::Failure(CodecStatus::Truncated, "bitmap rows lie beyond the data");
  CodecResult<DibPixels> decoded = DecodeDibBits(header.value, dib.subspan(start), limits);
  if (!decoded) return R::FailureOf(decoded);
  DibPixels& pixels = decoded.value;
  if (pixels.alphaChannel && !pixels.anyAlpha)
    for (std::uint32_t& p : pixels.image.pixels) p |= kOpaqueBlack;
  return R::Success(std::move(pixels.image));
}

EncodedBytes Encode(const DecodedImage& image, int bitsPerPixel, bool withFileHeader) {
  if (std::string problem = DibEncodeProblem(image, bitsPerPixel); !problem.empty())
    return EncodedBytes::Failure(CodecStatus::InvalidArgument, problem);
  ByteWriter out;
  if (withFileHeader) {
    out.U8('B');
    out.U8('M');
    out.U32(0);  // file size, patched below
    out.U32(0);  // reserved
    out.U32(0);  // offset of the rows, patched below
  }
  WriteDib(out, image, bitsPerPixel, false);
  if (withFileHeader) {
    // WriteDib writes four bytes per palette entry, so an 8-bit image with 256 colours has its
    // rows at 14 + 40 + 1024 = 1078.
    const std::size_t table = bitsPerPixel <= 8 ? 4 * image.palette.size() : 0;
    out.PatchU32(2, std::uint32_t(out.Size()));
    out.PatchU32(10, std::uint32_t(kFileHeaderSize + 40 + table));
  }
  return EncodedBytes::Success(out.Take());
}

}  // namespace

CodecResult<DecodedImage> DecodeBmp(std::span<const std::uint8_t> file, const DecodeLimits& limits) {
  using R = CodecResult<DecodedImage>;
  ByteReader r(file);
  const std::uint8_t b = r.U8(), m = r.U8();
  if (!r.Ok() || b != 'B' || m != 'M') return R::Failure(CodecStatus::NotRecognised, "not a BMP file");
  r.Skip(8);  // file size and reserved words
  const std::uint32_t offset = r.U32();
  if (!r.Ok()) return R::Failure(CodecStatus::Truncated, "BMP file header ends early");
  if (offset != 0 && offset < kFileHeaderSize)
    return R::Failure(CodecStatus::Corrupt, "bitmap rows overlap the file header");
  std::optional<std::size_t> bitsOffset;
  // The file counts the offset from its own start, DecodeDib from the DIB header: 54 becomes 40.
  if (offset != 0) bitsOffset = offset - kFileHeaderSize;
  return DecodeDib(file.subspan(kFileHeaderSize), bitsOffset, limits);
}

CodecResult<DecodedImage> DecodePackedDib(std::span<const std::uint8_t> dib, const DecodeLimits& limits) {
  return DecodeDib(dib, std::nullopt, limits);
}

EncodedBytes EncodeBmp(const DecodedImage& image, int bitsPerPixel) { return Encode(image, bitsPerPixel, true); }
EncodedBytes EncodePackedDib(const DecodedImage& image, int bitsPerPixel) { return Encode(image, bitsPerPixel, false); }

}  // namespace gdi
