// A thread's message queue: the messages posted to it, the messages other threads send to its
// windows, and its quit request.
//
// Any thread may post or send into a queue; only the owning thread takes from it.  Posted messages
// come out in the order they were posted (within the range a caller asks for); sent messages are
// handled in the order they arrived, before anything posted.  Waiting is on real time: a queue
// wakes when something is posted or sent to it, when input arrives (WakeAll), when a file
// descriptor its thread waits on (a wait source: the display's connection, a change watch) can be
// read, or when its timeout ends; it never wakes to look.  A thread's queue exists from its first
// call into the window layer until the thread ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/os/system/thread.h"
#include "platform/user/windows/user_types.h"

namespace user {

// A message sent from another thread, waiting to be handled by the window's thread.
struct CrossThreadSend {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool unicode = false;
  // Called on the owning thread with the result; empty for SendNotifyMessage.
  std::function<void(LRESULT)> reply;
};

// A posted message and the text kind of the call that posted it (character messages are converted
// when a caller of the other kind takes them).
struct PostedMessage {
  MSG msg;
  bool unicode = false;
};

class MessageQueue {
 public:
  explicit MessageQueue(TThreadID thread) : thread_(thread) {}
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // The calling thread's queue, created on first use.
  static MessageQueue& Current();
  // The queue of a thread that has one, else nullptr.  Any thread.
  static std::shared_ptr<MessageQueue> Of(TThreadID thread);
  // Wakes every waiting queue (new input).
  static void WakeAll();

  TThreadID Thread() const { return thread_; }

  void Post(const MSG& message, bool unicode = false);
  void Send(CrossThreadSend send);
  void PostQuit(int exitCode);

  // The first posted message for `hwnd` (nullptr: any; (HWND)-1: thread messages only) within
  // [first, last] (0, 0: any), removed when asked.
  std::optional<PostedMessage> TakePosted(HWND hwnd, UINT first, UINT last, bool remove);
  // The first posted message for `hwnd` (as TakePosted) that Matches, removed when asked.
  std::optional<PostedMessage> TakePostedIf(HWND hwnd, const std::function<bool(const MSG&)>& Matches, bool remove);
  std::optional<CrossThreadSend> TakeSent();
  bool HasSent() const;
  bool HasPosted() const;
  // The quit request (cleared when taken with `remove`).
  std::optional<int> TakeQuit(bool remove);

  // Ends a Wait early (a reply arrived, input arrived).
  void Wake();

  // Blocks until something is posted or sent, WakeAll runs, a wait source can be read (its
  // handler has then run), or `timeoutMs` passes (nullopt: forever).  Returns at once when a
  // wake-up arrived since the last wait.
  void Wait(std::optional<DWORD> timeoutMs);

  // The owning thread's file descriptors that end a Wait when they can be read; Ready runs on that
  // thread inside the Wait (it reads what waits, or leaves it to the caller's next look), and may
  // add or remove wait sources, its own included.
  void AddWaitSource(int fd, std::function<void()> Ready);
  void RemoveWaitSource(int fd);

 private:
  // The notifying side: woken_ is set; a Wait polling its sources is told through wakeFd_.
  void Notify();
  void WaitOnSources(std::optional<DWORD> timeoutMs, std::unique_lock<std::mutex>& lock);

  const TThreadID thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<PostedMessage> posted_;
  std::deque<CrossThreadSend> sent_;
  std::optional<int> quit_;
  bool woken_ = false;
  bool polling_ = false;   // a Wait polls its sources and wakeFd_
  int wakeFd_ = -1;        // an eventfd, made with the first source
  std::map<int, std::function<void()>> sources_;   // owning thread only
};

}  // namespace user
