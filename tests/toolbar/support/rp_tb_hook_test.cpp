// The thread hook registry: two-level counting, design-mode registration, kind filtering, and
// handlers that unregister themselves or fail while the registry is walked.
#include "toolbar/support/rp_tb_hook.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/runtime/units.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Drives the hook registry with plain function handlers, which carry no context and therefore
// write what they hear into this shared log as "name:kind". The fixture empties the log and makes
// a window whose own procedure does nothing, so the log shows only what came through the hooks.
// Tests register handlers, send or pump a message, compare the log, and end with no handler still
// registered.
std::vector<std::string> hookCalls;

// The number is the handler kind, not the hook: hcActivateApp logs 0, hcDestroyWindow 2 and
// hcGetMessage 3, while the hooks themselves are numbered 0 to 2.
void Record(const char* Name, TrpTBHookProcType Kind) { hookCalls.push_back(std::string(Name) + ":" + std::to_string(Kind)); }

void FirstHandler(TrpTBHookProcType Kind, HWND, WPARAM, LPARAM) { Record("first", Kind); }
void SecondHandler(TrpTBHookProcType Kind, HWND, WPARAM, LPARAM) { Record("second", Kind); }
void QueueHandler(TrpTBHookProcType Kind, HWND, WPARAM, LPARAM) { Record("queue", Kind); }
// Logs before it unregisters, so its single call is on record although it leaves during the walk.
void LeavingHandler(TrpTBHookProcType Kind, HWND, WPARAM, LPARAM) {
  Record("leaving", Kind);
  UnregisterHookHandler(&LeavingHandler);
}
void FailingHandler(TrpTBHookProcType Kind, HWND, WPARAM, LPARAM) {
  Record("failing", Kind);
  throw std::runtime_error("handler failed");
}

// What ActivateHandler saw last. The fixture does not reset these, so they mean something only
// right after a call that reached the handler.
HWND seenWindow = nullptr;
WPARAM seenWParam = 0;
void ActivateHandler(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM) {
  Record("activate", Kind);
  seenWindow = Wnd;
  seenWParam = WParam;
}

class ToolbarHookTest : public uitest::UiTest {
 protected:
  ToolbarHookTest() {
    hookCalls.clear();
    TWndMethod method;
    method = [](TMessage&) {};
    window_ = AllocateHWnd(method);
  }
  ~ToolbarHookTest() override {
    // A test that destroys the window itself sets the handle to null, which keeps it from being
    // freed twice.
    if (window_ != nullptr) DeallocateHWnd(window_);
  }
  // A sent message is handled before SendMessage returns, so the log can be compared at once.
  void ActivateApp() { SendMessage(window_, WM_ACTIVATEAPP, 1, 0); }
  // The get-message hook runs when a message is taken from the queue, so posting and peeking is
  // enough and nothing is dispatched. The loop empties the queue, which may hold more than the
  // posted message.
  void PumpOne() {
    PostMessage(window_, WM_NULL, 0, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }
  HWND window_;
};

TEST_F(ToolbarHookTest, CountsRegistrationsAndHookUsesSeparately) {
  const TrpTBHookProcTypes kinds = {hcActivateApp, hcDestroyWindow};
  RegisterHookHandler(&FirstHandler, kinds);
  RegisterHookHandler(&FirstHandler, kinds);
  EXPECT_EQ(HookHandlerCount(&FirstHandler), 2);
  // Each registration adds one use to each hook its kinds need: two registrations give hooks 0 and
  // 1 two uses each, and hook 2 none.
  EXPECT_EQ(ThreadHookUseCount(0), 2);
  EXPECT_EQ(ThreadHookUseCount(1), 2);
  EXPECT_FALSE(ThreadHookInstalled(2));
  UnregisterHookHandler(&FirstHandler);
  EXPECT_EQ(HookHandlerCount(&FirstHandler), 1);
  EXPECT_TRUE(ThreadHookInstalled(0));
  EXPECT_TRUE(ThreadHookInstalled(1));
  ActivateApp();
  EXPECT_EQ(hookCalls, std::vector<std::string>{"first:0"});
  UnregisterHookHandler(&FirstHandler);
  EXPECT_EQ(HookHandlerCount(&FirstHandler), 0);
  EXPECT_FALSE(ThreadHookInstalled(0));
  EXPECT_FALSE(ThreadHookInstalled(1));
  UnregisterHookHandler(&FirstHandler);   // no longer registered: ignored
  ActivateApp();
  EXPECT_EQ(hookCalls.size(), 1u);
}

// Finalisation removes the hooks while handlers are still registered, and forgets the handlers.
TEST_F(ToolbarHookTest, FinalisationRemovesTheHooksWhateverTheirUses) {
  RegisterHookHandler(&FirstHandler, {hcActivateApp, hcGetMessage});
  RegisterHookHandler(&FirstHandler, {hcActivateApp, hcGetMessage});
  ASSERT_TRUE(ThreadHookInstalled(0));
  // Hooks 0 and 2 have two uses each here and nothing was unregistered, so finalisation cannot
  // rely on the counts reaching zero.
  FinalizeUnits();
  InitializeUnits({FormsUnit});
  EXPECT_FALSE(ThreadHookInstalled(0));
  EXPECT_FALSE(ThreadHookInstalled(2));
  EXPECT_EQ(ThreadHookUseCount(0), 0);
  EXPECT_EQ(HookHandlerCount(&FirstHandler), 0);
  ActivateApp();
  EXPECT_TRUE(hookCalls.empty());
  RegisterHookHandler(&FirstHandler, {hcActivateApp});   // a later registration starts afresh
  EXPECT_TRUE(ThreadHookInstalled(0));
  UnregisterHookHandler(&FirstHandler);
  EXPECT_FALSE(ThreadHookInstalled(0));
}

TEST_F(ToolbarHookTest, DesignModeRegistrationInstallsNothing) {
  RegisterHookHandler(&FirstHandler, {hcGetMessage}, true);
  EXPECT_EQ(HookHandlerCount(&FirstHandler), 1);
  EXPECT_FALSE(ThreadHookInstalled(2));
  UnregisterHookHandler(&FirstHandler);
  // Nothing was added at registration, so unregistering must take nothing off, or the count would
  // fall below zero.
  EXPECT_EQ(ThreadHookUseCount(2), 0);
  // One bit per hook: hcActivateApp and hcWindowPosChanged share hook 0 (0x01), while
  // hcDestroyWindow (0x02) and hcGetMessage (0x04) add up to 0x06.
  EXPECT_EQ(HookSetOfKinds({hcActivateApp, hcWindowPosChanged}), 0x01);
  EXPECT_EQ(HookSetOfKinds({hcDestroyWindow, hcGetMessage}), 0x06);
}

TEST_F(ToolbarHookTest, HandlersHearOnlyTheirKinds) {
  RegisterHookHandler(&QueueHandler, {hcGetMessage});
  RegisterHookHandler(&ActivateHandler, {hcActivateApp});
  ActivateApp();
  EXPECT_EQ(hookCalls, std::vector<std::string>{"activate:0"});
  EXPECT_EQ(seenWindow, window_);
  EXPECT_EQ(seenWParam, 1u);
  hookCalls.clear();
  PumpOne();
  ASSERT_FALSE(hookCalls.empty());
  for (const std::string& call : hookCalls) EXPECT_EQ(call, "queue:3");
  UnregisterHookHandler(&QueueHandler);
  UnregisterHookHandler(&ActivateHandler);
}

TEST_F(ToolbarHookTest, NoHandlerIsSkippedWhenOneLeavesOrFails) {
  // Handlers are called in the order of registration. The leaving one stands first, so its removal
  // shifts the others while the walk is under way.
  RegisterHookHandler(&LeavingHandler, {hcActivateApp});
  RegisterHookHandler(&FailingHandler, {hcActivateApp});
  RegisterHookHandler(&SecondHandler, {hcActivateApp});
  ActivateApp();
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"leaving:0", "failing:0", "second:0"}));
  hookCalls.clear();
  ActivateApp();
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"failing:0", "second:0"}));
  UnregisterHookHandler(&FailingHandler);
  UnregisterHookHandler(&SecondHandler);
  // The leaving handler gave back its own use, so the two calls above bring the count to zero.
  EXPECT_FALSE(ThreadHookInstalled(0));
}

TEST_F(ToolbarHookTest, DestroyedWindowsAreReported) {
  RegisterHookHandler(&ActivateHandler, {hcDestroyWindow});
  // Kept for the comparison below, since window_ is set to null before it.
  HWND destroyed = window_;
  DeallocateHWnd(window_);
  window_ = nullptr;
  EXPECT_EQ(hookCalls, std::vector<std::string>{"activate:2"});
  EXPECT_EQ(seenWindow, destroyed);
  UnregisterHookHandler(&ActivateHandler);
}

}  // namespace
