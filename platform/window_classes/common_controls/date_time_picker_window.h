// The platform's date-time picker window class ("SysDateTimePick32"): a date or a time shown in a
// picture of fields that the keyboard edits one at a time, with a month calendar that drops down
// (month_calendar_window.h) or an up-down's arrows (DTS_UPDOWN) at its right.
//
// The picture is the one DTM_SETFORMAT gave, else the locale's short date (DTS_SHORTDATEFORMAT),
// long date (DTS_LONGDATEFORMAT) or time format (DTS_TIMEFORMAT); date_time_fields.h has its
// fields.  Keys: Left / Right go to the field before / after; Up / Down (and the up-down's arrows)
// step the current field; digits type into it (moving on when it is full); Space ticks or clears
// the check box (DTS_SHOWNONE); F4 or Alt+Down (Alt+Up) drops the calendar down.  While it is
// down the picker keeps the focus and the mouse: its keys go to the calendar, Return or a click on
// a day chooses the day (the time of day stays) and closes it, Esc, F4, Alt+Up / Down or a click
// elsewhere close it choosing nothing.
//
// Notifications go to the parent as WM_NOTIFY: DTN_DATETIMECHANGE (NMDATETIMECHANGE: GDT_VALID
// and the new value, or GDT_NONE when the box was cleared) once for each change the user makes;
// DTN_DROPDOWN (NMHDR) when the calendar has been made and is about to show (DTM_GETMONTHCAL
// answers it from then until it closes); DTN_CLOSEUP (NMHDR) when it has closed, after the change
// a chosen day makes.  Values set by DTM_SETSYSTEMTIME notify nobody.
//
// A new picker shows the clock's now, ticked.  Text (WM_GETTEXT) is the picture's text.
#pragma once

#include "platform/core/dates/system_time.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/window_classes/common_controls/notification_header.h"

inline constexpr char DATETIMEPICK_CLASS[] = "SysDateTimePick32";
inline constexpr DWORD DTS_UPDOWN = 0x0001, DTS_SHOWNONE = 0x0002, DTS_SHORTDATEFORMAT = 0x0000,
                       DTS_LONGDATEFORMAT = 0x0004, DTS_SHORTDATECENTURYFORMAT = 0x000C, DTS_TIMEFORMAT = 0x0009,
                       DTS_APPCANPARSE = 0x0010, DTS_RIGHTALIGN = 0x0020;
inline constexpr UINT DTM_FIRST = 0x1000, DTM_GETSYSTEMTIME = DTM_FIRST + 1, DTM_SETSYSTEMTIME = DTM_FIRST + 2,
                      DTM_SETFORMATA = DTM_FIRST + 5, DTM_GETMONTHCAL = DTM_FIRST + 8, DTM_SETFORMATW = DTM_FIRST + 50;
inline constexpr UINT DTN_FIRST = UINT(-760), DTN_DATETIMECHANGE = DTN_FIRST + 1, DTN_DROPDOWN = DTN_FIRST + 6,
                      DTN_CLOSEUP = DTN_FIRST + 7;
inline constexpr LRESULT GDT_ERROR = -1, GDT_VALID = 0, GDT_NONE = 1;

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  SYSTEMTIME st;
};

void RegisterDateTimePickerClass();
LRESULT DateTimePickerWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
