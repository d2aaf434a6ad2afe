// TrpEmailMessage: one e-mail as the report library hands it to a sender: recipients, copies,
// blind copies (one address or "Name <address>" a line), subject, body lines and the full paths
// of the files to attach.  Texts are code page 874.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/object.h"
#include "platform/classes/lists/string_list.h"

class TrpEmailMessage : public TObject {
  PR_CLASS(TrpEmailMessage, TObject)

 public:
  // Date := today in the short date format; every other text empty, every list empty.
  TrpEmailMessage();
  ~TrpEmailMessage() override;

  TStrings* Attachments() const { return attachments_.get(); }
  TStrings* Body() const { return body_.get(); }
  const std::string& Date() const { return date_; }
  void SetDate(const std::string& Value) { date_ = Value; }
  const std::string& FromAddress() const { return fromAddress_; }
  void SetFromAddress(const std::string& Value) { fromAddress_ = Value; }
  const std::string& FromName() const { return fromName_; }
  void SetFromName(const std::string& Value) { fromName_ = Value; }
  const std::string& ReplyTo() const { return replyTo_; }
  void SetReplyTo(const std::string& Value) { replyTo_ = Value; }
  const std::string& Subject() const { return subject_; }
  void SetSubject(const std::string& Value) { subject_ = Value; }
  TStrings* Recipients() const { return recipients_.get(); }
  TStrings* BlindCarbonCopy() const { return blindCarbonCopy_.get(); }
  TStrings* CarbonCopy() const { return carbonCopy_.get(); }

 private:
  std::unique_ptr<TStringList> attachments_;
  std::unique_ptr<TStringList> body_;
  std::string date_;
  std::string fromAddress_;
  std::string fromName_;
  std::string replyTo_;
  std::string subject_;
  std::unique_ptr<TStringList> recipients_;
  std::unique_ptr<TStringList> blindCarbonCopy_;
  std::unique_ptr<TStringList> carbonCopy_;
};
