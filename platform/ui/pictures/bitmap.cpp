/*
 * Implements a bitmap whose pixels are shared between copies and separated on demand. Assign
 * shares the Pixels object; Handle, ScanLine and ReleaseHandle call OwnPixels first, which copies
 * pixels that have another user. A bitmap handle can be selected into one device context at a
 * time, so the canvas's context and the short-lived Reader have to take turns, and the context is
 * freed before pixels are shared or replaced. Size, format and content changes pass through Adopt,
 * and Changed drops the cached mask. Files go by way of gdi::DecodedImage in both directions.
 */
#include "platform/ui/pictures/bitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"

PR_IMPLEMENT_CLASS(TBitmapCanvas)

PR_PUBLISH(TBitmap) {}

namespace {

Integer BitsOf(TPixelFormat format) {
  // Indexed by the enum's value, so the entries have to follow the order of TPixelFormat.
  static constexpr Integer kBits[] = {32, 1, 4, 8, 16, 16, 24, 32, 32};
  return kBits[format];
}

// A depth not listed is stored as 24 bits.
TPixelFormat FormatOfBits(Integer bits) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

// A BITMAPINFO with room for a full colour table or the three bit-field masks.
struct DibInfo {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  // The cast works because the colour table follows the header directly, which is the layout of a
  // BITMAPINFO.
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(this); }
};

DibInfo MakeDibInfo(Integer width, Integer height, TPixelFormat format, bool topDown) {
  DibInfo dib;
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = width;
  // A negative height means the first row in memory is the top one; a positive height means it is
  // the bottom one.
  dib.header.biHeight = topDown ? -height : height;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = WORD(BitsOf(format));
  dib.header.biCompression = BI_RGB;
  if (format == pf16bit) {
    // 5-6-5 bit fields.
    dib.header.biCompression = BI_BITFIELDS;
    // Without masks, 16 bits under BI_RGB would be read as 5-5-5. The masks lie where the colour
    // table would begin, so nothing may write colours there for this format.
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(dib.colors, masks, sizeof masks);
  }
  return dib;
}

// The classic colour tables: black and white, the 16 colours, or the default 256.
void FillDefaultColors(DibInfo& dib) {
  const Integer bits = dib.header.biBitCount;
  // Deeper formats have no table, and returning here also keeps the bit-field masks of pf16bit
  // intact.
  if (bits > 8) return;
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP probe = CreateBitmap(1, 1, 1, 32, nullptr);
  // GetDIBits without a pixel buffer writes to the header as well as the colours, so it works on a
  // copy and the colours alone are taken over.
  DibInfo query = dib;
  GetDIBits(screen, probe, 0, 0, nullptr, query.Info(), DIB_RGB_COLORS);
  // The table has 1 << bits entries of 4 bytes: 8 bytes for 1 bit, 64 for 4 and 1024 for 8.
  std::memcpy(dib.colors, query.colors, sizeof(RGBQUAD) << bits);
  DeleteObject(probe);
  DeleteDC(screen);
}

// The leftmost pixel sits in the highest bits. In a 4-bit row beginning 0xA3, x = 0 gives 0xA and
// x = 1 gives 3; in a 1-bit row x = 10 is bit 5 of the second byte.
std::uint32_t PackedIndex(const Byte* row, Integer x, Integer bits) {
  if (bits == 8) return row[x];
  if (bits == 4) return (row[x / 2] >> ((1 - x % 2) * 4)) & 0xF;
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

}  // namespace

// --- the canvas ---

TBitmapCanvas::~TBitmapCanvas() { FreeContext(); }

void TBitmapCanvas::CreateHandle() {
  if (bitmap_ == nullptr) return;
  // The bitmap's own pixels, copied (through a context of their own) before this one exists.
  HBITMAP handle = bitmap_->Handle();
  dc_ = CreateCompatibleDC(nullptr);
  if (handle != nullptr) oldBitmap_ = SelectObject(dc_, handle);
  SetHandle(dc_);
}

// The context's first bitmap is put back so that the pixels are free to be deleted or selected
// elsewhere. Calling this again, or before a context exists, does nothing.
void TBitmapCanvas::FreeContext() {
  if (dc_ == nullptr) return;
  SetHandle(nullptr);
  if (oldBitmap_ != nullptr) SelectObject(dc_, oldBitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
  oldBitmap_ = nullptr;
}

// --- the pixels ---

TBitmap::Pixels::~Pixels() {
  // Runs when the last bitmap sharing these pixels lets go; ReleaseHandle clears the handle
  // beforehand to keep it alive.
  if (handle != nullptr) DeleteObject(handle);
}

// A context to read the pixels through: the canvas's when it holds one (the pixels are then this
// bitmap's alone), else one made for the moment (pixels another bitmap shares are selected in no
// context).  One at a time: a bitmap is selected into one context only.
class TBitmap::Reader {
 public:
  explicit Reader(const TBitmap& Bitmap) {
    if (Bitmap.canvas_ != nullptr && Bitmap.canvas_->Context() != nullptr) {
      dc_ = Bitmap.canvas_->Context();
      return;
    }
    dc_ = CreateCompatibleDC(nullptr);
    own_ = true;
    if (HBITMAP pixels = Bitmap.PixelsHandle()) old_ = SelectObject(dc_, pixels);
  }
  ~Reader() {
    // A borrowed context is the canvas's, so it is neither changed nor deleted here.
    if (!own_) return;
    if (old_ != nullptr) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
  bool own_ = false;
};

// --- the bitmap ---

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas goes first, because its context may have the pixels selected and image_ deletes
  // them after this body.
  canvas_.reset();
  if (mask_ != nullptr) DeleteObject(mask_);
}

TCanvas* TBitmap::Canvas() {
  if (canvas_ == nullptr) {
    canvas_ = std::make_unique<TBitmapCanvas>(this);
    // Drawing on the canvas counts as a change of the bitmap, which also drops the cached mask.
    canvas_->OnChange = [this](TObject*) { Changed(this); };
  }
  return canvas_.get();
}

HBITMAP TBitmap::Handle() {
  // The caller may draw through the handle, so pixels shared with another bitmap are copied first.
  OwnPixels();
  return PixelsHandle();
}

void TBitmap::OwnPixels() {
  if (image_ == nullptr || image_.use_count() == 1) return;
  // The copy is finished before image_ is replaced, as CopyInto reads the shared pixels through
  // it.
  image_ = std::make_shared<Pixels>(CopyInto(width_, height_, pixelFormat_));
}

// pfDevice makes a 32-bit device-dependent bitmap, other formats a bottom-up DIB section. The
// result is null when either side is not positive.
HBITMAP TBitmap::MakeBitmap(Integer AWidth, Integer AHeight, TPixelFormat Format) const {
  if (AWidth <= 0 || AHeight <= 0) return nullptr;
  if (Format == pfDevice) return CreateBitmap(AWidth, AHeight, 1, 32, nullptr);
  DibInfo dib = MakeDibInfo(AWidth, AHeight, Format, false);
  FillDefaultColors(dib);
  void* bits = nullptr;
  return CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A new bitmap of the size and format holding what fits of the current picture, white elsewhere;
// of the same format it keeps the colour table, so indexed pictures keep their palette.
HBITMAP TBitmap::CopyInto(Integer AWidth, Integer AHeight, TPixelFormat Format) const {
  HBITMAP bitmap = MakeBitmap(AWidth, AHeight, Format);
  if (bitmap == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // White goes down first and the picture over it: enlarging 10 x 10 to 20 x 5 copies 10 x 5 and
  // leaves the right half white.
  PatBlt(dc, 0, 0, AWidth, AHeight, WHITENESS);
  if (image_ != nullptr) {
    const Reader source(*this);
    if (Format == pixelFormat_ && Format != pfDevice) {
      DibInfo dib = MakeDibInfo(AWidth, AHeight, Format, false);
      // The table is copied before the pixels, so the blit maps them to the same colours. Formats
      // without a table return 0 here, and dib serves only as room for the colours.
      const UINT n = GetDIBColorTable(source.Dc(), 0, 256, dib.colors);
      if (n > 0) SetDIBColorTable(dc, 0, n, dib.colors);
    }
    BitBlt(dc, 0, 0, std::min(AWidth, width_), std::min(AHeight, height_), source.Dc(), 0, 0, SRCCOPY);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

// Makes Bitmap (owned from now on) the picture; the old one is freed.
void TBitmap::Adopt(HBITMAP Bitmap, Integer AWidth, Integer AHeight, TPixelFormat Format) {
  // The old pixels may be selected into the canvas's context, and a selected bitmap cannot be
  // deleted.
  if (canvas_ != nullptr) canvas_->FreeContext();
  // If the handle is the present one its Pixels object stays; replacing it would delete the very
  // handle being adopted.
  if (Bitmap != PixelsHandle()) image_ = Bitmap != nullptr ? std::make_shared<Pixels>(Bitmap) : nullptr;
  if (mask_ != nullptr) DeleteObject(mask_);
  mask_ = nullptr;
  // A picture without pixels because one side is 0 keeps the other side, so that setting Width
  // and then Height of an empty bitmap makes a picture of both; a failed bitmap is 0 x 0.
  const bool keep = Bitmap != nullptr || AWidth <= 0 || AHeight <= 0;
  width_ = keep ? std::max(AWidth, 0) : 0;
  height_ = keep ? std::max(AHeight, 0) : 0;
  pixelFormat_ = Format;
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  if (AWidth == width_ && AHeight == height_) return;
  // The copy is made from the old fields before Adopt overwrites them. From 0 x 0, setting 5 x 0
  // makes no pixels but keeps the 5, and 5 x 4 then makes a white picture.
  Adopt(CopyInto(AWidth, AHeight, pixelFormat_), AWidth, AHeight, pixelFormat_);
  Changed(this);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  // pfCustom names no format that could be converted to, so it is ignored.
  if (Value == pixelFormat_ || Value == pfCustom) return;
  Adopt(CopyInto(width_, height_, Value), width_, height_, Value);
  Changed(this);
}

void TBitmap::SetHandleType(TBitmapHandleType Value) {
  if (Value == HandleType()) return;
  SetPixelFormat(Value == bmDDB ? pfDevice : pf32bit);
}

// The bitmap takes ownership of Value; null makes it empty, since info stays zero.
void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == PixelsHandle()) return;
  BITMAP info{};
  if (Value != nullptr) GetObjectA(Value, sizeof info, &info);
  DIBSECTION dib{};
  // GetObjectA fills a whole DIBSECTION for DIB sections alone; for a device-dependent bitmap it
  // returns a smaller size, which tells the two apart.
  const bool isDib = Value != nullptr && GetObjectA(Value, sizeof dib, &dib) == int(sizeof dib);
  const TPixelFormat format = isDib ? FormatOfBits(info.bmBitsPixel) : info.bmBitsPixel == 1 ? pf1bit : pfDevice;
  Adopt(Value, info.bmWidth, info.bmHeight, format);
  Changed(this);
}

HBITMAP TBitmap::ReleaseHandle() {
  // Separated first, so that the caller gets a handle no other bitmap is still using.
  OwnPixels();
  if (canvas_ != nullptr) canvas_->FreeContext();
  HBITMAP result = PixelsHandle();
  // Cleared so that the destructor of Pixels does not delete what the caller now owns.
  if (image_ != nullptr) image_->handle = nullptr;
  image_.reset();
  width_ = height_ = 0;
  return result;
}

void* TBitmap::ScanLine(Integer Row) {
  // The caller may write through the pointer, so the pixels must not be shared. The pointer is
  // good until the pixels are replaced or copied.
  OwnPixels();
  DIBSECTION dib{};
  if (PixelsHandle() == nullptr || GetObjectA(PixelsHandle(), sizeof dib, &dib) != int(sizeof dib))
    throw EInvalidGraphicOperation("Scan line index out of range");
  if (Row < 0 || Row >= height_) throw EInvalidGraphicOperation("Scan line index out of range");
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  // In a bottom-up bitmap 10 rows high, row 0 is the tenth row in memory, index 9.
  const Integer index = bottomUp ? height_ - 1 - Row : Row;
  return static_cast<Byte*>(dib.dsBm.bmBits) + std::size_t(index) * std::size_t(dib.dsBm.bmWidthBytes);
}

void TBitmap::Changed(TObject* Sender) {
  if (mask_ != nullptr) {
    DeleteObject(mask_);
    mask_ = nullptr;
  }
  inherited::Changed(Sender);
}

void TBitmap::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TBitmap*>(Source);
  // A null Source is accepted and empties the bitmap; a source of another class goes to the base
  // class.
  if (source == nullptr && Source != nullptr) return inherited::Assign(Source);
  if (source == this) return;
  // The pixels are shared, not copied: shared pixels are selected in no context.
  if (source != nullptr && source->canvas_ != nullptr) source->canvas_->FreeContext();
  if (canvas_ != nullptr) canvas_->FreeContext();
  // Taking the shared pointer costs no pixel copy; the first of the two to ask for a handle gets
  // its own through OwnPixels.
  image_ = source != nullptr ? source->image_ : nullptr;
  if (mask_ != nullptr) DeleteObject(mask_);
  mask_ = nullptr;
  width_ = source != nullptr ? source->width_ : 0;
  height_ = source != nullptr ? source->height_ : 0;
  pixelFormat_ = source != nullptr ? source->pixelFormat_ : pfDevice;
  if (source != nullptr) {
    // Set directly and not through the setters, so that one Changed at the end covers the whole
    // assignment.
    transparentColor_ = source->transparentColor_;
    transparentMode_ = source->transparentMode_;
    SetTransparent(source->Transparent());
  }
  Changed(this);
}

// --- transparency ---

TColor TBitmap::TransparentColor() {
  // The result has 0x02000000 set on top of the 24 colour bits, so red comes back as 0x020000FF.
  // MaskHandle and Draw strip it with & 0xFFFFFF before using the colour.
  if (transparentColor_ != clDefault) return TColor(ColorToRGB(transparentColor_) | 0x02000000);
  if (Empty()) return clDefault;
  if (Monochrome()) return TColor(0x02FFFFFF);
  const Reader reader(*this);
  // Without a chosen colour the bottom left pixel decides, so the answer can change when the
  // picture does.
  return TColor(GetPixel(reader.Dc(), 0, height_ - 1) | 0x02000000);
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == transparentColor_) return;
  transparentColor_ = Value;
  // Choosing a colour fixes the mode and choosing clDefault makes it automatic again, so the two
  // fields stay in step.
  transparentMode_ = Value == clDefault ? tmAuto : tmFixed;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == transparentMode_) return;
  if (Value == tmAuto) SetTransparentColor(clDefault);
  else SetTransparentColor(TColor(TransparentColor() & 0xFFFFFF));
}

HBITMAP TBitmap::MaskHandle() {
  if (mask_ != nullptr || Empty()) return mask_;
  // Asked for before the Reader below is made: TransparentColor may need a Reader of its own, and
  // the pixels cannot be in two contexts.
  const COLORREF transparent = COLORREF(TransparentColor()) & 0xFFFFFF;
  mask_ = CreateBitmap(width_, height_, 1, 1, nullptr);
  HDC dst = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dst, mask_);
  const Reader reader(*this);
  HDC src = reader.Dc();
  // When colours are copied to a monochrome bitmap, pixels equal to the source's background colour
  // become white and the others black. The old colour is put back afterwards, as the context may
  // be the canvas's.
  const COLORREF back = SetBkColor(src, transparent);
  BitBlt(dst, 0, 0, width_, height_, src, 0, 0, SRCCOPY);
  SetBkColor(src, back);
  SelectObject(dst, old);
  DeleteDC(dst);
  return mask_;
}

void TBitmap::Mask(TColor TransparentColor) {
  HBITMAP mono = CreateBitmap(width_, height_, 1, 1, nullptr);
  HDC dst = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dst, mono);
  {
    const Reader reader(*this);
    HDC src = reader.Dc();
    const COLORREF back = SetBkColor(src, ColorToRGB(TransparentColor));
    BitBlt(dst, 0, 0, width_, height_, src, 0, 0, NOTSRCCOPY);
    SetBkColor(src, back);
  }
  SelectObject(dst, old);
  DeleteDC(dst);
  Adopt(mono, width_, height_, pf1bit);
  Changed(this);
}

// --- drawing ---

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  ACanvas->RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
  // Worked out before the Reader exists, for the same reason as in MaskHandle.
  const UINT transparent = Transparent() ? UINT(TransparentColor()) & 0xFFFFFF : 0;
  const Reader reader(*this);
  HDC src = reader.Dc();
  if (Transparent()) {
    TransparentBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, width_, height_,
                   transparent);
  } else {
    // The canvas's copy mode applies to opaque drawing only; TransparentBlt has no such setting.
    StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, width_, height_,
               DWORD(ACanvas->CopyMode()));
  }
}

// --- files ---

gdi::DecodedImage TBitmap::ToImage() {
  gdi::DecodedImage image;
  if (Empty()) return image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(std::size_t(width_) * std::size_t(height_));
  HDC dc = CreateCompatibleDC(nullptr);
  // Top-down 32-bit rows match the image's pixel array, so it can be filled in one call.
  DibInfo rgb = MakeDibInfo(width_, height_, pf32bit, true);
  GetDIBits(dc, PixelsHandle(), 0, UINT(height_), image.pixels.data(), rgb.Info(), DIB_RGB_COLORS);
  const Integer bits = BitsOf(pixelFormat_);
  // Device bitmaps are reported as 24 bits although they are stored as 32, since their fourth byte
  // is not kept as alpha.
  image.sourceBitsPerPixel = pixelFormat_ == pfDevice ? 24 : bits;
  if (bits <= 8 && pixelFormat_ != pfDevice) {
    DibInfo indexed = MakeDibInfo(width_, height_, pixelFormat_, true);
    // Rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, which makes (40 + 31) / 32 = 2
    // words, or 8 bytes.
    const std::size_t stride = ((std::size_t(width_) * std::size_t(bits) + 31) / 32) * 4;
    std::vector<Byte> rows(stride * std::size_t(height_));
    GetDIBits(dc, PixelsHandle(), 0, UINT(height_), rows.data(), indexed.Info(), DIB_RGB_COLORS);
    for (Integer i = 0; i < (1 << bits); ++i) {
      const RGBQUAD& q = indexed.colors[i];
      image.palette.push_back(0xFF000000u | std::uint32_t(q.rgbRed) << 16 | std::uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
    }
    image.indices.resize(image.pixels.size());
    for (Integer y = 0; y < height_; ++y)
      for (Integer x = 0; x < width_; ++x)
        image.indices[std::size_t(y) * std::size_t(width_) + std::size_t(x)] =
            Byte(PackedIndex(rows.data() + stride * std::size_t(y), x, bits));
  }
  // Formats without alpha are made opaque; a pf32bit picture keeps the alpha it has.
  if (bits != 32 || pixelFormat_ == pfDevice)
    for (auto& p : image.pixels) p |= gdi::kOpaqueBlack;
  DeleteDC(dc);
  return image;
}

void TBitmap::LoadFromImage(const gdi::DecodedImage& Image) {
  const TPixelFormat format = FormatOfBits(Image.sourceBitsPerPixel);
  DibInfo dib = MakeDibInfo(Image.width, Image.height, format, false);
  FillDefaultColors(dib);
  // The image's own palette replaces the first default entries, so a short palette leaves the
  // remaining defaults in place.
  for (std::size_t i = 0; i < Image.palette.size() && i < 256; ++i) {
    const std::uint32_t c = Image.palette[i];
    // RGBQUAD lists blue first: 0xFF112233 becomes blue 0x33, green 0x22, red 0x11.
    dib.colors[i] = RGBQUAD{Byte(c), Byte(c >> 8), Byte(c >> 16), 0};
  }
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, dib.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  // Nothing has been changed yet, so after a failure the bitmap still shows its old picture.
  if (bitmap == nullptr) throw EOutOfResources("Out of system resources");
  HDC dc = CreateCompatibleDC(nullptr);
  DibInfo rgb = MakeDibInfo(Image.width, Image.height, pf32bit, true);
  SetDIBits(dc, bitmap, 0, UINT(Image.height), Image.pixels.data(), rgb.Info(), DIB_RGB_COLORS);
  DeleteDC(dc);
  Adopt(bitmap, Image.width, Image.height, format);
  Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  const std::vector<Byte> bytes = ReadRest(Stream);
  LoadFromBmpBytes(bytes);
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (Empty()) return;
  const gdi::DecodedImage image = ToImage();
  // 16-bit pictures are written with 24 bits; other depths keep their own.
  const auto encoded = gdi::EncodeBmp(image, image.sourceBitsPerPixel == 16 ? 24 : image.sourceBitsPerPixel);
  if (!encoded) throw EInvalidGraphic("Bitmap image is not valid");
  Stream->WriteBuffer(encoded.value.data(), Integer(encoded.value.size()));
}

void TBitmap::ReadData(TStream* Stream) { LoadFromBmpBytes(ReadSized(Stream)); }

void TBitmap::WriteData(TStream* Stream) {
  // The file is built in memory first so that WriteSized has it complete. An empty bitmap writes
  // nothing into it.
  TMemoryStream bmp;
  SaveToStream(&bmp);
  WriteSized(Stream, bmp);
}

void TBitmap::LoadFromBmpBytes(const std::vector<Byte>& Bytes) {
  // No bytes mean an empty picture, not an error, which matches SaveToStream writing nothing for
  // one. The pixel format stays.
  if (Bytes.empty()) {
    Adopt(nullptr, 0, 0, pixelFormat_);
    Changed(this);
    return;
  }
  const auto decoded = gdi::DecodeBmp(Bytes);
  // The decoder's reason goes with it, as the other readers give theirs ("... larger than the
  // decoding limits" for a size the limits refuse).
  if (!decoded) throw EInvalidGraphic("Bitmap image is not valid: " + decoded.message);
  LoadFromImage(decoded.value);
}
