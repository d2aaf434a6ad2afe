#include "report/core/reports/rp_group.h"

#include "platform/classes/publisher.h"
#include "report/core/bands/rp_band.h"
#include "report/core/reports/rp_custom_report.h"

PR_IMPLEMENT_CLASS(TrpGroup)

TrpGroup::TrpGroup(TComponent* AOwner) : TrpCacheable(AOwner) {}

TrpGroup::~TrpGroup() {
  SetReport(nullptr);
  FreeObject(headerBand_);
  FreeObject(footerBand_);
}

void TrpGroup::SetReport(TrpCustomReport* Value) {
  if (report_ != nullptr) {
    if (headerBand_ != nullptr) headerBand_->SetReport(nullptr);
    if (footerBand_ != nullptr) footerBand_->SetReport(nullptr);
    report_->RemoveGroup(this);
  }
  report_ = Value;
  if (Value == nullptr) return;
  Value->AddGroup(this);
  if (headerBand_ != nullptr) headerBand_->SetReport(Value);
  if (footerBand_ != nullptr) footerBand_->SetReport(Value);
  units_ = Value->Units();
}

void TrpGroup::SetBand(TrpBand*& Field, TrpBand* Value) {
  if (Field != nullptr) {
    if (report_ != nullptr) Field->SetReport(nullptr);
    RemoveNotify(Field);
  }
  Field = Value;
  if (Value == nullptr) return;
  AddNotify(Value);
  if (report_ != nullptr) Value->SetReport(report_);
}

void TrpGroup::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCacheable::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  if (Sender == headerBand_) headerBand_ = nullptr;
  if (Sender == footerBand_) footerBand_ = nullptr;
}

void TrpGroup::SetHeaderBand(TrpBand* Value) { SetBand(headerBand_, Value); }
void TrpGroup::SetFooterBand(TrpBand* Value) { SetBand(footerBand_, Value); }

Integer TrpGroup::GroupNo() const { return report_ != nullptr ? report_->IndexOfGroup(this) : -1; }
