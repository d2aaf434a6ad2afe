// A view's gatherer (TkxShellItemsInfoGatherer): one worker thread loading the items its producers
// queued (load item i of producer p), each fetched item reported through its producer, which posts
// to its view.
//
// The queue's index 0 is served next: a priority request goes to the front (so priority requests
// are served newest first), a normal one to the back.  The interface thread touches the queue
// only while the worker is paused (Pause waits until the worker has finished the request in hand),
// so it never waits on a batch.  The worker waits on its events: an idle worker costs nothing.
// A load that raises drops its request, keeps the item's placeholders and the worker goes on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "controls/shell/items/kx_item_producer.h"

class TWinControl;

// One queued request.
struct InfoRequest {
  int ItemIndex = 0;
  TkxCustomItemProducer* Producer = nullptr;
  bool InProgress = false;
  bool Priority = false;
};

class TkxShellItemsInfoGatherer : public TObject {
  PR_CLASS(TkxShellItemsInfoGatherer, TObject)

 public:
  explicit TkxShellItemsInfoGatherer(TWinControl* owner);
  ~TkxShellItemsInfoGatherer() override;
  TkxShellItemsInfoGatherer(const TkxShellItemsInfoGatherer&) = delete;
  TkxShellItemsInfoGatherer& operator=(const TkxShellItemsInfoGatherer&) = delete;

  // Interface thread only.
  void AddRequest(TkxCustomItemProducer* producer, int itemIndex, bool priority);
  // Every request of the producer not in progress (of every producer for nil).
  void RemoveRequests(TkxCustomItemProducer* producer);
  // Counted: the worker runs again after as many Resumes.  Returns once the worker has paused or
  // ended.
  void Pause();
  void Resume();
  // Ends the worker for good; a second call does nothing.
  void StopWorker();

  // The queue in serving order (for the views and tests; interface thread, worker paused).
  std::vector<InfoRequest> QueuedRequests();
  TWinControl* Owner() const { return owner_; }

 private:
  void StartWorker();
  void Work();
  void ServeQueue();
  void Serve(InfoRequest& request);
  void Signal();

  std::mutex requestsLock_;
  std::deque<InfoRequest> requests_;
  // The producer and index of every request in requests_, so a duplicate is found without a walk.
  std::set<std::pair<TkxCustomItemProducer*, int>> queuedKeys_;
  std::mutex eventsLock_;
  std::condition_variable eventsChanged_;
  bool pausedEvent_ = false;
  bool workerEnded_ = false;
  std::atomic<bool> pauseEvent_{false};
  std::atomic<bool> stopEvent_{false};
  std::atomic<bool> deliveringEvent_{false};
  std::atomic<bool> queued_{false};
  std::thread thread_;
  bool removing_ = false;
  TWinControl* owner_;
  int pauseCount_ = 0;
};

// Every gatherer alive (interface thread only).
const std::vector<TkxShellItemsInfoGatherer*>& GathererRegistry();
