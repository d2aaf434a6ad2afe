// Timers on the test clock, and messages from worker threads.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/os/system/thread.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using Lines = std::vector<std::string>;

// Each test starts with its own logging window, hwnd_, and works through three shared parts: the
// fixture's clock_, which moves when a test advances it or when GetMessageA waits for a timer; the
// message queue; and the log that Take() reads and empties. Timers are set, the clock is moved,
// Pump() dispatches what is due, and the logged lines are compared in order. The worker tests run
// a message loop of their own while another thread posts or sends, and join that thread before
// they check the results.
class TimersTest : public UserTest {
 protected:
  TimersTest() {
    hwnd_ = CreateLogWindow("w", WS_POPUP, 0, 0, 10, 10, nullptr);
    // Drops what creating the window logged, so that a test's first Take() holds only what the
    // test caused.
    Take();
  }
  HWND hwnd_ = nullptr;
};

TEST_F(TimersTest, TimersFireInOrderAsTheClockAdvances) {
  SetTimer(hwnd_, 1, 100, nullptr);
  SetTimer(hwnd_, 2, 30, nullptr);
  // Same period as timer 1 and set after it: when both fall due at once, the order of setting
  // decides.
  SetTimer(hwnd_, 3, 100, nullptr);
  Pump();
  EXPECT_TRUE(Take().empty());
  clock_.Advance(29);
  Pump();
  EXPECT_TRUE(Take().empty());
  clock_.Advance(1);   // t = 30
  Pump();
  EXPECT_EQ(Take(), (Lines{"w WM_TIMER id=2"}));
  clock_.Advance(70);  // t = 100: 1 and 3 (set in that order), and 2 again (due at 60)
  Pump();
  EXPECT_EQ(Take(), (Lines{"w WM_TIMER id=2", "w WM_TIMER id=1", "w WM_TIMER id=3"}));
  KillTimer(hwnd_, 2);
  // Timers 1 and 3 were taken at t = 100, so both are due again at 200. Timer 2 would have been
  // due as well had it not been killed.
  clock_.Advance(100);
  Pump();
  EXPECT_EQ(Take(), (Lines{"w WM_TIMER id=1", "w WM_TIMER id=3"}));
}

TEST_F(TimersTest, ALateTimerGivesOneMessageAndRestartsFromWhenItWasTaken) {
  SetTimer(hwnd_, 5, 50, nullptr);
  clock_.Advance(1000);   // twenty periods late
  Pump();
  EXPECT_EQ(Take(), (Lines{"w WM_TIMER id=5"}));
  // The message was taken at t = 1000, so the next one is due at 1050 and nothing may come at
  // 1049.
  clock_.Advance(49);
  Pump();
  EXPECT_TRUE(Take().empty());
  clock_.Advance(1);
  Pump();
  EXPECT_EQ(Take(), (Lines{"w WM_TIMER id=5"}));
}

TEST_F(TimersTest, GetMessageWaitingForATimerAdvancesTheFakeClock) {
  SetTimer(hwnd_, 9, 250, nullptr);
  const UInt64 before = GetTickCount64();
  MSG m;
  // Nothing else is queued, so the call has to wait for the timer. The wait moves the fake clock
  // by exactly the 250 ms left instead of sleeping.
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 9u);
  EXPECT_EQ(GetTickCount64() - before, 250u);
}

// A timer callback is a plain function with no context argument, so it reports through this
// global, which the test has to clear first.
std::vector<UINT_PTR> callbackIds;
void OnTimer(HWND, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) callbackIds.push_back(id);
}

TEST_F(TimersTest, ThreadTimerCallsItsCallbackThroughDispatch) {
  callbackIds.clear();
  // Without a window the system picks the id, so the returned value is what tells the timers apart
  // and what KillTimer needs.
  const UINT_PTR a = SetTimer(nullptr, 0, 10, OnTimer);
  const UINT_PTR b = SetTimer(nullptr, 0, 20, OnTimer);
  EXPECT_NE(a, b);
  // At t = 20 timer a is 10 ms late and b is just due: each gives one message, the earlier due
  // time first.
  clock_.Advance(20);
  Pump();
  EXPECT_EQ(callbackIds, (std::vector<UINT_PTR>{a, b}));
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_FALSE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(TimersTest, DestroyingTheWindowKillsItsTimers) {
  SetTimer(hwnd_, 1, 10, nullptr);
  DestroyWindow(hwnd_);
  Take();
  clock_.Advance(100);
  MSG m;
  // Peeks at the queue itself rather than the log, so a WM_TIMER for the dead window would show
  // here.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(TimersTest, MessagesPostedFromAWorkerAreDispatchedOnTheInterfaceThread) {
  constexpr UINT kDone = WM_APP + 1;
  const TThreadID ui = GetCurrentThreadId();
  std::atomic<TThreadID> handledOn{0};
  MessageLog::Instance().handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == kDone) handledOn = GetCurrentThreadId();
    return false;
  };
  // kDone is 0x8001, a lower number than 0x800A to 0x800C, yet it is posted last and must arrive
  // last: posted messages keep their order of posting.
  Thread worker([&] {
    for (int i = 0; i < 3; ++i) PostMessageA(hwnd_, WM_APP + 10 + UINT(i), WPARAM(i), 0);
    PostMessageA(hwnd_, kDone, 0, 0);
  });
  worker.Start();
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) {
    DispatchMessageA(&m);
    // Tested after the dispatch, so that the handler has seen kDone before the loop ends.
    if (m.message == kDone) break;
  }
  worker.WaitFor();
  EXPECT_EQ(handledOn.load(), ui);
  EXPECT_EQ(Take(), (Lines{"w 0x800A", "w 0x800B", "w 0x800C", "w 0x8001"}));
}

TEST_F(TimersTest, SendMessageFromAWorkerWaitsForTheInterfaceThreadsAnswer) {
  MessageLog::Instance().handler = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& r) {
    if (message != WM_APP) return false;
    r = LRESULT(wParam * 2);
    return true;
  };
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> done{false};
  Thread worker([&] {
    // Blocks the worker until the interface thread, inside its GetMessageA, has run the handler:
    // 21 comes back as 42.
    answer = SendMessageA(hwnd_, WM_APP, 21, 0);
    done = true;
    // Goes out only once the answer is stored, so the loop below cannot end before the send is
    // complete.
    PostThreadMessageA(MainThreadID(), WM_APP + 5, 0, 0);
  });
  worker.Start();
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0 && m.message != WM_APP + 5) DispatchMessageA(&m);
  // Must follow the loop: joining earlier would leave the worker waiting for an answer that this
  // thread no longer gives.
  worker.WaitFor();
  EXPECT_TRUE(done);
  EXPECT_EQ(answer.load(), 42);
}

TEST_F(TimersTest, QuitComesAfterThePostedMessagesBeforeIt) {
  PostMessageA(hwnd_, WM_APP, 0, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_APP);
  // GetMessageA returns FALSE for WM_QUIT alone and still fills in m, with the exit code in
  // wParam.
  EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(TimersTest, PeekMessageRangesAndRemoval) {
  PostMessageA(hwnd_, WM_APP + 3, 0, 0);
  PostMessageA(hwnd_, WM_APP + 1, 0, 0);
  PostMessageA(hwnd_, WM_APP + 2, 0, 0);
  MSG m;
  // The range includes both ends. WM_APP + 3 is first in the queue but outside it, so WM_APP + 1
  // is found, and PM_NOREMOVE leaves it there to be taken last.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_APP + 1, WM_APP + 2, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_APP + 1);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_APP + 2, WM_APP + 2, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 2);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_APP + 2, WM_APP + 2, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 3);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_APP + 1);
  EXPECT_FALSE(PeekMessageA(&m, reinterpret_cast<HWND>(0x12345678), 0, 0, PM_REMOVE));
}

}  // namespace
}  // namespace usertest
