/*
 * Runs print jobs and measurements through one device context that is made on demand, and
 * translates between a printer setup and the driver's device mode. GetDeviceContext is the centre:
 * measuring, the canvas and BeginDoc all reach it, and printing_ decides which kind of context it
 * makes. Changes to the printer or its mode throw cached state away, and the next call that needs
 * it builds it again. In TrpPrinter, ApplySetup carries the setup into the device mode and
 * GetPrinterSetup carries it back, with the setup's notifications off so that neither triggers the
 * other.
 */
#include "report/output/printer/rp_printer.h"

#include <cfenv>
#include <cstdlib>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/shims/printing/print_context.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/painting/window_dc.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_units.h"
#include "report/output/printer/rp_printer_list.h"

PR_IMPLEMENT_CLASS(TrpPrinterCanvas)
PR_IMPLEMENT_CLASS(TrpCustomPrinter)
PR_IMPLEMENT_CLASS(TrpPrinter)

namespace {

constexpr const char* kScreenPrintingRefused = "Screen printer does not support printing.";
// Axis arguments for the unit conversions, since a printer's resolution can differ between the two
// directions.
constexpr Integer kPrinterHorizontal = 0;
constexpr Integer kPrinterVertical = 1;

// Floating-point exceptions masked for a driver's call, the caller's environment restored after.
class MaskedFloatingPoint {
 public:
  // The environment has to be saved before the default one, which traps nothing, replaces it.
  MaskedFloatingPoint() {
    std::fegetenv(&saved_);
    std::fesetenv(FE_DFL_ENV);
  }
  // Restoring does not raise exceptions flagged during the driver's call; those flags are simply
  // replaced by the saved ones.
  ~MaskedFloatingPoint() { std::fesetenv(&saved_); }
  MaskedFloatingPoint(const MaskedFloatingPoint&) = delete;
  MaskedFloatingPoint& operator=(const MaskedFloatingPoint&) = delete;

 private:
  std::fenv_t saved_;
};

// The setup's change notification off while the printer writes into it.
class SilencedSetup {
 public:
  // Setup must not be null and must outlive the guard, because the destructor calls it again.
  explicit SilencedSetup(TrpPrinterSetup* Setup) : setup_(Setup) { setup_->SetNotificationFlag(false); }
  ~SilencedSetup() { setup_->SetNotificationFlag(true); }
  SilencedSetup(const SilencedSetup&) = delete;
  SilencedSetup& operator=(const SilencedSetup&) = delete;

 private:
  TrpPrinterSetup* setup_;
};

// The capability lists keep ids as text, so "9" becomes 9, and text without a leading number gives
// 0. Callers check Index against the list's count first.
Integer PrinterListNumber(const TStrings* List, Integer Index) {
  return static_cast<Integer>(std::strtol(List->Strings(Index).c_str(), nullptr, 10));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TrpPrinterCanvas

TrpPrinterCanvas::TrpPrinterCanvas(TrpCustomPrinter* Printer) : printer_(Printer) {}

// Asking for the resolution may itself create the context, and without one the screen's resolution
// is used.
void TrpPrinterCanvas::UpdateFontResolution() {
  Integer X = 0, Y = 0;
  printer_->GetPixelsPerInch(X, Y);
  MatchFontResolution(Font(), Y);
}

void TrpPrinterCanvas::Changing() {
  TCanvas::Changing();
  UpdateFontResolution();
}

// Fonts are matched before the handle is set, so drawing starts at the printer's resolution. The
// handle is null when the printer has no context.
void TrpPrinterCanvas::CreateHandle() {
  UpdateFontResolution();
  SetHandle(printer_->GetDeviceContext());
}

// ---------------------------------------------------------------------------------------------
// TrpCustomPrinter

TrpCustomPrinter::TrpCustomPrinter() = default;

// AbortDoc must come first, since FreeResources does nothing while printing_ is set. The canvas
// goes last because FreeDC still has to take the handle away from it.
TrpCustomPrinter::~TrpCustomPrinter() {
  std::lock_guard Guard(lock_);
  AbortDoc();
  FreeResources();
  canvas_.reset();
}

// Looks the name up afresh on each call instead of relying on printerInfo_, which stays null until
// a printer is set or a handle is requested.
TrpPrinterInfo* TrpCustomPrinter::LookUpPrinter() { return GetGlobalPrinterList()->GetPrinterInfo(printerName_); }

// Returns the cached context or makes one for the current state. Null means that the printer is
// missing, marked invalid, or could not give a context.
HDC TrpCustomPrinter::GetDeviceContext() {
  std::lock_guard Guard(lock_);
  if (dc_ != nullptr) return dc_;
  TrpPrinterInfo* Info = LookUpPrinter();
  if (Info == nullptr || !Info->IsValid()) return nullptr;
  if (dynamic_cast<TrpScreenPrinterInfo*>(Info) != nullptr) {
    if (printing_) throw EPrintError(kScreenPrintingRefused);
    dc_ = GetDC(nullptr);
    // Remembered because FreeDC must release a display context but delete a printer one.
    screenDC_ = dc_ != nullptr;
  } else if (Info->Device()) {
    dc_ = printing_ ? CreatePrinterDC(*Info->Device(), GetDevMode()) : CreatePrinterIC(*Info->Device(), GetDevMode());
  }
  if (dc_ == nullptr) {
    // Marking the entry invalid makes later lookups pass it over. When idle, the printer then
    // switches to the screen entry and tries once more; during a job there is no such switch, and
    // BeginDoc turns the null into an error.
    Info->SetIsValid(false);
    if (!printing_ && printerName_ != kScreenPrinterName) {
      SetPrinterName(kScreenPrinterName);
      return GetDeviceContext();
    }
    return nullptr;
  }
  if (canvas_) canvas_->SetHandle(dc_);
  ReadDeviceMetrics();
  return dc_;
}

bool TrpCustomPrinter::HasScreenContext() {
  std::lock_guard Guard(lock_);
  return screenDC_;
}

// The driver reports only the left and top margins, so the other two are what remains of the
// sheet. With a physical width of 5100, an offset of 75 and a printable width of 4950, the right
// margin is 5100 - 75 - 4950 = 75 pixels. Without a context the previous values stay.
void TrpCustomPrinter::ReadDeviceMetrics() {
  if (dc_ == nullptr) return;
  pixelsPerInchX_ = GetDeviceCaps(dc_, LOGPIXELSX);
  pixelsPerInchY_ = GetDeviceCaps(dc_, LOGPIXELSY);
  physicalWidth_ = GetDeviceCaps(dc_, PHYSICALWIDTH);
  physicalHeight_ = GetDeviceCaps(dc_, PHYSICALHEIGHT);
  printableWidth_ = GetDeviceCaps(dc_, HORZRES);
  printableHeight_ = GetDeviceCaps(dc_, VERTRES);
  pageOffsetLeft_ = GetDeviceCaps(dc_, PHYSICALOFFSETX);
  pageOffsetTop_ = GetDeviceCaps(dc_, PHYSICALOFFSETY);
  pageOffsetRight_ = physicalWidth_ - pageOffsetLeft_ - printableWidth_;
  pageOffsetBottom_ = physicalHeight_ - pageOffsetTop_ - printableHeight_;
}

// The canvas loses its handle before the context is destroyed, so it cannot draw on a dead one.
void TrpCustomPrinter::FreeDC() {
  if (canvas_) canvas_->SetHandle(nullptr);
  if (dc_ == nullptr) return;
  if (screenDC_) ReleaseDC(nullptr, dc_);
  else DeleteDC(dc_);
  dc_ = nullptr;
  screenDC_ = false;
}

void TrpCustomPrinter::FreeDevMode() { devMode_.reset(); }

// Skipped during a job, which still needs its context, device mode and handle.
void TrpCustomPrinter::FreeResources() {
  if (printing_) return;
  FreeDC();
  FreeDevMode();
  if (printerHandle_ != nullptr) ClosePrinter(printerHandle_);
  printerHandle_ = nullptr;
}

// The printer keeps ownership; the pointer is good for as long as the printer lives.
TrpPrinterCanvas* TrpCustomPrinter::GetCanvas() {
  std::lock_guard Guard(lock_);
  if (!canvas_) canvas_ = std::make_unique<TrpPrinterCanvas>(this);
  return canvas_.get();
}

void TrpCustomPrinter::GetPixelsPerInch(Integer& X, Integer& Y) {
  std::lock_guard Guard(lock_);
  if (GetDeviceContext() == nullptr) {
    X = Y = ScreenPixelsPerInch();
    return;
  }
  X = pixelsPerInchX_;
  Y = pixelsPerInchY_;
}

// Values are in device pixels. If no context can be made they are those last read, or zero if none
// ever was.
void TrpCustomPrinter::GetPageOffsets(Integer& Left, Integer& Top, Integer& Right, Integer& Bottom) {
  std::lock_guard Guard(lock_);
  GetDeviceContext();
  Left = pageOffsetLeft_;
  Top = pageOffsetTop_;
  Right = pageOffsetRight_;
  Bottom = pageOffsetBottom_;
}

std::string TrpCustomPrinter::GetPrinterName() {
  std::lock_guard Guard(lock_);
  return printerName_ == kDefaultPrinterName ? GetGlobalPrinterList()->DefaultPrinterName() : printerName_;
}

// Falls back to the screen entry when the wanted printer is unknown or invalid. The name stored is
// the entry's own, so after asking for the default printer the object stays with that printer even
// if the default changes later.
void TrpCustomPrinter::SetPrinterName(const std::string& Name) {
  std::lock_guard Guard(lock_);
  if (printing_) return;
  TrpPrinterList* List = GetGlobalPrinterList();
  const std::string Wanted = Name == kDefaultPrinterName ? List->GetDefaultPrinterName() : Name;
  TrpPrinterInfo* Entry = List->GetPrinterInfo(Wanted);
  if (Entry == nullptr || !Entry->IsValid()) Entry = List->GetPrinterInfo(kScreenPrinterName);
  // Choosing the current entry again keeps its context and device mode, including settings made
  // since.
  if (Entry == nullptr || Entry == printerInfo_) return;
  // Also without an entry resolved before: a context made for the old name must not survive.
  FreeResources();
  printerName_ = Entry->Name();
  printerInfo_ = Entry;
}

TrpPrinterInfo* TrpCustomPrinter::GetPrinterInfo() {
  std::lock_guard Guard(lock_);
  return LookUpPrinter();
}

TrpPrinterCapabilities* TrpCustomPrinter::GetCapabilities() {
  TrpPrinterInfo* Info = GetPrinterInfo();
  return Info != nullptr ? Info->GetCapabilities() : nullptr;
}

// The handle is opened once and kept until FreeResources. A failed open is not remembered, so the
// next call tries again.
HPRINTER TrpCustomPrinter::GetPrinterHandle() {
  std::lock_guard Guard(lock_);
  if (printerHandle_ != nullptr) return printerHandle_;
  if (printerInfo_ == nullptr) printerInfo_ = LookUpPrinter();
  if (printerInfo_ != nullptr && printerInfo_->Device()) printerHandle_ = OpenPrinterA(*printerInfo_->Device());
  return printerHandle_;
}

// PaperNames and Papers run in parallel: if "A4" is at index 2 of the names and "9" at index 2 of
// the ids, dmPaperSize becomes 9. A name not found becomes DMPAPER_USER, and without capabilities
// the mode is left as it is.
void TrpCustomPrinter::FillPaperId(TDevMode& DevMode) {
  TrpPrinterCapabilities* Caps = GetCapabilities();
  if (Caps == nullptr) return;
  const Integer Index = Caps->PaperNames()->IndexOf(DevMode.dmFormName);
  DevMode.dmPaperSize =
      Index >= 0 && Index < Caps->Papers()->Count() ? PrinterListNumber(Caps->Papers(), Index) : DMPAPER_USER;
  DevMode.dmFields |= DM_PAPERSIZE;
}

TDevMode* TrpCustomPrinter::GetDevModeHandle() {
  std::lock_guard Guard(lock_);
  if (devMode_) return devMode_.get();
  TrpPrinterInfo* Info = LookUpPrinter();
  if (Info == nullptr) return nullptr;
  HPRINTER Handle = GetPrinterHandle();
  const std::string Device = Info->Device().value_or(std::string());
  // Called without buffers, the driver only reports the size it needs; zero or less means it has
  // no device mode to offer.
  if (DocumentPropertiesA(nullptr, Handle, Device, nullptr, nullptr, 0) <= 0) return nullptr;
  devMode_ = std::make_unique<TDevMode>();
  if (DocumentPropertiesA(nullptr, Handle, Device, devMode_.get(), devMode_.get(), DM_OUT_BUFFER) < 0) {
    FreeDevMode();
    return nullptr;
  }
  // Kept from the untouched driver mode, so that the default bin can later be told from one chosen
  // by name.
  defaultSource_ = devMode_->dmDefaultSource;
  FillPaperId(*devMode_);
  return devMode_.get();
}

std::unique_ptr<TDevMode> TrpCustomPrinter::GetDevModeCopy() {
  std::lock_guard Guard(lock_);
  TDevMode* Current = GetDevModeHandle();
  return Current != nullptr ? std::make_unique<TDevMode>(*Current) : nullptr;
}

// Stores a copy, or with null drops the mode so that the driver's defaults are fetched on next
// use. The old mode is freed before DevMode is read, so pass a copy and never the pointer from
// GetDevModeHandle.
void TrpCustomPrinter::SetDevMode(const TDevMode* DevMode) {
  std::lock_guard Guard(lock_);
  // An open job keeps its context and NewPage applies the mode; an idle printer drops its context
  // so that the next measurement sees the new paper.
  if (printing_) devModeChanged_ = true;
  else FreeDC();
  FreeDevMode();
  if (DevMode != nullptr) devMode_ = std::make_unique<TDevMode>(*DevMode);
}

bool TrpCustomPrinter::ShowProperties() {
  std::lock_guard Guard(lock_);
  // The dialog edits a copy, which is why Cancel needs no undoing.
  std::unique_ptr<TDevMode> Copy = GetDevModeCopy();
  TCustomForm* Active = Screen != nullptr ? Screen->ActiveCustomForm() : nullptr;
  if (!Copy || Active == nullptr) return false;
  TrpPrinterInfo* Info = LookUpPrinter();
  if (DocumentPropertiesA(Active->Handle(), GetPrinterHandle(), Info->Device().value_or(std::string()), Copy.get(),
                          Copy.get(), DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT) != kDocumentPropertiesOK)
    return false;
  // The driver names the paper chosen; the setup reads it back by the list's id.
  FillPaperId(*Copy);
  SetDevMode(Copy.get());
  return true;
}

void TrpCustomPrinter::RegisterForm(const std::string&, TSize, TRect) {}

void TrpCustomPrinter::BeginDoc() {
  std::lock_guard Guard(lock_);
  if (printing_) return;
  // Set before the context is requested, because GetDeviceContext makes a document context only
  // while printing_ is true. The context left from measuring is freed for the same reason: it
  // would otherwise be returned again.
  printing_ = true;
  pageNumber_ = 0;
  pageStarted_ = false;
  FreeDC();
  try {
    if (GetDeviceContext() == nullptr) throw EPrintError("Printer is not currently printing.");
    ResetDeviceContext();
    if (StartDocA(dc_, documentName_) <= 0) throw EPrintError(LastPrintErrorMessage());
  } catch (...) {
    // A document that cannot start leaves the printer idle, not printing without a context.
    FreeDC();
    printing_ = false;
    throw;
  }
}

// Applies the current device mode to the job's context. Metrics are read again because a new paper
// or orientation changes them, and fonts are matched after that because they depend on the new
// resolution.
void TrpCustomPrinter::ResetDeviceContext() {
  if (!printing_) return;
  devModeChanged_ = false;
  if (canvas_) canvas_->Refresh();
  if (dc_ != nullptr) {
    // A null result means that the reset failed, and the job goes on with the context it had.
    if (HDC Reset = ResetDCA(dc_, GetDevMode())) dc_ = Reset;
  }
  ReadDeviceMetrics();
  if (canvas_) canvas_->UpdateFontResolution();
}

// A second call with the page still open does nothing, so pages are not counted twice; the first
// page of a job is number 1.
void TrpCustomPrinter::NewPage() {
  std::lock_guard Guard(lock_);
  if (!printing_ || pageStarted_) return;
  pageStarted_ = true;
  // Must precede StartPage, as a context cannot be reset while a page is open.
  if (devModeChanged_) ResetDeviceContext();
  StartPage(dc_);
  ++pageNumber_;
  if (canvas_) canvas_->Refresh();
}

void TrpCustomPrinter::EndPage() {
  std::lock_guard Guard(lock_);
  if (!printing_ || !pageStarted_) return;
  pageStarted_ = false;
  MaskedFloatingPoint Masked;
  ::EndPage(dc_);
}

// Closes a page left open, so callers need not call EndPage before it. The driver's result is held
// back until the printer is idle again, so that an exception leaves nothing to clean up.
void TrpCustomPrinter::EndDoc() {
  std::lock_guard Guard(lock_);
  if (!printing_) return;
  int Result = 0;
  {
    MaskedFloatingPoint Masked;
    EndPage();
    Result = ::EndDoc(dc_);
  }
  // The context goes with the printing state, so that it is freed.
  printing_ = false;
  FreeDC();
  pageStarted_ = false;
  pageNumber_ = 0;
  if (Result <= 0) throw EPrintError(LastPrintErrorMessage());
}

// Does nothing when idle, which lets the destructor call it unconditionally, and raises no error.
void TrpCustomPrinter::AbortDoc() {
  std::lock_guard Guard(lock_);
  if (!printing_) return;
  if (dc_ != nullptr && !screenDC_) ::AbortDoc(dc_);
  printing_ = false;
  FreeDC();
  pageStarted_ = false;
  pageNumber_ = 0;
}

// ---------------------------------------------------------------------------------------------
// TrpPrinter

// The setup's lock, then the printer's: the order of a setup that announces a change to its printer
// (SetupChanged runs holding the setup's lock), so that the two never wait on each other.
class TrpPrinter::TrpSetupFirst {
 public:
  explicit TrpSetupFirst(TrpPrinter& Printer) : setup_(Printer.printerSetup_->Lock()), printer_(Printer.Lock()) {}

 private:
  // Members are constructed in the order declared and destroyed in reverse, so this order is the
  // locking order; swapping the two lines could deadlock.
  std::lock_guard<std::recursive_mutex> setup_;
  std::lock_guard<std::recursive_mutex> printer_;
};

// Both change events lead to ApplySetup, and OnGetPrinter hands this object to the setup when it
// asks for its printer.
TrpPrinter::TrpPrinter() : printerSetup_(std::make_unique<TrpPrinterSetup>(nullptr)) {
  printerSetup_->OnPageDefChange.Bind(this, &TrpPrinter::SetupChanged);
  printerSetup_->OnSettingsChange.Bind(this, &TrpPrinter::SetupChanged);
  printerSetup_->OnGetPrinter = [this](TObject*, TObject*& Printer) { Printer = this; };
}

// The setup goes while this is still a complete TrpPrinter, since its handlers point here; the
// base destructor then ends any job.
TrpPrinter::~TrpPrinter() { printerSetup_.reset(); }

void TrpPrinter::SetupChanged(TObject*) { ApplySetup(); }

// The setup's width and height follow the orientation, so landscape swaps them back: A4 held as
// 297 x 210 mm comes out as about 2100 x 2970.
void TrpPrinter::GetPaperSizeTenthsMM(Integer& Width, Integer& Height) {
  const TrpSetupFirst Guard(*this);
  SilencedSetup Silenced(printerSetup_.get());
  TrpPrinterSetup* Setup = printerSetup_.get();
  const bool Landscape = Setup->Orientation() == poLandscape;
  const float First = Landscape ? Setup->PaperHeight() : Setup->PaperWidth();
  const float Second = Landscape ? Setup->PaperWidth() : Setup->PaperHeight();
  Width = UnitsToTenthsMM(First, Setup->Units(), kPrinterHorizontal, this);
  Height = UnitsToTenthsMM(Second, Setup->Units(), kPrinterVertical, this);
}

void TrpPrinter::ApplySetup() {
  const TrpSetupFirst Guard(*this);
  TrpPrinterSetup* Setup = printerSetup_.get();
  SilencedSetup Silenced(Setup);
  // Comes before the mode is copied, because changing the printer discards the old device mode and
  // the copy must be the new printer's.
  SetPrinterName(Setup->PrinterName());
  SetDocumentName(Setup->DocumentName());
  std::unique_ptr<TDevMode> Mode = GetDevModeCopy();
  if (!Mode) return;
  const Word PaperId = Setup->GetPaperSize();
  const std::string PaperName = Setup->FindPaperNameById(PaperId);
  // The driver knows its media by name; a paper it does not list is a custom size.
  Mode->dmFormName = PaperName.empty() ? std::string(kCustomMediaName) : PaperName;
  // Assigned, not added, so just these fields count as set; paper measures and source are added
  // below when they apply.
  Mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX | DM_FORMNAME;
  // The driver makes the copies only when they are delegated and uncollated: 3 copies then give 3,
  // while 3 collated copies give 1 here.
  Mode->dmCopies = Setup->DelegateCopies() && !Setup->Collation() ? Setup->Copies() : 1;
  // The setup's enumerations start at 0 and the device mode's values at 1, so portrait 0 becomes 1
  // and landscape 1 becomes 2. GetPrinterSetup subtracts the 1 again.
  Mode->dmDuplex = static_cast<Integer>(Setup->Duplex()) + 1;
  Mode->dmOrientation = static_cast<Integer>(Setup->Orientation()) + 1;
  Mode->dmPaperSize = PaperId;
  if (Setup->PaperName() == kCustomPaperName || PaperId == DMPAPER_USER) {
    Mode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    GetPaperSizeTenthsMM(Mode->dmPaperWidth, Mode->dmPaperLength);
  }
  if (TrpPrinterCapabilities* Caps = GetCapabilities()) {
    const Integer Index = Caps->BinNames()->IndexOf(Setup->BinName());
    if (Index >= 0 && Index < Caps->Bins()->Count()) {
      // The default bin takes the source the driver started with, while a named bin takes the
      // number at its index. A bin not listed leaves the source unflagged.
      Mode->dmDefaultSource =
          Setup->BinName() == kDefaultBinName ? DefaultSource() : PrinterListNumber(Caps->Bins(), Index);
      Mode->dmFields |= DM_DEFAULTSOURCE;
    }
  }
  TrpPrinterInfo* Info = GetPrinterInfo();
  // The driver merges the flagged fields into a full mode of its own, written back over the same
  // buffer and then installed.
  DocumentPropertiesA(nullptr, GetPrinterHandle(), Info->Device().value_or(std::string()), Mode.get(), Mode.get(),
                      DM_IN_BUFFER | DM_OUT_BUFFER);
  SetDevMode(Mode.get());
}

// A null Setup is ignored. Names are compared resolved, so "Default" and the name of the default
// printer count as the same printer.
void TrpPrinter::SetPrinterSetup(TrpPrinterSetup* Setup) {
  if (Setup == nullptr) return;
  const TrpSetupFirst Guard(*this);
  TrpPrinterInfo* Info = GetPrinterInfo();
  const bool SamePrinter = Info == nullptr || Info->Name() == Setup->GetResolvedPrinterName();
  if (SamePrinter && printerSetup_->IsEqual(Setup)) return;
  if (!Printing() && printerSetup_->PrinterName() != Setup->PrinterName())
    printerSetup_->SetPrinterName(Setup->PrinterName());
  // Assign may touch many properties; silenced, they lead to the single ApplySetup below instead
  // of one for each.
  SilencedSetup Silenced(printerSetup_.get());
  printerSetup_->Assign(Setup);
  ApplySetup();
}

// Copies only what the driver flagged as set, and without a device mode returns the setup
// unchanged. The setup stays owned by the printer.
TrpPrinterSetup* TrpPrinter::GetPrinterSetup() {
  const TrpSetupFirst Guard(*this);
  TrpPrinterSetup* Setup = printerSetup_.get();
  SilencedSetup Silenced(Setup);
  std::unique_ptr<TDevMode> Mode = GetDevModeCopy();
  if (!Mode) return Setup;
  if (GetPrinterName() != Setup->GetResolvedPrinterName()) Setup->SetPrinterName(GetPrinterName());
  if (Mode->dmFields & DM_DUPLEX) Setup->SetDuplex(static_cast<TrpDuplexType>(Mode->dmDuplex - 1));
  if (Mode->dmFields & DM_ORIENTATION) Setup->SetOrientation(static_cast<TPrinterOrientation>(Mode->dmOrientation - 1));
  TrpPrinterCapabilities* Caps = GetCapabilities();
  // Read after the orientation has been updated, because the custom size below depends on the new
  // value.
  const bool Landscape = Setup->Orientation() == poLandscape;
  if ((Mode->dmFields & DM_PAPERSIZE) && Caps != nullptr) {
    // The reverse of FillPaperId: the id's text is found in Papers, and the same index gives the
    // name.
    const Integer Index = Caps->Papers()->IndexOf(std::to_string(Mode->dmPaperSize));
    if (Index >= 0 && Index < Caps->PaperNames()->Count()) {
      const std::string Name = Caps->PaperNames()->Strings(Index);
      Setup->SetPaperName(Name);
      float Width = Setup->PaperWidth(), Height = Setup->PaperHeight();
      Setup->GetPaperSizeForName(Name, Width, Height);
      Setup->SetPaperWidth(Width);
      Setup->SetPaperHeight(Height);
    }
  }
  // Runs after the list lookup so that a custom size wins over a listed one. The mode holds
  // portrait measures, so 1000 x 2000 tenths in landscape becomes a width of 2000 and a height of
  // 1000, in the setup's units.
  if (Mode->dmPaperSize == DMPAPER_USER) {
    Setup->SetPaperWidth(TenthsMMToUnits(Landscape ? Mode->dmPaperLength : Mode->dmPaperWidth, Setup->Units(),
                                         kPrinterHorizontal, Setup->GetPrinter()));
    Setup->SetPaperHeight(TenthsMMToUnits(Landscape ? Mode->dmPaperWidth : Mode->dmPaperLength, Setup->Units(),
                                          kPrinterVertical, Setup->GetPrinter()));
  }
  if ((Mode->dmFields & DM_DEFAULTSOURCE) && Caps != nullptr) {
    // Tested before the bin list, so a default bin written by ApplySetup comes back under its
    // default name. A source in neither place leaves the bin name alone.
    if (Mode->dmDefaultSource == DefaultSource()) {
      Setup->SetBinName(kDefaultBinName);
    } else {
      const Integer Index = Caps->Bins()->IndexOf(std::to_string(Mode->dmDefaultSource));
      if (Index >= 0 && Index < Caps->BinNames()->Count()) Setup->SetBinName(Caps->BinNames()->Strings(Index));
    }
  }
  return Setup;
}

// ---------------------------------------------------------------------------------------------
// The shared printer

namespace {

// Guards creating and freeing the shared pointer; work on the printer itself relies on the
// printer's own lock.
std::mutex GlobalPrinterLock;
std::unique_ptr<TrpPrinter> TheGlobalPrinter;

}  // namespace

TrpPrinter* GlobalPrinter() {
  std::lock_guard Guard(GlobalPrinterLock);
  if (!TheGlobalPrinter) TheGlobalPrinter = std::make_unique<TrpPrinter>();
  return TheGlobalPrinter.get();
}

// Pointers handed out earlier become invalid here, and a running job is aborted by the destructor.
// A later GlobalPrinter call makes a new printer.
void FreeGlobalPrinter() {
  std::lock_guard Guard(GlobalPrinterLock);
  TheGlobalPrinter.reset();
}
