// The flat calls nothing in this system draws or converts with: exported so that a binding of
// GDI+'s whole set loads, each answering NotImplemented.
#include "platform/shims/gdiplus/gdiplus.h"

// The second pointer is left unwritten, so the caller's variable keeps its earlier value and the
// status must be tested before the brush is used.
GpStatus GdipCloneBrush(GpBrush*, GpBrush**) { return GpStatus::NotImplemented; }
// Nothing is freed and the pointer is not looked at, so null and a repeated call get the same
// answer. No create or clone call in this file hands out a brush that would need deleting.
GpStatus GdipDeleteBrush(GpBrush*) { return GpStatus::NotImplemented; }
GpStatus GdipGetBrushType(GpBrush*, GpBrushType*) { return GpStatus::NotImplemented; }
// The colour is dropped and no fill is made, so the two colour calls below get no object from here
// to work on.
GpStatus GdipCreateSolidFill(ARGB, GpSolidFill**) { return GpStatus::NotImplemented; }
GpStatus GdipSetSolidFillColor(GpSolidFill*, ARGB) { return GpStatus::NotImplemented; }
GpStatus GdipGetSolidFillColor(GpSolidFill*, ARGB*) { return GpStatus::NotImplemented; }
// The arguments are not checked: a null rectangle gets NotImplemented too, not a status that names
// the bad parameter.
GpStatus GdipCreateLineBrushFromRectI(const GpRect*, ARGB, ARGB, LinearGradientMode, GpWrapMode, GpLineGradient**) { return GpStatus::NotImplemented; }
GpStatus GdipGetLineRectI(GpLineGradient*, GpRect*) { return GpStatus::NotImplemented; }
GpStatus GdipSetLineColors(GpLineGradient*, ARGB, ARGB) { return GpStatus::NotImplemented; }
// Nothing is remembered from GdipSetLineColors, and the caller's array keeps what it held, so a
// set followed by a get does not give the colours back.
GpStatus GdipGetLineColors(GpLineGradient*, ARGB*) { return GpStatus::NotImplemented; }
GpStatus GdipSetLineWrapMode(GpLineGradient*, GpWrapMode) { return GpStatus::NotImplemented; }
GpStatus GdipGetLineWrapMode(GpLineGradient*, GpWrapMode*) { return GpStatus::NotImplemented; }
GpStatus GdipCreateHatchBrush(GpHatchStyle, ARGB, ARGB, GpHatch**) { return GpStatus::NotImplemented; }
GpStatus GdipGetHatchStyle(GpHatch*, GpHatchStyle*) { return GpStatus::NotImplemented; }
GpStatus GdipGetHatchForegroundColor(GpHatch*, ARGB*) { return GpStatus::NotImplemented; }
GpStatus GdipGetHatchBackgroundColor(GpHatch*, ARGB*) { return GpStatus::NotImplemented; }
// No pen comes back from this call, GdipCreatePen2 or GdipClonePen, so a caller that starts with a
// null pen variable still has null afterwards.
GpStatus GdipCreatePen1(ARGB, REAL, GpUnit, GpPen**) { return GpStatus::NotImplemented; }
GpStatus GdipCreatePen2(GpBrush*, REAL, GpUnit, GpPen**) { return GpStatus::NotImplemented; }
GpStatus GdipClonePen(GpPen*, GpPen**) { return GpStatus::NotImplemented; }
GpStatus GdipDeletePen(GpPen*) { return GpStatus::NotImplemented; }
GpStatus GdipGetPenFillType(GpPen*, GpPenType*) { return GpStatus::NotImplemented; }
GpStatus GdipSetPenBrushFill(GpPen*, GpBrush*) { return GpStatus::NotImplemented; }
// The brush pointer stays unwritten, so there is no brush for the caller to own or to delete after
// this call.
GpStatus GdipGetPenBrushFill(GpPen*, GpBrush**) { return GpStatus::NotImplemented; }
GpStatus GdipSetPenColor(GpPen*, ARGB) { return GpStatus::NotImplemented; }
GpStatus GdipGetPenColor(GpPen*, ARGB*) { return GpStatus::NotImplemented; }
GpStatus GdipSetPenMode(GpPen*, GpPenAlignment) { return GpStatus::NotImplemented; }
GpStatus GdipGetPenMode(GpPen*, GpPenAlignment*) { return GpStatus::NotImplemented; }
GpStatus GdipSetPenWidth(GpPen*, REAL) { return GpStatus::NotImplemented; }
// A width given to GdipSetPenWidth is not kept: after setting 2, a read into a variable that holds
// 5 leaves it at 5.
GpStatus GdipGetPenWidth(GpPen*, REAL*) { return GpStatus::NotImplemented; }
// No device context is written, so a caller that goes on despite the status would draw with
// whatever its HDC variable held.
GpStatus GdipGetDC(GpGraphics*, HDC*) { return GpStatus::NotImplemented; }
GpStatus GdipReleaseDC(GpGraphics*, HDC) { return GpStatus::NotImplemented; }
// The target's pixels stay as they were; code that relies on a cleared background has to see the
// status and clear it another way.
GpStatus GdipGraphicsClear(GpGraphics*, ARGB) { return GpStatus::NotImplemented; }
GpStatus GdipDrawLineI(GpGraphics*, GpPen*, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipFillRectangleI(GpGraphics*, GpBrush*, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipDrawArcI(GpGraphics*, GpPen*, INT, INT, INT, INT, REAL, REAL) { return GpStatus::NotImplemented; }
GpStatus GdipDrawBezierI(GpGraphics*, GpPen*, INT, INT, INT, INT, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipDrawRectangleI(GpGraphics*, GpPen*, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipDrawEllipseI(GpGraphics*, GpPen*, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipDrawPieI(GpGraphics*, GpPen*, INT, INT, INT, INT, REAL, REAL) { return GpStatus::NotImplemented; }
// The point array is never read, so a null pointer or a count of 0 makes no difference to the
// answer.
GpStatus GdipDrawPolygonI(GpGraphics*, GpPen*, const GpPoint*, INT) { return GpStatus::NotImplemented; }
GpStatus GdipDrawCurve2I(GpGraphics*, GpPen*, const GpPoint*, INT, REAL) { return GpStatus::NotImplemented; }
GpStatus GdipDrawClosedCurve2I(GpGraphics*, GpPen*, const GpPoint*, INT, REAL) { return GpStatus::NotImplemented; }
GpStatus GdipFillPolygonI(GpGraphics*, GpBrush*, const GpPoint*, INT, GpFillMode) { return GpStatus::NotImplemented; }
GpStatus GdipFillEllipseI(GpGraphics*, GpBrush*, INT, INT, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipFillPieI(GpGraphics*, GpBrush*, INT, INT, INT, INT, REAL, REAL) { return GpStatus::NotImplemented; }
GpStatus GdipFillClosedCurveI(GpGraphics*, GpBrush*, const GpPoint*, INT) { return GpStatus::NotImplemented; }
// The path is not opened, so a missing file and a readable one get the same status; it says
// nothing about the file.
GpStatus GdipCreateBitmapFromFile(const char16_t*, GpBitmap**) { return GpStatus::NotImplemented; }
GpStatus GdipLoadImageFromFile(const char16_t*, GpImage**) { return GpStatus::NotImplemented; }
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP, HPALETTE, GpBitmap**) { return GpStatus::NotImplemented; }
// The size is not written. A caller that allocates from it for GdipGetEncoderParameterList must
// test the status first, or it would allocate from an unset variable.
GpStatus GdipGetEncoderParameterListSize(GpImage*, const CLSID*, UINT*) { return GpStatus::NotImplemented; }
GpStatus GdipGetEncoderParameterList(GpImage*, const CLSID*, UINT, EncoderParameters*) { return GpStatus::NotImplemented; }
GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO*, void*, GpBitmap**) { return GpStatus::NotImplemented; }
// The BitmapData is not filled in, so its fields must not be used to reach pixels, and no lock is
// held that GdipBitmapUnlockBits would have to end.
GpStatus GdipBitmapLockBits(GpBitmap*, const GpRect*, UINT, PixelFormat, BitmapData*) { return GpStatus::NotImplemented; }
GpStatus GdipBitmapUnlockBits(GpBitmap*, BitmapData*) { return GpStatus::NotImplemented; }
// The abort callback is never called and the pointer after it is passed to nobody, so a caller
// must not wait for the callback.
GpStatus GdipDrawImageRectRectI(GpGraphics*, GpImage*, INT, INT, INT, INT, INT, INT, INT, INT, GpUnit, const GpImageAttributes*, DrawImageAbort, void*) { return GpStatus::NotImplemented; }
GpStatus GdipDrawImagePointRect(GpGraphics*, GpImage*, REAL, REAL, REAL, REAL, REAL, REAL, GpUnit) { return GpStatus::NotImplemented; }
GpStatus GdipSetInterpolationMode(GpGraphics*, InterpolationMode) { return GpStatus::NotImplemented; }
// The mode variable is left alone, so saving the mode here and restoring it later works only with
// a variable that was initialised beforehand.
GpStatus GdipGetInterpolationMode(GpGraphics*, InterpolationMode*) { return GpStatus::NotImplemented; }
GpStatus GdipCreateCachedBitmap(GpBitmap*, GpGraphics*, GpCachedBitmap**) { return GpStatus::NotImplemented; }
GpStatus GdipDeleteCachedBitmap(GpCachedBitmap*) { return GpStatus::NotImplemented; }
GpStatus GdipDrawCachedBitmap(GpGraphics*, GpCachedBitmap*, INT, INT) { return GpStatus::NotImplemented; }
GpStatus GdipCreateBitmapFromGraphics(INT, INT, GpGraphics*, GpBitmap**) { return GpStatus::NotImplemented; }
// No graphics object is made for the image, so a caller cannot draw into a bitmap by this route.
GpStatus GdipGetImageGraphicsContext(GpImage*, GpGraphics**) { return GpStatus::NotImplemented; }
GpStatus GdipSetCompositingMode(GpGraphics*, CompositingMode) { return GpStatus::NotImplemented; }
GpStatus GdipGetCompositingMode(GpGraphics*, CompositingMode*) { return GpStatus::NotImplemented; }
GpStatus GdipSetCompositingQuality(GpGraphics*, CompositingQuality) { return GpStatus::NotImplemented; }
GpStatus GdipGetCompositingQuality(GpGraphics*, CompositingQuality*) { return GpStatus::NotImplemented; }
GpStatus GdipSetSmoothingMode(GpGraphics*, SmoothingMode) { return GpStatus::NotImplemented; }
GpStatus GdipGetSmoothingMode(GpGraphics*, SmoothingMode*) { return GpStatus::NotImplemented; }
// The parameter types must match the declaration that the export table takes the address of; a
// changed type here defines another overload and leaves the declared call without a body.
GpStatus GdipCloneBitmapAreaI(INT, INT, INT, INT, PixelFormat, GpBitmap*, GpBitmap**) { return GpStatus::NotImplemented; }
