/*
 * Puts owning C++ objects around the flat GDI+ functions and starts and stops the library with the
 * program. Each constructor asks GDI+ for a native object, each destructor gives it back, and the
 * calls between them pass their status through Keep. Nothing throws on a GDI+ error: a failed
 * constructor leaves native_ null, and later calls on it merely fail with a status. GDI+ must be
 * running for as long as such objects exist, which GdiplusUnit arranges.
 */
#include "grid/foundation/markup/gdiplus_wrapper.h"

#include <new>

namespace {

// Filled in by GdiplusStartup and handed back to GdiplusShutdown; 0 outside that span.
ULONG_PTR gdiplusToken = 0;

struct TKnownFormat {
  const GUID* format;
  TImageFormatKind kind;
};

// GetFormat compares against these one by one. The identifiers are distinct, so the order does not
// matter, and a format missing here is answered as Undefined.
constexpr TKnownFormat kFormats[] = {
    {&ImageFormatMemoryBMP, TImageFormatKind::MemoryBMP}, {&ImageFormatBMP, TImageFormatKind::BMP},
    {&ImageFormatEMF, TImageFormatKind::EMF},             {&ImageFormatWMF, TImageFormatKind::WMF},
    {&ImageFormatJPEG, TImageFormatKind::JPEG},           {&ImageFormatPNG, TImageFormatKind::PNG},
    {&ImageFormatGIF, TImageFormatKind::GIF},             {&ImageFormatTIFF, TImageFormatKind::TIFF},
    {&ImageFormatEXIF, TImageFormatKind::EXIF},           {&ImageFormatIcon, TImageFormatKind::Icon},
};

}  // namespace

void* TGdiplusBase::operator new(std::size_t size) {
  // GdipAlloc reports failure with null, but a plain operator new must throw, or the constructor
  // would run on a null pointer.
  if (void* memory = GdipAlloc(size)) return memory;
  throw std::bad_alloc();
}

void TGdiplusBase::operator delete(void* pointer) { GdipFree(pointer); }

TGPGraphics::TGPGraphics(HDC DC) { Keep(GdipCreateFromHDC(DC, &native_)); }

TGPGraphics::~TGPGraphics() {
  if (native_ != nullptr) GdipDeleteGraphics(native_);
}

// Only failures are recorded, so a later Ok does not wipe out an earlier error: after
// InvalidParameter and then Ok, LastStatus still answers InvalidParameter.
GpStatus TGPGraphics::Keep(GpStatus status) {
  if (status != GpStatus::Ok) lastStatus_ = status;
  return status;
}

GpStatus TGPGraphics::DrawImage(TGPImage* Image, Integer X, Integer Y, Integer Width, Integer Height) {
  // A null Image is passed on as a null native pointer, so GDI+ refuses it with a status and
  // nothing is dereferenced here.
  return Keep(GdipDrawImageRect(native_, Image != nullptr ? Image->Native() : nullptr, REAL(X), REAL(Y), REAL(Width),
                                REAL(Height)));
}

TGPImage::TGPImage(IStream* Stream, bool UseEmbeddedColorManagement) {
  Keep(UseEmbeddedColorManagement ? GdipLoadImageFromStreamICM(Stream, &native_)
                                  : GdipLoadImageFromStream(Stream, &native_));
}

TGPImage::~TGPImage() {
  if (native_ != nullptr) GdipDisposeImage(native_);
}

GpStatus TGPImage::Keep(GpStatus status) {
  if (status != GpStatus::Ok) lastStatus_ = status;
  return status;
}

TImageFormatKind TGPImage::GetFormat() {
  GUID format{};
  if (Keep(GdipGetImageRawFormat(native_, &format)) != GpStatus::Ok) return TImageFormatKind::Undefined;
  for (const TKnownFormat& known : kFormats)
    if (*known.format == format) return known.kind;
  return TImageFormatKind::Undefined;
}

UINT TGPImage::GetWidth() {
  // Starts at 0 so that a failed call, for instance on an image that never loaded, gives a size of
  // 0 and not an undefined value.
  UINT width = 0;
  Keep(GdipGetImageWidth(native_, &width));
  return width;
}

UINT TGPImage::GetHeight() {
  UINT height = 0;
  Keep(GdipGetImageHeight(native_, &height));
  return height;
}

namespace ZazIZIZ {

void StartGdiplus() {
  GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.SuppressBackgroundThread = TRUE;
  input.SuppressExternalCodecs = FALSE;
  // GDI+ requires this structure whenever the background thread is suppressed; without suppression
  // it could be null.
  GdiplusStartupOutput output{};
  GdiplusStartup(&gdiplusToken, &input, &output);
}

void StopGdiplus() {
  // Native GDI+ objects have to be deleted before this call.
  GdiplusShutdown(gdiplusToken);
  gdiplusToken = 0;
}

const Unit GdiplusUnit{"ZazIZIZ", StartGdiplus, StopGdiplus};

}  // namespace ZazIZIZ
