/*
 * Turns one draw command into a bitmap by either of two routes. The first passes the command to an
 * installed hook, which must be set beforehand. The second needs no hook: it asks the command to
 * draw itself through a canvas on a memory context of the wanted resolution. In both cases the
 * caller owns the result.
 */
#include "report/output/draw_commands/rp_command_bitmap.h"

#include <algorithm>
#include <utility>

#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/resolution_dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/draw_commands/rp_resolution_drawing.h"

namespace {

// The hook lives inside the function, so it is constructed on first use and may be installed
// during another unit's static initialization.
TrpCommandBitmapHook& CommandBitmapHook() {
  static TrpCommandBitmapHook hook;
  return hook;
}

// Thousandths of a millimetre as whole pixels at Dpi, never below one.
Integer PixelsAt(Integer MMThousandths, Integer Dpi) {
  // 25400 thousandths at 300 dpi give 300 pixels; 10 thousandths give 0.12, which rounds to 0 and
  // is raised to 1. Multiplying as double keeps a large length from overflowing Integer.
  return std::max<Integer>(1, static_cast<Integer>(Round(static_cast<double>(MMThousandths) * Dpi / 25400.0)));
}

}  // namespace

TrpCommandBitmapHook SetCommandBitmapHook(TrpCommandBitmapHook Hook) {
  return std::exchange(CommandBitmapHook(), std::move(Hook));
}

std::unique_ptr<TBitmap> DrawCommandToBitmap(TrpDrawCommand* Command, Integer ZoomPercent, TColor BackgroundColor) {
  const TrpCommandBitmapHook& hook = CommandBitmapHook();
  if (!hook) throw EPrintError("No screen device draws " + Command->ClassName());
  return hook(Command, ZoomPercent, BackgroundColor);
}

std::unique_ptr<TBitmap> DrawCommandAtResolution(TrpDrawCommand* Command, Integer Dpi, TColor BackgroundColor,
                                                 IrpModuleShapes* Modules, gdi::TextCapture* Texts) {
  auto* drawing = dynamic_cast<IrpResolutionDrawing*>(Command);
  if (drawing == nullptr) return nullptr;
  const TRect whole(0, 0, PixelsAt(Command->Width(), Dpi), PixelsAt(Command->Height(), Dpi));
  // A 32-bit DIB section: the bitmap made of it is the picture a device places as it is, with no
  // conversion (and no copy) on its way to the device.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = whole.Right;
  // A positive height makes the rows run bottom-up in memory.
  info.bmiHeader.biHeight = whole.Bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP pixels = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateResolutionDC(Dpi, Dpi);
  HGDIOBJ old = SelectObject(dc, pixels);
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    if (Texts != nullptr) gdi::SetTextCapture(dc, Texts);
    // Declared after the canvas, so it runs before the canvas is destroyed, also when drawing
    // raises. The canvas lets go of the context first, then the bitmap is selected out, and only
    // then is the context deleted.
    const ScopeExit release([&] {
      if (Texts != nullptr) gdi::SetTextCapture(dc, nullptr);
      canvas.SetHandle(nullptr);
      SelectObject(dc, old);
      DeleteDC(dc);
    });
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(BackgroundColor);
    canvas.FillRect(whole);
    if (Modules == nullptr) {
      drawing->DrawAtResolution(&canvas, whole, TPoint(Dpi, Dpi));
    } else {
      drawing->DrawWithModuleShapes(&canvas, whole, TPoint(Dpi, Dpi), Modules);
    }
  }
  auto bitmap = std::make_unique<TBitmap>();
  // Handed over after the block has ended, because GDI can't select a bitmap into a second context
  // while the first still holds it.
  bitmap->SetHandle(pixels);
  return bitmap;
}
