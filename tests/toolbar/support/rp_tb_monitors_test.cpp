// Monitor geometry through the functions bound by name, with the desktop as the fall-back, mouse
// tracking and the keyboard's code page.
#include "toolbar/support/rp_tb_monitors.h"

#include <gtest/gtest.h>

#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The window layer's library without MonitorFromRect, as older systems had it.
const TLibraryExport kUserWithoutMonitorFromRect[] = {
    {"MonitorFromPoint", ExportAddress<MonitorFromPointProc>(&MonitorFromPoint)},
    {"GetMonitorInfoA", ExportAddress<GetMonitorInfoAProc>(&GetMonitorInfoA)},
};

class ToolbarMonitorTest : public uitest::UiTest {
 protected:
  ~ToolbarMonitorTest() override {
    OverrideLibraryImage("USER32.DLL", nullptr);
    user::ResetSystemMetrics();
  }
  static constexpr TRect kFirst{0, 0, 1000, 800}, kFirstWork{0, 0, 1000, 770};
  static constexpr TRect kSecond{1000, 0, 2000, 600}, kSecondWork{1000, 40, 2000, 600};
};

TEST_F(ToolbarMonitorTest, TheNearestMonitorElseTheDesktop) {
  TRect desktop, work, result;
  GetDesktopRect(false, desktop);
  GetDesktopRect(true, work);
  EXPECT_EQ(desktop, (TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
  EXPECT_EQ(work, user::WorkArea());
  EXPECT_FALSE(HasMultipleMonitors());
  GetMonitorRectOfPoint(TPoint{5000, 5}, true, result);
  EXPECT_EQ(result, work);   // one monitor: the desktop

  user::SetMonitors({{kFirst, kFirstWork}, {kSecond, kSecondWork}});
  ASSERT_TRUE(HasMultipleMonitors());
  TrpTBMonitorFunctions funcs;
  EXPECT_TRUE(BindMonitorFunctions(funcs));
  const TRect onSecond{1500, 100, 1600, 200};
  GetMonitorRectOfRect(onSecond, true, result);
  EXPECT_EQ(result, kSecondWork);
  GetMonitorRectOfRect(onSecond, false, result);
  EXPECT_EQ(result, kSecond);
  GetMonitorRectOfPoint(TPoint{5000, 5}, false, result);   // outside: the nearest
  EXPECT_EQ(result, kSecond);

  // Without MonitorFromRect nothing is bound and every rectangle falls back to the desktop.
  TExportTableImage older(kUserWithoutMonitorFromRect);
  OverrideLibraryImage("USER32.DLL", &older);
  EXPECT_FALSE(BindMonitorFunctions(funcs));
  EXPECT_EQ(funcs.FromRect, nullptr);
  GetMonitorRectOfRect(onSecond, false, result);
  GetDesktopRect(false, desktop);
  EXPECT_EQ(result, desktop);
}

TEST_F(ToolbarMonitorTest, MouseTrackingOnceBound) {
  BindTrackMouseEvent();
  TWndMethod method;
  method = [](TMessage&) {};
  HWND window = AllocateHWnd(method);
  EXPECT_TRUE(RequestMouseTracking(window, TME_LEAVE));
  DeallocateHWnd(window);
}

TEST_F(ToolbarMonitorTest, TypedTextIsThai) { EXPECT_EQ(GetInputCodePage(), 874); }

}  // namespace
