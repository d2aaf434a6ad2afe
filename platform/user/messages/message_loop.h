// Taking messages: GetMessage, PeekMessage, WaitMessage, DispatchMessage, TranslateMessage.
//
// Priority when a thread looks for a message: first every message other threads sent it is
// handled; then posted messages (in order), then WM_QUIT once none is left, then input (mouse and
// keyboard, input_processing.h), then WM_PAINT for a window with something to paint, and last
// WM_TIMER for a due timer.  The WH_GETMESSAGE hooks see every message about to be returned,
// with PM_REMOVE or PM_NOREMOVE in wParam, and may change it (WM_NULL makes it harmless).
// Waiting for a timer with a fake clock installed advances that clock instead of sleeping, so a
// loop that waits for a timer finishes at once in tests.
//
// Text form: GetMessageA / PeekMessageA hand character messages over in code page 874 and the W
// calls in UTF-16, whatever the window.  The program's own loops (the application's and the tests'
// pump) take each message in its target window's form instead (PeekWindowMessage), in one look.
#pragma once

#include <optional>

#include "platform/user/windows/user_types.h"

// 0 on WM_QUIT, -1 on an invalid window filter, else nonzero.
BOOL GetMessageA(MSG* message, HWND hwnd, UINT first, UINT last);
BOOL GetMessageW(MSG* message, HWND hwnd, UINT first, UINT last);
inline BOOL GetMessage(MSG* message, HWND hwnd, UINT first, UINT last) {
  return GetMessageA(message, hwnd, first, last);
}
BOOL PeekMessageA(MSG* message, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL PeekMessageW(MSG* message, HWND hwnd, UINT first, UINT last, UINT flags);
inline BOOL PeekMessage(MSG* message, HWND hwnd, UINT first, UINT last, UINT flags) {
  return PeekMessageA(message, hwnd, first, last, flags);
}
// Waits until a message arrives that was not there when the thread last looked.
BOOL WaitMessage();
LRESULT DispatchMessageA(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
inline LRESULT DispatchMessage(const MSG* message) { return DispatchMessageA(message); }
// Posts WM_CHAR / WM_SYSCHAR for a key press; nonzero for every key message.
BOOL TranslateMessage(const MSG* message);
DWORD GetMessageTime();
DWORD GetMessagePos();
// The QS_ bits of what waits for the thread (high word: new since the last call; low word: all).
DWORD GetQueueStatus(UINT flags);

namespace user {

// A message taken in its target window's own text form.
struct WindowMessage {
  MSG msg{};
  // Character messages carry a UTF-16 unit (a wide window) rather than a code page 874 byte (an
  // 8-bit window, a thread message).
  bool unicode = false;
};

// PeekMessage(nullptr, 0, 0, flags) for a message loop: the message comes in the form its target
// window takes, so a wide window gets a character the code page lacks whole.  One look: the
// WH_GETMESSAGE hooks see the message once, in that form.
std::optional<WindowMessage> PeekWindowMessage(UINT flags);
// TranslateMessage, then DispatchMessage in the form the message was taken in.
LRESULT TranslateAndDispatch(const WindowMessage& message);

}  // namespace user
