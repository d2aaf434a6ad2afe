// Window regions, 8-bit and wide windows, the caret, cursors by hit zone, broadcasts.
#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/user/input/caret.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;
using Lines = std::vector<std::string>;
// Exercises what sets kinds of windows apart: shaped, 8-bit or wide, with a caret, top-level or
// owned, and layered. The tests create log windows, act on them through the API, pump the queue
// where painting or input is pending, and compare pixels, stored attributes or the lines returned
// by Take. Layered windows are checked in two ways, by blending single pixels through ComposePixel
// and by copying a memory bitmap through UpdateLayeredWindow. Colours are COLORREF values, so
// 0x0000FF is red.
constexpr COLORREF kKindRed = 0x0000FF, kKindWhite = 0xFFFFFF;

class WindowKindsTest : public UserTest {};

TEST_F(WindowKindsTest, ChildWithEllipticRegionNeitherPaintsNorIsHitOutsideIt) {
  HWND form = CreateLogWindow("form", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr);
  // Created without WS_VISIBLE, so the region is in place before the first paint.
  HWND oval = CreateLogWindow("oval", WS_CHILD, 50, 50, 100, 60, form);
  SetWindowRgn(oval, CreateEllipticRgn(0, 0, 100, 60), FALSE);
  // Returns true just for the child's WM_PAINT, which it handles in full; BeginPaint and EndPaint
  // must both run there, or the area would stay invalid.
  MessageLog::Instance().handler = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (h != oval || m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    HBRUSH red = CreateSolidBrush(kKindRed);
    // Reaches 50 pixels beyond the child's left and top, so an unclipped fill would colour the
    // form too.
    const TRect all = Rect(-50, -50, 200, 200);
    FillRect(ps.hdc, &all, red);
    DeleteObject(red);
    EndPaint(h, &ps);
    return true;
  };
  ShowWindow(oval, SW_SHOW);
  Pump();
  EXPECT_EQ(ClientPixel(form, 100, 80), kKindRed);    // the centre
  EXPECT_EQ(ClientPixel(form, 51, 51), kKindWhite);   // a corner of the rectangle, outside the ellipse
  EXPECT_EQ(ClientPixel(form, 148, 108), kKindWhite);
  // Leaves the button presses as the lines of interest, so the log shows which window each click
  // reached.
  MessageLog::Instance().Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_PAINT, WM_ERASEBKGND, WM_NCPAINT,
                                 WM_LBUTTONUP});
  Take();
  Click(form, 51, 51);
  Click(form, 100, 80);
  Pump();
  // The child's point is relative to its own corner at 50,50: 100,80 becomes 50,30. The key state
  // 0x1 is the left button.
  EXPECT_EQ(Take(), (Lines{"form WM_LBUTTONDOWN 51,51 keys=0x1", "oval WM_LBUTTONDOWN 50,30 keys=0x1"}));
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(oval, copy), 3);   // COMPLEXREGION
  EXPECT_TRUE(PtInRegion(copy, 50, 30));
  // Inside the bounding rectangle but outside the curve, so the copy holds the shape and not just
  // its box.
  EXPECT_FALSE(PtInRegion(copy, 1, 1));
  DeleteObject(copy);
  EXPECT_EQ(GetWindowRgn(form, copy), 0);
}

// A wide procedure that records the text it receives as UTF-16.
std::u16string wideText, wideChars;
WNDPROC ansiProc = nullptr;
// Reads lParam as UTF-16, so the test fails if an A call's text arrives unconverted. Forwarding
// through CallWindowProcW lets the 8-bit procedure behind the handle receive the text in its own
// form.
LRESULT WideProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) wideText = reinterpret_cast<const char16_t*>(lParam);
  if (message == WM_CHAR) wideChars.push_back(char16_t(wParam));
  return CallWindowProcW(ansiProc, hwnd, message, wParam, lParam);
}

TEST_F(WindowKindsTest, WideProcedureSubclassingAnAnsiWindowGetsUtf16AndTheTextReadsBackInCp874) {
  // The recorders are globals, so text from an earlier run must go first.
  wideText.clear();
  wideChars.clear();
  HWND w = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr);
  EXPECT_FALSE(IsWindowUnicode(w));
  ansiProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WideProc)));
  EXPECT_NE(ansiProc, LogProc);   // a procedure handle, not the 8-bit procedure itself
  EXPECT_TRUE(IsWindowUnicode(w));
  // Seven Thai letters, one byte each in CP874, which become seven UTF-16 units in the wide
  // procedure.
  const std::string thai("ภาษาไทย"_cp874);
  SetWindowTextA(w, thai.c_str());
  EXPECT_EQ(wideText, u"ภาษาไทย");
  char back[32];
  GetWindowTextA(w, back, sizeof back);
  EXPECT_EQ(std::string(back), thai);
  SetFocus(w);
  TypeText(u"กข");
  Pump();
  // An A call with the single byte 0xA4 must be widened to U+0E04, just as the typed letters
  // arrived in UTF-16.
  SendMessageA(w, WM_CHAR, static_cast<unsigned char>("ค"_cp874[0]), 1);
  EXPECT_EQ(wideChars, u"กขค");
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ansiProc));
  EXPECT_FALSE(IsWindowUnicode(w));
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(LogProc));
}

TEST_F(WindowKindsTest, CaretBlinksOnTheTestClock) {
  HWND w = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr);
  // Paints the window first, so that white is the background the caret pixels are compared with.
  Pump();
  CreateCaret(w, nullptr, 2, 10);
  SetCaretPos(5, 5);
  EXPECT_FALSE(CaretDrawn());
  ShowCaret(w);
  EXPECT_TRUE(CaretDrawn());
  EXPECT_NE(ClientPixel(w, 5, 5), kKindWhite);   // inverted
  struct Step {
    UInt64 advance;
    // Advances add up: 529 leaves the caret on, one more reaches the 530 ms toggle, and each
    // further 530 toggles it again.
    bool drawn;
  } steps[] = {{529, true}, {1, false}, {530, true}, {530, false}};
  for (const Step& s : steps) {
    clock_.Advance(s.advance);
    Pump();
    EXPECT_EQ(CaretDrawn(), s.drawn) << s.advance;
    // The far corner of the 2 by 10 caret at 5,5: x 5+2-1, y 5+10-1. Checking it proves the full
    // size is drawn and erased.
    EXPECT_EQ(ClientPixel(w, 6, 14) == kKindWhite, !s.drawn);
  }
  HideCaret(w);
  clock_.Advance(2000);
  Pump();
  EXPECT_FALSE(CaretDrawn());
  EXPECT_EQ(ClientPixel(w, 5, 5), kKindWhite);
  DestroyCaret();
}

TEST_F(WindowKindsTest, BroadcastsReachEveryTopLevelWindowWithoutOwner) {
  HWND a = CreateLogWindow("a", WS_POPUP, 0, 0, 10, 10, nullptr);
  CreateLogWindow("owned", WS_POPUP, 0, 0, 10, 10, a);
  // A child of a is not top-level, and the window before it has an owner, so neither may appear in
  // the log.
  CreateLogWindow("child", WS_CHILD, 0, 0, 10, 10, a);
  CreateLogWindow("b", WS_POPUP, 0, 0, 10, 10, nullptr);
  // Drops the creation messages; SendMessageA delivers at once, so no pump is needed before the
  // next Take.
  Take();
  for (UINT message : {WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_THEMECHANGED, WM_DISPLAYCHANGE})
    SendMessageA(HWND_BROADCAST, message, 0, 0);
  EXPECT_EQ(Take(), (Lines{"b WM_SYSCOLORCHANGE", "a WM_SYSCOLORCHANGE", "b WM_SETTINGCHANGE", "a WM_SETTINGCHANGE",
                           "b WM_THEMECHANGED", "a WM_THEMECHANGED", "b WM_DISPLAYCHANGE", "a WM_DISPLAYCHANGE"}));
}

TEST_F(WindowKindsTest, LayeredWindowsComposeWithColourKeyAndConstantAlpha) {
  HWND plain = CreateLogWindow("plain", WS_POPUP, 0, 0, 10, 10, nullptr);
  // Attributes are refused without WS_EX_LAYERED.
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
  HWND w = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_LAYERED);
  // With both flags, a pixel of the key colour is fully transparent, and other pixels are mixed at
  // 102/255, two fifths.
  ASSERT_TRUE(SetLayeredWindowAttributes(w, kKindRed, 102, LWA_ALPHA | LWA_COLORKEY));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
  EXPECT_EQ(key, kKindRed);
  EXPECT_EQ(alpha, 102);
  EXPECT_EQ(flags, LWA_ALPHA | LWA_COLORKEY);
  struct Case {
    COLORREF pixel, behind, expected;
  } cases[] = {{kKindRed, 0x123456, 0x123456},                  // the key shows what is behind
               {0xFFFFFF, 0x000000, 0x666666},               // 255 * 102 / 255 = 102
               {0x000000, 0xFFFFFF, 0x999999},               // 255 * 153 / 255 = 153
               {0x0A141E, 0x0A141E, 0x0A141E}};
  for (const Case& c : cases) EXPECT_EQ(ComposePixel(w, c.pixel, c.behind), c.expected) << std::hex << c.pixel;
  // A window that is not layered hides what is behind it, whatever the colour.
  EXPECT_EQ(ComposePixel(plain, 0x010203, 0xFFFFFF), 0x010203u);
}

TEST_F(WindowKindsTest, UpdateLayeredWindowCopiesTheSourceAndPlacesTheWindow) {
  HWND w = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_LAYERED);
  Pump();
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(20, 20, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH red = CreateSolidBrush(kKindRed);
  // The right half of the 20 by 20 bitmap, x 10 to 19, becomes red.
  const TRect right = Rect(10, 0, 20, 20);
  FillRect(memory, &right, red);
  // The window goes to 300,200 on the screen and takes its pixels from x 5 of the source, so the
  // edge of the red falls at window x 5.
  const TPoint at{300, 200}, from{5, 0};
  const TSize size{10, 10};
  // The third field is the constant alpha; the last is zero, so the bitmap's own alpha bytes are
  // not used.
  const BLENDFUNCTION blend{0, 0, 128, 0};
  ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, &at, &size, memory, &from, 0, &blend, ULW_ALPHA));
  TRect r;
  GetWindowRect(w, &r);
  // Bounds takes a width and height where Rect takes right and bottom, so this is 300,200 to
  // 310,210.
  EXPECT_EQ(r, Bounds(300, 200, 10, 10));
  EXPECT_EQ(WindowPixel(w, 4, 4), 0x000000u);   // source x 9: outside the red half
  // Full red in spite of alpha 128: the window keeps the source pixels unmixed, and the alpha is
  // stored beside them.
  EXPECT_EQ(WindowPixel(w, 5, 4), kKindRed);        // source x 10
  BYTE alpha = 0;
  GetLayeredWindowAttributes(w, nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 128);
  // A bitmap must be out of the device context before it is deleted, so the old one is selected
  // back first.
  SelectObject(memory, old);
  DeleteObject(red);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace
}  // namespace usertest
