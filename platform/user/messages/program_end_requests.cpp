// Termination signals and the display's quit request as WM_CLOSE; see program_end_requests.h.
#include "platform/user/messages/program_end_requests.h"

#include <atomic>

#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/messages/post_message.h"

namespace user {

namespace {

// The innermost scope's window: where the display's quit request goes.
std::atomic<HWND> target{nullptr};

}  // namespace

ProgramEndRequests::ProgramEndRequests(HWND window)
    : previous_(target.exchange(window)),
      signals_([window](int Signal) {
        // A window that can no longer be asked leaves the program to end as the signal ends it.
        if (!PostMessageA(window, WM_CLOSE, 0, 0)) EndBySignal(Signal);
      }) {}

ProgramEndRequests::~ProgramEndRequests() { target.store(previous_); }

void RequestProgramEnd() {
  if (HWND window = target.load()) PostMessageA(window, WM_CLOSE, 0, 0);
}

void PassEndRequestOn(HWND fallback) {
  const HWND window = target.load();
  PostMessageA(window != nullptr ? window : fallback, WM_CLOSE, 0, 0);
}

bool EndRequestWaiting(HWND window) {
  return window != nullptr && MessageQueue::Current().TakePosted(window, WM_CLOSE, WM_CLOSE, false).has_value();
}

bool IsCloseRequest(const MSG& Msg) {
  return Msg.message == WM_CLOSE || (Msg.message == WM_SYSCOMMAND && (Msg.wParam & 0xFFF0) == SC_CLOSE);
}

bool TakeCloseRequest(HWND window) {
  return window != nullptr && MessageQueue::Current().TakePostedIf(window, IsCloseRequest, true).has_value();
}

}  // namespace user
