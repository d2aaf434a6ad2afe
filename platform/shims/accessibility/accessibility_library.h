// The platform's accessibility library, "OLEACC.DLL" in the library registry: a window's accessible
// object, and the handing of an object from a window procedure that answers WM_GETOBJECT to the one
// that sent it.
//
// AccessibleObjectFromWindow(window, OBJID_CLIENT) asks the window first (WM_GETOBJECT): a window
// with an object of its own (a toolbar, a popup menu) answers LresultFromObject(object), and the
// caller gets that object; a window that answers 0 gets its standard object
// (standard_accessible.h).  OBJID_WINDOW always answers the standard object: what a window's own
// object names as its parent.  The standard objects are kept one per window; when a window is
// destroyed its object and those of its descendants are cut off (their calls answer E_FAIL) and
// forgotten.  Interface thread.
#pragma once

#include "platform/shims/accessibility/standard_accessible.h"

// What a WM_GETOBJECT handler answers for `object`: a positive value that ObjectFromLresult turns
// back into the object, which holds a reference until then.  E_INVALIDARG (negative) for no object.
// At most the last 64 answers are kept: an answer nobody takes back is let go after that.
LRESULT LresultFromObject(const IID& iid, WPARAM wParam, IInterface* object);
// The object of a WM_GETOBJECT answer, once; E_INVALIDARG for an answer not given, taken already or
// holding no accessible object.
HRESULT ObjectFromLresult(LRESULT result, const IID& iid, WPARAM wParam, TInterfacePtr<IOleDispatch>& object);
// The window's accessible object (OBJID_CLIENT or OBJID_WINDOW); E_INVALIDARG for another object
// identifier or no window.
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD objectId, const IID& iid, TInterfacePtr<IOleDispatch>& object);
// The window's standard object, made on first use; null for no window.
TStandardAccessible* StandardAccessibleOf(HWND hwnd);
// How many standard objects are kept now (tests).
size_t StandardAccessibleCount();
