/*
 * Keeps one replaceable callback for each mail operation and answers nil, false or an empty string
 * while that callback is unset.
 */
#include "report/core/hooks/rp_email_hooks.h"

#include <utility>

namespace {

// Constructed on first use, so a setter called from another unit's static initializer still finds
// a live hook to replace.
TrpCreateEmailHook& CreateHook() {
  static TrpCreateEmailHook hook;
  return hook;
}

TrpSendEmailHook& SendHook() {
  static TrpSendEmailHook hook;
  return hook;
}

TrpEmailFailureHook& FailureHook() {
  static TrpEmailFailureHook hook;
  return hook;
}

}  // namespace

TrpCreateEmailHook SetCreateEmailHook(TrpCreateEmailHook Hook) { return std::exchange(CreateHook(), std::move(Hook)); }
TrpSendEmailHook SetSendEmailHook(TrpSendEmailHook Hook) { return std::exchange(SendHook(), std::move(Hook)); }

TObject* CreateEmail() { return CreateHook() ? CreateHook()() : nullptr; }

bool SendEmail(TObject* Email, TComponent* Producer) {
  // An empty std::function throws when called, hence the test first.
  return Email != nullptr && SendHook() && SendHook()(Email, Producer);
}

TrpEmailFailureHook SetEmailFailureHook(TrpEmailFailureHook Hook) { return std::exchange(FailureHook(), std::move(Hook)); }

std::string EmailFailure(TObject* Email) { return Email != nullptr && FailureHook() ? FailureHook()(Email) : std::string(); }
