// The window layer's library "USER32.DLL" as the registry answers it: always present, exporting
// the functions the system binds by name at run time because older systems lacked them: the
// layered-window functions SetLayeredWindowAttributes and UpdateLayeredWindow
// (platform/user/painting/layered_window.h), the monitor functions MonitorFromRect, MonitorFromPoint,
// MonitorFromWindow and GetMonitorInfoA (platform/user/system/system_parameters.h) and TrackMouseEvent
// (platform/user/input/mouse_tracking.h), LockSetForegroundWindow (platform/user/input/focus.h)
// and the accessibility events NotifyWinEvent, SetWinEventHook and UnhookWinEvent
// (platform/user/messages/win_events.h) of the window layer.  Everything else of the window layer is
// called directly.  "COMCTL32.DLL" exports the older form of mouse tracking, "_TrackMouseEvent".
#pragma once

#include <array>
#include <string_view>

#include "platform/shims/libraries/library_registry.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/mouse_tracking.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/system/system_parameters.h"

using SetLayeredWindowAttributesProc = BOOL (*)(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
using UpdateLayeredWindowProc = BOOL (*)(HWND hwnd, HDC screenDc, const TPoint* position, const TSize* size,
                                         HDC source, const TPoint* sourcePoint, COLORREF key,
                                         const BLENDFUNCTION* blend, DWORD flags);
using MonitorFromPointProc = HMONITOR (*)(TPoint point, DWORD flags);
using MonitorFromRectProc = HMONITOR (*)(const TRect* rect, DWORD flags);
using MonitorFromWindowProc = HMONITOR (*)(HWND hwnd, DWORD flags);
using TrackMouseEventProc = BOOL (*)(TRACKMOUSEEVENT* request);
using GetMonitorInfoAProc = BOOL (*)(HMONITOR monitor, MONITORINFO* info);
using LockSetForegroundWindowProc = BOOL (*)(UINT lockCode);
using NotifyWinEventProc = void (*)(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
using SetWinEventHookProc = HWINEVENTHOOK (*)(DWORD eventMin, DWORD eventMax, HMODULE module, WINEVENTPROC proc,
                                              DWORD processId, DWORD threadId, DWORD flags);
using UnhookWinEventProc = BOOL (*)(HWINEVENTHOOK hook);

inline constexpr std::array<std::string_view, 11> kUserLibraryFunctionNames = {
    "SetLayeredWindowAttributes", "UpdateLayeredWindow", "MonitorFromRect",         "MonitorFromPoint",
    "MonitorFromWindow",          "GetMonitorInfoA",     "TrackMouseEvent",         "LockSetForegroundWindow",
    "NotifyWinEvent",             "SetWinEventHook",     "UnhookWinEvent"};

// The registry's entries for "USER32.DLL" and "COMCTL32.DLL".
TLibraryImage& UserLibraryImage();
TLibraryImage& CommonControlsLibraryImage();
