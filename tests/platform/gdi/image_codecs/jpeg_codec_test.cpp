/*
 * Tests JPEG encoding and decoding. Because the format is lossy, pictures are compared by
 * signal-to-noise ratio or by flat colour blocks with a small tolerance, not pixel for pixel. The
 * project's encoder supplies ordinary files; WriteJpeg supplies the CMYK and progressive ones.
 * Small helpers then patch or extend finished files by searching for their markers, which gives
 * the broken inputs for the status tests.
 */
#include "platform/gdi/image_codecs/jpeg_codec.h"

#include <gtest/gtest.h>

#include <functional>

#include "codec_test_support.h"
#include "jpeg_test_writer.h"

namespace {

using codec_test::Argb;
using codec_test::Bytes;
using codec_test::Channel;
using gdi::CodecStatus;
using jpeg_test::JpegSpec;
using jpeg_test::WriteJpeg;

// The checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros return without a value
// and so need a void function. After a failure the helper still runs on and returns what it has.
gdi::DecodedImage RoundTrip(const gdi::DecodedImage& image, const gdi::JpegOptions& options,
                            std::size_t* size = nullptr) {
  const auto file = gdi::EncodeJpeg(image, options);
  EXPECT_TRUE(file) << file.message;
  if (size) *size = file.value.size();
  const auto decoded = gdi::DecodeJpeg(file.value);
  codec_test::ExpectValidImage(decoded);
  return decoded.value;
}

// Colour ramps without edges, the kind of picture the tolerance is stated for.
gdi::DecodedImage Smooth(int width, int height) {
  // Red grows with x, green with y and blue with both, each from 0 to just below 255, so
  // neighbouring pixels differ little.
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels.push_back(
          Argb(255, unsigned(x * 255 / width), unsigned(y * 255 / height), unsigned((x + y) * 255 / (width + height))));
  return image;
}

// The stated tolerance: a smooth picture keeps at least these peak signal-to-noise ratios.
TEST(JpegCodec, RoundTripsWithinTheStatedToleranceForEachQuality) {
  const gdi::DecodedImage image = Smooth(64, 48);
  const struct {
    int quality;
    double minPsnr;
  } cases[] = {{10, 28}, {50, 38}, {75, 41}, {90, 45}, {100, 48}};
  // Each case is compared with the one before it, so the table must stay in order of rising
  // quality.
  double lastPsnr = 0;
  std::size_t lastSize = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    std::size_t size = 0;
    const gdi::DecodedImage decoded = RoundTrip(image, {c.quality, false}, &size);
    const double psnr = codec_test::Psnr(image, decoded);
    EXPECT_GE(psnr, c.minPsnr);
    EXPECT_GT(psnr, lastPsnr) << "a higher quality must lose less";
    EXPECT_GT(size, lastSize) << "a higher quality must take more bytes";
    EXPECT_EQ(decoded.sourceBitsPerPixel, 24);
    for (std::uint32_t p : decoded.pixels) ASSERT_EQ(p >> 24, 255u);
    lastPsnr = psnr, lastSize = size;
  }
}

// Greyscale leaves one component of 8 bits, which the decoder must spread equally over red, green
// and blue.
TEST(JpegCodec, GreyscaleEncodingKeepsOnlyLightness) {
  const gdi::DecodedImage decoded = RoundTrip(codec_test::Gradient(32, 16, false), {90, true});
  EXPECT_EQ(decoded.sourceBitsPerPixel, 8);
  for (std::uint32_t p : decoded.pixels) {
    ASSERT_EQ(Channel(p, 16), Channel(p, 8));
    ASSERT_EQ(Channel(p, 8), Channel(p, 0));
  }
}

// Four 8x8 blocks of flat colour, so that compression keeps each block's colour nearly exact.
constexpr std::uint32_t kQuadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};

// Calls put once per pixel with its quadrant's colour and the place for its components. Quadrants
// count row by row: x = 9, y = 3 gives 0 * 2 + 1 = 1, and x = 3, y = 12 gives 1 * 2 + 0 = 2.
Bytes QuadrantSamples(int components, const std::function<void(std::uint32_t, std::uint8_t*)>& put) {
  Bytes samples(16 * 16 * std::size_t(components));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) put(kQuadrants[(y / 8) * 2 + x / 8], &samples[std::size_t(y * 16 + x) * components]);
  return samples;
}

// Reads one pixel near the middle of each block, such as (12, 12) for quadrant 3, and allows each
// channel to be off by 3 for the loss. The width is asserted first, so a wrong size stops before
// any pixel is read.
void ExpectQuadrants(const gdi::DecodedImage& image) {
  ASSERT_EQ(image.width, 16);
  for (int q = 0; q < 4; ++q)
    for (int shift : {0, 8, 16}) {
      const int got = int(Channel(image.Pixel(q % 2 * 8 + 4, q / 2 * 8 + 4), shift));
      EXPECT_NEAR(got, int(Channel(kQuadrants[q], shift)), 3) << "quadrant " << q << " shift " << shift;
    }
}

// Both ways of storing the same inks must decode to the same colours, so the decoder has to take
// the Adobe marker into account.
TEST(JpegCodec, DecodesCmykWithAndWithoutTheAdobeInversion) {
  for (bool adobe : {true, false}) {
    SCOPED_TRACE(adobe ? "Adobe" : "plain");
    // Ink = 255 - colour, black ink 0; Adobe's writers store 255 - ink.
    const Bytes samples = QuadrantSamples(4, [adobe](std::uint32_t rgb, std::uint8_t* out) {
      // The shifts 16, 8 and 0 take red, green and blue. Pure red needs the inks 0, 255, 255,
      // which the Adobe form stores as 255, 0, 0.
      for (int i = 0; i < 3; ++i) {
        const std::uint8_t ink = std::uint8_t(255 - Channel(rgb, 16 - 8 * i));
        out[i] = adobe ? std::uint8_t(255 - ink) : ink;
      }
      // No black ink in either form: 0 when plain, 255 when inverted.
      out[3] = adobe ? 255 : 0;
    });
    const auto r = gdi::DecodeJpeg(WriteJpeg({16, 16, 4, JCS_CMYK, adobe, false, samples}));
    codec_test::ExpectValidImage(r);
    EXPECT_EQ(r.value.sourceBitsPerPixel, 32);
    ExpectQuadrants(r.value);
  }
}

TEST(JpegCodec, DecodesProgressiveFiles) {
  const Bytes samples = QuadrantSamples(3, [](std::uint32_t rgb, std::uint8_t* out) {
    for (int i = 0; i < 3; ++i) out[i] = std::uint8_t(Channel(rgb, 16 - 8 * i));
  });
  const auto r = gdi::DecodeJpeg(WriteJpeg({16, 16, 3, JCS_RGB, false, true, samples}));
  codec_test::ExpectValidImage(r);
  ExpectQuadrants(r.value);
}

// The file with its last scan repeated until there are more scans than a decoder accepts.
Bytes WithManyScans(const Bytes& file, int copies) {
  // FF DA starts a scan. Within compressed data an FF byte is followed by a stuffed 00 or a
  // restart marker, so the pair does not turn up there by chance.
  std::size_t lastScan = 0;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xDA) lastScan = i;
  // The file has to end with the two-byte marker FF D9; the copies go in before it, and it is
  // written again after them.
  const std::size_t end = file.size() - 2;  // the end marker
  Bytes out(file.begin(), file.begin() + std::ptrdiff_t(end));
  for (int i = 0; i < copies; ++i)
    out.insert(out.end(), file.begin() + std::ptrdiff_t(lastScan), file.begin() + std::ptrdiff_t(end));
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// The file with one byte of its frame header changed: 4 is the sample precision, 9 the number of
// components (counted from the marker).
Bytes WithFrameByte(Bytes file, std::size_t at, std::uint8_t value) {
  // Only a baseline header, FF C0, is matched; a progressive file has FF C2 and would come back
  // unchanged. The marker and the segment length take two bytes each, which puts the precision at
  // 4.
  for (std::size_t i = 0; i + at < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + at] = value;
      break;
    }
  return file;
}

// The file claiming Width x Height in its frame header (baseline), its data left as it was.
Bytes WithFrameSize(Bytes file, std::uint16_t width, std::uint16_t height) {
  for (std::size_t i = 0; i + 9 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      // Height comes before width, each with its high byte first: 8192 is 0x2000 and is stored as
      // 20 00.
      file[i + 5] = std::uint8_t(height >> 8), file[i + 6] = std::uint8_t(height);
      file[i + 7] = std::uint8_t(width >> 8), file[i + 8] = std::uint8_t(width);
      break;
    }
  return file;
}

TEST(JpegCodec, RejectsBrokenFilesWithTheRightStatus) {
  const Bytes good = gdi::EncodeJpeg(codec_test::Gradient(16, 16, false)).value;
  const Bytes progressive = WriteJpeg({16, 16, 3, JCS_RGB, false, true, Bytes(16 * 16 * 3, 90)});
  gdi::DecodeLimits small;
  small.maxPixels = 100;
  // The two many-scan cases end differently on purpose. 1,100 copies exceed the number of scans
  // accepted under the default limits, while 200 copies meet a limit of 256 pixels and use up the
  // block budget instead.
  const codec_test::BrokenFile cases[] = {
      {"another format", Bytes{0x89, 'P', 'N', 'G'}, CodecStatus::NotRecognised, {}},
      {"more pixels than the limit", good, CodecStatus::TooLarge, small},
      {"12-bit samples", WithFrameByte(good, 4, 12), CodecStatus::Unsupported, {}},
      {"no components", WithFrameByte(good, 9, 0), CodecStatus::Corrupt, {}},
      {"endless scans", WithManyScans(progressive, 1100), CodecStatus::Corrupt, {}},
      // The largest size the limits allow with the data of 16 x 16: refused before decoding.
      {"8192 x 8192 in the data of 16 x 16", WithFrameSize(good, 8192, 8192), CodecStatus::Truncated, {}},
      // Scans going over the blocks of a picture at the limit more than 32 times.
      {"scans over the blocks too often", WithManyScans(progressive, 200), CodecStatus::TooLarge,
       gdi::DecodeLimits{32767, 16 * 16}},
  };
  codec_test::ExpectStatuses(cases, [](const Bytes& file, const gdi::DecodeLimits& limits) {
    return gdi::DecodeJpeg(file, limits);
  });
  // This and the next check hold the other side of the two scan limits: ten extra scans, or a
  // normal progressive file at exactly its pixel limit, must still decode.
  EXPECT_TRUE(gdi::DecodeJpeg(WithManyScans(progressive, 10))) << "a few repeated scans are only odd";
  EXPECT_TRUE(gdi::DecodeJpeg(progressive, gdi::DecodeLimits{32767, 16 * 16})) << "its own scans fit the budget";
}

TEST(JpegCodec, EveryCutCopyFails) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const Bytes samples(16 * 8 * 3, 200);
    // The bound below is the whole file, so even a copy that lacks just the last byte of its end
    // marker must fail.
    const Bytes file = WriteJpeg({16, 8, 3, JCS_RGB, false, progressive, samples});
    codec_test::ExpectPrefixesFailBelow(file, file.size(),
                                        [](std::span<const std::uint8_t> b) { return gdi::DecodeJpeg(b); });
  }
}

TEST(JpegCodec, EncoderRefusesWhatItCannotWrite) {
  gdi::DecodedImage mismatched = codec_test::Gradient(4, 4, false);
  // A size of 5 x 4 calls for 20 pixels, but only 16 are there.
  mismatched.width = 5;
  // Qualities 0 and 101 lie just outside the range 1 to 100. The width of 70,000 does not fit the
  // 16-bit size field, which ends at 65,535.
  const struct {
    const char* name;
    gdi::DecodedImage image;
    int quality;
  } cases[] = {
      {"quality 0", codec_test::Gradient(4, 4, false), 0},
      {"quality 101", codec_test::Gradient(4, 4, false), 101},
      {"pixels do not match the size", mismatched, 75},
      {"wider than the format allows", codec_test::Gradient(70000, 1, false), 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = gdi::EncodeJpeg(c.image, {c.quality, false});
    EXPECT_EQ(r.status, CodecStatus::InvalidArgument);
    EXPECT_FALSE(r.message.empty());
  }
}

}  // namespace
