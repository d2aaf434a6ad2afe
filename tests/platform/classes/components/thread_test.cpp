/*
 * Runs threads through their life: created suspended or running, ended by Terminate, by an
 * exception or by returning, then freed by the test or by themselves. Events tell the test when a
 * thread got somewhere, with a limit of 10000 so that a broken one fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <stdexcept>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/tthread.h"
#include "platform/os/system/sync.h"
#include "platform/os/system/thread.h"

namespace {

// Counts until terminated, or stops at once when told to fail.
class TCounter : public TThread {
 public:
  TCounter(bool suspended, TEvent& started, bool fail = false)
      : TThread(suspended), started_(started), fail_(fail) {}
  // The thread must have ended before this class's members go, since Execute still uses loops and
  // started_; a base destructor would wait too late.
  ~TCounter() override {
    Terminate();
    WaitFor();
  }
  std::atomic<int> loops{0};

 protected:
  void Execute() override {
    // Signalled before the throw, so a failing thread has also reported its start.
    started_.SetEvent();
    if (fail_) throw std::runtime_error("broken");
    while (!Terminated()) ++loops;
    SetReturnValue(7);
  }

 private:
  TEvent& started_;
  bool fail_;
};

TEST(Thread, CreatedSuspendedWaitsForStart) {
  TEvent started(true, false);
  auto* t = NewObject<TCounter>(true, started);
  EXPECT_TRUE(t->Suspended());
  EXPECT_EQ(started.WaitFor(0), TWaitResult::wrTimeout);
  t->Start();
  ASSERT_EQ(started.WaitFor(10000), TWaitResult::wrSignaled);
  t->Terminate();
  EXPECT_EQ(t->WaitFor(), 7u);
  EXPECT_TRUE(t->Finished());
  EXPECT_FALSE(t->FatalException());
  FreeObject(t);
}

TEST(Thread, CreatedRunningStartsWhenConstructed) {
  TEvent started(true, false);
  std::unique_ptr<TCounter, TObjectDeleter> t(NewObject<TCounter>(false, started));
  EXPECT_FALSE(t->Suspended());
  ASSERT_EQ(started.WaitFor(10000), TWaitResult::wrSignaled);
  // Freeing a running thread terminates it and waits for it.
}

TEST(Thread, AnExceptionInExecuteIsKeptAndOnTerminateRuns) {
  TEvent started(true, false);
  auto* t = NewObject<TCounter>(true, started, true);
  int terminated = 0;
  // Assigned while the thread is still suspended, so it can't finish before the handler is there.
  t->OnTerminate = [&](TObject* sender) {
    EXPECT_EQ(sender, t);
    ++terminated;
  };
  t->Start();
  t->WaitFor();
  EXPECT_EQ(terminated, 1);
  ASSERT_TRUE(t->FatalException());
  EXPECT_THROW(std::rethrow_exception(t->FatalException()), std::runtime_error);
  FreeObject(t);
}

// Reads its own scheduling niceness.
class TNicenessProbe : public TThread {
 public:
  explicit TNicenessProbe(TThreadPriority priority) : TThread(true) { SetPriority(priority); }
  // Outside the range of niceness, so a value never read can't pass for a real one.
  int niceness = -100;

 protected:
  void Execute() override {
    // getpriority may return -1 as a valid niceness; errno tells that from a failure.
    errno = 0;
    niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(GetCurrentThreadId()));
  }
};

TEST(Thread, APriorityBelowNormalLowersTheThreadsNiceness) {
  const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(GetCurrentThreadId()));
  const struct {
    TThreadPriority priority;
    int niceness;
  } cases[] = {{tpNormal, 0}, {tpLower, 5}, {tpLowest, 10}, {tpIdle, 19}};
  // With the process at niceness 7, tpLower expects max(7, 5) = 7 and tpLowest max(7, 10) = 10.
  for (const auto& c : cases) {
    std::unique_ptr<TNicenessProbe, TObjectDeleter> probe(NewObject<TNicenessProbe>(c.priority));
    probe->Start();
    probe->WaitFor();
    // A niceness is never below the process's (a lowered one cannot be raised without privilege).
    EXPECT_EQ(probe->niceness, std::max(mine, c.niceness)) << static_cast<int>(c.priority);
  }
}

class TSelfFreeing : public TThread {
 public:
  TSelfFreeing(TEvent& done, std::atomic<bool>& destroyed) : TThread(true), done_(done), destroyed_(destroyed) {
    SetFreeOnTerminate(true);
  }
  ~TSelfFreeing() override {
    // Set before the event, so the test that wakes on it finds the flag true.
    destroyed_ = true;
    done_.SetEvent();
  }

 protected:
  void Execute() override {}

 private:
  TEvent& done_;
  std::atomic<bool>& destroyed_;
};

TEST(Thread, FreeOnTerminateFreesTheThreadObject) {
  TEvent done(true, false);
  std::atomic<bool> destroyed{false};
  // No pointer is kept: the object may be gone as soon as it has started.
  NewObject<TSelfFreeing>(done, destroyed)->Start();
  ASSERT_EQ(done.WaitFor(10000), TWaitResult::wrSignaled);
  EXPECT_TRUE(destroyed);
}

}  // namespace
