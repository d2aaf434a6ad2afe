// Cursors by hit zone, system parameters with their change broadcast, the non-client metrics,
// system colours, the monitor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/fonts/font_types.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

using namespace user;

// The tests change parameters, colours and the cursor clip for the whole process; the destructor
// puts them back so that the next test starts from the defaults.
class SystemSettingsTest : public UserTest {
 protected:
  ~SystemSettingsTest() override {
    ResetSystemParameters();
    gdi::ResetSysColors();
    ClipCursor(nullptr);
  }
};

TEST_F(SystemSettingsTest, SetCursorPicksTheShapeOfTheHitZone) {
  HWND w = CreateLogWindow("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150, nullptr);
  HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
  SetClassLongPtrA(w, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(beam));
  Pump();
  // The window covers x 100 to 299 and y 100 to 249, so (299, 249) is its last pixel and hits the
  // bottom right corner. Only the client point (150, 150) shows the class cursor; (150, 110) lies
  // in the caption and gets the arrow.
  struct Case {
    int x, y;   // screen
    const char* shape;
  } cases[] = {{150, 150, IDC_IBEAM}, {100, 150, IDC_SIZEWE}, {150, 100, IDC_SIZENS},
               {299, 249, IDC_SIZENWSE}, {299, 100, IDC_SIZENESW}, {150, 110, IDC_ARROW}};
  for (const Case& c : cases) {
    // Without this, a shape left by the previous case could pass for the result of this move.
    SetCursor(nullptr);
    InjectMouseMove(c.x, c.y);
    Pump();
    // The IDC_ names are small integers in pointer form, so the cast gives back the number to
    // compare.
    EXPECT_EQ(StandardCursorId(GetCursor()), int(reinterpret_cast<std::uintptr_t>(c.shape))) << c.x << "," << c.y;
  }
  // With no module only the integer names of standard shapes are known; a text name finds nothing.
  EXPECT_EQ(LoadCursorA(nullptr, "ARROW"), nullptr);
}

// The right and bottom edges are exclusive: x 50 is pulled back to 19, and y 5 is raised to the
// top edge, 10.
TEST_F(SystemSettingsTest, ClipCursorKeepsMovesInside) {
  const TRect box = Rect(10, 10, 20, 20);
  ClipCursor(&box);
  InjectMouseMove(50, 5);
  TPoint p;
  GetCursorPos(&p);
  EXPECT_EQ(p, Point(19, 10));
}

TEST_F(SystemSettingsTest, ParametersReadFromTheTableAndSettersBroadcastTheChange) {
  CreateLogWindow("top", WS_POPUP, 0, 0, 10, 10, nullptr);
  // Empties the log, so that the messages of the window's creation do not show up in the
  // comparison below.
  Take();
  struct Case {
    UINT action;
    UINT expected;
  } cases[] = {{SPI_GETMENUSHOWDELAY, 400}, {SPI_GETWHEELSCROLLLINES, 3}, {SPI_GETFLATMENU, FALSE},
               {SPI_GETKEYBOARDCUES, FALSE}, {SPI_GETMENUANIMATION, TRUE}, {SPI_GETMENUFADE, TRUE},
               {SPI_GETDRAGFULLWINDOWS, TRUE}, {SPI_GETMOUSEHOVERTIME, 400}};
  for (const Case& c : cases) {
    // A value that no case expects, so a call that succeeds without writing its result is noticed.
    UINT value = 12345;
    EXPECT_TRUE(SystemParametersInfoA(c.action, 0, &value, 0)) << std::hex << c.action;
    EXPECT_EQ(value, c.expected) << std::hex << c.action;
  }
  // The flat menu setter takes its value in the pointer argument itself, the delay setter in the
  // second argument. Only the first call asks for a broadcast, so exactly one WM_SETTINGCHANGE is
  // expected for the two.
  EXPECT_TRUE(SystemParametersInfoA(SPI_SETFLATMENU, 0, reinterpret_cast<void*>(1), SPIF_SENDCHANGE));
  EXPECT_TRUE(SystemParametersInfoA(SPI_SETMENUSHOWDELAY, 0, nullptr, 0));
  // Both start at the opposite of the value expected, so the getters must really write them.
  UINT flat = 0, delay = 1;
  SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0);
  SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
  EXPECT_EQ(flat, UINT(TRUE));
  EXPECT_EQ(delay, 0u);
  EXPECT_EQ(Take(), (std::vector<std::string>{"top WM_SETTINGCHANGE"}));
  TRect work;
  EXPECT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, Rect(0, 0, 1920, 1050));
  EXPECT_FALSE(SystemParametersInfoA(0x7777, 0, &flat, 0));
}

TEST_F(SystemSettingsTest, NonClientMetricsGiveTheClassicSizesAndTahomaFonts) {
  NONCLIENTMETRICSA m{};
  // The caller states the record size before the call; a size that matches no known form is
  // refused.
  m.cbSize = sizeof m;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  struct Size {
    int value, expected;
  } sizes[] = {{m.iBorderWidth, 1},     {m.iScrollWidth, 16},     {m.iScrollHeight, 16}, {m.iCaptionWidth, 18},
               {m.iCaptionHeight, 18},  {m.iSmCaptionWidth, 12},  {m.iSmCaptionHeight, 15}, {m.iMenuHeight, 18}};
  for (std::size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(sizes[i].value, sizes[i].expected) << i;
  // Refers to the fonts inside m instead of copying them, so the table is valid only as long as m
  // is.
  struct Font {
    const LOGFONTA& font;
    LONG weight;
  } fonts[] = {{m.lfCaptionFont, FW_BOLD},  {m.lfSmCaptionFont, FW_NORMAL}, {m.lfMenuFont, FW_NORMAL},
               {m.lfStatusFont, FW_NORMAL}, {m.lfMessageFont, FW_NORMAL}};
  for (const Font& f : fonts) {
    EXPECT_STREQ(f.font.lfFaceName, "Tahoma");
    // A negative height asks for the height of the characters, without the internal leading,
    // rather than that of the whole cell.
    EXPECT_EQ(f.font.lfHeight, -11);
    EXPECT_EQ(f.font.lfWeight, f.weight);
    EXPECT_EQ(f.font.lfCharSet, THAI_CHARSET);
  }
  // The sizes follow the system metrics.
  SetSystemMetric(SM_CYCAPTION, 25);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  // The metric counts one pixel more than the record's caption height: 25 gives 24, just as the
  // default of 19 gives 18.
  EXPECT_EQ(m.iCaptionHeight, 24);
}

TEST_F(SystemSettingsTest, NonClientMetricsHonourTheRecordSize) {
  // The older record without iPaddedBorderWidth: the bytes after it stay as they were.
  unsigned char buffer[sizeof(NONCLIENTMETRICSA)];
  // The fill pattern shows which bytes the call touches: with cbSize one int short, the last byte
  // must still be 0xAB.
  std::memset(buffer, 0xAB, sizeof buffer);
  auto* m = reinterpret_cast<NONCLIENTMETRICSA*>(buffer);
  m->cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, m->cbSize, m, 0));
  EXPECT_EQ(m->iCaptionHeight, 18);
  EXPECT_EQ(buffer[sizeof buffer - 1], 0xAB);
  // An empty size, one too small, one too large, and the wide record's size handed to the 8-bit
  // call. Reading and setting must both refuse them.
  for (UINT wrong : {0u, 100u, UINT(sizeof(NONCLIENTMETRICSA) + 4), UINT(sizeof(NONCLIENTMETRICSW))}) {
    m->cbSize = wrong;
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, wrong, m, 0)) << wrong;
    EXPECT_FALSE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, wrong, m, 0)) << wrong;
  }
}

TEST_F(SystemSettingsTest, NonClientMetricsSetInOneFormReadBackInTheOther) {
  CreateLogWindow("top", WS_POPUP, 0, 0, 10, 10, nullptr);
  Take();
  NONCLIENTMETRICSA a{};
  a.cbSize = sizeof a;
  // Setting stores the whole record, so it is read first; the fields not edited below then keep
  // their current values.
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof a, &a, 0);
  a.iScrollWidth = 20;
  a.lfMenuFont.lfHeight = -15;
  std::strcpy(a.lfMenuFont.lfFaceName, "Loma");
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof a, &a, SPIF_SENDCHANGE));
  EXPECT_EQ(Take(), (std::vector<std::string>{"top WM_SETTINGCHANGE"}));
  NONCLIENTMETRICSW w{};
  w.cbSize = sizeof w;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof w, &w, 0));
  EXPECT_EQ(w.iScrollWidth, 20);
  EXPECT_EQ(w.lfMenuFont.lfHeight, -15);
  EXPECT_EQ(std::u16string(w.lfMenuFont.lfFaceName), u"Loma");
  // The caption font was not edited, so it must come through the set and the conversion to wide
  // text unchanged.
  EXPECT_EQ(std::u16string(w.lfCaptionFont.lfFaceName), u"Tahoma");
  // A wide set reads back in the 8-bit form; a reset gives the station's values again.
  w.lfStatusFont.lfWeight = FW_BOLD;
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof w, &w, 0));
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof a, &a, 0);
  EXPECT_EQ(a.lfStatusFont.lfWeight, FW_BOLD);
  // The menu font set earlier in the 8-bit form went out and back through the wide record and must
  // have survived both conversions.
  EXPECT_STREQ(a.lfMenuFont.lfFaceName, "Loma");
  ResetSystemParameters();
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof a, &a, 0);
  EXPECT_STREQ(a.lfMenuFont.lfFaceName, "Tahoma");
  EXPECT_EQ(a.iScrollWidth, 16);
}

TEST_F(SystemSettingsTest, SetSysColorsChangesTheTableAndTellsTheWindows) {
  CreateLogWindow("top", WS_POPUP, 0, 0, 10, 10, nullptr);
  Take();
  const int index = COLOR_BTNFACE;
  // A COLORREF holds blue, green, red from the high byte down, so this is red 0xFF, green 0x99,
  // blue 0xCC.
  const COLORREF pink = 0xCC99FF;
  EXPECT_TRUE(SetSysColors(1, &index, &pink));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pink);
  EXPECT_EQ(Take(), (std::vector<std::string>{"top WM_SYSCOLORCHANGE"}));
}

TEST_F(SystemSettingsTest, OneMonitorWithTheWorkArea) {
  // (5, 5) lies on the screen. (-5, 5) is left of it, so the flag decides between no monitor and
  // the nearest one.
  HMONITOR m = MonitorFromPoint({5, 5}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(MonitorFromPoint({-5, 5}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint({-5, 5}, MONITOR_DEFAULTTONEAREST), m);
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfoA(m, &info));
  EXPECT_EQ(info.rcMonitor, Rect(0, 0, 1920, 1080));
  EXPECT_EQ(info.rcWork, Rect(0, 0, 1920, 1050));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

// A display reporting a 1280 x 1024 primary with a 24-pixel panel on top and a 1024 x 768 monitor
// to its right: the screen's metrics are the primary's, the virtual screen covers both, points
// and rectangles map to the monitor they overlap most, and the windows hear of each change once.
TEST_F(SystemSettingsTest, TheMonitorsADisplayReportsGiveTheMetricsAndTheirChangesAreBroadcast) {
  CreateLogWindow("top", WS_POPUP, 0, 0, 10, 10, nullptr);
  Take();
  // Each area gives the full bounds first, then the work area, here 24 pixels shorter at the top.
  const MonitorArea primary{Rect(0, 0, 1280, 1024), Rect(0, 24, 1280, 1024)};
  const MonitorArea right{Rect(1280, 0, 2304, 768), Rect(1280, 0, 2304, 768)};
  DisplayChanged({primary, right});
  // Both the bounds and the work area differ from the default screen, so both messages come, the
  // display change first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"top WM_DISPLAYCHANGE", "top WM_SETTINGCHANGE"}));
  // The primary's work area is 1000 high; less the caption of 19 that leaves 981 for a full-screen
  // client. A maximized window exceeds the work area by 8 each way: 1288 x 1008. The virtual
  // screen is 1280 + 1024 = 2304 wide and as high as the taller monitor, 1024.
  const std::pair<int, int> metrics[] = {
      {SM_CXSCREEN, 1280},        {SM_CYSCREEN, 1024},        {SM_CXFULLSCREEN, 1280},     {SM_CYFULLSCREEN, 1000 - 19},
      {SM_CXMAXIMIZED, 1288},     {SM_CYMAXIMIZED, 1008},     {SM_XVIRTUALSCREEN, 0},      {SM_YVIRTUALSCREEN, 0},
      {SM_CXVIRTUALSCREEN, 2304}, {SM_CYVIRTUALSCREEN, 1024}, {SM_CXMAXTRACK, 2304 + 12}, {SM_CMONITORS, 2}};
  for (auto [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << index;
  TRect work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, primary.work);

  // mostlyRight has 80 columns on the primary and 120 on the right monitor. below touches neither:
  // it starts 32 pixels under the right monitor but 120 to the right of the primary, so the right
  // one is nearest.
  const TRect mostlyRight = Rect(1200, 100, 1400, 200), below = Rect(1400, 800, 1500, 850);
  const struct {
    HMONITOR monitor;
    TRect expected;
  } lookups[] = {{MonitorFromPoint({1300, 5}, MONITOR_DEFAULTTONULL), right.bounds},
                 {MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL), right.bounds},
                 {MonitorFromRect(&below, MONITOR_DEFAULTTONEAREST), right.bounds},
                 {MonitorFromRect(&below, MONITOR_DEFAULTTOPRIMARY), primary.bounds}};
  for (const auto& l : lookups) {
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoA(l.monitor, &info));
    EXPECT_EQ(info.rcMonitor, l.expected);
    EXPECT_EQ(info.dwFlags, l.expected == primary.bounds ? MONITORINFOF_PRIMARY : 0u);
  }
  // With no overlap and no fallback asked for, there is no monitor to return.
  EXPECT_EQ(MonitorFromRect(&below, MONITOR_DEFAULTTONULL), nullptr);

  DisplayChanged({primary, right});   // nothing changed: nothing heard
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // The bounds stay the same, so WM_DISPLAYCHANGE is not sent; the full-screen height still
  // follows the new work area, 990 less the caption.
  DisplayChanged({{primary.bounds, Rect(0, 0, 1280, 990)}, right});   // only a work area
  EXPECT_EQ(Take(), (std::vector<std::string>{"top WM_SETTINGCHANGE"}));
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 990 - 19);
}

}  // namespace
}  // namespace usertest
