/*
 * Runs the critical section, the events and the read-write lock against real threads and checks
 * who gets in, who waits and who is released. RunThreads joins its workers before it returns, so
 * results they leave in captured locals can be read right after it. Where a thread must still be
 * blocked while the test goes on, the test makes its own Thread objects and joins them later.
 * Checks that something is not available use TryEnter or a wait of zero, which come back at once
 * instead of hanging the test.
 */
#include "platform/os/system/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Starts `n` threads running `body(i)` and waits for all of them.
template <typename Body>
void RunThreads(int n, Body body) {
  std::vector<std::unique_ptr<Thread>> threads;
  for (int i = 0; i < n; ++i) {
    // Each thread gets its own copy of i but shares the one body, which stays alive because the
    // function joins every thread before it returns.
    threads.push_back(std::make_unique<Thread>([&body, i] { body(i); }));
    threads.back()->Start();
  }
  for (auto& t : threads) t->WaitFor();
}

TEST(CriticalSection, ExcludesOtherThreadsAndLetsTheOwnerReenter) {
  TCriticalSection section;
  long counter = 0;   // deliberately not atomic
  RunThreads(4, [&](int) {
    for (int i = 0; i < 10'000; ++i) {
      section.Enter();
      section.Enter();   // re-entry by the owner
      ++counter;
      section.Leave();
      section.Leave();
    }
  });
  // 4 threads times 10,000 rounds. Two threads inside at once could lose an increment of the plain
  // long and leave the sum short.
  EXPECT_EQ(counter, 40'000);

  section.Enter();
  bool otherGotIn = true;
  // The try has to come from another thread, since the owner would simply re-enter. Starting from
  // true, the flag turns false only if the try really ran and failed.
  RunThreads(1, [&](int) { otherGotIn = section.TryEnter(); });
  EXPECT_FALSE(otherGotIn);
  section.Leave();
  RunThreads(1, [&](int) {
    otherGotIn = section.TryEnter();
    // A thread that got in leaves before it ends, so the section is not left owned by a finished
    // thread.
    if (otherGotIn) section.Leave();
  });
  EXPECT_TRUE(otherGotIn);
}

TEST(CriticalSection, HoldKeepsOtherThreadsOutUntilItsScopeEndsAlsoOnAnException) {
  TCriticalSection section;
  const auto otherGetsIn = [&section] {
    bool gotIn = false;
    RunThreads(1, [&](int) {
      gotIn = section.TryEnter();
      if (gotIn) section.Leave();
    });
    return gotIn;
  };
  {
    TCriticalSectionHold hold(section);
    EXPECT_FALSE(otherGetsIn());
  }
  EXPECT_TRUE(otherGetsIn());
  try {
    TCriticalSectionHold hold(section);
    // Leaving the block by the throw destroys hold before the handler runs, so the next probe
    // finds the section free.
    throw 1;
  } catch (int) {
  }
  EXPECT_TRUE(otherGetsIn());
}

TEST(Event, ResetKindsAndInitialStates) {
  using W = TWaitResult;
  // first and second are two zero waits on the new event, afterSet1 and afterSet2 two more after a
  // single SetEvent. With auto-reset the first successful wait uses the set up, so an event that
  // starts set gives wrSignaled, then wrTimeout; with manual reset both give wrSignaled.
  struct Case { bool manual, initial; W first, second, afterSet1, afterSet2; };
  const Case cases[] = {
      {false, false, W::wrTimeout, W::wrTimeout, W::wrSignaled, W::wrTimeout},
      {false, true, W::wrSignaled, W::wrTimeout, W::wrSignaled, W::wrTimeout},
      {true, false, W::wrTimeout, W::wrTimeout, W::wrSignaled, W::wrSignaled},
      {true, true, W::wrSignaled, W::wrSignaled, W::wrSignaled, W::wrSignaled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initial " << c.initial);
    TEvent event(c.manual, c.initial);
    EXPECT_EQ(event.WaitFor(0), c.first);
    EXPECT_EQ(event.WaitFor(0), c.second);
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), c.afterSet1);
    EXPECT_EQ(event.WaitFor(0), c.afterSet2);
    // The set just before the reset makes sure there is something to clear, also for the
    // auto-reset rows whose waits have used up the earlier set.
    event.SetEvent();
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), W::wrTimeout);
  }
}

TEST(Event, AutoResetReleasesOneWaiterPerSet) {
  TEvent event(false, false);
  std::atomic<int> released{0};
  TEvent oneMore(false, false);
  std::vector<std::unique_ptr<Thread>> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.push_back(std::make_unique<Thread>([&] {
      EXPECT_EQ(event.WaitFor(), TWaitResult::wrSignaled);
      ++released;
      // Comes after the increment, so the test thread sees the new count once its wait on oneMore
      // returns.
      oneMore.SetEvent();
    }));
    waiters.back()->Start();
  }
  for (int set = 1; set <= 2; ++set) {
    event.SetEvent();
    // Waiting here between the sets matters: an auto-reset event is either set or not, so a second
    // set before a waiter took the first would be lost.
    oneMore.WaitFor();
    EXPECT_EQ(released.load(), set);
  }
  // Two sets released two waiters and were consumed by them: nothing is left for a third.
  EXPECT_EQ(event.WaitFor(0), TWaitResult::wrTimeout);
  // Frees the third waiter, without which the joins below would never return.
  event.SetEvent();
  for (auto& w : waiters) w->WaitFor();
  EXPECT_EQ(released.load(), 3);
}

TEST(Event, ManualResetReleasesEveryWaiter) {
  TSimpleEvent event;
  std::atomic<int> released{0};
  std::vector<std::unique_ptr<Thread>> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.push_back(std::make_unique<Thread>([&] {
      if (event.WaitFor() == TWaitResult::wrSignaled) ++released;
    }));
    waiters.back()->Start();
  }
  // Some waiters may not have reached their wait yet. The event stays set, so late ones pass as
  // well.
  event.SetEvent();
  for (auto& w : waiters) w->WaitFor();
  EXPECT_EQ(released.load(), 4);
}

TEST(Event, SameNameIsOneEventUntilTheLastHolderGoes) {
  {
    TEvent first(false, false, "rpThreadSync");
    TEvent second(true, true, "rpThreadSync");   // opens the first: auto-reset, unset
    TEvent other(false, false, "another");
    EXPECT_EQ(second.WaitFor(0), TWaitResult::wrTimeout);
    first.SetEvent();
    EXPECT_EQ(other.WaitFor(0), TWaitResult::wrTimeout);
    EXPECT_EQ(second.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(first.WaitFor(0), TWaitResult::wrTimeout);   // the one set was consumed
  }
  // Both holders of the name went with the block above, so the arguments count this time.
  TEvent fresh(true, true, "rpThreadSync");   // a new event: its own kind and state
  EXPECT_EQ(fresh.WaitFor(0), TWaitResult::wrSignaled);
  EXPECT_EQ(fresh.WaitFor(0), TWaitResult::wrSignaled);
}

TEST(ReadWriteLock, WritersExcludeEveryone) {
  TMultiReadExclusiveWriteSynchronizer lock;
  std::atomic<int> readers{0}, writers{0};
  std::atomic<bool> violated{false};
  RunThreads(6, [&](int i) {
    for (int n = 0; n < 2'000; ++n) {
      // Threads 0 and 1 write, 2 to 5 read. The counters are changed only while the lock is held,
      // so a writer that sees another writer or a reader proves an overlap.
      if (i < 2) {
        lock.BeginWrite();
        if (++writers != 1 || readers != 0) violated = true;
        --writers;
        lock.EndWrite();
      } else {
        lock.BeginRead();
        ++readers;
        if (writers != 0) violated = true;
        --readers;
        lock.EndRead();
      }
    }
  });
  EXPECT_FALSE(violated);
}

TEST(ReadWriteLock, ReadersShareWriterMayReadReaderMayReadAgainWhileAWriterWaits) {
  TMultiReadExclusiveWriteSynchronizer lock;
  // The writing thread may take the write lock again and read under it; each Begin is paired with
  // its own End.
  EXPECT_TRUE(lock.BeginWrite());
  EXPECT_TRUE(lock.BeginWrite());
  lock.BeginRead();
  lock.EndRead();
  lock.EndWrite();
  lock.EndWrite();

  lock.BeginRead();
  RunThreads(1, [&](int) {   // readers share: another thread reads while this one does
    lock.BeginRead();
    lock.EndRead();
  });
  std::atomic<bool> wrote{false};
  Thread writer([&] {
    lock.BeginWrite();
    wrote = true;
    lock.EndWrite();
  });
  writer.Start();
  // Whether or not the writer is queued yet, nested reads must not wait behind it.
  for (int i = 0; i < 10'000; ++i) {
    lock.BeginRead();
    lock.EndRead();
  }
  // The outer read from before the writer started is still held, so this is certain whatever the
  // threads' timing.
  EXPECT_FALSE(wrote);
  lock.EndRead();
  writer.WaitFor();
  EXPECT_TRUE(wrote);
}

TEST(ReadWriteLock, AReaderTakesTheWriteLockWaitingOnlyForOtherReadersAndKeepsItsReads) {
  TMultiReadExclusiveWriteSynchronizer lock;
  lock.BeginRead();
  lock.BeginRead();
  EXPECT_TRUE(lock.BeginWrite()) << "no other writer came first";
  lock.EndWrite();
  // Still reading: a writer waits until both reads end.
  std::atomic<bool> wrote{false};
  Thread writer([&] {
    EXPECT_TRUE(lock.BeginWrite());
    wrote = true;
    lock.EndWrite();
  });
  writer.Start();
  // Ends one of the two reads; the other still keeps the writer out.
  lock.EndRead();
  EXPECT_FALSE(wrote);
  lock.EndRead();
  writer.WaitFor();
  EXPECT_TRUE(wrote);

  // Two readers taking the write lock at once: both get it in turn, the second told it was not
  // first.
  std::atomic<int> reading{0}, first{0};
  RunThreads(2, [&](int) {
    lock.BeginRead();
    // Both threads must be reading before either asks to write. Otherwise one could finish alone,
    // both would be told they came first, and the count would be 2.
    ++reading;
    while (reading < 2) std::this_thread::yield();
    if (lock.BeginWrite()) ++first;
    lock.EndWrite();
    lock.EndRead();
  });
  EXPECT_EQ(first, 1);
}

}  // namespace
