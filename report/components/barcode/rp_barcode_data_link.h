// The data link the data-aware bar codes (one- and two-dimensional) add to their bar code class:
// the bar code shows its field's value as its data (GetData, which each class gives, formats it with
// BarCodeFieldText), and takes that value again through its Data write on a data-link operation (a
// source going, the link changing) or a caption write, while it is designed and neither printing
// nor being destroyed.  A caption written is ignored: the data comes from the field.
#pragma once

#include <string>

#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_printable.h"

// The text a data-bound bar code shows for its field: the value formatted by its data type without
// display format, empty for Null and when the pipeline cannot read it (data, conversion and variant
// errors; others pass).  A value the pipeline cannot convert (data and conversion errors) stops a
// run that generates (TrpComponent::CancelRun), as a DBText's does.  Without a valid link: empty
// while printing, else Sample.
std::string BarCodeFieldText(TrpComponent* Component, const std::string& Sample);
bool BarCodeFollowsField(const TrpPrintable* Component);
bool IsBarCodeDataLinkOperation(Byte Operation);
// After a data-bound bar code's field was set (not while it is read): its link is announced
// changed and the change signalled.
void BarCodeDataFieldSet(TrpPrintable* Component);

template <class BarCode>
class TrpBarCodeDataLink : public BarCode {
 public:
  using BarCode::BarCode;

  bool IsDataAware() const override { return true; }
  void Notify(TrpCommunicator* Sender, Byte Operation) override {
    BarCode::Notify(Sender, Operation);
    if (IsBarCodeDataLinkOperation(Operation)) RefreshData();
  }
  void SetCaption(const std::string& /*Value*/) override { RefreshData(); }
  void SetDataField(const std::string& Value) override {
    TrpPrintable::SetDataField(Value);
    BarCodeDataFieldSet(this);
  }

 private:
  void RefreshData() {
    if (BarCodeFollowsField(this)) this->SetData(this->GetData());
  }
};
