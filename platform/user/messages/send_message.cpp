/*
 * Delivers messages synchronously and brings back the window procedure's result. SendFrom chooses
 * the path by the window's thread: SendInThread runs hooks and procedure directly, while
 * SendToOtherThread queues the message with a reply callback and blocks until it has run. The
 * receiving thread empties its queue in ProcessSentMessages, which comes back to SendInThread and
 * then answers the sender. Both paths meet in CallProc, where a mismatch between 8-bit and wide
 * callers and procedures is converted.
 */
#include "platform/user/messages/send_message.h"

#include <atomic>
#include <memory>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_conversion.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Counts nested foreign sends rather than flagging one: a handler that itself waits on another
// thread can take a second send, so the count goes 1, 2, 1 and InSendMessage stays true until the
// outer one ends.
thread_local int handlingForeignSend = 0;

LRESULT SendInThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode, bool fromOtherThread) {
  CWPSTRUCT cwp{lParam, wParam, message, hwnd};
  CallHooks(WH_CALLWNDPROC, HC_ACTION, fromOtherThread ? 0 : 1, reinterpret_cast<LPARAM>(&cwp));
  // The procedure is fetched only now: a hook may have replaced it for this message.
  Window* w = W(hwnd);
  // A hook may also have destroyed the window. The send then yields 0 and the WH_CALLWNDPROCRET
  // hooks are not run.
  if (w == nullptr) return 0;
  const LRESULT result = CallProc(w->proc, w->unicode, hwnd, message, wParam, lParam, unicode);
  CWPRETSTRUCT ret{result, lParam, wParam, message, hwnd};
  CallHooks(WH_CALLWNDPROCRET, HC_ACTION, fromOtherThread ? 0 : 1, reinterpret_cast<LPARAM>(&ret));
  return result;
}

// The result needs no atomic of its own: it is written before the release store of done and read
// only after an acquire load has seen it.
struct Reply {
  std::atomic<bool> done{false};
  LRESULT result = 0;
};

LRESULT SendToOtherThread(TThreadID thread, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  std::shared_ptr<MessageQueue> target = MessageQueue::Of(thread);
  if (!target) return 0;
  MessageQueue& self = MessageQueue::Current();
  std::shared_ptr<MessageQueue> selfShared = MessageQueue::Of(self.Thread());
  auto reply = std::make_shared<Reply>();
  // The callback shares ownership of the reply and of the sender's queue, so both are still valid
  // when the other thread calls it.
  target->Send({hwnd, message, wParam, lParam, unicode, [reply, selfShared](LRESULT r) {
                  reply->result = r;
                  reply->done.store(true, std::memory_order_release);
                  // Waking comes after the store; the other way round, the sender could wake, find
                  // done still false and go back to waiting.
                  if (selfShared) selfShared->Wake();
                }});
  while (!reply->done.load(std::memory_order_acquire)) {
    ProcessSentMessages();
    // Checked again because handling incoming sends may have taken long enough for the reply to
    // arrive.
    if (!reply->done.load(std::memory_order_acquire)) self.Wait(std::nullopt);
  }
  return reply->result;
}

LRESULT Broadcast(UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  // The handles are collected first because a window procedure may create or destroy top-level
  // windows, which would change the list under the loop.
  std::vector<HWND> targets;
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->owner == nullptr) targets.push_back(w->handle);
  for (HWND h : targets) SendFrom(h, message, wParam, lParam, unicode);
  return 1;
}

}  // namespace

LRESULT SendFrom(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  if (hwnd == HWND_BROADCAST) return Broadcast(message, wParam, lParam, unicode);
  const TThreadID thread = WindowTable::Instance().ThreadOf(hwnd);
  if (thread == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (thread != GetCurrentThreadId()) return SendToOtherThread(thread, hwnd, message, wParam, lParam, unicode);
  return SendInThread(hwnd, message, wParam, lParam, unicode, false);
}

LRESULT CallProc(WNDPROC proc, bool procUnicode, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                 bool callerUnicode) {
  if (proc == nullptr) return 0;
  if (procUnicode == callerUnicode) return proc(hwnd, message, wParam, lParam);
  return CallConverted(proc, procUnicode, hwnd, message, wParam, lParam);
}

void ProcessSentMessages() {
  MessageQueue& self = MessageQueue::Current();
  // Messages are taken one at a time, so a handler that re-enters this function goes on with those
  // still waiting.
  while (auto sent = self.TakeSent()) {
    ++handlingForeignSend;
    LRESULT result = 0;
    if (W(sent->hwnd) != nullptr)
      result = SendInThread(sent->hwnd, sent->message, sent->wParam, sent->lParam, sent->unicode, true);
    --handlingForeignSend;
    // The reply is given even when the window is gone, with result 0, since a blocked sender waits
    // for it. Notifications from other threads carry an empty callback and are skipped here.
    if (sent->reply) sent->reply(result);
  }
}

}  // namespace user

using namespace user;

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendFrom(hwnd, message, wParam, lParam, false);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendFrom(hwnd, message, wParam, lParam, true);
}

static BOOL Notify(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool unicode) {
  const TThreadID thread = WindowTable::Instance().ThreadOf(hwnd);
  if (hwnd == HWND_BROADCAST || thread == GetCurrentThreadId()) {
    SendFrom(hwnd, message, wParam, lParam, unicode);
    return TRUE;
  }
  std::shared_ptr<MessageQueue> target = thread ? MessageQueue::Of(thread) : nullptr;
  if (!target) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The empty callback is what makes this a notification: nobody waits, and the procedure's result
  // is dropped.
  target->Send({hwnd, message, wParam, lParam, unicode, {}});
  return TRUE;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Notify(hwnd, message, wParam, lParam, false);
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Notify(hwnd, message, wParam, lParam, true);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The resolved target carries its own kind, so a wide procedure reached through this 8-bit call
  // still gets converted messages.
  const ResolvedProc target = ResolveProc(proc, false);
  return CallProc(target.proc, target.unicode, hwnd, message, wParam, lParam, false);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const ResolvedProc target = ResolveProc(proc, true);
  return CallProc(target.proc, target.unicode, hwnd, message, wParam, lParam, true);
}

BOOL InSendMessage() { return handlingForeignSend > 0; }
