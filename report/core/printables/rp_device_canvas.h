// Canvases that prepare pictures for a device.  TrpDeviceCompatibleCanvas draws off-screen on a
// white bitmap compatible with a reference device and copies the result onto it (CopyToDevice).
// Fonts on such canvases keep their point size for the device's vertical resolution.
#pragma once

#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/metafile.h"

class TFont;

// Keeps Font's point size while its pixels per inch become PixelsPerInch, so that its height in
// pixels is that of the device; nothing when they agree.
void MatchFontResolution(TFont* Font, Integer PixelsPerInch);

class TrpDeviceCompatibleCanvas : public TCanvas {
  PR_CLASS(TrpDeviceCompatibleCanvas, TCanvas)

 public:
  // A Width x Height white bitmap like ReferenceDC's, with Palette (0: the 16-colour system
  // palette) selected and realized.
  TrpDeviceCompatibleCanvas(HDC ReferenceDC, Integer Width, Integer Height, HPALETTE Palette);
  ~TrpDeviceCompatibleCanvas() override;

  // The picture at Rect's corner and size on the reference device, with RasterOp; Palette (when
  // not 0) realized there for the copy.
  void CopyToDevice(const TRect& Rect, HPALETTE Palette, DWORD RasterOp);
  HDC ReferenceDC() const { return referenceDC_; }
  Integer Width() const { return width_; }
  Integer Height() const { return height_; }

 protected:
  void CreateHandle() override;
  void Changing() override;

 private:
  void UpdateFontResolution();

  HDC referenceDC_;
  HDC memoryDC_;
  HBITMAP bitmap_;
  HGDIOBJ previousBitmap_;
  Integer width_;
  Integer height_;
  HPALETTE previousPalette_;
  bool paletteSelected_ = false;
};

// A metafile canvas whose fonts keep their point size for the reference device's resolution.
class TrpMetaFileCanvas : public TMetafileCanvas {
  PR_CLASS(TrpMetaFileCanvas, TMetafileCanvas)

 public:
  TrpMetaFileCanvas(TMetafile* Metafile, HDC ReferenceDC);
  Integer XPixelsPerInch() const { return xPixelsPerInch_; }
  Integer YPixelsPerInch() const { return yPixelsPerInch_; }

 protected:
  void CreateHandle() override;
  void Changing() override;

 private:
  Integer xPixelsPerInch_;
  Integer yPixelsPerInch_;
};

// The text layout's reference context where no printer measures (rp_printer_resolution.h,
// kLayoutPixelsPerInch): fonts keep their point sizes at its resolution, as on a printer, so a text
// measured here is as wide as the layout found it.
class TrpReferenceCanvas : public TCanvas {
 public:
  TrpReferenceCanvas();
  ~TrpReferenceCanvas() override;

 protected:
  void Changing() override;
};
