// TrpProducer: what turns "print" into pages; the base of every report.  It holds the output
// settings (device type, file names, dialog switches, language), the printer setup, the print-state
// flags and the events around a print run, and streams its version ("Version", written as "10.09")
// and the device of old streams ("Device").  The writers of the output settings do nothing while a
// run is being generated (Printing).
//
// Event codes sent to listeners (SendEventNotify with the producer as sender): 0 print ended,
// 1 print started (once per pair), 2 cancel, 3/4 cancel dialog created/closed, 5/6 preview form
// created/closed, 7/8 print dialog created/closed, 9 a text line saved, 70/71 a page request begins
// and ends, 105 preview settings assigned, 140 page request.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_types.h"

class Exception;
class TForm;
class TTimer;
class TrpBackgroundPrintSettings;
class TrpCustomCancelDialog;
class TrpCustomPreviewer;
class TrpCustomPrintDialog;
class TrpFileDevice;
class TrpPrinterDevice;
class TrpEmailSettings;
class TrpPDFSettings;
class TrpPreviewFormSettings;
class TrpTextSearchSettings;
class TrpPageDef;
class TrpPageRequest;
class TrpPrinterSetup;
class TIcon;

inline constexpr Integer kEventPrintEnded = 0;
inline constexpr Integer kEventPrintStarted = 1;
inline constexpr Integer kEventProducerCancel = 2;
inline constexpr Integer kEventCancelDialogCreate = 3;
inline constexpr Integer kEventCancelDialogClose = 4;
inline constexpr Integer kEventPreviewFormCreate = 5;
inline constexpr Integer kEventPreviewFormClose = 6;
inline constexpr Integer kEventPrintDialogCreate = 7;
inline constexpr Integer kEventPrintDialogClose = 8;
inline constexpr Integer kEventSaveText = 9;
inline constexpr Integer kEventInitializeParameters = 70;
inline constexpr Integer kEventBeginRequest = 70;
inline constexpr Integer kEventProducerDestroying = 71;
inline constexpr Integer kEventEndRequest = 71;
inline constexpr Integer kEventRunEnded = 89;
inline constexpr Integer kEventAssignPreviewFormSettings = 105;
inline constexpr Integer kEventProducerPageRequest = 140;

// The version the producer writes, as text and as VersionToInteger reads it.
inline constexpr const char* kProducerVersion = "10.09";
inline constexpr Integer kProducerVersionNo = 10090;
// The device name of the preview's screen device.
inline constexpr const char* kScreenDeviceName = "Screen";
// The communicator state bit that asks for the print dialog whatever ShowPrintDialog says.
inline constexpr Word kStateShowPrintDialog = 4;

using TrpSaveTextEvent = Event<void(TObject* Sender, std::string& Text)>;

class TrpProducer : public TrpCacheable {
  PR_CLASS(TrpProducer, TrpCacheable)

 public:
  explicit TrpProducer(TComponent* AOwner);
  ~TrpProducer() override;

  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  // Copies Setup.  Outside reading and loading a changed page definition is first offered to
  // ValidatePageDef (refused: nothing changes), then PageDefChanged runs when the page or the
  // orientation changed, else PrinterSetupChanged.
  void SetPrinterSetup(TrpPrinterSetup* Setup);
  virtual void PrinterSetupChanged() {}
  virtual void PageDefChanged() { PrinterSetupChanged(); }
  // The targets of the printer setup's change hooks: its page definition / its other settings.
  virtual void DoSetupPaperChange() { PageDefChanged(); }
  virtual void DoSetupChange() { PrinterSetupChanged(); }
  virtual void ValidatePageDef(TrpPageDef* /*PageDef*/, bool& /*Ok*/) {}
  // The report's language changed (its texts follow): the text search settings reload their
  // default find text.
  virtual void LanguageChanged();
  // A failure while pages were produced: the publisher stops (the report raises it again).
  virtual void CancelPublisher(const Exception& /*E*/) {}
  // A run is under way.
  bool Printing() const { return printing_; }
  // A print or preview request is being served.
  bool Producing() const { return producing_; }
  TrpLanguageType Language() const { return language_; }
  // Nothing while Printing.  The resource manager selects Value; when it refuses, a producer being
  // read or loaded falls back to lgDefault (read from a stream, the reader's warning says so), any
  // other keeps its language.
  virtual void SetLanguage(TrpLanguageType Value);
  Integer LanguageIndex() const { return languageIndex_; }

  // Output settings; their writers do nothing while Printing.
  const std::string& DeviceType() const { return deviceType_; }
  // Outside reading and loading a name no device class bears is refused silently.
  virtual void SetDeviceType(const std::string& Value);
  // The printer (0), screen (1), text file (2) or archive (3) device; other kinds change nothing.
  virtual void SelectDevice(Integer Kind);
  // Whether the device class of DeviceType is not the screen device.
  virtual bool IsPrintingToDevice() const;
  bool AllowPrintToArchive() const { return allowPrintToArchive_; }
  void SetAllowPrintToArchive(bool Value) { SetOutputFlag(allowPrintToArchive_, Value); }
  bool AllowPrintToFile() const { return allowPrintToFile_; }
  void SetAllowPrintToFile(bool Value) { SetOutputFlag(allowPrintToFile_, Value); }
  const std::string& ArchiveFileName() const { return archiveFileName_; }
  // Also resets the print state.
  void SetArchiveFileName(const std::string& Value);
  const std::string& TextFileName() const { return textFileName_; }
  void SetTextFileName(const std::string& Value);
  TrpFileType TextFileType() const { return textFileType_; }
  void SetTextFileType(TrpFileType Value);
  bool ModalCancelDialog() const { return modalCancelDialog_; }
  void SetModalCancelDialog(bool Value) { SetOutputFlag(modalCancelDialog_, Value); }
  // The icon the preview, print and cancel dialogs show when it is not empty; the writer keeps a
  // copy and does nothing while a run is on.
  TIcon* Icon() const { return icon_.get(); }
  void SetIcon(TIcon* Value);
  bool ModalPreview() const { return modalPreview_; }
  void SetModalPreview(bool Value) { SetOutputFlag(modalPreview_, Value); }
  bool ShowCancelDialog() const { return showCancelDialog_; }
  void SetShowCancelDialog(bool Value) { SetOutputFlag(showCancelDialog_, Value); }
  bool ShowPrintDialog() const { return showPrintDialog_; }
  void SetShowPrintDialog(bool Value) { SetOutputFlag(showPrintDialog_, Value); }
  bool SavePrinterSetup() const { return savePrinterSetup_; }
  void SetSavePrinterSetup(bool Value) { savePrinterSetup_ = Value; }
  bool ShowAutoSearchDialog() const { return showAutoSearchDialog_; }
  void SetShowAutoSearchDialog(bool Value) { showAutoSearchDialog_ = Value; }
  // The settings objects, owned; their writers copy the values in (Assign).
  TrpBackgroundPrintSettings* BackgroundPrintSettings() const { return backgroundPrintSettings_.get(); }
  void SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Value);
  TrpEmailSettings* EmailSettings() const { return emailSettings_.get(); }
  void SetEmailSettings(TrpEmailSettings* Value);
  TrpPDFSettings* PDFSettings() const { return pdfSettings_.get(); }
  void SetPDFSettings(TrpPDFSettings* Value);
  TrpPreviewFormSettings* PreviewFormSettings() const { return previewFormSettings_.get(); }
  // A change of the preview settings applies them to an open preview at once.
  void SetPreviewFormSettings(TrpPreviewFormSettings* Value);
  TrpTextSearchSettings* TextSearchSettings() const { return textSearchSettings_.get(); }
  void SetTextSearchSettings(TrpTextSearchSettings* Value);
  // The mail sender SendMail uses (a TrpEmail of the e-mail library), owned; nil while no e-mail
  // library is started.
  TObject* Email() const { return email_.get(); }
  // The mail sender takes this producer's e-mail settings and sends it (made now when the e-mail
  // library started after this producer was); whether the sender took the message.  Failures
  // reach the sender's error event, never the caller.
  bool SendMail();
  // Whether the report showed its auto-search dialog; none here.
  virtual bool DisplayAutoSearchDialog() { return false; }
  Integer CurrentPage() const { return currentPage_; }
  void SetCurrentPage(Integer Value) { currentPage_ = Value; }

  // Print entry points (interface thread).  Print: preview for the screen device, else a run to
  // the printer or a file; a request that starts no run leaves Producing as it was.
  virtual void Print();
  // The same without the check for a pre-4.0 stream.
  virtual void PrintReport();
  // Background printing when active (not for the screen), else StartPrint, PrintPages and, also
  // when they raise, EndPrint.  A run that raises writes nothing: its devices' jobs are cancelled
  // (each file device removes its unfinished file) before EndPrint, and the error goes on.
  virtual void PrintToDevices();
  virtual void StartPrint();
  virtual void PrintPages();
  // Cancelled: OnCancel; else the jobs end (the devices finish their output).  To a device, then
  // AfterPrint, OnPrintingComplete and the end of the run, which frees the run's devices also when
  // ending the jobs raised (a device whose output could not be finished has removed it).
  virtual void EndPrint();
  virtual void PrintInBackground();
  // Hands the job to the background print manager; the screen raises EBackgroundPrintError.
  virtual void InternalPrintInBackground(TrpPageRequest* aPageRequest, const std::string& aDeviceType,
                                         const std::string& aArchiveFileName, const std::string& aTextFileName);
  // The run is cancelled: the publisher cancels its devices.
  virtual void Cancel();
  // Asks the run in progress to cancel, from any thread (a signal's watcher): the run's own thread
  // cancels it (Cancel) at the next object or band it lays out, in ProcessMessages, as a click of
  // the cancel dialog would; a page being laid out need not end first, nor one a child report
  // lays out (its objects ask the main report's request).  A request made while
  // nothing is laid out cancels the next generation.
  void RequestCancel() { cancelRequested_.store(true); }
  // What RequestCancel sets, for a wait that cannot come back to ProcessMessages in time (a
  // picture being decoded reads it: gdi::DecodeCancelScope).
  const std::atomic<bool>* CancelRequestFlag() const { return &cancelRequested_; }
  // Called after the device of a run is attached to the publisher.
  virtual void DeviceAttached(TrpDevice* /*Device*/) {}
  // The text file device reports each line it saves here (through DoOnSaveText).
  virtual void SaveText(TObject* Sender, std::string& Text) { DoOnSaveText(Sender, Text); }
  // OnSaveText, then event 9 whose parameter "Text" is the caller's variable.
  virtual void DoOnSaveText(TObject* Sender, std::string& Text);
  // OnSaveText becomes the owner's published method MethodName (old templates named a save handler
  // on each text).  Without owner, or when the owner publishes no such method of the event's
  // signature, the handler stays as it was.
  void BindSaveTextHandler(const std::string& MethodName);
  virtual void DoOnPrintingComplete() { OnPrintingComplete(this); }

  TrpPublisher* Publisher() const { return publisher_.get(); }
  TrpPrinterDevice* PrinterDevice() const { return printerDevice_.get(); }
  TrpFileDevice* FileDevice() const { return fileDevice_.get(); }
  TrpCustomPrintDialog* PrintDialog() const { return printDialog_.get(); }
  TrpCustomCancelDialog* CancelDialog() const { return cancelDialog_.get(); }
  TrpCustomPreviewer* PreviewForm() const { return previewForm_.get(); }
  TrpPrinterSetup* SavedPrinterSetup() const { return savedPrinterSetup_.get(); }
  bool PaperChangedDuringRun() const { return paperChangedDuringRun_; }
  bool WaitingForConversion() const { return waitingForConversion_; }
  TTimer* ConversionTimer() const { return conversionTimer_.get(); }

  // The stream version: Version as read ("1.0" when none was), VersionNo as a number (1000).
  const std::string& Version() const { return version_; }
  Integer VersionNo() const { return versionNo_; }
  // Read from an older stream and converted / older than version 4.0.
  bool Converted() const { return converted_; }
  bool ConvertedFromPre40() const { return convertedFromPre40_; }
  // What an older stream needs: lgSpanish becomes lgSpanishMexico up to version 4.21; text search
  // is off below version 7.01.
  virtual void ConvertFromVersion(Integer Version);
  bool EnableProcessMessages() const { return enableProcessMessages_; }
  void SetEnableProcessMessages(bool Value) { enableProcessMessages_ = Value; }
  // Print-state resets are held back (while parameters are initialised).
  bool ResetSuppressed() const { return resetSuppressed_; }
  // The last run printed / was cancelled.
  bool Printed() const { return printed_; }
  bool Cancelled() const { return cancelled_; }

  // The printer pages go to: during a run the printer device's printer as it is; else, on the
  // interface thread (or a background print's own), the process-wide printer, and on any other
  // thread a private printer of this producer, either with PrinterSetup applied (nil without a
  // printer library).
  virtual TObject* GetPrinter() const;
  // Clears the printed and cancelled flags unless a run is under way.
  virtual void ResetPrintState();
  // Event 1 when PrintNotified is clear (then set) / event 0 when it is set (then cleared).
  virtual void BeginPrintNotify();
  virtual void EndPrintNotify();
  bool PrintNotified() const { return printNotified_; }
  // Event 70 with Producing forced on during the send / event 71.
  virtual void BeginRequestNotify();
  virtual void EndRequestNotify();

  // Event dispatchers: the published event first, then the communicator event (the cancel event
  // the other way round; see the codes above).
  virtual void DoBeforePrint();
  // EndPrintNotify, then AfterPrint.
  virtual void DoAfterPrint();
  // ResetPrintState, event 2, then OnCancel.
  virtual void DoOnCancel();
  virtual void DoOnCancelDialogCreate() { FireNotify(OnCancelDialogCreate, kEventCancelDialogCreate); }
  virtual void DoOnCancelDialogClose() { FireNotify(OnCancelDialogClose, kEventCancelDialogClose); }
  virtual void DoOnPreviewFormCreate() { FireNotify(OnPreviewFormCreate, kEventPreviewFormCreate); }
  // A generation still running for the preview is cancelled first.
  virtual void DoOnPreviewFormClose() {
    if (Printing()) Cancel();
    FireNotify(OnPreviewFormClose, kEventPreviewFormClose);
  }
  virtual void DoOnPrintDialogCreate() { FireNotify(OnPrintDialogCreate, kEventPrintDialogCreate); }
  virtual void DoOnPrintDialogClose() { FireNotify(OnPrintDialogClose, kEventPrintDialogClose); }
  virtual void DoOnAssignPreviewFormSettings() {
    FireNotify(OnAssignPreviewFormSettings, kEventAssignPreviewFormSettings);
  }
  virtual void DoOnPageRequest(TObject* Sender, TrpPageRequest* aPageRequest);
  // The page-request event of the producer's publisher.
  void PageRequest(TObject* Sender, TrpPageRequest* aPageRequest) { DoOnPageRequest(Sender, aPageRequest); }

  TNotifyEvent AfterPrint;
  TNotifyEvent BeforePrint;
  TNotifyEvent OnCancel;
  TNotifyEvent OnCancelDialogCreate;
  TNotifyEvent OnCancelDialogClose;
  TrpPageRequestEvent OnPageRequest;
  TrpSaveTextEvent OnSaveText;
  TNotifyEvent OnPrintingComplete;
  TNotifyEvent OnAssignPreviewFormSettings;
  TNotifyEvent OnPreviewFormCreate;
  TNotifyEvent OnPreviewFormClose;
  TNotifyEvent OnPrintDialogCreate;
  TNotifyEvent OnPrintDialogClose;
  // Event 71: the producer goes.
  virtual void DestroyingNotify();
  // Event 70, with print-state resets held back while the listeners set their parameters.
  virtual void InitializeParametersNotify();
  // Takes a cancel request made of the run's producer (RunProducer) and cancels the run, then lets
  // the application process its pending messages when EnableProcessMessages is on.
  void ProcessMessages();
  // The producer a cancel request of the whole run is made to: this one, or the main report for a
  // report laid out inside another (a child report).
  virtual TrpProducer* RunProducer() { return this; }
  bool StreamsDesignInfo() const override { return true; }
  // The output settings, the version, the printer setup and the events of Source (a producer).
  void Transfer(TObject* Source) override;
  // Reads a "Beta Build" version, marks older streams converted and brings the version to 10.09.
  void Loaded() override;
  // The background print settings take Active and Enabled in either order.
  void ReadState(TReader* Reader) override;

 protected:
  void SetPrinting(bool Value) { printing_ = Value; }
  void SetProducing(bool Value) { producing_ = Value; }
  void SetResetSuppressed(bool Value) { resetSuppressed_ = Value; }
  void DefineProperties(TFiler* Filer) override;

 private:
  void SetOutputFlag(bool& Flag, bool Value) {
    if (!printing_) Flag = Value;
  }
  void FireNotify(TNotifyEvent& Handler, Integer EventID);
  // The algorithms of a request: each answers whether it started a run (or a preview).
  bool Preview();
  bool PrintToPrinter();
  void EndRun();
  TrpFileDevice* CreateFileDevice();
  void CreateCancelDialog(TrpDevice* RunDevice);
  // The preview, print and cancel dialogs show the report's icon when it has one.
  void GiveIconTo(TForm* Dialog) const;
  void ApplyPreviewSettings();
  // The publisher drops its pages with Producing cleared meanwhile, and the print state resets.
  void ClearPublishedPages();
  // Shows the conversion message and waits a second; false when a run is on.
  bool WaitForConversion();
  void ConversionTimerFired(TObject* Sender);
  void FreeRunObjects();
  bool IsReadingOrLoading() const;
  void ReadVersion(const std::string& Text);

  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  std::unique_ptr<TIcon> icon_;
  std::unique_ptr<TrpBackgroundPrintSettings> backgroundPrintSettings_;
  std::unique_ptr<TrpEmailSettings> emailSettings_;
  std::unique_ptr<TrpPDFSettings> pdfSettings_;
  std::unique_ptr<TrpPreviewFormSettings> previewFormSettings_;
  std::unique_ptr<TrpTextSearchSettings> textSearchSettings_;
  std::unique_ptr<TObject, TObjectDeleter> email_;
  std::unique_ptr<TrpPublisher, TObjectDeleter> publisher_;
  std::unique_ptr<TrpPrinterDevice, TObjectDeleter> printerDevice_;
  std::unique_ptr<TrpFileDevice, TObjectDeleter> fileDevice_;
  std::unique_ptr<TrpCustomPrintDialog, TObjectDeleter> printDialog_;
  std::unique_ptr<TrpCustomCancelDialog, TObjectDeleter> cancelDialog_;
  std::unique_ptr<TrpCustomPreviewer, TObjectDeleter> previewForm_;
  std::unique_ptr<TrpPrinterSetup> savedPrinterSetup_;
  // The private printer GetPrinter makes off the interface thread.
  mutable std::unique_ptr<TObject, TObjectDeleter> printer_;
  bool paperChangedDuringRun_ = false;
  bool waitingForConversion_ = false;
  std::unique_ptr<TTimer, TObjectDeleter> conversionTimer_;
  bool printing_ = false;
  bool producing_ = false;
  bool printNotified_ = false;
  bool printed_ = false;
  bool cancelled_ = false;
  std::atomic<bool> cancelRequested_{false};
  bool resetSuppressed_ = false;
  bool enableProcessMessages_ = true;
  TrpLanguageType language_ = lgDefault;
  Integer languageIndex_ = 0;
  TReader* reader_ = nullptr;   // while ReadState reads the producer
  std::string deviceType_ = kScreenDeviceName;
  bool allowPrintToArchive_ = false;
  bool allowPrintToFile_ = false;
  std::string archiveFileName_;
  std::string textFileName_;
  TrpFileType textFileType_ = ftComma;
  bool modalCancelDialog_ = true;
  bool modalPreview_ = true;
  bool showCancelDialog_ = true;
  bool showPrintDialog_ = true;
  bool savePrinterSetup_ = false;
  bool showAutoSearchDialog_ = false;
  Integer currentPage_ = 1;
  std::string version_ = "1.0";
  Integer versionNo_ = 1000;
  bool converted_ = false;
  bool convertedFromPre40_ = false;
};
