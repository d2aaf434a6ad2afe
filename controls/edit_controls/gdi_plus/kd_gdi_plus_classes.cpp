/*
 * Wraps GDI+ images as a picture class that loads, saves, converts and draws PNG, and registers it
 * for the "png" extension. A TkdPNGImage holds one image object, made by NewGPImage from the class
 * that start-up chose: TkdGPImage when GDI+ is available, otherwise TkdGPNullImage. Streams,
 * bitmaps and other PNG pictures are each turned into a new image object, which SetGPImage then
 * puts in place of the old one. An image without a handle counts as empty: its size is 0 and
 * drawing or saving it does nothing.
 */
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_classes.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/gdi/raster/pixel_math.h"
#include "platform/shims/gdiplus/stream_adapter.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/pictures/picture.h"

PR_IMPLEMENT_CLASS(TkdGPImage)
PR_IMPLEMENT_CLASS(TkdGPNullImage)
PR_IMPLEMENT_CLASS(TkdPNGImage)

namespace {

struct GdiPlusClassesState {
  TClass imageClass = nullptr;
  CLSID pngEncoder{};
  // What "png" was registered as before TkdPNGImage took it; given back at shutdown.
  TFileFormat previousPng;
  bool pngRegistered = false;
};

GdiPlusClassesState& ClassesState() {
  static GdiPlusClassesState state;
  return state;
}

// FindImageEncoder leaves the identifier untouched when it finds nothing, so it stays zero and the
// next caller searches again.
bool NoEncoderYet(const CLSID& clsid) { return clsid.Data1 == 0 && clsid.Data2 == 0 && clsid.Data3 == 0; }

std::unique_ptr<TkdGPImage, TObjectDeleter> NewGPImage() {
  return std::unique_ptr<TkdGPImage, TObjectDeleter>(CreateInstance<TkdGPImage>(GPImageClass()));
}

}  // namespace

// Before start-up has chosen a class, this falls back to the null image, so NewGPImage has a class
// to create at any time.
TClass GPImageClass() {
  const TClass cls = ClassesState().imageClass;
  return cls != nullptr ? cls : TkdGPNullImage::StaticClass();
}

const CLSID& PNGEncoderClsid() { return ClassesState().pngEncoder; }

// --- TkdGPImage ---

TkdGPImage::~TkdGPImage() {
  // Once GDI+ is unbound the call pointer is null, so the handle is left alone. Members are
  // destroyed after this body, so the pixels or the stream behind the image still exist while GDI+
  // disposes of it.
  if (Handle_ != nullptr && GdiPlusAvailable()) GdiPlus().GdipDisposeImage(Handle_);
}

void TkdGPImage::LoadFromIStream(TStream* Stream) {
  // Exactly the bytes from the position on, kept with the image: GDI+ may read them later.
  const std::vector<Byte> bytes = ReadRest(Stream);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block != nullptr && !bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  TInterfacePtr<IStream> stream;
  const HRESULT made = block != nullptr ? CreateStreamOnHGlobal(block, TRUE, stream) : E_OUTOFMEMORY;
  // TRUE above makes the stream free the block on its last release, so the block is freed by hand
  // only when no stream was made.
  if (FAILED(made) && block != nullptr) GlobalFree(block);
  CheckGdiPlusStatus(SUCCEEDED(made) ? GpStatus::Ok : GpStatus::OutOfMemory);
  GpBitmap* bitmap = nullptr;
  CheckGdiPlusStatus(GdiPlus().GdipCreateBitmapFromStream(stream.get(), &bitmap));
  Handle_ = bitmap;
  // Keeps the stream, and with it the block, alive for as long as the image.
  Block_ = stream;
}

void TkdGPImage::CreateFromBitmap(TBitmap* Bitmap) {
  if (!GdiPlusAvailable()) return;
  GdiPlusClassesState& state = ClassesState();
  // Needed when the search at start-up did not run or found nothing; SaveToStream depends on this
  // identifier.
  if (NoEncoderYet(state.pngEncoder)) FindImageEncoder("image/png", state.pngEncoder);
  const gdi::DecodedImage image = Bitmap->ToImage();
  // Without pixels no handle is made, and the picture counts as empty.
  if (image.pixels.empty()) return;
  // The platform's bitmaps hold straight alpha; GDI+'s format is premultiplied.
  const bool hasAlpha = Bitmap->PixelFormat() == pf32bit;
  auto bits = std::make_shared<std::vector<std::uint32_t>>(image.pixels.size());
  // Premultiplying scales each colour by its alpha: a red of 255 at alpha 128 is stored as about
  // 128. Bitmaps that are not 32-bit pass unchanged and get their alpha in CreateFromBits.
  std::transform(image.pixels.begin(), image.pixels.end(), bits->begin(),
                 [hasAlpha](std::uint32_t p) { return hasAlpha ? gdi::Premultiplied(p) : p; });
  CreateFromBits(image.width, image.height, bits, hasAlpha);
}

void TkdGPImage::CreateFromBits(Integer Width, Integer Height, const TkdGPBits& Bits, bool HasAlpha) {
  if (!GdiPlusAvailable() || Bits == nullptr) return;
  // GDI+ does not copy these pixels but works on the buffer itself, so the image shares ownership
  // of it for its whole life.
  Bits_ = Bits;
  // Makes the pixels opaque, for example 0x00123456 becomes 0xFF123456. This writes into the
  // shared buffer, so other holders of Bits see the change.
  if (!HasAlpha)
    for (std::uint32_t& p : *Bits_) p |= 0xFF000000u;
  GpBitmap* bitmap = nullptr;
  // A row takes Width * 4 bytes, so 10 pixels take 40. Bits must hold at least Width * Height
  // entries, which is not checked here.
  CheckGdiPlusStatus(GdiPlus().GdipCreateBitmapFromScan0(Width, Height, Width * 4, PixelFormat32bppPARGB,
                                                         reinterpret_cast<BYTE*>(Bits_->data()), &bitmap));
  Handle_ = bitmap;
}

void TkdGPImage::CreateFromStream(TStream* Stream) {
  // With fewer than 14 bytes left, nothing is read and the image stays without a handle.
  if (!GdiPlusAvailable() || Stream->Size() - Stream->Position() < 14) return;
  Byte header[14];
  Stream->ReadBuffer(header, sizeof header);
  // Steps back so that the chosen loader starts at the first byte. The cast comes before the minus
  // because sizeof is unsigned: negated as a 32-bit value it would be 4294967282, not -14.
  Stream->Seek(-Int64(sizeof header), soCurrent);
  if (header[0] == 'B' && header[1] == 'M') {
    TBitmap bitmap;
    bitmap.LoadFromStream(Stream);
    CreateFromBitmap(&bitmap);
  } else {
    LoadFromIStream(Stream);
  }
}

void TkdGPImage::CreateAsCopy(TkdGPImage* Source) {
  // An image decoded from a stream has no pixel buffer of its own, so GDI+ clones it.
  if (Source->Bits_ == nullptr) {
    CheckGdiPlusStatus(GdiPlus().GdipCloneImage(Source->Handle_, &Handle_));
    return;
  }
  REAL width = 0, height = 0;
  CheckGdiPlusStatus(GdiPlus().GdipGetImageDimension(Source->Handle_, &width, &height));
  // The copy gets its own GDI+ bitmap over the same shared buffer. HasAlpha is true because opaque
  // sources already had their alpha filled in; passing false would wipe out the transparency of
  // the others.
  CreateFromBits(Integer(width), Integer(height), Source->Bits_, true);
}

// --- TkdPNGImage ---

TkdPNGImage::TkdPNGImage() = default;

TkdPNGImage::~TkdPNGImage() = default;

void TkdPNGImage::SetGPImage(TImagePtr Value) {
  if (Value.get() != GPImage_.get()) GPImage_ = std::move(Value);
  // Raised even when the pointer is the same, so clearing a picture that is already empty also
  // notifies.
  Changed(this);
}

void TkdPNGImage::Assign(TPersistent* Source) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) return AssignBitmap(bitmap);
  if (auto* png = dynamic_cast<TkdPNGImage*>(Source)) {
    // An empty source gives an empty picture.
    TImagePtr copy;
    // The copy is finished before SetGPImage replaces anything, so assigning a picture to itself
    // works and a failed copy leaves the old image in place.
    if (png->GPImage_ != nullptr && png->GPImage_->Handle() != nullptr) {
      copy = NewGPImage();
      copy->CreateAsCopy(png->GPImage_.get());
    }
    return SetGPImage(std::move(copy));
  }
  inherited::Assign(Source);
}

void TkdPNGImage::AssignTo(TPersistent* Dest) {
  if (auto* png = dynamic_cast<TkdPNGImage*>(Dest)) return png->Assign(this);
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) return bitmap->Assign(GetAsBitmap().get());
  inherited::AssignTo(Dest);
}

bool TkdPNGImage::Empty() const { return Width() < 1 || Height() < 1; }

Integer TkdPNGImage::Width() const {
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return 0;
  REAL width = 0, height = 0;
  CheckGdiPlusStatus(GdiPlus().GdipGetImageDimension(GPImage_->Handle(), &width, &height));
  return Integer(width);
}

Integer TkdPNGImage::Height() const {
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return 0;
  REAL width = 0, height = 0;
  CheckGdiPlusStatus(GdiPlus().GdipGetImageDimension(GPImage_->Handle(), &width, &height));
  return Integer(height);
}

// The size is that of the GDI+ image, so requests to change it are ignored.
void TkdPNGImage::SetWidth(Integer) {}

void TkdPNGImage::SetHeight(Integer) {}

void TkdPNGImage::LoadFromStream(TStream* Stream) {
  // This tests the whole stream, not what is left of it. A stream already at its end gets past it,
  // but CreateFromStream then makes no handle, so the picture still ends up empty.
  if (Stream->Size() == 0) return SetGPImage(nullptr);
  TImagePtr image = NewGPImage();
  image->CreateFromStream(Stream);
  SetGPImage(std::move(image));
}

void TkdPNGImage::SaveToStream(TStream* Stream) {
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return;
  // Encoding goes to memory first, so a failed save throws before a single byte reaches Stream.
  TMemoryStream file;
  CheckGdiPlusStatus(
      GdiPlus().GdipSaveImageToStream(GPImage_->Handle(), CreateStreamAdapter(&file).get(), &PNGEncoderClsid(), nullptr));
  Stream->WriteBuffer(file.Memory(), Integer(file.Size()));
}

std::unique_ptr<TBitmap> TkdPNGImage::GetAsBitmap() {
  auto bitmap = std::make_unique<TBitmap>();
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return bitmap;
  HBITMAP handle = nullptr;
  // The downcast relies on the handle being a bitmap, which TkdGPImage's creating calls produce
  // and a clone preserves.
  CheckGdiPlusStatus(GdiPlus().GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(GPImage_->Handle()), &handle, 0));
  bitmap->SetHandle(handle);
  return bitmap;
}

void TkdPNGImage::AssignBitmap(TBitmap* Bitmap) {
  TImagePtr image = NewGPImage();
  image->CreateFromBitmap(Bitmap);
  SetGPImage(std::move(image));
}

void TkdPNGImage::StretchDrawDC(HDC DC, const TRect& DestRect) {
  StretchDrawDCPart(DC, DestRect, TRect{0, 0, Width(), Height()});
}

void TkdPNGImage::StretchDrawDCPart(HDC DC, const TRect& DestRect, const TRect& SourceRect) {
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return;
  GpGraphics* graphics = nullptr;
  CheckGdiPlusStatus(GdiPlus().GdipCreateFromHDC(DC, &graphics));
  DrawOnGraphics(graphics, DestRect, SourceRect);
  GdiPlus().GdipDeleteGraphics(graphics);
}

void TkdPNGImage::DrawOnGraphics(GpGraphics* Graphics, const TRect& DestRect, const TRect& SourceRect) {
  if (GPImage_ == nullptr || GPImage_->Handle() == nullptr) return;
  REAL sourceWidth = REAL(SourceRect.Width()), sourceHeight = REAL(SourceRect.Height());
  const REAL destWidth = REAL(DestRect.Width()), destHeight = REAL(DestRect.Height());
  // Skips empty rectangles and also reversed ones, whose width or height is negative.
  if (sourceWidth < 1 || sourceHeight < 1 || destWidth < 1 || destHeight < 1) return;
  // When enlarging, one source pixel is left out so that interpolation at the far edge does not
  // run past the last column: 16 pixels drawn 32 wide use 15. A source 1 wide stays 1, since 0
  // would leave nothing to draw. Each axis is decided separately.
  if (destWidth > sourceWidth && sourceWidth > 1) sourceWidth -= 1;
  if (destHeight > sourceHeight && sourceHeight > 1) sourceHeight -= 1;
  CheckGdiPlusStatus(GdiPlus().GdipDrawImageRectRect(Graphics, GPImage_->Handle(), REAL(DestRect.Left),
                                                      REAL(DestRect.Top), destWidth, destHeight,
                                                      REAL(SourceRect.Left), REAL(SourceRect.Top), sourceWidth,
                                                      sourceHeight, UnitPixel, nullptr, nullptr, nullptr));
}

void TkdPNGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  StretchDrawDCPart(ACanvas->Handle(), Rect, TRect{0, 0, Width(), Height()});
}

// --- start-up and shutdown ---

void InitGdiPlusClasses() {
  GdiPlusClassesState& state = ClassesState();
  // Set first, so that when GDI+ is unavailable the return below leaves pictures that work but
  // stay empty, and "png" keeps its earlier registration.
  state.imageClass = TkdGPNullImage::StaticClass();
  if (!IsGdiPlusAvailable()) return;
  if (NoEncoderYet(state.pngEncoder)) FindImageEncoder("image/png", state.pngEncoder);
  state.imageClass = TkdGPImage::StaticClass();
  RegisterClass(TkdPNGImage::StaticClass());
  // Must be read before the registration below, or the search would find TkdPNGImage itself. If
  // several formats use "png", the last one listed is remembered.
  state.previousPng = {};
  for (const TFileFormat& format : TPicture::FileFormats())
    if (format.Extension == "png") state.previousPng = format;
  TPicture::RegisterFileFormat("png", "PNG graphics", TkdPNGImage::StaticClass());
  state.pngRegistered = true;
}

void FinalizeGdiPlusClasses() {
  GdiPlusClassesState& state = ClassesState();
  // False when GDI+ was unavailable at start-up, and after a first pass, so nothing is taken back
  // that was not registered.
  if (state.pngRegistered) {
    TPicture::UnregisterGraphicClass(TkdPNGImage::StaticClass());
    UnRegisterClass(TkdPNGImage::StaticClass());
    if (state.previousPng.GraphicClass != nullptr)
      TPicture::RegisterFileFormat("png", state.previousPng.Description, state.previousPng.GraphicClass);
    state.pngRegistered = false;
  }
  // Images created from here on are null images and no longer ask GDI+ for anything.
  state.imageClass = TkdGPNullImage::StaticClass();
}

// Shutdown goes through UnregisterUnitProc, which runs FinalizeGdiPlusClasses at once and takes it
// off the loader's list, so freeing the loader does not run it a second time.
const Unit kdGDIPlusClassesUnit = {"kdGDIPlusClasses",
                                   [] { GetUnitsLoader().RegisterUnitProcs(InitGdiPlusClasses, FinalizeGdiPlusClasses); },
                                   [] { GetUnitsLoader().UnregisterUnitProc(FinalizeGdiPlusClasses); }};
