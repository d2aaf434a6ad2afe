// Fuzzing target for JPEG files.
#include "fuzz_check.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"

// Hands the raw bytes to the JPEG decoder under the shared limits; Check judges the answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  codec_fuzz::Check(gdi::DecodeJpeg(std::span<const std::uint8_t>(data, size), codec_fuzz::kLimits));
  return 0;
}
