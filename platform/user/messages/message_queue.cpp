/*
 * Keeps one queue per thread, lets other threads put messages into it and puts its owner to sleep
 * until there is work. A registry maps thread ids to queues, so that a sender can find its target.
 * Each call that adds something does so under the queue's mutex, marks the queue as woken and then
 * signals; Wait uses up that mark. An owner with no wait sources sleeps on the condition variable,
 * while one with sources sleeps in poll and is woken through an eventfd.
 */
#include "platform/user/messages/message_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/user/messages/message_ids.h"

namespace user {

namespace {

// The mutex guards the map, not the queues in it. Ownership is shared, so a sender that got a
// queue from Of can still use it after the thread has ended.
struct Registry {
  std::mutex mutex;
  std::unordered_map<TThreadID, std::shared_ptr<MessageQueue>> queues;
};

Registry& Queues() {
  static Registry* registry = new Registry;   // outlives every thread's exit handler
  return *registry;
}

// Removes the thread's queue from the registry when the thread ends.
struct ThreadQueueHolder {
  std::shared_ptr<MessageQueue> queue;
  ~ThreadQueueHolder() {
    if (!queue) return;
    Registry& r = Queues();
    std::lock_guard lock(r.mutex);
    r.queues.erase(queue->Thread());
  }
};


}  // namespace

MessageQueue& MessageQueue::Current() {
  thread_local ThreadQueueHolder holder;
  if (!holder.queue) {
    holder.queue = std::make_shared<MessageQueue>(GetCurrentThreadId());
    Registry& r = Queues();
    std::lock_guard lock(r.mutex);
    r.queues[holder.queue->Thread()] = holder.queue;
  }
  return *holder.queue;
}

std::shared_ptr<MessageQueue> MessageQueue::Of(TThreadID thread) {
  Registry& r = Queues();
  std::lock_guard lock(r.mutex);
  auto it = r.queues.find(thread);
  return it == r.queues.end() ? nullptr : it->second;
}

void MessageQueue::WakeAll() {
  std::vector<std::shared_ptr<MessageQueue>> all;
  {
    Registry& r = Queues();
    std::lock_guard lock(r.mutex);
    for (auto& [id, q] : r.queues) all.push_back(q);
  }
  // Runs on a copied list after the registry lock is released, so the registry lock is never held
  // while a queue's mutex is taken.
  for (auto& q : all) q->Wake();
}

MessageQueue::~MessageQueue() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

void MessageQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    Notify();
  }
  // Signals after the mutex is released, so the woken thread does not run straight into a held
  // lock.
  changed_.notify_all();
}

// The caller holds mutex_. Signalling the condition variable does not end a poll, hence the write;
// with no poll running, the woken_ mark is enough.
void MessageQueue::Notify() {
  woken_ = true;
  const std::uint64_t one = 1;
  if (polling_ && write(wakeFd_, &one, sizeof one) < 0) {}   // a full counter wakes the poll all the same
}

void MessageQueue::Post(const MSG& message, bool unicode) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back({message, unicode});
    Notify();
  }
  changed_.notify_all();
}

void MessageQueue::Send(CrossThreadSend send) {
  {
    std::lock_guard lock(mutex_);
    sent_.push_back(std::move(send));
    Notify();
  }
  changed_.notify_all();
}

void MessageQueue::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    // A second request before the first is taken replaces its exit code.
    quit_ = exitCode;
    Notify();
  }
  changed_.notify_all();
}

std::optional<PostedMessage> MessageQueue::TakePosted(HWND hwnd, UINT first, UINT last, bool remove) {
  return TakePostedIf(hwnd, [first, last](const MSG& m) { return InMessageRange(m.message, first, last); }, remove);
}

// Matches runs with mutex_ held, so it must not call back into this queue: the mutex is not
// recursive.
std::optional<PostedMessage> MessageQueue::TakePostedIf(HWND hwnd, const std::function<bool(const MSG&)>& Matches,
                                                        bool remove) {
  std::lock_guard lock(mutex_);
  const HWND threadOnly = reinterpret_cast<HWND>(-1);
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    const MSG& m = it->msg;
    const bool windowMatches = hwnd == nullptr || (hwnd == threadOnly ? m.hwnd == nullptr : m.hwnd == hwnd);
    if (!windowMatches || !Matches(m)) continue;
    // Copied before the erase, which ends the life of the element that m refers to.
    PostedMessage found = *it;
    if (remove) posted_.erase(it);
    return found;
  }
  return std::nullopt;
}

std::optional<CrossThreadSend> MessageQueue::TakeSent() {
  std::lock_guard lock(mutex_);
  if (sent_.empty()) return std::nullopt;
  // Moved out under the lock but handled by the caller without it, so the handler can post to this
  // same queue.
  CrossThreadSend s = std::move(sent_.front());
  sent_.pop_front();
  return s;
}

bool MessageQueue::HasSent() const {
  std::lock_guard lock(mutex_);
  return !sent_.empty();
}

bool MessageQueue::HasPosted() const {
  std::lock_guard lock(mutex_);
  return !posted_.empty() || quit_.has_value();
}

std::optional<int> MessageQueue::TakeQuit(bool remove) {
  std::lock_guard lock(mutex_);
  std::optional<int> q = quit_;
  if (remove) quit_.reset();
  return q;
}

void MessageQueue::Wait(std::optional<DWORD> timeoutMs) {
  std::unique_lock lock(mutex_);
  const auto ready = [this] { return woken_; };
  // With a wake-up already pending, the poll is skipped and the condition variable's test passes
  // at once.
  if (!sources_.empty() && !woken_)
    WaitOnSources(timeoutMs, lock);
  else if (timeoutMs)
    changed_.wait_for(lock, std::chrono::milliseconds(*timeoutMs), ready);
  else
    changed_.wait(lock, ready);
  // One wait uses up all wake-ups so far, however many there were, so the caller has to look at
  // everything that waits and not take just one item per wake-up.
  woken_ = false;
}

// One poll of the sources and the wake-up descriptor, the lock released meanwhile; the handlers of
// the sources that can be read run before the lock is taken again.
void MessageQueue::WaitOnSources(std::optional<DWORD> timeoutMs, std::unique_lock<std::mutex>& lock) {
  // The wake-up descriptor takes slot 0, so the sources start at index 1.
  std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
  for (const auto& [fd, ready] : sources_) fds.push_back({fd, POLLIN, 0});
  // Set before the lock is released: a post that slips in before poll starts then writes to the
  // eventfd, and poll returns at once.
  polling_ = true;
  lock.unlock();
  const int timeout = timeoutMs ? int(std::min<DWORD>(*timeoutMs, 0x7FFFFFFF)) : -1;
  if (poll(fds.data(), fds.size(), timeout) > 0) {
    std::uint64_t count = 0;
    // Reading resets the counter to zero; otherwise the next poll would return at once with
    // nothing new.
    if ((fds[0].revents & POLLIN) != 0 && read(wakeFd_, &count, sizeof count) < 0) {}
    // A handler may take its own source out of the wait (or another's): it runs as a copy, and a
    // source gone by the time its turn comes is not run.
    for (std::size_t i = 1; i < fds.size(); ++i)
      if (fds[i].revents != 0)
        if (const auto found = sources_.find(fds[i].fd); found != sources_.end()) {
          const std::function<void()> ready = found->second;
          ready();
        }
  }
  lock.lock();
  polling_ = false;
}

void MessageQueue::AddWaitSource(int fd, std::function<void()> Ready) {
  // Made once and kept when sources go. It is non-blocking, so neither the write in Notify nor the
  // read after a poll can stall a thread.
  if (wakeFd_ < 0) wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ >= 0) sources_[fd] = std::move(Ready);
}

// Once the last source is gone, Wait goes back to the condition variable.
void MessageQueue::RemoveWaitSource(int fd) { sources_.erase(fd); }

}  // namespace user
