// The abstract report dialogs: what the producer, the report and its templates set and read on the
// print, cancel, preview, no-data, auto-search, e-mail, template and template-error dialogs.  The preview library registers the
// forms that show them (rp_dialog_registry.h); tests register forms they answer through the test
// driver.  The dialogs have no form image: a registered form builds its controls itself.
//
// TrpForm's events: OnFormActivate fires 10 ms (a one-shot timer on the platform's clock) after the
// form was activated; OnFormCancel fires in DoCancel; OnFormClose first in CloseQuery;
// OnFormDestroy in the destructor.  The activation timer is the form's own component, so a form
// freed before the tick takes its timer with it and nothing calls into it afterwards; a second
// activation before the tick re-arms the same timer, so activations 10 ms apart or closer fire
// OnFormActivate once.  The producer sends a form the message 1126 with 5050 before it frees it
// (kFormProducerFreeing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/form.h"
#include "report/core/types/rp_types.h"

class TStrings;
class TTimer;
class TrpAutoSearchGroups;
class TrpDataPipeline;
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
  virtual void DoCancel() { OnFormCancel(this); }
  bool CloseQuery() override;

  TNotifyEvent OnFormActivate;
  TNotifyEvent OnFormCancel;
  TNotifyEvent OnFormClose;
  TNotifyEvent OnFormDestroy;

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

// Options bit: the report's owner is being designed.
inline constexpr Word kPrintDialogDesigning = 0x0001;

// What the print dialog is given and what it answers after ShowModal (mrOk prints).  The dialog
// keeps copies of the page request and background-print settings it is handed; the producer reads
// the choices back from them.
class TrpCustomPrintDialog : public TrpForm {
  PR_CLASS(TrpCustomPrintDialog, TrpForm)

 public:
  explicit TrpCustomPrintDialog(TComponent* AOwner);
  ~TrpCustomPrintDialog() override;

  // The background-print settings as the user left them.
  virtual TrpBackgroundPrintSettings* GetBackgroundPrintSettings() { return backgroundPrintSettings_.get(); }
  // Copies Request into the dialog's own.
  virtual void SetPageRequest(TrpPageRequest* Request);
  TrpPageRequest* PageRequest() const { return pageRequest_.get(); }
  // Whether printing in the background is chosen; a form shows it in its controls.
  virtual void SetBackgroundPrintActive(bool Value);
  // Copies Settings into the dialog's own.
  virtual void SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Settings);
  // Fills the controls from the fields, after all settings were handed over; nothing here.
  virtual void Init() {}

  bool AllowPrintToArchive = false;
  bool AllowPrintToFile = false;
  std::string ArchiveFileName;
  std::string DeviceType;
  std::string TextFileName;
  TObject* Printer = nullptr;
  // The user's choices: another printer or other printer settings, output to a file or archive.
  bool PrinterChanged = false;
  bool PrintToArchive = false;
  bool PrintToFile = false;
  // kPrintDialogDesigning and further option bits.
  Word Options = 0;

 private:
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::unique_ptr<TrpBackgroundPrintSettings> backgroundPrintSettings_;
};

// Shown while pages print; the devices report their progress in it.
class TrpCustomCancelDialog : public TrpForm {
  PR_CLASS(TrpCustomCancelDialog, TrpForm)

 public:
  explicit TrpCustomCancelDialog(TComponent* AOwner);
  ~TrpCustomCancelDialog() override;

  // Whether the form offers its Cancel button; off until the producer turns it on.
  bool AllowCancel() const { return allowCancel_; }
  void SetAllowCancel(bool Value) { allowCancel_ = Value; }
  bool Modal() const { return modal_; }
  // Shows the dialog modally; 10 ms after, inside the modal loop, OnModalStart fires (the
  // producer prints from there, so the Cancel button stays responsive).
  TModalResult ShowModalAndStart();
  const std::string& PrintProgress() const { return printProgress_; }
  // Stores Text and calls PrintProgressChanged, also for an unchanged text.
  void SetPrintProgress(const std::string& Text);
  // The form that was active when the modeless dialog was shown; nil when none or freed since.
  TCustomForm* RememberedActiveForm() const { return activeForm_; }

  TNotifyEvent OnModalStart;

 protected:
  virtual void PrintProgressChanged() {}
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void StartTimerFired(TObject* Sender);
  void RememberActiveForm();
  // A modeless dialog gives the form it remembered back its input and, when it had it, the focus.
  void RestoreActiveForm();

  TCustomForm* activeForm_ = nullptr;
  bool allowCancel_ = false;
  bool modal_ = false;
  std::string printProgress_;
  TTimer* startTimer_ = nullptr;
};

// The preview form.  Init connects its viewer to the report.
class TrpCustomPreviewer : public TrpForm {
  PR_CLASS(TrpCustomPreviewer, TrpForm)

 public:
  using TrpForm::TrpForm;
  // The viewer of the preview library; nil here.
  virtual TObject* GetViewer() { return nullptr; }
  virtual void Init() {}
  // The viewer takes the zoom setting, and Percentage when the setting is zsPercentage; nothing
  // here (there is no viewer).
  virtual void ApplyZoom(TrpZoomSettingType /*Setting*/, Integer /*Percentage*/) {}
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
  // The criteria by data view as the dialog edits them; the form's own, nil until set.
  virtual TrpAutoSearchGroups* GetAutoSearchGroups() { return autoSearchGroups_; }
  // The groups the dialog shows (not owned: the report keeps them for the dialog's lifetime).
  virtual void SetAutoSearchGroups(TrpAutoSearchGroups* Groups) { autoSearchGroups_ = Groups; }
  virtual void Init() {}
  const std::vector<TComponent*>& AutoSearchFields() const { return autoSearchFields_; }
  virtual void SetAutoSearchFields(const std::vector<TComponent*>& List) { autoSearchFields_ = List; }

 private:
  TrpAutoSearchGroups* autoSearchGroups_ = nullptr;
  std::vector<TComponent*> autoSearchFields_;
};

// Shows a template reader error; answers mrIgnore, mrCancel or mrAll (ignore all).
class TrpCustomTemplateErrorDialog : public TrpForm {
  PR_CLASS(TrpCustomTemplateErrorDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
  // The error text the dialog shows.
  virtual std::string GetMessage() const { return {}; }
  virtual void SetMessage(const std::string& /*Value*/) {}
};

// Picks or types the name of a template stored in a database table, to open (Mode 0) or to save
// (Mode 1).
class TrpCustomTemplateDialog : public TrpForm {
  PR_CLASS(TrpCustomTemplateDialog, TrpForm)

 public:
  using TrpForm::TrpForm;
  // Virtual operations, in the order of their slots.
  virtual std::string GetTemplateName() const { return {}; }
  virtual TStrings* GetTemplateNames() const { return nullptr; }
  virtual void SetDataPipeline(TrpDataPipeline* Value) { dataPipeline_ = Value; }
  virtual void SetTemplateName(const std::string& /*Value*/) {}
  virtual void SetTemplateNames(TStrings* /*Value*/) {}

  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // 0 open, 1 save.
  Integer Mode() const { return mode_; }
  void SetMode(Integer Value) { mode_ = Value; }
  const std::string& NameField() const { return nameField_; }
  void SetNameField(const std::string& Value) { nameField_ = Value; }

 private:
  TrpDataPipeline* dataPipeline_ = nullptr;
  Integer mode_ = 0;
  std::string nameField_;
};
