// The handlers an object publishes, counted into one THandlerCount (event.h): every published
// event of the object, and of the persistent objects it publishes that are no components (its
// settings objects, which it owns), counts its calls there.  A component that must not be freed
// under one of its own handlers counts its events so, and gives them back (nullptr) before it
// goes.  Components it publishes (a pop-up menu, a linked checker) are left alone: their events
// are their own.
#pragma once

class TObject;
class THandlerCount;

void CountPublishedHandlersIn(TObject* Instance, THandlerCount* Count);
