/*
 * Paints a list box from its ListBoxState: the background first, then the rows from the top index
 * down, each drawn here or handed to the parent as WM_DRAWITEM. Both ways take their state bits
 * from ItemState, so they agree on what is selected, focused or disabled. Font and background mode
 * are set on the DC once, before the rows.
 */
#include "platform/window_classes/standard_controls/list_box_paint.h"

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/window_classes/standard_controls/list_box_state.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

bool OwnerDraw(const ListBoxState& state) {
  return (state.Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// The caret index outlasts the loss of the keyboard, so the focus bit needs state.focused as well.
UINT ItemState(HWND w, const ListBoxState& state, int index) {
  UINT itemState = state.At(index).Selected ? ODS_SELECTED : 0;
  if (index == state.Caret() && state.focused) itemState |= ODS_FOCUS;
  if (IsWindowEnabled(w) == 0) itemState |= ODS_DISABLED;
  return itemState;
}

// The message is sent, not posted: the structure lives on this stack frame and must stay valid
// while the parent draws from it.
void SendDrawItem(HWND w, HDC dc, const ListBoxState& state, int index, const TRect& rect) {
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_LISTBOX;
  draw.CtlID = UINT(GetWindowLongPtrA(w, GWLP_ID));
  draw.itemID = UINT(index);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = ItemState(w, state, index);
  draw.hwndItem = w;
  draw.hDC = dc;
  draw.rcItem = rect;
  draw.itemData = state.At(index).Data;
  SendMessageA(state.Parent(), WM_DRAWITEM, draw.CtlID, LPARAM(&draw));
}

// The dotted frame, black on white whatever colours the item was drawn in.
void DrawFocusFrame(HDC dc, const TRect& rect) {
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &rect);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

void DrawItem(HWND w, HDC dc, const ListBoxState& state, int index, TRect rect) {
  const UINT itemState = ItemState(w, state, index);
  const COLORREF text = GetTextColor(dc);
  const COLORREF back = GetBkColor(dc);
  // Selection wins over disabled: a selected item in a disabled list keeps the highlight colours
  // and is not greyed.
  if ((itemState & ODS_SELECTED) != 0) {
    FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if ((itemState & ODS_DISABLED) != 0) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const std::u16string& caption = state.At(index).Text;
  // Only this copy is moved in, so the highlight and the focus frame still cover the whole row.
  TRect textRect = rect;
  textRect.Left += 2;
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                      ((state.Style() & LBS_USETABSTOPS) != 0 ? DT_EXPANDTABS : 0);
  if (state.Wide()) {
    DrawTextW(dc, caption.data(), int(caption.size()), &textRect, format);
  } else {
    const std::string bytes = Utf16ToCp874(caption);
    DrawTextA(dc, bytes.data(), int(bytes.size()), &textRect, format);
  }
  if ((itemState & ODS_FOCUS) != 0) DrawFocusFrame(dc, rect);
  // The colours go back to what they were before this row; otherwise the highlight text colour
  // would carry over to the next one.
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

}  // namespace

void PaintListBox(HWND Window, HDC DC, const ListBoxState& State) {
  TRect client{};
  GetClientRect(Window, &client);
  // This comes before any row is drawn because the parent may also set the DC's text and
  // background colours while it answers. A null answer falls back to the window colour.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(State.Parent(), WM_CTLCOLORLISTBOX, WPARAM(DC),
                                                      LPARAM(Window)));
  FillRect(DC, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = State.font != nullptr ? SelectObject(DC, State.font) : nullptr;
  SetBkMode(DC, TRANSPARENT);
  TRect rect{};
  // ItemRect is false both past the last item and for a row below the client area, so one test
  // ends the loop. With 16-pixel rows in a client 50 high and the top at 0, row 3 (48 to 64) is
  // still drawn in part and row 4 (from 64) stops it.
  for (int i = State.Top(); State.ItemRect(i, rect); ++i) {
    if (OwnerDraw(State))
      SendDrawItem(Window, DC, State, i, rect);
    else
      DrawItem(Window, DC, State, i, rect);
  }
  // An empty list with the keys shows them on its first row.
  if (State.Count() == 0 && State.focused && State.FocusRect(rect)) DrawFocusFrame(DC, rect);
  if (oldFont != nullptr) SelectObject(DC, oldFont);
}
