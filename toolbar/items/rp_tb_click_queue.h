// The per-thread click queue: menus never click an item from inside their loop; the click (or a
// viewer's accessibility action) is queued here and posted as message 1280 to a hidden window of
// the thread, so it runs from the ordinary message loop after the current message.
//
// Every item and viewer is a user of its thread's queue: the first use creates nothing, the first
// post creates the window and the list; when the last user goes, both are freed.  An object being
// destroyed cancels its entries: the slot keeps a cancelled marker, so the message still in the
// queue finds nothing to call and the slot is not reused before that message arrives.
//
// A call queued before a modal loop began that still runs is dropped when that loop reaches it:
// its window is disabled under the modal form, as the input that made the call would be now (the
// second click of a double click on Print, queued before the print dialog showed, prints nothing
// and closes nothing).
#pragma once

#include "platform/user/windows/user_types.h"

class TObject;

inline constexpr UINT WM_TB_POSTED_CLICK = 1280;   // WM_USER + 256; WParam the caller's value, LParam the slot

// Runs the queued call of Object with the value posted.
using TrpTBQueuedCall = void (*)(TObject* Object, WPARAM Value);

void AddClickQueueUser();
void ReleaseClickQueueUser();
void PostToClickQueue(TObject* Object, TrpTBQueuedCall Call, WPARAM Value);
void CancelQueuedCalls(TObject* Object);
// The thread's hidden window (nullptr before the first post or after the last user left).
HWND ClickQueueWindow();
