#include "platform/gdi/image_codecs/png_codec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include "codec_test_support.h"
#include "platform/gdi/image_codecs/decode_cancel.h"
#include "tests/support/gdi/png_test_writer.h"

namespace {

using codec_test::Argb;
using codec_test::Bytes;
using gdi::CodecStatus;
using png_test::PngSpec;
using png_test::WritePng;

struct PngFormCase {
  const char* name;
  PngSpec spec;
  std::vector<std::uint32_t> expected;
  int bitsPerPixel;
};

TEST(PngCodec, DecodesEveryColourTypeAndDepth) {
  const std::vector<PngFormCase> cases = {
      {"2-bit palette with transparency",
       {3, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {{0x18}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0x80}},
       {Argb(0x80, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255)},
       2},
      {"1-bit grey",
       {3, 1, 1, PNG_COLOR_TYPE_GRAY, false, {{0xA0}}, {}, {}},
       {Argb(255, 255, 255, 255), Argb(255, 0, 0, 0), Argb(255, 255, 255, 255)},
       1},
      {"8-bit grey",
       {3, 1, 8, PNG_COLOR_TYPE_GRAY, false, {{0, 128, 255}}, {}, {}},
       {Argb(255, 0, 0, 0), Argb(255, 128, 128, 128), Argb(255, 255, 255, 255)},
       8},
      {"grey with alpha",
       {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {{100, 50}}, {}, {}},
       {Argb(50, 100, 100, 100)},
       16},
      {"16-bit colour, samples scaled",
       {1, 1, 16, PNG_COLOR_TYPE_RGB, false, {{0x0A, 0x0A, 0xC8, 0xC8, 0xFF, 0xFF}}, {}, {}},
       {Argb(255, 10, 200, 255)},
       48},
  };
  for (const PngFormCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = gdi::DecodePng(WritePng(c.spec));
    codec_test::ExpectValidImage(r);
    EXPECT_EQ(r.value.pixels, c.expected);
    EXPECT_EQ(r.value.sourceBitsPerPixel, c.bitsPerPixel);
  }
}

TEST(PngCodec, InterlacedRowsDecodeLikePlainOnes) {
  PngSpec spec{9, 7, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, {}, {}, {}};
  std::vector<std::uint32_t> expected;
  for (int y = 0; y < spec.height; ++y) {
    Bytes row;
    for (int x = 0; x < spec.width; ++x) {
      const std::uint8_t r = std::uint8_t(x * 28), g = std::uint8_t(y * 36), b = std::uint8_t(x ^ y),
                         a = std::uint8_t(255 - x * y);
      row.insert(row.end(), {r, g, b, a});
      expected.push_back(Argb(a, r, g, b));
    }
    spec.rows.push_back(row);
  }
  for (bool interlaced : {false, true}) {
    spec.interlaced = interlaced;
    const auto r = gdi::DecodePng(WritePng(spec));
    codec_test::ExpectValidImage(r);
    EXPECT_EQ(r.value.pixels, expected) << (interlaced ? "interlaced" : "plain");
  }
}

TEST(PngCodec, EncodingThenDecodingGivesThePixelsExactly) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "with alpha" : "opaque");
    const gdi::DecodedImage image = codec_test::Gradient(37, 19, alpha);
    const auto file = gdi::EncodePng(image);
    ASSERT_TRUE(file) << file.message;
    EXPECT_EQ(gdi::ReadPngHeader(file.value)->bitsPerPixel, alpha ? 32 : 24);
    const auto decoded = gdi::DecodePng(file.value);
    codec_test::ExpectValidImage(decoded);
    EXPECT_EQ(decoded.value.pixels, image.pixels);
  }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

void PutBigEndian(Bytes& file, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) file[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// The file with its header chunk claiming another size, checksum kept valid.
Bytes WithClaimedSize(Bytes file, std::uint32_t width, std::uint32_t height) {
  PutBigEndian(file, 16, width);
  PutBigEndian(file, 20, height);
  PutBigEndian(file, 29, Crc32(&file[12], 17));
  return file;
}

std::uint32_t BigEndian(const Bytes& file, std::size_t at) {
  return std::uint32_t(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3]);
}

// The file with the first byte of its compressed stream (the compression method) changed,
// checksum kept valid.
Bytes WithDamagedData(Bytes file) {
  std::size_t chunk = 8;
  while (std::memcmp(&file[chunk + 4], "IDAT", 4) != 0) chunk += 12 + BigEndian(file, chunk);
  const std::uint32_t length = BigEndian(file, chunk);
  file[chunk + 8] ^= 0xFF;
  PutBigEndian(file, chunk + 8 + length, Crc32(&file[chunk + 4], length + 4));
  return file;
}

TEST(PngCodec, RejectsBrokenFilesWithTheRightStatus) {
  const Bytes good = gdi::EncodePng(codec_test::Gradient(16, 16, true)).value;
  Bytes badChecksum = good;
  badChecksum[20] ^= 1;
  gdi::DecodeLimits small;
  small.maxPixels = 100;
  const codec_test::BrokenFile cases[] = {
      {"another format", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0}, CodecStatus::NotRecognised, {}},
      {"header checksum wrong", badChecksum, CodecStatus::Corrupt, {}},
      {"compressed data damaged", WithDamagedData(good), CodecStatus::Corrupt, {}},
      {"more pixels than the limit", good, CodecStatus::TooLarge, small},
      {"short file claiming a huge image", WithClaimedSize(good, 8000, 8000), CodecStatus::Truncated, {}},
      {"zero width", WithClaimedSize(good, 0, 16), CodecStatus::Corrupt, {}},
  };
  codec_test::ExpectStatuses(cases, [](const Bytes& file, const gdi::DecodeLimits& limits) {
    return gdi::DecodePng(file, limits);
  });
}

TEST(PngCodec, EveryCutCopyFailsUntilTheImageDataIsWhole) {
  const Bytes file = gdi::EncodePng(codec_test::Gradient(12, 9, true)).value;
  const std::size_t endChunk = 12;  // a file lacking only its end chunk still decodes
  codec_test::ExpectPrefixesFailBelow(file, file.size() - endChunk,
                                      [](std::span<const std::uint8_t> b) { return gdi::DecodePng(b); });
}

png_test::RawChunk Chunk(const char* Type, const std::string& Data) { return {Type, Bytes(Data.begin(), Data.end())}; }

// Text chunks before and after the image data are left out before libpng reads the file (a zTXt
// chunk would be inflated for nothing); every other chunk stays, byte for byte and in its place,
// and a file cut short still fails.
TEST(PngCodec, TextChunksAreLeftOutBeforeReading) {
  PngSpec plain{3, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {{0x18}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0x80}};
  plain.chunksBeforeData = {Chunk("prVt", "kept")};
  PngSpec texted = plain;
  texted.chunksBeforeData = {Chunk("tEXt", std::string("Title\0Payroll", 13)), plain.chunksBeforeData[0],
                             {"zTXt", png_test::CompressedTextData("Comment", std::string(1 << 20, 'a'))}};
  texted.chunksAfterData = {Chunk("iTXt", std::string("Author\0\0\0en\0\0Somchai", 20))};
  const Bytes withText = WritePng(texted), withoutText = WritePng(plain);

  const auto stripped = gdi::WithoutPngTextChunks(withText);
  ASSERT_TRUE(stripped);
  EXPECT_EQ(*stripped, withoutText);
  EXPECT_FALSE(gdi::WithoutPngTextChunks(withoutText));
  const auto r = gdi::DecodePng(withText);
  codec_test::ExpectValidImage(r);
  EXPECT_EQ(r.value.pixels, gdi::DecodePng(withoutText).value.pixels);
  const std::size_t idat = std::string(withText.begin(), withText.end()).find("IDAT");
  EXPECT_EQ(gdi::DecodePng(Bytes(withText.begin(), withText.begin() + std::ptrdiff_t(idat + 6))).status,
            CodecStatus::Truncated);
}

// The file with the length field of its first chunk of Type set to Claimed (libpng would allocate
// and clear a text chunk's claimed length before finding the file short).
Bytes WithChunkClaiming(Bytes file, const char* Type, std::uint32_t Claimed) {
  const std::size_t type = std::string(file.begin(), file.end()).find(Type);
  PutBigEndian(file, type - 4, Claimed);
  return file;
}

// A chunk of any kind claiming more than the file holds is refused before libpng reads the file,
// naming the chunk and its offset; bytes after the end chunk are no chunks and change nothing.
TEST(PngCodec, ChunksClaimingMoreThanTheFileHoldsAreRefused) {
  PngSpec spec{3, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {{0x18}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0x80}};
  spec.chunksBeforeData = {Chunk("tEXt", std::string("Title\0Payroll", 13)),
                           {"zTXt", png_test::CompressedTextData("Comment", "payroll")},
                           Chunk("iTXt", std::string("Author\0\0\0en\0\0Somchai", 20)), Chunk("prVt", "kept")};
  const Bytes file = WritePng(spec);
  for (const char* type : {"tEXt", "zTXt", "iTXt", "prVt", "IDAT"}) {
    SCOPED_TRACE(type);
    const auto r = gdi::DecodePng(WithChunkClaiming(file, type, 0x7FFFFFFF));
    EXPECT_EQ(r.status, CodecStatus::Truncated);
    const std::size_t offset = std::string(file.begin(), file.end()).find(type) - 4;
    EXPECT_NE(r.message.find(std::string("PNG chunk ") + type + " at offset " + std::to_string(offset) +
                             " claims 2147483647 bytes"),
              std::string::npos)
        << r.message;
  }
  Bytes trailed = file;
  trailed.insert(trailed.end(), {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't', 0, 0, 0, 0, 0});
  const auto r = gdi::DecodePng(trailed);
  codec_test::ExpectValidImage(r);
  EXPECT_EQ(r.value.pixels, gdi::DecodePng(file).value.pixels);
}

// A cancel set while a scope stands (another thread's, in a report run) stops the decoding at its
// next read of the file; an inner scope without a flag, or the scope left, decodes as ever.
TEST(PngCodec, ACancelReachesThePictureBeingRead) {
  const Bytes file = gdi::EncodePng(codec_test::Gradient(64, 64, true)).value;
  std::atomic<bool> cancel{false};
  {
    const gdi::DecodeCancelScope scope(&cancel);
    codec_test::ExpectValidImage(gdi::DecodePng(file));
    cancel = true;
    const auto r = gdi::DecodePng(file);
    EXPECT_EQ(r.status, CodecStatus::Cancelled) << r.message;
    const gdi::DecodeCancelScope inner(nullptr);
    codec_test::ExpectValidImage(gdi::DecodePng(file));
  }
  codec_test::ExpectValidImage(gdi::DecodePng(file));
}

TEST(PngCodec, EncoderRefusesPixelsThatDoNotMatchTheSize) {
  gdi::DecodedImage image = codec_test::Gradient(4, 4, false);
  image.height = 5;
  EXPECT_EQ(gdi::EncodePng(image).status, CodecStatus::InvalidArgument);
}

}  // namespace
