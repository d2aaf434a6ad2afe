// What the platform's standard accessible objects say about the class library's controls
// (platform/shims/accessibility/standard_accessible.h): the describer and the item lister the forms
// unit installs.
//
// The role comes from the control's class, by the end of its name or of an ancestor's, so that the
// libraries' own controls ("TkxButton", "TProStringGrid") are known as what they are named for:
// "CheckBox" a check box, "RadioButton" a radio button, "Label" a label (a static text), "Button"
// or "Btn" a push button, "ComboBox" a combo box, "ListBox" a list, "Edit" or "Memo" an editable
// text, "Grid" a table, "TreeView" a tree, "StatusBar" a status bar, "GroupBox" or "RadioGroup" a
// grouping; any other control is a client area.  A form is a window; a message box (the platform's
// message forms and the program's forms that act as one, scripted_box.h) an alert; a modal form,
// or one over a shown owner window, a dialog.
//
// The name is the published Caption without accelerator marks, else the short Hint (a button
// showing only its image is known by it, as the mouse user reads it).  A text, list, combo box,
// table or tree is named by its label: the one whose FocusControl it is, else the nearest on its
// line to its left, else the nearest just above it (a label is a control without a window, or one
// whose class says label); the inner control of an editor of its own kind takes the editor's name.
// The value is the published Text of a text or combo box; the state adds checked (published
// Checked) and read-only (published ReadOnly).  Each control may refine all this
// (TWinControl::DescribeAccessible) and list its parts without a window as items
// (TWinControl::AccessibleItemCount, DescribeAccessibleItem).
#pragma once

#include "platform/shims/accessibility/accessible_item.h"

class TControl;

// False for a window that is no control of the class library.
bool DescribeControl(HWND hwnd, TAccDescription& description);
// The items of the class library's controls.
const TAccItemLister* ControlItemLister();
// The role a control's class names (ROLE_SYSTEM_CLIENT when none).
LONG AccessibleRoleOf(const TControl* control);
