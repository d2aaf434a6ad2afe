/*
 * Forwards accessibility events to an entry that is looked up once or set by the caller.
 */
#include "toolbar/support/rp_tb_win_events.h"

#include "toolbar/support/rp_tb_monitors.h"

namespace {

bool notifyBound = false;
NotifyWinEventProc notifyWinEvent = nullptr;

}  // namespace

void SetNotifyWinEventEntry(NotifyWinEventProc Entry) {
  // Counts as bound even when Entry is null, so a later event does not look up the real function
  // and undo the choice.
  notifyBound = true;
  notifyWinEvent = Entry;
}

void CallNotifyWinEvent(DWORD Event, HWND Wnd, LONG ObjectId, LONG ChildId) {
  if (!notifyBound) {
    notifyBound = true;
    notifyWinEvent = reinterpret_cast<NotifyWinEventProc>(BindUserFunction("USER32.DLL", "NotifyWinEvent"));
  }
  if (notifyWinEvent != nullptr) notifyWinEvent(Event, Wnd, ObjectId, ChildId);
}
