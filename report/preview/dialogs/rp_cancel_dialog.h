// The forms of the cancel and no-data dialogs.  TrpCancelDialog shows the progress text the
// printing device sends and offers Cancel (enabled only while AllowCancel is on); the producer
// starts printing from its modal loop through ShowModalAndStart.  TrpNoDataDialog tells the user
// that a report found no data.  Both take their texts from the library's messages.
#pragma once

#include "report/core/producer/rp_dialogs.h"

class TButton;
class TMemo;

class TrpCancelDialog : public TrpCustomCancelDialog {
  PR_CLASS(TrpCancelDialog, TrpCustomCancelDialog)

 public:
  explicit TrpCancelDialog(TComponent* AOwner);

  void btnCancelClick(TObject* Sender);

  TButton* btnCancel = nullptr;
  TMemo* memMessage = nullptr;

 protected:
  void Activate() override;
  void LanguageChanged() override;
  void PrintProgressChanged() override;
};

class TrpNoDataDialog : public TrpCustomCancelDialog {
  PR_CLASS(TrpNoDataDialog, TrpCustomCancelDialog)

 public:
  explicit TrpNoDataDialog(TComponent* AOwner);

  TButton* btnOK = nullptr;
  TMemo* memMessage = nullptr;

 protected:
  void LanguageChanged() override;
};
