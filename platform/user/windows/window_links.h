// The window tree's links and geometry: z-order insertion with its rules, ancestry, and the
// conversion of a window's rectangles to screen coordinates.
//
// Z-order rules kept by every change: among top-level windows, those with WS_EX_TOPMOST lie above
// the others, and an owned window lies above its owner (moving an owner to the top takes its owned
// windows along, above it).
//
// Soundness (asserted where asserts are compiled): each child lists its parent, which lists it once;
// parent and owner links lead to a root without a cycle and to live windows; a root's list keeps the
// z-order rules after every change that applies them.  LinkWindow, UnlinkWindow and ReorderWindow
// check the list they change; the whole tree is walked when a top-level window is freed, since a
// walk after every link would visit every window of a form once per control it creates.
#pragma once

#include "platform/user/windows/window.h"

namespace user {

// Inserts `w` among `parent`'s children: after `insertAfter` (a sibling, or HWND_TOP / HWND_BOTTOM
// / HWND_TOPMOST / HWND_NOTOPMOST), then restores the z-order rules.
void LinkWindow(Window* w, Window* parent, HWND insertAfter);
void UnlinkWindow(Window* w);
// Moves `w` within its siblings as SetWindowPos does with `insertAfter`; owned windows follow
// their owner unless `ownerOrder` is false.
void ReorderWindow(Window* w, HWND insertAfter, bool ownerOrder);

// Where asserts are compiled: the links of `parent` and of its children are sound (see above); with
// `zOrder` also the z-order rules of a root's list.  Nothing in a release build.
void AssertChildListSound(const Window* parent, bool zOrder);
// Where asserts are compiled: every list under both roots is sound.
void AssertWindowTreeSound();

bool IsAncestor(const Window* ancestor, const Window* w);   // ancestor == w counts
Window* TopLevelOf(Window* w);                              // the ancestor just below a root
bool IsShownOnScreen(const Window* w);                      // w and every ancestor WS_VISIBLE
bool IsEnabledChain(const Window* w);                       // w and every ancestor enabled

TPoint WindowOrigin(const Window* w);   // screen position of the window rectangle's corner
TPoint ClientOrigin(const Window* w);   // screen position of client (0, 0)
TRect ScreenRect(const Window* w);      // window rectangle on the screen
TRect ScreenClientRect(const Window* w);

}  // namespace user
