/*
 * Keeps a sender's status and error texts, storing each before its event fires so that handlers
 * can read it back, and holds the one process-wide slot from which CreateMailer makes a sender.
 */
#include "report/delivery/email/rp_smtp_custom.h"

#include <atomic>

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpSMTPCustom)

namespace {

std::atomic<TClass> registeredMailer{nullptr};

}  // namespace

TrpSMTPCustom::TrpSMTPCustom() = default;
TrpSMTPCustom::~TrpSMTPCustom() = default;

void TrpSMTPCustom::DoStatusChange() { OnStatusChanged(this); }

void TrpSMTPCustom::DoError(const std::string& Text) { OnError(this, Text); }

void TrpSMTPCustom::SetStatus(const std::string& Text) {
  status_ = Text;
  DoStatusChange();
}

void TrpSMTPCustom::SetErrorText(const std::string& Text) {
  errorText_ = Text;
  DoError(errorText_);
}

TClass TrpSMTPPlugIn::GetMailerClass() { return registeredMailer.load(); }

void TrpSMTPPlugIn::RegisterMailer(TClass Class) { registeredMailer.store(Class); }

void TrpSMTPPlugIn::UnRegisterMailer() { registeredMailer.store(nullptr); }

TrpSMTPCustom* TrpSMTPPlugIn::CreateMailer() {
  // Read once: a change of the slot after the test cannot put null into the creation.
  const TClass mailer = GetMailerClass();
  return mailer != nullptr ? CreateInstance<TrpSMTPCustom>(mailer) : nullptr;
}
