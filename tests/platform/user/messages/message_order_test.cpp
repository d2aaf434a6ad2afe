// The message sequences of docs/platform-user-messages.md, each written out in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using Lines = std::vector<std::string>;
using namespace user;

// Fixture for tests that start from a settled form. The handles stay null until a test calls
// MakeForm, so a test that wants to record the creation itself simply does not call it.
class MessageOrderTest : public UserTest {
 protected:
  // A shown, active top-level window at (100, 100) with two visible children side by side.
  void MakeForm() {
    // Created without WS_VISIBLE, so that both children exist before ShowWindow shows and
    // activates the form. Activation leaves the focus on the top window itself, which later
    // expectations such as "other=top" rely on.
    top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr);
    left_ = CreateLogWindow("left", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top_, 0, 1);
    right_ = CreateLogWindow("right", WS_CHILD | WS_VISIBLE, 100, 10, 50, 20, top_, 0, 2);
    ShowWindow(top_, SW_SHOW);
    Pump();
    // Throws away the lines logged during set-up, so that a test's first Take holds only what its
    // own actions caused.
    Take();
  }

  HWND top_ = nullptr, left_ = nullptr, right_ = nullptr;
};

TEST_F(MessageOrderTest, CreateShowActivateAndDestroyTopLevelWithChild) {
  // No WS_VISIBLE here, so creation logs no show or activation lines; those belong to the
  // ShowWindow step below.
  HWND top = CreateLogWindow("top", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr);
  // Client: 300 x 200 less the sizing frame (4) and the caption (19): 292 x 173 at (104, 123).
  EXPECT_EQ(Take(), (Lines{"top WM_NCCREATE", "top WM_CREATE", "top WM_SIZE 292,173", "top WM_MOVE 104,123"}));
  // The child has WS_VISIBLE, so it gets its own show messages straight after creation even though
  // its parent is still hidden. The parent hears of it through WM_PARENTNOTIFY before the child is
  // shown.
  HWND child = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 5, 6, 40, 30, top, 0, 7);
  EXPECT_EQ(Take(), (Lines{"child WM_NCCREATE", "child WM_CREATE", "child WM_SIZE 40,30", "child WM_MOVE 5,6",
                           "top WM_PARENTNOTIFY WM_CREATE", "child WM_SHOWWINDOW 1", "child WM_WINDOWPOSCHANGING",
                           "child WM_WINDOWPOSCHANGED"}));
  // Activation and focus are nested inside the position change: they come after
  // WM_WINDOWPOSCHANGING and before WM_WINDOWPOSCHANGED. The focus goes to the top window, not to
  // the child.
  ShowWindow(top, SW_SHOW);
  EXPECT_EQ(Take(), (Lines{"top WM_SHOWWINDOW 1", "top WM_WINDOWPOSCHANGING", "top WM_ACTIVATEAPP 1",
                           "top WM_NCACTIVATE 1", "top WM_ACTIVATE WA_ACTIVE other=0", "top WM_SETFOCUS other=0",
                           "top WM_WINDOWPOSCHANGED"}));
  // Puts the focus on the child so that the destruction below also has to take it away from a
  // descendant of the destroyed window.
  SetFocus(child);
  Take();
  // The form is hidden and deactivated first, then the child loses the focus. WM_DESTROY runs from
  // parent to child, while WM_NCDESTROY runs from child to parent, so the parent's is the last
  // message of all.
  DestroyWindow(top);
  EXPECT_EQ(Take(), (Lines{"top WM_WINDOWPOSCHANGING", "top WM_WINDOWPOSCHANGED", "top WM_NCACTIVATE 0",
                           "top WM_ACTIVATE WA_INACTIVE other=0", "top WM_ACTIVATEAPP 0",
                           "child WM_KILLFOCUS other=0", "top WM_DESTROY", "child WM_DESTROY",
                           "child WM_NCDESTROY", "top WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  // With no other window left to take over, both the active window and the focus end up null
  // rather than naming a destroyed window.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrderTest, FocusMovesBetweenTwoChildren) {
  MakeForm();
  SetFocus(left_);
  // The window losing the focus is told before the one gaining it, and each message names the
  // other window. The first loser is top because showing the form gave it the focus.
  EXPECT_EQ(Take(), (Lines{"top WM_KILLFOCUS other=left", "left WM_SETFOCUS other=top"}));
  SetFocus(right_);
  EXPECT_EQ(Take(), (Lines{"left WM_KILLFOCUS other=right", "right WM_SETFOCUS other=left"}));
  EXPECT_EQ(GetFocus(), right_);
}

TEST_F(MessageOrderTest, ClickAndDoubleClick) {
  MakeForm();
  MessageLog::Instance().Ignore({WM_NCHITTEST, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
  // Click moves the cursor before it presses, hence the leading WM_MOUSEMOVE. Each event asks for
  // a cursor first, the child and then its parent, before the mouse message itself. The keys value
  // describes the state after the event: 0x1 on the press, 0x0 on the release.
  user::Click(left_, 3, 4);
  Pump();
  EXPECT_EQ(Take(), (Lines{"left WM_SETCURSOR hit=1 WM_MOUSEMOVE", "top WM_SETCURSOR hit=1 WM_MOUSEMOVE", "left WM_MOUSEMOVE 3,4 keys=0x0",
                           "left WM_SETCURSOR hit=1 WM_LBUTTONDOWN", "top WM_SETCURSOR hit=1 WM_LBUTTONDOWN", "left WM_LBUTTONDOWN 3,4 keys=0x1",
                           "left WM_SETCURSOR hit=1 WM_LBUTTONUP", "top WM_SETCURSOR hit=1 WM_LBUTTONUP", "left WM_LBUTTONUP 3,4 keys=0x0"}));
  // 100 ms is well inside the double-click time. The buttons are injected directly, with no move
  // before them, so this part logs no WM_MOUSEMOVE lines.
  clock_.Advance(100);
  InjectMouseButton(user::MouseButton::Left, true);
  InjectMouseButton(user::MouseButton::Left, false);
  Pump();
  EXPECT_EQ(Take(), (Lines{"left WM_SETCURSOR hit=1 WM_LBUTTONDBLCLK", "top WM_SETCURSOR hit=1 WM_LBUTTONDBLCLK", "left WM_LBUTTONDBLCLK 3,4 keys=0x1",
                           "left WM_SETCURSOR hit=1 WM_LBUTTONUP", "top WM_SETCURSOR hit=1 WM_LBUTTONUP", "left WM_LBUTTONUP 3,4 keys=0x0"}));
}

TEST_F(MessageOrderTest, SecondClickTooLateOrTooFarIsNoDoubleClick) {
  MakeForm();
  MessageLog::Instance().Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONUP, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT});
  // Two pairs of cases sit on either side of a limit. On the same spot, 500 ms still makes a
  // double click and 501 ms does not; after 10 ms, a shift of 2 pixels still does and 3 does not.
  struct Case {
    int dx;
    UInt64 waitMs;
    const char* second;
  } cases[] = {{0, 500, "left WM_LBUTTONDBLCLK 3,4 keys=0x1"},
               {0, 501, "left WM_LBUTTONDOWN 3,4 keys=0x1"},
               {2, 10, "left WM_LBUTTONDBLCLK 5,4 keys=0x1"},
               {3, 10, "left WM_LBUTTONDOWN 6,4 keys=0x1"}};
  for (const Case& c : cases) {
    // Longer than the double-click time, so the first click of this case cannot pair up with the
    // last click of the case before.
    clock_.Advance(1000);
    user::Click(left_, 3, 4);
    clock_.Advance(c.waitMs);
    user::Click(left_, 3 + c.dx, 4);
    Pump();
    EXPECT_EQ(Take(), (Lines{"left WM_LBUTTONDOWN 3,4 keys=0x1", c.second})) << c.dx << " " << c.waitMs;
  }
}

TEST_F(MessageOrderTest, KeyPressGivesKeyDownCharKeyUp) {
  MakeForm();
  SetFocus(left_);
  Take();
  user::PressKey('A');
  Pump();
  // The key data holds a repeat count of 1 in the low word and the scan code 0x1E above it. The
  // release adds the two top bits, 0xC0000000, for a key that was down and is now going up. Shift
  // is not held, so the character is 0x61, a small "a".
  EXPECT_EQ(Take(), (Lines{"left WM_KEYDOWN 0x41 0x1E0001", "left WM_CHAR 0x61", "left WM_KEYUP 0x41 0xC01E0001"}));
}

// The keypad's decimal key types "." as on a US keyboard, is still down while its character is
// handled, and its character carries the key's scan code 0x53 (the main keyboard's period has
// 0x34): a number editor or a grid tells the keys apart either way.
TEST_F(MessageOrderTest, TheKeypadDecimalKeyTypesAPointWhileItIsDown) {
  MakeForm();
  SetFocus(left_);
  Take();
  std::vector<bool> downAtChar;
  std::vector<LPARAM> charKeyData;
  // The handler only observes: it returns false, so each message is still handled as usual and
  // WM_KEYDOWN goes on to produce its WM_CHAR.
  MessageLog::Instance().handler = [&](HWND, UINT m, WPARAM, LPARAM lParam, LRESULT&) {
    if (m != WM_CHAR) return false;
    downAtChar.push_back(GetKeyState(VK_DECIMAL) < 0);
    charKeyData.push_back(lParam);
    return false;
  };
  // Both presses and releases are injected before the loop runs. GetKeyState must therefore follow
  // the messages as they are taken, not the latest input, or the keypad key would already read as
  // up when its character arrives.
  user::PressKey(VK_DECIMAL);
  user::PressKey(VK_OEM_PERIOD);
  Pump();
  // The handler refers to this test's local vectors, so it is removed before they go out of scope.
  MessageLog::Instance().handler = nullptr;
  const std::vector<std::string> lines = Take();
  // Each key gives down, character and up, so the two WM_CHAR lines stand at indexes 1 and 4.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "left WM_KEYDOWN 0x6E 0x530001");
  EXPECT_EQ(lines[1], "left WM_CHAR 0x2E");
  EXPECT_EQ(lines[4], "left WM_CHAR 0x2E");
  // The second character comes from the main period key, by which time the keypad key has been
  // released, hence false.
  EXPECT_EQ(downAtChar, (std::vector<bool>{true, false}));
  EXPECT_EQ(charKeyData, (std::vector<LPARAM>{0x530001, 0x340001}));
}

TEST_F(MessageOrderTest, AltLetterGivesSysKeysAndKeyMenu) {
  MakeForm();
  SetFocus(left_);
  Take();
  InjectKey(VK_MENU, true);
  user::PressKey('F');
  InjectKey(VK_MENU, false);
  Pump();
  // Bit 29 (0x20000000) marks Alt as held, so the release of F is 0xC0210001 plus that bit,
  // 0xE0210001. The letter reaches the top window as WM_SYSCOMMAND 0xF100 with the character 0x66.
  // Since F came in between, Alt's own release is a plain WM_KEYUP and asks for no second menu.
  EXPECT_EQ(Take(), (Lines{"left WM_SYSKEYDOWN 0x12 0x20380001", "left WM_SYSKEYDOWN 0x46 0x20210001",
                           "left WM_SYSCHAR 0x66", "top WM_SYSCOMMAND 0xF100 0x66",
                           "left WM_SYSKEYUP 0x46 0xE0210001", "left WM_KEYUP 0x12 0xC0380001"}));
}

TEST_F(MessageOrderTest, AltAloneGivesKeyMenu) {
  MakeForm();
  PressKey(VK_MENU);
  Pump();
  // Here the release stays a WM_SYSKEYUP, and the menu request follows it with 0x0 in place of a
  // letter. The top window gets the keys because MakeForm leaves the focus there.
  EXPECT_EQ(Take(), (Lines{"top WM_SYSKEYDOWN 0x12 0x20380001", "top WM_SYSKEYUP 0x12 0xC0380001",
                           "top WM_SYSCOMMAND 0xF100 0x0"}));
}

// Alt down, then something, then Alt up: only Alt pressed and released with nothing between (its
// auto-repeat aside) asks for the menu.  A key, a mouse button, the keyboard moving to another
// window of the program (there, or there and back), or the pressed window destroyed leave the
// release a plain one, so the letters typed next still reach the field.  The right Alt, AltGr on
// many layouts, never asks for it.
TEST_F(MessageOrderTest, AltStartsTheMenuOnlyWhenPressedAndReleasedAlone) {
  // Each row names what happens while Alt is held, does it, and says whether the release should
  // ask for the menu. The name is printed when a case fails.
  const struct {
    const char* between;
    std::function<void(HWND other)> act;
    bool menu;
    bool rightAlt = false;
  } cases[] = {
      {"nothing", [](HWND) {}, true},
      {"nothing, the right Alt", [](HWND) {}, false, true},
      {"Alt repeating", [](HWND) { InjectKey(VK_MENU, true); }, true},
      {"a key", [](HWND) { PressKey(VK_SHIFT); }, false},
      {"a key, then Alt repeating",
       [](HWND) {
         // Once another key has come between, a repeat of the held Alt must not count as a fresh
         // press that would ask for the menu again.
         PressKey(VK_SHIFT);
         InjectKey(VK_MENU, true);
       },
       false},
      {"a mouse button", [this](HWND) { user::Click(right_, 3, 4); }, false},
      {"another window of the program", [](HWND other) { SetActiveWindow(other); }, false},
      {"another window and back",
       [this](HWND other) {
         // The focus ends on the very window where Alt was pressed, so comparing the windows at
         // press and release would not be enough to rule the menu out.
         SetActiveWindow(other);
         SetFocus(left_);
       },
       false},
      {"the pressed window destroyed", [this](HWND) { DestroyWindow(left_); }, false},
  };
  for (const auto& c : cases) {
    // Windows are built anew for each case, since an action may destroy one or move the
    // activation.
    MakeForm();
    HWND other = CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 600, 100, 100, 100, nullptr);
    // The new visible popup has become the active window, so this brings the activation and the
    // focus back to the form before Alt goes down.
    SetFocus(left_);
    Pump();
    Take();
    InjectKey(VK_MENU, true, c.rightAlt);
    // Pumping here lets the window take the Alt press before the action runs; otherwise the action
    // would come before the press instead of between press and release.
    Pump();
    c.act(other);
    Pump();
    InjectKey(VK_MENU, false, c.rightAlt);
    Pump();
    const Lines lines = Take();
    // Both windows are counted because the release goes to whichever one has the keyboard by then,
    // so a menu wrongly asked for by the popup is caught too.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "top WM_SYSCOMMAND 0xF100 0x0") +
                  std::count(lines.begin(), lines.end(), "other WM_SYSCOMMAND 0xF100 0x0"),
              c.menu ? 1 : 0)
        << c.between;
    DestroyWindow(other);
    DestroyWindow(top_);
  }
}

// A modifier let go while no window of the program has the keyboard (held as the window manager
// minimised the window, released over another program): its release reaches no window, and the
// key stays down as the program last took it until the program gains the keyboard again; from then
// it is up, so the next key is a plain one.
TEST_F(MessageOrderTest, AModifierLetGoWhileTheProgramHadNotTheKeyboardIsUpWhenItGainsIt) {
  // The extended flag is what tells the right Ctrl from the left; both use the same virtual key
  // code.
  const struct {
    const char* key;
    int vk;
    bool extended;
  } cases[] = {{"left Ctrl", VK_CONTROL, false}, {"right Ctrl", VK_CONTROL, true}, {"Shift", VK_SHIFT, false},
               {"left Alt", VK_MENU, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    MakeForm();
    SetFocus(left_);
    InjectKey(c.vk, true, c.extended);
    Pump();
    // Stands for the program losing the keyboard while the modifier is held, so the release
    // injected next has no window to go to.
    SetApplicationActive(false);
    InjectKey(c.vk, false, c.extended);
    Pump();
    Take();
    EXPECT_LT(GetKeyState(c.vk), 0) << "no window took the release";
    SetApplicationActive(true);
    // Checked before any further key is pumped: gaining the keyboard is enough to correct the
    // state.
    EXPECT_GE(GetKeyState(c.vk), 0);
    SetFocus(left_);
    // Starts as true so that the test also fails if the handler never sees the Enter key.
    bool heldAtEnter = true;
    MessageLog::Instance().handler = [&](HWND, UINT m, WPARAM wParam, LPARAM, LRESULT&) {
      if (m == WM_KEYDOWN && wParam == VK_RETURN) heldAtEnter = GetKeyState(c.vk) < 0;
      return false;
    };
    Take();
    PressKey(VK_RETURN);
    Pump();
    MessageLog::Instance().handler = nullptr;
    // A modifier still counted as down would show here: under Alt, for instance, Enter would
    // arrive as WM_SYSKEYDOWN.
    EXPECT_EQ(Take(), (Lines{"left WM_KEYDOWN 0xD 0x1C0001", "left WM_CHAR 0xD", "left WM_KEYUP 0xD 0xC01C0001"}));
    EXPECT_FALSE(heldAtEnter);
    DestroyWindow(top_);
  }
}

TEST_F(MessageOrderTest, ContextMenuFromRightClickShiftF10AndAppsKey) {
  MakeForm();
  SetFocus(left_);
  MessageLog::Instance().Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT,
                                 WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCOMMAND, WM_CHAR});
  Take();
  // The form's client area starts at (104, 123) and the child at (10, 10) within it, so the click
  // at (3, 4) is (117, 137) on the screen. The menu message follows the button's release, not its
  // press.
  user::Click(left_, 3, 4, user::MouseButton::Right);
  Pump();
  // The child passes WM_CONTEXTMENU on to its parent; the point is on the screen.
  EXPECT_EQ(Take(), (Lines{"left WM_RBUTTONDOWN 3,4 keys=0x2", "left WM_RBUTTONUP 3,4 keys=0x0",
                           "left WM_CONTEXTMENU hwnd=left 117,137", "top WM_CONTEXTMENU hwnd=left 117,137"}));
  // Shift+F10 and the Apps key have no mouse point to report, so both give -1,-1. The window named
  // stays left, the one with the focus, even when the parent receives the message.
  InjectKey(VK_SHIFT, true);
  PressKey(VK_F10);
  InjectKey(VK_SHIFT, false);
  PressKey(VK_APPS);
  Pump();
  EXPECT_EQ(Take(), (Lines{"left WM_CONTEXTMENU hwnd=left -1,-1", "top WM_CONTEXTMENU hwnd=left -1,-1",
                           "left WM_CONTEXTMENU hwnd=left -1,-1", "top WM_CONTEXTMENU hwnd=left -1,-1"}));
}

TEST_F(MessageOrderTest, ClickOnInactiveWindowActivatesItUnlessMaNoActivate) {
  MakeForm();
  HWND other = CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 600, 100, 100, 100, nullptr);
  Pump();
  // The rest depends on the new popup having taken the activation from the form, so the test stops
  // here if it has not.
  ASSERT_EQ(GetActiveWindow(), other);
  MessageLog::Instance().Ignore({WM_NCHITTEST, WM_MOUSEMOVE, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT, WM_LBUTTONUP,
                                 WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
  Take();
  user::Click(left_, 1, 1);
  Pump();
  // The child and then its parent are asked through WM_MOUSEACTIVATE before anything changes
  // hands. The activation then completes before the press is delivered to the child. The focus
  // goes to top, not to the clicked child.
  EXPECT_EQ(Take(), (Lines{"left WM_SETCURSOR hit=1 WM_MOUSEMOVE", "top WM_SETCURSOR hit=1 WM_MOUSEMOVE", "left WM_MOUSEACTIVATE top=top hit=1 WM_LBUTTONDOWN",
                           "top WM_MOUSEACTIVATE top=top hit=1 WM_LBUTTONDOWN", "other WM_NCACTIVATE 0",
                           "other WM_ACTIVATE WA_INACTIVE other=top", "top WM_NCACTIVATE 1",
                           "top WM_ACTIVATE WA_CLICKACTIVE other=other", "other WM_KILLFOCUS other=top",
                           "top WM_SETFOCUS other=other", "left WM_SETCURSOR hit=1 WM_LBUTTONDOWN", "top WM_SETCURSOR hit=1 WM_LBUTTONDOWN",
                           "left WM_LBUTTONDOWN 1,1 keys=0x1", "left WM_SETCURSOR hit=1 WM_LBUTTONUP", "top WM_SETCURSOR hit=1 WM_LBUTTONUP"}));
  // Returning true makes r the answer in place of the usual handling. Only the popup's
  // WM_MOUSEACTIVATE is answered this way; other messages return false and go on as before.
  MessageLog::Instance().handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (h != other || m != WM_MOUSEACTIVATE) return false;
    r = MA_NOACTIVATE;
    return true;
  };
  user::Click(other, 5, 5);
  Pump();
  EXPECT_EQ(GetActiveWindow(), top_);
  const Lines lines = Take();
  // MA_NOACTIVATE refuses only the activation: the press still reaches the popup while the form
  // stays active.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "other WM_LBUTTONDOWN 5,5 keys=0x1"), lines.end());
}

}  // namespace
}  // namespace usertest
