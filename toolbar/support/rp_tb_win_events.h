// Accessibility events of menus (menu loop start and end, popup shown and destroyed, focus on an
// item), sent through the window layer's "NotifyWinEvent" looked up by name on first use.  This
// platform's window layer does not export it (no accessibility client exists here), so nothing is
// sent unless an entry is set, as tests do to watch the events.
#pragma once

#include "platform/user/windows/user_types.h"

inline constexpr DWORD EVENT_SYSTEM_MENUSTART = 4, EVENT_SYSTEM_MENUEND = 5, EVENT_SYSTEM_MENUPOPUPSTART = 6,
                       EVENT_SYSTEM_MENUPOPUPEND = 7, EVENT_OBJECT_FOCUS = 0x8005;
inline constexpr LONG OBJID_WINDOW = 0, OBJID_CLIENT = -4, CHILDID_SELF = 0;

using NotifyWinEventProc = void (*)(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);

void CallNotifyWinEvent(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);
// Replaces the looked-up entry (null: no events).
void SetNotifyWinEventEntry(NotifyWinEventProc Entry);
