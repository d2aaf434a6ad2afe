// PNG files through libpng: every colour type, bit depth and interlacing decodes to 8-bit pixels
// with straight alpha; 16-bit samples without gamma information are taken as sRGB (scaled, not
// gamma-converted).  A file whose image data is complete but which lacks the end chunk decodes;
// cut anywhere earlier it fails.  Encoding writes 8-bit truecolour, with an alpha channel only when some pixel
// is not opaque, so decoding what was encoded gives the same pixels exactly.
//
// Before the pixels are allocated the size must pass DecodeLimits, and a file must be long enough
// to hold the image's compressed data at deflate's best ratio (1032:1), so a short file that
// claims a huge image fails at once as truncated.  Text chunks (tEXt, zTXt, iTXt) take no part in
// the picture and are left out before libpng reads the file: it would inflate every compressed one
// only to throw it away (1,000 of them in a 1 MB file took 11 s to print, docs/platform-image-codecs.md).
// Before that, a file with a chunk of any kind whose claimed length runs past its end is refused as
// truncated (PngChunkPastTheEnd).  libpng reads the file a block at a time, each block only while
// no cancel reached the decoding (decode_cancel.h); a cancelled decoding fails as Cancelled.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/image_codecs/codec_result.h"
#include "platform/gdi/image_codecs/decoded_image.h"

namespace gdi {

bool IsPngSignature(std::span<const std::uint8_t> data);

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitsPerPixel = 0;  // bit depth times channels
};
// The header chunk that follows the signature, unchecked; nullopt when the data is too short.
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> file);
// A message naming the first chunk (up to the end chunk) whose claimed length runs past the end of
// the file, with its offset; nullopt when every chunk fits.  The decoder refuses such a file as
// truncated before anything is allocated for the chunk: libpng would allocate and clear the claimed
// length of a text chunk first (a 1 KB file claiming 2 GB took 26 s and 2.1 GB).
std::optional<std::string> PngChunkPastTheEnd(std::span<const std::uint8_t> file);
// The file without the text chunks that follow its header chunk; nullopt when it has none.  The
// walk over the chunks stops at a chunk whose length runs past the end: from there on the file is
// kept as it is.
std::optional<std::vector<std::uint8_t>> WithoutPngTextChunks(std::span<const std::uint8_t> file);
CodecResult<DecodedImage> DecodePng(std::span<const std::uint8_t> file, const DecodeLimits& limits = {});
EncodedBytes EncodePng(const DecodedImage& image);

}  // namespace gdi
