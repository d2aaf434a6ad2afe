// Message helpers of the toolbar framework: pumping pending paints, dropping pending messages, and
// answering WM_PRINT / WM_PRINTCLIENT for windows that paint their own frame.  A WM_QUIT met on the
// way is posted again, so the application's loop still ends.
#pragma once

#include "platform/ui/controls/message.h"
#include "platform/user/windows/user_types.h"

class TControl;

// Dispatches every pending WM_PAINT of the thread.
void DispatchPaintMessages();
// Removes every pending message in [First, Last].
void DiscardMessages(UINT First, UINT Last);

// Paints Wnd's frame into a DC (NCPaintProc(Wnd, DC, AppData)).
using TrpTBNCPaintProc = void (*)(HWND Wnd, HDC DC, void* AppData);
// Answers WM_PRINT (WParam the DC, LParam the PRF_ flags): the frame through NCPaintProc, the
// client through WM_ERASEBKGND and WM_PRINTCLIENT, then the visible children and owned windows
// as the flags ask; Message.Result becomes 1.
void PrintWindowParts(HWND Wnd, TMessage& Message, TrpTBNCPaintProc NCPaintProc, void* AppData);
// Answers WM_PRINTCLIENT by running the control's own paint handler into the message's DC.
void PrintClientByPaint(TControl* Control, TMessage& Message);
