#include "platform/shims/printing/print_driver.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kTenthsMMPerInch = 254.0;

const TPrintMedia* FindMedia(const TPrintDestination& Destination, const std::string& Name) {
  for (const TPrintMedia& Media : Destination.Media) {
    if (Media.Name == Name) return &Media;
  }
  return nullptr;
}

// Hundredths of a millimetre to tenths, rounded.
Integer MediaTenths(Integer Hundredths) { return static_cast<Integer>(std::lround(Hundredths / 10.0)); }

Integer TenthsToPixels(double Tenths, Integer Dpi) {
  return static_cast<Integer>(std::lround(Tenths * Dpi / kTenthsMMPerInch));
}

// "210" or "210.5".
std::string TenthsAsMillimetres(Integer Tenths) {
  std::string Text = std::to_string(Tenths / 10);
  if (Tenths % 10 != 0) Text += "." + std::to_string(Tenths % 10);
  return Text;
}

void FillDriverDefaults(const TPrintDestination& Destination, TDevMode& Mode) {
  Mode = TDevMode{};
  Mode.dmDeviceName = Destination.Name;
  Mode.dmFields = DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX |
                  DM_PRINTQUALITY | DM_YRESOLUTION | DM_FORMNAME;
  const TPrintMedia* Media = FindMedia(Destination, Destination.DefaultMedia);
  if (Media == nullptr && !Destination.Media.empty()) Media = &Destination.Media.front();
  if (Media != nullptr) {
    Mode.dmFormName = Media->Name;
    Mode.dmPaperWidth = MediaTenths(Media->Width);
    Mode.dmPaperLength = MediaTenths(Media->Length);
  } else {
    Mode.dmFormName = kCustomMediaName;
  }
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    if (Destination.Sources[I] == Destination.DefaultSource) Mode.dmDefaultSource = Bins[I];
  }
  Mode.dmPrintQuality = Destination.ResolutionX;
  Mode.dmYResolution = Destination.ResolutionY;
}

bool ValidBin(const TPrintDestination& Destination, Integer Bin) {
  if (Bin == DMBIN_AUTO) return true;
  for (Integer Known : PrintSourceBins(Destination.Sources)) {
    if (Known == Bin) return true;
  }
  return false;
}

// The caller's wishes over the defaults: a known medium by name, else a custom size of the
// given width and length.
void MergeDevMode(const TPrintDestination& Destination, const TDevMode& In, TDevMode& Out) {
  if ((In.dmFields & DM_ORIENTATION) && (In.dmOrientation == DMORIENT_PORTRAIT || In.dmOrientation == DMORIENT_LANDSCAPE))
    Out.dmOrientation = In.dmOrientation;
  if (In.dmFields & DM_PAPERSIZE) {
    Out.dmPaperSize = In.dmPaperSize;
    Out.dmFields |= DM_PAPERSIZE;
  }
  const TPrintMedia* Media = (In.dmFields & DM_FORMNAME) ? FindMedia(Destination, In.dmFormName) : nullptr;
  if (Media != nullptr) {
    Out.dmFormName = Media->Name;
    Out.dmPaperWidth = MediaTenths(Media->Width);
    Out.dmPaperLength = MediaTenths(Media->Length);
  } else if ((In.dmFields & DM_PAPERWIDTH) && (In.dmFields & DM_PAPERLENGTH) && In.dmPaperWidth > 0 &&
             In.dmPaperLength > 0) {
    Out.dmFormName = kCustomMediaName;
    Out.dmPaperWidth = In.dmPaperWidth;
    Out.dmPaperLength = In.dmPaperLength;
  }
  if (In.dmFields & DM_COPIES)
    Out.dmCopies = std::max<Integer>(1, std::min<Integer>(In.dmCopies, std::max<Integer>(1, Destination.MaxCopies)));
  if ((In.dmFields & DM_DEFAULTSOURCE) && ValidBin(Destination, In.dmDefaultSource))
    Out.dmDefaultSource = In.dmDefaultSource;
  if ((In.dmFields & DM_DUPLEX) && In.dmDuplex >= DMDUP_SIMPLEX && In.dmDuplex <= DMDUP_HORIZONTAL)
    Out.dmDuplex = In.dmDuplex;
}

}  // namespace

HPRINTER OpenPrinterA(const std::string& Name) {
  TPrintSpooler* Spooler = GetPrintSpooler();
  auto Connection = std::make_unique<TPrinterConnection>();
  if (Spooler == nullptr || !Spooler->GetDestination(Name, Connection->Destination)) return nullptr;
  return Connection.release();
}

void ClosePrinter(HPRINTER Printer) { delete Printer; }

Integer DocumentPropertiesA(void* /*Window*/, HPRINTER Printer, const std::string& /*Device*/, TDevMode* Out,
                            const TDevMode* In, DWORD Mode) {
  if (Printer == nullptr) return -1;
  if (Mode == 0) return static_cast<Integer>(sizeof(TDevMode));
  if (Mode & DM_IN_PROMPT) return kDocumentPropertiesCancel;
  if (!(Mode & DM_OUT_BUFFER) || Out == nullptr) return -1;
  TDevMode Result;
  FillDriverDefaults(Printer->Destination, Result);
  if ((Mode & DM_IN_BUFFER) && In != nullptr) MergeDevMode(Printer->Destination, *In, Result);
  *Out = std::move(Result);
  return 1;
}

TPrinterPage PrinterPageOf(const TPrintDestination& Destination, const TDevMode& DevMode) {
  TPrinterPage Page;
  Page.DpiX = DevMode.dmPrintQuality > 0 ? DevMode.dmPrintQuality : Destination.ResolutionX;
  Page.DpiY = DevMode.dmYResolution > 0 ? DevMode.dmYResolution : Destination.ResolutionY;
  const bool Landscape = DevMode.dmOrientation == DMORIENT_LANDSCAPE;
  const double Width = Landscape ? DevMode.dmPaperLength : DevMode.dmPaperWidth;
  const double Height = Landscape ? DevMode.dmPaperWidth : DevMode.dmPaperLength;
  Page.PhysicalWidth = TenthsToPixels(Width, Page.DpiX);
  Page.PhysicalHeight = TenthsToPixels(Height, Page.DpiY);
  // The margins are the portrait paper's; turned a quarter to the left for landscape, its left
  // margin comes to the bottom.
  const TPrintMargins& M = Destination.Margins;
  const TPrintMargins Turned = Landscape ? TPrintMargins{M.Top, M.Right, M.Bottom, M.Left} : M;
  Page.OffsetLeft = TenthsToPixels(Turned.Left / 10.0, Page.DpiX);
  Page.OffsetTop = TenthsToPixels(Turned.Top / 10.0, Page.DpiY);
  Page.OffsetRight = TenthsToPixels(Turned.Right / 10.0, Page.DpiX);
  Page.OffsetBottom = TenthsToPixels(Turned.Bottom / 10.0, Page.DpiY);
  return Page;
}

std::vector<std::pair<std::string, std::string>> PrintJobOptionsOf(const TPrintDestination& Destination,
                                                                   const TDevMode& DevMode) {
  std::vector<std::pair<std::string, std::string>> Options;
  if (FindMedia(Destination, DevMode.dmFormName) != nullptr) {
    Options.emplace_back("media", DevMode.dmFormName);
  } else {
    Options.emplace_back("media", "Custom." + TenthsAsMillimetres(DevMode.dmPaperWidth) + "x" +
                                      TenthsAsMillimetres(DevMode.dmPaperLength) + "mm");
  }
  Options.emplace_back("copies", std::to_string(std::max<Integer>(1, DevMode.dmCopies)));
  static constexpr const char* kSides[] = {"one-sided", "two-sided-long-edge", "two-sided-short-edge"};
  const Integer Duplex = DevMode.dmDuplex >= DMDUP_SIMPLEX && DevMode.dmDuplex <= DMDUP_HORIZONTAL ? DevMode.dmDuplex : 1;
  Options.emplace_back("sides", kSides[Duplex - 1]);
  const std::vector<Integer> Bins = PrintSourceBins(Destination.Sources);
  for (std::size_t I = 0; I < Bins.size(); ++I) {
    if (Bins[I] == DevMode.dmDefaultSource) Options.emplace_back("media-source", Destination.Sources[I]);
  }
  return Options;
}
