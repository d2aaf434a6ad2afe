/*
 * Keeps one process-wide set of application callbacks; installing replaces the whole set, so a
 * default-constructed one clears them all.
 */
#include "platform/ui/host/application_hooks.h"

namespace {

TApplicationHooks& InstalledApplicationHooks() {
  static TApplicationHooks hooks;
  return hooks;
}

}  // namespace

void SetApplicationHooks(const TApplicationHooks& Hooks) { InstalledApplicationHooks() = Hooks; }

const TApplicationHooks& ApplicationHooks() { return InstalledApplicationHooks(); }
