#include "report/core/reports/rp_producer.h"

#include "platform/classes/publisher.h"
#include "platform/ui/application.h"
#include "report/core/seams/rp_output_hooks.h"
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
