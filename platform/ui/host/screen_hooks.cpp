/*
 * Stores the process-wide screen callbacks and uses one of them to turn a cursor number into the
 * handle SetCursor needs.
 */
#include "platform/ui/host/screen_hooks.h"

#include "platform/user/input/cursor.h"

namespace {

TScreenHooks& InstalledScreenHooks() {
  static TScreenHooks hooks;
  return hooks;
}

}  // namespace

void SetScreenHooks(const TScreenHooks& Hooks) { InstalledScreenHooks() = Hooks; }

const TScreenHooks& ScreenHooks() { return InstalledScreenHooks(); }

void ShowScreenCursor(TCursor Cursor) {
  if (InstalledScreenHooks().Cursors != nullptr) ::SetCursor(InstalledScreenHooks().Cursors(Cursor));
}
