/*
 * Runs calls later, on the thread that queued them, by passing slot numbers through a hidden
 * window. Post stores the object and function in a slot and posts its number; WndProc takes the
 * entry out and makes the call. The queue is thread-local, so a cancel reaches only calls posted
 * from the same thread.
 */
#include "toolbar/items/rp_tb_click_queue.h"

#include <memory>
#include <vector>

#include "platform/ui/controls/object_instance.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/post_message.h"

namespace {

struct QueuedCall {
  TObject* Object;   // nullptr: a free slot
  TrpTBQueuedCall Call;
  bool Cancelled;    // the object is gone; the slot waits for its message
  Integer ModalLevel;   // the application's modal loops when the call was queued
};

Integer CurrentModalLevel() { return Application != nullptr ? Application->ModalLevel() : 0; }

class ClickQueue {
 public:
  ClickQueue() { window_ = AllocateHWnd(MakeMethod()); }
  ~ClickQueue() { DeallocateHWnd(window_); }
  ClickQueue(const ClickQueue&) = delete;
  ClickQueue& operator=(const ClickQueue&) = delete;

  void Post(TObject* Object, TrpTBQueuedCall Call, WPARAM Value) {
    size_t slot = 0;
    while (slot < slots_.size() && (slots_[slot].Object != nullptr || slots_[slot].Cancelled)) ++slot;
    if (slot == slots_.size()) slots_.push_back({});
    slots_[slot] = {Object, Call, false, CurrentModalLevel()};
    PostMessage(window_, WM_TB_POSTED_CLICK, Value, static_cast<LPARAM>(slot));
  }

  void Cancel(TObject* Object) {
    for (QueuedCall& entry : slots_)
      if (entry.Object == Object) entry = {nullptr, nullptr, true, 0};
  }

  HWND Window() const { return window_; }

 private:
  TWndMethod MakeMethod() {
    TWndMethod method;
    method = [this](TMessage& Message) { WndProc(Message); };
    return method;
  }

  void WndProc(TMessage& Message) {
    if (Message.Msg != WM_TB_POSTED_CLICK) {
      Message.Result = DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
      return;
    }
    const auto slot = static_cast<size_t>(Message.LParam);
    if (slot >= slots_.size()) return;
    const QueuedCall entry = slots_[slot];
    // The slot is freed before the call, which may itself post and reuse it or grow the vector.
    // Only free slots at the end are trimmed, because messages still under way refer to the others
    // by number.
    slots_[slot] = {};
    while (!slots_.empty() && slots_.back().Object == nullptr && !slots_.back().Cancelled) slots_.pop_back();
    // Queued before a modal loop that still runs: its window takes no input now.
    if (entry.Object == nullptr || CurrentModalLevel() > entry.ModalLevel) return;
    // The call may free the last user and with it this queue, so what follows uses only the local
    // copy and Application. With an Application, an exception is reported there instead of leaving
    // the window procedure.
    try {
      entry.Call(entry.Object, Message.WParam);
    } catch (...) {
      if (Application != nullptr) Application->HandleException(entry.Object);
    }
  }

  HWND window_ = nullptr;
  std::vector<QueuedCall> slots_;
};

struct ThreadClickQueue {
  Integer Users = 0;
  std::unique_ptr<ClickQueue> Queue;
};

thread_local ThreadClickQueue threadQueue;

}  // namespace

void AddClickQueueUser() { ++threadQueue.Users; }

// Must be paired with AddClickQueueUser: an extra release would free the queue under the remaining
// users.
void ReleaseClickQueueUser() {
  if (--threadQueue.Users == 0) threadQueue.Queue.reset();
}

void PostToClickQueue(TObject* Object, TrpTBQueuedCall Call, WPARAM Value) {
  if (threadQueue.Queue == nullptr) threadQueue.Queue = std::make_unique<ClickQueue>();
  threadQueue.Queue->Post(Object, Call, Value);
}

void CancelQueuedCalls(TObject* Object) {
  if (threadQueue.Queue != nullptr) threadQueue.Queue->Cancel(Object);
}

HWND ClickQueueWindow() { return threadQueue.Queue != nullptr ? threadQueue.Queue->Window() : nullptr; }
