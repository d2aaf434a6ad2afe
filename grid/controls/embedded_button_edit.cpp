// The edits with an embedded button; see embedded_button_edit.h.
#include "grid/controls/embedded_button_edit.h"

#include "platform/ui/controls/control_messages.h"
#include "platform/ui/edit/edit.h"
#include "platform/user/messages/message_ids.h"

// Holds the size, clipboard and focus rules as free functions that keep no state, so each edit
// calls them from its own message handling. In a bordered 3D edit 100 wide, a button of 18 lands
// at 100 - 18 - 5 = 77.
bool FitEmbeddedButton(TCustomEdit& Edit, TControl& Button, Integer MinHeight) {
  if (Edit.Height() < MinHeight) {
    Edit.SetHeight(MinHeight);
    return false;
  }
  const Integer width = Edit.Width(), buttonWidth = Button.Width();
  if (Edit.Ctl3D()) {
    const Integer inset = Edit.BorderStyle() == bsSingle ? 5 : 1;
    Button.SetBounds(width - buttonWidth - inset, 0, buttonWidth, Edit.Height() - inset);
  } else {
    Button.SetBounds(width - buttonWidth, 1, buttonWidth, Edit.Height() - 3);
  }
  return true;
}

bool RefusesClipboardEdit(UINT Msg, bool EditorEnabled, bool ReadOnly) {
  return (Msg == WM_CUT || Msg == WM_PASTE) && (!EditorEnabled || ReadOnly);
}

// Selecting after a left press would undo the caret position the user just clicked.
void SelectAllOnEntering(TCustomEdit& Edit, UINT Msg, bool EvenByPress) {
  if (Msg == CM_ENTER && Edit.AutoSelect() && (EvenByPress || !Edit.ControlState().Contains(csLButtonDown)))
    Edit.SelectAll();
}
