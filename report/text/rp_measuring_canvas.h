// The canvas a text is measured on: the printer's when the object given is a printer (lengths in
// its pixels), else a screen-compatible bitmap's made for the measuring and freed with this object.
//
// The text layout (word wrapping, line heights) measures on the layout's canvas instead: the
// printer's when it has a printer's device context (not the display's, which the "Screen" printer
// of a preview without printers has), else a context at the layout's reference resolution
// (LayoutReferencePrinter, 600 pixels per inch, as the printers and the PDF's pictures print), so a
// report breaks its lines and its pages alike with or without a printer: in the preview, the page
// dump, the PDF, the archive and on a 600-dpi printer.
#pragma once

#include <memory>

#include "report/core/types/rp_types.h"

class TBitmap;
class TCanvas;
class TFont;
class TObject;

class TrpMeasuringCanvas {
 public:
  // With RequireDeviceContext, a printer without a device context measures on the bitmap too.
  explicit TrpMeasuringCanvas(TObject* Printer, bool RequireDeviceContext = false);
  ~TrpMeasuringCanvas();
  TrpMeasuringCanvas(const TrpMeasuringCanvas&) = delete;
  TrpMeasuringCanvas& operator=(const TrpMeasuringCanvas&) = delete;

  // The layout's canvas for Printer (above).
  static std::unique_ptr<TrpMeasuringCanvas> ForLayout(TObject* Printer);

  TCanvas* Canvas() const { return canvas_; }
  // utPrinterPixels on a printer or the layout's reference, utScreenPixels on the bitmap.
  TrpUnitType Unit() const { return unit_; }
  // The printer measured on (LayoutReferencePrinter on the reference context), nil on the bitmap:
  // what conversions of this canvas's pixels take.
  TObject* Printer() const { return printer_; }
  // Assigns Font (when given) and selects it into the handle.
  void UseFont(TFont* Font);

 private:
  TrpMeasuringCanvas() = default;

  std::unique_ptr<TBitmap> bitmap_;
  std::unique_ptr<TCanvas> referenceCanvas_;
  TCanvas* canvas_ = nullptr;
  TObject* printer_ = nullptr;
  TrpUnitType unit_ = utScreenPixels;
};
