// The classes the tool's form images name, registered for component streams whose classes are not
// known from a form's published fields (a form image read into a plain form, as formshot does): the
// control library's own classes (the push button, the look-and-feel controller,
// the text edit, the button edit and the label).
#pragma once

void RegisterFormImageClasses();
