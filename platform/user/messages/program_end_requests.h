// Requests from outside the program to end it: SIGTERM, SIGINT and SIGHUP, and the display's quit
// request.  None of them cuts the program short; each asks it to end in order, by posting
// WM_CLOSE to the window the program names while it runs its main loop (the class library's
// application window, whose WM_CLOSE closes the main form with its close queries and handlers).
//
// The signals come through the platform's one mechanism for them (platform/os/system/signal_end.h):
// a scope here is a signal-end scope whose handler posts the message, from the watcher thread, so
// the interface thread wakes as for any post.  Every signal posts again: the program decides what
// a request that arrives while it is already closing means (the application ignores it).  Outside
// a ProgramEndRequests scope, and when the window is gone, a signal ends the program the
// mechanism's default way (its temporary files removed).
#pragma once

#include "platform/os/system/signal_end.h"
#include "platform/user/windows/user_types.h"

namespace user {

// While alive, the termination signals and the display's quit request post WM_CLOSE to `target`.
// Scopes nest: the innermost names the window.
class ProgramEndRequests {
 public:
  explicit ProgramEndRequests(HWND target);
  ~ProgramEndRequests();
  ProgramEndRequests(const ProgramEndRequests&) = delete;
  ProgramEndRequests& operator=(const ProgramEndRequests&) = delete;

 private:
  HWND previous_;
  TSignalEndScope signals_;
};

// The display asks the program to end (its quit event); any thread.
void RequestProgramEnd();

// Passes on a request that closed a modal loop, once that loop has ended: WM_CLOSE posted to the
// innermost scope's window then (the window whose loop runs beneath: a main form's application
// window, or the window a program's own loop waits on), or to `fallback` outside every scope (a
// dialog shown before the main loop: that loop takes it once it runs).
void PassEndRequestOn(HWND fallback);

// Whether a request posted to `window`, a window of the calling thread, waits in its queue, taken
// by no loop yet.  Only the queue is looked at (the display is not polled), so that long work on
// the interface thread may ask between its steps at little cost.
bool EndRequestWaiting(HWND window);

// Whether Msg asks its window to close: a WM_CLOSE (as a termination request posts it) or the
// display's close of it (its window manager's, WM_SYSCOMMAND SC_CLOSE).
bool IsCloseRequest(const MSG& Msg);

// Takes a close of `window`, a window of the calling thread, that waits in its queue taken by no
// loop yet: the display's close of it (its window manager's, WM_SYSCOMMAND SC_CLOSE) or a WM_CLOSE
// posted to it.  True when one waited.  Only the queue is looked at, as EndRequestWaiting does.
bool TakeCloseRequest(HWND window);

}  // namespace user
