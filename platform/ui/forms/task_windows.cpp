/*
 * Gathers the windows first and disables them afterwards, because EnableWindow sends messages
 * whose handlers could change the windows being enumerated.
 */
#include "platform/ui/forms/task_windows.h"

#include "platform/os/system/thread.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"

TTaskWindowsDisabled::TTaskWindowsDisabled(HWND Kept) {
  struct Collect {
    HWND kept;
    std::vector<HWND>& disabled;
  } collect{Kept, disabled_};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* c = reinterpret_cast<Collect*>(lParam);
        // Windows already disabled are not recorded, so a nested instance leaves those of the
        // outer one disabled when it ends.
        if (window != c->kept && IsWindowVisible(window) && IsWindowEnabled(window)) c->disabled.push_back(window);
        return TRUE;
      },
      LPARAM(&collect));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

TTaskWindowsDisabled::~TTaskWindowsDisabled() {
  // A recorded window may have been destroyed meanwhile.
  for (HWND window : disabled_)
    if (IsWindow(window)) EnableWindow(window, TRUE);
}
