// The printer driver's side of printing: a device mode (the record of a printer's settings that
// programs read and change), printer handles and DocumentPropertiesA, over the print spooler's
// destinations (print_spooler.h).
//
// A device mode names its paper by the destination's media name (dmFormName) and always carries
// the portrait paper size in tenths of a millimetre (dmPaperWidth, dmPaperLength); dmPaperSize is
// the caller's paper id, kept as given.  A media name the destination does not have is a custom
// size ("Custom"), which travels as the job's custom media size.  Bins are the numbers of
// PrintSourceBins.
//
// The driver's private part of a device mode (DriverOptions) keeps the destination's own options
// chosen in its properties dialog that no public field holds (resolution, print quality, colour
// mode), by the job's option names.  Every merge carries it over whole, as a driver keeps its
// private data whatever dmFields says, dropping what the destination does not offer; the public
// resolution (dmPrintQuality, dmYResolution) follows a chosen "printer-resolution".
//
// The properties dialog is the user interface's (SetDocumentPropertiesPrompt); without one, a
// prompt is answered IDCANCEL.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/shims/printing/print_spooler.h"

inline constexpr DWORD DM_ORIENTATION = 0x1;
inline constexpr DWORD DM_PAPERSIZE = 0x2;
inline constexpr DWORD DM_PAPERLENGTH = 0x4;
inline constexpr DWORD DM_PAPERWIDTH = 0x8;
inline constexpr DWORD DM_COPIES = 0x100;
inline constexpr DWORD DM_DEFAULTSOURCE = 0x200;
inline constexpr DWORD DM_PRINTQUALITY = 0x400;
inline constexpr DWORD DM_DUPLEX = 0x1000;
inline constexpr DWORD DM_YRESOLUTION = 0x2000;
inline constexpr DWORD DM_FORMNAME = 0x10000;

inline constexpr Integer DMORIENT_PORTRAIT = 1;
inline constexpr Integer DMORIENT_LANDSCAPE = 2;
inline constexpr Integer DMDUP_SIMPLEX = 1;
inline constexpr Integer DMDUP_VERTICAL = 2;
inline constexpr Integer DMDUP_HORIZONTAL = 3;
inline constexpr Integer DMPAPER_USER = 256;
inline constexpr Integer DMBIN_AUTO = 7;

// DocumentPropertiesA modes.
inline constexpr DWORD DM_OUT_BUFFER = 2;
inline constexpr DWORD DM_IN_PROMPT = 4;
inline constexpr DWORD DM_IN_BUFFER = 8;
inline constexpr Integer kDocumentPropertiesOK = 1;      // IDOK
inline constexpr Integer kDocumentPropertiesCancel = 2;  // IDCANCEL

inline constexpr const char* kCustomMediaName = "Custom";

// The fields of a device mode that printing uses; lengths in tenths of a millimetre.
struct TDevMode {
  std::string dmDeviceName;
  DWORD dmFields = 0;
  Integer dmOrientation = DMORIENT_PORTRAIT;
  Integer dmPaperSize = 0;
  Integer dmPaperLength = 0;
  Integer dmPaperWidth = 0;
  Integer dmCopies = 1;
  Integer dmDefaultSource = DMBIN_AUTO;
  Integer dmPrintQuality = 0;  // horizontal dots per inch
  Integer dmDuplex = DMDUP_SIMPLEX;
  Integer dmYResolution = 0;
  std::string dmFormName;
  std::vector<std::pair<std::string, std::string>> DriverOptions;  // the private part (above)

  friend bool operator==(const TDevMode&, const TDevMode&) = default;
};

// An open printer: the destination as read when it was opened.
struct TPrinterConnection {
  TPrintDestination Destination;
};
using HPRINTER = TPrinterConnection*;

// Nil when the spooler has no such destination.
HPRINTER OpenPrinterA(const std::string& Name);
void ClosePrinter(HPRINTER Printer);

// One line of a printer's document properties: an option with its choices and the value the
// device mode holds.  Options: "media" (the destination's papers, and the device mode's custom
// size when it has one), "orientation" ("portrait", "landscape"), then the destination's own
// (TPrintDestination::Options); every option and choice with a text to show.
struct TDocumentProperty {
  TPrintOption Option;
  std::string Chosen;
};
std::vector<TDocumentProperty> DocumentPropertiesOf(const TPrintDestination& Destination, const TDevMode& DevMode);
// The choices written into the device mode; a value the option does not list changes nothing.
void ApplyDocumentProperties(const TPrintDestination& Destination, const std::vector<TDocumentProperty>& Properties,
                             TDevMode& DevMode);

// The properties dialog over the window Owner for the printer Printer: true, with the choices
// changed, when the user accepts it; false leaves them as they came.
using TDocumentPropertiesPrompt = bool (*)(void* Owner, const std::string& Printer,
                                           std::vector<TDocumentProperty>& Properties);
// Answers the prompt it replaces; nil: none (a prompt is answered IDCANCEL).
TDocumentPropertiesPrompt SetDocumentPropertiesPrompt(TDocumentPropertiesPrompt Prompt);

// Mode 0: the size of a device mode (positive), or -1 without a printer.  DM_OUT_BUFFER: Out gets
// the driver's defaults, merged with In when DM_IN_BUFFER is given (orientation, paper, copies up
// to the destination's limit, bin, duplex, the private part, validated); answers 1 (IDOK), -1 on
// failure.  DM_IN_PROMPT (with DM_OUT_BUFFER) shows the properties of that merged device mode in
// the prompt over Window: accepted, Out gets them and the answer is IDOK; cancelled (or without a
// prompt) Out is left as it was and the answer is IDCANCEL.
Integer DocumentPropertiesA(void* Window, HPRINTER Printer, const std::string& Device, TDevMode* Out,
                            const TDevMode* In, DWORD Mode);

// The page a device mode gives on a destination, in device pixels.
struct TPrinterPage {
  Integer DpiX = 600;
  Integer DpiY = 600;
  Integer PhysicalWidth = 0;
  Integer PhysicalHeight = 0;
  Integer OffsetLeft = 0;
  Integer OffsetTop = 0;
  Integer OffsetRight = 0;
  Integer OffsetBottom = 0;
};
TPrinterPage PrinterPageOf(const TPrintDestination& Destination, const TDevMode& DevMode);
// The job options a device mode asks for.
std::vector<std::pair<std::string, std::string>> PrintJobOptionsOf(const TPrintDestination& Destination,
                                                                   const TDevMode& DevMode);
