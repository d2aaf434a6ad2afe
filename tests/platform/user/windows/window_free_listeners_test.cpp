// Listeners to window frees hear of every window freed, children with their parent, each once,
// after its WM_NCDESTROY (the handle no longer a window); a listener added twice is called once.
#include "platform/user/windows/window_free_listeners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/message_log.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

struct TFreeHeard {
  HWND window;
  bool stillAWindow;
};
std::vector<TFreeHeard> heardFrees;

void HearFree(HWND Window) { heardFrees.push_back({Window, IsWindow(Window) != FALSE}); }

class WindowFreeListenersTest : public usertest::UserTest {};

TEST_F(WindowFreeListenersTest, EveryFreedWindowIsHeardOnceWhenItIsNoLongerAWindow) {
  user::AddWindowFreeListener(&HearFree);
  user::AddWindowFreeListener(&HearFree);
  heardFrees.clear();
  const HWND top = usertest::CreateLogWindow("top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  const HWND child = usertest::CreateLogWindow("child", WS_CHILD, 0, 0, 10, 10, top);
  const HWND kept = usertest::CreateLogWindow("kept", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  DestroyWindow(top);
  ASSERT_EQ(heardFrees.size(), 2u);
  for (const HWND freed : {top, child}) {
    const auto it = std::find_if(heardFrees.begin(), heardFrees.end(), [&](const TFreeHeard& h) { return h.window == freed; });
    ASSERT_NE(it, heardFrees.end());
    EXPECT_FALSE(it->stillAWindow);
  }
  EXPECT_TRUE(IsWindow(kept));
  DestroyWindow(kept);
  EXPECT_EQ(heardFrees.size(), 3u);
}

}  // namespace
