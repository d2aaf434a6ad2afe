/*
 * Finds the next message for the calling thread, hands it over in the wanted text form and
 * delivers it to its window. The Get and Peek calls run through Peek, which has Retrieve look
 * through the sources in order of priority and convert characters, then runs the hooks and records
 * the message for GetMessageTime and GetMessagePos. GetQueued repeats that look and sleeps in
 * WaitForWork whenever it finds nothing. Key presses take a second trip: TranslateMessage posts
 * the character, which a later look picks up like any posted message.
 */
#include "platform/user/messages/message_loop.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/sync.h"
#include "platform/os/files/os_error.h"
#include "platform/user/system/backend.h"
#include "platform/user/input/caret.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/input_processing.h"
#include "platform/user/input/input_state.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_conversion.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/input/mouse_tracking.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Set by Peek even when the message stays in the queue; all zero until the thread has had its
// first message.
thread_local MSG lastTaken{};


// The text form a message is handed over in: the caller's, or its target window's own.
enum class Form { Ansi, Wide, TargetWindow };

// The next message as it waits: a posted character in its poster's form, typed input in UTF-16.
std::optional<WindowMessage> RetrieveAsQueued(HWND hwnd, UINT first, UINT last, bool remove) {
  // Comes first because handling a sent message can post new ones, which the look below then finds
  // in the same pass.
  ProcessSentMessages();
  CurrentBackend().PumpEvents(std::nullopt);
  CaretTick();
  MessageQueue& queue = MessageQueue::Current();
  // A posted message keeps its poster's text form, so that Retrieve can tell whether its character
  // needs converting.
  if (auto posted = queue.TakePosted(hwnd, first, last, remove)) return WindowMessage{posted->msg, posted->unicode};
  // The quit request belongs to the thread, so a look limited to one window passes over it and
  // leaves it pending.
  if (hwnd == nullptr && InMessageRange(WM_QUIT, first, last))
    if (auto code = queue.TakeQuit(remove))
      return WindowMessage{MSG{nullptr, WM_QUIT, WPARAM(*code), 0, GetTickCount(), CursorPosition()}};
  if (auto m = TakeInputMessage(hwnd, first, last, remove)) return WindowMessage{*m, true};
  if (auto m = TakePaintMessage(hwnd, first, last, remove)) return WindowMessage{*m};
  if (auto m = TakeDueTimer(hwnd, first, last, remove)) return WindowMessage{*m};
  return std::nullopt;
}

// A window that is not found, as for a thread message, counts as 8-bit.
bool TakenWide(const MSG& m, Form form) {
  if (form != Form::TargetWindow) return form == Form::Wide;
  const Window* w = W(m.hwnd);
  return w != nullptr && w->unicode;
}

std::optional<WindowMessage> Retrieve(HWND hwnd, UINT first, UINT last, bool remove, Form form) {
  std::optional<WindowMessage> m = RetrieveAsQueued(hwnd, first, last, remove);
  if (!m) return m;
  const bool unicode = TakenWide(m->msg, form);
  // Works on the copy taken out: after a look without removal, the queued message is still in its
  // poster's form and can be taken later in the other.
  if (m->unicode != unicode) m->msg.wParam = ConvertCharParam(m->msg.message, m->msg.wParam, unicode);
  m->unicode = unicode;
  return m;
}

// (HWND)-1 asks for thread messages, so it passes without a window lookup.
bool ValidFilter(HWND hwnd) {
  if (hwnd == nullptr || hwnd == reinterpret_cast<HWND>(-1) || W(hwnd) != nullptr) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

std::optional<WindowMessage> Peek(HWND hwnd, UINT first, UINT last, UINT flags, Form form) {
  std::optional<WindowMessage> m = Retrieve(hwnd, first, last, (flags & PM_REMOVE) != 0, form);
  if (!m) return m;
  // The hooks get a pointer to this copy, so their changes reach the caller. After a look without
  // removal, the queued message itself is unchanged.
  if (HasHooks(WH_GETMESSAGE))
    CallHooks(WH_GETMESSAGE, HC_ACTION, flags & PM_REMOVE, reinterpret_cast<LPARAM>(&m->msg));
  lastTaken = m->msg;
  return m;
}

BOOL PeekInto(MSG* out, HWND hwnd, UINT first, UINT last, UINT flags, Form form) {
  const std::optional<WindowMessage> m = Peek(hwnd, first, last, flags, form);
  if (!m) return FALSE;
  *out = m->msg;
  return TRUE;
}

// The nearest of the three deadlines: a timer in 500 ms, a hover in 400 and a caret blink in 530
// give 400. Nullopt means nothing is timed and the wait has no end.
std::optional<UInt64> NextDeadline() {
  std::optional<UInt64> due = MillisecondsToNextTimer();
  if (auto hover = MillisecondsToHover(); hover && (!due || *hover < *due)) due = hover;
  if (auto caret = MillisecondsToCaretBlink(); caret && (!due || *caret < *due)) due = caret;
  return due;
}

// Waits for something to take: a posted or sent message, input, or the next deadline.  Under a
// fake clock the deadline is reached by advancing the clock.
void WaitForWork() {
  const std::optional<UInt64> due = NextDeadline();
  if (due && dynamic_cast<FakeClock*>(&CurrentClock()) != nullptr) {
    // At 0 something is already due, so the caller just looks again.
    if (*due > 0) CurrentClock().Sleep(*due);
    return;
  }
  // The cap keeps a long deadline from turning into INFINITE (0xFFFFFFFF). Waking too early does
  // no harm in GetQueued, which looks again and waits for the rest.
  const std::optional<DWORD> timeout = due ? std::optional<DWORD>(DWORD(std::min<UInt64>(*due, 0x7FFFFFFF))) : std::nullopt;
  if (CurrentBackend().HasEventSource()) {
    // The display waits with the queue (posts from other threads wake it) until the deadline.
    if (!CurrentBackend().PumpEvents(timeout.value_or(INFINITE))) MessageQueue::Current().Wait(0);
    return;
  }
  // A post that arrived after the last look has left its wake-up mark, so this returns at once and
  // the message is not slept through.
  MessageQueue::Current().Wait(timeout);
}

BOOL GetQueued(MSG* out, HWND hwnd, UINT first, UINT last, Form form) {
  // -1 is nonzero too, so a loop that tests just for nonzero does not stop on it.
  if (out == nullptr || !ValidFilter(hwnd)) return -1;
  while (!PeekInto(out, hwnd, first, last, PM_REMOVE, form)) WaitForWork();
  return out->message != WM_QUIT;
}

LRESULT Dispatch(const MSG* m, bool unicode) {
  if (m == nullptr) return 0;
  // A timer with its own callback bypasses the window procedure, and so works without a window.
  // The callback gets the current tick count, not the message's time.
  if (m->message == WM_TIMER && m->lParam != 0) {
    reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, m->message, m->wParam, GetTickCount());
    return 0;
  }
  Window* w = W(m->hwnd);
  if (w == nullptr) {
    if (m->hwnd != nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // A window procedure runs on the thread that owns the window, so a message for another thread's
  // window is refused.
  if (w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // Passes both the window's text form and the message's, since the two can differ.
  return CallProc(w->proc, w->unicode, m->hwnd, m->message, m->wParam, m->lParam, unicode);
}

}  // namespace

std::optional<WindowMessage> PeekWindowMessage(UINT flags) { return Peek(nullptr, 0, 0, flags, Form::TargetWindow); }

LRESULT TranslateAndDispatch(const WindowMessage& message) {
  ::TranslateMessage(&message.msg);
  return Dispatch(&message.msg, message.unicode);
}

}  // namespace user

using namespace user;

BOOL GetMessageA(MSG* message, HWND hwnd, UINT first, UINT last) { return GetQueued(message, hwnd, first, last, Form::Ansi); }
BOOL GetMessageW(MSG* message, HWND hwnd, UINT first, UINT last) { return GetQueued(message, hwnd, first, last, Form::Wide); }

BOOL PeekMessageA(MSG* message, HWND hwnd, UINT first, UINT last, UINT flags) {
  // A null message or a bad window gives FALSE here, where GetMessage gives -1.
  return message != nullptr && ValidFilter(hwnd) && PeekInto(message, hwnd, first, last, flags, Form::Ansi);
}

BOOL PeekMessageW(MSG* message, HWND hwnd, UINT first, UINT last, UINT flags) {
  return message != nullptr && ValidFilter(hwnd) && PeekInto(message, hwnd, first, last, flags, Form::Wide);
}

BOOL WaitMessage() {
  // Looks without removing anything, so what it finds is still there for the next GetMessage or
  // PeekMessage.
  if (!RetrieveAsQueued(nullptr, 0, 0, false)) WaitForWork();
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) { return Dispatch(message, false); }
LRESULT DispatchMessageW(const MSG* message) { return Dispatch(message, true); }

BOOL TranslateMessage(const MSG* m) {
  if (m == nullptr) return FALSE;
  if (m->message == WM_KEYUP || m->message == WM_SYSKEYUP) return TRUE;
  if (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN) return FALSE;
  const int vk = int(m->wParam);
  const char16_t ch = RecordedChar(*m).value_or(
      LayoutChar(vk, IsKeyDown(KeyStateKind::Sync, VK_SHIFT), IsKeyDown(KeyStateKind::Sync, VK_CONTROL),
                 IsKeyToggled(KeyStateKind::Sync, VK_CAPITAL)));
  // Posted messages are taken before input, so the character arrives ahead of the next key press.
  // It goes in as UTF-16 and is converted when taken, if need be.
  if (ch != 0) PostMessageW(m->hwnd, m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, ch, m->lParam);
  return TRUE;
}

DWORD GetMessageTime() { return lastTaken.time; }

// Packs x low and y high: (300, 200) gives 0x00C8012C. A negative coordinate keeps its low 16
// bits, so each half must be read as signed.
DWORD GetMessagePos() { return MAKELONG(WORD(lastTaken.pt.X), WORD(lastTaken.pt.Y)); }

DWORD GetQueueStatus(UINT flags) {
  ProcessSentMessages();
  MessageQueue& queue = MessageQueue::Current();
  DWORD status = 0;
  // HasPosted also counts a pending quit request, which therefore shows as a posted message.
  if (queue.HasPosted()) status |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  if (queue.HasSent()) status |= QS_SENDMESSAGE;
  // The input queue is asked just for its size, so any waiting input sets all three bits.
  if (InputQueue::Instance().Size() > 0) status |= QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON;
  if (HasPaintPending()) status |= QS_PAINT;
  if (auto due = MillisecondsToNextTimer(); due && *due == 0) status |= QS_TIMER;
  status &= flags;
  return status << 16 | status;
}
