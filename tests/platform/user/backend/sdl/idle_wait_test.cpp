// The message loop's wait on a real X display (an Xvfb server of the test's own): a program with
// nothing to do sleeps until the display, another thread or its next deadline has something.  Its
// processor time over a wait is next to nothing (the loop looked at the display every 10 ms,
// a third of a processor under the sanitizers), and a key typed, or a post from another thread,
// ends the wait at once, long before the deadline.  Skips only when Xvfb cannot start.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/runtime/scope_exit.h"
#include "platform/os/system/clock.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/system/backend.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/os/xvfb_server.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;
using Steady = std::chrono::steady_clock;

// How many times the calling thread has given up the processor to wait.
long ThreadWaits() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// The calling thread's processor time.
std::chrono::nanoseconds ThreadTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

class IdleWaitTest : public UserTest {
 protected:
  void SetUp() override {
    if (xvfb_.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    xvfb_.UseAsDisplay();
    for (const char* method : {"SDL_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE", "IBUS_ADDRESS"}) unsetenv(method);
    ASSERT_EQ(InstallDisplayBackend().backend, "sdl");
    window_ = CreateLogWindow("Idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 120, nullptr);
    SetForegroundWindow(window_);
    Drain();
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
    CurrentBackend().PumpEvents(0);
    SetBackend(nullptr);
  }
  // Takes every message there is now.
  static void Drain() {
    MSG m;
    for (int round = 0; round < 50; ++round) {
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
      CurrentBackend().PumpEvents(20);
    }
  }
  struct Taken {
    UINT message;   // the message asked for when it came, WM_TIMER when the deadline came first
    std::chrono::milliseconds elapsed, processor;
    long waits;     // times the thread slept meanwhile
  };
  // Runs the loop as a program's would (GetMessage, dispatch) until one of the messages asked for
  // comes, or the deadline `Ms` ahead (a timer): which came, and the real and processor time.
  static Taken LoopUntil(HWND Window, UINT Message, UINT Ms) {
    // The wait is the subject: the deadline is real time, not the fixture's clock.
    Clock* const fixtureClock = SetClock(nullptr);
    const ScopeExit restore([fixtureClock] { SetClock(fixtureClock); });
    SetTimer(Window, 1, Ms, nullptr);
    const auto start = Steady::now();
    const auto cpu = ThreadTime();
    const long waits = ThreadWaits();
    MSG m{};
    const auto deadline = [&] { return m.message == WM_TIMER && m.hwnd == Window && m.wParam == 1; };
    while (GetMessageA(&m, nullptr, 0, 0) && m.message != Message && !deadline()) DispatchMessageA(&m);
    KillTimer(Window, 1);
    return {m.message, std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start),
            std::chrono::duration_cast<std::chrono::milliseconds>(ThreadTime() - cpu), ThreadWaits() - waits};
  }

  Xvfb xvfb_;
  HWND window_ = nullptr;
};

TEST_F(IdleWaitTest, AnIdleLoopSleepsUntilItsDeadline) {
  const Taken taken = LoopUntil(window_, WM_NULL, 500);
  EXPECT_EQ(taken.message, UINT(WM_TIMER));
  EXPECT_GE(taken.elapsed.count(), 450);
  EXPECT_LT(taken.processor.count(), 50) << "processor milliseconds over half a second's wait";
  EXPECT_LT(taken.waits, 10) << "a loop that looks every 10 ms sleeps 50 times";
}

TEST_F(IdleWaitTest, AKeyOrAPostEndsTheWaitAtOnce) {
  ASSERT_EQ(std::system(("DISPLAY=" + xvfb_.Display() + " xdotool key a").c_str()), 0);
  const Taken key = LoopUntil(window_, WM_KEYDOWN, 30000);
  EXPECT_EQ(key.message, UINT(WM_KEYDOWN)) << "the key, before the deadline";
  EXPECT_LT(key.elapsed.count(), 10000);
  Drain();
  // Before the wait or during it, the post ends it.
  std::thread poster([this] { PostMessageA(window_, WM_APP, 0, 0); });
  const Taken post = LoopUntil(window_, WM_APP, 30000);
  poster.join();
  EXPECT_EQ(post.message, UINT(WM_APP)) << "the post, before the deadline";
  EXPECT_LT(post.elapsed.count(), 10000);
}

}  // namespace
}  // namespace usertest
