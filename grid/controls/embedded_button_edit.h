// What the edits carrying a button inside their right edge share (the edit with a button and the
// spin edit): where the button stands and which clipboard edits they refuse.
#pragma once

#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/gdi_types.h"

class TControl;
class TCustomEdit;

// After a size change.  An edit lower than MinHeight is raised to it (its next size message places
// the button) and the answer is false.  Otherwise Button is placed: within the 3D border (Ctl3D) at
// (Width - button width - D, 0) and Height - D high, D 5 with a border and 1 without; else at
// (Width - button width, 1) and Height - 3 high.
bool FitEmbeddedButton(TCustomEdit& Edit, TControl& Button, Integer MinHeight);
// Cut (WM_CUT) and paste (WM_PASTE) do nothing with the editor disabled or the edit read-only.
bool RefusesClipboardEdit(UINT Msg, bool EditorEnabled, bool ReadOnly);
// On entering (CM_ENTER): with AutoSelect the whole text is selected, unless a left press brought
// the focus and EvenByPress is false.  The class library's edit does this only for single-line
// windows, and these are multi-line so that their formatting rectangle can be set.
void SelectAllOnEntering(TCustomEdit& Edit, UINT Msg, bool EvenByPress);
