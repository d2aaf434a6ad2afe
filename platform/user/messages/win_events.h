// Accessibility events of the window layer: NotifyWinEvent announces that something a screen
// reader follows has happened to an object of a window (focus moved, a menu opened, a name or a
// state changed), and SetWinEventHook lets a listener hear them.
//
// One entry for every sender: the window layer itself (focus, activation: EVENT_SYSTEM_FOREGROUND
// for the window activated, after its WM_ACTIVATE; enabling, window texts, showing and destroying
// windows), the built-in controls (a check box's state, a list's focused item, a combo
// box's value and its list dropped or closed), the class library (a status panel's new text, a
// live region's change: the desktop bridge tells it as that object's name and text changed; a
// control's new description, which a reader speaks of the object that has the focus) and
// code above the platform
// that binds "NotifyWinEvent" of "USER32.DLL" by name (the toolbar's menus).  The desktop bridge
// (backend/atspi) is the listener in programs; tests install their own.
//
// Hooks are called at once, on the thread that sends the event (the interface thread), in the
// order they were set; a hook may unhook itself or others meanwhile.  Without a hook an event
// costs one load and a compare.  Object identifiers are those of WM_GETOBJECT (OBJID_WINDOW 0,
// OBJID_CLIENT -4); the child identifier 0 (CHILDID_SELF) is the object itself, 1.. its children.
#pragma once

#include "platform/user/windows/user_types.h"

inline constexpr DWORD EVENT_MIN = 0x00000001, EVENT_MAX = 0x7FFFFFFF;
inline constexpr DWORD EVENT_SYSTEM_FOREGROUND = 0x0003, EVENT_SYSTEM_MENUSTART = 0x0004, EVENT_SYSTEM_MENUEND = 0x0005,
                       EVENT_SYSTEM_MENUPOPUPSTART = 0x0006, EVENT_SYSTEM_MENUPOPUPEND = 0x0007;
inline constexpr DWORD EVENT_OBJECT_CREATE = 0x8000, EVENT_OBJECT_DESTROY = 0x8001, EVENT_OBJECT_SHOW = 0x8002,
                       EVENT_OBJECT_HIDE = 0x8003, EVENT_OBJECT_FOCUS = 0x8005, EVENT_OBJECT_STATECHANGE = 0x800A,
                       EVENT_OBJECT_NAMECHANGE = 0x800C, EVENT_OBJECT_DESCRIPTIONCHANGE = 0x800D,
                       EVENT_OBJECT_VALUECHANGE = 0x800E,
                       EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
inline constexpr LONG OBJID_WINDOW = 0, OBJID_CLIENT = -4, CHILDID_SELF = 0;
// Flags of SetWinEventHook: the hook runs in this process either way.
inline constexpr DWORD WINEVENT_OUTOFCONTEXT = 0x0000, WINEVENT_SKIPOWNTHREAD = 0x0001,
                       WINEVENT_SKIPOWNPROCESS = 0x0002, WINEVENT_INCONTEXT = 0x0004;

using HWINEVENTHOOK = struct HWINEVENTHOOK__*;
using WINEVENTPROC = void (*)(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                              DWORD eventThread, DWORD eventTime);

// Calls every hook whose range holds `event`.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
// A hook for the events eventMin..eventMax; the module, process and thread filters are not used
// (every event comes from this process).  Null for an empty range or no procedure.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE module, WINEVENTPROC proc, DWORD processId,
                              DWORD threadId, DWORD flags);
// FALSE for a hook not set.
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
