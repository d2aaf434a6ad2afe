// Accessibility events of menus (menu loop start and end, popup shown and destroyed, focus on an
// item), sent through the window layer's "NotifyWinEvent" looked up by name on first use
// (platform/user/messages/win_events.h: the desktop bridge hears them there).  Tests set an entry
// of their own to watch the events.
#pragma once

#include "platform/shims/ole/accessible.h"

using NotifyWinEventProc = void (*)(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);

void CallNotifyWinEvent(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId);
// Replaces the looked-up entry (null: no events).
void SetNotifyWinEventEntry(NotifyWinEventProc Entry);
