// The text form a message is taken in: the program's loops take each message once, in the form its
// window takes; GetMessage and PeekMessage callers get the form they ask for, whatever the window.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/os/system/thread.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

constexpr UINT kFormPrivate = WM_USER + 7;
// U+0E01 (Thai, code page 874's 0xA1) and U+4E2D (outside the code page: '?' for an 8-bit window).
constexpr WPARAM kThai = 0x0E01, kThaiByte = 0xA1, kOutside = 0x4E2D;

std::vector<WPARAM> charsReceived;
LRESULT NoteCharA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) charsReceived.push_back(wParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
LRESULT NoteCharW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR) charsReceived.push_back(wParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What the get-message hook saw: the message, its wParam and PM_REMOVE or PM_NOREMOVE.
using HookCall = std::tuple<UINT, WPARAM, WPARAM>;
std::vector<HookCall> hookCalls;
LRESULT NoteGetMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION) hookCalls.emplace_back(m->message, m->wParam, wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class MessageFormsTest : public UserTest {
 protected:
  // A focused top-level window of a class that keeps both procedures: CreateWindowExW makes it wide.
  static HWND FocusedWindow(bool wide) {
    EnsureClassRegistered(ClassRecord("CharNote", &NoteCharA), &NoteCharW);
    HWND w = wide ? CreateWindowExW(0, u"CharNote", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                    nullptr, nullptr)
                  : CreateWindowExA(0, "CharNote", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                    nullptr, nullptr);
    EXPECT_EQ(IsWindowUnicode(w) != FALSE, wide);
    SetFocus(w);
    Pump();
    charsReceived.clear();
    return w;
  }
};

struct WindowKind {
  const char* name;
  bool wide;
  WPARAM thai, outside;   // the two characters as the window takes them
};
constexpr WindowKind kKinds[] = {{"8-bit", false, kThaiByte, '?'}, {"wide", true, kThai, kOutside}};

TEST_F(MessageFormsTest, TheLoopTakesEachMessageOnceInTheFormItsWindowTakes) {
  for (const WindowKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    HWND w = FocusedWindow(kind.wide);
    hookCalls.clear();
    HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, NoteGetMessage, nullptr, GetCurrentThreadId());
    PostMessageW(w, WM_CHAR, kOutside, 0);
    PostMessageA(w, kFormPrivate, 0, 0);
    TypeText(u"\u0E01\u4E2D");
    Pump();
    UnhookWindowsHookEx(hook);
    // Posted messages first, then input; each seen by the hook once, as the window gets it.
    EXPECT_EQ(hookCalls, (std::vector<HookCall>{{WM_CHAR, kind.outside, PM_REMOVE},
                                                {kFormPrivate, 0, PM_REMOVE},
                                                {WM_CHAR, kind.thai, PM_REMOVE},
                                                {WM_CHAR, kind.outside, PM_REMOVE}}));
    EXPECT_EQ(charsReceived, (std::vector<WPARAM>{kind.outside, kind.thai, kind.outside}));
    DestroyWindow(w);
  }
}

TEST_F(MessageFormsTest, CallersAskingForAFormGetItWhateverTheWindow) {
  struct Caller {
    const char* name;
    BOOL (*take)(MSG*);
    WPARAM thai, outside;
  };
  const Caller callers[] = {
      {"PeekMessageA", [](MSG* m) { return PeekMessageA(m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE); }, kThaiByte, '?'},
      {"PeekMessageW", [](MSG* m) { return PeekMessageW(m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE); }, kThai, kOutside},
      {"GetMessageA", [](MSG* m) { return GetMessageA(m, nullptr, WM_CHAR, WM_CHAR); }, kThaiByte, '?'},
      {"GetMessageW", [](MSG* m) { return GetMessageW(m, nullptr, WM_CHAR, WM_CHAR); }, kThai, kOutside},
  };
  for (const WindowKind& kind : kKinds) {
    for (const Caller& caller : callers) {
      SCOPED_TRACE(std::string(kind.name) + " window, " + caller.name);
      HWND w = FocusedWindow(kind.wide);
      PostMessageW(w, WM_CHAR, kThai, 0);
      TypeText(u"\u4E2D");
      std::vector<WPARAM> taken;
      for (MSG m; taken.size() < 2 && caller.take(&m);) taken.push_back(m.wParam);
      EXPECT_EQ(taken, (std::vector<WPARAM>{caller.thai, caller.outside}));
      DestroyWindow(w);
    }
  }
}

}  // namespace
}  // namespace usertest
