// In-place label editing, shared by the list view and the tree view: an EDIT child laid over an
// item's label, subclassed by its view so that Enter ends the edit, Escape cancels it and losing
// the keyboard ends it (keeping the text).  The view keeps the edit's window and the EDIT class's
// own procedure, which the subclass calls for everything it does not take.
#pragma once

#include <functional>
#include <string>

#include "platform/user/windows/user_types.h"

// Makes the edit over `bounds` of `parent`, in `font`, holding `text` all selected, subclassed with
// `subclass` (its own procedure in `ownProc`), shown and focused.  `edit` holds the window from the
// moment it exists, so the subclass knows it for the messages the set-up sends; false (and `edit`
// nullptr) when it cannot be made.
bool OpenLabelEdit(HWND parent, HGDIOBJ font, const std::string& text, const TRect& bounds, WNDPROC subclass,
                   HWND& edit, LONG_PTR& ownProc);

// The subclass's answer to `message`: wants every key, ends the edit on Enter (`end(false)`),
// Escape (`end(true)`) and the loss of the keyboard (`end(false)` after the edit's own handling),
// swallows the Enter and Escape characters, and passes everything else to the EDIT procedure.
LRESULT LabelEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LONG_PTR ownProc,
                         const std::function<void(bool cancel)>& end);

// The edit's text, read while the subclass still passes messages on to the EDIT procedure; then the
// EDIT procedure gets its window back, so it frees its own state when the window goes.
std::string TakeBackLabelEdit(HWND edit, LONG_PTR ownProc);

// Returns the keyboard to `parent` when the edit had it, destroys the edit and repaints `parent`.
void CloseLabelEdit(HWND edit, HWND parent);
