/*
 * Swaps the report library's resource manager for a fresh one and later rebuilds the earlier state
 * from saved names and language, not from the old manager, which is gone by then.
 */
#include "tests/support/report/scoped_messages.h"

#include "report/core/messages/rp_resource_manager.h"

namespace {

// A new manager: the old one, with its modules, is freed.
void RestartMessages() {
  rpMessagesUnit.finalize();
  rpMessagesUnit.initialize();
}

}  // namespace

ScopedMessages::ScopedMessages() {
  const TrpResourceManager* manager = GetResourceManager();
  finalized_ = manager == nullptr;
  // Copied out before RestartMessages frees the manager.
  if (manager != nullptr) {
    modules_ = manager->ModuleNames();
    language_ = manager->Language();
  }
  RestartMessages();
}

ScopedMessages::~ScopedMessages() {
  RestartMessages();
  if (finalized_) {
    rpMessagesUnit.finalize();
    return;
  }
  for (const std::string& name : modules_) RegisterResourceModule(name);
  GetResourceManager()->SetLanguage(language_);
}
