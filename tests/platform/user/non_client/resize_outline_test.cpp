// The resize outline: where its window shows, its rings in the dotted pattern of DrawFocusRect,
// moving and hiding it, and that it never takes the activation or the mouse.
#include <gtest/gtest.h>

#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/input/focus.h"
#include "platform/user/non_client/resize_outline.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

bool InOutline(int x, int y) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(user::ResizeOutlineWindow(), region);
  const bool in = PtInRegion(region, x, y) != FALSE;
  DeleteObject(region);
  return in;
}

class ResizeOutlineTest : public UserTest {
 protected:
  ~ResizeOutlineTest() override { user::HideResizeOutline(); }
};

TEST_F(ResizeOutlineTest, TheOutlineShowsItsRingsInTheFocusRectanglePatternAndMovesAndHides) {
  user::ShowResizeOutline(TRect{100, 50, 160, 90}, 2);
  HWND outline = user::ResizeOutlineWindow();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(IsWindowVisible(outline));
  TRect at{};
  GetWindowRect(outline, &at);
  EXPECT_EQ(at, (TRect{100, 50, 160, 90}));
  // The dots of the outer ring (screen x + y even) and of the ring inside it; nothing within.
  const struct {
    int x, y;
    bool in;
  } probes[] = {{0, 0, true},   {1, 0, false}, {2, 0, true},  {59, 39, true}, {58, 39, false},
                {1, 1, true},   {2, 1, false}, {58, 38, true}, {0, 20, true}, {1, 20, false},
                {1, 21, true},  {2, 2, false}, {30, 20, false}, {3, 3, false}};
  for (const auto& p : probes) EXPECT_EQ(InOutline(p.x, p.y), p.in) << p.x << "," << p.y;

  // Three rings reach one pixel further in; a new rectangle moves the same window.
  user::ShowResizeOutline(TRect{101, 50, 141, 80}, 3);
  EXPECT_EQ(user::ResizeOutlineWindow(), outline);
  GetWindowRect(outline, &at);
  EXPECT_EQ(at, (TRect{101, 50, 141, 80}));
  EXPECT_TRUE(InOutline(2, 3));    // screen (103, 53): even
  EXPECT_FALSE(InOutline(3, 3));
  EXPECT_FALSE(InOutline(3, 4));   // inside the third ring

  user::ShowResizeOutline(TRect{}, 2);
  EXPECT_FALSE(IsWindowVisible(outline));
  user::ShowResizeOutline(TRect{10, 10, 50, 50}, 2);
  user::HideResizeOutline();
  EXPECT_FALSE(IsWindowVisible(outline));
}

TEST_F(ResizeOutlineTest, TheOutlineIsTopmostNeverActiveAndTheMouseLooksThroughIt) {
  HWND below = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                               nullptr);
  user::ShowResizeOutline(TRect{10, 10, 110, 110}, 2);
  HWND outline = user::ResizeOutlineWindow();
  const LONG_PTR ex = GetWindowLongA(outline, GWL_EXSTYLE);
  EXPECT_NE(ex & WS_EX_TOPMOST, 0);
  EXPECT_NE(ex & WS_EX_NOACTIVATE, 0);
  EXPECT_NE(ex & WS_EX_TRANSPARENT, 0);
  EXPECT_NE(GetActiveWindow(), outline);
  EXPECT_EQ(WindowFromPoint(TPoint{10, 10}), below);
  DestroyWindow(below);
}

}  // namespace
}  // namespace usertest
