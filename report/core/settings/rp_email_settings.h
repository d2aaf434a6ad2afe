// TrpEmailSettings: the settings of sending a report by e-mail: the addresses, the message, the
// report format and the attachments, and how the sending goes.  The lists are owned; their setters
// copy.  Reset returns every value to "nothing set" (not to the values after construction:
// PreviewInEmailClient is False after Reset, True after construction).
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/persistent.h"
#include "platform/classes/lists/string_list.h"

// Holds values only and sends nothing itself. The setters store what they are given without
// checking it or touching other settings, so they can be called in any order.
class TrpEmailSettings : public TPersistent {
  PR_CLASS(TrpEmailSettings, TPersistent)

 public:
  // Defined in the source file, where the five lists are allocated; the other members start from
  // the initialisers below.
  TrpEmailSettings();
  ~TrpEmailSettings() override;
  // From other e-mail settings: every value, the lists by content.
  void Assign(TPersistent* Source) override;
  // Also empties the attachments and the password, so whatever is still needed has to be read
  // before the call.
  void Reset();

  const std::string& ReportFormat() const { return reportFormat_; }
  // Any text is accepted; the format name is not checked here.
  void SetReportFormat(const std::string& Value) { reportFormat_ = Value; }
  // There is no setter: attachments are changed through the returned list, which is the live one
  // and stays owned by this object.
  TStrings* Attachments() const { return attachments_.get(); }
  TStrings* BlindCarbonCopy() const { return blindCarbonCopy_.get(); }
  // The caller keeps ownership of Value, and pointers obtained earlier from the getter still refer
  // to the list in use.
  void SetBlindCarbonCopy(TStrings* Value) { blindCarbonCopy_->Assign(Value); }
  TStrings* Body() const { return body_.get(); }
  void SetBody(TStrings* Value) { body_->Assign(Value); }
  TStrings* CarbonCopy() const { return carbonCopy_.get(); }
  void SetCarbonCopy(TStrings* Value) { carbonCopy_->Assign(Value); }
  // Not a published property, so code has to set it when the default True is not wanted.
  bool DeleteFileAfterSend() const { return deleteFileAfterSend_; }
  void SetDeleteFileAfterSend(bool Value) { deleteFileAfterSend_ = Value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }
  bool ShowEmailDialog() const { return showEmailDialog_; }
  void SetShowEmailDialog(bool Value) { showEmailDialog_ = Value; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& Value) { fileName_ = Value; }
  const std::string& FromAddress() const { return fromAddress_; }
  void SetFromAddress(const std::string& Value) { fromAddress_ = Value; }
  const std::string& FromName() const { return fromName_; }
  void SetFromName(const std::string& Value) { fromName_ = Value; }
  const std::string& HostAddress() const { return hostAddress_; }
  void SetHostAddress(const std::string& Value) { hostAddress_ = Value; }
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& Value) { password_ = Value; }
  // Starts True, but False after Reset; code that reuses an object after Reset must turn it on
  // again if the preview is wanted.
  bool PreviewInEmailClient() const { return previewInEmailClient_; }
  void SetPreviewInEmailClient(bool Value) { previewInEmailClient_ = Value; }
  TStrings* Recipients() const { return recipients_.get(); }
  void SetRecipients(TStrings* Value) { recipients_->Assign(Value); }
  const std::string& ReplyTo() const { return replyTo_; }
  void SetReplyTo(const std::string& Value) { replyTo_ = Value; }
  bool ShowCancelDialog() const { return showCancelDialog_; }
  void SetShowCancelDialog(bool Value) { showCancelDialog_ = Value; }
  const std::string& Subject() const { return subject_; }
  void SetSubject(const std::string& Value) { subject_ = Value; }
  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& Value) { userName_ = Value; }

 private:
  // Reset repeats this literal, so a change of the default format has to be made in both places.
  std::string reportFormat_ = "PDF";
  // Never null after construction and never reseated; the same holds for the other four lists.
  std::unique_ptr<TStringList> attachments_;
  std::unique_ptr<TStringList> blindCarbonCopy_;
  std::unique_ptr<TStringList> body_;
  std::unique_ptr<TStringList> carbonCopy_;
  bool deleteFileAfterSend_ = true;
  // Enabled and the two dialog switches start False, in line with their published defaults and
  // with Reset.
  bool enabled_ = false;
  bool showEmailDialog_ = false;
  std::string fileName_;
  std::string fromAddress_;
  std::string fromName_;
  std::string hostAddress_;
  std::string password_;
  // The published default in the source file states the same value; keep the two equal.
  bool previewInEmailClient_ = true;
  std::unique_ptr<TStringList> recipients_;
  std::string replyTo_;
  bool showCancelDialog_ = false;
  std::string subject_;
  std::string userName_;
};
