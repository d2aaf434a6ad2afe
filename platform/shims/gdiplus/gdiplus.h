// GDI+, the flat calls the system's picture classes use: start-up and shutdown, its allocator, a
// graphics object on a device context, images loaded from a COM stream, their raw format and size,
// and drawing an image into a rectangle.
//
// Images are decoded when loaded, through the drawing layer's codecs (BMP, icons, PNG, JPEG, the
// first frame of a GIF) within its decode limits (docs/platform-image-codecs.md).  The raw format
// comes from the data's signature; TIFF, EMF and WMF are recognised but have no decoder here:
// they load with their format, report 0 x 0 and draw nothing.  Drawing is antialiased (bilinear
// over cairo), blended by the image's alpha, to whole pixels: the rectangle's edges are rounded.
//
// Bitmaps made over the caller's pixels (GdipCreateBitmapFromScan0) keep reading those pixels: the
// caller keeps them alive until the bitmap is disposed, as GDI+ asks.  Clones own their pixels.
// Encoders: PNG, BMP (32 bits) and JPEG (quality 75), listed as GDI+'s codec records.
//
// Every call except GdipAlloc and GdipFree answers GdiplusNotInitialized while no start-up is in
// force.  Start-ups are counted; each token is shut down once.  The flat calls declared at the end
// (brushes, pens, shapes, cached bitmaps, ...) are exported by the library image so that a binding
// of the whole set loads; nothing here draws with them, and each answers NotImplemented.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/shims/gdiplus/global_stream.h"
#include "platform/shims/ole/ole_types.h"

using REAL = float;
using INT = std::int32_t;
using CLSID = GUID;

enum class GpStatus : int {
  Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, ObjectBusy = 4, InsufficientBuffer = 5,
  NotImplemented = 6, Win32Error = 7, WrongState = 8, Aborted = 9, FileNotFound = 10, ValueOverflow = 11,
  AccessDenied = 12, UnknownImageFormat = 13, FontFamilyNotFound = 14, FontStyleNotFound = 15,
  NotTrueTypeFont = 16, UnsupportedGdiplusVersion = 17, GdiplusNotInitialized = 18,
};

// The raw formats, {B96B3CA9..B5-0728-11D3-9D7B-0000F81EF32E}.
inline constexpr GUID ImageFormatUndefined{0xB96B3CA9, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatMemoryBMP{0xB96B3CAA, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatBMP{0xB96B3CAB, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatEMF{0xB96B3CAC, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatWMF{0xB96B3CAD, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatJPEG{0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatPNG{0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatGIF{0xB96B3CB0, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatTIFF{0xB96B3CB1, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatEXIF{0xB96B3CB2, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatIcon{0xB96B3CB5, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

using NotificationHookProc = GpStatus (*)(ULONG_PTR* token);
using NotificationUnhookProc = void (*)(ULONG_PTR token);

struct GdiplusStartupInput {
  std::uint32_t GdiplusVersion = 1;   // only 1
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = 0;
  BOOL SuppressExternalCodecs = 0;
};

// Filled when the background thread is suppressed: the caller would call the hooks around its
// message loop.  There is no background thread here; the hooks do nothing.
struct GdiplusStartupOutput {
  NotificationHookProc NotificationHook;
  NotificationUnhookProc NotificationUnhook;
};

struct GpGraphics;
// The handles of images; their content is the layer's own.  Every image this layer makes is a
// bitmap, so a GpImage* from it may be taken as a GpBitmap*.
struct GpImage {
  virtual ~GpImage() = default;
};
struct GpBitmap : GpImage {};
struct GpBrush;
struct GpSolidFill;
struct GpLineGradient;
struct GpHatch;
struct GpPen;
struct GpCachedBitmap;
struct GpImageAttributes;

using ARGB = std::uint32_t;
using PixelFormat = INT;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x22009, PixelFormat32bppARGB = 0x26200A,
                             PixelFormat32bppPARGB = 0xE200B;
using GpUnit = INT;
inline constexpr GpUnit UnitPixel = 2;
using GpBrushType = INT;
using GpWrapMode = INT;
using GpHatchStyle = INT;
using GpPenType = INT;
using GpPenAlignment = INT;
using GpFillMode = INT;
using LinearGradientMode = INT;
using InterpolationMode = INT;
using CompositingMode = INT;
using CompositingQuality = INT;
using SmoothingMode = INT;
using DrawImageAbort = BOOL (*)(void* data);

struct GpRect {
  INT X, Y, Width, Height;
};
struct GpPoint {
  INT X, Y;
};
struct BitmapData {
  UINT Width, Height;
  INT Stride;
  PixelFormat Format;
  void* Scan0;
  std::uintptr_t Reserved;
};
struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};
struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};
// One installed codec.  The texts are UTF-16, zero-terminated, stored in the caller's buffer after
// the records.
struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const char16_t* CodecName;
  const char16_t* DllName;
  const char16_t* FormatDescription;
  const char16_t* FilenameExtension;
  const char16_t* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

// The encoders, {557CF40x-1A04-11D3-9A73-0000F81EF32E}.
inline constexpr CLSID EncoderClsidBMP{0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID EncoderClsidJPEG{0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr CLSID EncoderClsidPNG{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// InvalidParameter without a token or input, or with the background thread suppressed and no
// output; UnsupportedGdiplusVersion for a version other than 1.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the start-up of that token; unknown tokens are ignored.
void GdiplusShutdown(ULONG_PTR token);

void* GdipAlloc(std::size_t size);
void GdipFree(void* pointer);

// InvalidParameter for a context the drawing layer does not know or no `graphics`.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// Draws the image stretched into (x, y, width, height); nothing (and Ok) for an empty rectangle;
// NotImplemented for an image without a decoder (TIFF, EMF, WMF).
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);

// Reads the stream whole, from its start.  UnknownImageFormat for data of no known signature,
// GenericError for data that a decoder refuses; *image stays null on failure.
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);
// The same: there is no colour management here.
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipDisposeImage(GpImage* image);

// --- bitmaps ---

// The same as loading an image: every image here is a bitmap.
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
// A bitmap over the caller's rows (not copied; `stride` bytes apart, top-down for a positive
// stride) in the 32-bit formats RGB (opaque), ARGB (straight alpha) and PARGB (premultiplied
// alpha).  InvalidParameter for another format, no pixels, a side below 1 or a stride shorter than
// a row.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
// A new 32-bit DIB section of the bitmap's pixels: straight alpha kept when `background` is fully
// transparent, else the pixels blended over the background colour (opaque).
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background);
GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
// A copy that owns its pixels.
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);

// --- drawing ---

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
// The source rectangle (pixels only: `srcUnit` UnitPixel, no attributes, no abort callback), cut to
// the picture and rounded to whole pixels, stretched into the target rectangle as GdipDrawImageRect
// draws.  Nothing (and Ok) for an empty source or target.
GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                               REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                               const GpImageAttributes* attributes, DrawImageAbort callback, void* callbackData);

// --- encoders ---

GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size);
// InvalidParameter unless `numEncoders` and `size` are those GdipGetImageEncodersSize answers.
GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
// Encodes the image with the encoder `clsid` and writes the file at the stream's position.
// FileNotFound for an encoder that is not installed, Win32Error when the stream takes less.
GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsid, const EncoderParameters* params);

// --- exported, NotImplemented here (gdiplus_unimplemented.cpp) ---

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type);
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                      GpWrapMode wrapMode, GpLineGradient** lineGradient);
GpStatus GdipGetLineRectI(GpLineGradient* brush, GpRect* rect);
GpStatus GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2);
GpStatus GdipGetLineColors(GpLineGradient* brush, ARGB* colors);
GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapMode);
GpStatus GdipGetLineWrapMode(GpLineGradient* brush, GpWrapMode* wrapMode);
GpStatus GdipCreateHatchBrush(GpHatchStyle hatchStyle, ARGB foreColor, ARGB backColor, GpHatch** brush);
GpStatus GdipGetHatchStyle(GpHatch* brush, GpHatchStyle* hatchStyle);
GpStatus GdipGetHatchForegroundColor(GpHatch* brush, ARGB* foreColor);
GpStatus GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backColor);
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
GpStatus GdipClonePen(GpPen* pen, GpPen** clonePen);
GpStatus GdipDeletePen(GpPen* pen);
GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type);
GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
GpStatus GdipGetPenBrushFill(GpPen* pen, GpBrush** brush);
GpStatus GdipSetPenColor(GpPen* pen, ARGB argb);
GpStatus GdipGetPenColor(GpPen* pen, ARGB* argb);
GpStatus GdipSetPenMode(GpPen* pen, GpPenAlignment penMode);
GpStatus GdipGetPenMode(GpPen* pen, GpPenAlignment* penMode);
GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);
GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc);
GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc);
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle);
GpStatus GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                         INT y4);
GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle);
GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension);
GpStatus GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension);
GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle);
GpStatus GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count);
GpStatus GdipCreateBitmapFromFile(const char16_t* filename, GpBitmap** bitmap);
GpStatus GdipLoadImageFromFile(const char16_t* filename, GpImage** image);
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** bitmap);
GpStatus GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size);
GpStatus GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size, EncoderParameters* buffer);
GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData, GpBitmap** bitmap);
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* lockedBitmapData);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData);
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth, INT dstheight,
                                INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                const GpImageAttributes* attributes, DrawImageAbort callback, void* callbackData);
GpStatus GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                REAL srcwidth, REAL srcheight, GpUnit srcUnit);
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode interpolationMode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* interpolationMode);
GpStatus GdipCreateCachedBitmap(GpBitmap* bitmap, GpGraphics* graphics, GpCachedBitmap** cachedBitmap);
GpStatus GdipDeleteCachedBitmap(GpCachedBitmap* cachedBitmap);
GpStatus GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cachedBitmap, INT x, INT y);
GpStatus GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode compositingMode);
GpStatus GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* compositingMode);
GpStatus GdipSetCompositingQuality(GpGraphics* graphics, CompositingQuality compositingQuality);
GpStatus GdipGetCompositingQuality(GpGraphics* graphics, CompositingQuality* compositingQuality);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode smoothingMode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* smoothingMode);
GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* srcBitmap,
                              GpBitmap** dstBitmap);

// The 91 flat calls the library "GDIPLUS.DLL" exports (library_registry.h), in the order the
// control library binds them; X(name) for each.
#define GDIPLUS_FLAT_API(X) X(GdipAlloc) X(GdipFree) X(GdiplusStartup) X(GdiplusShutdown) X(GdipCloneBrush) \
  X(GdipDeleteBrush) X(GdipGetBrushType) X(GdipCreateSolidFill) X(GdipSetSolidFillColor) X(GdipGetSolidFillColor) \
  X(GdipCreateLineBrushFromRectI) X(GdipGetLineRectI) X(GdipSetLineColors) X(GdipGetLineColors) \
  X(GdipSetLineWrapMode) X(GdipGetLineWrapMode) X(GdipCreateHatchBrush) X(GdipGetHatchStyle) \
  X(GdipGetHatchForegroundColor) X(GdipGetHatchBackgroundColor) X(GdipCreatePen1) X(GdipCreatePen2) X(GdipClonePen) \
  X(GdipDeletePen) X(GdipGetPenFillType) X(GdipSetPenBrushFill) X(GdipGetPenBrushFill) X(GdipSetPenColor) \
  X(GdipGetPenColor) X(GdipSetPenMode) X(GdipGetPenMode) X(GdipSetPenWidth) X(GdipGetPenWidth) X(GdipCreateFromHDC) \
  X(GdipDeleteGraphics) X(GdipGetDC) X(GdipReleaseDC) X(GdipGraphicsClear) X(GdipDrawLineI) X(GdipFillRectangleI) \
  X(GdipDrawArcI) X(GdipDrawBezierI) X(GdipDrawRectangleI) X(GdipDrawEllipseI) X(GdipDrawPieI) X(GdipDrawPolygonI) \
  X(GdipDrawCurve2I) X(GdipDrawClosedCurve2I) X(GdipFillPolygonI) X(GdipFillEllipseI) X(GdipFillPieI) \
  X(GdipFillClosedCurveI) X(GdipLoadImageFromStream) X(GdipCreateBitmapFromFile) X(GdipCreateBitmapFromStream) \
  X(GdipCreateBitmapFromStreamICM) X(GdipCreateHBITMAPFromBitmap) X(GdipLoadImageFromFile) X(GdipGetImageDimension) \
  X(GdipDrawImageRectI) X(GdipDisposeImage) X(GdipGetImageEncodersSize) X(GdipGetImageEncoders) \
  X(GdipSaveImageToStream) X(GdipCreateBitmapFromHBITMAP) X(GdipGetEncoderParameterListSize) \
  X(GdipGetEncoderParameterList) X(GdipCreateBitmapFromGdiDib) X(GdipCreateBitmapFromScan0) X(GdipBitmapLockBits) \
  X(GdipBitmapUnlockBits) X(GdipDrawImageRectRectI) X(GdipDrawImageRectRect) X(GdipDrawImagePointRect) \
  X(GdipCloneImage) X(GdipSetInterpolationMode) X(GdipGetInterpolationMode) X(GdipCreateCachedBitmap) \
  X(GdipDeleteCachedBitmap) X(GdipDrawCachedBitmap) X(GdipCreateBitmapFromGraphics) X(GdipGetImageGraphicsContext) \
  X(GdipGetImageWidth) X(GdipGetImageHeight) X(GdipSetCompositingMode) X(GdipGetCompositingMode) \
  X(GdipSetCompositingQuality) X(GdipGetCompositingQuality) X(GdipSetSmoothingMode) X(GdipGetSmoothingMode) \
  X(GdipCloneBitmapAreaI)
