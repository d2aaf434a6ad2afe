/*
 * Gives each window-layer test a fresh start by resetting the metrics, input state and message
 * log, and cleans up by destroying the windows and then draining the queue.
 */
#include "tests/support/user/user_test_fixture.h"

#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_processing.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_tree.h"

namespace usertest {

namespace {

BOOL DestroyEach(HWND hwnd, LPARAM) {
  DestroyWindow(hwnd);
  return TRUE;
}

void DestroyAll() {
  // Dropped before the windows go, so their destruction messages do not call into a test body that
  // has ended.
  MessageLog::Instance().handler = nullptr;
  EnumWindows(DestroyEach, 0);
}

}  // namespace

UserTest::UserTest() {
  user::ResetSystemMetrics();
  user::ResetInputProcessing();
  user::InputState::Instance() = user::InputState{};
  MessageLog::Instance().Ignore({WM_GETTEXT, WM_GETTEXTLENGTH, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_NCPAINT,
                                 WM_ERASEBKGND, WM_PAINT, WM_SETCURSOR, WM_NCHITTEST});
  MessageLog::Instance().Clear();
}

UserTest::~UserTest() {
  DestroyAll();
  // Pumped after the destruction, so messages it leaves waiting are gone before the log is
  // cleared.
  Pump();
  user::ResetInputProcessing();
  MessageLog::Instance().Clear();
}

void UserTest::Pump() {
  // The application's loop without its own steps: each message in its window's form.
  while (const std::optional<user::WindowMessage> m = user::PeekWindowMessage(PM_REMOVE))
    if (m->msg.message != WM_QUIT) user::TranslateAndDispatch(*m);
}

}  // namespace usertest
