// The tooltip window class of the common controls ("Tooltips_Class32"): a topmost popup that shows
// a short text (with a title and an icon) for a tool, a rectangle of a window or a whole window,
// after the pointer rested on it.  docs/platform-shims-tooltips.md describes the timing.
//
// The owner adds tools (TTM_ADDTOOLA).  The tooltip learns of the pointer from the tool windows'
// mouse messages: relayed by the owner (TTM_RELAYEVENT) or, with TTF_SUBCLASS, taken by
// subclassing the tool's window.  A pointer resting on a tool for the initial delay shows the tip;
// the tip hides (TTN_POP) after the auto-pop delay, when the pointer leaves the tool, on a button
// press in the tool and on TTM_POP.  While a tip is showing or has just been popped by the owner
// or by moving onto another tool, the next one waits only the reshow delay.  Delays run on the
// platform's timers (the injectable clock).  A tool whose text is LPSTR_TEXTCALLBACKA asks its
// window with WM_NOTIFY TTN_GETDISPINFOA each time the tip is about to show; an empty text shows
// nothing.  The window's text is the text last shown.
#pragma once

#include <cstddef>

#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/notification_header.h"
#include "platform/user/windows/user_types.h"

inline constexpr char TOOLTIPS_CLASSA[] = "Tooltips_Class32";

// Window styles.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02, TTS_BALLOON = 0x40;

// Tool flags (TOOLINFOA.uFlags).  TTF_IDISHWND: uId is a window handle and the tool is that
// window's whole client area (rect is not used).  TTF_SUBCLASS: the tooltip watches the tool
// window's mouse messages itself.  TTF_DI_SETITEM, answered in a text request, keeps the text.
inline constexpr UINT TTF_IDISHWND = 0x0001, TTF_CENTERTIP = 0x0002, TTF_RTLREADING = 0x0004,
                      TTF_SUBCLASS = 0x0010, TTF_TRANSPARENT = 0x0100, TTF_DI_SETITEM = 0x8000;

// The delays of TTM_SETDELAYTIME / TTM_GETDELAYTIME (wParam).  TTDT_AUTOMATIC sets the initial
// delay to the value, the auto-pop delay to ten times and the reshow delay to a fifth of it.
inline constexpr WPARAM TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;

// The title's icon (TTM_SETTITLEA wParam).
inline constexpr WPARAM TTI_NONE = 0, TTI_INFO = 1, TTI_WARNING = 2, TTI_ERROR = 3;

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1,          // wParam: TRUE on, FALSE off (hides the tip)
    TTM_SETDELAYTIME = WM_USER + 3,                        // wParam TTDT_*, LOWORD(lParam) ms; -1: default
    TTM_ADDTOOLA = WM_USER + 4,                            // lParam TOOLINFOA*; TRUE when added
    TTM_DELTOOLA = WM_USER + 5,                            // lParam TOOLINFOA* (hwnd, uId)
    TTM_RELAYEVENT = WM_USER + 7,                          // lParam MSG*: a mouse message of a tool window
    TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_ENUMTOOLSA = WM_USER + 14,                         // wParam index, lParam TOOLINFOA* filled
    TTM_SETTIPBKCOLOR = WM_USER + 19,                      // wParam COLORREF
    TTM_SETTIPTEXTCOLOR = WM_USER + 20,                    // wParam COLORREF
    TTM_GETDELAYTIME = WM_USER + 21,                       // wParam TTDT_*: milliseconds
    TTM_GETTIPBKCOLOR = WM_USER + 22, TTM_GETTIPTEXTCOLOR = WM_USER + 23,
    TTM_POP = WM_USER + 28,                                // hides the tip
    TTM_SETTITLEA = WM_USER + 32,                          // wParam TTI_*, lParam the title (99 chars kept)
    TTM_GETTITLE = WM_USER + 35;                           // lParam TTGETTITLE*

// Notification codes (NMHDR.code): the text request, shown, hidden.
inline constexpr UINT TTN_FIRST = 0u - 520u;
inline constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0, TTN_SHOW = TTN_FIRST - 1, TTN_POP = TTN_FIRST - 2;

// The text that makes a tool ask its window for the text each time.
inline char* const LPSTR_TEXTCALLBACKA = reinterpret_cast<char*>(-1);

// A tool.  cbSize is sizeof(TOOLINFOA) of this platform (64 bytes: handles and pointers are 8
// bytes wide); code written for the 32-bit layout passes 44 there, which is the same record with
// 4-byte handles.  TTTOOLINFOA_V1_SIZE (without lParam) is accepted too; other sizes are refused.
// rect is in the client coordinates of hwnd; the tooltip keeps its own copy of a text (not of
// LPSTR_TEXTCALLBACKA, which it keeps as is).
struct TOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  TRect rect;
  HINSTANCE hinst;
  char* lpszText;
  LPARAM lParam;
};
inline constexpr UINT TTTOOLINFOA_V1_SIZE = UINT(offsetof(TOOLINFOA, lParam));
inline constexpr UINT TTTOOLINFOA_V2_SIZE = UINT(sizeof(TOOLINFOA));

// The text request: the owner points lpszText at its text (which must outlive the request), or
// copies a short one into szText, where lpszText points on entry (an empty text).
struct NMTTDISPINFOA {
  NMHDR hdr;
  char* lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};

// TTM_GETTITLE: the icon and up to cch - 1 characters of the title (UTF-16, terminated).
struct TTGETTITLE {
  DWORD dwSize;
  UINT uTitleBitmap;
  UINT cch;
  char16_t* pszTitle;
};

// Registers the class (again is harmless); InitCommonControls calls it.
void RegisterTooltipClass();
LRESULT TooltipWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
