/*
 * Lets the user pick or type a template name from a data pipeline, and shows a template error with
 * buttons to cancel, ignore it or ignore all. Both forms take their controls from embedded form
 * resources through the published names, then overlay captions from the message table. The name
 * form fills its list on activation and judges the name on closing: opening needs an existing
 * record, while saving asks before replacing one. Pipeline, name field and mode must therefore be
 * set before activation. The unit registers each form under its base class, through which callers
 * obtain it.
 */
#include "report/core/templates/rp_template_dialogs.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/ui/standard_controls/bevel.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/bars/header.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/types/rp_messages.h"

#include "TRPTEMPLATEDIALOG.res.inc"
#include "TRPTEMPLATEERRORDIALOG.res.inc"


// The form resource refers to these controls and handlers by string, so a renamed member must keep
// its published name or the resource must change with it.
PR_PUBLISH(TrpTemplateDialog) {
  p.Field("hdrList", &TrpTemplateDialog::hdrList);
  p.Field("lbxTemplates", &TrpTemplateDialog::lbxTemplates);
  p.Field("lblTemplateName", &TrpTemplateDialog::lblTemplateName);
  p.Field("edtTemplateName", &TrpTemplateDialog::edtTemplateName);
  p.Field("btnOK", &TrpTemplateDialog::btnOK);
  p.Field("btnCancel", &TrpTemplateDialog::btnCancel);
  p.Method("lbxTemplatesClick", &TrpTemplateDialog::lbxTemplatesClick);
  p.Method("lbxTemplatesDblClick", &TrpTemplateDialog::lbxTemplatesDblClick);
  p.Method("FormCloseQuery", &TrpTemplateDialog::FormCloseQuery);
}

PR_PUBLISH(TrpTemplateErrorDialog) {
  p.Field("Bevel1", &TrpTemplateErrorDialog::Bevel1);
  p.Field("lblMessage", &TrpTemplateErrorDialog::lblMessage);
  p.Field("btnIgnore", &TrpTemplateErrorDialog::btnIgnore);
  p.Field("btnCancel", &TrpTemplateErrorDialog::btnCancel);
  p.Field("btnIgnoreAll", &TrpTemplateErrorDialog::btnIgnoreAll);
}

namespace {

// Keys into the message table read by LoadMessageText; renumbering one here selects a different
// text.
constexpr Integer kDialogMessageCancel = 5;
constexpr Integer kDialogMessageIgnore = 416;
constexpr Integer kDialogMessageIgnoreAll = 417;
constexpr Integer kDialogMessageErrorDialogCaption = 418;
constexpr Integer kDialogMessageAs = 38;
constexpr Integer kDialogMessageName = 39;
constexpr Integer kDialogMessageRecordNotFound = 45;
constexpr Integer kDialogMessageOpenButton = 134;
constexpr Integer kDialogMessageSaveButton = 138;
constexpr Integer kDialogMessageOpenCaption = 361;
constexpr Integer kDialogMessageSaveCaption = 362;
constexpr Integer kDialogMessageReplaceQuestion = 494;
constexpr Integer kDialogMessageTemplateExists = 523;
// This system's wording where the message table has no text.
constexpr char kTemplateDialogSave[] = "Save";
constexpr char kTemplateDialogSaveButton[] = "&Save";
// The marker <name> is turned into a format argument by ConvertMessagePlaceholders before Format
// runs, so a reworded text must keep it.
constexpr char kTemplateDialogExists[] = "A template named <name> already exists.";
constexpr char kTemplateDialogReplace[] = "Do you want to replace it?";

std::string TemplateDialogText(Integer N, const char* Wording) {
  const std::string text = LoadMessageText(N);
  return text.empty() ? Wording : text;
}

// A caption from message N; a message without text leaves the image's caption.
void TemplateDialogCaption(TControl* Control, Integer N) {
  const std::string text = LoadMessageText(N);
  if (!text.empty()) Control->SetCaption(text);
}

}  // namespace

TrpTemplateErrorDialog::TrpTemplateErrorDialog(TComponent* AOwner) : TrpCustomTemplateErrorDialog(AOwner) {
  // The controls exist only after the resource is read, and LanguageChanged uses the buttons, so
  // this must come first.
  if (!ReadComponentRes("TRPTEMPLATEERRORDIALOG", this))
    throw EResNotFound(Format(classes_text::kResNotFound, {"TRPTEMPLATEERRORDIALOG"}));
  LanguageChanged();
}

std::string TrpTemplateErrorDialog::GetMessage() const { return lblMessage->Caption(); }

void TrpTemplateErrorDialog::SetMessage(const std::string& Value) { lblMessage->SetCaption(Value); }

// Leaves lblMessage alone, so a message already set survives a change of language.
void TrpTemplateErrorDialog::LanguageChanged() {
  TemplateDialogCaption(this, kDialogMessageErrorDialogCaption);
  TemplateDialogCaption(btnIgnore, kDialogMessageIgnore);
  TemplateDialogCaption(btnCancel, kDialogMessageCancel);
  TemplateDialogCaption(btnIgnoreAll, kDialogMessageIgnoreAll);
}

TrpTemplateDialog::TrpTemplateDialog(TComponent* AOwner) : TrpCustomTemplateDialog(AOwner) {
  if (!ReadComponentRes("TRPTEMPLATEDIALOG", this))
    throw EResNotFound(Format(classes_text::kResNotFound, {"TRPTEMPLATEDIALOG"}));
}

std::string TrpTemplateDialog::GetTemplateName() const { return edtTemplateName->Text(); }

TStrings* TrpTemplateDialog::GetTemplateNames() const { return lbxTemplates->Items(); }

void TrpTemplateDialog::SetDataPipeline(TrpDataPipeline* Value) {
  TrpCustomTemplateDialog::SetDataPipeline(Value);
  // Kept here as well as in the base, for the listing in Activate and the lookup in
  // TemplateRecordExists.
  pipeline_ = Value;
}

void TrpTemplateDialog::SetTemplateName(const std::string& Value) { edtTemplateName->SetText(Value); }

void TrpTemplateDialog::SetTemplateNames(TStrings* Value) { lbxTemplates->Items()->Assign(Value); }

void TrpTemplateDialog::Activate() {
  TrpCustomTemplateDialog::Activate();
  if (pipeline_ != nullptr) {
    // A closed pipeline is opened here and stays open, since the check on closing searches it
    // again.
    if (!pipeline_->GetActive()) pipeline_->Open();
    pipeline_->First();
    while (!pipeline_->GetEOF()) {
      lbxTemplates->Items()->Add(pipeline_->GetFieldAsString(NameField()));
      pipeline_->Next();
    }
  }
  edtTemplateName->SelectAll();
  if (Mode() == 0) {
    TemplateDialogCaption(this, kDialogMessageOpenCaption);
    TemplateDialogCaption(btnOK, kDialogMessageOpenButton);
  } else {
    // Built once from the name held at activation, so later typing does not alter it. With the
    // fallback wording and the name Invoice it reads "Save Invoice " followed by the text of
    // message 38, which has no fallback.
    SetCaption(TemplateDialogText(kDialogMessageSaveCaption, kTemplateDialogSave) + " " + GetTemplateName() + " " +
               LoadMessageText(kDialogMessageAs));
    btnOK->SetCaption(TemplateDialogText(kDialogMessageSaveButton, kTemplateDialogSaveButton));
  }
  TemplateDialogCaption(btnCancel, kDialogMessageCancel);
  const std::string name = LoadMessageText(kDialogMessageName);
  if (!name.empty()) {
    // One text serves both the list's first header section and the edit's label; when it is empty,
    // both keep the captions from the resource.
    hdrList->Sections()->SetStrings(0, name);
    lblTemplateName->SetCaption(name);
  }
  edtTemplateName->SetFocus();
}

void TrpTemplateDialog::lbxTemplatesClick(TObject*) {
  const Integer index = lbxTemplates->ItemIndex();
  // The index is negative when no item is selected; the typed name is then kept.
  if (index >= 0) edtTemplateName->SetText(lbxTemplates->Items()->Strings(index));
}

void TrpTemplateDialog::lbxTemplatesDblClick(TObject* Sender) {
  // Copies the name first, because pressing OK leads to FormCloseQuery, which reads the edit
  // rather than the list.
  lbxTemplatesClick(Sender);
  btnOK->Click();
}

// Without a pipeline the answer is false: opening is then refused, and saving proceeds without a
// question.
bool TrpTemplateDialog::TemplateRecordExists() const {
  return pipeline_ != nullptr && pipeline_->Locate(NameField(), Variant(GetTemplateName()));
}

void TrpTemplateDialog::FormCloseQuery(TObject*, bool& CanClose) {
  // Cancelling skips the name checks and leaves CanClose as the caller passed it.
  if (ModalResult() == mrCancel) return;
  const std::string name = GetTemplateName();
  // An empty name is never a template's, in either mode.
  if (name.empty()) {
    CanClose = false;
    return;
  }
  // Saving in mode 1 closes at once when the name is free; otherwise the name must be found. What
  // remains below is either a missing record or a name already taken.
  CanClose = Mode() == 1 ? !TemplateRecordExists() : TemplateRecordExists();
  if (CanClose) return;
  if (Mode() == 0) {
    // CanClose is already false here, so the form stays open for another name once the message is
    // dismissed.
    MessageDlg(LoadMessageText(kDialogMessageRecordNotFound) + " " + name, mtWarning, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  // For Invoice the fallback texts give "A template named Invoice already exists.", a blank line,
  // then "Do you want to replace it?".
  const std::string question =
      Format(ConvertMessagePlaceholders(TemplateDialogText(kDialogMessageTemplateExists, kTemplateDialogExists)), {name}) +
      "\r\n\r\n" + TemplateDialogText(kDialogMessageReplaceQuestion, kTemplateDialogReplace);
  // Only Yes lets the form close; any other answer returns the user to the name.
  CanClose = MessageDlg(question, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

namespace {

void InitializeTemplateDialogs() {
  RegisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass(), TrpTemplateErrorDialog::StaticClass());
  RegisterDialogClass(TrpCustomTemplateDialog::StaticClass(), TrpTemplateDialog::StaticClass());
}

// Undoes the registrations in reverse order, by base class alone.
void FinalizeTemplateDialogs() {
  UnregisterDialogClass(TrpCustomTemplateDialog::StaticClass());
  UnregisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass());
}

}  // namespace

const Unit rpTemplateDialogsUnit = {"rpTemplateDialogs", InitializeTemplateDialogs, FinalizeTemplateDialogs};
