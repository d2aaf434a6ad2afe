#include "report/text/rp_measuring_canvas.h"

#include <string>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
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

void TrpMeasuringCanvas::UseFont(TFont* Font) {
  if (Font != nullptr) canvas_->SetFont(Font);
  canvas_->TextWidth(std::string());  // selects the font into the handle
}
