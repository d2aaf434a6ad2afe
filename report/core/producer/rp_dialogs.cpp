/*
 * Implements the shared behaviour of the report dialogs, leaving the controls to derived forms.
 * Setters store or copy a value and then, where a form has to react, call a virtual hook. Work
 * that must wait until a form is up runs from a one-shot timer the form owns: the activation event
 * in TrpForm and the print start in the cancel dialog. Shown modelessly, the cancel dialog also
 * remembers the form that was active and gives it back its input when it is hidden or destroyed.
 */
#include "report/core/producer/rp_dialogs.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/forms/timer.h"
#include "platform/user/messages/message_ids.h"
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
PR_IMPLEMENT_CLASS(TrpCustomTemplateDialog)
PR_IMPLEMENT_CLASS(TrpCustomTemplateErrorDialog)

namespace {

constexpr Cardinal kDialogStartDelay = 10;   // milliseconds

// A disabled one-shot timer of the dialogs' delayed starts, owned by Form.
template <class TForm_>
TTimer* NewStartTimer(TForm_* Form, void (TForm_::*Fired)(TObject*)) {
  // Form owns the timer and frees it, so callers keep a plain pointer. It stays disabled until a
  // caller arms it.
  auto* timer = new TTimer(Form);
  timer->SetEnabled(false);
  timer->SetInterval(kDialogStartDelay);
  TNotifyEvent fired;
  fired.Bind(Form, Fired);
  timer->SetOnTimer(fired);
  return timer;
}

}  // namespace

TrpForm::TrpForm(TComponent* AOwner) : TForm(AOwner, CreateNewTag{}) { SetParentFont(true); }

// Derived parts are already destroyed here, so a handler may use the sender only as a TrpForm.
TrpForm::~TrpForm() { OnFormDestroy(this); }

void TrpForm::SetLanguageIndex(Integer Index) {
  // Stored before the hook runs, so an override of LanguageChanged reads the new index.
  languageIndex_ = Index;
  LanguageChanged();
}

void TrpForm::SetReport(TComponent* Producer) {
  report_ = Producer;
  ReportAssigned();
}

bool TrpForm::CloseQuery() {
  // The event comes before the inherited answer, so it fires even when closing is then refused.
  OnFormClose(this);
  return TForm::CloseQuery();
}

void TrpForm::Activate() {
  TForm::Activate();
  // Without a handler no timer is made; a handler assigned later takes effect at the next
  // activation.
  if (!OnFormActivate) return;
  if (activationTimer_ == nullptr) activationTimer_ = NewStartTimer(this, &TrpForm::ActivationTimerFired);
  activationTimer_->SetEnabled(true);
}

void TrpForm::ActivationTimerFired(TObject*) {
  // Disabled before the event: a handler that pumps messages gets no second tick, and one that
  // activates the form again keeps the timer it armed.
  activationTimer_->SetEnabled(false);
  OnFormActivate(this);
}

TrpCustomPrintDialog::TrpCustomPrintDialog(TComponent* AOwner)
    : TrpForm(AOwner),
      pageRequest_(std::make_unique<TrpPageRequest>()),
      backgroundPrintSettings_(std::make_unique<TrpBackgroundPrintSettings>()) {}

// Defined here because the header only forward-declares the settings classes, and unique_ptr needs
// them complete to delete them.
TrpCustomPrintDialog::~TrpCustomPrintDialog() = default;

void TrpCustomPrintDialog::SetPageRequest(TrpPageRequest* Request) {
  // Nil leaves the current copy untouched, so PageRequest never turns nil through this call.
  if (Request != nullptr) pageRequest_->Assign(Request);
}

void TrpCustomPrintDialog::SetBackgroundPrintActive(bool Value) { backgroundPrintSettings_->SetActive(Value); }

void TrpCustomPrintDialog::SetBackgroundPrintSettings(TrpBackgroundPrintSettings* Settings) {
  if (Settings != nullptr) backgroundPrintSettings_->Assign(Settings);
}

TrpCustomCancelDialog::TrpCustomCancelDialog(TComponent* AOwner)
    : TrpForm(AOwner), startTimer_(NewStartTimer(this, &TrpCustomCancelDialog::StartTimerFired)) {}

TrpCustomCancelDialog::~TrpCustomCancelDialog() {
  // Covers a modeless dialog freed while still showing. The notification is withdrawn afterwards,
  // so the remembered form keeps no pointer to this dialog.
  if (!modal_) RestoreActiveForm();
  if (activeForm_ != nullptr) activeForm_->RemoveFreeNotification(this);
}

TModalResult TrpCustomCancelDialog::ShowModalAndStart() {
  // Set before ShowModal so that WndProc ignores the show message it causes. The timer is armed
  // first too, because ShowModal returns only when the dialog closes.
  modal_ = true;
  startTimer_->SetEnabled(true);
  // A loop that ends before the start (Escape within the 10 ms) must not start afterwards, from a
  // run its producer has already ended.
  const ScopeExit noLateStart([this] { startTimer_->SetEnabled(false); });
  return ShowModal();
}

void TrpCustomCancelDialog::StartTimerFired(TObject*) {
  // OnModalStart may run for the whole print job, so the timer is stopped first to keep a tick
  // during it from starting another.
  startTimer_->SetEnabled(false);
  OnModalStart(this);
}

void TrpCustomCancelDialog::WndProc(TMessage& Message) {
  // Handled before the inherited code, so that on showing the previously active form is looked up
  // before this one is processed further.
  if (Message.Msg == WM_SHOWWINDOW && !modal_) {
    if (Message.WParam == 1) RememberActiveForm();
    else RestoreActiveForm();
  }
  TrpForm::WndProc(Message);
}

void TrpCustomCancelDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TrpForm::Notification(AComponent, Operation);
  // Forgets a remembered form that is being freed, so RestoreActiveForm cannot reach it.
  if (Operation == opRemove && AComponent == activeForm_) activeForm_ = nullptr;
}

void TrpCustomCancelDialog::RememberActiveForm() {
  if (Screen == nullptr) return;
  TCustomForm* active = Screen->ActiveForm();
  // When the dialog itself is already active, the form remembered earlier is kept.
  if (active == this || active == activeForm_) return;
  if (activeForm_ != nullptr) activeForm_->RemoveFreeNotification(this);
  activeForm_ = active;
  if (activeForm_ != nullptr) activeForm_->FreeNotification(this);
}

void TrpCustomCancelDialog::RestoreActiveForm() {
  // An enabled form needs nothing back, so a repeated call, on hiding and again in the destructor,
  // does nothing more.
  if (activeForm_ == nullptr || activeForm_->Enabled()) return;
  activeForm_->SetEnabled(true);
  // Input is enabled first because a disabled form cannot take the focus. The focus moves only if
  // this dialog holds it, so a third form the user switched to keeps it.
  if (Screen != nullptr && Screen->ActiveForm() == this && activeForm_->CanFocus()) activeForm_->SetFocus();
}

void TrpCustomCancelDialog::SetPrintProgress(const std::string& Text) {
  printProgress_ = Text;
  PrintProgressChanged();
}

TrpCustomEmailDialog::TrpCustomEmailDialog(TComponent* AOwner)
    : TrpForm(AOwner), emailSettings_(std::make_unique<TrpEmailSettings>()) {}

TrpCustomEmailDialog::~TrpCustomEmailDialog() = default;

void TrpCustomEmailDialog::SetEmailSettings(TrpEmailSettings* Settings) {
  if (Settings != nullptr) emailSettings_->Assign(Settings);
}
