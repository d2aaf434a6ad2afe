/*
 * Draws one month as six weeks of days and turns clicks, keys and control messages into a selected
 * day. A CalendarState is made at WM_NCCREATE, looked up again for later messages and freed at
 * WM_NCDESTROY. The month shown and the selected day are separate values: the arrows change only
 * the first, while a new selection moves both. No geometry is kept; painting and hit testing each
 * call Measure, so a change of font reaches both. User input goes through Select and Notify to the
 * owner, whereas MCM_SETCURSEL changes the selection silently.
 */
#include "platform/window_classes/common_controls/month_calendar_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/dates/date_time.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/os/system/clock.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/locale_date_format.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/font_height.h"

namespace {

constexpr int kMargin = 2;  // between the grid and the window's sides
// Six rows are the most a month can need: 31 days that start in the last column take 6 + 31 = 37
// cells, more than the 35 of five rows.
constexpr int kWeeks = 6, kDays = 7;
constexpr COLORREF kTodayFrame = RGB(255, 0, 0);

struct CalendarState {
  HWND notify = nullptr;  // the window told of selections instead of the parent
  HGDIOBJ font = nullptr;
  Word year = 0, month = 0;        // the month shown
  TDateTime selected = 0;          // a whole day
  std::optional<TDateTime> today;  // set by MCM_SETTODAY; otherwise the clock's date
};

CalendarState* CalendarStateOf(HWND w) { return user::WindowStateOf<CalendarState>(w); }

// Reads only the year, month and day, so the time of day is dropped and the result can be compared
// with grid days. A date that can't be encoded, such as 31 February, becomes the current date.
TDateTime DayOf(const SYSTEMTIME& st) {
  TDateTime day = 0;
  return TryEncodeDate(st.wYear, st.wMonth, st.wDay, day) ? day : Date();
}

SYSTEMTIME SystemTimeOf(TDateTime day) {
  SYSTEMTIME st;
  DateTimeToSystemTime(day, st);
  return st;
}

TDateTime Today(const CalendarState& s) { return s.today.value_or(Date()); }

void Show(CalendarState& s, TDateTime day) {
  Word d = 0;
  DecodeDate(day, s.year, s.month, d);
}

// --- geometry: sizes follow the font ---

struct CalendarLayout {
  // In pixels; the rectangles below follow from these three and the margin. With 30, 17 and 23,
  // Width is 2 * 2 + 7 * 30 = 214, GridTop 23 + 17 + 2 = 42 and Height 42 + 6 * 17 + 2 = 146.
  int cellWidth = 0, cellHeight = 0, header = 0;
  TRect HeaderRect() const { return TRect{0, 0, Width(), header}; }
  TRect Arrow(bool next) const {
    const int side = header - 2 * kMargin;
    const int left = next ? Width() - kMargin - side : kMargin;
    return TRect{left, kMargin, left + side, kMargin + side};
  }
  TRect DayNames() const { return TRect{kMargin, header, kMargin + kDays * cellWidth, header + cellHeight}; }
  // The extra 2 pixels hold the line that PaintHeader draws under the day names.
  int GridTop() const { return header + cellHeight + 2; }
  // Cells are numbered row by row, so an index is also the day's offset from GridStart: index 16
  // lies in column 2 of row 2, both counted from 0.
  TRect Cell(int index) const {
    const int left = kMargin + (index % kDays) * cellWidth, top = GridTop() + (index / kDays) * cellHeight;
    return TRect{left, top, left + cellWidth, top + cellHeight};
  }
  int Width() const { return 2 * kMargin + kDays * cellWidth; }
  int Height() const { return GridTop() + kWeeks * cellHeight + kMargin; }
};

// The locale's day-name constants are consecutive from Monday, so 0 gives Monday and 6 Sunday. A
// missing name gives an empty string.
std::string DayName(int mondayBased) {
  return GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVDAYNAME1 + LCTYPE(mondayBased)).value_or("");
}

// A column is as wide as two digits or the widest day name, with room on both sides.
CalendarLayout Measure(HWND w, const CalendarState& s) {
  HDC dc = GetDC(w);
  HGDIOBJ old = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  int widest = 0;
  for (int day = -1; day < kDays; ++day) {
    const std::string text = day < 0 ? std::string("00") : DayName(day);
    TSize size{};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    widest = std::max(widest, int(size.cx));
  }
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(w, dc);
  CalendarLayout layout;
  layout.cellWidth = widest + 10;
  layout.cellHeight = WindowFontHeight(w, s.font) + 4;
  layout.header = layout.cellHeight + 6;
  return layout;
}

// The locale's first day of the week, 0 = Monday (LOCALE_IFIRSTDAYOFWEEK).
int FirstDayOfWeek() {
  // Without an answer from the locale the week starts on Sunday, which is 6 here.
  const std::string item = GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK).value_or("6");
  return item.empty() ? 6 : (item[0] - '0') % kDays;
}

// The day in the grid's first cell: the month's first day, or the last days of the month before
// back to the week's first day.
TDateTime GridStart(const CalendarState& s) {
  const TDateTime first = EncodeDate(s.year, s.month, 1);
  // DayOfWeek counts from 1 for Sunday, so adding 5 modulo 7 makes Sunday 6, Monday 0 and Saturday
  // 5.
  const int mondayBased = (DayOfWeek(first) + 5) % kDays;
  // The days to step back; adding kDays keeps the remainder from going negative. A first on
  // Wednesday (2) in a week from Sunday (6) gives (2 - 6 + 7) % 7 = 3, so three days of the month
  // before lead the grid.
  return first - (mondayBased - FirstDayOfWeek() + kDays) % kDays;
}

// --- notifications and selection ---

void Notify(HWND w, const CalendarState& s, UINT code) {
  HWND target = s.notify != nullptr ? s.notify : GetParent(w);
  if (target == nullptr) return;
  NMSELCHANGE nm{};
  nm.nmhdr = NMHDR{w, UINT_PTR(GetWindowLongPtrA(w, GWLP_ID)), code};
  nm.stSelStart = nm.stSelEnd = SystemTimeOf(s.selected);
  SendMessageA(target, WM_NOTIFY, nm.nmhdr.idFrom, LPARAM(&nm));
}

void Select(HWND w, CalendarState& s, TDateTime day) {
  // Done even for the day already selected: after the arrows have moved away, choosing it again
  // brings its month back. Only the notification is skipped then.
  Show(s, day);
  InvalidateRect(w, nullptr, FALSE);
  if (day == s.selected) return;
  s.selected = day;
  Notify(w, s, MCN_SELCHANGE);
}

void ShowMonth(HWND w, CalendarState& s, int months) {
  // Steps from the first, which every month has, so no clamping of the day can interfere; IncMonth
  // carries December into January of the next year.
  Show(s, IncMonth(EncodeDate(s.year, s.month, 1), months));
  InvalidateRect(w, nullptr, FALSE);
}

LRESULT OnButtonDown(HWND w, CalendarState& s, LPARAM pos) {
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  const CalendarLayout layout = Measure(w, s);
  for (bool next : {false, true}) {
    const TRect arrow = layout.Arrow(next);
    if (PtInRect(&arrow, p)) {
      ShowMonth(w, s, next ? 1 : -1);
      return 0;
    }
  }
  for (int index = 0; index < kWeeks * kDays; ++index) {
    const TRect cell = layout.Cell(index);
    if (!PtInRect(&cell, p)) continue;
    Select(w, s, GridStart(s) + index);
    // Sent for each click on a day, even the selected one; MCN_SELCHANGE comes before it only when
    // the day changed.
    Notify(w, s, MCN_SELECT);
    return 0;
  }
  return 0;
}

LRESULT OnKey(HWND w, CalendarState& s, WPARAM key) {
  // Steps count from the selected day and not from the month shown, so a step made after browsing
  // with the arrows returns to the selection's surroundings.
  switch (key) {
    case VK_LEFT: Select(w, s, s.selected - 1); return 0;
    case VK_RIGHT: Select(w, s, s.selected + 1); return 0;
    case VK_UP: Select(w, s, s.selected - kDays); return 0;
    case VK_DOWN: Select(w, s, s.selected + kDays); return 0;
    case VK_PRIOR: Select(w, s, IncMonth(s.selected, -1)); return 0;
    case VK_NEXT: Select(w, s, IncMonth(s.selected, 1)); return 0;
    case VK_RETURN: Notify(w, s, MCN_SELECT); return 0;
  }
  return DefWindowProcA(w, WM_KEYDOWN, key, 0);
}

// --- drawing ---

void Text(HDC dc, const std::string& text, TRect rect, COLORREF color) {
  SetTextColor(dc, color);
  DrawTextA(dc, text.data(), int(text.size()), &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

std::string MonthTitle(const CalendarState& s) {
  SYSTEMTIME st = SystemTimeOf(EncodeDate(s.year, s.month, 1));
  char title[128] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, "MMMM yyyy", title, int(sizeof title));
  return title;
}

void PaintHeader(HDC dc, const CalendarState& s, const CalendarLayout& layout) {
  const TRect header = layout.HeaderRect();
  FillRect(dc, &header, GetSysColorBrush(COLOR_BTNFACE));
  Text(dc, MonthTitle(s), header, GetSysColor(COLOR_BTNTEXT));
  for (bool next : {false, true}) {
    TRect arrow = layout.Arrow(next);
    DrawFrameControl(dc, &arrow, DFC_SCROLL, next ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
  }
  const int first = FirstDayOfWeek();
  TRect names = layout.DayNames();
  for (int column = 0; column < kDays; ++column) {
    // Column positions come from the first grid row, so names and days line up; only the top and
    // bottom are replaced.
    TRect cell = layout.Cell(column);
    cell.Top = names.Top;
    cell.Bottom = names.Bottom;
    Text(dc, DayName((first + column) % kDays), cell, GetSysColor(COLOR_WINDOWTEXT));
  }
  const TRect line{names.Left, names.Bottom, names.Right, names.Bottom + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_GRAYTEXT));
}

void PaintDays(HDC dc, const CalendarState& s, const CalendarLayout& layout) {
  const TDateTime start = GridStart(s), today = Today(s);
  for (int index = 0; index < kWeeks * kDays; ++index) {
    const TDateTime day = start + index;
    Word year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    const TRect cell = layout.Cell(index);
    // The month number alone is enough, since 42 consecutive days can't reach the same month of
    // another year.
    COLORREF color = GetSysColor(month == s.month ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (day == s.selected) {
      FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    Text(dc, std::to_string(dayOfMonth), cell, color);
    // Drawn last so the frame lies over the highlight when today is also selected.
    if (day == today) {
      HBRUSH frame = CreateSolidBrush(kTodayFrame);
      FrameRect(dc, &cell, frame);
      DeleteObject(frame);
    }
  }
}

void Paint(HWND w, HDC dc, const CalendarState& s) {
  TRect client{};
  GetClientRect(w, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  // Otherwise each text would paint its own background box over the header or the highlight.
  SetBkMode(dc, TRANSPARENT);
  const CalendarLayout layout = Measure(w, s);
  PaintHeader(dc, s, layout);
  PaintDays(dc, s, layout);
  if (old != nullptr) SelectObject(dc, old);
}

// --- messages ---

LRESULT CalendarMessage(HWND w, CalendarState& s, UINT message, LPARAM lParam) {
  auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
  switch (message) {
    case MCM_GETCURSEL:
      if (st == nullptr) return FALSE;
      *st = SystemTimeOf(s.selected);
      return TRUE;
    case MCM_SETCURSEL:
      if (st == nullptr) return FALSE;
      // Set directly and not through Select, so a selection made by message sends no
      // MCN_SELCHANGE.
      s.selected = DayOf(*st);
      Show(s, s.selected);
      InvalidateRect(w, nullptr, FALSE);
      return TRUE;
    case MCM_GETMINREQRECT: {
      if (lParam == 0) return FALSE;
      const CalendarLayout layout = Measure(w, s);
      *reinterpret_cast<TRect*>(lParam) = TRect{0, 0, layout.Width(), layout.Height()};
      return TRUE;
    }
    case MCM_SETTODAY:
      s.today = st != nullptr ? std::optional<TDateTime>(DayOf(*st)) : std::nullopt;
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    case MCM_GETTODAY:
      if (st == nullptr) return FALSE;
      *st = SystemTimeOf(Today(s));
      return TRUE;
  }
  return 0;
}

}  // namespace

void RegisterMonthCalendarClass() {
  user::EnsureClassRegistered(user::ClassRecord(MONTHCAL_CLASS, &MonthCalendarWindowProc, 0, int(sizeof(LONG_PTR))));
}

LRESULT MonthCalendarWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state is attached before it is looked up below; the message then runs on to
  // DefWindowProcA, whose answer lets creation go on.
  if (message == WM_NCCREATE) {
    auto* state = new CalendarState;
    // lpCreateParams lies at the same place in both forms of CREATESTRUCT.
    if (const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam); cs != nullptr)
      state->notify = static_cast<HWND>(cs->lpCreateParams);
    state->selected = Date();
    Show(*state, state->selected);
    user::AttachWindowState(w, state);
  }
  CalendarState* state = CalendarStateOf(w);
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  CalendarState& s = *state;
  if (message >= MCM_GETCURSEL && message <= MCM_GETTODAY) return CalendarMessage(w, s, message, lParam);
  switch (message) {
    case WM_NCDESTROY:
      // After this s refers to freed memory, so only the window handle is used.
      user::FreeWindowState<CalendarState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: user::PaintClient(w, wParam, [&](HDC dc) { Paint(w, dc, s); }); return 0;
    // Claims the erase as done, because Paint fills the whole client area itself; erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      // The handle is only kept and not deleted here, so the font has to stay valid while this
      // window uses it.
      s.font = reinterpret_cast<HGDIOBJ>(wParam);
      if (lParam != 0) InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return LRESULT(s.font);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, s, lParam);
    case WM_KEYDOWN: return OnKey(w, s, wParam);
    // Asks a dialog to leave the arrow keys to OnKey instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
