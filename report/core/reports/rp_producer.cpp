/*
 * Holds a report's output settings and print state and tells handlers and listeners how a run
 * goes. The setters guard the settings: while printing_ is set the device, file and language ones
 * change nothing, and reading or loading relaxes the device and language checks. The notify
 * methods send their events through SendEventNotify, with flags that keep the start and end of a
 * run paired. After a stream is read, Loaded converts what an older version stored and then stamps
 * the current version on the producer.
 */
#include "report/core/reports/rp_producer.h"

#include "platform/classes/filer.h"
#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/core/ansi_strings.h"
#include "platform/core/int_text.h"
#include "platform/ui/application.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/seams/rp_device_classes.h"
#include "report/core/seams/rp_output_hooks.h"
#include "report/core/seams/rp_page_def.h"
#include "report/core/seams/rp_printer_setup.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/utilities/rp_text_utils.h"

PR_IMPLEMENT_CLASS(TrpProducer)

TrpProducer::TrpProducer(TComponent* AOwner)
    : TrpCacheable(AOwner),
      printerSetup_(std::make_unique<TrpPrinterSetup>(this)),
      backgroundPrintSettings_(std::make_unique<TrpBackgroundPrintSettings>()),
      emailSettings_(std::make_unique<TrpEmailSettings>()),
      pdfSettings_(std::make_unique<TrpPDFSettings>()),
      previewFormSettings_(std::make_unique<TrpPreviewFormSettings>()) {}

// Copies the values into the producer's own object, which lives as long as the producer; null
// changes nothing. The next three setters work the same way.
void TrpProducer::SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Value) {
  if (Value != nullptr) backgroundPrintSettings_->Assign(Value);
}

void TrpProducer::SetEmailSettings(TrpEmailSettings* Value) {
  if (Value != nullptr) emailSettings_->Assign(Value);
}

void TrpProducer::SetPDFSettings(TrpPDFSettings* Value) {
  if (Value != nullptr) pdfSettings_->Assign(Value);
}

void TrpProducer::SetPreviewFormSettings(TrpPreviewFormSettings* Value) {
  if (Value != nullptr) previewFormSettings_->Assign(Value);
}

// Defined here, where the settings classes are complete: the header only declares TrpPrinterSetup,
// and unique_ptr needs the full type to delete it.
TrpProducer::~TrpProducer() = default;

TObject* TrpProducer::GetPrinter() const { return GetGlobalPrinter(); }

void TrpProducer::ResetPrintState() {
  if (printing_) return;
  printed_ = false;
  cancelled_ = false;
}

void TrpProducer::ProcessMessages() {
  if (enableProcessMessages_ && Application != nullptr) Application->ProcessMessages();
}

void TrpProducer::BeginPrintNotify() {
  if (printNotified_) return;
  // The flag is set before the event goes out, so a listener that calls back in here does not send
  // a second start.
  printNotified_ = true;
  SendEventNotify(this, kEventPrintStarted, nullptr);
}

void TrpProducer::EndPrintNotify() {
  if (!printNotified_) return;
  printNotified_ = false;
  SendEventNotify(this, kEventPrintEnded, nullptr);
}

void TrpProducer::BeginRequestNotify() {
  // The earlier value is put back, not false, so a request notified inside another leaves the
  // outer one marked; the catch does the same when a listener throws.
  const bool producing = producing_;
  producing_ = true;
  try {
    SendEventNotify(this, kEventBeginRequest, nullptr);
  } catch (...) {
    producing_ = producing;
    throw;
  }
  producing_ = producing;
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

void TrpProducer::SetDeviceType(const std::string& Value) {
  if (printing_) return;
  // A name without a device class is refused, except from a stream, where it is kept as it stands.
  if (!IsReadingOrLoading() && GetDeviceClassByName(Value) == nullptr) return;
  deviceType_ = Value;
}

void TrpProducer::SelectDevice(Integer Kind) {
  static constexpr const char* kDeviceNames[] = {"Printer", kScreenDeviceName, "TextFile", "ArchiveFile"};
  // 0 is the printer, 1 the screen, 2 the text file and 3 the archive; a Kind outside 0 to 3
  // leaves the device alone.
  if (Kind >= 0 && Kind < 4) SetDeviceType(kDeviceNames[Kind]);
}

bool TrpProducer::IsPrintingToDevice() const {
  const TClass screen = GetDeviceClassByName(kScreenDeviceName);
  const TClass device = GetDeviceClassByName(deviceType_);
  // Without a screen class the names are compared. With one the classes are, so a device type that
  // has no class counts as something other than the screen.
  return screen == nullptr ? !SameText(deviceType_, kScreenDeviceName) : device != screen;
}

void TrpProducer::SetArchiveFileName(const std::string& Value) {
  if (printing_) return;
  archiveFileName_ = Value;
  ResetPrintState();
}

void TrpProducer::SetTextFileName(const std::string& Value) {
  if (!printing_) textFileName_ = Value;
}

void TrpProducer::SetTextFileType(TrpFileType Value) {
  if (!printing_) textFileType_ = Value;
}

void TrpProducer::SetLanguage(TrpLanguageType Value) {
  if (printing_) return;
  TrpResourceManager* manager = GetResourceManager();
  if (manager != nullptr && !manager->SetLanguage(Value)) {
    // The manager refused the language. A live producer keeps its old one; one being loaded falls
    // back to lgDefault, and the manager is set to match so that the two agree.
    if (!IsReadingOrLoading()) return;
    Value = lgDefault;
    manager->SetLanguage(lgDefault);
  }
  language_ = Value;
  languageIndex_ = static_cast<Integer>(Value);
}

// --- streaming and versions ---------------------------------------------------------------------

void TrpProducer::ReadVersion(const std::string& Text) {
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
        // Goes past SetDeviceType, so no device class is needed; an unknown identifier leaves the
        // device as it was.
        for (const auto& device : kLegacyDevices)
          if (ident == device[0]) deviceType_ = device[1];
      },
      nullptr, false);
  // The text written is the current version, not version_, and nothing is written when the filer's
  // ancestor is a producer too.
  Filer->DefineProperty(
      "Version", [this](TReader* r) { ReadVersion(r->ReadString()); },
      [](TWriter* w) { w->WriteString(kProducerVersion); }, dynamic_cast<TrpProducer*>(Filer->Ancestor()) == nullptr);
}

void TrpProducer::Loaded() {
  static constexpr std::string_view kBetaBuild = "Beta Build";
  const std::size_t beta = version_.find(kBetaBuild);
  if (versionNo_ >= kProducerVersionNo && beta != std::string::npos) {
    // The build number's first digit, eleven places after "Beta Build"; anything else is no number.
    const std::size_t digit = beta + 11;
    const std::string text = digit < version_.size() ? version_.substr(digit, 1) : std::string();
    // With "Beta Build 7" the digit is 7 and the number becomes 3999, with "Beta Build 6" it
    // becomes 3998; the next step counts both as converted from before 4.0.
    versionNo_ = StrToInt(text) > 6 ? 3999 : 3998;
  }
  convertedFromPre40_ = versionNo_ <= 3999;
  if (versionNo_ < kProducerVersionNo) {
    ConvertFromVersion(versionNo_);
    converted_ = true;
  }
  // Stamped only after the conversion, which needs the stored number.
  version_ = kProducerVersion;
  versionNo_ = kProducerVersionNo;
  TrpCacheable::Loaded();
}

void TrpProducer::ConvertFromVersion(Integer Version) {
  // Goes through SetLanguage, not the field, so that the resource manager and the ordinal follow.
  if (Version <= 4210 && language_ == lgSpanish) SetLanguage(lgSpanishMexico);
}

void TrpProducer::Transfer(TObject* Source) {
  TrpCacheable::Transfer(Source);
  auto* source = dynamic_cast<TrpProducer*>(Source);
  if (source == nullptr) return;
  // The fields are copied directly, past the setters: nothing is refused because of a run, no
  // device class is looked up and no language is selected in the resource manager.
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
  printerSetup_->Assign(source->printerSetup_.get());
  backgroundPrintSettings_->Assign(source->backgroundPrintSettings_.get());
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
}

void TrpProducer::DestroyingNotify() { SendEventNotify(this, kEventProducerDestroying, nullptr); }

void TrpProducer::InitializeParametersNotify() {
  // The earlier value is restored, so nested calls hold resets back until the outermost one ends,
  // also when a listener throws.
  const bool suppressed = resetSuppressed_;
  resetSuppressed_ = true;
  try {
    SendEventNotify(this, kEventInitializeParameters, nullptr);
  } catch (...) {
    resetSuppressed_ = suppressed;
    throw;
  }
  resetSuppressed_ = suppressed;
}

void TrpProducer::SetPrinterSetup(TrpPrinterSetup* Setup) {
  if (Setup == nullptr) return;
  const TComponentState state = ComponentState();
  if (state.Contains(csReading) || state.Contains(csLoading)) {
    printerSetup_->Assign(Setup);
    return;
  }
  // Compared before Assign, since afterwards the two setups would be equal and no change would be
  // seen.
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
