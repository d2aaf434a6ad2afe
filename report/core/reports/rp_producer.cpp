#include "report/core/reports/rp_producer.h"

#include "platform/classes/publisher.h"
#include "platform/ui/application.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/seams/rp_output_hooks.h"
#include "report/core/seams/rp_page_def.h"
#include "report/core/seams/rp_printer_setup.h"

PR_IMPLEMENT_CLASS(TrpProducer)

TrpProducer::TrpProducer(TComponent* AOwner)
    : TrpCacheable(AOwner), printerSetup_(std::make_unique<TrpPrinterSetup>(this)) {}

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
  started_ = true;
  SendEventNotify(this, kEventPrintStarted, nullptr);
}

void TrpProducer::EndPrintNotify() {
  started_ = false;
  SendEventNotify(this, kEventPrintEnded, nullptr);
}

void TrpProducer::SetLanguage(TrpLanguageType Value) {
  if (printing_) return;
  TrpResourceManager* manager = GetResourceManager();
  if (manager != nullptr && !manager->SetLanguage(Value)) {
    const TComponentState state = ComponentState();
    if (!state.Contains(csReading) && !state.Contains(csLoading)) return;
    Value = lgDefault;
    manager->SetLanguage(Value);
  }
  language_ = Value;
  languageIndex_ = static_cast<Integer>(Value);
}

void TrpProducer::DestroyingNotify() { SendEventNotify(this, kEventProducerDestroying, nullptr); }

void TrpProducer::InitializeParametersNotify() {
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
