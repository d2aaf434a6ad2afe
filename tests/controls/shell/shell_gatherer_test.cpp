// The gatherer over producers of the temp desktop's folder: the order requests are served in,
// duplicates, removal per producer, nested pauses, vanished indexes, a failing load, the
// worker loading while the interface thread works on the same producer, and the workers stopped
// when the shell unit ends.
#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/controls/shell/shell_producer_support.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"

namespace {

class ShellGathererTest : public ::testing::Test {
 protected:
  ShellGathererTest() {
    for (auto* producer : {&first_, &second_}) producer->FillFromFolder(root_.ShellFolder(), root_.Pidl(), 0);
  }
  static std::vector<std::pair<TkxCustomItemProducer*, int>> Queue(TkxShellItemsInfoGatherer& gatherer) {
    std::vector<std::pair<TkxCustomItemProducer*, int>> queue;
    for (const InfoRequest& request : gatherer.QueuedRequests()) queue.emplace_back(request.Producer, request.ItemIndex);
    return queue;
  }
  // Waits until the worker has emptied the queue.  The minute only ends a wait for a worker that
  // never runs: a count of short sleeps lasts as long as the machine lets them, a few seconds on a
  // quiet one, while a loaded one may keep the worker waiting as long.
  static void Drain(TkxShellItemsInfoGatherer& gatherer) {
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         std::chrono::steady_clock::now() < end;) {
      gatherer.Pause();
      const bool empty = gatherer.QueuedRequests().empty();
      gatherer.Resume();
      if (empty) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the worker did not empty its queue in a minute";
  }

  ScopedShellUnit unit_;
  ShellTestTree tree_;
  TTestShellRoot root_{ShellItem('C', "") + ShellItem('R', tree_.Root())};
  TkxShellItemsInfoGatherer gatherer_{nullptr};
  TTestItemProducer first_{&gatherer_}, second_{&gatherer_};
};

TEST_F(ShellGathererTest, PriorityRequestsComeNewestFirstAndDuplicatesAreKeptOnce) {
  gatherer_.Pause();
  gatherer_.Pause();
  first_.QueueItem(0, false);
  first_.QueueItem(1, false);
  second_.QueueItem(0, false);
  first_.QueueItem(2, true);
  first_.QueueItem(3, true);
  first_.QueueItem(0, false);
  using Queued = std::vector<std::pair<TkxCustomItemProducer*, int>>;
  EXPECT_EQ(Queue(gatherer_), (Queued{{&first_, 3}, {&first_, 2}, {&first_, 0}, {&first_, 1}, {&second_, 0}}));
  first_.QueueItem(1, true);
  EXPECT_EQ(Queue(gatherer_), (Queued{{&first_, 1}, {&first_, 3}, {&first_, 2}, {&first_, 0}, {&second_, 0}}));
  EXPECT_FALSE(gatherer_.QueuedRequests().front().Priority) << "a moved request keeps its own flag";

  gatherer_.Resume();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(first_.Reported().empty()) << "one Resume of two pauses";
  gatherer_.Resume();
  Drain(gatherer_);
  EXPECT_EQ(first_.Reported(), (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(second_.Reported(), (std::vector<int>{0}));
  for (int i : {0, 1, 2, 3}) EXPECT_TRUE(first_.Item(i)->Fetched());
}

TEST_F(ShellGathererTest, RemovalKeepsOtherProducersInOrderAndNilRemovesAll) {
  gatherer_.Pause();
  second_.QueueItem(4, false);
  first_.QueueItem(0, false);
  second_.QueueItem(5, false);
  first_.QueueItem(1, true);
  second_.QueueItem(6, false);
  first_.DropQueuedItems();
  using Queued = std::vector<std::pair<TkxCustomItemProducer*, int>>;
  EXPECT_EQ(Queue(gatherer_), (Queued{{&second_, 4}, {&second_, 5}, {&second_, 6}}));
  gatherer_.RemoveRequests(nullptr);
  EXPECT_TRUE(gatherer_.QueuedRequests().empty());
  gatherer_.Resume();
}

TEST_F(ShellGathererTest, VanishedIndexesAndFailingLoadsAreDroppedAndTheWorkerGoesOn) {
  first_.failing = first_.Item(1);
  gatherer_.Pause();
  for (int index : {0, 1, 999, 2}) first_.QueueItem(index, false);
  gatherer_.Resume();
  Drain(gatherer_);
  EXPECT_EQ(first_.Reported(), (std::vector<int>{0, 2}));
  EXPECT_FALSE(first_.Item(1)->Fetching());
  first_.QueueItem(1, false);
  first_.DropQueuedItems();   // returns: nothing stays in progress
  gatherer_.StopWorker();
  gatherer_.Pause();          // returns once the worker has ended
  gatherer_.Resume();
  gatherer_.StopWorker();
}

TEST_F(ShellGathererTest, AProducerFreedWithRequestsQueuedTakesThemAlong) {
  auto producer = std::make_unique<TTestItemProducer>(&gatherer_);
  producer->FillFromFolder(root_.ShellFolder(), root_.Pidl(), 0);
  gatherer_.Pause();
  for (int i = 0; i < producer->Count(); ++i) producer->QueueItem(i, false);
  first_.QueueItem(0, false);
  gatherer_.Resume();
  producer.reset();
  Drain(gatherer_);
  EXPECT_EQ(first_.Reported(), (std::vector<int>{0}));
}

TEST_F(ShellGathererTest, TheWorkerLoadsWhileTheInterfaceThreadReadsQueuesRemovesAndClears) {
  for (int round = 0; round < 200; ++round) {
    TTestItemProducer producer(&gatherer_, true);
    producer.FillFromFolder(root_.ShellFolder(), root_.Pidl(), round % 3);
    producer.BeginReadItems();
    for (int i = 0; i < producer.Count(); ++i) (void)producer.Item(i)->Fields();
    producer.EndReadItems();
    producer.QueueItem(round % producer.Count(), true);
    if (round % 2 == 0) producer.DropQueuedItems();
    gatherer_.Pause();
    gatherer_.Resume();
    if (round % 5 == 0) producer.ClearAll();
  }
}

TEST_F(ShellGathererTest, TheShellUnitsEndStopsEveryWorkerStillRunning) {
  gatherer_.Pause();
  for (int i = 0; i < 3; ++i) first_.QueueItem(i, false);
  kxShellCommonUnit.finalize();
  gatherer_.Resume();
  gatherer_.Pause();   // returns: the worker has ended
  gatherer_.Resume();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gatherer_.Pause();
  EXPECT_EQ(gatherer_.QueuedRequests().size(), 3u) << "nothing served after the end";
  gatherer_.Resume();
  EXPECT_TRUE(first_.Reported().empty());
  kxShellCommonUnit.initialize();   // for the fixture's own end
}

}  // namespace
