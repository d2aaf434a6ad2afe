/*
 * Publishes, copies and resets the settings for sending a report by e-mail. The constructor makes
 * the five string lists once; afterwards Assign and Reset change only their contents, so list
 * pointers handed out by the getters stay valid for the life of the object.
 */
#include "report/core/settings/rp_email_settings.h"

#include "platform/classes/type_info/publisher.h"

// Attachments and DeleteFileAfterSend are not published here; they are reached only through their
// accessors, though Assign and Reset cover them as well.
PR_PUBLISH(TrpEmailSettings) {
  p.Property("BlindCarbonCopy", &TrpEmailSettings::BlindCarbonCopy, &TrpEmailSettings::SetBlindCarbonCopy);
  p.Property("Body", &TrpEmailSettings::Body, &TrpEmailSettings::SetBody);
  p.Property("CarbonCopy", &TrpEmailSettings::CarbonCopy, &TrpEmailSettings::SetCarbonCopy);
  p.Property("Enabled", &TrpEmailSettings::Enabled, &TrpEmailSettings::SetEnabled).Default(false);
  p.Property("FileName", &TrpEmailSettings::FileName, &TrpEmailSettings::SetFileName);
  p.Property("FromAddress", &TrpEmailSettings::FromAddress, &TrpEmailSettings::SetFromAddress);
  p.Property("FromName", &TrpEmailSettings::FromName, &TrpEmailSettings::SetFromName);
  p.Property("HostAddress", &TrpEmailSettings::HostAddress, &TrpEmailSettings::SetHostAddress);
  p.Property("Password", &TrpEmailSettings::Password, &TrpEmailSettings::SetPassword);
  // The default matches the member initialiser, True, and not the value Reset leaves, which is
  // False.
  p.Property("PreviewInEmailClient", &TrpEmailSettings::PreviewInEmailClient,
             &TrpEmailSettings::SetPreviewInEmailClient)
      .Default(true);
  p.Property("Recipients", &TrpEmailSettings::Recipients, &TrpEmailSettings::SetRecipients);
  p.Property("ReplyTo", &TrpEmailSettings::ReplyTo, &TrpEmailSettings::SetReplyTo);
  p.Property("ReportFormat", &TrpEmailSettings::ReportFormat, &TrpEmailSettings::SetReportFormat);
  p.Property("ShowCancelDialog", &TrpEmailSettings::ShowCancelDialog, &TrpEmailSettings::SetShowCancelDialog)
      .Default(false);
  p.Property("ShowEmailDialog", &TrpEmailSettings::ShowEmailDialog, &TrpEmailSettings::SetShowEmailDialog)
      .Default(false);
  p.Property("Subject", &TrpEmailSettings::Subject, &TrpEmailSettings::SetSubject);
  p.Property("UserName", &TrpEmailSettings::UserName, &TrpEmailSettings::SetUserName);
}

// Every list must exist before any other method runs, because getters, setters, Assign and Reset
// use them without a null test.
TrpEmailSettings::TrpEmailSettings()
    : attachments_(std::make_unique<TStringList>()),
      blindCarbonCopy_(std::make_unique<TStringList>()),
      body_(std::make_unique<TStringList>()),
      carbonCopy_(std::make_unique<TStringList>()),
      recipients_(std::make_unique<TStringList>()) {}

TrpEmailSettings::~TrpEmailSettings() = default;

// A new setting has to be added here and in Reset by hand, or it is silently left behind by both.
void TrpEmailSettings::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpEmailSettings*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  reportFormat_ = other->reportFormat_;
  // Lists are copied by content, since each object owns its own; later changes to one do not show
  // in the other.
  attachments_->Assign(other->attachments_.get());
  blindCarbonCopy_->Assign(other->blindCarbonCopy_.get());
  body_->Assign(other->body_.get());
  carbonCopy_->Assign(other->carbonCopy_.get());
  deleteFileAfterSend_ = other->deleteFileAfterSend_;
  enabled_ = other->enabled_;
  showEmailDialog_ = other->showEmailDialog_;
  fileName_ = other->fileName_;
  fromAddress_ = other->fromAddress_;
  fromName_ = other->fromName_;
  hostAddress_ = other->hostAddress_;
  password_ = other->password_;
  previewInEmailClient_ = other->previewInEmailClient_;
  recipients_->Assign(other->recipients_.get());
  replyTo_ = other->replyTo_;
  showCancelDialog_ = other->showCancelDialog_;
  subject_ = other->subject_;
  userName_ = other->userName_;
}

void TrpEmailSettings::Reset() {
  // The format goes back to PDF and not to an empty string, the same value a new object has.
  reportFormat_ = "PDF";
  // The lists are emptied in place and not replaced, so callers holding one see it become empty.
  for (TStringList* list : {attachments_.get(), blindCarbonCopy_.get(), body_.get(), carbonCopy_.get(), recipients_.get()})
    list->Clear();
  fileName_.clear();
  fromAddress_.clear();
  fromName_.clear();
  hostAddress_.clear();
  password_.clear();
  replyTo_.clear();
  subject_.clear();
  userName_.clear();
  // Deleting the file after sending is the one switch that Reset turns on; the other four go off.
  deleteFileAfterSend_ = true;
  enabled_ = false;
  previewInEmailClient_ = false;
  showEmailDialog_ = false;
  showCancelDialog_ = false;
}
