// TrpSMTPCustom: the report library's abstract e-mail sender, with its status and error
// reporting; TrpSMTPPlugIn: the one slot that says which sender class the library uses.
//
// A sender connects (logs on), sends any number of messages and disconnects.  It raises nothing:
// SendMail answers whether the message was taken, and every failure also reaches OnError with
// its text (ErrorText keeps the last one); Status says what happened last ("Connected", "Success").
#pragma once

#include <string>

#include "platform/classes/components/event.h"
#include "platform/classes/components/object.h"
#include "report/core/types/rp_exceptions.h"

class TrpEmailMessage;

// The report e-mail's own failures ("Report Not Found", "Invalid Device").
PR_DECLARE_EXCEPTION(EEmailError, EDuvudiDuzoderError);

using TrpSMTPErrorEvent = Event<void(TObject* Sender, const std::string& ErrorText)>;

class TrpSMTPCustom : public TObject {
  PR_CLASS(TrpSMTPCustom, TObject)

 public:
  TrpSMTPCustom();
  ~TrpSMTPCustom() override;

  virtual void DoStatusChange();
  virtual void DoError(const std::string& Text);
  virtual bool IsConnected() = 0;
  // Whether the sender needs a host and a login of its own (the e-mail dialog's connection menu).
  virtual bool UsesConnectionSettings() = 0;
  virtual bool Connect() = 0;
  virtual bool Disconnect() = 0;
  virtual bool SendMail(TrpEmailMessage* Message) = 0;
  // Whether the last message taken was handed to a program that reads its attachments later (the
  // desktop mail program): their files must stay.
  virtual bool AttachmentsReadLater() const { return false; }

  // Status := Text, then DoStatusChange.
  void SetStatus(const std::string& Text);
  // ErrorText := Text, then DoError.
  void SetErrorText(const std::string& Text);
  // ErrorText := "", telling no one: a send starts with no failure of an earlier one.
  void ClearErrorText() { errorText_.clear(); }

  const std::string& HostAddress() const { return hostAddress_; }
  void SetHostAddress(const std::string& Value) { hostAddress_ = Value; }
  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& Value) { userName_ = Value; }
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& Value) { password_ = Value; }
  bool PreviewInEmailClient() const { return previewInEmailClient_; }
  void SetPreviewInEmailClient(bool Value) { previewInEmailClient_ = Value; }
  const std::string& ErrorText() const { return errorText_; }
  const std::string& Status() const { return status_; }

  TNotifyEvent OnStatusChanged;
  TrpSMTPErrorEvent OnError;

 private:
  std::string hostAddress_;
  std::string userName_;
  std::string errorText_;
  std::string status_;
  std::string password_;
  bool previewInEmailClient_ = false;
};

// The registered sender class: nil at start; a later registration replaces an earlier one.
class TrpSMTPPlugIn {
 public:
  TrpSMTPPlugIn() = delete;
  static TClass GetMailerClass();
  // Class must descend from TrpSMTPCustom.
  static void RegisterMailer(TClass Class);
  static void UnRegisterMailer();
  // A new sender of the registered class (the caller owns it); nullptr when none is registered.
  static TrpSMTPCustom* CreateMailer();
};
