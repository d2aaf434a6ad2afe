#include "report/core/templates/rp_template_dialogs.h"

#include "platform/classes/classes_errors.h"
#include "platform/classes/classes_texts.h"
#include "platform/classes/form_image.h"
#include "platform/classes/publisher.h"
#include "platform/core/format.h"
#include "platform/ui/bevel.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "report/core/seams/rp_dialog_registry.h"
#include "report/core/types/rp_messages.h"

#include "TRPTEMPLATEERRORDIALOG.res.inc"

PR_IMPLEMENT_CLASS(TrpCustomTemplateErrorDialog)
PR_IMPLEMENT_CLASS(TrpCustomTemplateDialog)

PR_PUBLISH(TrpTemplateErrorDialog) {
  p.Field("Bevel1", &TrpTemplateErrorDialog::Bevel1);
  p.Field("lblMessage", &TrpTemplateErrorDialog::lblMessage);
  p.Field("btnIgnore", &TrpTemplateErrorDialog::btnIgnore);
  p.Field("btnCancel", &TrpTemplateErrorDialog::btnCancel);
  p.Field("btnIgnoreAll", &TrpTemplateErrorDialog::btnIgnoreAll);
}

namespace {

constexpr Integer kMessageCancel = 5;
constexpr Integer kMessageIgnore = 416;
constexpr Integer kMessageIgnoreAll = 417;
constexpr Integer kMessageErrorDialogCaption = 418;

// A caption from message N; a message without text leaves the image's caption.
void TemplateDialogCaption(TControl* Control, Integer N) {
  const std::string text = LoadMessageText(N);
  if (!text.empty()) Control->SetCaption(text);
}

}  // namespace

TrpTemplateErrorDialog::TrpTemplateErrorDialog(TComponent* AOwner) : TrpCustomTemplateErrorDialog(AOwner) {
  if (!ReadComponentRes("TRPTEMPLATEERRORDIALOG", this))
    throw EResNotFound(Format(classes_text::kResNotFound, {"TRPTEMPLATEERRORDIALOG"}));
  LanguageChanged();
}

std::string TrpTemplateErrorDialog::MessageText() const { return lblMessage->Caption(); }

void TrpTemplateErrorDialog::SetMessageText(const std::string& Value) { lblMessage->SetCaption(Value); }

void TrpTemplateErrorDialog::LanguageChanged() {
  TemplateDialogCaption(this, kMessageErrorDialogCaption);
  TemplateDialogCaption(btnIgnore, kMessageIgnore);
  TemplateDialogCaption(btnCancel, kMessageCancel);
  TemplateDialogCaption(btnIgnoreAll, kMessageIgnoreAll);
}

namespace {

void InitializeTemplateDialogs() {
  RegisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass(), TrpTemplateErrorDialog::StaticClass());
}

void FinalizeTemplateDialogs() { UnregisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass()); }

}  // namespace

const Unit rpTemplateDialogsUnit = {"rpTemplateDialogs", InitializeTemplateDialogs, FinalizeTemplateDialogs};
