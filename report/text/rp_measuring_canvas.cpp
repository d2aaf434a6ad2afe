#include "report/text/rp_measuring_canvas.h"

#include <string>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/types/rp_printer_resolution.h"
#include "report/output/printer/rp_printer.h"

TrpMeasuringCanvas::TrpMeasuringCanvas(TObject* Printer, bool RequireDeviceContext) {
  auto* printer = dynamic_cast<TrpCustomPrinter*>(Printer);
  if (printer != nullptr && (!RequireDeviceContext || printer->GetDeviceContext() != nullptr)) {
    canvas_ = printer->GetCanvas();
    printer_ = Printer;
    unit_ = utPrinterPixels;
  } else {
    bitmap_ = std::make_unique<TBitmap>();
    canvas_ = bitmap_->Canvas();
  }
}

TrpMeasuringCanvas::~TrpMeasuringCanvas() = default;

std::unique_ptr<TrpMeasuringCanvas> TrpMeasuringCanvas::ForLayout(TObject* Printer) {
  // The display's context (the "Screen" printer of a preview without printers) prints nothing:
  // the layout is the reference's, as the dump, the PDF and a 600-dpi printer lay it out.
  auto* printer = dynamic_cast<TrpCustomPrinter*>(Printer);
  if (printer != nullptr && printer->GetDeviceContext() != nullptr && !printer->HasScreenContext())
    return std::make_unique<TrpMeasuringCanvas>(Printer, true);
  std::unique_ptr<TrpMeasuringCanvas> measuring(new TrpMeasuringCanvas());
  measuring->referenceCanvas_ = std::make_unique<TrpReferenceCanvas>();
  measuring->canvas_ = measuring->referenceCanvas_.get();
  measuring->printer_ = LayoutReferencePrinter();
  measuring->unit_ = utPrinterPixels;
  return measuring;
}

void TrpMeasuringCanvas::UseFont(TFont* Font) {
  if (Font != nullptr) canvas_->SetFont(Font);
  if (referenceCanvas_ != nullptr) MatchFontResolution(canvas_->Font(), kLayoutPixelsPerInch);
  canvas_->TextWidth(std::string());  // selects the font into the handle
}
