// The accessible objects of the program as the accessibility toolkit (ATK) sees them: one toolkit
// object per accessible object of the platform (platform/shims/ole/accessible.h), made when the
// bus first asks for it or an event names it, and the application object at the root, whose
// children are the program's visible top-level windows (forms, dialogs, open popup menus).
//
// Each toolkit object answers from its accessible object at the moment it is asked: role (the
// platform's roles mapped to the toolkit's), name (a menu item's shortcut, after a Tab, left out),
// description, states, children (its accessible children, in order), its place on the screen (component), its
// default action with the keyboard shortcut (action) and, for a text, a combo box or a label, its
// value or name as text (text, read only).  The objects of top-level windows are the toolkit's
// windows, active while theirs is the active window; such an object is focused only when its own
// window has the keyboard.  An object whose accessible object
// answers E_FAIL (its window or toolbar is gone) is defunct.  Interface thread only.
#pragma once

#include <string>

#include "platform/shims/ole/accessible.h"

struct _AtkObject;

namespace atspi {

// Opens the toolkit and hands it the application object named `programName`; false when the
// toolkit is not there (nothing is started then).
bool StartToolkit(const std::string& programName);
// The toolkit object of `object` (made now when new); its parent, when the object has none yet,
// is found through get_accParent.
_AtkObject* ToolkitObjectOf(IAccessible* object);
// The toolkit object of `object` whose text has just changed: one made now takes its text as new,
// so that the change is told whole.
_AtkObject* ChangedToolkitObjectOf(IAccessible* object);
// The toolkit object made for the window's accessible object, null when the bus never met it.
_AtkObject* KnownToolkitObjectOf(HWND hwnd);
// Forgets the window (it is being destroyed), and lets go at the next dispatch of the objects
// whose accessible object is gone.
void ForgetWindow(HWND hwnd);
// Lets go of those objects at the next dispatch (a popup menu closed).
void ForgetGone();
// The window's object is `object` (a popup menu's own object), for the window's later events.
void RememberWindow(HWND hwnd, _AtkObject* object);
// What the toolkit object tells the bus: the object has the focus; its name changed; its
// description changed (a reader speaks the new one of the object that has the focus); its text
// changed (an object with text: a text's or combo box's value, a label's name), told as the old
// text removed and the new one inserted, each with its characters; its states changed (those that
// did are announced); a top-level window (a popup menu) appeared or went.
void AnnounceFocus(_AtkObject* object);
void AnnounceNameChange(_AtkObject* object);
void AnnounceDescriptionChange(_AtkObject* object);
void AnnounceTextChange(_AtkObject* object);
void AnnounceStateChange(_AtkObject* object);
void AnnounceTopLevel(_AtkObject* object, bool shown);
// A top-level window's object became the active one: the window told active before (if any) is
// told inactive.
void AnnounceActivation(_AtkObject* object);
// Runs what the bus sent (requests of screen readers); returns at once when nothing is waiting.
void DispatchBus();

}  // namespace atspi
