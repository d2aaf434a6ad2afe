/*
 * Tells picture formats apart by their leading bytes and passes the data to the matching decoder.
 * Detection looks only at signatures, so a recognised file can still fail in its decoder, whose
 * result is returned unchanged.
 */
#include "platform/gdi/image_codecs/image_format.h"

#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/gif_codec.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"

namespace gdi {

ImageFormat DetectImageFormat(std::span<const std::uint8_t> data) {
  if (IsPngSignature(data)) return ImageFormat::Png;
  if (IsJpegSignature(data)) return ImageFormat::Jpeg;
  if (IsGifSignature(data)) return ImageFormat::Gif;
  // Two letters are a weak signature, so a match says little about the rest of the file.
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFormat::Bmp;
  // An icon directory: reserved word 0, type 1 or 2, at least one entry.
  if (data.size() >= 6 && data[0] == 0 && data[1] == 0 && (data[2] == 1 || data[2] == 2) && data[3] == 0 &&
      (data[4] | data[5]) != 0)
    return data[2] == 1 ? ImageFormat::Icon : ImageFormat::Cursor;
  return ImageFormat::Unknown;
}

CodecResult<DecodedImage> DecodeImage(std::span<const std::uint8_t> data, const DecodeLimits& limits) {
  // A side of 0 makes ChooseIconEntry ignore size differences, so the largest area wins; among
  // equals, 32 prefers the greatest depth up to 32.
  constexpr int kAnySize = 0, kDeepest = 32;
  switch (DetectImageFormat(data)) {
    case ImageFormat::Png:
      return DecodePng(data, limits);
    case ImageFormat::Jpeg:
      return DecodeJpeg(data, limits);
    case ImageFormat::Gif:
      return DecodeGif(data, limits);
    case ImageFormat::Bmp:
      return DecodeBmp(data, limits);
    case ImageFormat::Icon:
    case ImageFormat::Cursor:
      return DecodeIcon(data, kAnySize, kAnySize, kDeepest, limits);
    // Leaves the switch for the failure below, which also covers empty data.
    case ImageFormat::Unknown:
      break;
  }
  return CodecResult<DecodedImage>::Failure(CodecStatus::NotRecognised, "not an image file this layer reads");
}

}  // namespace gdi
