// Accessibility events of menus (menu loop start and end, popup shown and destroyed, focus on an
// item), sent through the window layer's "NotifyWinEvent" looked up by name on first use.  This
// platform's window layer does not export it (no accessibility client exists here), so nothing is
// sent unless an entry is set, as tests do to watch the events.
#pragma once

#include "platform/shims/ole/accessible.h"

inline constexpr DWORD EVENT_SYSTEM_MENUSTART = 4, EVENT_SYSTEM_MENUEND = 5, EVENT_SYSTEM_MENUPOPUPSTART = 6,
                       EVENT_SYSTEM_MENUPOPUPEND = 7, EVENT_OBJECT_FOCUS = 0x8005;

using NotifyWinEventProc = void (*)(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);

void CallNotifyWinEvent(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);
// Replaces the looked-up entry (null: no events).
void SetNotifyWinEventEntry(NotifyWinEventProc Entry);
