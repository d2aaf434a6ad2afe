/*
 * Answers a printer's resolution from the layout's reference object or, for other objects, from
 * the installed hook. The hook lives in a function-local static, so it can be set at any point of
 * start-up.
 */
#include "report/core/types/rp_printer_resolution.h"

#include <utility>

#include "platform/classes/components/object.h"

namespace {

TrpPrinterResolutionHook& ResolutionHook() {
  static TrpPrinterResolutionHook hook;
  return hook;
}

}  // namespace

TrpPrinterResolutionHook SetPrinterResolutionHook(TrpPrinterResolutionHook Hook) {
  return std::exchange(ResolutionHook(), std::move(Hook));
}

TObject* LayoutReferencePrinter() {
  static TObject reference;
  return &reference;
}

bool GetPrinterResolution(TObject* Printer, Integer& XPixelsPerInch, Integer& YPixelsPerInch) {
  if (Printer != nullptr && Printer == LayoutReferencePrinter()) {
    XPixelsPerInch = YPixelsPerInch = kLayoutPixelsPerInch;
    return true;
  }
  const TrpPrinterResolutionHook& hook = ResolutionHook();
  if (Printer == nullptr || !hook) return false;
  // The hook writes to locals, so a refused or non-positive answer leaves the caller's variables
  // unchanged.
  Integer x = 0, y = 0;
  if (!hook(Printer, x, y) || x <= 0 || y <= 0) return false;
  XPixelsPerInch = x;
  YPixelsPerInch = y;
  return true;
}
