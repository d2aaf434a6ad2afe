// Listeners to window frees: code above the window layer that keeps something for each window
// (the input method's contexts) hears of every window freed, on the window's own thread, once its
// WM_NCDESTROY has returned and its handle is no longer a window's (IsWindow answers false; the
// handle is never given again), so that what it keeps goes with the window instead of staying
// until the process ends.  A listener added twice is called once; none
// is ever taken away.  Any thread.
#pragma once

#include "platform/user/windows/user_types.h"

namespace user {

using WindowFreeListener = void (*)(HWND Window);

void AddWindowFreeListener(WindowFreeListener Listener);
// Runs every listener for Window (the window tree, as it frees a window).
void TellWindowFreed(HWND Window);

}  // namespace user
