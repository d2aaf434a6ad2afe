// Runs the inputs kept from fuzzing (fuzz_inputs/<codec>/, see scripts/fuzz-codecs.sh) through
// the decoders: each must decode to a sound image or fail with a message, and never touch memory
// outside its input (the test build runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/gif_codec.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/image_codecs/image_format.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "tests/support/os/kept_inputs.h"

namespace {

using Result = gdi::CodecResult<gdi::DecodedImage>;

// A refused input passes only with a message to explain it; a decoded one goes on to the full
// check of the image.
void ExpectClean(const Result& r) {
  if (r)
    codec_test::ExpectValidImage(r);
  else
    EXPECT_FALSE(r.message.empty());
}

// One input takes two paths: its bytes are read as a DIB without a file header, with that result
// checked here, then as a BMP file, whose result the caller checks.
Result BmpAndPackedDib(std::span<const std::uint8_t> file) {
  ExpectClean(gdi::DecodePackedDib(file));
  return gdi::DecodeBmp(file);
}

// Opens each entry of the directory, so that entries DecodeIcon would not choose for 32 x 32 at 32
// bits are decoded as well. A directory that cannot be read is handed back as the failure to
// check.
Result EveryIconEntry(std::span<const std::uint8_t> file) {
  const auto directory = gdi::ReadIconDirectory(file);
  if (!directory) return Result::FailureOf(directory);
  for (const gdi::IconEntry& entry : directory.value.entries) ExpectClean(gdi::DecodeIconEntry(file, entry));
  return gdi::DecodeIcon(file, 32, 32, 32);
}

// The call to front() relies on a successful animation having at least one frame. The first image
// is moved out only after the loop has checked it.
Result EveryGifFrame(std::span<const std::uint8_t> file) {
  auto animation = gdi::DecodeGifAnimation(file);
  if (!animation) return Result::FailureOf(animation);
  for (const gdi::GifFrame& frame : animation.value.frames) ExpectClean(Result::Success(frame.image));
  return Result::Success(std::move(animation.value.frames.front().image));
}

// The codec name serves as directory name and as test name suffix, so it may hold only letters,
// digits and underscores, as GoogleTest demands.
struct KeptInputs {
  const char* codec;
  Result (*decode)(std::span<const std::uint8_t>);
};

// GoogleTest finds this by argument-dependent lookup and prints the codec name in place of the
// struct's raw bytes.
void PrintTo(const KeptInputs& inputs, std::ostream* out) { *out << inputs.codec; }

class FuzzInputs : public testing::TestWithParam<KeptInputs> {};

TEST_P(FuzzInputs, EveryKeptInputDecodesOrFailsCleanly) {
  const std::vector<KeptInput> inputs =
      ReadKeptInputs(std::string("tests/platform/gdi/fuzz_inputs/") + GetParam().codec);
  // Without this, a wrong path or an empty directory would let the loop pass with nothing tested.
  ASSERT_FALSE(inputs.empty());
  for (const KeptInput& input : inputs) {
    SCOPED_TRACE(input.name);
    ExpectClean(GetParam().decode(input.bytes));
    // DecodeImage picks the decoder from the content, so an input kept for one codec may be
    // refused here or reach another codec.
    ExpectClean(gdi::DecodeImage(input.bytes));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, FuzzInputs,
    testing::Values(KeptInputs{"bmp", BmpAndPackedDib}, KeptInputs{"ico", EveryIconEntry},
                    KeptInputs{"png", [](std::span<const std::uint8_t> b) { return gdi::DecodePng(b); }},
                    KeptInputs{"jpeg", [](std::span<const std::uint8_t> b) { return gdi::DecodeJpeg(b); }},
                    KeptInputs{"gif", EveryGifFrame}),
    [](const testing::TestParamInfo<KeptInputs>& info) { return std::string(info.param.codec); });

}  // namespace
