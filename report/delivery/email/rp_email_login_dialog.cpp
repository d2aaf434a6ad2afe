/*
 * Builds a small modal form in code and keeps its three login values in two places: the fields its
 * getters return and the edits on screen. The setters write both, so the form can be filled before
 * it is shown. Typing changes the edits alone until OK copies them into the fields; after Cancel
 * the getters still return what they held before. Test takes the edits' texts straight to a
 * temporary mailer and leaves the fields as they were.
 */
#include "report/delivery/email/rp_email_login_dialog.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/standard_controls/panel.h"
#include "report/delivery/email/rp_smtp_custom.h"

PR_IMPLEMENT_CLASS(TrpEmailLoginDialog)

namespace {

// The parent's owner, here the dialog, owns the label and frees it; Parent only places it, so Left
// and Top count from the group's corner.
TLabel* NewLoginLabel(TWinControl* Parent, const char* Caption, Integer Left, Integer Top) {
  auto* label = new TLabel(Parent->Owner());
  label->SetParent(Parent);
  label->SetCaption(Caption);
  label->SetBounds(Left, Top, 80, 13);
  return label;
}

TEdit* NewLoginEdit(TWinControl* Parent, const char* Name, Integer Left, Integer Top, Integer Width) {
  auto* edit = new TEdit(Parent->Owner());
  edit->SetName(Name);
  edit->SetParent(Parent);
  edit->SetBounds(Left, Top, Width, 21);
  // Comes after SetName so that the edit starts empty even if naming it gave it a text.
  edit->SetText("");
  return edit;
}

TButton* NewLoginButton(TrpEmailLoginDialog* Dialog, const char* Name, const char* Caption, Integer Left) {
  auto* button = new TButton(Dialog);
  button->SetName(Name);
  button->SetParent(Dialog);
  button->SetCaption(Caption);
  button->SetBounds(Left, 176, 75, 25);
  return button;
}

// From 8, the width of 513 ends at 521, which leaves 8 pixels free on the right of the 529 wide
// client area too.
TPanel* NewLoginGroup(TrpEmailLoginDialog* Dialog, Integer Top, Integer Height) {
  auto* group = new TPanel(Dialog);
  group->SetParent(Dialog);
  group->SetCaption("");
  group->SetBounds(8, Top, 513, Height);
  return group;
}

}  // namespace

TrpEmailLoginDialog::TrpEmailLoginDialog(TComponent* AOwner) : TrpForm(AOwner) {
  SetCaption("Login");
  SetClientWidth(529);
  SetClientHeight(212);
  TPanel* hostGroup = NewLoginGroup(this, 8, 57);
  NewLoginLabel(hostGroup, "Host Address:", 16, 24);
  edtHostAddr = NewLoginEdit(hostGroup, "edtHostAddr", 100, 20, 400);
  TPanel* loginGroup = NewLoginGroup(this, 72, 97);
  NewLoginLabel(loginGroup, "User Name:", 16, 24);
  edtUserName = NewLoginEdit(loginGroup, "edtUserName", 100, 20, 250);
  NewLoginLabel(loginGroup, "Password:", 16, 60);
  edtPass = NewLoginEdit(loginGroup, "edtPass", 100, 56, 250);
  edtPass->SetPasswordChar('*');
  btnOk = NewLoginButton(this, "btnOk", "OK", 286);
  btnOk->SetModalResult(mrOk);
  btnOk->OnClick.Bind(this, &TrpEmailLoginDialog::btnOkClick);
  btnCancel = NewLoginButton(this, "btnCancel", "Cancel", 366);
  btnCancel->SetModalResult(mrCancel);
  // Gets no modal result, so a test leaves the dialog open; its right edge, 446 + 75 = 521, lines
  // up with the groups.
  btnTest = NewLoginButton(this, "btnTest", "Test", 446);
  btnTest->OnClick.Bind(this, &TrpEmailLoginDialog::btnTestClick);
}

TrpEmailLoginDialog::~TrpEmailLoginDialog() = default;

void TrpEmailLoginDialog::SetHostAddress(const std::string& Value) {
  hostAddress_ = Value;
  edtHostAddr->SetText(Value);
}

void TrpEmailLoginDialog::SetUserName(const std::string& Value) {
  userName_ = Value;
  edtUserName->SetText(Value);
}

void TrpEmailLoginDialog::SetPassword(const std::string& Value) {
  password_ = Value;
  edtPass->SetText(Value);
}

void TrpEmailLoginDialog::btnOkClick(TObject*) {
  hostAddress_ = edtHostAddr->Text();
  userName_ = edtUserName->Text();
  password_ = edtPass->Text();
}

void TrpEmailLoginDialog::btnTestClick(TObject*) {
  const std::unique_ptr<TrpSMTPCustom> mailer(TrpSMTPPlugIn::CreateMailer());
  if (mailer == nullptr) return;
  mailer->SetHostAddress(edtHostAddr->Text());
  mailer->SetUserName(edtUserName->Text());
  mailer->SetPassword(edtPass->Text());
  if (mailer->Connect()) ShowMessage("Test Successful");
  mailer->Disconnect();
}
