/*
 * Draws a bar code command through a caller's body function, which starts inside the border's left
 * and top lines, with the border painted after it. The printer path draws directly at the
 * printer's own resolution. The screen path stretches a metafile into place instead;
 * RecordBarCodeMetafile makes such a picture by running DrawWholeBarCode on a recording canvas.
 * Both routes take the border offset from the resolution of the canvas being drawn on.
 */
#include "report/components/barcode/rp_barcode_devices.h"

#include "platform/core/numbers/float_math.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/user/painting/window_dc.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/output/draw_commands/rp_draw_routines.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/devices/screen/rp_screen_device.h"

namespace {

Integer BarCodeDeviceRound(double Value) { return static_cast<Integer>(Round(Value)); }

TRect BarCodeInsideBorder(const TRect& Rect, const TrpBorder* Border, TPoint Resolution) {
  const TPoint offset = BarCodeBorderOffset(Border, Resolution);
  // Only the top-left corner moves. A body that fills the rectangle therefore reaches under the
  // right and bottom border lines, which are drawn later.
  return TRect(Rect.Left + offset.X, Rect.Top + offset.Y, Rect.Right, Rect.Bottom);
}

}  // namespace

TPoint BarCodeBorderOffset(const TrpBorder* Border, TPoint Resolution) {
  if (Border == nullptr || !Border->Visible()) return {};
  const TrpBorderPositions sides = Border->BorderPositions();
  const double weight = Border->Weight();
  // A weight of 3 at 600 pixels per inch moves the symbol by 600 x 3 / 72 = 25 pixels. Each axis
  // uses its own resolution, since the two may differ.
  return TPoint(sides.Contains(bpLeft) ? BarCodeDeviceRound(Resolution.X * weight / 72) : 0,
                sides.Contains(bpTop) ? BarCodeDeviceRound(Resolution.Y * weight / 72) : 0);
}

void DrawBarCodeOnPrinter(TrpDevice* Device, TrpDrawCommand* Command, const TrpBarCodeBody& Body) {
  auto* device = static_cast<TrpPrinterDevice*>(Device);
  // Has to run first, because the rectangle it computes is read below for both the body and the
  // border.
  device->CalcDrawRect(Command);
  if (auto* printer = dynamic_cast<TrpCustomPrinter*>(device->Printer())) {
    TPoint resolution;
    printer->GetPixelsPerInch(resolution.X, resolution.Y);
    Body(printer->GetCanvas(), BarCodeInsideBorder(Command->GetDrawRect(), Command->Border(), resolution), resolution);
  }
  device->DrawBorder(Command, Command->GetDrawRect());
}

void DrawWholeBarCode(TCanvas* Canvas, const TRect& Whole, TPoint Resolution, const TrpDrawCommand* Command, bool Fill,
                      unsigned Background, const TrpBarCodeBody& Body) {
  if (Fill) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(static_cast<TColor>(Background));
    Canvas->FillRect(Whole);
  }
  Body(Canvas, BarCodeInsideBorder(Whole, Command->Border(), Resolution), Resolution);
  if (Command->Border()->Visible()) TrpBorder::DrawBorder(Canvas, Whole, Command->Border());
}

void DrawBarCodeOnScreen(TrpDevice* Device, TrpDrawCommand* Command, TMetafile* Picture) {
  auto* screen = static_cast<TrpScreenDevice*>(Device);
  screen->CalcDrawRect(Command);
  screen->Canvas()->StretchDraw(Command->GetDrawRect(), Picture);
}

std::unique_ptr<TMetafile> RecordBarCodeMetafile(const TrpDrawCommand* Command, bool Fill, unsigned Background,
                                                  const TrpBarCodeBody& Body) {
  TrpPrinter printer;
  printer.SetPrinterName(kScreenPrinterName);
  HDC reference = printer.GetDeviceContext();
  // Remembers where the context came from: one taken with GetDC must be released below, the
  // printer's own must not.
  const bool desktop = reference == nullptr;
  if (desktop) reference = GetDC(nullptr);
  const TPoint resolution(GetDeviceCaps(reference, LOGPIXELSX), GetDeviceCaps(reference, LOGPIXELSY));
  const TRect whole(0, 0, BarCodeDeviceRound(static_cast<double>(MMThousandthsToInches(Command->Width())) * resolution.X),
                    BarCodeDeviceRound(static_cast<double>(MMThousandthsToInches(Command->Height())) * resolution.Y));
  auto metafile = std::make_unique<TMetafile>();
  metafile->SetWidth(whole.Right);
  metafile->SetHeight(whole.Bottom);
  {
    // The inner block ends the canvas's life while its reference context is still held and before
    // the metafile is handed out.
    TrpMetaFileCanvas canvas(metafile.get(), reference);
    DrawWholeBarCode(&canvas, whole, resolution, Command, Fill, Background, Body);
  }
  if (desktop) ReleaseDC(nullptr, reference);
  return metafile;
}
