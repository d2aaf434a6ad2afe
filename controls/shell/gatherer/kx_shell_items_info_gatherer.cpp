/*
 * Runs a single worker thread that loads queued shell items in the background, and lets the
 * interface thread change the queue only while that worker stands still. AddRequest and
 * RemoveRequests bracket their work with Pause and Resume; Work then wakes, ServeQueue takes
 * requests from the front, and Serve loads an item under its producer's read lock and reports it.
 * Two locks split the shared state: eventsLock_ covers the worker's sleeping and waking,
 * requestsLock_ the queue and its key set.
 */
#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"

namespace {

std::vector<TkxShellItemsInfoGatherer*>& GathererRegistryStorage() {
  static std::vector<TkxShellItemsInfoGatherer*> registry;
  return registry;
}

}  // namespace

PR_IMPLEMENT_CLASS(TkxShellItemsInfoGatherer)

const std::vector<TkxShellItemsInfoGatherer*>& GathererRegistry() { return GathererRegistryStorage(); }

TkxShellItemsInfoGatherer::TkxShellItemsInfoGatherer(TWinControl* owner) : owner_(owner) {
  StartWorker();
  GathererRegistryStorage().push_back(this);
}

TkxShellItemsInfoGatherer::~TkxShellItemsInfoGatherer() {
  auto& registry = GathererRegistryStorage();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
  StopWorker();
}

void TkxShellItemsInfoGatherer::StartWorker() { thread_ = std::thread([this] { Work(); }); }

// The flags are atomics set outside the lock. Taking and releasing the lock here waits out a
// worker that has tested its condition but is not yet asleep; without it the notification could
// fall into that gap and be lost.
void TkxShellItemsInfoGatherer::Signal() {
  { const std::lock_guard lock(eventsLock_); }
  eventsChanged_.notify_all();
}

void TkxShellItemsInfoGatherer::StopWorker() {
  if (!thread_.joinable()) return;
  stopEvent_ = true;
  Signal();
  thread_.join();
}

void TkxShellItemsInfoGatherer::Work() {
  std::unique_lock lock(eventsLock_);
  for (;;) {
    eventsChanged_.wait(lock, [&] { return stopEvent_ || pauseEvent_ || queued_; });
    if (stopEvent_) break;
    if (pauseEvent_) {
      pausedEvent_ = true;
      eventsChanged_.notify_all();
      eventsChanged_.wait(lock, [&] { return stopEvent_ || !pauseEvent_; });
      pausedEvent_ = false;
      continue;
    }
    // Released while serving, so that Pause can set its flag and begin to wait in the middle of a
    // batch.
    lock.unlock();
    ServeQueue();
    lock.lock();
  }
  workerEnded_ = true;
  eventsChanged_.notify_all();
}

void TkxShellItemsInfoGatherer::ServeQueue() {
  const std::lock_guard lock(requestsLock_);
  while (!requests_.empty()) {
    InfoRequest& request = requests_.front();
    Serve(request);
    queuedKeys_.erase({request.Producer, request.ItemIndex});
    requests_.pop_front();
    // Tested after each request, so a pause waits for one load at most. What is left keeps queued_
    // true and is served after Resume.
    if (stopEvent_ || pauseEvent_) break;
  }
  queued_ = !requests_.empty();
}

void TkxShellItemsInfoGatherer::Serve(InfoRequest& request) {
  request.InProgress = true;
  TkxCustomItemProducer& producer = *request.Producer;
  bool loaded = false;
  producer.BeginReadItems();
  try {
    if (request.ItemIndex < producer.Count()) {
      TkxShellItemInfo* item = producer.Item(request.ItemIndex);
      item->LoadInfo(producer.ShellFolder(), producer.FolderPidl());
      producer.UpdateHasChildren(item);
      item->SetFetched();
      loaded = true;
    }
  } catch (...) {
    // The request goes and the item keeps its placeholders; the worker serves the next one.
  }
  producer.EndReadItems();
  if (!loaded) return;
  deliveringEvent_ = true;
  const ScopeExit delivered([&] { deliveringEvent_ = false; });
  try {
    // Runs with requestsLock_ held and perhaps with the interface thread blocked in Pause. A sent
    // message would wait for that thread while it waits for this one.
    producer.ReportItemFetched(request);
  } catch (...) {
    // A report that cannot be posted is lost; the worker goes on.
  }
}

void TkxShellItemsInfoGatherer::Pause() {
  if (pauseCount_++ != 0) return;
  std::unique_lock lock(eventsLock_);
  pauseEvent_ = true;
  eventsChanged_.notify_all();
  // An ended or joined worker can never report a pause, so those states end the wait too.
  eventsChanged_.wait(lock, [&] { return pausedEvent_ || workerEnded_ || !thread_.joinable(); });
}

void TkxShellItemsInfoGatherer::Resume() {
  if (pauseCount_ == 0 || --pauseCount_ != 0) return;
  pauseEvent_ = false;
  Signal();
}

void TkxShellItemsInfoGatherer::AddRequest(TkxCustomItemProducer* producer, int itemIndex, bool priority) {
  Pause();
  // Declared before the queue lock, so it runs after that lock is released and the worker does not
  // wake into a held lock.
  const ScopeExit resume([&] { Resume(); });
  const std::lock_guard lock(requestsLock_);
  if (queuedKeys_.insert({producer, itemIndex}).second) {
    const InfoRequest request{itemIndex, producer, false, priority};
    if (priority)
      requests_.push_front(request);
    else
      requests_.push_back(request);
  } else if (priority) {
    // The key set and the queue change together, so the search finds its request. The rotate moves
    // it to the front and keeps the others in order: a, b, c becomes c, a, b when c is asked for.
    const auto found = std::find_if(requests_.begin(), requests_.end(), [&](const InfoRequest& request) {
      return request.Producer == producer && request.ItemIndex == itemIndex;
    });
    if (!found->InProgress) std::rotate(requests_.begin(), found, found + 1);
  }
  queued_ = true;
}

void TkxShellItemsInfoGatherer::RemoveRequests(TkxCustomItemProducer* producer) {
  if (removing_) return;
  removing_ = true;
  Pause();
  const ScopeExit resume([&] {
    removing_ = false;
    Resume();
  });
  for (bool inProgress = true; inProgress;) {
    inProgress = false;
    const std::lock_guard lock(requestsLock_);
    auto kept = std::remove_if(requests_.begin(), requests_.end(), [&](const InfoRequest& request) {
      if (producer != nullptr && request.Producer != producer) return false;
      if (request.InProgress) {
        inProgress = true;
        return false;
      }
      queuedKeys_.erase({request.Producer, request.ItemIndex});
      return true;
    });
    requests_.erase(kept, requests_.end());
    queued_ = !requests_.empty();
  }
}

std::vector<InfoRequest> TkxShellItemsInfoGatherer::QueuedRequests() {
  const std::lock_guard lock(requestsLock_);
  return {requests_.begin(), requests_.end()};
}
