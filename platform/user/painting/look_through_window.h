// Windows that float over everything and that the mouse looks through: the drag image of image
// lists and the resize outline.  Each is a topmost WS_POPUP that is WS_EX_NOACTIVATE,
// WS_EX_TOOLWINDOW, WS_EX_LAYERED (constant alpha 255) and WS_EX_TRANSPARENT, so WindowFromPoint,
// the mouse and drag targets pass through it, and it never takes the activation.
#pragma once

#include "platform/user/windows/user_types.h"

namespace user {

// Registers the class (once) and makes a hidden window of it; null when either fails.
HWND CreateLookThroughWindow(const char* ClassName, WNDPROC Proc);
// What such a window answers to hit tests (transparent), mouse activation (none) and background
// erasing (done); True when Message is one of them.
bool AnswerLookThroughMessage(UINT Message, LRESULT& Result);

}  // namespace user
