// Fuzzing target for GIF files: every frame of the animation.
#include "fuzz_check.h"
#include "platform/gdi/image_codecs/gif_codec.h"

// Decodes the bytes as a whole animation under the shared limits: a refusal must carry a message,
// a success at least one frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto animation = gdi::DecodeGifAnimation(std::span<const std::uint8_t>(data, size), codec_fuzz::kLimits);
  if (!animation) {
    codec_fuzz::Require(!animation.message.empty());
    return 0;
  }
  codec_fuzz::Require(!animation.value.frames.empty());
  // Wrapping a frame as a success lets Check apply the still-image invariants.
  for (const gdi::GifFrame& frame : animation.value.frames)
    codec_fuzz::Check(gdi::CodecResult<gdi::DecodedImage>::Success(frame.image));
  return 0;
}
