/*
 * Tests how a file's format is found from its bytes and how DecodeImage hands it to the matching
 * decoder. The samples are made in memory, by the project's encoders or, for GIF, by the test
 * writer. Both functions are asked about each sample, so that detection and decoding cannot drift
 * apart.
 */
#include "platform/gdi/image_codecs/image_format.h"

#include <gtest/gtest.h>

#include "codec_test_support.h"
#include "tests/support/gdi/gif_test_writer.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"

namespace {

using codec_test::Bytes;
using gdi::ImageFormat;

// Each index picks one of the two colours in the global table, so the six indices fill 3 x 2
// pixels.
Bytes SmallGif() {
  gif_test::File file;
  file.width = 3, file.height = 2, file.global = {0x000000, 0xFFFFFF};
  gif_test::Frame frame;
  frame.width = 3, frame.height = 2, frame.indices = {0, 1, 0, 1, 0, 1};
  file.frames = {frame};
  return gif_test::Write(file);
}

TEST(ImageFormat, RecognisesAndDecodesEveryFormat) {
  const gdi::DecodedImage image = codec_test::Gradient(3, 2, false);
  const std::vector<gdi::DecodedImage> icons = {codec_test::Gradient(16, 16, true), image};
  const struct {
    Bytes file;
    ImageFormat format;
  } cases[] = {
      {gdi::EncodeBmp(image, 24).value, ImageFormat::Bmp},
      {gdi::EncodeIcon(icons, gdi::IconFileType::Icon).value, ImageFormat::Icon},
      {gdi::EncodeIcon(icons, gdi::IconFileType::Cursor).value, ImageFormat::Cursor},
      {gdi::EncodePng(image).value, ImageFormat::Png},
      {gdi::EncodeJpeg(image).value, ImageFormat::Jpeg},
      {SmallGif(), ImageFormat::Gif},
  };
  for (const auto& c : cases) {
    // The samples have no names, so a failure is traced by the format's number.
    SCOPED_TRACE(int(c.format));
    EXPECT_EQ(gdi::DetectImageFormat(c.file), c.format);
    const auto r = gdi::DecodeImage(c.file);
    codec_test::ExpectValidImage(r);
    // Icons give their largest entry; every other sample is 3 x 2.
    EXPECT_EQ(r.value.width, c.format == ImageFormat::Icon || c.format == ImageFormat::Cursor ? 16 : 3);
  }
}

TEST(ImageFormat, RefusesWhatItDoesNotKnow) {
  // These are beginnings that fall short: half of the BMP signature, an icon header with no
  // entries, and a JPEG start marker with nothing after it.
  const Bytes cases[] = {{}, {'B'}, {0, 0, 1, 0, 0, 0}, {'%', 'P', 'D', 'F', '-', '1'}, {0xFF, 0xD8}};
  for (const Bytes& file : cases) {
    EXPECT_EQ(gdi::DetectImageFormat(file), ImageFormat::Unknown);
    EXPECT_EQ(gdi::DecodeImage(file).status, gdi::CodecStatus::NotRecognised);
  }
}

}  // namespace
