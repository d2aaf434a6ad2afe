// TrpSMTPMapi: the report library's sender over the platform's simple-mail calls (mapi.h), which
// hand the message to this machine's mail transport (docs/platform-shims-mail.md); with
// PreviewInEmailClient the desktop mail program shows it to the user first (MAPI_DIALOG).
// TrpMailRecipients: one class of recipients (1 to, 2 carbon copy, 3 blind carbon copy).
//
// The MAPI records (Message, Files, Recips) and the texts they point to live from BuildMessage to
// ClearMessage within one SendMail.  A message that cannot be built whole (an attachment that does
// not exist) is not sent: the failure is reported and SendMail answers False.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/classes/lists/string_list.h"
#include "platform/shims/mail/mapi.h"
#include "report/delivery/email/rp_smtp_custom.h"

class TrpMailRecipients : public TObject {
  PR_CLASS(TrpMailRecipients, TObject)

 public:
  // Names := a copy of Strings.
  TrpMailRecipients(TStrings* Strings, Integer RecipientClass);
  ~TrpMailRecipients() override;

  Integer Count() const { return names_->Count(); }
  std::string GetRecipient(Integer Index) const { return names_->Strings(Index); }
  Integer RecipientClass() const { return recipientClass_; }

 private:
  Integer recipientClass_;
  std::unique_ptr<TStringList> names_;
};

class TrpSMTPMapi : public TrpSMTPCustom {
  PR_CLASS(TrpSMTPMapi, TrpSMTPCustom)

 public:
  TrpSMTPMapi();
  // ClearMessage; does not log off.
  ~TrpSMTPMapi() override;

  bool IsConnected() override { return session_ != 0; }
  bool UsesConnectionSettings() override { return false; }
  // MAPILogon with UserName and Password (MAPI_LOGON_UI | MAPI_NEW_SESSION); "Connected" on success.
  bool Connect() override;
  // MAPILogoff; the session is gone whatever the answer; "Disconnected" on success.
  bool Disconnect() override;
  // Logs on when needed, builds the message, sends it (MAPI_DIALOG with PreviewInEmailClient) and
  // reports the outcome: "Success" as the status, or the code's text as the error, followed by
  // what the mail calls knew beyond it ("Undefined Falure: the mail pickup folder /srv/out: Not a
  // directory").
  bool SendMail(TrpEmailMessage* Message) override;
  // The desktop mail program reads them: a preview, or the client transport in force.
  bool AttachmentsReadLater() const override { return handedOver_; }

  // The records from M; false, reported and cleared when they cannot be made whole.
  bool BuildMessage(TrpEmailMessage* M);
  // False (and no recipients) when a name holds a byte 0, which the mail calls would cut it at.
  bool BuildRecipients(TrpEmailMessage* M);
  // False (and no files) when an attachment does not exist.
  bool BuildAttachments(TrpEmailMessage* M);
  void ClearMessage();
  // SetErrorText with the code's text (empty for 7 and codes above 26), followed by ": " and
  // Detail when there is one.
  void ReportError(ULONG Code, const std::string& Detail = {});
  // The characters after the last folder separator ("\" or "/") or drive colon; Path without one.
  static std::string ExtractAttachmentName(const std::string& Path);

  // The records as BuildMessage left them (for callers that check what would be sent).
  const MapiMessage& Message() const { return message_; }
  LHANDLE Session() const { return session_; }

 private:
  // The window the mail program's windows belong to.
  ULONG_PTR ParentWindow() const;

  std::string noteText_;
  MapiMessage message_{};
  std::vector<MapiFileDesc> files_;
  std::unique_ptr<TrpMailRecipients> bccRecipients_;
  std::unique_ptr<TrpMailRecipients> ccRecipients_;
  LHANDLE session_ = 0;
  std::vector<MapiRecipDesc> recips_;
  std::unique_ptr<TrpMailRecipients> toRecipients_;
  // The texts the records point to.
  std::string subject_;
  std::vector<std::string> recipientNames_;
  std::vector<std::string> filePaths_, fileNames_;
  bool handedOver_ = false;
};

