// Painting of the non-client area: the caption bar, its text and buttons, and the scroll-bar
// arrows, probed pixel by pixel on the headless surface.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/os/system/thread.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/hooks.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/caption_paint.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

// The tests show windows on the headless surface and read single pixels back with WindowPixel, in
// window coordinates. Layout gives the rectangles to probe, computed by LayoutFrame from the
// window's current styles and size, so the tests need no fixed button positions. Buttons and
// arrows are compared with a reference drawn by DrawFrameControl, and bars and titles with the
// system colours. A probe is only meaningful after the window has been painted, which is why
// Pump() comes after showing or activating one.
FrameLayout Layout(HWND h) {
  const Window* w = W(h);
  return LayoutFrame(w->style, w->exStyle, w->rect.Width(), w->rect.Height());
}

// True when the window shows, at `r`, exactly what DrawFrameControl draws for (type, state).
bool ShowsFrameControl(HWND h, const TRect& r, UINT type, UINT state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(r.Width(), r.Height(), 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The reference is drawn at the origin of its own bitmap, so its pixel (x, y) stands for (r.Left
  // + x, r.Top + y) in the window.
  TRect local = Rect(0, 0, r.Width(), r.Height());
  DrawFrameControl(dc, &local, type, state);
  int differing = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) differing += GetPixel(dc, x, y) != WindowPixel(h, r.Left + x, r.Top + y);
  // The bitmap has to be out of the context before it is deleted, since GDI does not delete a
  // bitmap that is still selected.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return differing == 0;
}

// System parameters and colours outlive a single test, so they are reset at the start, and the
// parameters again at the end so that a gradient setting does not reach the next test.
class NonClientPaintTest : public UserTest {
 protected:
  NonClientPaintTest() {
    ResetSystemParameters();
    gdi::ResetSysColors();
  }
  ~NonClientPaintTest() override { ResetSystemParameters(); }

  static void SetGradient(bool on) {
    // This parameter takes the flag itself in the pointer argument, not the address of a variable
    // holding it.
    SystemParametersInfoA(SPI_SETGRADIENTCAPTIONS, 0, reinterpret_cast<void*>(std::uintptr_t(on)), 0);
  }

  static HWND Show(const char* title, DWORD style, DWORD ex = 0, const char* cls = nullptr) {
    // Every window gets the same place and size, so a later one covers the earlier ones. The tests
    // still read pixels of covered windows, as those of `back` below.
    HWND h = CreateWindowExA(ex, cls ? cls : RegisterLogClass(), title, style | WS_VISIBLE, 10, 10, 220, 120,
                             nullptr, nullptr, nullptr, nullptr);
    Pump();
    return h;
  }

  // Pixels of `r` (window coordinates) that satisfy `test`.
  static int Count(HWND h, const TRect& r, const std::function<bool(COLORREF)>& test) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += test(WindowPixel(h, x, y));
    return n;
  }

  static int CountColour(HWND h, const TRect& r, COLORREF c) {
    return Count(h, r, [c](COLORREF p) { return p == c; });
  }

  // The caption bar before its leftmost button (their white highlight is the caption text's colour).
  static TRect BeforeButtons(const FrameLayout& f) {
    // A caption without minimise and maximise boxes has an empty minButton, and then the close
    // button is the leftmost one.
    const TRect& first = IsRectEmpty(&f.minButton) ? f.closeButton : f.minButton;
    return Rect(f.caption.Left, f.caption.Top, first.Left, f.caption.Bottom);
  }

  // The rightmost column of `r` holding colour `c`, or -1.
  static int RightmostOf(HWND h, const TRect& r, COLORREF c) {
    // Looks at columns one pixel wide from the right, so the first hit is the answer.
    for (int x = r.Right - 1; x >= r.Left; --x)
      if (CountColour(h, Rect(x, r.Top, x + 1, r.Bottom), c)) return x;
    return -1;
  }

};

TEST_F(NonClientPaintTest, CaptionBarAndTextInTheActiveAndInactiveColours) {
  // With the gradient off the bar is one flat colour and can be compared exactly.
  SetGradient(false);
  HWND back = Show("MMMM", WS_OVERLAPPEDWINDOW);
  HWND front = Show("MMMM", WS_OVERLAPPEDWINDOW);
  ASSERT_EQ(GetActiveWindow(), front);
  struct Case {
    HWND hwnd;
    COLORREF bar, text, otherText;
  } cases[] = {{front, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT),
                GetSysColor(COLOR_INACTIVECAPTIONTEXT)},
               {back, GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTIONTEXT),
                GetSysColor(COLOR_CAPTIONTEXT)}};
  for (const Case& c : cases) {
    const FrameLayout f = Layout(c.hwnd);
    // Leaves out the system menu icon and the buttons, whose own pixels could match a text colour.
    const TRect text = Rect(f.sysMenu.Right, f.caption.Top, f.minButton.Left, f.caption.Bottom);
    EXPECT_GT(CountColour(c.hwnd, text, c.text), 20) << "text drawn in its colour";
    EXPECT_EQ(CountColour(c.hwnd, text, c.otherText), 0);
    // Right of the text only the bar colour; the line under the bar is the face colour.
    const TRect empty = Rect(text.Left + 80, text.Top, text.Right, text.Bottom);
    EXPECT_EQ(Count(c.hwnd, empty, [&](COLORREF p) { return p != c.bar; }), 0);
    // Rectangles exclude their bottom row, so caption.Bottom is already the first row under the
    // bar.
    EXPECT_EQ(WindowPixel(c.hwnd, 100, f.caption.Bottom), GetSysColor(COLOR_3DFACE));
  }
  // Activating the other window swaps the colours.
  SetActiveWindow(back);
  Pump();
  // The point lies right of the short title and left of the buttons, so it shows the bare bar.
  EXPECT_EQ(WindowPixel(back, 150, 10), GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(WindowPixel(front, 150, 10), GetSysColor(COLOR_INACTIVECAPTION));
}

// Answers WM_NCACTIVATE(FALSE) itself, as a hook that swallows it would.
LRESULT KeepsCaptionActive(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Answered here, the message never gets to DefWindowProcA, which is what would redraw the bar as
  // inactive.
  if (m == WM_NCACTIVATE && w == FALSE) return TRUE;
  return DefWindowProcA(h, m, w, l);
}

TEST_F(NonClientPaintTest, CaptionIsDrawnAsTheLastWmNcActivateAskedNotAsTheActivationStands) {
  SetGradient(false);
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
  HWND back = Show("", WS_OVERLAPPEDWINDOW);
  HWND front = Show("", WS_OVERLAPPEDWINDOW);
  ASSERT_EQ(GetActiveWindow(), front);
  // Told active while another window holds the activation, and inactive while holding it.
  SendMessageA(back, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(front, WM_NCACTIVATE, FALSE, 0);
  // Read without a Pump(): the bar is already redrawn when SendMessageA returns.
  EXPECT_EQ(WindowPixel(back, 150, 10), active);
  EXPECT_EQ(WindowPixel(front, 150, 10), inactive);
  // A window whose WM_NCACTIVATE(FALSE) never reaches DefWindowProc stays drawn active.
  SendMessageA(front, WM_NCACTIVATE, TRUE, 0);
  // Swapped in only after the front window was told TRUE, so the active look is the last one
  // DefWindowProcA was asked for.
  SetWindowLongPtrA(front, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepsCaptionActive));
  SetActiveWindow(back);
  Pump();
  ASSERT_EQ(GetActiveWindow(), back);
  // Two bars look active at once although only `back` holds the activation.
  EXPECT_EQ(WindowPixel(front, 150, 10), active);
  EXPECT_EQ(WindowPixel(back, 150, 10), active);
}

TEST_F(NonClientPaintTest, GradientCaptionRunsFromTheCaptionColourToTheGradientColour) {
  SetGradient(true);
  // No system menu style means no buttons, so the gradient can be read up to the last column of
  // the bar.
  HWND h = Show("", WS_POPUP | WS_CAPTION);
  const FrameLayout f = Layout(h);
  const COLORREF from = GetSysColor(COLOR_ACTIVECAPTION), to = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  EXPECT_EQ(WindowPixel(h, f.caption.Left, f.caption.Top + 5), from);
  // Right is exclusive, so the last column is Right - 1. It may fall slightly short of the end
  // colour, hence the tolerance.
  const COLORREF last = WindowPixel(h, f.caption.Right - 1, f.caption.Top + 5);
  for (auto channel : {GetRValue, GetGValue, GetBValue})
    EXPECT_NEAR(channel(last), channel(to), 2) << std::hex << last;
  // Halfway along, the blue channel should be near the mean of both ends, which a bar that jumps
  // from one colour to the other would miss.
  const COLORREF middle = WindowPixel(h, f.caption.Left + f.caption.Width() / 2, f.caption.Top + 5);
  EXPECT_NEAR(GetBValue(middle), (GetBValue(from) + GetBValue(to)) / 2, 3) << std::hex << middle;
}

TEST_F(NonClientPaintTest, CaptionTextUsesTheCaptionFontsAndStopsBeforeTheButtons) {
  SetGradient(false);
  const COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
  // The caption font is bold, the tool window's small caption font is not: the same title is wider.
  HWND normal = Show("MMMMMM", WS_POPUP | WS_CAPTION | WS_SYSMENU);
  HWND tool = Show("MMMMMM", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW);
  // Each window is activated before it is measured, because an inactive title is drawn in another
  // colour and RightmostOf would not find it.
  SetActiveWindow(normal);
  Pump();
  const int boldRight = RightmostOf(normal, BeforeButtons(Layout(normal)), text);
  SetActiveWindow(tool);
  Pump();
  const int plainRight = RightmostOf(tool, BeforeButtons(Layout(tool)), text);
  // RightmostOf gives -1 when it finds no text, and then the comparison below would pass without
  // proving anything.
  ASSERT_GT(plainRight, 0);
  EXPECT_GT(boldRight, plainRight + 3);
  // A title longer than the bar is clipped two pixels before the leftmost button.
  HWND longTitle = Show("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", WS_OVERLAPPEDWINDOW);
  const FrameLayout f = Layout(longTitle);
  // The clip edge is exclusive: with the button at 160 the text may use columns up to 157, since
  // 160 - 2 = 158 is the first one cut off.
  EXPECT_EQ(RightmostOf(longTitle, BeforeButtons(f), text),
            f.minButton.Left - 3);
}

TEST_F(NonClientPaintTest, CaptionButtonsAreFrameControlsInTheirState) {
  WNDCLASSEXA noClose{};
  noClose.cbSize = sizeof noClose;
  // CS_NOCLOSE belongs to the class, not to the window, so this case needs a class of its own.
  noClose.style = CS_NOCLOSE;
  noClose.lpfnWndProc = LogProc;
  noClose.lpszClassName = "NoCloseWindow";
  RegisterClassExA(&noClose);
  struct Case {
    const char* name;
    DWORD style;
    const char* cls;
    UINT close, max, min;   // DrawFrameControl states of the three buttons
  } cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW, nullptr, DFCS_CAPTIONCLOSE, DFCS_CAPTIONMAX, DFCS_CAPTIONMIN},
      {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, nullptr, DFCS_CAPTIONCLOSE, DFCS_CAPTIONRESTORE,
       DFCS_CAPTIONMIN},
      {"no max box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, nullptr, DFCS_CAPTIONCLOSE,
       DFCS_CAPTIONMAX | DFCS_INACTIVE, DFCS_CAPTIONMIN},
      {"CS_NOCLOSE", WS_OVERLAPPEDWINDOW, "NoCloseWindow", DFCS_CAPTIONCLOSE | DFCS_INACTIVE, DFCS_CAPTIONMAX,
       DFCS_CAPTIONMIN},
  };
  for (const Case& c : cases) {
    HWND h = Show("t", c.style, 0, c.cls);
    // Taken anew for each window, since the maximised one has another size and its buttons lie
    // elsewhere.
    const FrameLayout f = Layout(h);
    EXPECT_TRUE(ShowsFrameControl(h, f.closeButton, DFC_CAPTION, c.close)) << c.name;
    EXPECT_TRUE(ShowsFrameControl(h, f.maxButton, DFC_CAPTION, c.max)) << c.name;
    EXPECT_TRUE(ShowsFrameControl(h, f.minButton, DFC_CAPTION, c.min)) << c.name;
    DestroyWindow(h);
  }
  // Possible only because the loop destroyed its window of this class: a class with living windows
  // cannot be unregistered.
  UnregisterClassA("NoCloseWindow", nullptr);
}

// Whether the close button looked pushed when the button-up message was taken from the queue.
bool g_pushedAtRelease = false;
// The hook procedure gets no context argument, so the test names the window to look at here.
HWND g_tracked = nullptr;

LRESULT NotePushedAtRelease(int code, WPARAM wParam, LPARAM lParam) {
  // The hook runs as the message is taken from the queue, before the release is acted on, so the
  // button still looks as the last mouse move left it. Other messages leave the flag alone.
  if (reinterpret_cast<const MSG*>(lParam)->message == WM_LBUTTONUP)
    g_pushedAtRelease =
        ShowsFrameControl(g_tracked, Layout(g_tracked).closeButton, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(NonClientPaintTest, CloseButtonLooksPushedWhileTheMouseHoldsItOverIt) {
  struct Case {
    const char* name;
    int releaseDx;   // from the button's centre
    bool pushedAtRelease;
    bool closes;
  } cases[] = {{"released over it", 0, true, true}, {"dragged off", -60, false, false}};
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, NotePushedAtRelease, nullptr, GetCurrentThreadId());
  for (const Case& c : cases) {
    g_tracked = Show("t", WS_OVERLAPPEDWINDOW);
    int closes = 0;
    MessageLog::Instance().handler = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT&) {
      // The system uses the low four bits of wParam for itself, so they are masked off before the
      // comparison with SC_CLOSE.
      closes += m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE;
      // Swallows the command, so that the window survives the click and its button can still be
      // checked afterwards.
      return m == WM_SYSCOMMAND;
    };
    TRect window;
    GetWindowRect(g_tracked, &window);
    const TRect button = Layout(g_tracked).closeButton;
    // Input is injected in screen coordinates while the layout is relative to the window, so the
    // window's corner is added.
    const int x = window.Left + (button.Left + button.Right) / 2, y = window.Top + (button.Top + button.Bottom) / 2;
    InjectMouseMove(x, y);
    InjectMouseButton(MouseButton::Left, true);
    // With -60 the pointer leaves the button to the left while still held down. With 0 it stays on
    // the centre.
    InjectMouseMove(x + c.releaseDx, y);
    InjectMouseButton(MouseButton::Left, false);
    Pump();
    EXPECT_EQ(g_pushedAtRelease, c.pushedAtRelease) << c.name;
    EXPECT_EQ(closes, int(c.closes)) << c.name;
    // Either way the button must be drawn up again once the mouse is released.
    EXPECT_TRUE(ShowsFrameControl(g_tracked, button, DFC_CAPTION, DFCS_CAPTIONCLOSE)) << c.name;
    // The handler refers to `closes`, which ends with this pass of the loop, so it is taken out
    // before destroying the window sends more messages.
    MessageLog::Instance().handler = nullptr;
    DestroyWindow(g_tracked);
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(NonClientPaintTest, ScrollArrowsAreFrameControlsAndShowDisabledArrows) {
  HWND h = Show("", WS_POPUP | WS_VSCROLL | WS_HSCROLL);
  // A range of 0 to 100 with a page of 10 leaves room to scroll, up to position 91, so any
  // disabled arrow comes from the EnableScrollBar calls below.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  SetScrollInfo(h, SB_HORZ, &si, TRUE);
  // For a vertical bar this flag means the up arrow. ESB_DISABLE_RTDN on the horizontal bar means
  // the right one, which leaves one working arrow on each bar.
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_LTUP);
  EnableScrollBar(h, SB_HORZ, ESB_DISABLE_RTDN);
  Pump();
  const FrameLayout f = Layout(h);
  // The length of an arrow along its bar: a height for the vertical bar, a width for the
  // horizontal one.
  const int a = GetSystemMetrics(SM_CYVSCROLL);
  const int b = GetSystemMetrics(SM_CXHSCROLL);
  struct Case {
    TRect r;
    UINT state;
  } cases[] = {
      {Rect(f.vScroll.Left, f.vScroll.Top, f.vScroll.Right, f.vScroll.Top + a), DFCS_SCROLLUP | DFCS_INACTIVE},
      {Rect(f.vScroll.Left, f.vScroll.Bottom - a, f.vScroll.Right, f.vScroll.Bottom), DFCS_SCROLLDOWN},
      {Rect(f.hScroll.Left, f.hScroll.Top, f.hScroll.Left + b, f.hScroll.Bottom), DFCS_SCROLLLEFT},
      {Rect(f.hScroll.Right - b, f.hScroll.Top, f.hScroll.Right, f.hScroll.Bottom), DFCS_SCROLLRIGHT | DFCS_INACTIVE},
  };
  for (const Case& c : cases) EXPECT_TRUE(ShowsFrameControl(h, c.r, DFC_SCROLL, c.state)) << std::hex << c.state;
}

TEST_F(NonClientPaintTest, DrawCaptionPaintsABarWithTheWindowTextIntoAnyContext) {
  // The window has no caption of its own: DrawCaption takes only its text, while the flags choose
  // the colours.
  HWND h = Show("WWWW", WS_POPUP);
  HDC dc = CreateCompatibleDC(nullptr);
  // Four rows taller than the bar, so painting below the rectangle would show.
  HBITMAP bitmap = CreateBitmap(80, 20, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const TRect bar = Rect(0, 0, 80, 16);
  struct Case {
    UINT flags;
    COLORREF left, right;
    bool text;
  };
  const COLORREF active = GetSysColor(COLOR_ACTIVECAPTION), inactive = GetSysColor(COLOR_INACTIVECAPTION);
  for (const Case& c : {Case{DC_ACTIVE, active, active, false}, Case{0, inactive, inactive, false},
                        Case{DC_ACTIVE | DC_GRADIENT, active, GetSysColor(COLOR_GRADIENTACTIVECAPTION), false},
                        Case{DC_ACTIVE | DC_SMALLCAP | DC_TEXT, active, active, true}}) {
    EXPECT_TRUE(DrawCaption(h, dc, &bar, c.flags));
    EXPECT_EQ(GetPixel(dc, 0, 0), c.left) << std::hex << c.flags;
    // Column 79 is the last of the bar. A gradient only comes close to its end colour there, so a
    // difference of 3 is allowed.
    for (auto channel : {GetRValue, GetGValue, GetBValue})
      EXPECT_NEAR(channel(GetPixel(dc, 79, 0)), channel(c.right), 3) << std::hex << c.flags;
    int textPixels = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 40; ++x) textPixels += GetPixel(dc, x, y) == GetSysColor(COLOR_CAPTIONTEXT);
    // Title pixels must appear with DC_TEXT and be absent without it.
    EXPECT_EQ(textPixels > 0, c.text) << std::hex << c.flags;
    EXPECT_NE(GetPixel(dc, 0, 17), active);   // nothing below the rectangle
  }
  // A missing rectangle makes the call fail.
  EXPECT_FALSE(DrawCaption(h, dc, nullptr, DC_ACTIVE));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace usertest
