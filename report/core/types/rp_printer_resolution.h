// The printer resolution that lengths in printer pixels are measured in (rp_units.h): a hook the
// output library fills at start-up with its printers' resolutions (and clears at shutdown).  Until
// then, and in programs without it, no object is a printer and printer pixels use the screen's
// resolution.  The setter answers the hook it replaces, so a test can put it back.  The other
// output hooks are in hooks/rp_output_hooks.h.
#pragma once

#include <functional>

#include "platform/core/runtime/types.h"

class TObject;

// True with the printer's horizontal and vertical dots per inch when Printer is a printer.
using TrpPrinterResolutionHook = std::function<bool(TObject* Printer, Integer& XPixelsPerInch, Integer& YPixelsPerInch)>;

TrpPrinterResolutionHook SetPrinterResolutionHook(TrpPrinterResolutionHook Hook);

// The resolution of a printer whose two resolutions are both above 0; false for anything else (a
// resolution of 0 counts as no printer).  LayoutReferencePrinter answers kLayoutPixelsPerInch.
bool GetPrinterResolution(TObject* Printer, Integer& XPixelsPerInch, Integer& YPixelsPerInch);

// The resolution the text layout measures at where no printer with a device context does: a
// printer's, so that lines break alike with and without one (report/text/rp_measuring_canvas.h).
inline constexpr Integer kLayoutPixelsPerInch = 600;
// The object that stands for the layout's reference device in conversions of printer pixels: no
// printer, but lengths in its pixels are at kLayoutPixelsPerInch.  Lives with the process.
TObject* LayoutReferencePrinter();
