// Drawing a COMBOBOX window: the sunken edge, the drop-down button (DrawFrameControl's combo box
// arrow, pushed while the mouse holds it open), and, in the drop-down list style, the selected
// item in the field (highlighted with a focus frame while the combo box has the focus and is
// closed) or WM_DRAWITEM with ODS_COMBOBOXEDIT for owner-drawn combo boxes.
#pragma once

#include "platform/gdi/objects/geometry.h"
#include "platform/user/windows/user_types.h"

class ComboBoxState;

// The drop-down button of a field (a combo box's, inside the sunken edge it draws; a date-time
// picker's, its client area): its place at the field's right, a scroll bar's width and the field's
// height, and its drawing, the scroll arrow frame control pointing down, pushed flat while the
// mouse holds the drop-down open.
TRect DropDownButtonRect(const TRect& Field);
void DrawDropDownButton(HDC DC, const TRect& Button, bool Pushed, bool Enabled);

void PaintComboBox(HWND Window, HDC DC, const ComboBoxState& State);
