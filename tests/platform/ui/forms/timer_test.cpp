// TTimer on the test clock: ticks every interval while enabled with a handler; any change
// restarts the interval; a disabled or handler-less timer, or one with interval 0, is silent; a
// timer read from a form image with its handler named starts, and is written back with it.
#include "platform/ui/forms/timer.h"

#include "demo_form.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/startup/ui_classes.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

template <class F>
TNotifyEvent Handler(F f) {
  TNotifyEvent event;
  event = std::move(f);
  return event;
}

class TimerTest : public UiTest {};

TEST_F(TimerTest, TicksEveryIntervalWhileEnabledWithAHandler) {
  TTimer timer(nullptr);
  Integer ticks = 0;
  timer.SetInterval(100);
  RunClock(300);
  EXPECT_EQ(ticks, 0);   // no handler, no timer
  timer.SetOnTimer(Handler([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  }));
  RunClock(350);
  EXPECT_EQ(ticks, 3);
  timer.SetEnabled(false);
  RunClock(300);
  EXPECT_EQ(ticks, 3);
  timer.SetEnabled(true);
  RunClock(50);
  timer.SetInterval(200);   // restarts: the next tick is 200 ms after the change
  RunClock(150);
  EXPECT_EQ(ticks, 3);
  RunClock(60);
  EXPECT_EQ(ticks, 4);
  timer.SetInterval(0);
  RunClock(500);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, AFreedTimerNeverTicks) {
  Integer ticks = 0;
  {
    TTimer timer(nullptr);
    timer.SetInterval(50);
    timer.SetOnTimer(Handler([&](TObject*) { ++ticks; }));
    RunClock(60);
  }
  RunClock(200);
  EXPECT_EQ(ticks, 1);
}

// The handler goes through the timer's setter, which starts it; before, a timer could be neither
// read with its handler nor written at all ("Invalid property type").
TEST_F(TimerTest, AHandlerNamedInAFormImageStartsTheTimerAndIsWrittenBack) {
  RegisterUiClasses();
  auto* demo = NewObject<TDemoForm>(Application, TCustomForm::CreateNewTag{});
  ReadFormImageText(
      "object Demo: TDemoForm\n"
      "  object Tick: TTimer\n"
      "    Interval = 100\n"
      "    OnTimer = OkButtonClick\n"
      "  end\n"
      "end\n",
      demo);
  RunClock(250);
  EXPECT_EQ(demo->okClicks, 2);
  const std::string written = FormImageText(demo);
  EXPECT_NE(written.find("  object Tick: TTimer\r\n    Interval = 100\r\n    OnTimer = OkButtonClick\r\n  end\r\n"),
            std::string::npos)
      << written;
  FreeObject(demo);
}

}  // namespace
}  // namespace uitest
