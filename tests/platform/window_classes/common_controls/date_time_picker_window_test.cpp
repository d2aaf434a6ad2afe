// The date-time picker window class alone, driven by keys, clicks and messages: fields typed and
// stepped one at a time (days clamped to their month), the check box, the time kind with its
// up-down, the drop-down calendar, and the Thai calendar's years shown while the date stays
// Gregorian.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/core/dates/system_time.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/os/locale/locale.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/date_time_picker_window.h"
#include "platform/window_classes/common_controls/month_calendar_window.h"
#include "window_class_fixture.h"

namespace wctest {
namespace {

// The picker's notifications as the parent hears them: "change 2026-03-15", "change none",
// "dropdown", "closeup".
std::vector<std::string> heard;

std::string DateText(const SYSTEMTIME& st) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
  return text;
}

LRESULT ListeningParent(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return DefWindowProcA(w, message, wParam, lParam);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == DTN_DATETIMECHANGE) {
    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
    heard.push_back("change " + (LRESULT(change->dwFlags) == GDT_NONE ? std::string("none") : DateText(change->st)));
  }
  if (header->code == DTN_DROPDOWN) heard.push_back("dropdown");
  if (header->code == DTN_CLOSEUP) heard.push_back("closeup");
  return 0;
}

SYSTEMTIME Day(int year, int month, int day, int hour = 9, int minute = 5) {
  SYSTEMTIME st;
  st.wYear = Word(year);
  st.wMonth = Word(month);
  st.wDay = Word(day);
  st.wHour = Word(hour);
  st.wMinute = Word(minute);
  return st;
}

class DateTimePickerWindowTest : public WindowClassTest {
 protected:
  DateTimePickerWindowTest() { heard.clear(); }

  HWND NewPicker(DWORD style, const char* format = nullptr, int width = 160) {
    user::EnsureClassRegistered(user::ClassRecord("PickerTestParent", &ListeningParent));
    parent_ = CreateWindowExA(0, "PickerTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    RegisterDateTimePickerClass();
    HWND w = CreateWindowExA(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | style, 10, 10, width, 21, parent_,
                             nullptr, nullptr, nullptr);
    if (format != nullptr) SendMessageA(w, DTM_SETFORMATA, 0, LPARAM(format));
    SetFocus(w);
    Settle();
    return w;
  }

  static void Set(HWND w, const SYSTEMTIME& st) { SendMessageA(w, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st)); }
  static SYSTEMTIME Get(HWND w, LRESULT expected = GDT_VALID) {
    SYSTEMTIME st;
    EXPECT_EQ(SendMessageA(w, DTM_GETSYSTEMTIME, 0, LPARAM(&st)), expected);
    return st;
  }
  static std::string Text(HWND w) {
    char text[64] = {};
    SendMessageA(w, WM_GETTEXT, sizeof text, LPARAM(text));
    return text;
  }
  static HWND Calendar(HWND w) { return reinterpret_cast<HWND>(SendMessageA(w, DTM_GETMONTHCAL, 0, 0)); }
  static std::vector<std::string> Heard() { return std::exchange(heard, {}); }

  HWND parent_ = nullptr;
};

// Digits fill a field and move on when it can take no more; the year is typed as the locale shows
// it.  Left goes back a field.
TEST_F(DateTimePickerWindowTest, TypingFillsTheFieldsOneAfterAnother) {
  const struct {
    const char* locale;
    std::vector<Step> steps;
    const char* text;
    SYSTEMTIME stored;
  } cases[] = {
      {"en-US", {T("12"), T("25"), T("2027")}, "12/25/2027", Day(2027, 12, 25)},
      {"en-US", {T("4"), T("7"), T("2028")}, "4/7/2028", Day(2028, 4, 7)},       // 4x and 7x are no month or day
      {"en-US", {T("2"), K(VK_RIGHT), T("31")}, "2/28/2026", Day(2026, 2, 28)},  // no 31 February: the day stays
      {"th-TH", {T("15"), T("3"), T("2569")}, "15/3/2569", Day(2026, 3, 15)},    // the Buddhist era's 2569 is 2026
      {"th-TH", {T("1"), K(VK_RIGHT), K(VK_RIGHT), T("2567"), K(VK_LEFT), T("2")}, "1/2/2567", Day(2024, 2, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedLocale locale(c.locale);
    HWND w = NewPicker(0);
    Set(w, Day(2026, 2, 28));
    Play(c.steps);
    EXPECT_EQ(Text(w), c.text);
    EXPECT_EQ(DateText(Get(w)), DateText(c.stored));
    EXPECT_EQ(Get(w).wHour, 9);  // the time of day stays
    DestroyWindow(parent_);
  }
}

// Up and Down step the current field round its range; a day past the month's end is clamped.
TEST_F(DateTimePickerWindowTest, UpAndDownStepAFieldAndClampTheDayToItsMonth) {
  ScopedLocale locale("en-US");
  enum Field { OnDay, OnMonth, OnYear };
  const struct {
    SYSTEMTIME from;
    Field field;
    int key;
    SYSTEMTIME to;
  } cases[] = {
      {Day(2026, 5, 31), OnMonth, VK_UP, Day(2026, 6, 30)},  // 31 May to June: its 30th
      {Day(2026, 6, 30), OnDay, VK_UP, Day(2026, 6, 1)},     // past the 30th: round to the 1st
      {Day(2026, 6, 1), OnDay, VK_DOWN, Day(2026, 6, 30)},
      {Day(2024, 1, 31), OnMonth, VK_UP, Day(2024, 2, 29)},  // leap year
      {Day(2025, 1, 31), OnMonth, VK_UP, Day(2025, 2, 28)},  // common year
      {Day(2024, 2, 28), OnDay, VK_UP, Day(2024, 2, 29)},
      {Day(2025, 2, 28), OnDay, VK_UP, Day(2025, 2, 1)},
      {Day(2024, 2, 29), OnYear, VK_UP, Day(2025, 2, 28)},
      {Day(2024, 2, 29), OnYear, VK_DOWN, Day(2023, 2, 28)},
      {Day(2026, 12, 31), OnMonth, VK_UP, Day(2026, 1, 31)},  // the month goes round, the year stays
  };
  HWND w = NewPicker(0, "dd/MM/yyyy");
  for (const auto& c : cases) {
    SCOPED_TRACE(DateText(c.from) + " to " + DateText(c.to));
    Set(w, c.from);
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);  // back at the day
    for (int i = 0; i < c.field; ++i) PressKey(VK_RIGHT);
    Heard();
    PressKey(c.key);
    EXPECT_EQ(DateText(Get(w)), DateText(c.to));
    EXPECT_EQ(Heard(), std::vector<std::string>{"change " + DateText(c.to)});
  }
}

// DTS_SHOWNONE: the box is ticked by a value, cleared by GDT_NONE; Space and a click on it turn
// it over, each told once.  Without the style there is no clearing it.
TEST_F(DateTimePickerWindowTest, TheCheckBoxClearsAndRestoresTheValue) {
  ScopedLocale locale("en-US");
  HWND w = NewPicker(DTS_SHOWNONE);
  Set(w, Day(2026, 7, 4));
  EXPECT_TRUE(SendMessageA(w, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  EXPECT_EQ(DateText(Get(w, GDT_NONE)), "2026-07-04");  // the value waits behind the cleared box
  EXPECT_TRUE(Heard().empty());
  PressKey(VK_SPACE);
  EXPECT_EQ(Heard(), std::vector<std::string>{"change 2026-07-04"});
  user::Click(w, 9, 10);  // the box, at the left
  Settle();
  EXPECT_EQ(Heard(), std::vector<std::string>{"change none"});
  Get(w, GDT_NONE);
  PressKey(VK_UP);  // an edit ticks the box again
  EXPECT_EQ(Heard(), std::vector<std::string>{"change 2026-08-04"});

  HWND plain = NewPicker(0);
  EXPECT_FALSE(SendMessageA(plain, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  Get(plain, GDT_VALID);
}

// The time kind shows the locale's time format with an up-down instead of the calendar: its
// arrows step the current field as Up and Down do, and F4 drops nothing down.
TEST_F(DateTimePickerWindowTest, TheTimeKindStepsItsFieldsWithKeysAndArrows) {
  ScopedLocale locale("en-US");
  HWND w = NewPicker(DTS_TIMEFORMAT, nullptr, 120);
  Set(w, Day(2026, 3, 1, 9, 5));
  EXPECT_EQ(Text(w), "9:05:00 AM");
  PressKey(VK_UP);
  EXPECT_EQ(Text(w), "10:05:00 AM");
  Play({K(VK_RIGHT), T("45"), T("30")});  // minutes, then on to the seconds, then the designator
  EXPECT_EQ(Text(w), "10:45:30 AM");
  PressKey(VK_DOWN);
  EXPECT_EQ(Get(w).wHour, 22);
  EXPECT_EQ(DateText(Get(w)), "2026-03-01");

  TRect client{};
  GetClientRect(w, &client);
  HWND arrows = ChildWindowFromPoint(w, TPoint{client.Right - 5, 5});
  ASSERT_NE(arrows, w);
  Heard();
  user::Click(arrows, 3, 2);  // the upper arrow
  Settle();
  EXPECT_EQ(Text(w), "10:45:30 AM");  // the designator went round
  EXPECT_EQ(Heard().size(), 1u);
  PressKey(VK_F4);
  EXPECT_EQ(Calendar(w), nullptr);
}

class DroppedCalendarTest : public DateTimePickerWindowTest {
 protected:
  // The selected day's cell in the calendar, found by its highlight.
  static TRect SelectedCell(HWND calendar) {
    TRect client{};
    GetClientRect(calendar, &client);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    TRect cell{client.Right, client.Bottom, 0, 0};
    for (int y = 0; y < client.Bottom; ++y)
      for (int x = 0; x < client.Right; ++x)
        if (user::ClientPixel(calendar, x, y) == highlight)
          cell = TRect{std::min(cell.Left, x), std::min(cell.Top, y), std::max(cell.Right, x + 1),
                       std::max(cell.Bottom, y + 1)};
    return cell;
  }
};

// Alt+Down and a click on the button drop the calendar down on the value; Esc and a click outside
// it close it choosing nothing; a click on a day chooses it, told once, before the close-up.
TEST_F(DroppedCalendarTest, TheCalendarOpensClosesAndChoosesADay) {
  ScopedLocale locale("en-US");
  HWND w = NewPicker(0);
  Set(w, Day(2026, 4, 15, 13, 30));  // a Wednesday, mid-week
  PressKey(VK_DOWN, {VK_MENU});
  HWND calendar = Calendar(w);
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(IsWindowVisible(calendar));
  SYSTEMTIME shown;
  SendMessageA(calendar, MCM_GETCURSEL, 0, LPARAM(&shown));
  EXPECT_EQ(DateText(shown), "2026-04-15");
  PressKey(VK_RIGHT);  // moves the calendar's selection only
  PressKey(VK_ESCAPE);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dropdown", "closeup"}));
  EXPECT_FALSE(IsWindowVisible(calendar));
  EXPECT_EQ(Calendar(w), nullptr);
  EXPECT_EQ(DateText(Get(w)), "2026-04-15");

  TRect client{};
  GetClientRect(w, &client);
  user::Click(w, client.Right - 6, client.Bottom / 2);  // the drop-down button
  Settle();
  ASSERT_EQ(Calendar(w), calendar);
  user::Click(parent_, 300, 250);  // outside: closes
  Settle();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dropdown", "closeup"}));

  PressKey(VK_F4);
  const TRect cell = SelectedCell(calendar);
  ASSERT_LT(cell.Left, cell.Right);
  user::Click(calendar, cell.Right + cell.Width() / 2, (cell.Top + cell.Bottom) / 2);  // the Thursday after
  Settle();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"dropdown", "change 2026-04-16", "closeup"}));
  EXPECT_EQ(DateText(Get(w)), "2026-04-16");
  EXPECT_EQ(Get(w).wHour, 13);
  EXPECT_FALSE(IsWindowVisible(calendar));
}

// The calendar's header shows the month in the locale's calendar; the picker's long date too,
// while the stored year stays Gregorian.
TEST_F(DateTimePickerWindowTest, TheThaiCalendarShowsBuddhistYearsOverGregorianDates) {
  ScopedLocale locale("th-TH");
  HWND w = NewPicker(DTS_LONGDATEFORMAT, nullptr, 200);
  Set(w, Day(2026, 1, 31));
  EXPECT_EQ(Text(w), "31 มกราคม 2569"_cp874);
  Play({K(VK_RIGHT), K(VK_UP)});  // the month: February, its end
  EXPECT_EQ(Text(w), "28 กุมภาพันธ์ 2569"_cp874);
  Play({K(VK_RIGHT), K(VK_UP)});
  EXPECT_EQ(Text(w), "28 กุมภาพันธ์ 2570"_cp874);
  EXPECT_EQ(Get(w).wYear, 2027);
}

}  // namespace
}  // namespace wctest
