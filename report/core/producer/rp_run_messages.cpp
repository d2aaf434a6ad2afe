#include "report/core/producer/rp_run_messages.h"

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"

namespace {

// How many runs let messages in on this thread, one inside another's handler.
thread_local int runsLettingMessagesIn = 0;

}  // namespace

void ProcessMessagesOfTheRun() {
  if (Application == nullptr) return;
  ++runsLettingMessagesIn;
  const ScopeExit done([] { --runsLettingMessagesIn; });
  Application->ProcessMessages();
}

bool RunLetsMessagesIn() { return runsLettingMessagesIn > 0; }
