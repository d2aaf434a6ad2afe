// Screen geometry and mouse tracking for the toolbar framework, through the window layer's
// functions bound by name (LoadLibraryA / GetProcAddress), each with its fall-back: without the
// monitor functions the desktop's rectangle stands for every monitor, without TrackMouseEvent
// (user32's, else the common controls' "_TrackMouseEvent") no mouse tracking is requested.
#pragma once

#include "platform/shims/libraries/user_library.h"

struct TrpTBMonitorFunctions {
  MonitorFromRectProc FromRect = nullptr;
  MonitorFromPointProc FromPoint = nullptr;
  MonitorFromWindowProc FromWindow = nullptr;
  GetMonitorInfoAProc GetInfo = nullptr;
};

// The address of Name in a library that stays loaded (the window layer's); null when absent.
FARPROC BindUserFunction(const char* Library, const char* Name);

// The work area (when WorkArea and the system can say) or the whole primary screen.
void GetDesktopRect(bool WorkArea, TRect& R);
bool HasMultipleMonitors();
// True when MonitorFromRect, MonitorFromPoint and GetMonitorInfoA were all found.
bool BindMonitorFunctions(TrpTBMonitorFunctions& Funcs);
// With several monitors: the monitor nearest to R (or P), its work area or its whole rectangle;
// GetDesktopRect(WorkArea) whenever a step fails.
void GetMonitorRectOfRect(const TRect& R, bool WorkArea, TRect& Result);
void GetMonitorRectOfPoint(TPoint P, bool WorkArea, TRect& Result);

// Looks up the mouse-tracking entry once a run (later calls keep the first answer).
void BindTrackMouseEvent();
// False when no entry was bound; else asks for the Flags' notices (TME_*) for Wnd.
bool RequestMouseTracking(HWND Wnd, DWORD Flags);

// The ANSI code page of the keyboard layout's language; 0 when it cannot be told or is not valid.
Integer GetInputCodePage();
