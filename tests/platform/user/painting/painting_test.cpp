// Update regions, WM_PAINT coalescing, BeginPaint's rectangle and clip, WM_SETREDRAW, WM_PRINT.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/painting/desktop_overlay.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;
constexpr COLORREF kPaintRed = 0x0000FF, kPaintWhite = 0xFFFFFF;

// Paints red far past the window's edges through its own DC: what lands shows the DC's clipping.
void FillThroughOwnDc(HWND Window) {
  HDC dc = GetDC(Window);
  HBRUSH red = CreateSolidBrush(kPaintRed);
  const TRect all = Rect(-100, -100, 200, 200);
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(Window, dc);
}

class PaintingTest : public UserTest {
 protected:
  PaintingTest() {
    MessageLog::Instance().Ignore({WM_GETTEXT, WM_NCHITTEST, WM_SETCURSOR, WM_NCCALCSIZE, WM_GETMINMAXINFO});
    hwnd_ = CreateLogWindow("w", WS_POPUP | WS_VISIBLE, 50, 50, 100, 80, nullptr);
    Pump();
    Take();
    // Every WM_PAINT fills all it may touch with red and notes the paint rectangle.
    MessageLog::Instance().handler = [this](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
      if (m != WM_PAINT || !paintRed_) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      rcPaint_.push_back(ps.rcPaint);
      HBRUSH red = CreateSolidBrush(kPaintRed);
      const TRect all = Rect(-1000, -1000, 1000, 1000);
      FillRect(ps.hdc, &all, red);
      DeleteObject(red);
      EndPaint(h, &ps);
      return true;
    };
  }

  int CountPaints() {
    int paints = 0;
    for (const std::string& line : Take()) paints += line == "w WM_PAINT";
    return paints;
  }

  HWND hwnd_ = nullptr;
  bool paintRed_ = true;
  std::vector<TRect> rcPaint_;
};

TEST_F(PaintingTest, ShowingPaintsOnceWithEraseAndTheClassBrush) {
  paintRed_ = false;
  HWND other = CreateLogWindow("o", WS_POPUP, 0, 0, 30, 20, nullptr);
  ShowWindow(other, SW_SHOWNA);
  Take();
  Pump();
  EXPECT_EQ(Take(), (std::vector<std::string>{"o WM_PAINT", "o WM_NCPAINT", "o WM_ERASEBKGND"}));
  EXPECT_EQ(ClientPixel(other, 29, 19), GetSysColor(COLOR_WINDOW));
}

TEST_F(PaintingTest, TwoInvalidationsGiveOnePaintOfTheirBoundingBoxClippedToTheirUnion) {
  paintRed_ = false;
  Pump();
  paintRed_ = true;
  const TRect a = Rect(10, 10, 20, 20), b = Rect(40, 30, 50, 45);
  InvalidateRect(hwnd_, &a, FALSE);
  InvalidateRect(hwnd_, &b, FALSE);
  Pump();
  EXPECT_EQ(CountPaints(), 1);
  ASSERT_EQ(rcPaint_.size(), 1u);
  EXPECT_EQ(rcPaint_[0], Rect(10, 10, 50, 45));
  struct Probe {
    int x, y;
    COLORREF expected;
  } probes[] = {{10, 10, kPaintRed}, {19, 19, kPaintRed}, {40, 30, kPaintRed}, {49, 44, kPaintRed},
                {20, 20, kPaintWhite}, {30, 25, kPaintWhite}, {9, 10, kPaintWhite}, {50, 44, kPaintWhite}, {45, 20, kPaintWhite}};
  for (const Probe& p : probes) EXPECT_EQ(ClientPixel(hwnd_, p.x, p.y), p.expected) << p.x << "," << p.y;
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(PaintingTest, SetRedrawOffSuppressesPaintingUntilTurnedBackOn) {
  Pump();
  Take();
  SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(hwnd_, nullptr, TRUE);
  Pump();
  EXPECT_EQ(CountPaints(), 0);
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  InvalidateRect(hwnd_, nullptr, TRUE);
  Pump();
  EXPECT_EQ(CountPaints(), 1);
}

TEST_F(PaintingTest, ValidateAndUpdateWindow) {
  Pump();
  Take();
  const TRect a = Rect(0, 0, 30, 30);
  InvalidateRect(hwnd_, &a, FALSE);
  ValidateRect(hwnd_, nullptr);
  Pump();
  EXPECT_EQ(CountPaints(), 0);
  InvalidateRect(hwnd_, &a, FALSE);
  TRect update;
  EXPECT_TRUE(GetUpdateRect(hwnd_, &update, FALSE));
  EXPECT_EQ(update, a);
  UpdateWindow(hwnd_);   // paints at once, without the queue
  EXPECT_EQ(CountPaints(), 1);
  EXPECT_FALSE(GetUpdateRect(hwnd_, &update, FALSE));
}

// A locked window and its children paint nothing, queued or forced; unlocking paints them once.
// One window holds the lock at a time, and a destroyed one lets it go.
TEST_F(PaintingTest, LockWindowUpdateHoldsPaintingOfTheWindowAndItsChildrenUntilUnlocked) {
  HWND child = CreateLogWindow("c", WS_CHILD | WS_VISIBLE, 20, 10, 30, 20, hwnd_);
  HWND other = CreateLogWindow("o", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr);
  Pump();
  Take();
  ASSERT_TRUE(LockWindowUpdate(hwnd_));
  EXPECT_TRUE(LockWindowUpdate(hwnd_));
  EXPECT_FALSE(LockWindowUpdate(other));
  InvalidateRect(hwnd_, nullptr, FALSE);
  InvalidateRect(child, nullptr, FALSE);
  InvalidateRect(other, nullptr, FALSE);
  UpdateWindow(hwnd_);
  Pump();
  std::vector<std::string> painted;
  for (const std::string& line : Take())
    if (line.ends_with(" WM_PAINT")) painted.push_back(line);
  EXPECT_EQ(painted, (std::vector<std::string>{"o WM_PAINT"}));

  EXPECT_TRUE(LockWindowUpdate(nullptr));
  Pump();
  painted.clear();
  for (const std::string& line : Take())
    if (line.ends_with(" WM_PAINT")) painted.push_back(line);
  EXPECT_EQ(painted, (std::vector<std::string>{"w WM_PAINT", "c WM_PAINT"}));

  ASSERT_TRUE(LockWindowUpdate(child));
  DestroyWindow(child);
  EXPECT_TRUE(LockWindowUpdate(other));
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_FALSE(LockWindowUpdate(child));
}

TEST_F(PaintingTest, ADesktopDCForTheLockedScreenDrawsOnTheOverlayAndXorTwiceCleansIt) {
  const TPoint inside{25, 35}, outside{45, 35}, border{20, 30};
  HDC measuring = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE);
  PatBlt(measuring, 0, 0, 200, 200, WHITENESS);
  ReleaseDC(GetDesktopWindow(), measuring);
  EXPECT_EQ(DesktopOverlayPixel(inside), 0u);
  for (const COLORREF expected : {COLORREF(0xFFFFFF), COLORREF(0)}) {
    HDC overlay = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(overlay, nullptr);
    PatBlt(overlay, border.X, border.Y, 10, 10, DSTINVERT);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), overlay), 1);
    EXPECT_EQ(DesktopOverlayPixel(inside), expected);
    EXPECT_EQ(DesktopOverlayPixel(border), expected);
    EXPECT_EQ(DesktopOverlayPixel(outside), 0u);
  }
}

TEST_F(PaintingTest, TheOverlaysChangesAreReportedOnceAndMixIntoPixelsByXor) {
  TakeDesktopOverlayChange();   // what earlier drawing left to report
  EXPECT_EQ(TakeDesktopOverlayChange(), TRect{}) << "nothing was drawn since";
  const TRect box{40, 50, 50, 56};
  for (const bool drawn : {true, false}) {
    HDC overlay = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(overlay, nullptr);
    PatBlt(overlay, box.Left, box.Top, box.Width(), box.Height(), DSTINVERT);
    EXPECT_EQ(TakeDesktopOverlayChange(), box) << "while the DC is open";
    EXPECT_EQ(DesktopOverlayDrawn(), drawn);
    TSize size{};
    EXPECT_TRUE(GetTextExtentPoint32A(overlay, "Qq", 2, &size));
    EXPECT_EQ(TakeDesktopOverlayChange(), TRect{}) << "a DC kept open only to measure text";
    ReleaseDC(GetDesktopWindow(), overlay);
    EXPECT_EQ(TakeDesktopOverlayChange(), TRect{}) << "no change since the last look";
  }

  HDC overlay = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  PatBlt(overlay, box.Left, box.Top, 1, 1, DSTINVERT);
  // Two pixels from (39, 50): the first off the drawing, the second on it; alpha bytes stay.
  std::uint32_t pixels[2] = {0xFF102030, 0x00102030};
  XorDesktopOverlayInto(TRect{39, 50, 41, 51}, pixels, sizeof pixels);
  EXPECT_EQ(pixels[0], 0xFF102030u);
  EXPECT_EQ(pixels[1], 0x00EFDFCFu);
  const TRect pixel{box.Left, box.Top, box.Left + 1, box.Top + 1};
  EXPECT_EQ(TakeDesktopOverlayChange(), pixel);
  PatBlt(overlay, box.Left, box.Top, 1, 1, DSTINVERT);
  EXPECT_EQ(TakeDesktopOverlayChange(), pixel) << "drawn on again while the DC stays open";
  ReleaseDC(GetDesktopWindow(), overlay);
  EXPECT_EQ(TakeDesktopOverlayChange(), TRect{});
}

TEST_F(PaintingTest, ChildrenAreClippedAreasOfTheTopLevelSurface) {
  Pump();
  HWND child = CreateLogWindow("c", WS_CHILD | WS_VISIBLE, 20, 10, 30, 20, hwnd_);
  paintRed_ = false;
  Pump();
  // The child's own DC draws only inside the child.
  FillThroughOwnDc(child);
  EXPECT_EQ(ClientPixel(hwnd_, 20, 10), kPaintRed);
  EXPECT_EQ(ClientPixel(hwnd_, 49, 29), kPaintRed);
  EXPECT_EQ(ClientPixel(hwnd_, 19, 10), kPaintWhite);
  EXPECT_EQ(ClientPixel(hwnd_, 50, 29), kPaintWhite);
  EXPECT_EQ(ClientPixel(child, 0, 0), kPaintRed);
}

// What a child's DC may touch: its client area less the siblings above it (their window regions,
// not their rectangles), less its own children, cut by its parent.  A sibling far away changes
// nothing.  Probes are in the top-level window's client coordinates.
TEST_F(PaintingTest, ADcIsClippedBySiblingShapesAboveItsChildrenAndItsParent) {
  Pump();
  HWND below = CreateLogWindow("b", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 10, 10, 60, 40, hwnd_);
  HWND above = CreateLogWindow("a", WS_CHILD | WS_VISIBLE, 40, 30, 40, 30, hwnd_);
  CreateLogWindow("f", WS_CHILD | WS_VISIBLE, 85, 0, 10, 10, hwnd_);
  CreateLogWindow("i", WS_CHILD | WS_VISIBLE, 20, 5, 10, 10, below);        // inside below
  HWND edge = CreateLogWindow("e", WS_CHILD | WS_VISIBLE, -5, 30, 10, 10, below);   // half outside it
  SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowRgn(above, CreateRectRgn(0, 0, 20, 30), FALSE);   // above covers x 40..59 only
  paintRed_ = false;
  Pump();
  for (HWND target : {below, edge}) FillThroughOwnDc(target);
  struct Probe {
    int x, y;
    bool red;
  } probes[] = {{10, 10, true},  {69, 49, true},  {39, 49, true},  {60, 30, true},   // below, beside above's region
                {40, 30, false}, {59, 49, false},                                   // under above's region
                {30, 15, false}, {39, 24, false}, {40, 15, true},                   // its inner child
                {9, 10, false},  {70, 30, false}, {85, 0, false},                   // outside it
                {10, 40, true},  {14, 49, true},  {5, 40, false},  {9, 49, false}};  // edge, cut by below
  for (const Probe& p : probes)
    EXPECT_EQ(ClientPixel(hwnd_, p.x, p.y), p.red ? kPaintRed : kPaintWhite) << p.x << "," << p.y;
}

// A window's visible region is kept between contexts: each change that moves what covers it is
// seen by the next context.  `below` (WS_CLIPSIBLINGS) lies under `above`; every case takes a
// context first, so the kept region is the one from before the change.
TEST_F(PaintingTest, AKeptVisibleRegionFollowsEveryLayoutChange) {
  struct Case {
    const char* name;
    std::function<void(HWND below, HWND above, HWND other)> change;
    bool overlapRed;   // whether below's context reaches (45, 35), under above's old place
  } cases[] = {
      {"nothing", [](HWND, HWND, HWND) {}, false},
      {"above moved away",
       [](HWND, HWND a, HWND) { SetWindowPos(a, nullptr, 80, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true},
      {"above shrunk", [](HWND, HWND a, HWND) { SetWindowPos(a, nullptr, 0, 0, 2, 2, SWP_NOMOVE | SWP_NOZORDER); },
       true},
      {"above hidden", [](HWND, HWND a, HWND) { ShowWindow(a, SW_HIDE); }, true},
      {"above without redraw", [](HWND, HWND a, HWND) { SendMessageA(a, WM_SETREDRAW, FALSE, 0); }, true},
      {"above destroyed", [](HWND, HWND a, HWND) { DestroyWindow(a); }, true},
      {"above moved to the other parent", [](HWND, HWND a, HWND o) { SetParent(a, o); }, true},
      {"below raised", [](HWND b, HWND, HWND) { SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       true},
      {"below without sibling clipping",
       [](HWND b, HWND, HWND) {
         SetWindowLongPtrA(b, GWL_STYLE, GetWindowLongPtrA(b, GWL_STYLE) & ~LONG_PTR(WS_CLIPSIBLINGS));
       },
       true},
      {"above shaped away", [](HWND, HWND a, HWND) { SetWindowRgn(a, CreateRectRgn(20, 20, 30, 30), FALSE); }, true},
      {"below moved under above's corner",
       [](HWND b, HWND, HWND) { SetWindowPos(b, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND other = CreateLogWindow("o", WS_CHILD | WS_VISIBLE, 90, 70, 5, 5, hwnd_);
    HWND below = CreateLogWindow("b", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 60, 40, hwnd_);
    HWND above = CreateLogWindow("a", WS_CHILD | WS_VISIBLE, 40, 30, 30, 20, hwnd_);
    SetWindowPos(below, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    paintRed_ = false;
    Pump();
    ReleaseDC(below, GetDC(below));   // the region before the change is kept
    c.change(below, above, other);    // no paint in between, which would take a context anew
    HDC parent = GetDC(hwnd_);
    const TRect white = Rect(0, 0, 100, 80);
    FillRect(parent, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hwnd_, parent);
    FillThroughOwnDc(below);
    EXPECT_EQ(ClientPixel(hwnd_, 45, 35), c.overlapRed ? kPaintRed : kPaintWhite);
    for (HWND h : {above, below, other}) DestroyWindow(h);
  }
}

// Window contexts are reused from paint to paint: one taken after another was released starts
// as a new context does, on its own window, and the released handle no longer draws there.
TEST_F(PaintingTest, AWindowContextTakenAfterARelease) {
  Pump();
  HWND first = CreateLogWindow("c", WS_CHILD | WS_VISIBLE, 0, 0, 30, 20, hwnd_);
  HWND second = CreateLogWindow("d", WS_CHILD | WS_VISIBLE, 40, 0, 30, 20, hwnd_);
  paintRed_ = false;
  Pump();
  HDC dc = GetDC(first);
  HBRUSH red = CreateSolidBrush(kPaintRed);
  SelectObject(dc, red);
  DeleteObject(red);   // still selected: freed when the context lets it go
  SetBkColor(dc, kPaintRed);
  SaveDC(dc);
  IntersectClipRect(dc, 0, 0, 5, 5);
  SetViewportOrgEx(dc, 3, 3, nullptr);
  ReleaseDC(first, dc);
  EXPECT_EQ(GetObjectType(red), 0u);

  HDC again = GetDC(second);
  EXPECT_EQ(GetBkColor(again), kPaintWhite);
  EXPECT_EQ(GetCurrentObject(again, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(again, clip), 0);
  DeleteObject(clip);
  TPoint org{};
  GetViewportOrgEx(again, &org);
  EXPECT_EQ(org.X, 0);
  EXPECT_EQ(SaveDC(again), 1);
  const TRect all = Rect(-100, -100, 200, 200);
  FillRect(again, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(second, again);
  EXPECT_EQ(ClientPixel(hwnd_, 40, 0), 0u);
  EXPECT_EQ(ClientPixel(hwnd_, 29, 19), kPaintWhite);
  if (again == dc) {   // the handle was reused: released, it reaches no window
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(ClientPixel(hwnd_, 0, 0), kPaintWhite);
    EXPECT_EQ(ClientPixel(hwnd_, 69, 0), 0u);
  }
  // Released twice, the kept context is deleted: the next one is made anew and draws.
  ReleaseDC(second, again);
  HDC fresh = GetDC(first);
  ASSERT_NE(GetObjectType(fresh), 0u);
  FillRect(fresh, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(first, fresh);
  EXPECT_EQ(ClientPixel(hwnd_, 0, 0), 0u);
}

TEST_F(PaintingTest, TheDesktopsContextIsTheDisplayContextForMeasuring) {
  HDC dc = GetDCEx(GetDesktopWindow(), nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  TSize size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "Qq", 2, &size));
  EXPECT_GT(size.cy, 0);
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 1);
  dc = GetDC(GetDesktopWindow());
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 1);
}

TEST_F(PaintingTest, MovingAChildRepaintsWhereItWas) {
  Pump();
  HWND child = CreateLogWindow("c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd_);
  paintRed_ = false;
  Pump();
  Take();
  SetWindowPos(child, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
  const std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "w WM_PAINT"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "c WM_PAINT"), lines.end());
}

TEST_F(PaintingTest, PrintDrawsTheWindowIntoAnotherDc) {
  paintRed_ = false;
  Pump();
  // WM_PRINTCLIENT answered with red: the print lands in the target at the client's place.
  MessageLog::Instance().handler = [](HWND, UINT m, WPARAM wParam, LPARAM, LRESULT&) {
    if (m != WM_PRINTCLIENT) return false;
    HBRUSH red = CreateSolidBrush(kPaintRed);
    const TRect r = Rect(0, 0, 5, 5);
    FillRect(reinterpret_cast<HDC>(wParam), &r, red);
    DeleteObject(red);
    return true;
  };
  HWND target = CreateLogWindow("t", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50, nullptr);
  Pump();
  HDC dc = GetDC(target);
  SendMessageA(hwnd_, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ReleaseDC(target, dc);
  EXPECT_EQ(ClientPixel(target, 0, 0), kPaintRed);
  EXPECT_EQ(ClientPixel(target, 4, 4), kPaintRed);
  EXPECT_EQ(ClientPixel(target, 5, 5), kPaintWhite);
}

}  // namespace
}  // namespace usertest
