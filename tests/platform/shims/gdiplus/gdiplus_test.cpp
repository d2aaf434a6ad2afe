/*
 * Drives the flat GDI+ functions through in-memory streams, caller-owned pixel rows and small
 * canvases, and checks the status codes, sizes and pixels they answer. The fixture starts the
 * library before each of its tests and shuts it down afterwards, while one test runs without it to
 * see the state before start-up. Images, graphics and bitmap handles belong to the test that
 * obtained them and are released there. Picture pixels are written as 0xAARRGGBB but canvas pixels
 * as COLORREF, 0x00BBGGRR, so the same colour shows red and blue swapped between the two.
 */
#include "platform/shims/gdiplus/gdiplus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/gdi/gif_test_writer.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/ico_codec.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/image_codecs/image_format.h"
#include "platform/gdi/raster/pixel_math.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/gdiplus/stream_adapter.h"
#include "tests/support/gdi/test_canvas.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The product is formed as int before it is widened, which suits the few pixels used here.
gdi::DecodedImage Solid(int width, int height, std::uint32_t argb) {
  gdi::DecodedImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(std::size_t(width * height), argb);
  return image;
}

// Copies the bytes into a movable global block, which has to be locked to get an address, and
// wraps it in a stream. TRUE hands the block to the stream, which frees it on its last release, so
// the caller frees nothing. Empty input skips the copy, since an empty vector's data may be null.
TInterfacePtr<IStream> StreamOf(const Bytes& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  TInterfacePtr<IStream> stream;
  CreateStreamOnHGlobal(block, TRUE, stream);
  stream->Seek(0, STREAM_SEEK_END, nullptr);   // loading reads from the start wherever the stream is
  return stream;
}

// Pads the given bytes with zeros up to `size`: enough to be recognised by signature, with no
// picture behind it.
Bytes Header(std::initializer_list<std::uint8_t> start, std::size_t size) {
  Bytes bytes(start);
  bytes.resize(size);
  return bytes;
}

// A metafile header of 88 bytes: record type 1 at the start and the signature " EMF" at offset 40,
// the rest zero. The leading 1 alone would not identify the format.
Bytes EmfHeader() {
  Bytes bytes = Header({1, 0, 0, 0}, 88);
  bytes[40] = ' ', bytes[41] = 'E', bytes[42] = 'M', bytes[43] = 'F';
  return bytes;
}

// Starts the library without its background thread. In that mode the caller must supply the output
// structure and call the notification hook itself, as the constructor does.
class GdiplusTest : public ::testing::Test {
 protected:
  GdiplusTest() {
    GdiplusStartupInput input;
    input.SuppressBackgroundThread = TRUE;
    GdiplusStartupOutput output{};
    EXPECT_EQ(GdiplusStartup(&token_, &input, &output), GpStatus::Ok);
    EXPECT_EQ(output.NotificationHook(nullptr), GpStatus::Ok);
  }
  ~GdiplusTest() override { GdiplusShutdown(token_); }

  // Loads an image and checks the status. On success the caller owns the image and must dispose of
  // it before the fixture shuts the library down.
  GpImage* Load(const Bytes& bytes, GpStatus expected = GpStatus::Ok) {
    // Starts as a non-null value that is never used as an image, so a null result after a failed
    // load proves that the call cleared it.
    GpImage* image = reinterpret_cast<GpImage*>(1);
    EXPECT_EQ(GdipLoadImageFromStream(StreamOf(bytes).get(), &image), expected);
    return image;
  }

  ULONG_PTR token_ = 0;
};

TEST_F(GdiplusTest, StartUpNeedsVersionOneAndAnOutputWithoutTheBackgroundThread) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  input.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), GpStatus::UnsupportedGdiplusVersion);
  input.GdiplusVersion = 1;
  input.SuppressBackgroundThread = TRUE;
  // Without the background thread the hooks have to be returned somewhere, so a null output is
  // refused; the same null is accepted below once the thread is allowed.
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), GpStatus::InvalidParameter);
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), GpStatus::InvalidParameter);
  input.SuppressBackgroundThread = FALSE;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), GpStatus::Ok);
  // The fixture's own start is still in force. A second start gets its own token, and each token
  // is shut down separately.
  EXPECT_NE(token, token_);
  GdiplusShutdown(token);
}

// Uses TEST and not the fixture, so nothing has started the library here. This relies on the other
// tests having shut down every token they took.
TEST(GdiplusNotStarted, CallsAnswerNotInitialized) {
  TestCanvas canvas(4, 4);
  GpGraphics* graphics = nullptr;
  EXPECT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), GpStatus::GdiplusNotInitialized);
  GpImage* image = nullptr;
  // The data begins like a BMP file, yet the answer is about start-up: that check comes before any
  // look at the format.
  EXPECT_EQ(GdipLoadImageFromStream(StreamOf(Bytes{'B', 'M'}).get(), &image), GpStatus::GdiplusNotInitialized);
  EXPECT_EQ(image, nullptr);
  // The allocator works at any time.
  void* block = GdipAlloc(16);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 16);
  GdipFree(block);
}

TEST_F(GdiplusTest, LoadsByTheDataSignature) {
  const gdi::DecodedImage picture = Solid(7, 5, 0xFF336699);
  gif_test::File gif;
  gif.width = 3, gif.height = 2, gif.global = {0x000000, 0xFFFFFF};
  gif_test::Frame frame;
  // Six indices for 3 x 2 pixels, all naming palette entry 1, white.
  frame.width = 3, frame.height = 2, frame.indices = Bytes(6, 1);
  gif.frames = {frame};
  // The first five rows are complete files made by the encoders and must report their real size.
  // The TIFF and metafile rows are bare headers: they load and report their format, but with size
  // 0 x 0.
  const struct {
    const char* name;
    Bytes bytes;
    GUID format;
    UINT width, height;
  } cases[] = {
      {"BMP", gdi::EncodeBmp(picture, 24).value, ImageFormatBMP, 7, 5},
      {"PNG", gdi::EncodePng(picture).value, ImageFormatPNG, 7, 5},
      {"JPEG", gdi::EncodeJpeg(picture).value, ImageFormatJPEG, 7, 5},
      {"GIF", gif_test::Write(gif), ImageFormatGIF, 3, 2},
      {"ICO", gdi::EncodeIcon(std::span(&picture, 1), gdi::IconFileType::Icon).value, ImageFormatIcon, 7, 5},
      {"TIFF little-endian", Header({'I', 'I', 42, 0}, 16), ImageFormatTIFF, 0, 0},
      {"TIFF big-endian", Header({'M', 'M', 0, 42}, 16), ImageFormatTIFF, 0, 0},
      {"EMF", EmfHeader(), ImageFormatEMF, 0, 0},
      {"placeable WMF", Header({0xD7, 0xCD, 0xC6, 0x9A}, 40), ImageFormatWMF, 0, 0},
      {"WMF", Header({1, 0, 9, 0, 0, 3}, 18), ImageFormatWMF, 0, 0},
  };
  for (const auto& c : cases) {
    GpImage* image = Load(c.bytes);
    ASSERT_NE(image, nullptr) << c.name;
    GUID format{};
    // 99 matches no expected size, so an expected 0 must have been written by the call.
    UINT width = 99, height = 99;
    EXPECT_EQ(GdipGetImageRawFormat(image, &format), GpStatus::Ok);
    EXPECT_EQ(GdipGetImageWidth(image, &width), GpStatus::Ok);
    EXPECT_EQ(GdipGetImageHeight(image, &height), GpStatus::Ok);
    EXPECT_TRUE(format == c.format) << c.name;
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    EXPECT_EQ(GdipDisposeImage(image), GpStatus::Ok);
  }
}

TEST_F(GdiplusTest, RefusesUnknownAndBrokenData) {
  EXPECT_EQ(Load(Bytes{'h', 'e', 'l', 'l', 'o'}, GpStatus::UnknownImageFormat), nullptr);
  EXPECT_EQ(Load(Bytes{}, GpStatus::UnknownImageFormat), nullptr);
  Bytes png = gdi::EncodePng(Solid(4, 4, 0xFF000000)).value;
  // 40 bytes keep the PNG signature (8) and the whole header chunk (25) but cut into what follows.
  // The format is therefore recognised and the decoding fails, hence GenericError and not
  // UnknownImageFormat.
  png.resize(40);
  EXPECT_EQ(Load(png, GpStatus::GenericError), nullptr);
  GpImage* image = nullptr;
  EXPECT_EQ(GdipLoadImageFromStreamICM(nullptr, &image), GpStatus::InvalidParameter);
}

TEST_F(GdiplusTest, DrawsStretchedAndAntialiasedIntoTheContext) {
  TestCanvas canvas(12, 4);
  canvas.Clear(0x0000FF);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), GpStatus::Ok);
  // One black pixel and one white pixel side by side: stretched to eight columns, the middle has
  // to be a blend if the drawing interpolates.
  gdi::DecodedImage blackWhite = Solid(2, 1, 0xFF000000);
  blackWhite.pixels[1] = 0xFFFFFFFF;
  GpImage* image = Load(gdi::EncodePng(blackWhite).value);
  EXPECT_EQ(GdipDrawImageRect(graphics, image, 1.2f, 1.0f, 8.0f, 2.0f), GpStatus::Ok);   // (1, 1) - (9, 3)
  EXPECT_EQ(canvas.At(1, 1), 0x000000u);
  EXPECT_EQ(canvas.At(8, 2), 0xFFFFFFu);
  const COLORREF middle = canvas.At(4, 1);
  EXPECT_NE(middle, 0x000000u);
  EXPECT_NE(middle, 0xFFFFFFu);
  // The next three pixels lie just left of, right of and below the target, and must keep the
  // background.
  EXPECT_EQ(canvas.At(0, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(9, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(4, 3), 0x0000FFu);
  GdipDisposeImage(image);

  // A header-only TIFF loads but cannot be drawn. Pixel (10, 0) lies outside the earlier picture,
  // so it would show any drawing by this call.
  GpImage* tiff = Load(Header({'I', 'I', 42, 0}, 16));
  EXPECT_EQ(GdipDrawImageRect(graphics, tiff, 0, 0, 12, 4), GpStatus::NotImplemented);
  EXPECT_EQ(canvas.At(10, 0), 0x0000FFu);
  GdipDisposeImage(tiff);
  EXPECT_EQ(GdipDeleteGraphics(graphics), GpStatus::Ok);
  EXPECT_EQ(GdipCreateFromHDC(reinterpret_cast<HDC>(0x1234), &graphics), GpStatus::InvalidParameter);
}

// Draws `image` whole into a fresh 4 x 4 canvas of `background` and answers the canvas's pixel (1, 1).
COLORREF DrawnOver(GpImage* image, COLORREF background) {
  TestCanvas canvas(4, 4, background);
  GpGraphics* graphics = nullptr;
  EXPECT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), GpStatus::Ok);
  EXPECT_EQ(GdipDrawImageRectI(graphics, image, 0, 0, 4, 4), GpStatus::Ok);
  GdipDeleteGraphics(graphics);
  return canvas.At(1, 1);
}

TEST_F(GdiplusTest, BitmapsOverTheCallersRowsReadThemInEachFormat) {
  const std::uint32_t straight = 0x80FF4020;   // half-transparent orange
  const gdi::DecodedImage reference = Solid(2, 2, straight);
  // The same colour drawn from a PNG sets the expectation, so caller-supplied rows must blend as
  // decoded images do. Over green, alpha 0x80 gives roughly red 128, green 159 and blue 16.
  GpImage* decoded = Load(gdi::EncodePng(reference).value);
  const COLORREF expected = DrawnOver(decoded, 0x00FF00);
  GdipDisposeImage(decoded);
  // The premultiplied row stores different bits for the same colour and must draw alike. The RGB
  // row stores the straight bits, whose alpha must not count.
  const struct {
    PixelFormat format;
    std::uint32_t stored;
    COLORREF drawn;
  } cases[] = {
      {PixelFormat32bppARGB, straight, expected},
      {PixelFormat32bppPARGB, gdi::Premultiplied(straight), expected},
      {PixelFormat32bppRGB, straight, 0x2040FF},   // the alpha byte is ignored: opaque orange
  };
  for (const auto& c : cases) {
    // Rows 12 bytes apart: a padded stride.
    std::vector<std::uint32_t> rows(6, c.stored);
    GpBitmap* bitmap = nullptr;
    // A row of two pixels takes 8 bytes, and the stride of 12 leaves one pixel of padding. Two
    // such rows make the six values.
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 12, c.format, reinterpret_cast<BYTE*>(rows.data()), &bitmap),
              GpStatus::Ok);
    const COLORREF drawn = DrawnOver(bitmap, 0x00FF00);
    // Compares channel by channel with a tolerance of 1, because premultiplying to 8 bits rounds.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(int((drawn >> (8 * k)) & 0xFF), int((c.drawn >> (8 * k)) & 0xFF), 1) << std::hex << c.format;
    REAL width = 0, height = 0;
    EXPECT_EQ(GdipGetImageDimension(bitmap, &width, &height), GpStatus::Ok);
    EXPECT_EQ(width, 2.0f);
    EXPECT_EQ(height, 2.0f);
    GdipDisposeImage(bitmap);
  }
  std::uint32_t pixel = 0;
  GpBitmap* bitmap = nullptr;
  // Three refusals: a format outside the table above, a stride of 4 bytes where two pixels need 8,
  // and a width of 0. The pointer must still be null after all of them.
  EXPECT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, 0x21808, reinterpret_cast<BYTE*>(&pixel), &bitmap),
            GpStatus::InvalidParameter);
  EXPECT_EQ(GdipCreateBitmapFromScan0(2, 1, 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(&pixel), &bitmap),
            GpStatus::InvalidParameter);
  EXPECT_EQ(GdipCreateBitmapFromScan0(0, 1, 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(&pixel), &bitmap),
            GpStatus::InvalidParameter);
  EXPECT_EQ(bitmap, nullptr);
}

TEST_F(GdiplusTest, ClonesOwnTheirPixelsAndBitmapHandlesKeepStraightAlphaOrBlendOverTheBackground) {
  std::vector<std::uint32_t> rows = {0xFFFF0000, 0x800000FF};
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 1, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(rows.data()), &bitmap),
            GpStatus::Ok);
  GpImage* clone = nullptr;
  ASSERT_EQ(GdipCloneImage(bitmap, &clone), GpStatus::Ok);
  // The order matters: the source goes first and its rows are cleared next, so whatever is read
  // from the clone below must be its own copy.
  GdipDisposeImage(bitmap);
  rows.assign(2, 0);   // the clone no longer depends on the rows
  // Background 0 keeps the pixels with their straight alpha. Opaque white leaves the opaque red as
  // it is and turns the half-transparent blue into an opaque light blue, near 0xFF7F7FFF.
  const struct {
    ARGB background;
    std::uint32_t left, right;
  } cases[] = {{0, 0xFFFF0000, 0x800000FF}, {0xFFFFFFFF, 0xFFFF0000, gdi::StraightOver(0x800000FF, 0xFFFFFFFF)}};
  for (const auto& c : cases) {
    HBITMAP handle = nullptr;
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(clone), &handle, c.background), GpStatus::Ok);
    DIBSECTION section{};
    // A result of the full DIBSECTION size shows that the handle is a DIB section, whose bits can
    // be read directly.
    ASSERT_EQ(GetObjectA(handle, sizeof section, &section), int(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 2);
    EXPECT_EQ(section.dsBmih.biBitCount, 32);
    // The pointer leads into the section, so it is read before DeleteObject. With a single row it
    // makes no difference whether rows run top-down or bottom-up.
    const auto* bits = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    EXPECT_EQ(bits[0], c.left);
    EXPECT_EQ(bits[1], c.right);
    DeleteObject(handle);
  }
  GdipDisposeImage(clone);
}

TEST_F(GdiplusTest, DrawsAPartOfThePictureIntoTheTargetRectangle) {
  gdi::DecodedImage quarters = Solid(4, 4, 0xFF0000FF);   // blue, right half red
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) quarters.pixels[std::size_t(y * 4 + x)] = 0xFFFF0000;
  GpImage* image = Load(gdi::EncodePng(quarters).value);
  TestCanvas canvas(8, 8, kWhite);
  GpGraphics* graphics = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), GpStatus::Ok);
  // The right half only, stretched over the whole canvas.
  EXPECT_EQ(GdipDrawImageRectRect(graphics, image, 0, 0, 8, 8, 2, 0, 2, 4, UnitPixel, nullptr, nullptr, nullptr),
            GpStatus::Ok);
  // All 64 pixels must be pure red: interpolation at the left edge may not mix in the blue column
  // just outside the source part.
  EXPECT_EQ(canvas.Count(kRed), 64);
  // A source beyond the picture draws nothing; other units are not drawn.
  canvas.Clear(kWhite);
  EXPECT_EQ(GdipDrawImageRectRect(graphics, image, 0, 0, 8, 8, 5, 0, 2, 4, UnitPixel, nullptr, nullptr, nullptr),
            GpStatus::Ok);
  EXPECT_EQ(GdipDrawImageRectRect(graphics, image, 0, 0, 8, 8, 0, 0, 4, 4, 3, nullptr, nullptr, nullptr),
            GpStatus::NotImplemented);
  // Checked once after both calls, so it covers the source beyond the picture as well as the
  // refused unit.
  EXPECT_EQ(canvas.Count(kWhite), 64);
  GdipDeleteGraphics(graphics);
  GdipDisposeImage(image);
}

TEST_F(GdiplusTest, ListsThreeEncodersAndSavesThroughEach) {
  UINT count = 0, size = 0;
  ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), GpStatus::Ok);
  ASSERT_EQ(count, 3u);
  // The size covers the records and the texts they point to, so it is taken from the call and not
  // computed from the count. The records are usable only as long as this buffer lives.
  std::vector<std::uint8_t> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  // One byte too few is refused.
  EXPECT_EQ(GdipGetImageEncoders(count, size - 1, codecs), GpStatus::InvalidParameter);
  ASSERT_EQ(GdipGetImageEncoders(count, size, codecs), GpStatus::Ok);
  const gdi::DecodedImage picture = Solid(3, 2, 0xFF2050A0);
  GpImage* image = Load(gdi::EncodePng(picture).value);
  const struct {
    std::u16string_view mime;
    gdi::ImageFormat format;
  } wanted[] = {{u"image/bmp", gdi::ImageFormat::Bmp}, {u"image/jpeg", gdi::ImageFormat::Jpeg},
                {u"image/png", gdi::ImageFormat::Png}};
  for (const auto& w : wanted) {
    const ImageCodecInfo* codec = std::find_if(codecs, codecs + count, [&](const ImageCodecInfo& c) {
      return std::u16string_view(c.MimeType) == w.mime;
    });
    // Must stop the test here, since the lines below read through `codec`.
    ASSERT_NE(codec, codecs + count);
    // The texts lie inside the caller's buffer.
    EXPECT_GE(reinterpret_cast<const std::uint8_t*>(codec->MimeType), buffer.data());
    EXPECT_LT(reinterpret_cast<const std::uint8_t*>(codec->MimeType), buffer.data() + size);
    TMemoryStream file;
    file.WriteBuffer("xy", 2);   // the file goes at the stream's position
    ASSERT_EQ(GdipSaveImageToStream(image, CreateStreamAdapter(&file).get(), &codec->Clsid, nullptr), GpStatus::Ok);
    const auto* bytes = static_cast<const std::uint8_t*>(file.Memory());
    // Skips the two bytes written first; a save that began at offset 0 would have overwritten them
    // and would not be recognised here.
    const std::span<const std::uint8_t> saved(bytes + 2, std::size_t(file.Size()) - 2);
    EXPECT_EQ(gdi::DetectImageFormat(saved), w.format);
    const auto back = gdi::DecodeImage(saved);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value.width, 3);
    // JPEG is lossy, so exact pixels are expected from BMP and PNG only.
    if (w.format != gdi::ImageFormat::Jpeg) {
      EXPECT_EQ(back.value.pixels, picture.pixels);
    }
  }
  TMemoryStream file;
  const CLSID unknown{1, 2, 3, {4}};
  EXPECT_EQ(GdipSaveImageToStream(image, CreateStreamAdapter(&file).get(), &unknown, nullptr), GpStatus::FileNotFound);
  // A fixed-size global stream too small for the file.
  TInterfacePtr<IStream> small;
  // Eight bytes hold no more than the PNG signature, so the write must fail. The stream owns the
  // block and frees it.
  CreateStreamOnHGlobal(GlobalAlloc(GMEM_MOVEABLE, 8), TRUE, small);
  EXPECT_EQ(GdipSaveImageToStream(image, small.get(), &EncoderClsidPNG, nullptr), GpStatus::Win32Error);
  GdipDisposeImage(image);
}

TEST_F(GdiplusTest, TheLibraryExportsTheWholeFlatSetAndTheUndrawnCallsAnswerNotImplemented) {
  HMODULE library = LoadLibraryA("gdiplus.dll");
  ASSERT_NE(library, nullptr);
  int exported = 0;
// Adds 1 for each listed function whose address in the library equals that of the function linked
// here, so a missing name or a different address lowers the total. A function added to the list
// changes the expected count.
#define GDIPLUS_TEST_COUNT(name) exported += GetProcAddress(library, #name) == ExportAddress(&::name);
  GDIPLUS_FLAT_API(GDIPLUS_TEST_COUNT)
#undef GDIPLUS_TEST_COUNT
  EXPECT_EQ(exported, 91);
  using CreatePen1Proc = decltype(&GdipCreatePen1);
  // Called through the exported address, which tests the path of a program that binds at run time.
  const auto createPen = reinterpret_cast<CreatePen1Proc>(GetProcAddress(library, "GdipCreatePen1"));
  GpPen* pen = nullptr;
  EXPECT_EQ(createPen(0xFF000000, 1, UnitPixel, &pen), GpStatus::NotImplemented);
  EXPECT_EQ(GdipSetSmoothingMode(nullptr, 2), GpStatus::NotImplemented);
  EXPECT_EQ(GetProcAddress(library, "GdipCreatePen3"), nullptr);
  FreeLibrary(library);
  // SetErrorMode answers the previous mode: the first call sets a known one and keeps the old, the
  // second puts the old back and must answer the known one.
  const UINT before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  EXPECT_EQ(SetErrorMode(before), SEM_NOOPENFILEERRORBOX);
}

}  // namespace
