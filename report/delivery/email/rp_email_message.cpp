/*
 * Sets up a message whose five string lists exist from construction and are freed with it, so
 * callers fill them in place through the getters and must not free them.
 */
#include "report/delivery/email/rp_email_message.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_text.h"
#include "platform/os/system/clock.h"

PR_IMPLEMENT_CLASS(TrpEmailMessage)

TrpEmailMessage::TrpEmailMessage()
    : attachments_(std::make_unique<TStringList>()),
      body_(std::make_unique<TStringList>()),
      date_(DateToStr(::Date())),
      recipients_(std::make_unique<TStringList>()),
      blindCarbonCopy_(std::make_unique<TStringList>()),
      carbonCopy_(std::make_unique<TStringList>()) {}

TrpEmailMessage::~TrpEmailMessage() = default;
