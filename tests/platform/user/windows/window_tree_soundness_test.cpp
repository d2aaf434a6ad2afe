// The window tree's soundness checks fire on links broken on purpose (compiled where asserts are):
// the next change to the list checks it, freeing a top-level window walks the whole tree.
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <algorithm>
#include <utility>

#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

// A form with two children, and a top-level window owning another.
struct Tree {
  HWND form, first, second, owner, owned;
};

Tree NewTree() {
  const HWND form = CreateLogWindow("form", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr);
  const HWND owner = CreateLogWindow("owner", WS_POPUP, 0, 0, 10, 10, nullptr);
  return {form, CreateLogWindow("first", WS_CHILD, 0, 0, 10, 10, form),
          CreateLogWindow("second", WS_CHILD, 0, 0, 10, 10, form), owner,
          CreateLogWindow("owned", WS_POPUP, 0, 0, 10, 10, owner)};
}

void Raise(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

using WindowTreeSoundnessDeathTest = UserTest;

// Each case breaks the tree, then makes the change (or the walk) that must see it.
TEST_F(WindowTreeSoundnessDeathTest, BrokenLinksFireTheChecks) {
  const struct {
    const char* what;
    void (*act)(const Tree&);
    const char* assertion;
  } cases[] = {
      {"a child listed twice",
       [](const Tree& t) {
         W(t.form)->children.push_back(W(t.first));
         Raise(t.second);
       },
       "once && child->parent == parent"},
      {"a child that names another parent",
       [](const Tree& t) {
         W(t.first)->parent = W(t.owner);
         Raise(t.second);
       },
       "once && child->parent == parent"},
      {"owners in a cycle",
       [](const Tree& t) {
         W(t.owner)->owner = W(t.owned);
         DestroyWindow(t.form);
       },
       "EndsWithoutCycle\\(child"},
      {"an owned window below its owner",
       [](const Tree& t) {
         std::vector<Window*>& top = WindowTable::Instance().Desktop()->children;
         std::iter_swap(std::find(top.begin(), top.end(), W(t.owner)), std::find(top.begin(), top.end(), W(t.owned)));
         AssertChildListSound(WindowTable::Instance().Desktop(), true);
       },
       "KeepsZOrderRules"},
      {"a child reached from two parents",
       [](const Tree& t) {
         W(t.owner)->children.push_back(W(t.first));
         AssertWindowTreeSound();
       },
       "once && child->parent == parent"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.act(NewTree()), c.assertion) << c.what;
}

}  // namespace
}  // namespace usertest

#endif
