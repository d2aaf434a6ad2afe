// What the platform's standard accessible objects say about the class library's controls
// (platform/shims/accessibility/standard_accessible.h): the describer the forms unit installs.
//
// The role comes from the control's class, by the end of its name or of an ancestor's, so that the
// libraries' own controls ("TkxButton", "TProStringGrid") are known as what they are named for:
// "CheckBox" a check box, "RadioButton" a radio button, "Button" or "Btn" a push button,
// "ComboBox" a combo box, "ListBox" a list, "Edit" or "Memo" an editable text, "Grid" a table,
// "TreeView" a tree, "StatusBar" a status bar, "GroupBox" or "RadioGroup" a grouping; any other
// control is a client area, a form a window (a dialog when it has an owner window).  The name is
// the published Caption without accelerator marks; a text, list, combo box, table or tree is named
// by the label whose FocusControl it is, else by the nearest label on its line to its left.  The value is the published Text of a text or combo box;
// the state adds checked (published Checked) and read-only (published ReadOnly).
#pragma once

#include "platform/shims/accessibility/standard_accessible.h"

// False for a window that is no control of the class library.
bool DescribeControl(HWND hwnd, TAccDescription& description);
