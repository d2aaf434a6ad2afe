// The tooltip window class: its delays, tools and title kept by the TTM_ messages, and a tip shown
// and hidden on the fake clock as the pointer rests on, leaves and presses in a subclassed tool.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/shims/libraries/init_common_controls.h"
#include "platform/shims/libraries/tooltip_window.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using usertest::MessageLog;

// Drives a tooltip through messages, injected mouse moves and a fake clock, then checks window
// state and the notifications sent back. The fixture makes two log windows and a tip owned by the
// first; a handler on the shared message log answers the tip's text requests from `text_` and
// appends "ask", "show" and "pop" to `events_`. Tests register the whole owner as a tool, move the
// pointer, advance the clock and drain `events_`. Both moving and waiting pump messages, so their
// effects have happened when the next check runs.
class TooltipWindowTest : public usertest::UserTest {
 protected:
  TooltipWindowTest() {
    InitCommonControls();
    owner_ = usertest::CreateLogWindow("owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr);
    // Lies apart from the owner, which spans x 0 to 199, so a move to (350, 40) lands here and is
    // off the tool.
    other_ = usertest::CreateLogWindow("other", WS_POPUP | WS_VISIBLE, 300, 0, 100, 100, nullptr);
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON, 0, 0, 0, 0,
                           owner_, nullptr, nullptr, nullptr);
    // The owner answers the text request with `text_` and notes the notifications.
    MessageLog::Instance().handler = [this](HWND w, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      // False leaves a message unanswered; only notifications sent by the tip itself are recorded
      // and answered with 0.
      if (w != owner_ || message != WM_NOTIFY) return false;
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom != tip_) return false;
      if (header->code == TTN_GETDISPINFOA) {
        events_.push_back("ask");
        // Hands out the string's own buffer, so `text_` must stay alive and unchanged while the
        // request is being answered. An empty `text_` gives a pointer to an empty string, not
        // null.
        reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = text_.data();
      }
      if (header->code == TTN_SHOW) events_.push_back("show");
      if (header->code == TTN_POP) events_.push_back("pop");
      result = 0;
      return true;
    };
  }
  // The handler captures `this` and the log is shared, so it must be cleared before the fixture
  // goes away.
  ~TooltipWindowTest() override { MessageLog::Instance().handler = nullptr; }

  // TTF_IDISHWND makes `uId` a window handle, so the tool is the entire window and needs no
  // rectangle. TTF_SUBCLASS lets the tip see the owner's mouse messages without relayed ones, and
  // the callback text makes it ask the owner by notification.
  TOOLINFOA WholeOwner(UINT flags = TTF_IDISHWND | TTF_SUBCLASS) const {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = flags;
    info.hwnd = owner_;
    info.uId = reinterpret_cast<UINT_PTR>(owner_);
    info.lpszText = LPSTR_TEXTCALLBACKA;
    return info;
  }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const { return SendMessageA(tip_, message, wParam, lParam); }
  void MoveTo(int x, int y) {
    user::InjectMouseMove(x, y);
    Pump();
  }
  // The clock moves first, so that timers which have just come due are handled by the pump.
  void Wait(UInt64 ms) {
    clock_.Advance(ms);
    Pump();
  }
  bool Shown() const { return IsWindowVisible(tip_) != FALSE; }
  // Empties the list as it returns it, so each check sees only what happened since the previous
  // call.
  std::vector<std::string> Events() { return std::exchange(events_, {}); }
  std::string TipText() const {
    char text[256] = {};
    GetWindowTextA(tip_, text, sizeof text);
    return text;
  }

  HWND owner_, other_, tip_;
  std::string text_ = "Hello";
  std::vector<std::string> events_;
};

TEST_F(TooltipWindowTest, DelaysFollowTheDoubleClickTimeUntilSet) {
  const int base = int(GetDoubleClickTime());
  struct Case {
    WPARAM which;
    int value;
    int initial, autopop, reshow;
  } cases[] = {
      {TTDT_INITIAL, -1, base, base * 10, base / 5},   // defaults
      {TTDT_AUTOMATIC, 300, 300, 3000, 60},
      {TTDT_AUTOPOP, 7000, 300, 7000, 60},
      {TTDT_INITIAL, 900, 900, 7000, 60},
      {TTDT_RESHOW, 0, 900, 7000, 0},
      {TTDT_AUTOMATIC, -1, base, base * 10, base / 5},
  };
  // The rows run in order on one tip, and each builds on the state left by the last. After the
  // automatic 300 gives 300, 3000 and 60, setting the auto-pop delay to 7000 must leave the 300
  // and 60 alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The delay travels in the low word, so -1 goes as 0xFFFF with a zero high word and must still
    // be read as a signed -1, which restores the default.
    Send(TTM_SETDELAYTIME, c.which, MAKELONG(WORD(c.value), 0));
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.initial);
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.autopop);
    EXPECT_EQ(Send(TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.reshow);
  }
}

TEST_F(TooltipWindowTest, ToolsOfThePlatformsSizeAreKeptAndTheirWindowsSubclassedUntilRemoved) {
  EXPECT_EQ(TTTOOLINFOA_V2_SIZE, 64u);   // 8-byte handles and pointers
  // Taken before the tool is added, to show below that adding replaces the window procedure and
  // removing restores it.
  const LONG_PTR ownProc = GetWindowLongPtrA(owner_, GWLP_WNDPROC);
  TOOLINFOA info = WholeOwner();
  info.lParam = 77;
  TOOLINFOA thirtyTwoBit = info;
  thirtyTwoBit.cbSize = 44;   // the 32-bit layout's size: refused
  EXPECT_FALSE(Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&thirtyTwoBit)));
  EXPECT_TRUE(Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_FALSE(Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));   // the same (hwnd, uId) again
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_NE(GetWindowLongPtrA(owner_, GWLP_WNDPROC), ownProc);

  TOOLINFOA read{};
  read.cbSize = sizeof read;
  ASSERT_TRUE(Send(TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&read)));
  EXPECT_EQ(read.uFlags, TTF_IDISHWND | TTF_SUBCLASS);
  EXPECT_EQ(read.hwnd, owner_);
  EXPECT_EQ(read.lpszText, LPSTR_TEXTCALLBACKA);
  EXPECT_EQ(read.lParam, 77);
  // With one tool kept, index 0 is the last valid one.
  EXPECT_FALSE(Send(TTM_ENUMTOOLSA, 1, reinterpret_cast<LPARAM>(&read)));

  Send(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(Send(TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(owner_, GWLP_WNDPROC), ownProc);
}

TEST_F(TooltipWindowTest, TitleIconAndColoursAreKept) {
  // Longer than a title may be: 99 characters and the terminator are kept, as the read into a
  // 200-character buffer shows.
  const std::string longTitle(150, 't');
  EXPECT_TRUE(Send(TTM_SETTITLEA, TTI_ERROR, reinterpret_cast<LPARAM>(longTitle.c_str())));
  EXPECT_FALSE(Send(TTM_SETTITLEA, 4, reinterpret_cast<LPARAM>("x")));   // no such icon: nothing changes
  char16_t buffer[200] = {};
  TTGETTITLE title{sizeof title, 0, 200, buffer};
  Send(TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&title));
  EXPECT_EQ(title.uTitleBitmap, TTI_ERROR);
  EXPECT_EQ(std::u16string(buffer), std::u16string(99, u't'));
  // The count includes the terminator, so 4 leaves room for three characters.
  title.cch = 4;
  Send(TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&title));
  EXPECT_EQ(std::u16string(buffer), u"ttt");

  EXPECT_EQ(COLORREF(Send(TTM_GETTIPBKCOLOR, 0, 0)), GetSysColor(COLOR_INFOBK));
  Send(TTM_SETTIPBKCOLOR, RGB(1, 2, 3), 0);
  Send(TTM_SETTIPTEXTCOLOR, RGB(4, 5, 6), 0);
  EXPECT_EQ(COLORREF(Send(TTM_GETTIPBKCOLOR, 0, 0)), RGB(1, 2, 3));
  EXPECT_EQ(COLORREF(Send(TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(4, 5, 6));
}

TEST_F(TooltipWindowTest, ATipShowsAfterTheInitialDelayAndHidesAfterTheAutoPopDelay) {
  TOOLINFOA info = WholeOwner();
  Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // Sets all three delays: initial 400, auto-pop 4000, reshow 80. The waits of 399 + 1 and 3999 +
  // 1 below test both edges to the millisecond.
  Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 400);
  MoveTo(50, 40);
  Wait(399);
  EXPECT_FALSE(Shown());
  // The text is not requested until the delay has run out.
  EXPECT_TRUE(Events().empty());
  Wait(1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Events(), (std::vector<std::string>{"ask", "show"}));
  EXPECT_EQ(TipText(), "Hello");
  TRect at{};
  GetWindowRect(tip_, &at);
  EXPECT_EQ(at.Left, 50);
  EXPECT_GT(at.Top, 40);   // below the pointer
  EXPECT_NE(GetWindowLongPtrA(tip_, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_BALLOON), 0);

  Wait(3999);
  EXPECT_TRUE(Shown());
  Wait(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Events(), (std::vector<std::string>{"pop"}));
  MoveTo(60, 40);   // the same tool after the auto-pop: no tip until the pointer leaves it
  Wait(1000);
  EXPECT_FALSE(Shown());
  MoveTo(350, 40);
  Wait(100);   // the watch notices the pointer off the tool
  MoveTo(50, 40);
  Wait(400);
  EXPECT_TRUE(Shown());
}

TEST_F(TooltipWindowTest, PoppingLeavingAndPressingHideTheTip) {
  TOOLINFOA info = WholeOwner();
  Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, 500);   // reshow 100
  // Draining the events at the end leaves later checks only what follows the showing. The ASSERT
  // leaves just this lambda, not the test.
  auto showAt = [&](int x) {
    MoveTo(x, 40);
    Wait(500);
    ASSERT_TRUE(Shown());
    Events();
  };

  showAt(20);
  Send(TTM_POP, 0, 0);   // the owner pops: the next tip, asked anew, waits the reshow delay only
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Events(), (std::vector<std::string>{"pop"}));
  text_ = "Second";
  // Popping alone brings no new tip; this move over the tool starts the 100 ms reshow wait.
  MoveTo(30, 40);
  Wait(100);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Events(), (std::vector<std::string>{"ask", "show"}));
  EXPECT_EQ(TipText(), "Second");

  MoveTo(350, 40);   // off the tool: the watch notices within its period
  Wait(100);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Events(), (std::vector<std::string>{"pop"}));

  showAt(20);
  user::InjectMouseButton(user::MouseButton::Left, true);
  Pump();
  EXPECT_FALSE(Shown());
  // Twice the initial delay: resting on after the press does not bring the tip back.
  Wait(1000);
  EXPECT_FALSE(Shown());

  text_.clear();   // an empty text shows nothing
  MoveTo(350, 40);
  Wait(100);
  MoveTo(20, 40);
  Wait(500);
  EXPECT_FALSE(Shown());
  // The events were not drained after the press, so "pop" is from the press and "ask" from the
  // empty text, with no "show" after it.
  EXPECT_EQ(Events(), (std::vector<std::string>{"pop", "ask"}));

  // A text that could be shown, so that only the deactivation can account for the missing tip.
  text_ = "Back";
  Send(TTM_ACTIVATE, FALSE, 0);
  MoveTo(350, 40);
  Wait(100);
  MoveTo(20, 40);
  Wait(1000);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipWindowTest, ABalloonPaintsItsColoursAndTitleIcon) {
  TOOLINFOA info = WholeOwner();
  Send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  Send(TTM_SETTIPBKCOLOR, RGB(255, 255, 200), 0);
  Send(TTM_SETTITLEA, TTI_INFO, reinterpret_cast<LPARAM>("Title"));
  MoveTo(20, 20);
  // No delay was set here, so the initial one is still the double-click time.
  Wait(GetDoubleClickTime());
  ASSERT_TRUE(Shown());
  TRect client{};
  GetClientRect(tip_, &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
  // bitmap without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Right, client.Bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageA(tip_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // Near the bottom edge, below the title and text, where only the background shows.
  EXPECT_EQ(GetPixel(dc, client.Right / 2, client.Bottom - 3), RGB(255, 255, 200));
  // Both icon samples are offsets from (6, 6): this one is pixel (14, 17), the next (9, 14).
  EXPECT_EQ(GetPixel(dc, 6 + 8, 6 + 11), RGB(255, 255, 255));   // the "i" stem
  EXPECT_EQ(GetPixel(dc, 6 + 3, 6 + 8), RGB(0, 90, 200));        // the disc
  // A bitmap cannot be deleted properly while selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
