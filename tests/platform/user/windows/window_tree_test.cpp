// The tree: z-order rules, re-parenting, finding windows at points, window data.
#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

// Checks the order and links of the window tree and the searches that run over it: z-order among
// owners and topmost windows, re-parenting, hit tests, visibility within a parent, enumeration,
// and the text and data kept with a window. New windows go to the top of their group, so later
// siblings come first in the expected lists. Rectangles exclude their right and bottom edges,
// which decides the border cases. The helper reads the top-level order back as names, front to
// back, so that a whole ordering is compared at once.
class WindowTreeTest : public UserTest {
 protected:
  static std::vector<std::string> TopLevelOrder() {
    std::vector<std::string> names;
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
      names.push_back(MessageLog::Instance().NameOf(h));
    return names;
  }
};

TEST_F(WindowTreeTest, OwnedWindowsStayAboveTheirOwnerAndTopmostAboveTheRest) {
  HWND owner = CreateLogWindow("owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr);
  HWND owned = CreateLogWindow("owned", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner);
  HWND other = CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr);
  HWND pinned = CreateLogWindow("pinned", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
  // Creation order reversed, except that the owned window sits directly above its owner and the
  // topmost one leads.
  EXPECT_EQ(TopLevelOrder(), (std::vector<std::string>{"pinned", "other", "owned", "owner"}));
  // Raising the owner carries its owned window along, and both stop below the topmost one.
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<std::string>{"pinned", "owned", "owner", "other"}));
  // Sent to the bottom, an owned window still stops just above its owner.
  SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<std::string>{"pinned", "owned", "owner", "other"}));
  // Joins the topmost group at its head, ahead of the window that was already there.
  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<std::string>{"other", "pinned", "owned", "owner"}));
  // Leaving the group also clears WS_EX_TOPMOST, so the other topmost window stays in front.
  SetWindowPos(pinned, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindowLongPtrA(pinned, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(TopLevelOrder().front(), "other");
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  // For a popup GetParent answers with the owner, although its place in the tree is under the
  // desktop.
  EXPECT_EQ(GetParent(owned), owner);
}

TEST_F(WindowTreeTest, SetParentKeepsIdentityAndAChildOnTheDesktopNeverActivates) {
  HWND form = CreateLogWindow("form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr);
  HWND child = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, form, 0, 42);
  SetPropA(child, "Tag", reinterpret_cast<HANDLE>(7));
  Pump();
  // SetParent returns the previous parent; a null parent means the desktop.
  EXPECT_EQ(SetParent(child, nullptr), form);
  EXPECT_TRUE(IsWindow(child));
  EXPECT_EQ(GetAncestor(child, GA_PARENT), GetDesktopWindow());
  // Property names ignore case, so the one set as Tag before the move is found.
  EXPECT_EQ(GetPropA(child, "TAG"), reinterpret_cast<HANDLE>(7));
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 42);
  EXPECT_TRUE(IsWindowVisible(child));
  SetActiveWindow(form);
  // The window keeps WS_CHILD on the desktop, so a click on it must not take activation from the
  // form. Asking for it directly fails too and returns null.
  Click(child, 1, 1);
  Pump();
  EXPECT_EQ(GetActiveWindow(), form);
  EXPECT_EQ(SetActiveWindow(child), nullptr);
  EXPECT_EQ(GetActiveWindow(), form);
  EXPECT_EQ(SetParent(child, form), GetDesktopWindow());
  EXPECT_TRUE(IsChild(form, child));
}

TEST_F(WindowTreeTest, WindowFromPointAndChildWindowFromPointEx) {
  HWND form = CreateLogWindow("form", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr);
  HWND a = CreateLogWindow("a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, form);
  HWND hidden = CreateLogWindow("hidden", WS_CHILD, 100, 10, 50, 50, form);
  HWND disabled = CreateLogWindow("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 100, 50, 50, form);
  HWND inner = CreateLogWindow("inner", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, a);
  struct Case {
    TPoint screen;
    // On the screen, a covers 110 to 159 both ways and inner 115 to 124. The points 205,115 and
    // 115,205 lie over the hidden and the disabled child, and both fall through to the form.
    HWND expected;
  } cases[] = {{{112, 112}, a}, {{115, 115}, inner}, {{205, 115}, form}, {{115, 205}, form},
               {{99, 99}, nullptr}, {{299, 299}, form}, {{300, 300}, nullptr}};
  for (const Case& c : cases)
    EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.X << "," << c.screen.Y;
  // Here the point is in the form's client coordinates. Without flags hidden and disabled children
  // count; each CWP_SKIP flag takes one kind out, and the form itself is the answer when no child
  // is left.
  EXPECT_EQ(ChildWindowFromPoint(form, {105, 15}), hidden);
  EXPECT_EQ(ChildWindowFromPointEx(form, {105, 15}, CWP_SKIPINVISIBLE), form);
  EXPECT_EQ(ChildWindowFromPointEx(form, {15, 105}, CWP_SKIPDISABLED), form);
  EXPECT_EQ(ChildWindowFromPoint(form, {15, 105}), disabled);
  EXPECT_EQ(ChildWindowFromPoint(form, {16, 16}), a);   // direct children only
  EXPECT_EQ(ChildWindowFromPoint(form, {-1, 5}), nullptr);
}

// The input passes over windows answering HTTRANSPARENT: a child to its parent, a top-level
// window (a tip under the pointer) to the top-level window below it.
// Out of sight: no pixel inside the parent's client area, or a parent out of sight itself; a
// window of no size counts as its corner pixel.
TEST_F(WindowTreeTest, AChildOutsideItsParentIsOutOfSight) {
  HWND form = CreateLogWindow("form", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, nullptr);
  // Of its 100 columns the form shows the first 50, so a child at x 10 of the panel can be seen
  // and one at x 60 cannot.
  HWND panel = CreateLogWindow("panel", WS_CHILD | WS_VISIBLE, 150, 0, 100, 100, form);   // half outside
  const struct {
    const char* name;
    int x, y, width, height;
    HWND parent;
    // The form's client area ends at x 199 and y 119: a child at 199 still shows one column, one
    // at 200 shows none.
    bool out;
  } cases[] = {
      {"inside", 10, 10, 50, 20, form, false},     {"below", 16, 204, 50, 20, form, true},
      {"right edge", 199, 10, 5, 5, form, false},  {"just right", 200, 10, 5, 5, form, true},
      {"no size", 0, 0, 0, 0, form, false},        {"no size outside", 200, 0, 0, 0, form, true},
      {"in the part shown", 10, 10, 20, 20, panel, false}, {"in the part cut", 60, 10, 20, 20, panel, true},
  };
  for (const auto& c : cases) {
    HWND child = CreateLogWindow(c.name, WS_CHILD | WS_VISIBLE, c.x, c.y, c.width, c.height, c.parent);
    EXPECT_EQ(user::IsWindowOutOfSight(child), c.out) << c.name;
  }
  EXPECT_FALSE(user::IsWindowOutOfSight(form));
  EXPECT_FALSE(user::IsWindowOutOfSight(nullptr));
  HWND nested = CreateLogWindow("nested", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                CreateLogWindow("outer", WS_CHILD | WS_VISIBLE, 300, 0, 50, 50, form));
  // The nested window fits inside its parent, but the parent starts at x 300, so sight has to be
  // checked up the chain.
  EXPECT_TRUE(user::IsWindowOutOfSight(nested)) << "its parent lies outside the form";
}

TEST_F(WindowTreeTest, TheInputsHitTestPassesOverTransparentWindows) {
  HWND below = CreateLogWindow("below", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr);
  HWND child = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, below);
  HWND tip = CreateLogWindow("tip", WS_POPUP | WS_VISIBLE, 40, 40, 100, 100, nullptr);
  SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  bool transparent = false;
  // Reads the flag by reference, so one handler serves both halves of the table. It answers for
  // the tip and the child; the window below keeps its normal hit test.
  MessageLog::Instance().handler = [&](HWND w, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_NCHITTEST || !transparent || (w != tip && w != child)) return false;
    result = HTTRANSPARENT;
    return true;
  };
  struct Case {
    bool transparent;
    // At 45,45 the tip and the child overlap. When both are transparent the search goes from the
    // tip to the child under it, then to the child's parent.
    TPoint screen;
    HWND expected;
  } cases[] = {{false, {60, 60}, tip}, {true, {60, 60}, below}, {true, {45, 45}, below},
               {false, {45, 45}, tip}, {true, {150, 150}, below}, {true, {190, 10}, below}};
  for (const Case& c : cases) {
    transparent = c.transparent;
    EXPECT_EQ(HitTestInput(c.screen).hwnd, c.expected) << c.transparent << " " << c.screen.X << "," << c.screen.Y;
  }
  transparent = true;
  // Moves the lower window off the point, so the transparent tip has nothing to pass the input to.
  SetWindowPos(below, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(HitTestInput({60, 60}).hwnd, nullptr) << "nothing below the tip";
  // The handler refers to locals of this test while the log is a singleton, so it is removed
  // before they go out of scope.
  MessageLog::Instance().handler = nullptr;
}

TEST_F(WindowTreeTest, EnumChildWindowsVisitsDescendantsInZOrderDepthFirst) {
  HWND form = CreateLogWindow("form", WS_POPUP, 0, 0, 100, 100, nullptr);
  HWND a = CreateLogWindow("a", WS_CHILD, 0, 0, 10, 10, form);
  CreateLogWindow("a1", WS_CHILD, 0, 0, 5, 5, a);
  CreateLogWindow("b", WS_CHILD, 0, 0, 10, 10, form);
  std::vector<std::string> seen;
  // The callback captures nothing, so the list travels in the LPARAM. Returning TRUE keeps the
  // enumeration going.
  EnumChildWindows(form, [](HWND h, LPARAM lp) {
    reinterpret_cast<std::vector<std::string>*>(lp)->push_back(MessageLog::Instance().NameOf(h));
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // The sibling b was created last and comes first; a1 follows its parent a directly.
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "a", "a1"}));
}

TEST_F(WindowTreeTest, WindowTextAndLongsAndRegisteredMessages) {
  HWND w = CreateLogWindow("w", WS_POPUP, 0, 0, 10, 10, nullptr);
  const std::string thai("รหัส"_cp874);
  EXPECT_TRUE(SetWindowTextA(w, thai.c_str()));
  char buffer[16];
  // Four characters, the vowel mark included, are four bytes in CP874; the terminator is not
  // counted.
  EXPECT_EQ(GetWindowTextA(w, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer), thai);
  // The size includes the terminator, so room for 3 yields 2 characters.
  EXPECT_EQ(GetWindowTextA(w, buffer, 3), 2);
  EXPECT_EQ(GetWindowTextLengthA(w), 4);
  char16_t wide[8];
  // The wide size counts characters, not bytes.
  EXPECT_EQ(GetWindowTextW(w, wide, 8), 4);
  EXPECT_EQ(std::u16string(wide), u"รหัส");
  // The setter returns the previous value, which is zero for a new window.
  EXPECT_EQ(SetWindowLongPtrA(w, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_USERDATA), 1234);
  EXPECT_EQ(GetWindowLongPtrA(w, 64), 0);
  const UINT done = RegisterWindowMessageA("GridEditDone");
  // Registered messages start at 0xC000, and the same name in another case gives the same number.
  EXPECT_GE(done, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageA("grideditdone"), done);
  EXPECT_NE(RegisterWindowMessageA("Other"), done);
}

}  // namespace
}  // namespace usertest
