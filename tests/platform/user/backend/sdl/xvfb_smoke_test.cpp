// The system's windows on a real X display: an Xvfb server started for the test, the SDL backend
// chosen by InstallDisplayBackend, a screenshot of the root window taken with ImageMagick's
// `import` and probed pixel by pixel, a click injected with xdotool reaching a child window, and
// the mouse leaving the windows reported to a window that tracks it, keys typed with xdotool whose
// characters carry their scan codes, and the XOR outline drawn on the desktop overlay showing over
// the windows until it is drawn again.
// Skips only when Xvfb cannot start.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/image_codecs/image_format.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/user/backend/sdl/x_errors.h"
#include "platform/user/input/mouse_tracking.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/system/backend.h"
#include "platform/user/system/display_choice.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"
#include "tests/support/os/xvfb_server.h"

namespace usertest {
namespace {

using namespace user;

constexpr COLORREF kGreen = RGB(0, 160, 60), kBlue = RGB(20, 40, 220);

class XvfbSmokeTest : public UserTest {
 protected:
  void SetUp() override {
    if (xvfb_.Display().empty()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
    xvfb_.UseAsDisplay();
    const DisplayChoice choice = InstallDisplayBackend();
    ASSERT_EQ(choice.backend, "sdl") << choice.note;
  }
  void TearDown() override {
    MessageLog::Instance().handler = nullptr;
    for (HWND h : {popup_, top_})
      if (h) DestroyWindow(h);
    CurrentBackend().PumpEvents(0);
    SetBackend(nullptr);
    // Errors that come back while the display closes count too.
    std::vector<std::string> errors;
    for (const XProtocolError& error : TakeXProtocolErrors()) errors.push_back(error.Text());
    EXPECT_EQ(errors, std::vector<std::string>()) << "X protocol errors";
  }

  // Lets the display and the window layer work until `done` holds or a minute passes (what comes
  // in milliseconds on a quiet machine took seconds beside busy processors; only a failing wait
  // lasts the minute).
  static bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      CurrentBackend().PumpEvents(20);
      Pump();
    }
    return true;
  }

  // The whole screen as ImageMagick's `import` sees the X server's root window.
  gdi::DecodedImage Screenshot() const {
    const std::string path = ::testing::TempDir() + "xvfb_root_" + std::to_string(getpid()) + ".png";
    const std::string command = "import -display " + xvfb_.Display() + " -window root " + path;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    auto image = gdi::DecodeImage(bytes);
    EXPECT_TRUE(image) << image.message;
    return image.value;
  }

  // Each of the windows paints its whole update region in its colour.
  static void PaintSolid(std::vector<std::pair<HWND, COLORREF>> colours) {
    MessageLog::Instance().handler = [colours](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
      const auto own = std::find_if(colours.begin(), colours.end(), [h](const auto& c) { return c.first == h; });
      if (m != WM_PAINT || own == colours.end()) return false;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      HBRUSH brush = CreateSolidBrush(own->second);
      FillRect(ps.hdc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return true;
    };
  }

  static COLORREF At(const gdi::DecodedImage& image, int x, int y) {
    const std::uint32_t p = image.Pixel(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  Xvfb xvfb_;
  HWND top_ = nullptr, child_ = nullptr, popup_ = nullptr;
};

TEST_F(XvfbSmokeTest, WindowsShowOnTheScreenAndTheMouseReachesTheChild) {
  // A framed top-level window at (50, 40) with a green child, and a blue popup it owns.
  top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 320, 220, nullptr);
  child_ = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 20, 30, 120, 70, top_);
  popup_ = CreateLogWindow("popup", WS_POPUP | WS_VISIBLE, 450, 300, 100, 60, top_);
  PaintSolid({{child_, kGreen}, {popup_, kBlue}});
  Pump();

  TRect child;
  GetWindowRect(child_, &child);
  const gdi::DecodedImage screen = Screenshot();
  ASSERT_EQ(screen.width, 800);
  struct Probe {
    const char* what;
    int x, y;
    COLORREF expected;
  } probes[] = {
      {"child corner", child.Left, child.Top, kGreen},
      {"child centre", child.Left + 60, child.Top + 35, kGreen},
      {"popup", 500, 330, kBlue},
      {"popup corner", 549, 359, kBlue},
      {"client beside the child", child.Right + 20, child.Top + 10, RGB(255, 255, 255)},
      {"outside every window", 700, 100, RGB(0, 0, 0)},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(screen, p.x, p.y), p.expected) << p.what;
  // The frame and caption on the screen are the pixels the window layer painted.
  for (const TPoint p : {TPoint{0, 0}, TPoint{10, 10}, TPoint{160, 12}, TPoint{300, 10}, TPoint{2, 100}})
    EXPECT_EQ(At(screen, 50 + p.X, 40 + p.Y), WindowPixel(top_, p.X, p.Y)) << p.X << "," << p.Y;

  // A real X click in the child, as a person would make it.
  Take();
  const std::string click = "xdotool mousemove --sync " + std::to_string(child.Left + 30) + " " +
                            std::to_string(child.Top + 20) + " click 1";
  setenv("DISPLAY", xvfb_.Display().c_str(), 1);
  ASSERT_EQ(std::system(click.c_str()), 0) << click;
  std::vector<std::string> clicks;
  const bool arrived = RunUntil([&] {
    for (const std::string& line : Take())
      if (line.rfind("child WM_LBUTTON", 0) == 0) clicks.push_back(line);
    return clicks.size() >= 2;
  });
  ASSERT_TRUE(arrived) << "the click did not arrive";
  EXPECT_EQ(clicks, (std::vector<std::string>{"child WM_LBUTTONDOWN 30,20 keys=0x1", "child WM_LBUTTONUP 30,20 keys=0x0"}));

  // Leaving every window: X sends no motion outside them, yet the tracking child hears of it.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, child_, 0};
  ASSERT_TRUE(TrackMouseEvent(&track));
  ASSERT_EQ(std::system(("xdotool mousemove --sync 700 100")), 0);
  bool left = false;
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& line : Take()) left |= line == "child WM_MOUSELEAVE";
    return left;
  })) << "no WM_MOUSELEAVE";
}

// Keys typed with xdotool come as SDL's text input; their characters carry the key data of their
// press: the keypad's decimal key (Num Lock on) its scan code 0x53, the main keyboard's period
// 0x34, so that a window telling them apart by the key data (bit 22 is set by 0x53 only) works on
// a real display as on the headless one.
TEST_F(XvfbSmokeTest, CharactersOfTextInputCarryTheirKeysScanCodes) {
  top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 320, 220, nullptr);
  Pump();
  std::vector<LPARAM> points;
  MessageLog::Instance().handler = [&](HWND h, UINT m, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (h == top_ && m == WM_CHAR && wParam == '.') points.push_back(lParam);
    return false;
  };
  TPoint inside{20, 20};
  ClientToScreen(top_, &inside);
  setenv("DISPLAY", xvfb_.Display().c_str(), 1);
  // Num Lock goes on before the window has the keyboard: SDL reads the lock from the X server when
  // the focus arrives, and a lock key pressed while it arrives may be counted twice.
  ASSERT_EQ(std::system("xdotool key Num_Lock"), 0);
  const std::string click =
      "xdotool mousemove --sync " + std::to_string(inside.X) + " " + std::to_string(inside.Y) + " click 1";
  ASSERT_EQ(std::system(click.c_str()), 0) << click;
  ASSERT_EQ(std::system("xdotool key --delay 20 KP_Decimal period"), 0);
  ASSERT_TRUE(RunUntil([&] { return points.size() >= 2; })) << points.size() << " characters arrived";
  EXPECT_EQ(points, (std::vector<LPARAM>{0x530001, 0x340001}));
  EXPECT_NE(points[0] & (LPARAM(1) << 22), 0);
  EXPECT_EQ(points[1] & (LPARAM(1) << 22), 0);
}

TEST_F(XvfbSmokeTest, AnOutlineOnTheDesktopOverlayShowsInvertedOverTheWindowsUntilDrawnAgain) {
  top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 320, 220, nullptr);
  Pump();
  TPoint origin{0, 0};
  ClientToScreen(top_, &origin);
  // A 3-pixel frame across the client area, inverted as a window being moved outlines itself.
  const TRect frame{origin.X + 20, origin.Y + 20, origin.X + 220, origin.Y + 120};
  const auto invertFrame = [&] {
    HDC dc = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(dc, nullptr);
    PatBlt(dc, frame.Left, frame.Top, frame.Width(), 3, DSTINVERT);
    PatBlt(dc, frame.Left, frame.Bottom - 3, frame.Width(), 3, DSTINVERT);
    PatBlt(dc, frame.Left, frame.Top + 3, 3, frame.Height() - 6, DSTINVERT);
    PatBlt(dc, frame.Right - 3, frame.Top + 3, 3, frame.Height() - 6, DSTINVERT);
    ReleaseDC(GetDesktopWindow(), dc);
    CurrentBackend().PumpEvents(0);
  };
  struct Probe {
    const char* what;
    int x, y;
    bool onFrame;
  } probes[] = {
      {"top edge", int(frame.Left) + 50, int(frame.Top) + 1, true},
      {"left edge", int(frame.Left), int(frame.Top) + 50, true},
      {"bottom right corner", int(frame.Right) - 1, int(frame.Bottom) - 1, true},
      {"inside", int(frame.Left) + 50, int(frame.Top) + 50, false},
      {"just outside", int(frame.Right), int(frame.Top) + 50, false},
  };
  // The window's own pixel under a screen point (the window stands at (50, 40)).
  const auto painted = [&](const Probe& p) { return WindowPixel(top_, p.x - 50, p.y - 40); };
  invertFrame();
  const gdi::DecodedImage outlined = Screenshot();
  for (const Probe& p : probes)
    EXPECT_EQ(At(outlined, p.x, p.y), p.onFrame ? (~painted(p) & 0xFFFFFF) : painted(p)) << p.what;
  invertFrame();
  const gdi::DecodedImage cleaned = Screenshot();
  for (const Probe& p : probes) EXPECT_EQ(At(cleaned, p.x, p.y), painted(p)) << p.what << " after the second drawing";
}

// SC_MINIMIZE leaves the window layer's minimised state as it was (IsIconic, the small rectangle
// far off the screen) while the display keeps the window at its place, asked to iconify it; with
// no window manager to do so, the program's own SC_RESTORE, or a click on the window, brings it
// back at its rectangle with its pixels.  Before, the display moved it to -32000,-32000 and
// nothing brought it back.
TEST_F(XvfbSmokeTest, AMinimisedWindowComesBackAtItsRectangle) {
  top_ = CreateLogWindow("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 320, 220, nullptr);
  child_ = CreateLogWindow("child", WS_CHILD | WS_VISIBLE, 20, 30, 120, 70, top_);
  PaintSolid({{child_, kGreen}});
  Pump();
  TRect normal, child;
  GetWindowRect(top_, &normal);
  GetWindowRect(child_, &child);
  setenv("DISPLAY", xvfb_.Display().c_str(), 1);
  const std::string clickChild =
      "xdotool mousemove --sync " + std::to_string(child.Left + 30) + " " + std::to_string(child.Top + 20) + " click 1";
  const struct {
    const char* restoredBy;
    std::function<void()> restore;
  } cases[] = {
      {"SC_RESTORE", [this] { SendMessageA(top_, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"a click on the window", [&] { ASSERT_EQ(std::system(clickChild.c_str()), 0) << clickChild; }},
  };
  for (const auto& c : cases) {
    SendMessageA(top_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    CurrentBackend().PumpEvents(0);
    TRect iconic;
    GetWindowRect(top_, &iconic);
    EXPECT_TRUE(IsIconic(top_)) << c.restoredBy;
    EXPECT_EQ(iconic.Left, -32000) << c.restoredBy;
    EXPECT_EQ(At(Screenshot(), child.Left + 60, child.Top + 35), kGreen) << c.restoredBy << ": moved off the screen";
    c.restore();
    ASSERT_TRUE(RunUntil([&] { return !IsIconic(top_); })) << c.restoredBy << ": not restored";
    TRect restored;
    GetWindowRect(top_, &restored);
    EXPECT_EQ(restored, normal) << c.restoredBy;
    Pump();
    const gdi::DecodedImage screen = Screenshot();
    EXPECT_EQ(At(screen, child.Left + 60, child.Top + 35), kGreen) << c.restoredBy;
    EXPECT_EQ(At(screen, normal.Left + 160, normal.Top + 12), WindowPixel(top_, 160, 12)) << c.restoredBy << ": caption";
  }
}

}  // namespace
}  // namespace usertest
