#include "report/core/printables/rp_device_canvas.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/resolution_dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/palette.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/font.h"
#include "report/core/types/rp_printer_resolution.h"

PR_IMPLEMENT_CLASS(TrpDeviceCompatibleCanvas)

void MatchFontResolution(TFont* Font, Integer PixelsPerInch) {
  if (PixelsPerInch <= 0 || Font->PixelsPerInch() == PixelsPerInch) return;
  const Integer Size = Font->Size();
  Font->SetPixelsPerInch(PixelsPerInch);
  Font->SetSize(Size);
}

TrpDeviceCompatibleCanvas::TrpDeviceCompatibleCanvas(HDC ReferenceDC, Integer Width, Integer Height,
                                                     HPALETTE Palette)
    : referenceDC_(ReferenceDC),
      memoryDC_(CreateCompatibleDC(ReferenceDC)),
      bitmap_(CreateCompatibleBitmap(ReferenceDC, Width, Height)),
      width_(Width),
      height_(Height) {
  previousBitmap_ = SelectObject(memoryDC_, bitmap_);
  HPALETTE Selected = Palette ? Palette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  previousPalette_ = SelectPalette(memoryDC_, Selected, false);
  RealizePalette(memoryDC_);
  paletteSelected_ = true;
  PatBlt(memoryDC_, 0, 0, Width, Height, WHITENESS);
  SetMapMode(memoryDC_, MM_TEXT);
}

TrpDeviceCompatibleCanvas::~TrpDeviceCompatibleCanvas() {
  if (paletteSelected_) SelectPalette(memoryDC_, previousPalette_, false);
  SetHandle(nullptr);
  SelectObject(memoryDC_, previousBitmap_);
  DeleteObject(bitmap_);
  DeleteDC(memoryDC_);
}

void TrpDeviceCompatibleCanvas::UpdateFontResolution() {
  MatchFontResolution(Font(), GetDeviceCaps(referenceDC_, LOGPIXELSY));
}

void TrpDeviceCompatibleCanvas::CreateHandle() {
  UpdateFontResolution();
  SetHandle(memoryDC_);
}

void TrpDeviceCompatibleCanvas::Changing() {
  TCanvas::Changing();
  UpdateFontResolution();
}

void TrpDeviceCompatibleCanvas::CopyToDevice(const TRect& Rect, HPALETTE Palette, DWORD RasterOp) {
  HPALETTE Previous = nullptr;
  if (Palette) {
    Previous = SelectPalette(referenceDC_, Palette, false);
    RealizePalette(referenceDC_);
  }
  BitBlt(referenceDC_, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), memoryDC_, 0, 0, RasterOp);
  if (Previous) SelectPalette(referenceDC_, Previous, false);
}

PR_IMPLEMENT_CLASS(TrpMetaFileCanvas)

namespace {

Integer ReferencePixelsPerInch(HDC ReferenceDC, int Index) { return GetDeviceCaps(ReferenceDC, Index); }

}  // namespace

TrpMetaFileCanvas::TrpMetaFileCanvas(TMetafile* Metafile, HDC ReferenceDC)
    : TMetafileCanvas(Metafile, ReferenceDC, Metafile->CreatedBy(), Metafile->Description()),
      xPixelsPerInch_(ReferencePixelsPerInch(ReferenceDC, LOGPIXELSX)),
      yPixelsPerInch_(ReferencePixelsPerInch(ReferenceDC, LOGPIXELSY)) {
  MatchFontResolution(Font(), yPixelsPerInch_);
}

void TrpMetaFileCanvas::CreateHandle() { MatchFontResolution(Font(), yPixelsPerInch_); }

void TrpMetaFileCanvas::Changing() {
  TCanvas::Changing();
  MatchFontResolution(Font(), yPixelsPerInch_);
}

TrpReferenceCanvas::TrpReferenceCanvas() { SetHandle(CreateResolutionDC(kLayoutPixelsPerInch, kLayoutPixelsPerInch)); }

TrpReferenceCanvas::~TrpReferenceCanvas() {
  HDC dc = Handle();
  SetHandle(nullptr);
  DeleteDC(dc);
}

void TrpReferenceCanvas::Changing() {
  TCanvas::Changing();
  MatchFontResolution(Font(), kLayoutPixelsPerInch);
}
