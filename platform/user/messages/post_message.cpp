/*
 * Turns each posting call into an entry in the receiving thread's MessageQueue. The A and W entry
 * points differ only in the unicode flag they hand down. Post finds the thread from the window,
 * PostThread takes it from the caller, and both end in PostTo, which reports failure without an
 * error code so that each can set its own.
 */
#include "platform/user/messages/post_message.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/clock.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

bool PostTo(TThreadID thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  // Thread 0 means that the window lookup found no owner. The shared pointer keeps the queue alive
  // through the Post below.
  std::shared_ptr<MessageQueue> queue = thread ? MessageQueue::Of(thread) : nullptr;
  if (!queue) return false;
  queue->Post({hwnd, message, wParam, lParam, GetTickCount(), CursorPosition()}, unicode);
  return true;
}

BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  // A null window makes this a message to the calling thread itself, with no window attached.
  if (hwnd == nullptr) return PostTo(GetCurrentThreadId(), nullptr, message, wParam, lParam, unicode);
  if (hwnd == HWND_BROADCAST) {
    for (Window* w : WindowTable::Instance().Desktop()->children)
      if (w->owner == nullptr) PostTo(w->thread, w->handle, message, wParam, lParam, unicode);
    // A broadcast reports success even if some window's thread had no queue to take the message.
    return TRUE;
  }
  if (!PostTo(WindowTable::Instance().ThreadOf(hwnd), hwnd, message, wParam, lParam, unicode)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL PostThread(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  if (!PostTo(threadId, nullptr, message, wParam, lParam, unicode)) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

}  // namespace user

using namespace user;

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(hwnd, message, wParam, lParam, false);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(hwnd, message, wParam, lParam, true);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThread(threadId, message, wParam, lParam, false);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostThread(threadId, message, wParam, lParam, true);
}

void PostQuitMessage(int exitCode) { MessageQueue::Current().PostQuit(exitCode); }
