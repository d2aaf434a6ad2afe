// Printer device contexts over the print spooler's destinations.
//
// An information context answers GetDeviceCaps for the page a device mode gives (LOGPIXELS,
// PHYSICALWIDTH/HEIGHT, PHYSICALOFFSETX/Y, HORZRES, VERTRES, TECHNOLOGY DT_RASPRINTER) and draws
// nothing.  A document context draws each page with the platform's GDI rules at printer pixels on
// a white page of the paper's size, device (0, 0) at the printable area's corner and drawing
// limited to that area; EndPage adds the page to a PDF of paper-sized pages (cairo), its text kept
// under the ink as an invisible text layer (print_text_layer.h), EndDoc hands
// the PDF to the spooler with the device mode's options.  AbortDoc submits nothing.  Contexts are
// deleted with DeleteDC.
#pragma once

#include <string>

#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/shims/printing/print_driver.h"

inline constexpr int SP_ERROR = -1;

// Zero when the spooler has no destination Device.  A nil device mode gives the driver's defaults.
HDC CreatePrinterIC(const std::string& Device, const TDevMode* DevMode);
HDC CreatePrinterDC(const std::string& Device, const TDevMode* DevMode);

// The document and page calls: a positive job number or 1 on success, SP_ERROR otherwise (an
// information context, a call out of order).  A refused job makes EndDoc answer SP_ERROR with
// the spooler's message in LastPrintErrorMessage (of the calling thread).
int StartDocA(HDC Dc, const std::string& DocumentName);
int StartPage(HDC Dc);
int EndPage(HDC Dc);
int EndDoc(HDC Dc);
int AbortDoc(HDC Dc);
// Takes a new device mode (for the next page); answers Dc, or 0 when Dc is no printer context.
HDC ResetDCA(HDC Dc, const TDevMode* DevMode);
std::string LastPrintErrorMessage();
// Why the document the calling thread's last EndDoc handed over will not print now, when its queue
// holds it (TPrintSpooler::HeldJobNote: a stopped queue); empty when nothing stands in its way, and
// from the thread's next StartDocA on.  Every print path tells it the user (a box, standard error).
std::string LastPrintHeldJobNote();
