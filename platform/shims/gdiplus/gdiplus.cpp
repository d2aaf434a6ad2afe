// The GDI+ flat calls over the drawing layer; see gdiplus.h.
#include "platform/shims/gdiplus/gdiplus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/decoded_image_draw.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/image_codecs/image_format.h"
#include "platform/gdi/image_codecs/jpeg_codec.h"
#include "platform/gdi/raster/pixel_math.h"
#include "platform/gdi/image_codecs/png_codec.h"

// Loads, draws, converts and encodes images for the flat calls, with plain heap objects as
// handles. A graphics handle holds just a device context handle, while an image handle is a
// ShimBitmap that either owns decoded pixels or points at the caller's rows. Drawing, cloning, DIB
// creation and saving take their pixels from StraightPixels, so they work on straight alpha
// whatever the source. The shared state is the set of start-up tokens behind one mutex, and
// Running asks it before image work begins. A start-up must therefore come first, and a width of 0
// marks an image that was recognised but not decoded.
struct GpGraphics {
  HDC dc;
};

namespace {

// The pixels are either decoded and owned (`pixels.pixels` filled; empty for the formats without a
// decoder) or the caller's rows at `scan0` (then `pixels` holds only the size).
struct ShimBitmap final : GpBitmap {
  // The raw format reported to callers; a clone keeps its source's format.
  GUID format{};
  gdi::DecodedImage pixels;
  // Not owned. Null means the pixels are in `pixels`, and this is the test StraightPixels makes.
  const BYTE* scan0 = nullptr;
  // In bytes and signed: a negative stride puts each following row lower in memory.
  INT stride = 0;
  // Has meaning only while `scan0` is set.
  PixelFormat scanFormat = 0;
};

// An unchecked downcast: the handle must be non-null and made by NewBitmap, so callers test for
// null first.
ShimBitmap& Of(GpImage* image) { return *static_cast<ShimBitmap*>(image); }

}  // namespace

namespace {

struct StartUps {
  std::mutex mutex;
  std::set<ULONG_PTR> tokens;
  // Tokens count up from 1, which keeps them distinct from the 0 that NoHook hands out.
  ULONG_PTR next = 1;
};

// A function-local static is built on first use, so start-up also works when called from another
// file's static initialiser.
StartUps& Started() {
  static StartUps s;
  return s;
}

// Takes the mutex itself, and std::mutex is not recursive, so it must not be called with that lock
// held.
bool Running() {
  std::lock_guard lock(Started().mutex);
  return !Started().tokens.empty();
}

GpStatus NoHook(ULONG_PTR* token) {
  if (token) *token = 0;
  return GpStatus::Ok;
}
void NoUnhook(ULONG_PTR) {}

// Reads byte by byte, so `at` needs no alignment; the caller must make sure that at + 4 bytes
// exist. Each byte is widened before its shift, because a plain byte would promote to int and a
// high one shifted by 24 would reach the sign bit.
std::uint32_t Le32(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
         std::uint32_t(d[at + 3]) << 24;
}

// The formats recognised without a decoder: TIFF (either byte order), EMF (its header record and
// " EMF" signature), WMF (placeable, or a memory or disk metafile header of 9 words).
const GUID* UndecodedFormat(std::span<const std::uint8_t> d) {
  if (d.size() >= 4 && ((d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0) ||
                        (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42)))
    return &ImageFormatTIFF;
  // The signature is at offset 40, hence at least 44 bytes. Its bytes 20 45 4D 46 read
  // little-endian as 0x464D4520.
  if (d.size() >= 44 && Le32(d, 0) == 1 && Le32(d, 40) == 0x464D4520) return &ImageFormatEMF;
  if (d.size() >= 4 && Le32(d, 0) == 0x9AC6CDD7) return &ImageFormatWMF;
  if (d.size() >= 18 && (d[0] == 1 || d[0] == 2) && d[1] == 0 && d[2] == 9 && d[3] == 0) return &ImageFormatWMF;
  return nullptr;
}

const GUID* DecodedFormat(gdi::ImageFormat format) {
  switch (format) {
    case gdi::ImageFormat::Bmp: return &ImageFormatBMP;
    case gdi::ImageFormat::Icon: return &ImageFormatIcon;
    case gdi::ImageFormat::Png: return &ImageFormatPNG;
    case gdi::ImageFormat::Jpeg: return &ImageFormatJPEG;
    case gdi::ImageFormat::Gif: return &ImageFormatGIF;
    default: return nullptr;   // cursors are no GDI+ images
  }
}

// Rewinds first, so the stream's current position does not matter. The size limit keeps the cast
// to ULONG lossless, and a read that delivers fewer bytes than the stream's size counts as
// failure.
bool ReadWhole(IStream* stream, std::vector<std::uint8_t>& bytes) {
  std::uint64_t size = 0;
  if (FAILED(stream->Size(&size)) || size > 0x7FFFFFFF || FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr)))
    return false;
  bytes.resize(std::size_t(size));
  ULONG read = 0;
  return SUCCEEDED(stream->Read(bytes.data(), ULONG(size), &read)) && read == size;
}

// The caller receives ownership; GdipDisposeImage frees the object. `scan0` stays null unless the
// caller sets it afterwards.
ShimBitmap* NewBitmap(const GUID& format, gdi::DecodedImage pixels) {
  auto* bitmap = new ShimBitmap;
  bitmap->format = format;
  bitmap->pixels = std::move(pixels);
  return bitmap;
}

// The picture as straight-alpha pixels: the decoded ones, or `scratch` filled from the caller's rows.
const gdi::DecodedImage& StraightPixels(const ShimBitmap& image, gdi::DecodedImage& scratch) {
  if (!image.scan0) return image.pixels;
  scratch.width = image.pixels.width;
  scratch.height = image.pixels.height;
  scratch.pixels.resize(std::size_t(scratch.width) * std::size_t(scratch.height));
  for (int y = 0; y < scratch.height; ++y) {
    // With a stride of -400, row 2 starts 800 bytes before `scan0`. Widening `y` first keeps the
    // product out of 32-bit arithmetic.
    const BYTE* row = image.scan0 + std::ptrdiff_t(y) * image.stride;
    for (int x = 0; x < scratch.width; ++x) {
      gdi::Pixel p;
      // Copied rather than dereferenced, so the caller's rows need not be aligned for a 32-bit
      // pixel.
      std::memcpy(&p, row + std::size_t(x) * 4, 4);
      // The RGB format's top byte carries no alpha and is forced to opaque. ARGB matches neither
      // branch, being straight already.
      if (image.scanFormat == PixelFormat32bppRGB) p |= 0xFF000000u;
      else if (image.scanFormat == PixelFormat32bppPARGB) p = gdi::Unpremultiplied(p);
      scratch.pixels[std::size_t(y) * std::size_t(scratch.width) + std::size_t(x)] = p;
    }
  }
  return scratch;
}

// `area` must lie within the image and not be inverted; DrawImagePart cuts it before calling.
gdi::DecodedImage Crop(const gdi::DecodedImage& image, const TRect& area) {
  gdi::DecodedImage part;
  part.width = area.Right - area.Left;
  part.height = area.Bottom - area.Top;
  part.pixels.resize(std::size_t(part.width) * std::size_t(part.height));
  for (int y = 0; y < part.height; ++y) {
    // In an image 10 wide, an area with Left 2 and Top 3 starts at index 3 * 10 + 2 = 32.
    const auto from = image.pixels.begin() + std::ptrdiff_t(area.Top + y) * image.width + area.Left;
    std::copy(from, from + part.width, part.pixels.begin() + std::ptrdiff_t(y) * part.width);
  }
  return part;
}

// Rounds the edges, not the size, so rectangles that share an edge still meet. With x 0.4 and
// width 1.2 the edges become 0 and 2, and a neighbour starting at 1.6 also starts at 2. Halves
// round away from zero.
TRect RoundedRect(REAL x, REAL y, REAL width, REAL height) {
  return {LONG(std::lround(x)), LONG(std::lround(y)), LONG(std::lround(x + width)), LONG(std::lround(y + height))};
}

GpStatus DrawImagePart(GpGraphics* graphics, GpImage* image, const TRect& target, TRect source) {
  if (!graphics || !image) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  // Must precede the empty-source test below, which would otherwise answer Ok for an image without
  // pixels.
  if (Of(image).pixels.width == 0) return GpStatus::NotImplemented;
  gdi::DecodedImage scratch;
  const gdi::DecodedImage& whole = StraightPixels(Of(image), scratch);
  // Only the source is cut; the target keeps its size. A source of 0 to 20 on a picture 10 wide
  // becomes 0 to 10 and still fills the whole target.
  source.Left = std::max<LONG>(source.Left, 0);
  source.Top = std::max<LONG>(source.Top, 0);
  source.Right = std::min<LONG>(source.Right, whole.width);
  source.Bottom = std::min<LONG>(source.Bottom, whole.height);
  // Also catches a source wholly outside the picture, or one inverted by a negative width or
  // height.
  if (source.Right <= source.Left || source.Bottom <= source.Top) return GpStatus::Ok;
  // The whole picture is drawn directly, which spares the copy Crop makes.
  if (source.Left == 0 && source.Top == 0 && source.Right == whole.width && source.Bottom == whole.height)
    gdi::DrawDecodedImage(graphics->dc, target, whole, gdi::ImageScaling::Smooth);
  else
    gdi::DrawDecodedImage(graphics->dc, target, Crop(whole, source), gdi::ImageScaling::Smooth);
  return GpStatus::Ok;
}

struct EncoderRecord {
  const CLSID* clsid;
  const GUID* format;
  std::u16string_view name, description, extensions, mimeType;
};

constexpr DWORD kEncoderFlags = 0x10005;   // encoder, supports bitmaps, built in
// This table sets the count, the buffer size, the records and the class ids accepted for saving. A
// new entry also needs a branch in Encode, which otherwise writes BMP.
const EncoderRecord kEncoders[] = {
    {&EncoderClsidBMP, &ImageFormatBMP, u"BMP encoder", u"BMP", u"*.BMP;*.DIB", u"image/bmp"},
    {&EncoderClsidJPEG, &ImageFormatJPEG, u"JPEG encoder", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg"},
    {&EncoderClsidPNG, &ImageFormatPNG, u"PNG encoder", u"PNG", u"*.PNG", u"image/png"},
};

// The 5 counts the terminators of four texts and the empty DllName. The BMP record needs 11 + 3 +
// 11 + 9 + 5 = 39 characters, or 78 bytes. It must stay in step with the texts
// GdipGetImageEncoders places.
UINT EncodersBufferSize() {
  std::size_t size = sizeof(ImageCodecInfo) * std::size(kEncoders);
  for (const EncoderRecord& e : kEncoders)
    size += (e.name.size() + e.description.size() + e.extensions.size() + e.mimeType.size() + 5) * sizeof(char16_t);
  return UINT(size);
}

// Anything but PNG and JPEG becomes BMP, so the caller must have checked `clsid` against
// kEncoders.
gdi::EncodedBytes Encode(const CLSID& clsid, const gdi::DecodedImage& image) {
  if (clsid == EncoderClsidPNG) return gdi::EncodePng(image);
  if (clsid == EncoderClsidJPEG) return gdi::EncodeJpeg(image);
  return gdi::EncodeBmp(image, 32);
}

GpStatus LoadImage(IStream* stream, GpImage** image) {
  if (!image) return GpStatus::InvalidParameter;
  *image = nullptr;
  if (!stream) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(stream, bytes)) return GpStatus::Win32Error;
  // These load successfully with a format but no pixels, so their size stays 0 x 0.
  if (const GUID* format = UndecodedFormat(bytes)) {
    *image = NewBitmap(*format, {});
    return GpStatus::Ok;
  }
  const GUID* format = DecodedFormat(gdi::DetectImageFormat(bytes));
  if (!format) return GpStatus::UnknownImageFormat;
  auto decoded = gdi::DecodeImage(bytes);
  // Here the signature was known but decoding failed, hence a different status from the one for
  // unknown data.
  if (!decoded) return GpStatus::GenericError;
  *image = NewBitmap(*format, std::move(decoded.value));
  return GpStatus::Ok;
}

// The member pointer picks width or height, so both calls share the same checks.
GpStatus ImageSize(GpImage* image, UINT* value, int gdi::DecodedImage::*side) {
  if (!image || !value) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  *value = UINT(Of(image).pixels.*side);
  return GpStatus::Ok;
}

}  // namespace

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input || (input->SuppressBackgroundThread && !output)) return GpStatus::InvalidParameter;
  if (input->GdiplusVersion != 1) return GpStatus::UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread) *output = {NoHook, NoUnhook};
  // Covers both taking the number and inserting it, so two threads cannot get the same token.
  std::lock_guard lock(Started().mutex);
  *token = Started().next++;
  Started().tokens.insert(*token);
  return GpStatus::Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  std::lock_guard lock(Started().mutex);
  // Erasing an absent token changes nothing, so a repeated shutdown cannot end another caller's
  // start-up.
  Started().tokens.erase(token);
}

// Memory from here goes back through GdipFree, as the two wrap malloc and free.
void* GdipAlloc(std::size_t size) { return std::malloc(size); }
void GdipFree(void* pointer) { std::free(pointer); }

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
  if (!graphics) return GpStatus::InvalidParameter;
  *graphics = nullptr;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  if (!gdi::FindDC(dc)) return GpStatus::InvalidParameter;
  *graphics = new GpGraphics{dc};
  return GpStatus::Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return GpStatus::InvalidParameter;
  // Frees only the wrapper; the device context remains the caller's to release.
  delete graphics;
  return GpStatus::Ok;
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
  // A null image gets an empty rectangle here, leaving DrawImagePart to report it as
  // InvalidParameter.
  const TRect whole{0, 0, image ? Of(image).pixels.width : 0, image ? Of(image).pixels.height : 0};
  return DrawImagePart(graphics, image, RoundedRect(x, y, width, height), whole);
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  return GdipDrawImageRect(graphics, image, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                               REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                               const GpImageAttributes* attributes, DrawImageAbort callback, void*) {
  // Comes before the pointer checks, so an unsupported request answers NotImplemented even with a
  // null image.
  if (srcUnit != UnitPixel || attributes || callback) return GpStatus::NotImplemented;
  return DrawImagePart(graphics, image, RoundedRect(dstx, dsty, dstwidth, dstheight),
                  RoundedRect(srcx, srcy, srcwidth, srcheight));
}

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) { return LoadImage(stream, image); }
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image) { return LoadImage(stream, image); }

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  // A GpBitmap** does not convert to GpImage**, hence the local. A null `bitmap` is passed on as
  // null so that LoadImage rejects it, and a failed load leaves the local null.
  GpImage* image = nullptr;
  const GpStatus status = LoadImage(stream, bitmap ? &image : nullptr);
  if (bitmap) *bitmap = static_cast<GpBitmap*>(image);
  return status;
}
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) {
  return GdipCreateBitmapFromStream(stream, bitmap);
}

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
  if (!bitmap) return GpStatus::InvalidParameter;
  *bitmap = nullptr;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  const bool known = format == PixelFormat32bppRGB || format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB;
  // Compared in 64 bits, so neither the negation of the smallest stride nor width * 4 can
  // overflow. A width of 100 needs a stride of at least 400 in either direction.
  if (!known || !scan0 || width < 1 || height < 1 || std::abs(std::int64_t(stride)) < std::int64_t(width) * 4)
    return GpStatus::InvalidParameter;
  // Only the size is filled in; the pixel vector stays empty because the rows remain with the
  // caller.
  gdi::DecodedImage size;
  size.width = width;
  size.height = height;
  ShimBitmap* made = NewBitmap(ImageFormatMemoryBMP, std::move(size));
  made->scan0 = scan0;
  made->stride = stride;
  made->scanFormat = format;
  *bitmap = made;
  return GpStatus::Ok;
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background) {
  if (!bitmap || !hbitmap) return GpStatus::InvalidParameter;
  *hbitmap = nullptr;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  if (Of(bitmap).pixels.width == 0) return GpStatus::NotImplemented;
  gdi::DecodedImage scratch;
  const gdi::DecodedImage& image = StraightPixels(Of(bitmap), scratch);
  BITMAPINFO info{};
  // The negative height makes the section top-down, matching the order of the image's rows. Rows
  // of 32-bit pixels have no padding, so one index can run through both buffers.
  info.bmiHeader = {40, image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!made) return GpStatus::OutOfMemory;
  auto* out = static_cast<gdi::Pixel*>(bits);
  // Only a background alpha of 0 keeps the pixels as they are. Any other alpha is raised to 255:
  // 0x80FF0000 blends over opaque red, not half-transparent red.
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    out[i] = (background >> 24) == 0 ? image.pixels[i] : gdi::StraightOver(image.pixels[i], background | 0xFF000000u);
  *hbitmap = made;
  return GpStatus::Ok;
}

GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height) {
  if (!image || !width || !height) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  *width = REAL(Of(image).pixels.width);
  *height = REAL(Of(image).pixels.height);
  return GpStatus::Ok;
}

GpStatus GdipCloneImage(GpImage* image, GpImage** clone) {
  if (!image || !clone) return GpStatus::InvalidParameter;
  *clone = nullptr;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  // StraightPixels may fill this from the caller's rows, and NewBitmap then receives a copy. The
  // clone has no `scan0`, so it no longer depends on those rows.
  gdi::DecodedImage scratch;
  *clone = NewBitmap(Of(image).format, StraightPixels(Of(image), scratch));
  return GpStatus::Ok;
}

GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size) {
  if (!numEncoders || !size) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  *numEncoders = UINT(std::size(kEncoders));
  *size = EncodersBufferSize();
  return GpStatus::Ok;
}

GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  if (!encoders || numEncoders != std::size(kEncoders) || size != EncodersBufferSize())
    return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  // The texts begin right after the last record, so the pointers in the records are valid only as
  // long as the caller's buffer.
  auto* text = reinterpret_cast<char16_t*>(encoders + numEncoders);
  // Appends one text with its terminator, moves `text` past it and returns where it began.
  const auto place = [&text](std::u16string_view value) {
    const char16_t* start = text;
    text = std::copy(value.begin(), value.end(), text);
    *text++ = u'\0';
    return start;
  };
  for (std::size_t i = 0; i < std::size(kEncoders); ++i) {
    const EncoderRecord& e = kEncoders[i];
    ImageCodecInfo& info = encoders[i];
    // Leaves the signature counts at zero and their pointers null, as nothing below sets them.
    info = {};
    info.Clsid = *e.clsid;
    info.FormatID = *e.format;
    info.CodecName = place(e.name);
    // Points at an empty text rather than null, and uses one terminator of the computed size.
    info.DllName = place(u"");
    info.FormatDescription = place(e.description);
    info.FilenameExtension = place(e.extensions);
    info.MimeType = place(e.mimeType);
    info.Flags = kEncoderFlags;
    info.Version = 1;
  }
  return GpStatus::Ok;
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsid, const EncoderParameters*) {
  if (!image || !stream || !clsid) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  // Guarantees that Encode's final branch is reached only for the BMP encoder.
  if (std::none_of(std::begin(kEncoders), std::end(kEncoders), [clsid](const EncoderRecord& e) { return *e.clsid == *clsid; }))
    return GpStatus::FileNotFound;
  if (Of(image).pixels.width == 0) return GpStatus::NotImplemented;
  gdi::DecodedImage scratch;
  const gdi::EncodedBytes encoded = Encode(*clsid, StraightPixels(Of(image), scratch));
  if (!encoded) return GpStatus::GenericError;
  ULONG written = 0;
  // A stream that reports success but takes fewer bytes also counts as failure.
  if (FAILED(stream->Write(encoded.value.data(), ULONG(encoded.value.size()), &written)) ||
      written != encoded.value.size())
    return GpStatus::Win32Error;
  return GpStatus::Ok;
}

GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format) {
  if (!image || !format) return GpStatus::InvalidParameter;
  if (!Running()) return GpStatus::GdiplusNotInitialized;
  *format = Of(image).format;
  return GpStatus::Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) { return ImageSize(image, width, &gdi::DecodedImage::width); }
GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  return ImageSize(image, height, &gdi::DecodedImage::height);
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return GpStatus::InvalidParameter;
  // The virtual destructor of GpImage makes this free the ShimBitmap and its own pixels; rows at
  // `scan0` are left to the caller.
  delete image;
  return GpStatus::Ok;
}
