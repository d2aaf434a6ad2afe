// Menu animation with its worker thread on a lock-step clock: the worker's clock stands still
// while a step notification waits in the queue, so each level it reaches is shown once and in
// order, whatever the machine's speed.  Named MenuAnimation* for the ThreadSanitizer run.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/os/system/clock.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/support/rp_tb_anim.h"

namespace {

// Time moves only when the worker sleeps, and only once no step waits for the interface thread.
class LockStepClock final : public Clock {
 public:
  TDateTime Now() override { return 45000.0; }
  UInt64 TickCount() override {
    std::lock_guard lock(mutex_);
    return ticks_;
  }
  void Sleep(UInt64 Milliseconds) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return released_ || !MenuAnimationStepQueued(); });
    ticks_ += Milliseconds;
  }
  // After the interface thread handled a step, and to let a stopped worker go.
  void StepHandled() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  UInt64 ticks_ = 1000;
  bool released_ = false;
};

std::vector<int>* alphas = nullptr;

BOOL RecordingUpdateLayered(HWND Wnd, HDC ScreenDc, const TPoint* Position, const TSize* Size, HDC Source,
                            const TPoint* SourcePoint, COLORREF Key, const BLENDFUNCTION* Blend, DWORD Flags) {
  if (alphas != nullptr && Blend != nullptr) alphas->push_back(Blend->SourceConstantAlpha);
  return UpdateLayeredWindow(Wnd, ScreenDc, Position, Size, Source, SourcePoint, Key, Blend, Flags);
}

class MenuAnimationTest : public uitest::UiTest {
 protected:
  MenuAnimationTest() : scoped_(clock_) {
    alphas = &alphas_;
    SetMenuAnimationLayeredEntry(&RecordingUpdateLayered);
    TWndMethod method;
    method = [this](TMessage& Message) { WindowMessage(Message); };
    wnd_ = AllocateHWnd(method);
    SetWindowPos(wnd_, nullptr, 100, 100, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ~MenuAnimationTest() override {
    clock_.Release();
    StopMenuAnimation(nullptr);
    DeallocateHWnd(wnd_);
    alphas = nullptr;
  }

  void WindowMessage(TMessage& Message) {
    if (Message.Msg == WM_TB_ANIMATION_STEP) {
      MenuAnimationStep(Message);
      ++steps_;
      RecordRegionTop();
      clock_.StepHandled();
      return;
    }
    if (Message.Msg == WM_TB_ANIMATION_END) ++ends_;
    Message.Result = DefWindowProcA(wnd_, Message.Msg, Message.WParam, Message.LParam);
  }
  void RecordRegionTop() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    TRect box{};
    if (GetWindowRgn(wnd_, region) != ERROR && GetRgnBox(region, &box) != ERROR) regionTops_.push_back(box.Top);
    DeleteObject(region);
  }
  bool HasRegion() {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(wnd_, region) != ERROR;
    DeleteObject(region);
    return has;
  }
  // Takes messages until the animation's end notice came.
  void PumpUntilEnd() {
    while (ends_ == 0) {
      MSG msg{};
      if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      else WaitMessage();
    }
  }
  void PumpPending() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  LockStepClock clock_;
  ScopedClock scoped_;
  HWND wnd_ = nullptr;
  std::vector<int> alphas_;
  std::vector<int> regionTops_;
  int steps_ = 0;
  int ends_ = 0;
};

TEST_F(MenuAnimationTest, MenuAnimationFadesIn32To240ThenEnds) {
  StartMenuAnimation(wnd_, 150, true, 0);
  EXPECT_NE(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  PumpUntilEnd();
  std::vector<int> expected;
  for (int a = 32; a <= 240; a += 16) expected.push_back(a);
  EXPECT_EQ(alphas_, expected);
  EXPECT_EQ(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_LAYERED, 0);   // finished: an ordinary window again
  EXPECT_FALSE(MenuAnimationRunning());
  EXPECT_TRUE(IsWindowVisible(wnd_));
}

TEST_F(MenuAnimationTest, MenuAnimationSlidesWithoutPerWindowAlphaAndLeavesNoRegion) {
  SetMenuAnimationLayeredEntry(nullptr);
  StartMenuAnimation(wnd_, 150, true, 0x04);   // fade asked for, none to be had: slides down
  PumpUntilEnd();
  EXPECT_TRUE(alphas_.empty());
  ASSERT_GE(regionTops_.size(), 10u);
  for (size_t i = 1; i < regionTops_.size(); ++i) EXPECT_GT(regionTops_[i], regionTops_[i - 1]) << i;
  EXPECT_LT(regionTops_.front(), -70);   // the image enters at the top
  // The last notice finishes the animation: no partial region comes back after it.
  EXPECT_FALSE(HasRegion());
  EXPECT_EQ(ends_, 1);
}

TEST_F(MenuAnimationTest, MenuAnimationStoppedByHidingIgnoresItsLateSteps) {
  StartMenuAnimation(wnd_, 150, true, 0);
  MSG msg{};
  while (steps_ < 3) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    else WaitMessage();
  }
  clock_.Release();   // the worker may be waiting for the step the stop overtakes
  StopMenuAnimation(wnd_);
  EXPECT_FALSE(MenuAnimationRunning());
  EXPECT_EQ(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  const size_t shown = alphas_.size();
  PumpPending();
  EXPECT_EQ(alphas_.size(), shown);   // late notices of the stopped animation draw nothing
  EXPECT_EQ(ends_, 1);
}

TEST_F(MenuAnimationTest, MenuAnimationOfASecondWindowStopsTheFirst) {
  TWndMethod method;
  method = [](TMessage& Message) { Message.Result = 0; };
  HWND other = AllocateHWnd(method);
  SetWindowPos(other, nullptr, 300, 100, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  StartMenuAnimation(other, 150, true, 0);
  clock_.Release();
  StartMenuAnimation(wnd_, 150, true, 0);   // the first is shown whole at once
  EXPECT_EQ(GetWindowLongA(other, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  PumpUntilEnd();
  EXPECT_FALSE(MenuAnimationRunning());
  DeallocateHWnd(other);
}

}  // namespace
