/*
 * Builds the copy of a report once, keeps it in the container adapter and prints it on the thread
 * that calls ProcessRequest. The ready event fires between build and print, so a waiting caller is
 * not held for the length of the print. A failed build leaves adapter_ null, which ends the
 * request before anything is printed.
 */
#include "report/delivery/background/rp_background_report_generator.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/delivery/background/rp_background_container_adapter.h"

PR_IMPLEMENT_CLASS(TrpBackgroundReportGenerator)

TrpBackgroundReportGenerator::TrpBackgroundReportGenerator(const std::atomic<bool>* CancelRequested)
    : TrpCommunicator(nullptr), cancelRequested_(CancelRequested) {}

TrpBackgroundReportGenerator::~TrpBackgroundReportGenerator() {
  // The cancel has to come first, as it reaches the copy through the adapter that the next line
  // frees.
  CancelReport();
  adapter_.reset();
}

void TrpBackgroundReportGenerator::ProcessRequest(TrpBackgroundPrintRequest* Request) {
  {
    // Fires also when the adapter's constructor throws, so the waiting caller is released then
    // too.
    ScopeExit ready([this] { OnContainerReady(this); });
    if (adapter_ == nullptr) {
      adapter_ = std::make_unique<TrpBackgroundContainerAdapter>(Request, cancelRequested_);
      if (adapter_->Failed()) {
        RecordFailure(adapter_->FailureText());
        adapter_.reset();
      }
    }
  }
  if (adapter_ == nullptr || adapter_->Producer() == nullptr) return;
  if (cancelRequested_ != nullptr && *cancelRequested_) return;
  TrpProducer* copy = adapter_->Producer();
  // The copy prints here, on this thread, not in the background once more.
  copy->BackgroundPrintSettings()->SetEnabled(false);
  copy->BackgroundPrintSettings()->SetActive(false);
  try {
    copy->Print();
  } catch (const Exception& E) {
    RecordFailure("TrpBackgroundReportGenerator.ProcessRequest: Cannot Generate Report\n" + E.Message());
  }
}

void TrpBackgroundReportGenerator::CancelReport() {
  if (adapter_ != nullptr && adapter_->Producer() != nullptr) adapter_->Producer()->Cancel();
}

void TrpBackgroundReportGenerator::RecordFailure(const std::string& Text) {
  failed_ = true;
  failureText_ = Text;
}
