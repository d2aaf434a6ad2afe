/*
 * Creates popups that float above other windows without taking mouse input or activation, and
 * supplies the message answers their window procedures share.
 */
#include "platform/user/painting/look_through_window.h"

#include "platform/user/painting/layered_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace user {

HWND CreateLookThroughWindow(const char* ClassName, WNDPROC Proc) {
  if (!EnsureClassRegistered(ClassRecord(ClassName, Proc))) return nullptr;
  // The window starts with zero size and without WS_VISIBLE, so the caller has to size and show
  // it.
  HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT,
                                ClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (window != nullptr) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  return window;
}

// Result is written only when true is returned; otherwise the caller handles the message itself.
bool AnswerLookThroughMessage(UINT Message, LRESULT& Result) {
  switch (Message) {
    case WM_NCHITTEST: Result = HTTRANSPARENT; return true;
    case WM_MOUSEACTIVATE: Result = MA_NOACTIVATE; return true;
    // A nonzero answer reports the background as erased, so BeginPaint leaves fErase false.
    case WM_ERASEBKGND: Result = 1; return true;
    default: return false;
  }
}

}  // namespace user
