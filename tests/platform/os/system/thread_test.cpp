/*
 * Checks a thread's life from construction to its end: its id, an exception kept from its body,
 * and what happens when the object is detached or destroyed while the body may still run. Bodies
 * write to plain captured locals, which the tests read only after WaitFor, an event or the
 * destructor has shown that the write is done.
 */
#include "platform/os/system/thread.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "platform/os/system/sync.h"

namespace {

TEST(Thread, RunsTheBodyOnItsOwnThreadWithAKnownId) {
  TThreadID seenInside = 0;
  bool mainInside = true;
  Thread thread([&] {
    seenInside = GetCurrentThreadId();
    mainInside = IsMainThread();
  });
  EXPECT_FALSE(thread.Started());
  EXPECT_EQ(thread.ThreadID(), 0u);
  thread.Start();
  const TThreadID id = thread.ThreadID();   // known as soon as Start returns
  thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
  EXPECT_EQ(seenInside, id);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  EXPECT_FALSE(mainInside);
  EXPECT_TRUE(IsMainThread());   // GoogleTest runs the tests on the main thread
  EXPECT_EQ(thread.FatalException(), nullptr);
}

TEST(Thread, ProcessIdIsTheKernelsAndTheSameOnEveryThread) {
  DWORD seenInside = 0;
  Thread thread([&] { seenInside = GetCurrentProcessId(); });
  thread.Start();
  thread.WaitFor();
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  EXPECT_EQ(seenInside, GetCurrentProcessId());
  // On Linux the main thread's id equals the process id.
  EXPECT_EQ(MainThreadID(), GetCurrentProcessId());
}

TEST(Thread, KeepsAnExceptionThatEscapesTheBody) {
  Thread thread([] { throw std::runtime_error("worker failed"); });
  thread.Start();
  thread.WaitFor();
  ASSERT_NE(thread.FatalException(), nullptr);
  // Rethrowing shows that the exception's own type was kept.
  EXPECT_THROW(std::rethrow_exception(thread.FatalException()), std::runtime_error);
}

TEST(Thread, DetachedThreadOutlivesItsObject) {
  TEvent go(true, false), done(true, false);
  // Declared outside the block because the detached body uses them by reference after the block
  // has ended; payload is shared by copy.
  auto payload = std::make_shared<int>(41);
  {
    Thread thread([&, payload] {
      go.WaitFor();
      ++*payload;   // runs after the Thread object is gone
      done.SetEvent();
    });
    thread.Start();
    thread.Detach();
  }
  go.SetEvent();
  EXPECT_EQ(done.WaitFor(), TWaitResult::wrSignaled);
  EXPECT_EQ(*payload, 42);
}

TEST(Thread, DestructorWaitsForAStartedThread) {
  int result = 0;
  {
    Thread thread([&] {
      for (int i = 0; i < 1'000; ++i) result += i;
    });
    thread.Start();
  }
  // 0 + 1 + ... + 999 = 999 * 1,000 / 2. Without a WaitFor call, only the destructor's wait
  // guarantees the full sum.
  EXPECT_EQ(result, 499'500);
}

}  // namespace
