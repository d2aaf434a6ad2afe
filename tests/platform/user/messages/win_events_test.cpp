// The window layer's accessibility events: who hears them, and the events the window layer itself
// sends when focus, enabling, a window's text or its life change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/input/focus.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

// Hook procedures receive no context pointer, so they write what they hear into the globals below,
// which the fixture clears before each test. A test registers procedures through Hook(), raises
// events itself or makes the window layer raise them, and compares the globals with an expected
// list. The defaulted comparison lets whole lists be compared, so a missing, extra or reordered
// event fails the test.
struct THeard {
  DWORD event;
  HWND hwnd;
  LONG object;
  LONG child;
  bool operator==(const THeard&) const = default;
};
std::vector<THeard> heardEvents;
std::vector<std::string> hookOrder;
// Set by the test after its hook is made, so that RemovesItself can remove a hook other than the
// one it was called for.
HWINEVENTHOOK laterHook = nullptr;

void RecordEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  heardEvents.push_back({event, hwnd, object, child});
}
void First(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) { hookOrder.push_back("first"); }
void Second(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) { hookOrder.push_back("second"); }
void RemovesItself(HWINEVENTHOOK hook, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  hookOrder.push_back("removes");
  // Both removals happen while NotifyWinEvent is still going through the hooks.
  UnhookWinEvent(hook);
  UnhookWinEvent(laterHook);
}

class WinEventsTest : public UserTest {
 protected:
  WinEventsTest() {
    heardEvents.clear();
    hookOrder.clear();
  }
  ~WinEventsTest() override {
    // Some of these may already have been removed by the test. Unhooking them again merely returns
    // FALSE.
    for (HWINEVENTHOOK h : hooks_) UnhookWinEvent(h);
  }
  HWINEVENTHOOK Hook(DWORD first, DWORD last, WINEVENTPROC proc) {
    // Process and thread 0 put no limit on who raises the event. The tests check results without
    // pumping, so they rely on the procedure running inside the call that raises the event.
    HWINEVENTHOOK h = SetWinEventHook(first, last, nullptr, proc, 0, 0, WINEVENT_OUTOFCONTEXT);
    hooks_.push_back(h);
    return h;
  }
  std::vector<HWINEVENTHOOK> hooks_;
};

TEST_F(WinEventsTest, HooksHearTheirRangeInOrderAndMayUnhookMeanwhile) {
  Hook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, &First);
  Hook(EVENT_SYSTEM_MENUSTART, EVENT_SYSTEM_MENUPOPUPEND, &Second);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, 3);
  NotifyWinEvent(EVENT_SYSTEM_MENUSTART, nullptr, OBJID_CLIENT, CHILDID_SELF);
  // Outside both ranges, so neither hook adds an entry.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, nullptr, OBJID_WINDOW, CHILDID_SELF);
  EXPECT_EQ(hookOrder, (std::vector<std::string>{"first", "second"}));

  // A hook that removes itself and a later one: the later one is not called any more.
  hookOrder.clear();
  // The focus hook from above is still in place and comes first. The menu hook is too, but its
  // range leaves the focus event out.
  Hook(EVENT_MIN, EVENT_MAX, &RemovesItself);
  laterHook = Hook(EVENT_MIN, EVENT_MAX, &Second);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, nullptr, OBJID_CLIENT, CHILDID_SELF);
  EXPECT_EQ(hookOrder, (std::vector<std::string>{"first", "removes"}));
  EXPECT_FALSE(UnhookWinEvent(laterHook));
  // A range whose start lies after its end is refused, and so is a missing procedure.
  EXPECT_EQ(SetWinEventHook(EVENT_MAX, EVENT_MIN, nullptr, &First, 0, 0, 0), nullptr);
  EXPECT_EQ(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, nullptr, 0, 0, 0), nullptr);
}

TEST_F(WinEventsTest, TheWindowLayerAnnouncesFocusEnablingTextsAndDestruction) {
  HWND form = CreateLogWindow("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr);
  HWND edit = CreateLogWindow("edit", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, form);
  HWND inner = CreateLogWindow("inner", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, edit);
  Pump();
  // Hooked only after the windows are created, shown and pumped, so the events of their creation
  // stay out of the list.
  Hook(EVENT_MIN, EVENT_MAX, &RecordEvent);

  SetFocus(edit);
  SetFocus(edit);                 // no change, no event
  EnableWindow(edit, FALSE);      // loses the focus too
  EnableWindow(edit, FALSE);      // no change
  EnableWindow(edit, TRUE);
  SetWindowTextA(form, "Renamed");
  DestroyWindow(edit);            // its child goes with it, announced by the window destroyed

  // The two state changes are the disabling and the enabling. Losing the focus to the disabling
  // adds no focus event, and inner has no destroy event of its own.
  const std::vector<THeard> expected = {
      {EVENT_OBJECT_FOCUS, edit, OBJID_CLIENT, CHILDID_SELF},
      {EVENT_OBJECT_STATECHANGE, edit, OBJID_WINDOW, CHILDID_SELF},
      {EVENT_OBJECT_STATECHANGE, edit, OBJID_WINDOW, CHILDID_SELF},
      {EVENT_OBJECT_NAMECHANGE, form, OBJID_WINDOW, CHILDID_SELF},
      {EVENT_OBJECT_DESTROY, edit, OBJID_WINDOW, CHILDID_SELF},
  };
  EXPECT_EQ(heardEvents, expected);
  EXPECT_FALSE(IsWindow(inner));
  DestroyWindow(form);
}

}  // namespace
}  // namespace usertest
