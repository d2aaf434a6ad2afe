// The non-client area: hit-test codes for each border style, moving by the caption, sizing by the
// frame, and the standard scroll bars.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

// Drives windows of known size through hit testing, caption dragging, frame sizing and scroll bar
// handling, then compares the results with pixel positions worked out by hand. Input is injected
// into the queue first, Pump lets the window procedures act on it, and Take hands back the logged
// messages, so a test calls both beforehand to discard what creating the window logged. The scroll
// bar tests build on the same fixture with one window whose bar has a fixed range and page.
// MessageLog is a single shared instance, and its handler can answer a message in the window's
// place or merely watch it pass.
class NonClientTest : public UserTest {
 protected:
  // WM_NCHITTEST at a point of the window given in window coordinates.
  static int HitAt(HWND hwnd, int x, int y) {
    // WM_NCHITTEST carries screen coordinates, so the window's corner is added: point (190, 10) of
    // a window at (10, 10) is sent as (200, 20).
    TRect r;
    GetWindowRect(hwnd, &r);
    return int(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.Left + x, r.Top + y)));
  }
};

TEST_F(NonClientTest, HitTestCodesForEachBorderStyle) {
  // Points are chosen against a 200 x 150 window, whose last column is 199 and last row 149. In
  // the sizeable case close covers x 178..193 (200 - 4 - 2 - 16 = 178), maximise 162..177 and
  // minimise 146..161. The corner grips run along the sides past the 4-pixel frame, which is why
  // (199, 20) is still HTTOPRIGHT while (199, 100) is HTRIGHT. With both scroll bars, (190, 140)
  // lies in the square where they meet and belongs to neither.
  struct Case {
    const char* style;
    DWORD ws;
    DWORD ex;
    int x, y, hit;
  } cases[] = {
      // Sizeable (frame 4, caption 19, buttons 16 wide at 2 from the right, max/min beside close).
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 0, 0, HTTOPLEFT},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 100, 0, HTTOP},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 0, 100, HTLEFT},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 199, 100, HTRIGHT},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 100, 149, HTBOTTOM},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 199, 149, HTBOTTOMRIGHT},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 199, 20, HTTOPRIGHT},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 100, 10, HTCAPTION},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 190, 10, HTCLOSE},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 172, 10, HTMAXBUTTON},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 156, 10, HTMINBUTTON},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 8, 10, HTSYSMENU},
      {"sizeable", WS_OVERLAPPEDWINDOW, 0, 4, 23, HTCLIENT},
      // Dialog frame: 3 pixels of border that do not size.
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, 0, HTBORDER},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 100, 3, HTCAPTION},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 3, 22, HTCLIENT},
      // Single line border.
      {"single", WS_POPUP | WS_BORDER, 0, 0, 0, HTBORDER},
      {"single", WS_POPUP | WS_BORDER, 0, 1, 1, HTCLIENT},
      // Tool window: small caption (16), only a close button.
      {"tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 190, 8, HTCLOSE},
      {"tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 170, 8, HTCAPTION},
      {"tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 100, 19, HTCLIENT},
      // None.
      {"none", WS_POPUP, 0, 0, 0, HTCLIENT},
      // Scroll bars and the client edge.
      {"scroll", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 1, 1, HTBORDER},
      {"scroll", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 190, 50, HTVSCROLL},
      {"scroll", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 50, 140, HTHSCROLL},
      {"scroll", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 190, 140, HTBORDER},
      {"scroll", WS_POPUP | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 2, 2, HTCLIENT},
  };
  for (const Case& c : cases) {
    HWND w = CreateLogWindow(c.style, c.ws, 10, 10, 200, 150, nullptr, c.ex);
    EXPECT_EQ(HitAt(w, c.x, c.y), c.hit) << c.style << " at " << c.x << "," << c.y;
    DestroyWindow(w);
  }
}

// A window that keeps a 10-pixel frame of its own (WM_NCCALCSIZE): that frame is not client area.
TEST_F(NonClientTest, AFrameTheWindowKeepsItselfIsNoClientArea) {
  // Returning true answers the message with `result`; returning false leaves it to the normal
  // handling. The handler has to be in place before the window is created, because the client area
  // is first calculated during creation.
  MessageLog::Instance().handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message != WM_NCCALCSIZE) return false;
    // The message comes in two forms: with a nonzero wParam the rectangle is the first of
    // NCCALCSIZE_PARAMS, otherwise lParam points at the rectangle itself.
    TRect* r = wParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<TRect*>(lParam);
    // The rectangle arrives as the window's and leaves as the client area, so it is changed in
    // place: 200 x 150 shrinks to columns 10..189 and rows 10..139.
    InflateRect(r, -10, -10);
    result = 0;
    return true;
  };
  HWND w = CreateLogWindow("framed", WS_POPUP, 10, 10, 200, 150, nullptr);
  // The probes sit on both sides of the edge: 189 is the last client column and 190 the first one
  // of the window's own frame.
  const struct {
    int x, y, hit;
  } cases[] = {{5, 5, HTNOWHERE}, {10, 10, HTCLIENT}, {189, 139, HTCLIENT}, {190, 100, HTNOWHERE}};
  for (const auto& c : cases) EXPECT_EQ(HitAt(w, c.x, c.y), c.hit) << c.x << "," << c.y;
  // Left installed, the handler would also shrink the client area of windows created later.
  MessageLog::Instance().handler = nullptr;
  DestroyWindow(w);
}

TEST_F(NonClientTest, ClientRectangleLeftByEachBorderStyle) {
  struct Case {
    DWORD ws, ex;
    // Right and bottom are exclusive. For the sizeable window the top is 4 + 19 = 23 and the right
    // edge 200 - 4 = 196; with a static edge and a vertical bar the right edge is 200 - 1 - 16 =
    // 183.
    TRect client;   // window coordinates of a 200 x 150 window
  } cases[] = {{WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 146}},
               {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {3, 22, 197, 147}},
               {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}},
               {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 19, 197, 147}},
               {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 148}},
               {WS_POPUP | WS_VSCROLL, WS_EX_STATICEDGE, {1, 1, 183, 149}}};
  for (const Case& c : cases) {
    TRect r = Rect(0, 0, 200, 150);
    HWND w = CreateLogWindow("w", c.ws, 0, 0, 200, 150, nullptr, c.ex);
    TRect client;
    GetClientRect(w, &client);
    // The window stands at (0, 0), so the client origin in screen coordinates is also its offset
    // within the window.
    TPoint origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(Bounds(origin.X, origin.Y, client.Width(), client.Height()), c.client) << std::hex << c.ws;
    // The reverse calculation: growing the client rectangle by the borders must give back the
    // window's width. AdjustWindowRectEx makes no allowance for scroll bars, so the case with one
    // is left out of the check below.
    AdjustWindowRectEx(&client, c.ws & ~WS_VSCROLL, FALSE, c.ex);
    if (!(c.ws & WS_VSCROLL)) {
      EXPECT_EQ(client.Width(), r.Width());
    }
    DestroyWindow(w);
  }
}

TEST_F(NonClientTest, DraggingTheCaptionMovesAndTheFrameSizes) {
  HWND w = CreateLogWindow("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr);
  Pump();
  Take();
  // Press on the caption, move by (40, 25), release: all input queued first, the loop drains it.
  InjectMouseMove(250, 110);
  // The press at (250, 110) is 150 across and 10 down in the window, which is on the caption.
  // Dragging runs its own loop until the button goes up, so the release has to be queued before
  // Pump is called.
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseMove(270, 120);
  InjectMouseMove(290, 135);
  InjectMouseButton(MouseButton::Left, false);
  Pump();
  TRect r;
  GetWindowRect(w, &r);
  // The pointer travels from (250, 110) to (290, 135), so the corner goes from (100, 100) to (140,
  // 125) and the size stays as it was.
  EXPECT_EQ(r, Bounds(140, 125, 300, 200));
  const std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "w WM_ENTERSIZEMOVE"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "w WM_EXITSIZEMOVE"), lines.end());
  // The bottom-right corner sizes.
  InjectMouseMove(439, 324);
  // The last pixel of the moved window is (140 + 300 - 1, 125 + 200 - 1) = (439, 324). Dragging it
  // by (30, 20) gives 330 x 220.
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseMove(469, 344);
  InjectMouseButton(MouseButton::Left, false);
  Pump();
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Bounds(140, 125, 330, 220));
  TRect client;
  GetClientRect(w, &client);
  // The client area follows the new size: 330 - 2 * 4 = 322 wide and 220 - 23 - 4 = 193 high.
  EXPECT_EQ(client, Rect(0, 0, 322, 193));
}

// A window with a minimise box alone shows the maximise box greyed beside it: a click there does
// nothing, while the minimise box (and, in a window with both, the maximise box) works.
TEST_F(NonClientTest, AGreyedCaptionButtonTakesNoClick) {
  // `hit` names the button to click, which need not be one the style enables. A greyed button
  // still answers with its own hit-test code, so only the resulting window state tells it from a
  // working one.
  struct Case {
    DWORD style;
    int hit;
    bool zoomed, minimised;
  } cases[] = {
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, HTMAXBUTTON, false, false},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, HTMINBUTTON, false, true},
      {WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, HTMINBUTTON, false, false},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, HTMAXBUTTON, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.style << " hit " << std::dec << c.hit);
    HWND w = CreateLogWindow("w", c.style | WS_VISIBLE, 100, 100, 200, 150, nullptr);
    Pump();
    // Scans row 10 from the left for the first column that reports the wanted code, so the test
    // does not depend on where the buttons lie. x ends at 200 if no column does.
    int x = 0;
    while (x < 200 && HitAt(w, x, 10) != c.hit) ++x;
    // This must stop the test, since the click below would otherwise land outside the window.
    ASSERT_LT(x, 200) << "the button is there";
    // Three pixels past the button's left edge, converted to screen coordinates for a window at
    // (100, 100).
    InjectMouseMove(100 + x + 3, 110);
    InjectMouseButton(MouseButton::Left, true);
    InjectMouseButton(MouseButton::Left, false);
    Pump();
    EXPECT_EQ(IsZoomed(w) != FALSE, c.zoomed);
    EXPECT_EQ(IsIconic(w) != FALSE, c.minimised);
    DestroyWindow(w);
    Pump();
  }
}

// Gives each test a window with a vertical bar of range 0..99 and page 10, starting at position 0.
// The highest position it can reach is therefore 99 - 10 + 1 = 90.
class ScrollBarTest : public NonClientTest {
 protected:
  ScrollBarTest() {
    // 100 x 116 client plus a 16-pixel bar: arrows 0..15 and 100..115 along the bar.
    hwnd_ = CreateLogWindow("s", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 116, 116, nullptr);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    // With these left out of the log, the tests can compare the whole of Take() with the exact
    // WM_VSCROLL lines they expect.
    MessageLog::Instance().Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_PAINT, WM_ERASEBKGND,
                                   WM_NCPAINT, WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE, WM_SYSCOMMAND, WM_CAPTURECHANGED,
                                   WM_LBUTTONUP, WM_NCCALCSIZE, WM_TIMER, WM_WINDOWPOSCHANGING,
                                   WM_WINDOWPOSCHANGED});
    Pump();
    Take();
  }
  HWND hwnd_ = nullptr;
  // Counts WM_VSCROLL messages, including the closing one with code 8.
  int repeats_ = 0;
};

TEST_F(ScrollBarTest, PositionsClampToMaxMinusPagePlusOne) {
  struct Case {
    int set, expected;
  } cases[] = {{-5, 0}, {50, 50}, {90, 90}, {91, 90}, {1000, 90}};
  // SetScrollPos returns the previous position, which is not negative here. The conditional makes
  // sure the position is set before it is read back; -1 would match no expected value.
  for (const Case& c : cases) EXPECT_EQ(SetScrollPos(hwnd_, SB_VERT, c.set, FALSE) >= 0 ? GetScrollPos(hwnd_, SB_VERT) : -1, c.expected) << c.set;
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackSendCodesWithoutMovingTheBar) {
  // x = 108 is inside the bar. Codes 0 and 1 are a line up and down, 3 is a page down, because y =
  // 90 lies below the thumb at 16..23, and 8 ends the scrolling when the button is released.
  struct Case {
    int y;
    const char* code;
  } cases[] = {{5, "s WM_VSCROLL code=0 pos=0"}, {110, "s WM_VSCROLL code=1 pos=0"},
               {90, "s WM_VSCROLL code=3 pos=0"}};
  for (const Case& c : cases) {
    InjectMouseMove(108, c.y);
    InjectMouseButton(MouseButton::Left, true);
    InjectMouseButton(MouseButton::Left, false);
    Pump();
    EXPECT_EQ(Take(), (std::vector<std::string>{c.code, "s WM_VSCROLL code=8 pos=0"})) << c.y;
  }
  // The bar only notifies its window; the position changes when the window sets it. That is also
  // why each case above starts from position 0.
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 0);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnTheClock) {
  InjectMouseMove(108, 5);
  InjectMouseButton(MouseButton::Left, true);
  // One WM_VSCROLL at the press, repeats after 200 ms and then every 50 ms; released after the
  // third, which the loop reached by advancing the clock 250 ms.
  MessageLog::Instance().handler = [this](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    // The release is injected from inside the handler because the repeat is already running by
    // then. Returning false lets the message go on to its usual handling.
    if (m == WM_VSCROLL && ++repeats_ == 3) InjectMouseButton(MouseButton::Left, false);
    return false;
  };
  const UInt64 before = GetTickCount64();
  Pump();
  // Pump may return before the repeats are over, so messages are fetched until the fourth
  // WM_VSCROLL, the one sent for the release.
  MSG m;
  while (repeats_ < 4 && GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  // An exact match works because the loop advances the clock itself: 0 ms for the press, 200 for
  // the first repeat, 250 for the second.
  EXPECT_EQ(GetTickCount64() - before, 250u);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s WM_VSCROLL code=0 pos=0", "s WM_VSCROLL code=0 pos=0",
                                              "s WM_VSCROLL code=0 pos=0", "s WM_VSCROLL code=8 pos=0"}));
}


TEST_F(ScrollBarTest, DraggingTheThumbTracksAndTheThumbStaysWithoutSetScrollInfo) {
  // Track 16..100 (84 pixels), thumb 84 * 10 / 100 = 8 pixels at the top; 76 pixels for 90 positions.
  InjectMouseMove(108, 18);
  // y = 18 grabs the thumb 2 pixels below its start, and that distance is kept during the drag: a
  // pointer at 56 puts the thumb's start at 54.
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseMove(108, 56);   // thumb start 16 + 38: position 38 * 90 / 76 = 45
  InjectMouseButton(MouseButton::Left, false);
  Pump();
  // Code 5 reports the thumb while it is dragged and code 4 where it was dropped. The window does
  // not store the 45, so the closing code 8 carries the unchanged position 0.
  EXPECT_EQ(Take(), (std::vector<std::string>{"s WM_VSCROLL code=5 pos=45", "s WM_VSCROLL code=4 pos=45",
                                              "s WM_VSCROLL code=8 pos=0"}));
  EXPECT_EQ(GetScrollPos(hwnd_, SB_VERT), 0);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, SB_VERT, &si);
  // Once the drag is over, the track position falls back to the bar's actual position.
  EXPECT_EQ(si.nTrackPos, 0);
}


TEST_F(ScrollBarTest, GetScrollBarInfoAnswersTheBarsPlaceThumbAndState) {
  // Moving the window off (0, 0) makes screen and window coordinates differ, so the check on
  // rcScrollBar can tell them apart.
  SetWindowPos(hwnd_, nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetScrollPos(hwnd_, SB_VERT, 45, FALSE);
  SCROLLBARINFO info{};
  info.cbSize = sizeof(SCROLLBARINFO);
  ASSERT_TRUE(GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rcScrollBar, Rect(120, 30, 136, 146)) << "screen coordinates";
  EXPECT_EQ(info.dxyLineButton, 16);
  // Track 16..100, thumb 8 long at 16 + 76 * 45 / 90.
  EXPECT_EQ(info.xyThumbTop, 54);
  // The thumb is measured from the bar's top, not in screen coordinates: 16 + 38 = 54, plus its
  // length of 8.
  EXPECT_EQ(info.xyThumbBottom, 62);
  EXPECT_EQ(info.rgstate[0], 0u);

  struct Case {
    const char* what;
    LONG object;
    void (*change)(HWND);
    DWORD state;
  } cases[] = {
      {"the horizontal bar is not shown", OBJID_HSCROLL, [](HWND) {}, STATE_SYSTEM_INVISIBLE},
      {"the bar disabled", OBJID_VSCROLL, [](HWND h) { EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH); },
       STATE_SYSTEM_UNAVAILABLE},
      {"the window disabled", OBJID_VSCROLL, [](HWND h) { EnableWindow(h, FALSE); }, STATE_SYSTEM_UNAVAILABLE},
      {"the window hidden", OBJID_VSCROLL, [](HWND h) { ShowWindow(h, SW_HIDE); }, STATE_SYSTEM_OFFSCREEN},
      {"hidden and disabled", OBJID_VSCROLL,
       [](HWND h) {
         ShowWindow(h, SW_HIDE);
         EnableWindow(h, FALSE);
       },
       STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_UNAVAILABLE},
  };
  for (const Case& c : cases) {
    // A new window for each case keeps one change from carrying over into the next.
    HWND h = CreateLogWindow("c", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 116, 116, nullptr);
    c.change(h);
    info = SCROLLBARINFO{};
    info.cbSize = sizeof(SCROLLBARINFO);
    ASSERT_TRUE(GetScrollBarInfo(h, c.object, &info)) << c.what;
    EXPECT_EQ(info.rgstate[0], c.state) << c.what;
    if (c.state & STATE_SYSTEM_INVISIBLE) {
      EXPECT_TRUE(IsRectEmpty(&info.rcScrollBar)) << c.what;
    }
    DestroyWindow(h);
  }
}

// A range or page that leaves nothing to scroll hides the window's bar (the client area widens);
// one that leaves something shows it again.  With SIF_DISABLENOSCROLL the bar stays, disabled.  A
// position alone changes nothing.
TEST_F(ScrollBarTest, ARangeWithNothingToScrollHidesTheBarOrDisablesIt) {
  // Reads the state and the client width together, since hiding the bar must also give its 16
  // pixels back: 116 wide without it, 100 with it.
  const auto bar = [this] {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(SCROLLBARINFO);
    GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &info);
    TRect client{};
    GetClientRect(hwnd_, &client);
    return std::pair{info.rgstate[0], client.Right};
  };
  // The cases run in order on one window, and each starts from what the previous one left. "A page
  // one short" sets only the page, so the range 0..9 comes from the case before: a page of 10
  // covers all ten values, a page of 9 leaves one step. A mask of 0 selects SetScrollRange
  // instead.
  struct Case {
    const char* what;
    UINT mask;
    int min, max;
    UINT page;
    DWORD state;
    LONG clientWidth;
  } cases[] = {
      {"one value", SIF_RANGE, 0, 0, 0, STATE_SYSTEM_INVISIBLE, 116},
      {"a range again", SIF_RANGE, 0, 127, 0, 0, 100},
      {"a page holding the range", SIF_RANGE | SIF_PAGE, 0, 9, 10, STATE_SYSTEM_INVISIBLE, 116},
      {"a page one short", SIF_PAGE, 0, 9, 9, 0, 100},
      {"the position alone", SIF_POS, 0, 0, 0, 0, 100},
      {"nothing to scroll, disabled instead", SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, STATE_SYSTEM_UNAVAILABLE, 100},
      {"something to scroll, enabled again", SIF_RANGE | SIF_DISABLENOSCROLL, 0, 50, 0, 0, 100},
      {"SetScrollRange(0, 0)", 0, 0, 0, 0, STATE_SYSTEM_INVISIBLE, 116},
  };
  for (const Case& c : cases) {
    if (c.mask == 0) {
      SetScrollRange(hwnd_, SB_VERT, c.min, c.max, TRUE);
    } else {
      // The position 5 takes effect only in the case whose mask has SIF_POS.
      SCROLLINFO si{sizeof(SCROLLINFO), c.mask, c.min, c.max, c.page, 5, 0};
      SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    }
    EXPECT_EQ(bar(), std::pair(c.state, c.clientWidth)) << c.what;
  }
}

TEST_F(ScrollBarTest, GetScrollBarInfoRefusesAWrongSizeOrObject) {
  // The structure is 60 bytes long, so the first two cases fail on a size just below and just
  // above it, and the last has the right size but a wrong object.
  struct Case {
    DWORD size;
    LONG object;
  } cases[] = {{56, OBJID_VSCROLL}, {64, OBJID_HSCROLL}, {60, -4}};
  for (const Case& c : cases) {
    SCROLLBARINFO info{};
    info.cbSize = c.size;
    // Cleared first, so that the error checked below can only come from this call.
    SetLastError(0);
    EXPECT_FALSE(GetScrollBarInfo(hwnd_, c.object, &info)) << c.size << " " << c.object;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
}

}  // namespace
}  // namespace usertest
