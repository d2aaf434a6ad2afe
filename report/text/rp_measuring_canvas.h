// The canvas a text is measured on: the printer's when the object given is a printer (lengths in
// its pixels), else a screen-compatible bitmap's made for the measuring and freed with this object.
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

  TCanvas* Canvas() const { return canvas_; }
  // utPrinterPixels on a printer, utScreenPixels on the bitmap.
  TrpUnitType Unit() const { return unit_; }
  // The printer measured on, nil on the bitmap.
  TObject* Printer() const { return printer_; }
  // Assigns Font (when given) and selects it into the handle.
  void UseFont(TFont* Font);

 private:
  std::unique_ptr<TBitmap> bitmap_;
  TCanvas* canvas_ = nullptr;
  TObject* printer_ = nullptr;
  TrpUnitType unit_ = utScreenPixels;
};
