// The dialog registry: which form class shows each abstract report dialog (print, cancel, no
// data, template, e-mail, auto search ...).  The report core names a dialog by its abstract class;
// the preview library registers the forms at start-up, and tests register forms they answer
// through the test driver.  Entries are keyed by the abstract class's name (letter case ignored).
#pragma once

#include "platform/classes/components/object.h"

// The form class registered for AbstractClass; nil when none is (or AbstractClass is nil).
TClass GetDialogClass(TClass AbstractClass);
// Replaces an earlier entry of AbstractClass and registers FormClass for streaming.
void RegisterDialogClass(TClass AbstractClass, TClass FormClass);
// Forgets the entry of AbstractClass and unregisters its form class; nothing when none is or
// AbstractClass is nil.
void UnregisterDialogClass(TClass AbstractClass);
