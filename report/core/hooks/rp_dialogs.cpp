/*
 * Implements the shared behaviour of the report dialogs: hooks around a form's life, settings
 * copied into the dialog's own objects, and setters that store a value and then call a virtual
 * method for descendants. Two one-shot timers let a hook run shortly after a form is activated or
 * shown modally, once its message loop is turning.
 */
#include "report/core/hooks/rp_dialogs.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/forms/timer.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_email_settings.h"

PR_IMPLEMENT_CLASS(TrpForm)
PR_IMPLEMENT_CLASS(TrpCustomPrintDialog)
PR_IMPLEMENT_CLASS(TrpCustomCancelDialog)
PR_IMPLEMENT_CLASS(TrpCustomPreviewer)
PR_IMPLEMENT_CLASS(TrpCustomNoDataDialog)
PR_IMPLEMENT_CLASS(TrpCustomEmailDialog)
PR_IMPLEMENT_CLASS(TrpCustomAutoSearchDialog)

namespace {
constexpr Cardinal kDialogHookDelay = 10;   // milliseconds
}  // namespace

TrpForm::TrpForm(TComponent* AOwner) : TForm(AOwner, CreateNewTag{}) {}

// The hook runs in the base destructor, when the descendant's own members are already gone, so it
// may use the form only as a TrpForm.
TrpForm::~TrpForm() { DestroyHook(this); }

void TrpForm::SetLanguageIndex(Integer Index) {
  languageIndex_ = Index;
  LanguageChanged();
}

void TrpForm::SetReport(TComponent* Producer) {
  report_ = Producer;
  ReportAssigned();
}

bool TrpForm::CloseQuery() {
  // Fires before the inherited query answers, hence also when the form then refuses to close.
  CloseHook(this);
  return TForm::CloseQuery();
}

void TrpForm::Activate() {
  TForm::Activate();
  if (!AfterActivateHook) return;
  // Created at the first activation that finds a hook, owned by the form and reused later. It is
  // disabled while being set up, and each activation starts it again.
  if (activationTimer_ == nullptr) {
    activationTimer_ = new TTimer(this);
    activationTimer_->SetEnabled(false);
    activationTimer_->SetInterval(kDialogHookDelay);
    TNotifyEvent fired;
    fired.Bind(this, &TrpForm::ActivationTimerFired);
    activationTimer_->SetOnTimer(fired);
  }
  activationTimer_->SetEnabled(true);
}

void TrpForm::ActivationTimerFired(TObject*) {
  // Stopped before the hook runs, because a hook that processes messages could otherwise be called
  // again by the next tick.
  activationTimer_->SetEnabled(false);
  AfterActivateHook(this);
}

TrpCustomPrintDialog::TrpCustomPrintDialog(TComponent* AOwner)
    : TrpForm(AOwner),
      pageRequest_(std::make_unique<TrpPageRequest>()),
      backgroundPrintSettings_(std::make_unique<TrpBackgroundPrintSettings>()) {}

// Defined here, where the settings classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
TrpCustomPrintDialog::~TrpCustomPrintDialog() = default;

void TrpCustomPrintDialog::SetPageRequest(TrpPageRequest* Request) {
  if (Request != nullptr) pageRequest_->Assign(Request);
}

void TrpCustomPrintDialog::SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Settings) {
  if (Settings != nullptr) backgroundPrintSettings_->Assign(Settings);
}

TrpCustomCancelDialog::TrpCustomCancelDialog(TComponent* AOwner) : TrpForm(AOwner) {}

TModalResult TrpCustomCancelDialog::ShowModalAndRun() {
  modal_ = true;
  if (runTimer_ == nullptr) {
    runTimer_ = new TTimer(this);
    runTimer_->SetEnabled(false);
    runTimer_->SetInterval(kDialogHookDelay);
    TNotifyEvent fired;
    fired.Bind(this, &TrpCustomCancelDialog::RunTimerFired);
    runTimer_->SetOnTimer(fired);
  }
  // The timer must start before ShowModal, which returns only when the dialog closes; its tick
  // then arrives inside the modal loop.
  runTimer_->SetEnabled(true);
  return ShowModal();
}

void TrpCustomCancelDialog::RunTimerFired(TObject*) {
  runTimer_->SetEnabled(false);
  RunHook(this);
}

void TrpCustomCancelDialog::SetPrintProgress(const std::string& Text) {
  // Stored first, so that an override of PrintProgressChanged reads the new text.
  printProgress_ = Text;
  PrintProgressChanged();
}

TrpCustomEmailDialog::TrpCustomEmailDialog(TComponent* AOwner)
    : TrpForm(AOwner), emailSettings_(std::make_unique<TrpEmailSettings>()) {}

TrpCustomEmailDialog::~TrpCustomEmailDialog() = default;

void TrpCustomEmailDialog::SetEmailSettings(TrpEmailSettings* Settings) {
  if (Settings != nullptr) emailSettings_->Assign(Settings);
}
