#include "report/core/types/rp_printer_resolution.h"

#include <utility>

namespace {

TrpPrinterResolutionHook& ResolutionHook() {
  static TrpPrinterResolutionHook hook;
  return hook;
}

}  // namespace

TrpPrinterResolutionHook SetPrinterResolutionHook(TrpPrinterResolutionHook Hook) {
  return std::exchange(ResolutionHook(), std::move(Hook));
}

bool GetPrinterResolution(TObject* Printer, Integer& XPixelsPerInch, Integer& YPixelsPerInch) {
  const TrpPrinterResolutionHook& hook = ResolutionHook();
  if (Printer == nullptr || !hook) return false;
  Integer x = 0, y = 0;
  if (!hook(Printer, x, y) || x <= 0 || y <= 0) return false;
  XPixelsPerInch = x;
  YPixelsPerInch = y;
  return true;
}
