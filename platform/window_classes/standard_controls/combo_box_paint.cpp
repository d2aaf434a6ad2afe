/*
 * Paints a combo box's client area and gives callers the place and look of the drop-down button.
 * PaintComboBox leads: it selects the font, asks the parent for the field's brush, fills the
 * field, then draws the button and, where no edit holds the text, the selected item. ComboBoxState
 * supplies the rectangles and the selection and is only read here. The edit and the list are
 * windows of their own and paint themselves.
 */
#include "platform/window_classes/standard_controls/combo_box_paint.h"

#include <algorithm>
#include <string>

#include "platform/core/strings/cp874.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/window_classes/standard_controls/combo_box_state.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

// The parent may set the DC's text colour while it answers, so this has to run before any text is
// drawn. A null answer, or no parent, gives the system window colour.
HBRUSH FieldBrush(HWND w, HDC dc, const ComboBoxState& s) {
  HWND parent = GetParent(w);
  const UINT message = s.ListStyle() ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT;
  auto brush = parent != nullptr ? reinterpret_cast<HBRUSH>(SendMessageA(parent, message, WPARAM(dc), LPARAM(w)))
                                 : nullptr;
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void SendDrawItem(HWND w, HDC dc, const ComboBoxState& s, int index, UINT state, const TRect& rect) {
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_COMBOBOX;
  draw.CtlID = UINT(GetWindowLongPtrA(w, GWLP_ID));
  draw.itemID = UINT(index);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = state;
  draw.hwndItem = w;
  draw.hDC = dc;
  draw.rcItem = rect;
  // With nothing selected index is -1: the parent gets itemID 0xFFFFFFFF and item data 0.
  draw.itemData = index >= 0 ? ULONG_PTR(s.List(LB_GETITEMDATA, WPARAM(index))) : 0;
  SendMessageA(GetParent(w), WM_DRAWITEM, draw.CtlID, LPARAM(&draw));
}

void DrawSelectedItem(HWND w, HDC dc, const ComboBoxState& s, const TRect& field) {
  // The mouse moves an open list's selection without reporting it, so the field stays on the
  // reported item: with 2 reported and 5 under the mouse it still shows 2.
  const int index = s.dropped ? s.reported : s.Current();
  const bool focused = GetFocus() == w && !s.dropped;
  const bool enabled = IsWindowEnabled(w) != 0;
  TRect inner = field;
  InflateRect(&inner, -1, -1);
  if (s.OwnerDraw()) {
    UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    SendDrawItem(w, dc, s, index, state, inner);
    return;
  }
  if (focused) {
    FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (!enabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const std::u16string text = index >= 0 ? s.ItemText(index) : std::u16string();
  TRect textRect = inner;
  textRect.Left += 2;
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (s.Wide()) {
    DrawTextW(dc, text.data(), int(text.size()), &textRect, format);
  } else {
    const std::string bytes = Utf16ToCp874(text);
    DrawTextA(dc, bytes.data(), int(bytes.size()), &textRect, format);
  }
  if (focused) {
    // Back to black on white, so that the highlight colours set for the text don't carry into the
    // focus frame.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &inner);
  }
}

}  // namespace

TRect DropDownButtonRect(const TRect& Field) {
  // A field from 2 to 98 with a 17 pixel scroll bar gives a button from 81 to 98. A field narrower
  // than that is all button, and a negative width counts as 0.
  const int width = std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(int(Field.Right - Field.Left), 0));
  return TRect{Field.Right - width, Field.Top, Field.Right, Field.Bottom};
}

void DrawDropDownButton(HDC DC, const TRect& Button, bool Pushed, bool Enabled) {
  TRect button = Button;
  DrawFrameControl(DC, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (Pushed ? DFCS_PUSHED | DFCS_FLAT : 0) | (Enabled ? 0 : DFCS_INACTIVE));
}

void PaintComboBox(HWND Window, HDC DC, const ComboBoxState& State) {
  TRect client{};
  GetClientRect(Window, &client);
  HGDIOBJ oldFont = State.font != nullptr ? SelectObject(DC, State.font) : nullptr;
  HBRUSH brush = FieldBrush(Window, DC, State);
  SetBkMode(DC, TRANSPARENT);
  if (State.Simple()) {
    FillRect(DC, &client, brush);
  } else {
    TRect edge = client;
    DrawEdge(DC, &edge, EDGE_SUNKEN, BF_RECT);
    TRect field = State.FieldRect();
    FillRect(DC, &field, brush);
    // Both flags are needed: buttonDown is set just before the list opens, and a list opened by a
    // key leaves the button up.
    DrawDropDownButton(DC, State.ButtonRect(), State.buttonDown && State.dropped, IsWindowEnabled(Window) != 0);
    if (State.ListStyle()) DrawSelectedItem(Window, DC, State, field);
  }
  if (oldFont != nullptr) SelectObject(DC, oldFont);
}
