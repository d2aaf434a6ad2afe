// The abstract report dialogs: what the producer and the report set and read on the print,
// cancel, preview, no-data, auto-search and e-mail dialogs.  The preview library registers the
// forms that show them (rp_dialog_registry.h); tests register forms they answer through the test
// driver.  The dialogs have no form image: a registered form builds its controls itself.
//
// TrpForm's hooks: AfterActivateHook fires once, 10 ms (a one-shot timer on the platform's clock)
// after the form was activated; CancelHook fires in DoCancel; CloseHook first in CloseQuery;
// DestroyHook in the destructor.  The producer sends a form the message 1126 with 5050 before it
// frees it (kFormProducerFreeing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/form.h"

class TTimer;
class TrpBackgroundPrintSettings;
class TrpEmailSettings;
class TrpPageRequest;

inline constexpr UINT kFormProducerMessage = 1126;
inline constexpr WPARAM kFormProducerFreeing = 5050;

class TrpForm : public TForm {
  PR_CLASS(TrpForm, TForm)

 public:
  explicit TrpForm(TComponent* AOwner);
  ~TrpForm() override;

  Integer LanguageIndex() const { return languageIndex_; }
  // Stores Index and reloads the captions (LanguageChanged).
  virtual void SetLanguageIndex(Integer Index);
  // The producer the dialog serves.
  TComponent* Report() const { return report_; }
  // Stores Producer and calls ReportAssigned.
  virtual void SetReport(TComponent* Producer);
  void DoCancel() { CancelHook(this); }
  bool CloseQuery() override;

  TNotifyEvent AfterActivateHook;
  TNotifyEvent CancelHook;
  TNotifyEvent CloseHook;
  TNotifyEvent DestroyHook;

 protected:
  virtual void LanguageChanged() {}
  virtual void ReportAssigned() {}
  void Activate() override;

 private:
  void ActivationTimerFired(TObject* Sender);

  Integer languageIndex_ = 0;
  TComponent* report_ = nullptr;
  TTimer* activationTimer_ = nullptr;
};

// What the print dialog is given and what it answers after ShowModal (mrOk prints).
class TrpCustomPrintDialog : public TrpForm {
  PR_CLASS(TrpCustomPrintDialog, TrpForm)

 public:
  explicit TrpCustomPrintDialog(TComponent* AOwner);
  ~TrpCustomPrintDialog() override;

  // Fills the controls from the fields; nothing here.
  virtual void Init() {}
  // Copies Request / Settings into the dialog's own.
  void SetPageRequest(TrpPageRequest* Request);
  TrpPageRequest* PageRequest() const { return pageRequest_.get(); }
  void SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Settings);
  TrpBackgroundPrintSettings* BackgroundPrintSettings() const { return backgroundPrintSettings_.get(); }

  std::string DeviceType;
  TObject* Printer = nullptr;
  bool AllowPrintToArchive = false;
  bool AllowPrintToFile = false;
  std::string ArchiveFileName;
  std::string TextFileName;
  bool DesignMode = false;
  // The user's choices.
  bool PrintToFile = false;
  bool PrintToArchive = false;

 private:
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::unique_ptr<TrpBackgroundPrintSettings> backgroundPrintSettings_;
};

// Shown while pages print; the devices report their progress in it.
class TrpCustomCancelDialog : public TrpForm {
  PR_CLASS(TrpCustomCancelDialog, TrpForm)

 public:
  explicit TrpCustomCancelDialog(TComponent* AOwner);

  bool CancelButtonEnabled() const { return cancelButtonEnabled_; }
  void SetCancelButtonEnabled(bool Value) { cancelButtonEnabled_ = Value; }
  bool Modal() const { return modal_; }
  // Shows the dialog modally; 10 ms after it is shown the run hook fires (inside the modal loop).
  TModalResult ShowModalAndRun();
  const std::string& PrintProgress() const { return printProgress_; }
  // Stores Text and calls PrintProgressChanged.
  void SetPrintProgress(const std::string& Text);

  TNotifyEvent RunHook;

 protected:
  virtual void PrintProgressChanged() {}

 private:
  void RunTimerFired(TObject* Sender);

  bool cancelButtonEnabled_ = true;
  bool modal_ = false;
  std::string printProgress_;
  TTimer* runTimer_ = nullptr;
};

// The preview form.  Init connects its viewer to the report.
class TrpCustomPreviewer : public TrpForm {
  PR_CLASS(TrpCustomPreviewer, TrpForm)

 public:
  using TrpForm::TrpForm;
  // The viewer of the preview library; nil here.
  virtual TObject* GetViewer() { return nullptr; }
  virtual void Init() {}
};

class TrpCustomNoDataDialog : public TrpForm {
  PR_CLASS(TrpCustomNoDataDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
};

// Owns e-mail settings: the report copies its settings in, and back after an OK.
class TrpCustomEmailDialog : public TrpForm {
  PR_CLASS(TrpCustomEmailDialog, TrpForm)

 public:
  explicit TrpCustomEmailDialog(TComponent* AOwner);
  ~TrpCustomEmailDialog() override;
  TrpEmailSettings* EmailSettings() const { return emailSettings_.get(); }
  virtual void SetEmailSettings(TrpEmailSettings* Settings);

 private:
  std::unique_ptr<TrpEmailSettings> emailSettings_;
};

// Asks for the values of the report's auto-search criteria (mrOk accepts them).
class TrpCustomAutoSearchDialog : public TrpForm {
  PR_CLASS(TrpCustomAutoSearchDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
  const std::vector<TComponent*>& AutoSearchFields() const { return autoSearchFields_; }
  virtual void SetAutoSearchFields(const std::vector<TComponent*>& List) { autoSearchFields_ = List; }
  virtual void Init() {}

 private:
  std::vector<TComponent*> autoSearchFields_;
};
