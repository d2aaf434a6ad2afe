// Hooks through which a producer reaches the report e-mail, which stands above the report core:
// the e-mail library fills them when its unit starts and clears them when it ends.  Until then,
// and in programs without it, a producer has no mail sender and SendMail sends nothing.
#pragma once

#include <functional>
#include <string>

class TObject;
class TComponent;

// A new mail sender (the caller frees it with FreeObject).
using TrpCreateEmailHook = std::function<TObject*()>;
// Email adds Producer as its report and sends; whether the sender took the message.
using TrpSendEmailHook = std::function<bool(TObject* Email, TComponent* Producer)>;

// What Email's last send failed with; "" when it was sent or cancelled.
using TrpEmailFailureHook = std::function<std::string(TObject* Email)>;

// Each setter answers the hook it replaces, so a test can put it back.
TrpCreateEmailHook SetCreateEmailHook(TrpCreateEmailHook Hook);
TrpSendEmailHook SetSendEmailHook(TrpSendEmailHook Hook);
TrpEmailFailureHook SetEmailFailureHook(TrpEmailFailureHook Hook);

// A new mail sender; nil without the hook.
TObject* CreateEmail();
// False without the hook or without Email.
bool SendEmail(TObject* Email, TComponent* Producer);
// "" without the hook or without Email.
std::string EmailFailure(TObject* Email);
