// TrpEmailLoginDialog: the host address, user name and password a sender logs in with; Test tries
// them with a sender of the registered class.
#pragma once

#include <string>

#include "report/core/producer/rp_dialogs.h"

class TButton;
class TEdit;
class TLabel;
class TPanel;

class TrpEmailLoginDialog : public TrpForm {
  PR_CLASS(TrpEmailLoginDialog, TrpForm)

 public:
  explicit TrpEmailLoginDialog(TComponent* AOwner);
  ~TrpEmailLoginDialog() override;

  // The writers also fill the edits; after OK the values are the edits' texts.
  const std::string& HostAddress() const { return hostAddress_; }
  void SetHostAddress(const std::string& Value);
  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& Value);
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& Value);

  // OK: the edits' texts become the three values.
  void btnOkClick(TObject* Sender);
  // Test: a sender of the registered class connects with the edits' texts; "Test Successful"
  // when it could; it disconnects and goes in every case.
  void btnTestClick(TObject* Sender);

  TEdit* edtHostAddr = nullptr;
  TEdit* edtUserName = nullptr;
  TEdit* edtPass = nullptr;
  TButton* btnOk = nullptr;
  TButton* btnCancel = nullptr;
  TButton* btnTest = nullptr;

 private:
  std::string hostAddress_;
  std::string userName_;
  std::string password_;
};
