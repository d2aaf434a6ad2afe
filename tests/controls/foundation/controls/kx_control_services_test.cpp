// The control services on the virtual clock: TkxTimer on the shared timer window, mouse-leave
// tracking (also with callers that stop their own tracking or free themselves), the settings
// relay, work areas with and without the monitor functions, the library's cursors and the unit's
// shut-down report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_message_window.h"
#include "controls/foundation/controls/kx_mouse_tracking.h"
#include "controls/foundation/controls/kx_settings_controller.h"
#include "controls/foundation/controls/kx_timer.h"
#include "platform/os/locale/locale.h"
#include "platform/shims/libraries/user_library.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/custom_control.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using foundationtest::ScopedUnits;

// The unit started (shut-down stops every shared object from being made again) for the services.
class ControlServicesTest : public uitest::UiTest {
 protected:
  // Advances the clock and delivers what became due.
  void Elapse(UInt64 milliseconds) {
    // The clock only makes timers due; settling then delivers their messages.
    clock_.Advance(milliseconds);
    driver_->Settle();
  }

  ScopedUnits units_{kxControlsUnit};
};

// The unit's own start-up and shut-down, each test starting it as it needs.
class ControlsUnitTest : public uitest::UiTest {};

// --- TkxTimer ---

class TimerTest : public ControlServicesTest {
 protected:
  // Interval and handler are both set here, so the first 100 ms count from the fixture's
  // construction and the tests start with a running timer.
  TimerTest() {
    timer_ = std::make_unique<TkxTimer>(nullptr);
    timer_->SetInterval(100);
    timer_->SetOnTimer(uitest::NotifyEvent([this](TObject*) { ++ticks_; }));
  }
  // Held by a smart pointer so that a test can free the timer early, even from its own handler.
  std::unique_ptr<TkxTimer> timer_;
  int ticks_ = 0;
};

TEST_F(TimerTest, FiresEveryIntervalOfTheClock) {
  EXPECT_TRUE(timer_->IsRunning());
  Elapse(99);
  EXPECT_EQ(ticks_, 0);
  Elapse(1);
  EXPECT_EQ(ticks_, 1);
  // Stepped one interval at a time, so the count does not depend on how several ticks due in one
  // long step would be delivered.
  Elapse(100);
  Elapse(100);
  EXPECT_EQ(ticks_, 3);
  timer_->SetEnabled(false);
  EXPECT_FALSE(timer_->IsRunning());
  Elapse(300);
  EXPECT_EQ(ticks_, 3);
  // Enabling starts a full new interval; the 300 ms that passed while stopped are not made up for.
  timer_->SetEnabled(true);
  Elapse(100);
  EXPECT_EQ(ticks_, 4);
}

TEST_F(TimerTest, AnIntervalOfZeroKeepsTheOldOneAndDoesNotRestart) {
  Elapse(60);
  // Refused 60 ms into the interval. Had it restarted the timer, the next tick would be due at 160
  // ms and the check after 40 more would find none.
  timer_->SetInterval(0);
  EXPECT_EQ(timer_->Interval(), 100u);
  Elapse(40);
  EXPECT_EQ(ticks_, 1) << "not restarted: due 100 ms after the start";
  // Set at 100 ms, so the next tick is due at 300: none is seen at 200, one at 300.
  timer_->SetInterval(200);   // a real change restarts
  Elapse(100);
  EXPECT_EQ(ticks_, 1);
  Elapse(100);
  EXPECT_EQ(ticks_, 2);
}

TEST_F(TimerTest, WithoutAHandlerNoSystemTimerRuns) {
  // Enabled with an interval of 1000 by default, yet not running: a handler is needed as well, and
  // changing the interval or assigning an empty handler does not supply one.
  TkxTimer idle(nullptr);
  EXPECT_TRUE(idle.Enabled());
  EXPECT_EQ(idle.Interval(), 1000u);
  EXPECT_FALSE(idle.IsRunning());
  idle.SetInterval(50);
  EXPECT_FALSE(idle.IsRunning());
  idle.SetOnTimer(TNotifyEvent{});
  EXPECT_FALSE(idle.IsRunning());
}

TEST_F(TimerTest, AQueuedTickOfAStoppedOrFreedTimerIsDropped) {
  const HWND window = GetTimerWindowHandle();
  // A tick is identified by the address of its timer. The value is kept from before the timer is
  // freed, so the last post names an object that no longer exists and must not be followed as a
  // pointer.
  const auto id = reinterpret_cast<WPARAM>(timer_.get());
  // Posted by hand, as if the tick had already been waiting in the queue when the timer was
  // stopped or freed below.
  PostMessageA(window, WM_TIMER, id, 0);
  driver_->Settle();
  EXPECT_EQ(ticks_, 1);   // running: the posted tick is delivered
  timer_->SetEnabled(false);
  PostMessageA(window, WM_TIMER, id, 0);
  driver_->Settle();
  EXPECT_EQ(ticks_, 1);
  timer_.reset();
  PostMessageA(window, WM_TIMER, id, 0);
  driver_->Settle();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(TimerTest, AHandlerMayFreeItsTimer) {
  timer_->SetOnTimer(uitest::NotifyEvent([this](TObject*) {
    ++ticks_;
    // The timer goes in the middle of its own tick, so its code may not use the object once the
    // handler returns. The tick is counted first, leaving nothing to do here afterwards.
    timer_.reset();
  }));
  Elapse(100);
  EXPECT_EQ(ticks_, 1);
  EXPECT_EQ(timer_, nullptr);
  Elapse(100);
  EXPECT_EQ(ticks_, 1);
}

// --- mouse-leave tracking ---

// A caller that lives by its owner (its reference count answers -1, as a component's does).
class OwnedCaller final : public IkxMouseTrackingCaller {
 public:
  // Stopping first keeps a tracker from holding a pointer to a caller that is gone. A caller
  // already untracked comes through here too, so stopping must also work then.
  ~OwnedCaller() {
    StopMouseLeaveTracking(this);
    if (onDestroy) onDestroy();
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void MouseLeave() override {
    ++leaves;
    // Copied to a local because the handler may delete this object, after which no member may be
    // read.
    const bool freed = freesItself;
    if (onLeave) onLeave();
    if (!freed) ++afterLeave;   // touches the caller after its handler: it must still exist
  }
  int leaves = 0, afterLeave = 0;
  bool freesItself = false;
  std::function<void()> onLeave, onDestroy;
};

// A counted caller: freed when its last reference goes.
class CountedCaller final : public TInterfacedObject, public IkxMouseTrackingCaller {
 public:
  explicit CountedCaller(std::vector<std::string>& log) : log_(log) {}
  ~CountedCaller() override {
    // The log entry follows the stop, and the log must outlive the caller because only a reference
    // to it is kept.
    StopMouseLeaveTracking(this);
    log_.push_back("freed");
  }
  // Both bases declare the counting methods; forwarding to the counted one gives the tracking
  // interface and the object a single shared count.
  Integer _AddRef() override { return TInterfacedObject::_AddRef(); }
  Integer _Release() override { return TInterfacedObject::_Release(); }
  void MouseLeave() override {
    log_.push_back("leave");
    if (onLeave) onLeave();
    // Written through a member after the handler, so the object must still be alive even if the
    // handler dropped the reference it knew of.
    log_.push_back("after leave");
  }
  std::function<void()> onLeave;

 private:
  std::vector<std::string>& log_;
};

class TrackingTest : public ControlServicesTest {
 protected:
  TrackingTest() {
    form_ = NewForm("Host");
    form_->SetClientWidth(200);
    form_->SetClientHeight(100);
    area_ = new TPanel(form_);
    area_->SetName("Area");
    area_->SetParent(form_);
    area_->SetBounds(10, 10, 60, 40);
    driver_->Settle();
    notifications_.Watch(area_);
    // Tracking is about leaving, so each test starts with the mouse inside the area. The
    // notifications this causes are thrown away on the next line.
    driver_->MoveMouseTo(area_, {5, 5});
    notifications_.Take();
  }
  // The mouse leaves the area; the next tick sees it.
  void LeaveArea() {
    // The point 150, 80 is in the form but outside the area, which covers 10..70 by 10..50.
    // Notifications from the move itself are discarded before the clock advances, so what is
    // logged afterwards comes from the tracker's tick.
    driver_->MoveMouseTo(form_, {150, 80});
    notifications_.Take();
    Elapse(10);
  }

  TForm* form_ = nullptr;
  TPanel* area_ = nullptr;
  uitest::NotificationLog notifications_;
};

TEST_F(TrackingTest, LeavingTellsTheControlAndTheCallerOnceThenTheTrackerIsGone) {
  OwnedCaller caller;
  StartMouseLeaveTracking(area_, area_->ClientRect(), &caller);
  TMouseTrackingTimer* tracker = GetMouseTracker(&caller);
  ASSERT_NE(tracker, nullptr);
  StartMouseLeaveTracking(area_, area_->ClientRect(), &caller);
  EXPECT_EQ(GetMouseTracker(&caller), tracker) << "tracked twice: still one tracker";
  // The client rectangle passed in is kept in screen coordinates, so both corners of the 60 by 40
  // area are converted for the comparison.
  EXPECT_EQ(tracker->Bounds(), (TRect{area_->ClientToScreen({0, 0}).X, area_->ClientToScreen({0, 0}).Y,
                                      area_->ClientToScreen({60, 40}).X, area_->ClientToScreen({60, 40}).Y}));
  // Several ticks with the mouse inside must tell the caller nothing and keep it tracked.
  Elapse(50);
  EXPECT_EQ(caller.leaves, 0);
  EXPECT_TRUE(IsCallerTracked(&caller));

  LeaveArea();
  EXPECT_EQ(caller.leaves, 1);
  // The control hears of the leave exactly once, from the same tick that told the caller.
  EXPECT_EQ(notifications_.Take(), std::vector<std::string>{"Area:CM_MOUSELEAVE"});
  EXPECT_FALSE(IsCallerTracked(&caller));
  Elapse(50);
  EXPECT_EQ(caller.leaves, 1);
}

TEST_F(TrackingTest, StoppingEndsTrackingWithoutATick) {
  OwnedCaller caller;
  StartMouseLeaveTracking(nullptr, area_->BoundsRect(), &caller);   // screen coordinates
  StopMouseLeaveTracking(&caller);
  // Stopping a second time finds no tracker and must change nothing.
  StopMouseLeaveTracking(&caller);
  EXPECT_FALSE(IsCallerTracked(&caller));
  LeaveArea();
  EXPECT_EQ(caller.leaves, 0);
}

TEST_F(TrackingTest, ACallerMayStopItsOwnTracking) {
  OwnedCaller caller;
  caller.onLeave = [&caller] { StopMouseLeaveTracking(&caller); };
  StartMouseLeaveTracking(area_, area_->ClientRect(), &caller);
  LeaveArea();
  EXPECT_EQ(caller.leaves, 1);
  // The caller went on after its handler, although the tracker was removed from within the call.
  EXPECT_EQ(caller.afterLeave, 1);
  EXPECT_FALSE(IsCallerTracked(&caller));
}

TEST_F(TrackingTest, AnOwnedCallerMayFreeItselfWhenTheMouseLeaves) {
  bool freed = false;
  // Made with new because it deletes itself. The result goes into a local variable, since the
  // caller cannot be asked afterwards.
  auto* caller = new OwnedCaller;
  caller->onDestroy = [&freed] { freed = true; };
  // Tells MouseLeave not to count anything after the handler, which would write to freed memory.
  caller->freesItself = true;
  caller->onLeave = [caller] { delete caller; };
  StartMouseLeaveTracking(area_, area_->ClientRect(), caller);
  LeaveArea();   // the sanitizers watch that nothing touches the freed caller or tracker
  EXPECT_TRUE(freed);
}

TEST_F(TrackingTest, ACountedCallerLivesToTheEndOfTheTickThatDropsItsLastReference) {
  std::vector<std::string> log;
  TInterfacePtr<IkxMouseTrackingCaller> reference(new CountedCaller(log));
  // It drops the last reference but the tracker's, then stops its own tracking: the tick's hold
  // keeps it alive to the end of its MouseLeave.
  auto* caller = static_cast<CountedCaller*>(reference.get());
  // The raw pointer is captured beside the reference because the reference is already null when
  // the tracking is stopped.
  caller->onLeave = [&reference, caller] {
    reference = nullptr;
    StopMouseLeaveTracking(caller);
  };
  StartMouseLeaveTracking(area_, area_->ClientRect(), reference.get());
  LeaveArea();
  // "freed" has to come last. Without the extra hold during the tick the caller would be destroyed
  // inside its own handler, and "freed" would stand before "after leave".
  EXPECT_EQ(log, (std::vector<std::string>{"leave", "after leave", "freed"}));
}

TEST_F(TrackingTest, ATrackerForgetsAFreedControl) {
  OwnedCaller caller;
  auto* other = new TPanel(form_);
  other->SetParent(form_);
  other->SetBounds(100, 10, 20, 20);
  StartMouseLeaveTracking(other, other->ClientRect(), &caller);
  // The tracker must drop its pointer to the panel here, before its next tick.
  delete other;
  Elapse(10);
  // The cursor rests in the other area, outside the freed panel's rectangle, so the tick is a
  // leave: the caller is still told although its control is gone.
  EXPECT_EQ(caller.leaves, 1);
}

// A control whose form closes under the cursor cannot be left by it: the next tick ends the
// tracking as a leave does.
TEST_F(TrackingTest, TheTrackingOfAControlEndsWhenItsFormIsHidden) {
  OwnedCaller caller;
  StartMouseLeaveTracking(area_, area_->ClientRect(), &caller);
  Elapse(10);
  EXPECT_EQ(caller.leaves, 0);
  // The cursor does not move, so hiding the form is the only cause of the leave.
  form_->Hide();
  Elapse(10);
  EXPECT_EQ(caller.leaves, 1);
  EXPECT_FALSE(IsCallerTracked(&caller));
}

// While the cursor rests in the area the tracker's timer stops (nothing wakes the program); a mouse
// event (in the area or beyond every window) or a window hidden starts it again, and the next tick
// answers as the polling would have.
TEST_F(TrackingTest, ATrackerRestsWhileTheCursorRestsAndWakesForTheMouseOrAHiddenWindow) {
  const struct {
    const char* then;
    std::function<void()> act;
    int leaves;
  } cases[] = {
      {"the mouse moved in the area", [this] { driver_->MoveMouseTo(area_, {20, 20}); }, 0},
      {"the mouse moved out of it", [this] { driver_->MoveMouseTo(form_, {150, 80}); }, 1},
      {"the mouse moved beyond every window", [] { user::InjectMouseMove(5000, 5000); }, 1},
      {"its form hidden", [this] { form_->Hide(); }, 1},
  };
  for (const auto& c : cases) {
    // Each case sets up its own start, with the form shown and the cursor back in the area, so
    // that none depends on what the case before did.
    form_->Show();
    driver_->MoveMouseTo(area_, {5, 5});
    OwnedCaller caller;
    StartMouseLeaveTracking(area_, area_->ClientRect(), &caller);
    // Good only until the tick that reports a leave, which frees the tracker; the pointer is used
    // for the last time before that tick.
    TMouseTrackingTimer* tracker = GetMouseTracker(&caller);
    Elapse(10);
    Elapse(10);   // a second tick finds the cursor where the first did
    EXPECT_FALSE(tracker->IsRunning()) << c.then << ": the cursor rests, yet the timer runs";
    c.act();
    // Settles without advancing the clock, so the timer has been woken but has not ticked yet.
    driver_->Settle();
    EXPECT_TRUE(tracker->IsRunning()) << c.then;
    Elapse(10);
    EXPECT_EQ(caller.leaves, c.leaves) << c.then;
    // In the first case the mouse never left, so the caller is still tracked here.
    StopMouseLeaveTracking(&caller);
  }
}

// --- the settings relay ---

// Logs the relay's message by name.
class Listener : public TCustomControl {
 public:
  Listener(TComponent* AOwner, std::vector<std::string>& log) : TCustomControl(AOwner), log_(log) {}
  void WndProc(TMessage& Message) override {
    // Logged only when the message reaches this window procedure, so the log shows both who was
    // told and in what order.
    if (Message.Msg == KXM_SCROLLBARMETRICSCHANGED) log_.push_back(Name());
    TCustomControl::WndProc(Message);
  }

 private:
  std::vector<std::string>& log_;
};

TEST_F(ControlServicesTest, TheRelayTellsRegisteredControlsWithWindowsInOrder) {
  TForm* form = NewForm("Host");
  std::vector<std::string> log;
  // Without a parent the control has no window and cannot be sent the message.
  const auto listener = [&](const char* name, bool windowed) {
    auto* control = new Listener(form, log);
    control->SetName(name);
    if (windowed) control->SetParent(form);
    return control;
  };
  Listener* first = listener("First", true);
  Listener* loose = listener("Loose", false);
  Listener* second = listener("Second", true);
  TkxSettingsController relay;
  // The relay makes its window with the first control that is added, not on construction.
  EXPECT_EQ(relay.Handle(), nullptr);
  relay.AddControl(second);
  relay.AddControl(loose);
  relay.AddControl(first);
  // Adding a control twice must neither tell it twice nor change its place.
  relay.AddControl(second);
  ASSERT_NE(relay.Handle(), nullptr);

  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The values just read are written back unchanged; what matters is the change message that the
  // flag has sent to the windows.
  SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, SPIF_SENDCHANGE);
  driver_->Settle();
  // Told in the order they were added and not in the order they were created, with the one without
  // a window passed over.
  EXPECT_EQ(log, (std::vector<std::string>{"Second", "First"}));
  log.clear();
  // Other settings changes, such as the work area's, are not passed on.
  SendMessageA(relay.Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  EXPECT_TRUE(log.empty());

  relay.RemoveControl(second);
  relay.RemoveControl(first);
  // The window stays as long as one control is registered, even one that has no window itself.
  EXPECT_NE(relay.Handle(), nullptr);
  relay.RemoveControl(loose);
  EXPECT_EQ(relay.Handle(), nullptr);
}

TEST_F(ControlServicesTest, AnErrorInTheRelaysHandlerGoesToTheApplication) {
  class FailingRelay : public TkxSettingsController {
   protected:
    void WndProc(TMessage& Message) override {
      // Thrown before the inherited handling and for this message alone, so the relay's window
      // otherwise works as usual.
      if (Message.Msg == WM_SETTINGCHANGE) throw Exception("relay failed");
      TkxSettingsController::WndProc(Message);
    }
  };
  TForm* form = NewForm("Host");
  auto* control = new TPanel(form);
  control->SetParent(form);
  FailingRelay relay;
  // Registered only so that the relay has a window to send to.
  relay.AddControl(control);
  std::vector<std::string> reported;
  Application->OnException = [&reported](TObject*, Exception* E) { reported.push_back(E->Message()); };
  // The error must stop at the relay's window and not come out of this call, or the test itself
  // would end with it.
  SendMessageA(relay.Handle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  // The handler refers to a local list, so it is detached before that list goes out of scope.
  Application->OnException = nullptr;
  EXPECT_EQ(reported, std::vector<std::string>{"relay failed"});
  relay.RemoveControl(control);
}

// --- the unit ---

HMONITOR FakeMonitorFromPoint(TPoint, DWORD) { return reinterpret_cast<HMONITOR>(0x50000); }

// Fills in only the work area, with a rectangle that can be told from the desktop's.
BOOL FakeGetMonitorInfo(HMONITOR, MONITORINFO* info) {
  info->rcWork = {10, 20, 300, 400};
  return TRUE;
}

TEST_F(ControlsUnitTest, WorkAreasComeFromTheMonitorFunctionsOnlyWhenBound) {
  TRect desktop{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &desktop, 0);
  const TLibraryExport both[] = {{"MonitorFromPoint", ExportAddress<MonitorFromPointProc>(&FakeMonitorFromPoint)},
                                 {"GetMonitorInfoA", ExportAddress<GetMonitorInfoAProc>(&FakeGetMonitorInfo)}};
  const TLibraryExport infoOnly[] = {{"GetMonitorInfoA", ExportAddress<GetMonitorInfoAProc>(&FakeGetMonitorInfo)}};
  {
    // The image is declared before the units, so the exports are in place when the unit starts and
    // remain until it has stopped. Each block starts the unit anew with another set of functions.
    TExportTableImage image(both);
    fakes::ScopedLibraryImage user("USER32.DLL", &image);
    ScopedUnits units({kxControlsUnit});
    EXPECT_EQ(GetWorkAreaAtPoint({5, 5}), (TRect{10, 20, 300, 400}));
    // A null monitor gives the desktop's work area even though the functions are bound.
    EXPECT_EQ(GetMonitorWorkAreaSafe(nullptr), desktop);
  }
  {
    TExportTableImage image(infoOnly);
    fakes::ScopedLibraryImage user("USER32.DLL", &image);
    ScopedUnits units({kxControlsUnit});
    // With GetMonitorInfoA alone there is no way from a point to a monitor, so the answer falls
    // back to the desktop's work area.
    EXPECT_EQ(GetWorkAreaAtPoint({5, 5}), desktop);
  }
  {
    ScopedUnits units({kxControlsUnit});   // the platform's own functions
    EXPECT_EQ(GetWorkAreaAtPoint({5, 5}), desktop);
  }
}

TEST_F(ControlsUnitTest, StartUpRegistersTheCursorsAndMeasuresThePlatform) {
  ScopedUnits units({kxControlsUnit});
  const char* const names[] = {"KX_DRAGCOPYCURSOR", "KX_FULLSCROLLCURSOR", "KX_HORSCROLLCURSOR",  "KX_VERSCROLLCURSOR",
                               "KX_UPSCROLLCURSOR", "KX_RIGHTSCROLLCURSOR", "KX_DOWNSCROLLCURSOR", "KX_LEFTSCROLLCURSOR",
                               "KX_REMOVECURSOR",   "KX_VERTSIZECURSOR",   "KX_HORZSIZECURSOR",   "KX_MULTIDRAGCURSOR",
                               "KX_NODROPCURSOR",   "KX_DRAGCURSOR",       "KX_COLORPICKERCURSOR"};
  std::vector<HCURSOR> seen;
  // The numbers run from 2100 in the order of the names above, so the cursor at 2103, for example,
  // must be KX_VERSCROLLCURSOR.
  for (int i = 0; i < 15; ++i) {
    const HCURSOR cursor = Screen->Cursors(2100 + i);
    ASSERT_NE(cursor, nullptr) << names[i];
    EXPECT_EQ(cursor, LoadCursorA(HInstance, names[i])) << names[i];
    // Every cursor must differ from those before it; names that all ended in one shared cursor
    // would pass the comparison above.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), cursor), 0) << names[i];
    seen.push_back(cursor);
  }
  // Loaded with a null instance, so this one is the system's own hand and not a resource of the
  // library.
  EXPECT_EQ(Screen->Cursors(crKxHandPoint), LoadCursorA(nullptr, IDC_HAND));
  EXPECT_FALSE(IsWin9xFamily());
  EXPECT_TRUE(IsWinNT4OrLater());
}

TEST(PlatformFlags, FollowTheVersion) {
  const struct {
    // The two answers are not opposites: major version 3 of the NT platform belongs to neither
    // group, while Win32s counts as part of the 9x family.
    DWORD platform, major;
    bool win9x, nt4;
  } kCases[] = {{VER_PLATFORM_WIN32s, 3, true, false},     {VER_PLATFORM_WIN32_WINDOWS, 4, true, false},
                {VER_PLATFORM_WIN32_NT, 3, false, false},  {VER_PLATFORM_WIN32_NT, 4, false, true},
                {VER_PLATFORM_WIN32_NT, 6, false, true}};
  for (const auto& c : kCases) {
    const OSVERSIONINFO version{c.major, 0, 0, c.platform};
    EXPECT_EQ(IsWin9xFamilyVersion(version), c.win9x) << c.platform << " " << c.major;
    EXPECT_EQ(IsWinNT4OrLaterVersion(version), c.nt4) << c.platform << " " << c.major;
  }
}

std::vector<std::string>& UnitLog() {
  // A local static is created on first use, so the log exists whenever a unit's finalizer writes
  // to it.
  static std::vector<std::string> log;
  return log;
}
// The two units have only a finalizer; placed on either side of the controls unit, they show that
// shutting down goes on past it.
const Unit kBeforeControls = {"test.BeforeControls", nullptr, [] { UnitLog().push_back("before finalized"); }};
const Unit kAfterControls = {"test.AfterControls", nullptr, [] { UnitLog().push_back("after finalized"); }};

// A tracker left at shut-down is written to standard error and freed; nothing is raised (which
// ended the program with a core), and every unit stops.
TEST_F(ControlsUnitTest, ATrackerLeftAtShutDownIsReportedOnStandardErrorAndEveryUnitStops) {
  // Declared first and so destroyed last: its destructor stops its tracking after the units
  // started below have ended again, and that call must still work then.
  OwnedCaller caller;
  InitializeUnits({kBeforeControls, kxControlsUnit, kAfterControls});
  // Left running on purpose, so that the shut-down finds a tracker in the list.
  StartMouseLeaveTracking(nullptr, {0, 0, 10, 10}, &caller);
  UnitLog().clear();
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(FinalizeUnits());
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("MouseTrackingTimerList.Count <> 0"), std::string::npos) << reported;
  // Units stop in the reverse of their starting order, so the entry from the unit before the
  // controls shows that the leftover tracker did not cut the shut-down short.
  EXPECT_EQ(UnitLog(), (std::vector<std::string>{"after finalized", "before finalized"}));
  EXPECT_TRUE(IsControlsUnitFinalized());
  EXPECT_FALSE(IsCallerTracked(&caller));
  EXPECT_EQ(GetLibraryMessageWindow(), nullptr);
  // The class library's units went too: start them again; the tracker left went with the list.
  InitializeUnits({LocaleUnit, FormsUnit});
  ScopedUnits units({kxControlsUnit});
  // A fresh start must not bring back the tracker from the earlier run.
  EXPECT_FALSE(IsCallerTracked(&caller));
}

}  // namespace
