// What the platform's standard accessible objects say about the class library's controls
// (platform/shims/accessibility/standard_accessible.h): the describer and the item lister the forms
// unit installs.
//
// The role comes from the control's class, by the end of its name or of an ancestor's, so that the
// libraries' own controls ("TkxButton", "TProStringGrid") are known as what they are named for:
// "CheckBox" a check box, "RadioButton" a radio button, "Label" a label (a static text), "Button"
// or "Btn" a push button, "ComboBox" a combo box, "ListBox" a list, "Edit" or "Memo" an editable
// text, "Grid" a table, "TreeView" a tree, "StatusBar" a status bar, "GroupBox" or "RadioGroup" a
// grouping; any other control is a client area.  A top-level control is a window, or a dialog over
// a shown owner window; each form says more of itself through DescribeAccessible (a modal form a
// dialog, a message box an alert), so this file knows no kind of form.
//
// The name is the published Caption without accelerator marks, else the short Hint (a button
// showing only its image is known by it, as the mouse user reads it).  A text, list, combo box,
// table or tree is named by its label: the one whose FocusControl it is, else the nearest on its
// line to its left (a label is a control without a window, or one whose class says label; here a
// radio button too, whose choice the field completes: "Pages:" and the pages typed beside it, and
// a push button, whose choice the field holds: "Attach..." and the files attached),
// else the nearest just above it; the inner control of an editor of its own kind takes the
// editor's name.  A check box or radio button without a caption of its own is named by its label:
// the one whose FocusControl it is, else the nearest on its line to its right, at most the box's
// height away.  An access key is the control's keyboard shortcut only where it acts on the control:
// the caption's own of a button, check box or radio button, that of the label whose FocusControl
// it is ("Alt+t"); a label or radio button that only stands beside it names it without its key.
// A button's default action is what its key does (TButtonControl::DescribeAccessible).
// The value is the published Text of a text or combo box; the state adds checked (published
// Checked) and read-only (published ReadOnly).  Each control may refine all this
// (TWinControl::DescribeAccessible) and list its parts without a window as items
// (TWinControl::AccessibleItemCount, DescribeAccessibleItem).  A window of the platform's own
// classes without a control, a combo box's dropped list, is a list named as its combo box, with
// its items (list_box_accessibility.h).
#pragma once

#include "platform/shims/accessibility/accessible_item.h"

class TControl;

// False for a window that is no control of the class library.
bool DescribeControl(HWND hwnd, TAccDescription& description);
// The items of the class library's controls.
const TAccItemLister* ControlItemLister();
// The role a control's class names (ROLE_SYSTEM_CLIENT when none).
LONG AccessibleRoleOf(const TControl* control);
