// The input-method calls the system makes when a composition ends (ImmGetContext,
// ImmGetCompositionStringW, ImmReleaseContext) and those that set a window's input mode (open
// status, conversion mode, a window taken off its context).
//
// The display composes text itself and delivers what was composed as WM_CHAR
// (docs/platform-user-sdl.md), so no composition is ever in progress here.  Each window has one
// input context for its whole life; the context holds the result string of the window's last
// finished composition, which only SetImeResultString sets (tests use it to play a window's
// WM_IME_COMPOSITION path), its open status (open at first) and its conversion mode.  A window
// taken off its context (ImmAssociateContext with null) has none: ImmGetContext answers null.
// The display composes for the window with the keyboard only while that window has its context
// and the context is open: each change is passed on (user::Backend::TextInputChanged) when the
// focus arrives (ime::FocusArrived) and whenever the focused window's mode changes.  Interface
// thread only.
#pragma once

#include <string>

#include "platform/user/windows/user_types.h"

struct HIMC__;
using HIMC = HIMC__*;

// What ImmGetCompositionStringW is asked for (GCS_ flags of WM_IME_COMPOSITION's lParam).
inline constexpr DWORD GCS_COMPREADSTR = 0x0001, GCS_COMPREADATTR = 0x0002, GCS_COMPREADCLAUSE = 0x0004,
                       GCS_COMPSTR = 0x0008, GCS_COMPATTR = 0x0010, GCS_COMPCLAUSE = 0x0020,
                       GCS_CURSORPOS = 0x0080, GCS_DELTASTART = 0x0100, GCS_RESULTREADSTR = 0x0200,
                       GCS_RESULTREADCLAUSE = 0x0400, GCS_RESULTSTR = 0x0800, GCS_RESULTCLAUSE = 0x1000;
inline constexpr LONG IMM_ERROR_NODATA = -1, IMM_ERROR_GENERAL = -2;
// Conversion mode bits (ImmSetConversionStatus).
inline constexpr DWORD IME_CMODE_ALPHANUMERIC = 0x0000, IME_CMODE_NATIVE = 0x0001, IME_CMODE_KATAKANA = 0x0002,
                       IME_CMODE_FULLSHAPE = 0x0008, IME_CMODE_ROMAN = 0x0010;

// The window's input context, null for what is not a window.
HIMC ImmGetContext(HWND hwnd);
// TRUE when `context` is the window's input context.
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// GCS_RESULTSTR: the result string's size in bytes when `bufferBytes` is 0, else as many whole
// UTF-16 units of it as fit copied to `buffer` (no terminator) and their size in bytes.  Every
// other part of a composition is empty (0).  IMM_ERROR_GENERAL for a context whose window is gone.
LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bufferBytes);
// Gives the window `context` (null: takes it off any) and answers the one it had.  Only the
// window's own context can be given back to it.
HIMC ImmAssociateContext(HWND hwnd, HIMC context);
// The context's open status and its change (FALSE for an unknown context or a gone window).
BOOL ImmGetOpenStatus(HIMC context);
BOOL ImmSetOpenStatus(HIMC context, BOOL open);
// The context's conversion and sentence modes and their change.
BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence);
BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence);

namespace ime {

// The result string the window's context answers from now on (empty: none).  False for what is not
// a window.
bool SetImeResultString(HWND hwnd, std::u16string text);
// Gives the window its own context back (after ImmAssociateContext took it off); false for what
// is not a window.
bool RestoreContext(HWND hwnd);
// Whether the display composes text for the window: it has its context and the context is open.
bool Composes(HWND hwnd);
// The keyboard's window changed to `hwnd`: the display is told whether to compose for it.
void FocusArrived(HWND hwnd);
// What the display was last told (true: it composes text for the keyboard's window).
bool TextInputOpen();

}  // namespace ime
