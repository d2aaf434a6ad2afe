/*
 * Keeps the outline's link to its report and its event registration in step.
 */
#include "report/core/reports/rp_custom_outline.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/reports/rp_custom_report.h"

PR_IMPLEMENT_CLASS(TrpCustomOutline)

void TrpCustomOutline::SetReport(TrpCustomReport* Value) {
  if (Value == report_) return;
  if (report_ != nullptr) report_->RemoveEventNotify(this);
  report_ = Value;
  if (report_ != nullptr) report_->AddEventNotify(this);
}

void TrpCustomOutline::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCommunicator::Notify(Sender, Operation);
  // Once dropped here, the report is not called again by a later SetReport.
  if (Operation == 0 && Sender == report_) report_ = nullptr;
}
