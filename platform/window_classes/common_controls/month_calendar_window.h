// The platform's month-calendar window class ("SysMonthCal32"): one month as a plain grid of days,
// what a date-time picker drops down (date_time_picker_window.h).
//
// Layout, top to bottom: a header in the button face colour with the month's name and year (in the
// locale's calendar, so a Thai year shows in the Buddhist era) between a previous and a next arrow; a row of the
// locale's abbreviated day names, starting on its first day of the week; six weeks of day numbers, the days of the
// neighbouring months in grey.  The selected day is filled with the highlight colour; today (the clock's date unless
// MCM_SETTODAY gave another) has a red frame.
//
// Input: an arrow shows the month before or after (the selection stays); a click on a day selects
// it and chooses it.  Left / Right step the selection a day, Up / Down a week, PageUp / PageDown
// a month (day clamped to the month's end); Return chooses the selection.  Each new selection
// sends MCN_SELCHANGE, each choice MCN_SELECT, as WM_NOTIFY with NMSELCHANGE (the day in both
// times, 00:00:00).  They go to the parent, or, for a calendar made with a window handle as its
// creation parameter (a picker's drop-down, a popup), to that window.
#pragma once

#include "platform/core/dates/system_time.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/window_classes/common_controls/notification_header.h"

inline constexpr char MONTHCAL_CLASS[] = "SysMonthCal32";
inline constexpr UINT MCM_FIRST = 0x1000, MCM_GETCURSEL = MCM_FIRST + 1, MCM_SETCURSEL = MCM_FIRST + 2,
                      MCM_GETMINREQRECT = MCM_FIRST + 9, MCM_SETTODAY = MCM_FIRST + 12, MCM_GETTODAY = MCM_FIRST + 13;
inline constexpr UINT MCN_FIRST = UINT(-750), MCN_SELCHANGE = MCN_FIRST + 1, MCN_SELECT = MCN_FIRST + 4;

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};

void RegisterMonthCalendarClass();
LRESULT MonthCalendarWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
