// The report library's printers.  TrpCustomPrinter holds one printer of the printer list by name,
// its device mode and its contexts: an information context while only measuring, a document
// context while printing (BeginDoc .. EndDoc), and runs the document and page calls.  TrpPrinter
// adds its own printer setup and the mapping between a setup and the device mode.
// TrpPrinterCanvas draws on the printer's context with fonts sized for its resolution.
//
// States: idle without a context -> (any measurement) idle with an information context ->
// BeginDoc -> printing with a document context -> NewPage -> page open -> EndPage -> printing ->
// EndDoc (or AbortDoc) -> idle without a context.  Changing the printer or the device mode while
// idle drops the information context; while printing the printer cannot change and a new device
// mode takes effect at the next page.
//
// Every operation runs under the printer's own re-entrant lock, so the shared printer can be
// measured from the interface thread and a background printing thread; the printer list's lock may
// be taken inside it.  TrpPrinter's operations on its setup take the setup's lock first and then the
// printer's, the order of the setup's change events (which run holding the setup's lock), so that a
// dialog reading the setup and a print changing it never wait on each other.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/classes/components/object.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/shims/printing/print_driver.h"
#include "platform/ui/graphics/canvas.h"

class TrpCustomPrinter;
class TrpPrinterCapabilities;
class TrpPrinterInfo;
class TrpPrinterSetup;

class TrpPrinterCanvas : public TCanvas {
  PR_CLASS(TrpPrinterCanvas, TCanvas)

 public:
  explicit TrpPrinterCanvas(TrpCustomPrinter* Printer);
  // The font's point size kept, its pixels per inch made the printer's vertical resolution.
  void UpdateFontResolution();

 protected:
  void Changing() override;
  void CreateHandle() override;

 private:
  TrpCustomPrinter* printer_;
};

class TrpCustomPrinter : public TObject {
  PR_CLASS(TrpCustomPrinter, TObject)

 public:
  TrpCustomPrinter();
  // While printing the document is aborted (nothing is submitted); then the contexts, the device
  // mode and the printer handle are freed, and the lock last.
  ~TrpCustomPrinter() override;

  void BeginDoc();
  void NewPage();
  void EndPage();
  // Raises EPrintError with the spooler's message when the job is refused (after cleaning up).
  void EndDoc();
  // Drops the document while printing: nothing of it reaches the spooler (a cancelled print prints
  // no page, not the pages made so far); the printer is idle again.
  void AbortDoc();

  TrpPrinterCanvas* GetCanvas();
  HDC GetDeviceContext();
  // Whether the context GetDeviceContext made is the display's (the "Screen" entry: no printer
  // installed, or one that cannot be reached), which prints nothing.
  bool HasScreenContext();
  void GetPixelsPerInch(Integer& X, Integer& Y);
  void GetPageOffsets(Integer& Left, Integer& Top, Integer& Right, Integer& Bottom);
  std::string GetPrinterName();
  void SetPrinterName(const std::string& Name);
  TrpPrinterInfo* GetPrinterInfo();
  TrpPrinterCapabilities* GetCapabilities();
  HPRINTER GetPrinterHandle();
  // The printer's own device mode (fetched from the driver on first call); nil without one.
  TDevMode* GetDevModeHandle();
  TDevMode* GetDevMode() { return GetDevModeHandle(); }
  std::unique_ptr<TDevMode> GetDevModeCopy();
  void SetDevMode(const TDevMode* DevMode);
  // The driver's document properties dialog over the active form, starting from the device mode;
  // True when accepted, the device mode then holding the choices (its paper id the list's).
  // False, the device mode unchanged, without a device mode or an active form, or on Cancel.
  bool ShowProperties();
  // The print spooler keeps no forms database (a queue's papers are its driver's): nothing is
  // registered, and a custom paper travels with each job as its custom media size.
  void RegisterForm(const std::string& FormName, TSize Size, TRect ImageableArea);

  bool Printing() const { return printing_; }
  Integer PageNumber() const { return pageNumber_; }
  const std::string& DocumentName() const { return documentName_; }
  void SetDocumentName(const std::string& Value) { documentName_ = Value; }
  Integer PhysicalWidth() const { return physicalWidth_; }
  Integer PhysicalHeight() const { return physicalHeight_; }
  Integer PrintableWidth() const { return printableWidth_; }
  Integer PrintableHeight() const { return printableHeight_; }
  std::recursive_mutex& Lock() { return lock_; }

 protected:
  Integer DefaultSource() const { return defaultSource_; }

 private:
  void FreeDC();
  void FreeDevMode();
  void FreeResources();
  void ReadDeviceMetrics();
  void ResetDeviceContext();
  TrpPrinterInfo* LookUpPrinter();
  // The list's paper id of the device mode's medium (256 for a custom size).
  void FillPaperId(TDevMode& DevMode);

  std::recursive_mutex lock_;  // first: freed last
  std::unique_ptr<TrpPrinterCanvas> canvas_;
  HDC dc_ = nullptr;
  bool screenDC_ = false;
  TrpPrinterInfo* printerInfo_ = nullptr;
  Integer defaultSource_ = 0;
  std::string documentName_;
  Integer pageNumber_ = 0;
  bool printing_ = false;
  HPRINTER printerHandle_ = nullptr;
  std::string printerName_ = "Default";
  bool devModeChanged_ = false;
  bool pageStarted_ = false;
  std::unique_ptr<TDevMode> devMode_;
  Integer pageOffsetLeft_ = 0, pageOffsetTop_ = 0, pageOffsetRight_ = 0, pageOffsetBottom_ = 0;
  Integer pixelsPerInchX_ = 0, pixelsPerInchY_ = 0;
  Integer physicalWidth_ = 0, physicalHeight_ = 0;
  Integer printableHeight_ = 0, printableWidth_ = 0;
};

class TrpPrinter : public TrpCustomPrinter {
  PR_CLASS(TrpPrinter, TrpCustomPrinter)

 public:
  TrpPrinter();
  ~TrpPrinter() override;

  // Makes the printer follow Setup (nothing when it already does).
  void SetPrinterSetup(TrpPrinterSetup* Setup);
  // The own setup after reading the driver's current device mode into it.
  TrpPrinterSetup* GetPrinterSetup();
  // Writes the own setup into the device mode.
  void ApplySetup();
  void SetupChanged(TObject* Sender);
  // The own setup's paper in portrait terms, tenths of a millimetre.
  void GetPaperSizeTenthsMM(Integer& Width, Integer& Height);

 private:
  class TrpSetupFirst;
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
};

// The one shared printer, created on first use (the printer unit frees it).
TrpPrinter* GlobalPrinter();
void FreeGlobalPrinter();
