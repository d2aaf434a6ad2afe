/*
 * Carries a print request through from its start to the clean-up after it. The device type name
 * decides the path: the screen goes through a preview form, other types through the optional print
 * and cancel dialogs. Both paths normally meet in PrintToDevices, which starts the publisher,
 * publishes the pages and ends or cancels its jobs, unless the run is handed to a background
 * thread. The run flags tie the parts together: printing_ blocks changes to output settings,
 * printed_ spares a repeated run the publisher's reset, and cancelled_ chooses how the run ends.
 * Devices, print dialog and saved printer setup belong to one run and are freed together, while
 * the settings objects live as long as the producer.
 */
#include "report/core/producer/rp_producer.h"

#include <utility>

#include "platform/classes/filers/filer.h"
#include "platform/classes/filers/global_name_space.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/forms/timer.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/hooks/rp_email_hooks.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/producer/rp_run_messages.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/settings/rp_text_search_settings.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/core/utilities/rp_thread_context.h"

PR_IMPLEMENT_CLASS(TrpProducer)

namespace {

// A language read from a stream that no language module of this installation answers.
constexpr const char* kNoLanguageModule = "no language module for %s here: read as lgDefault";

}  // namespace

// The settings objects, the printer setup and the publisher exist before the body hooks up the
// callbacks, so a callback can count on them. email_ may come out null here, which is why SendMail
// asks CreateEmail again.
TrpProducer::TrpProducer(TComponent* AOwner)
    : TrpCacheable(AOwner),
      printerSetup_(std::make_unique<TrpPrinterSetup>(this)),
      icon_(std::make_unique<TIcon>()),
      backgroundPrintSettings_(std::make_unique<TrpBackgroundPrintSettings>()),
      emailSettings_(std::make_unique<TrpEmailSettings>()),
      pdfSettings_(std::make_unique<TrpPDFSettings>()),
      previewFormSettings_(std::make_unique<TrpPreviewFormSettings>()),
      textSearchSettings_(std::make_unique<TrpTextSearchSettings>()),
      email_(CreateEmail()),
      publisher_(new TrpPublisher(nullptr)) {
  publisher_->OnPageRequest.Bind(this, &TrpProducer::PageRequest);
  previewFormSettings_->OnChange = [this](TObject*) { ApplyPreviewSettings(); };
  // The setup gets its printer through GetPrinter, which may in turn apply this same setup to that
  // printer; the applying flag in GetPrinter breaks the circle.
  printerSetup_->OnGetPrinter = [this](TObject*, TObject*& Printer) { Printer = GetPrinter(); };
  printerSetup_->OnValidatePageDef = [this](TObject*, TrpPageDef* PageDef, bool& Valid) { ValidatePageDef(PageDef, Valid); };
  printerSetup_->OnPageDefChange = [this](TObject*) { DoSetupPaperChange(); };
  printerSetup_->OnSettingsChange = [this](TObject*) { DoSetupChange(); };
}

// Value's settings are assigned to the producer's own object, whose address stays the same, and
// Value remains the caller's. Null changes nothing. The other settings setters keep the same rule.
void TrpProducer::SetTextSearchSettings(TrpTextSearchSettings* Value) {
  if (Value != nullptr) textSearchSettings_->Assign(Value);
}

bool TrpProducer::SendMail() {
  if (email_ == nullptr) email_.reset(CreateEmail());
  return SendEmail(email_.get(), this);
}

void TrpProducer::LanguageChanged() { textSearchSettings_->LanguageChanged(); }

void TrpProducer::SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Value) {
  if (Value != nullptr) backgroundPrintSettings_->Assign(Value);
}

void TrpProducer::SetEmailSettings(TrpEmailSettings* Value) {
  if (Value != nullptr) emailSettings_->Assign(Value);
}

void TrpProducer::SetPDFSettings(TrpPDFSettings* Value) {
  if (Value != nullptr) pdfSettings_->Assign(Value);
}

// The explicit ApplyPreviewSettings brings a preview that is already open in line with the new
// values; without an open form it does nothing.
void TrpProducer::SetPreviewFormSettings(TrpPreviewFormSettings* Value) {
  if (Value == nullptr) return;
  previewFormSettings_->AssignSettings(Value);
  ApplyPreviewSettings();
}

TrpProducer::~TrpProducer() {
  // Each form still open is told and unhooked first, so that its freeing does not reach back here.
  const auto freeForm = [](auto& Form) {
    if (Form == nullptr) return;
    Form->Perform(kFormProducerMessage, kFormProducerFreeing, 0);
    Form->OnFormDestroy = nullptr;
    Form.reset();
  };
  freeForm(previewForm_);
  freeForm(cancelDialog_);
  // Called here and not left to the member destructors, so that the run's objects go under the
  // name-space write lock and while the publisher still exists.
  FreeRunObjects();
}

// Looks for a printer in a fixed order: the producer's own printer_, the printer of the current
// run's device, then the global printer on the main thread, and on another thread a printer made
// for this producer. The run device's printer is returned without applying the setup again, since
// PrintToPrinter has already given the setup to that device.
TObject* TrpProducer::GetPrinter() const {
  // Applying the setup may measure in printer pixels, which asks for the printer again: that
  // inner question gets the printer as it is.
  static thread_local bool applying = false;
  const auto withSetup = [this](TObject* Printer) {
    if (applying || Printer == nullptr) return Printer;
    const ScopedValue inner(applying, true);
    return SetupPrinter(Printer, printerSetup_.get());
  };
  if (printer_) return withSetup(printer_.get());
  if (printerDevice_ != nullptr && printerDevice_->Printer() != nullptr) return printerDevice_->Printer();
  if (IsMainThreadContext() || applying) return withSetup(GetGlobalPrinter());
  const ScopedValue inner(applying, true);
  // Kept in printer_, so later calls take the first branch and reuse it. When SetupPrinter gives
  // none, the global printer serves for this call and the next call tries again.
  printer_.reset(SetupPrinter(nullptr, printerSetup_.get()));
  return printer_ != nullptr ? printer_.get() : GetGlobalPrinter();
}

// With both flags cleared, the next StartPrint resets the publisher instead of going on with what
// an earlier run left. While printing_ is set nothing changes.
void TrpProducer::ResetPrintState() {
  if (printing_) return;
  printed_ = false;
  cancelled_ = false;
}

void TrpProducer::ProcessMessages() {
  // The exchange reads and clears the request in one step, so one request leads to one Cancel even
  // if another thread sets it meanwhile. It is looked at even when message processing is switched
  // off.
  if (TrpProducer* run = RunProducer(); run->cancelRequested_.exchange(false)) run->Cancel();
  if (enableProcessMessages_) ProcessMessagesOfTheRun();
}

// printNotified_ pairs the two events: a second begin before the end sends nothing, and so does an
// end without a begin. DoAfterPrint can therefore call EndPrintNotify without knowing whether
// printing was announced.
void TrpProducer::BeginPrintNotify() {
  if (printNotified_) return;
  printNotified_ = true;
  SendEventNotify(this, kEventPrintStarted, nullptr);
}

void TrpProducer::EndPrintNotify() {
  if (!printNotified_) return;
  printNotified_ = false;
  SendEventNotify(this, kEventPrintEnded, nullptr);
}

// producing_ is on just while the listeners run and then returns to its former value, also when a
// listener throws.
void TrpProducer::BeginRequestNotify() {
  const ScopedValue restoreProducing(producing_, true);
  SendEventNotify(this, kEventBeginRequest, nullptr);
}

void TrpProducer::EndRequestNotify() { SendEventNotify(this, kEventEndRequest, nullptr); }

void TrpProducer::FireNotify(TNotifyEvent& Handler, Integer EventID) {
  Handler(this);
  SendEventNotify(this, EventID, nullptr);
}

void TrpProducer::DoBeforePrint() { BeforePrint(this); }

void TrpProducer::DoAfterPrint() {
  EndPrintNotify();
  AfterPrint(this);
}

// The state is cleared before anyone is told, so a listener or OnCancel handler that looks at the
// producer finds it ready for a new run. EndPrint relies on this call to clear cancelled_.
void TrpProducer::DoOnCancel() {
  ResetPrintState();
  SendEventNotify(this, kEventProducerCancel, nullptr);
  OnCancel(this);
}

void TrpProducer::DoOnPageRequest(TObject* Sender, TrpPageRequest* aPageRequest) {
  OnPageRequest(Sender, aPageRequest);
  SendEventNotify(this, kEventProducerPageRequest, nullptr);
}

// --- output settings ----------------------------------------------------------------------------

bool TrpProducer::IsReadingOrLoading() const {
  const TComponentState state = ComponentState();
  return state.Contains(csReading) || state.Contains(csLoading);
}

// An unknown device name is ignored, except while the component is being read or loaded: then it
// is kept, so a report does not lose its device type where that device is not registered.
// PrintToPrinter later refuses to start for such a name.
void TrpProducer::SetDeviceType(const std::string& Value) {
  if (printing_) return;
  if (!IsReadingOrLoading() && GetDeviceClassByName(Value) == nullptr) return;
  deviceType_ = Value;
}

// Kind is an index into the table, so 0 gives "Printer" and 2 gives "TextFile"; values outside 0
// to 3 are ignored. The name still passes SetDeviceType's own checks.
void TrpProducer::SelectDevice(Integer Kind) {
  static constexpr const char* kDeviceNames[] = {"Printer", kScreenDeviceName, "TextFile", "ArchiveFile"};
  if (Kind >= 0 && Kind < 4) SetDeviceType(kDeviceNames[Kind]);
}

// Compares the registered classes, so an unregistered device name counts as a device and not as
// the screen. When no screen class is registered both lookups could be null, and the names are
// compared instead.
bool TrpProducer::IsPrintingToDevice() const {
  const TClass screen = GetDeviceClassByName(kScreenDeviceName);
  const TClass device = GetDeviceClassByName(deviceType_);
  return screen == nullptr ? !SameText(deviceType_, kScreenDeviceName) : device != screen;
}

void TrpProducer::SetIcon(TIcon* Value) {
  if (!printing_) icon_->Assign(Value);
}

void TrpProducer::SetArchiveFileName(const std::string& Value) {
  if (printing_) return;
  archiveFileName_ = Value;
  ResetPrintState();
  // Pages the devices were asked for came from the old archive.
  if (publisher_ != nullptr) publisher_->ResetDeviceRequests();
}

void TrpProducer::SetTextFileName(const std::string& Value) {
  if (!printing_) textFileName_ = Value;
}

void TrpProducer::SetTextFileType(TrpFileType Value) {
  if (!printing_) textFileType_ = Value;
}

// A language the resource manager refuses leaves the old one in place, except during reading or
// loading, where lgDefault is taken so that the report still opens. Without a manager the value is
// accepted unchecked. languageIndex_ must follow language_, as it is what the dialogs and devices
// are given.
void TrpProducer::SetLanguage(TrpLanguageType Value) {
  if (printing_) return;
  TrpResourceManager* manager = GetResourceManager();
  if (manager != nullptr && !manager->SetLanguage(Value)) {
    if (!IsReadingOrLoading()) return;
    // reader_ is set while ReadState runs; a language changed at another time falls back without a
    // warning.
    if (reader_ != nullptr)
      reader_->Warning(Format(kNoLanguageModule, {GetEnumName(TypeInfo<TrpLanguageType>(), Value)}));
    Value = lgDefault;
    manager->SetLanguage(lgDefault);
  }
  language_ = Value;
  languageIndex_ = static_cast<Integer>(Value);
}

// --- streaming and versions ---------------------------------------------------------------------

void TrpProducer::ReadVersion(const std::string& Text) {
  // The text is kept beside the number because Loaded searches it for the beta mark, which the
  // number alone does not show.
  version_ = Text;
  versionNo_ = VersionToInteger(Text);
}

void TrpProducer::DefineProperties(TFiler* Filer) {
  TrpCacheable::DefineProperties(Filer);
  // Read only: the device of older streams.
  Filer->DefineProperty(
      "Device",
      [this](TReader* r) {
        const std::string ident = r->ReadIdent();
        static constexpr const char* kLegacyDevices[][2] = {
            {"dvScreen", kScreenDeviceName}, {"dvPrinter", "Printer"}, {"dvFile", "TextFile"}, {"dvArchive", "ArchiveFile"}};
        // An identifier that is not in the table leaves deviceType_ as it was. The field is set
        // directly, so the name is not checked against the registered devices; "dvFile", for
        // example, becomes "TextFile".
        for (const auto& device : kLegacyDevices)
          if (ident == device[0]) deviceType_ = device[1];
      },
      nullptr, false);
  // What is written is the current version, whatever was read, and it is left out when the filer's
  // ancestor is itself a producer. On reading, the text goes through ReadVersion, and Loaded
  // decides from it what to convert.
  Filer->DefineProperty(
      "Version", [this](TReader* r) { ReadVersion(r->ReadString()); },
      [](TWriter* w) { w->WriteString(kProducerVersion); }, dynamic_cast<TrpProducer*>(Filer->Ancestor()) == nullptr);
}

// reader_ lets SetLanguage send its warning to the stream being read. EndRead is tied to the scope
// so that it follows BeginRead even when the inherited reading throws, and it runs before reader_
// gets its former value back.
void TrpProducer::ReadState(TReader* Reader) {
  const ScopedValue<TReader*> reading(reader_, Reader);
  backgroundPrintSettings_->BeginRead();
  const ScopeExit readEnded([this] { backgroundPrintSettings_->EndRead(); });
  TrpCacheable::ReadState(Reader);
}

void TrpProducer::Loaded() {
  static constexpr std::string_view kBetaBuild = "Beta Build";
  const std::size_t beta = version_.find(kBetaBuild);
  if (versionNo_ >= kProducerVersionNo && beta != std::string::npos) {
    // The build number's first digit, eleven places after "Beta Build"; anything else is no number.
    const std::size_t digit = beta + 11;
    const std::string text = digit < version_.size() ? version_.substr(digit, 1) : std::string();
    // In "Beta Build 7" the name takes places 0 to 9, the space is at 10 and the digit at 11, so
    // the result is 3999; "Beta Build 6" gives 3998. Both numbers lie within the pre-4.0 range
    // tested next.
    versionNo_ = StrToInt(text) > 6 ? 3999 : 3998;
  }
  // Must be worked out before versionNo_ is raised to the current number below. 3999 still counts
  // as before 4.0 and 4000 does not; Print and StartPrint wait for the conversion when it is set.
  convertedFromPre40_ = versionNo_ <= 3999;
  if (versionNo_ < kProducerVersionNo) {
    ConvertFromVersion(versionNo_);
    converted_ = true;
  }
  version_ = kProducerVersion;
  versionNo_ = kProducerVersionNo;
  TrpCacheable::Loaded();
}

// Each step tests its own bound, so an old report passes through several. Version 4210 with
// lgSpanish gets both changes, 5000 just has its text search switched off, and 7010 gets neither.
void TrpProducer::ConvertFromVersion(Integer Version) {
  if (Version <= 4210 && language_ == lgSpanish) SetLanguage(lgSpanishMexico);
  if (Version < 7010) textSearchSettings_->SetEnabled(false);
}

// Plain values are copied straight into the fields, past the setters and their checks for a
// running print or a known device. Owned objects are assigned and not shared, so each producer
// keeps its own. A source that is no producer gets the inherited transfer alone.
void TrpProducer::Transfer(TObject* Source) {
  TrpCacheable::Transfer(Source);
  auto* source = dynamic_cast<TrpProducer*>(Source);
  if (source == nullptr) return;
  allowPrintToFile_ = source->allowPrintToFile_;
  allowPrintToArchive_ = source->allowPrintToArchive_;
  archiveFileName_ = source->archiveFileName_;
  converted_ = source->converted_;
  convertedFromPre40_ = source->convertedFromPre40_;
  deviceType_ = source->deviceType_;
  language_ = source->language_;
  languageIndex_ = source->languageIndex_;
  modalCancelDialog_ = source->modalCancelDialog_;
  showCancelDialog_ = source->showCancelDialog_;
  showPrintDialog_ = source->showPrintDialog_;
  SetTag(source->Tag());
  textFileName_ = source->textFileName_;
  textFileType_ = source->textFileType_;
  version_ = source->version_;
  versionNo_ = source->versionNo_;
  icon_->Assign(source->icon_.get());
  printerSetup_->Assign(source->printerSetup_.get());
  backgroundPrintSettings_->Assign(source->backgroundPrintSettings_.get());
  textSearchSettings_->Assign(source->textSearchSettings_.get());
  AfterPrint = source->AfterPrint;
  BeforePrint = source->BeforePrint;
  OnCancel = source->OnCancel;
  OnCancelDialogCreate = source->OnCancelDialogCreate;
  OnCancelDialogClose = source->OnCancelDialogClose;
  OnAssignPreviewFormSettings = source->OnAssignPreviewFormSettings;
  OnPreviewFormCreate = source->OnPreviewFormCreate;
  OnPreviewFormClose = source->OnPreviewFormClose;
  OnPrintDialogCreate = source->OnPrintDialogCreate;
  OnPrintDialogClose = source->OnPrintDialogClose;
  OnPrintingComplete = source->OnPrintingComplete;
  OnSaveText = source->OnSaveText;
}

void TrpProducer::DestroyingNotify() { SendEventNotify(this, kEventProducerDestroying, nullptr); }

void TrpProducer::InitializeParametersNotify() {
  const ScopedValue restoreSuppressed(resetSuppressed_, true);
  SendEventNotify(this, kEventInitializeParameters, nullptr);
}

void TrpProducer::SetPrinterSetup(TrpPrinterSetup* Setup) {
  if (Setup == nullptr) return;
  const TComponentState state = ComponentState();
  if (state.Contains(csReading) || state.Contains(csLoading)) {
    printerSetup_->Assign(Setup);
    return;
  }
  // Compared before Assign, after which old and new would no longer differ. A page definition that
  // fails validation rejects the whole setup, including its other settings. While reading or
  // loading, neither the check nor the change notice applies.
  const bool pageChanged =
      !printerSetup_->PageDef()->IsEqual(*Setup->PageDef()) || printerSetup_->Orientation() != Setup->Orientation();
  if (pageChanged) {
    bool ok = true;
    ValidatePageDef(Setup->PageDef(), ok);
    if (!ok) return;
  }
  printerSetup_->Assign(Setup);
  if (pageChanged) PageDefChanged();
  else PrinterSetupChanged();
}

// --- print requests -----------------------------------------------------------------------------

void TrpProducer::Print() {
  // WaitForConversion clears convertedFromPre40_, so StartPrint does not wait a second time. It
  // returns false while printing_ is set, and the request is then dropped.
  if (convertedFromPre40_ && !WaitForConversion()) return;
  PrintReport();
}

// producing_ is raised before the run starts and is lowered by EndRun or by the closing of the
// preview. When nothing was started the former value returns: a second request while a preview is
// open must not end the state of the first.
void TrpProducer::PrintReport() {
  const bool producing = producing_;
  producing_ = true;
  const bool started = SameText(deviceType_, kScreenDeviceName) ? Preview() : PrintToPrinter();
  if (!started) producing_ = producing;
}

bool TrpProducer::WaitForConversion() {
  if (printing_) return false;
  ShowMessage("This report will be converted to 4.0 format before printing.");
  // Messages are handled during the wait, so user actions can reach the producer; with printing_
  // set, the output setters ignore changes and a nested wait returns false at once.
  printing_ = true;
  conversionTimer_.reset(new TTimer(this));
  conversionTimer_->SetInterval(1000);
  TNotifyEvent fired;
  fired.Bind(this, &TrpProducer::ConversionTimerFired);
  conversionTimer_->SetOnTimer(fired);
  waitingForConversion_ = true;
  // Waiting for the timer advances a test's fake clock instead of sleeping.  Without an
  // application (no message loop) there is nothing to wait on.
  while (waitingForConversion_ && Application != nullptr) Application->HandleMessage();
  conversionTimer_.reset();
  convertedFromPre40_ = false;
  printing_ = false;
  return true;
}

void TrpProducer::ConversionTimerFired(TObject*) {
  // The timer is just switched off here. Freeing it would destroy it inside its own event, so
  // WaitForConversion does that once its loop has ended.
  conversionTimer_->SetEnabled(false);
  waitingForConversion_ = false;
}

bool TrpProducer::Preview() {
  if (previewForm_ != nullptr) return false;
  const TClass formClass = GetDialogClass(TrpCustomPreviewer::StaticClass());
  if (formClass == nullptr) return false;
  previewForm_.reset(CreateInstance<TrpCustomPreviewer>(formClass, nullptr));
  previewForm_->OnFormCancel = [this](TObject*) { Cancel(); };
  previewForm_->OnFormClose = [this](TObject*) {
    producing_ = false;
    DoAfterPrint();
    DoOnPreviewFormClose();
  };
  previewForm_->OnFormDestroy = [this](TObject*) { previewForm_.release(); };   // it frees itself on closing
  previewForm_->SetReport(this);
  previewForm_->SetLanguageIndex(languageIndex_);
  GiveIconTo(previewForm_.get());
  DoOnAssignPreviewFormSettings();
  ApplyPreviewSettings();
  DoOnPreviewFormCreate();
  if (modalPreview_) {
    // ShowModal does not return until the form closes, so the printing has to start from inside
    // it, on activation. The modeless branch can simply print after Show.
    previewForm_->OnFormActivate = [this](TObject*) {
      if (SameText(deviceType_, kScreenDeviceName)) PrintToDevices();
    };
    // The form may already be gone when this returns, as OnFormDestroy releases previewForm_; code
    // after it must not use the pointer unchecked.
    previewForm_->ShowModal();
  } else {
    previewForm_->Show();
    PrintToDevices();
  }
  // The run is over: what waited for it (an E-mail pressed while the pages were made, and the
  // dialogs that opens) runs now as the program's own work, not inside the run, so that a close of
  // the preview is not held for a run that no longer goes on.
  if (enableProcessMessages_ && Application != nullptr) Application->ProcessMessages();
  return true;
}

// Does nothing without a preview form, so the settings' change event and the setter may call it at
// any time.
void TrpProducer::ApplyPreviewSettings() {
  if (previewForm_ == nullptr) return;
  previewForm_->ApplyZoom(previewFormSettings_->ZoomSetting(), previewFormSettings_->ZoomPercentage());
  previewForm_->SetWindowState(previewFormSettings_->WindowState());
  if (previewFormSettings_->WindowState() == wsMaximized) previewForm_->SetPosition(poDefaultPosOnly);
  previewForm_->Init();
}

// False means that no run was started, and PrintReport then restores producing_. A cancelled print
// dialog or a printer that cannot print still returns true, because EndRun has by then cleaned up
// and lowered producing_ itself.
bool TrpProducer::PrintToPrinter() {
  // A run is on while its cancel dialog, or its print dialog, shows: a second one would replace the
  // run's objects under the first.
  const bool dialogShown = printDialog_ != nullptr && printDialog_->FormState().Contains(fsModal);
  if (cancelDialog_ != nullptr || dialogShown || GetDeviceClassByName(deviceType_) == nullptr) return false;
  paperChangedDuringRun_ = false;
  // The copy has two uses: the paper check below compares it with the printer's actual setup, and
  // EndRun restores it unless savePrinterSetup_ is set.
  savedPrinterSetup_ = std::make_unique<TrpPrinterSetup>(nullptr);
  savedPrinterSetup_->Assign(printerSetup_.get());
  const TClass printerClass = GetDeviceClassByName(TrpPrinterDevice::DeviceTypeName());
  // Made for file output too, since the print dialog shows its printer and the actual setup is
  // read from it afterwards. A registered class that does not derive from TrpPrinterDevice is
  // passed over for the base class, which reports that it cannot print.
  printerDevice_.reset(CreateInstance<TrpPrinterDevice>(
      printerClass != nullptr && printerClass->InheritsFrom(TrpPrinterDevice::StaticClass()) ? printerClass
                                                                                            : TrpPrinterDevice::StaticClass(),
      this));
  printerDevice_->SetJoinsStack(true);
  printerDevice_->SetLanguageIndex(languageIndex_);
  printerDevice_->ApplyPrinterSetup(printerSetup_.get());

  if (showPrintDialog_ || HasState(kStateShowPrintDialog)) {
    if (const TClass dialogClass = GetDialogClass(TrpCustomPrintDialog::StaticClass())) {
      printDialog_.reset(CreateInstance<TrpCustomPrintDialog>(dialogClass, Application));
      if (Owner() != nullptr && Owner()->ComponentState().Contains(csDesigning))
        printDialog_->Options |= kPrintDialogDesigning;
      printDialog_->SetReport(this);
      printDialog_->DeviceType = deviceType_;
      printDialog_->Printer = printerDevice_->Printer();
      printDialog_->SetLanguageIndex(languageIndex_);
      printDialog_->AllowPrintToArchive = allowPrintToArchive_;
      printDialog_->AllowPrintToFile = allowPrintToFile_;
      printDialog_->ArchiveFileName = archiveFileName_;
      printDialog_->SetBackgroundPrintSettings(backgroundPrintSettings_.get());
      printDialog_->TextFileName = textFileName_;
      printDialog_->PageRequest()->SetPageRequested(currentPage_);
      GiveIconTo(printDialog_.get());
      printDialog_->Init();
    }
  }
  DoOnPrintDialogCreate();
  if (printDialog_ != nullptr) {
    const TModalResult result = printDialog_->ShowModal();
    DoOnPrintDialogClose();
    // Read before the result is looked at, so the choice of background printing is kept even when
    // the dialog is cancelled.
    backgroundPrintSettings_->SetActive(printDialog_->GetBackgroundPrintSettings()->Active());
    if (result != mrOk) {
      EndRun();
      return true;
    }
  }

  const bool background = backgroundPrintSettings_->Active();
  if (!background) {
    if (TrpFileDevice* device = CreateFileDevice()) {
      if (fileDevice_ != nullptr) {
        // The new device is not yet held by a smart pointer, so it has to be freed by hand before
        // the exception leaves.
        FreeObject(device);
        throw EDuvudiDuzoderError("TrpProducer.PrintToPrinter: The file device has already been created.");
      }
      fileDevice_.reset(device);
    }
    if (fileDevice_ == nullptr) {
      if (!printerDevice_->CanPrint()) {
        MessageDlg(LoadMessageText(1020), mtWarning, {mbOK}, 0);
        EndRun();
        return true;
      }
      if (printDialog_ != nullptr) printerDevice_->SetPageRequest(printDialog_->PageRequest());
    }
  }
  TrpDevice* runDevice = fileDevice_ != nullptr ? static_cast<TrpDevice*>(fileDevice_.get()) : printerDevice_.get();
  runDevice->SetPublisher(publisher_.get());
  DeviceAttached(runDevice);
  TrpPrinterSetup actual(nullptr);
  if (printerDevice_->GetPrinterSetup(&actual)) {
    if (runDevice == printerDevice_.get()) SetPrinterSetup(&actual);
    // Pages already published belong to the saved paper, so a different one clears them. The flag
    // makes EndRun clear them again, because this run's pages do not fit the setup it may restore.
    if (!actual.IsSamePaper(savedPrinterSetup_.get())) {
      paperChangedDuringRun_ = true;
      ClearPublishedPages();
    }
  }

  if (showCancelDialog_ && !background) CreateCancelDialog(runDevice);
  if (cancelDialog_ != nullptr) {
    if (modalCancelDialog_) {
      // A modal dialog holds the caller until it closes, so the printing starts from its start
      // event. EndRun then sets the modal result, which ends the dialog.
      cancelDialog_->OnModalStart = [this](TObject*) { PrintToDevices(); };
      cancelDialog_->ShowModalAndStart();
    } else {
      cancelDialog_->Show();
      PrintToDevices();
    }
  } else if (background) {
    // The other branches reach EndRun through EndPrint; this one does not go through
    // PrintToDevices, so it ends the run itself, also when the background start throws.
    const ScopeExit endRun([&] { EndRun(); });
    if (printDialog_ != nullptr)
      InternalPrintInBackground(printDialog_->PageRequest(), printDialog_->DeviceType, printDialog_->ArchiveFileName,
                                printDialog_->TextFileName);
    else
      PrintInBackground();
  } else {
    PrintToDevices();
  }
  if (cancelDialog_ != nullptr) {
    // Unhooked before ownership is given up: the dialog may be destroyed later, and its handler
    // would then release whatever cancelDialog_ holds by that time, perhaps the dialog of another
    // run.
    cancelDialog_->OnFormDestroy = nullptr;
    cancelDialog_.release()->Release();   // it frees itself once its messages are done
  }
  return true;
}

// Null means that the run does not write a file through a device, and PrintToPrinter then turns to
// the printer. With a print dialog its choices decide; without one, the producer's own settings
// do. A type such as "Printer" gives null because its class does not derive from TrpFileDevice.
// The caller takes over the returned device.
TrpFileDevice* TrpProducer::CreateFileDevice() {
  TClass deviceClass = nullptr;
  std::string fileName;
  if (printDialog_ != nullptr) {
    if (printDialog_->PrintToFile) {
      deviceClass = GetDeviceClassByName(printDialog_->DeviceType);
      fileName = printDialog_->TextFileName;
    } else if (printDialog_->PrintToArchive) {
      deviceClass = GetDeviceClassByName(TrpArchiveDevice::DeviceTypeName());
      fileName = printDialog_->ArchiveFileName;
    }
  } else {
    deviceClass = GetDeviceClassByName(deviceType_);
    if (deviceClass != nullptr && deviceClass->InheritsFrom(TrpArchiveDevice::StaticClass())) fileName = archiveFileName_;
    else fileName = textFileName_;
  }
  if (deviceClass == nullptr || !deviceClass->InheritsFrom(TrpFileDevice::StaticClass())) return nullptr;
  auto* device = CreateInstance<TrpFileDevice>(deviceClass, this);
  device->SetFileName(fileName);
  if (printDialog_ != nullptr) device->SetPageRequest(printDialog_->PageRequest());
  device->SetLanguageIndex(languageIndex_);
  if (auto* textDevice = dynamic_cast<TrpTextFileDevice*>(device)) {
    textDevice->SetFileType(textFileType_);
    textDevice->SaveTextHandler = [this](TObject* Sender, TObject*, std::string& Text) { SaveText(Sender, Text); };
  }
  // The settings are passed by property name, so a device class takes part simply by publishing
  // PDFSettings, and this code needs no knowledge of the class.
  if (IsPublishedProp(deviceClass, "PDFSettings")) {
    TscValue value;
    value.ObjectValue = pdfSettings_.get();
    if (TscRTTIClass description = GetRTTI(deviceClass)) description->SetPropValue(device, "PDFSettings", value);
  }
  return device;
}

void TrpProducer::GiveIconTo(TForm* Dialog) const {
  if (!icon_->Empty()) Dialog->SetIcon(icon_.get());
}

// Without a registered dialog class cancelDialog_ stays null and the run goes on without a dialog.
// The handlers are set before the device gets the dialog, so a cancel during the run reaches
// Cancel.
void TrpProducer::CreateCancelDialog(TrpDevice* RunDevice) {
  const TClass dialogClass = GetDialogClass(TrpCustomCancelDialog::StaticClass());
  if (dialogClass == nullptr) return;
  cancelDialog_.reset(CreateInstance<TrpCustomCancelDialog>(dialogClass, nullptr));
  cancelDialog_->SetReport(this);
  cancelDialog_->SetLanguageIndex(languageIndex_);
  cancelDialog_->SetAllowCancel(true);
  cancelDialog_->OnFormCancel = [this](TObject*) { Cancel(); };
  cancelDialog_->OnFormClose = [this](TObject*) {
    DoOnCancelDialogClose();
    if (printerDevice_ != nullptr) printerDevice_->SetCancelDialog(nullptr);
    else if (fileDevice_ != nullptr) fileDevice_->SetCancelDialog(nullptr);
  };
  cancelDialog_->OnFormDestroy = [this](TObject*) { cancelDialog_.release(); };   // it frees itself on closing
  GiveIconTo(cancelDialog_.get());
  RunDevice->SetCancelDialog(cancelDialog_.get());
  DoOnCancelDialogCreate();
}

// Clearing also resets the print state, so the next StartPrint resets the publisher. producing_ is
// lowered just for the clearing and then put back, leaving the surrounding run as it was.
void TrpProducer::ClearPublishedPages() {
  const bool producing = producing_;
  producing_ = false;
  publisher_->ClearPages();
  ResetPrintState();
  producing_ = producing;
}

// The order matters: the cancel dialog closes while the devices its close handler uses still
// exist, and the saved setup is restored before FreeRunObjects drops it. Listeners hear of the end
// last, when the flags are already down. A second call finds no saved setup and restores nothing.
void TrpProducer::EndRun() {
  if (cancelDialog_ != nullptr) {
    if (cancelDialog_->Modal()) cancelDialog_->SetModalResult(mrOk);
    else cancelDialog_->Close();
  }
  if (paperChangedDuringRun_) ClearPublishedPages();
  if (!savePrinterSetup_ && savedPrinterSetup_ != nullptr) SetPrinterSetup(savedPrinterSetup_.get());
  FreeRunObjects();
  producing_ = false;
  paperChangedDuringRun_ = false;
  SendEventNotify(this, kEventRunEnded, nullptr);
}

// Under the name-space write lock: a template read on another thread never meets these
// components half gone.
void TrpProducer::FreeRunObjects() {
  GlobalNameSpace().BeginWrite();
  const ScopeExit unlock([] { GlobalNameSpace().EndWrite(); });
  printDialog_.reset();
  savedPrinterSetup_.reset();
  fileDevice_.reset();
  printerDevice_.reset();
}

void TrpProducer::PrintToDevices() {
  if (backgroundPrintSettings_->Active() && IsPrintingToDevice()) {
    PrintInBackground();
    return;
  }
  // Declared outside the try block, so after a failure the handler cancels the publisher first and
  // EndPrint runs afterwards. EndPrint is needed then too, as it ends the run and frees its
  // objects.
  const ScopeExit endPrint([&] { EndPrint(); });
  try {
    StartPrint();
    PrintPages();
  } catch (...) {
    // Nothing of a failed run is finished: ending its jobs would write out what the failure cut short.
    publisher_->Cancel();
    throw;
  }
}

void TrpProducer::StartPrint() {
  if (convertedFromPre40_) {
    // The whole run happens here, after the wait.
    if (!WaitForConversion()) return;
    DoBeforePrint();
    if (!printed_ && !cancelled_) publisher_->Reset();
    printed_ = true;
    cancelled_ = false;
    publisher_->Publish();
    if (cancelled_) publisher_->Cancel();
    if (IsPrintingToDevice()) {
      DoAfterPrint();
      DoOnPrintingComplete();
    }
    return;
  }
  DoBeforePrint();
  // A run that follows a completed one skips the Reset; ResetPrintState, called for instance when
  // the archive name changes, brings it back.
  if (!printed_ && !cancelled_) publisher_->Reset();
  printed_ = true;
  cancelled_ = false;
  publisher_->StartJobs();
}

void TrpProducer::PrintPages() { publisher_->Publish(); }

void TrpProducer::EndPrint() {
  // The screen: AfterPrint fires when the preview closes, and the preview ends the run.
  const bool toDevice = IsPrintingToDevice();
  const ScopeExit endRun([&] {
    if (toDevice) EndRun();
  });
  // After a cancel the jobs are not ended, since Cancel has already cancelled them at the
  // publisher and ending a job is what finishes its output.
  if (cancelled_) DoOnCancel();
  else publisher_->EndJobs();
  if (!toDevice) return;
  DoAfterPrint();
  DoOnPrintingComplete();
}

void TrpProducer::PrintInBackground() { InternalPrintInBackground(nullptr, deviceType_, archiveFileName_, textFileName_); }

void TrpProducer::InternalPrintInBackground(TrpPageRequest* aPageRequest, const std::string& aDeviceType,
                                            const std::string& aArchiveFileName, const std::string& aTextFileName) {
  // The name is compared without regard to case. PrintToDevices keeps the screen away from here by
  // itself, but a direct call to PrintInBackground with the screen as device type ends in this
  // exception.
  if (SameText(aDeviceType, kScreenDeviceName))
    throw EBackgroundPrintError("TrpProducer.InternalPrintInBackground: Cannot print to the screen in the background.");
  PrintInBackgroundThread(this, aPageRequest, aDeviceType, aArchiveFileName, aTextFileName);
}

// The flag is set before the publisher is told, so code reached from the publisher's cancel
// already sees it. It stays set until EndPrint takes the cancel path.
void TrpProducer::Cancel() {
  cancelled_ = true;
  publisher_->Cancel();
}

void TrpProducer::BindSaveTextHandler(const std::string& MethodName) {
  TComponent* owner = Owner();
  const TPropInfo* event = GetPropInfo(this, "OnSaveText");
  if (owner == nullptr || event == nullptr) return;
  const TMethodEntry* method = FindMethodEntry(owner->ClassType(), MethodName);
  // The method is found by name alone, so its signature is compared with the event's before
  // binding; a mismatch would call it with the wrong arguments. On a mismatch or an unknown name
  // the present handler stays.
  if (method == nullptr || *method->Signature != *event->PropType->Signature) return;
  SetMethodProp(this, event, method, owner);
}

// The OnSaveText handler comes first, so listeners receive the text as it left it. The parameter
// points at Text itself, which lets a listener's change reach the caller. The list is built just
// when someone listens for the event.
void TrpProducer::DoOnSaveText(TObject* Sender, std::string& Text) {
  OnSaveText(Sender, Text);
  if (!HasEventNotify(kEventSaveText)) return;
  TscParamList params;
  params.AddParam("Text", sdtString, nullptr, "", false, true);
  params.SetValuePointer(0, &Text);
  SendEventNotify(this, kEventSaveText, &params);
}
