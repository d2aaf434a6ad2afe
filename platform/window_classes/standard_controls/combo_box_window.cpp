/*
 * Turns window messages into combo box behaviour: keys, mouse, text, focus and the CB_ messages.
 * Both window procedures lead to ComboBoxProc, which attaches the state on WM_NCCREATE, frees it
 * on WM_NCDESTROY and hands other messages to the handlers above it. The edit's procedure is
 * replaced so that ComboKey sees its keys first. While the list is open the combo box has the
 * capture, so mouse messages arrive here and are translated to the list. Changes made by the user
 * end in SelectionChanged, which tells the parent; those made by the program set `reported`
 * themselves and stay silent.
 */
#include "platform/window_classes/standard_controls/combo_box_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/os/system/clock.h"
#include "platform/window_classes/standard_controls/combo_box_paint.h"
#include "platform/window_classes/standard_controls/combo_box_state.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/window_classes/standard_controls/font_height.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

// Characters typed closer together than this extend the prefix a drop-down list searches for.
constexpr DWORD kTypingPauseMs = 1000;

// --- keys, shared by the combo box and its edit ---

// Handles the keys a combo box takes from its edit or for itself; false leaves the key alone.
bool ComboKey(ComboBoxState& s, UINT message, WPARAM key, LPARAM flags) {
  // Bit 29 of the key flags is set while Alt is held. F4 counts only as a plain WM_KEYDOWN, so
  // Alt+F4 isn't taken and can still close the window.
  const bool alt = message == WM_SYSKEYDOWN && (flags & (LPARAM(1) << 29)) != 0;
  if (!s.Simple() && ((key == VK_F4 && message == WM_KEYDOWN) || (alt && (key == VK_DOWN || key == VK_UP)))) {
    s.Toggle();
    return true;
  }
  if (message != WM_KEYDOWN) return false;
  // Enter accepts and Escape cancels only while the list is open; otherwise they are left to the
  // edit or the default handling.
  if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    s.CloseUp(key == VK_RETURN);
    return true;
  }
  // Home and End belong to the caret when a closed combo box has an edit, so they step through the
  // list only without an edit or with the list open.
  const bool steps = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
                     ((s.ListStyle() || s.dropped) && (key == VK_HOME || key == VK_END));
  if (!steps) return false;
  // In the extended interface Down opens a closed list instead of moving to the next item.
  if (s.extendedUI && !s.dropped && !s.Simple() && key == VK_DOWN) {
    s.DropDown();
    return true;
  }
  s.List(WM_KEYDOWN, key, flags);   // LBN_SELCHANGE comes back for a new selection
  return true;
}

// LB_FINDSTRING(EXACT) for a text, passed in the combo box's own text kind.
int FindInList(const ComboBoxState& s, int after, std::u16string_view text, bool exact) {
  // The search begins at the item following `after`, so -1 begins at the top. The converted text
  // is a temporary that lives until the send returns, which is long enough for the list to read
  // it.
  const UINT message = exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING;
  if (s.Wide()) return int(s.List(message, WPARAM(after), LPARAM(std::u16string(text).c_str())));
  return int(s.List(message, WPARAM(after), LPARAM(Utf16ToCp874(text).c_str())));
}

// Typing in the drop-down list style selects the next item starting with what was typed.
LRESULT TypeToSelect(ComboBoxState& s, char16_t ch) {
  if (ch < 0x20) return 0;
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 0x200,
  // or 512 ms, so the prefix continues.
  if (now - s.lastKeyTime > kTypingPauseMs) s.prefix.clear();
  s.lastKeyTime = now;
  s.prefix += ch;
  const int current = s.Current();
  // A longer prefix may still match the current item; a first character looks past it.
  int found = FindInList(s, s.prefix.size() > 1 ? current - 1 : current, s.prefix, false);
  // If the longer prefix finds nothing, the last character starts a new one. Typing "b" twice
  // quickly where no item starts with "bb" thus moves on to the next item starting with "b".
  if (found < 0 && s.prefix.size() > 1) {
    s.prefix.assign(1, ch);
    found = FindInList(s, current, s.prefix, false);
  }
  if (found >= 0 && found != current) {
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the change has to be reported by hand.
    s.List(LB_SETCURSEL, WPARAM(found));
    s.SelectionChanged();
  }
  return 0;
}

// The combo box's keys first, then the edit's own procedure of the edit's kind.
LRESULT ComboEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC editProc) {
  ComboBoxState* s = ComboBoxState::Of(GetParent(edit));
  if (s != nullptr) {
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && ComboKey(*s, message, wParam, lParam)) return 0;
    // The characters of Enter and Escape never reach the edit, whether the list is open or not.
    if (message == WM_CHAR && (wParam == '\r' || wParam == 0x1B)) return 0;
  }
  return editProc(edit, message, wParam, lParam);
}

// A window procedure has no parameter for the one it replaces, so the 8-bit and the wide edit each
// need their own wrapper. OnCreate installs the one matching the state's text kind.
LRESULT ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  return ComboEdit(edit, message, wParam, lParam, &EditWindowProc);
}

LRESULT ComboEditProcW(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  return ComboEdit(edit, message, wParam, lParam, &EditWindowProcW);
}

// --- the mouse ---

// A point of the combo box's client area in the dropped list's client area.
TPoint InList(const ComboBoxState& s, LPARAM pos) {
  // The coordinates are signed: with the mouse captured, a point left of or above the combo box is
  // negative. The way leads through screen coordinates because the dropped list is a separate
  // popup.
  TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  ClientToScreen(s.Window(), &p);
  ScreenToClient(s.list, &p);
  return p;
}

// The item under a point of the dropped list, -1 when none.
int ItemUnder(const ComboBoxState& s, TPoint p) {
  TRect client{};
  GetClientRect(s.list, &client);
  // LB_ITEMFROMPOINT answers with the nearest item even for a point outside, so such points are
  // dropped first. In its answer the low word is the item and a nonzero high word means the point
  // was on none.
  if (!PtInRect(&client, p)) return -1;
  const LRESULT hit = s.List(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(p.X), WORD(p.Y)));
  return HIWORD(hit) != 0 ? -1 : int(LOWORD(hit));
}

// The item under the mouse is highlighted; the parent hears of it only when the list closes.
void Hover(ComboBoxState& s, LPARAM pos) {
  const int index = ItemUnder(s, InList(s, pos));
  // Off the items the last highlight stays. `reported` isn't touched, which is what lets CloseUp
  // tell an unconfirmed highlight from a real choice.
  if (index >= 0 && index != s.Current()) s.List(LB_SETCURSEL, WPARAM(index));
}

// A press on the dropped list's scroll bar: the list tracks it, then the combo box takes the
// mouse back.
void ScrollDroppedList(ComboBoxState& s, LPARAM pos) {
  TPoint screen{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  ClientToScreen(s.Window(), &screen);
  // The list takes the capture to track its scroll bar. Without the flag, the WM_CAPTURECHANGED
  // this causes would close the list as cancelled.
  s.scrollingList = true;
  SendMessageA(s.list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(WORD(screen.X), WORD(screen.Y)));
  s.scrollingList = false;
  if (s.dropped && IsWindow(s.Window())) SetCapture(s.Window());
}

LRESULT OnButtonDown(HWND w, ComboBoxState& s, LPARAM pos) {
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  if (s.dropped) {
    TRect listWindow{};
    GetWindowRect(s.list, &listWindow);
    TPoint screen = p;
    ClientToScreen(w, &screen);
    // Captured presses arrive from anywhere, so one outside the list cancels. That includes the
    // combo box's own button, which therefore closes an open list.
    if (!PtInRect(&listWindow, screen)) {
      s.CloseUp(false);
      return 0;
    }
    if (ItemUnder(s, InList(s, pos)) >= 0) {
      s.trackingList = true;
      Hover(s, pos);
    } else {
      ScrollDroppedList(s, pos);
    }
    return 0;
  }
  // With an edit, focus given to the combo box is passed on to the edit by OnFocus.
  if (GetFocus() != w && GetFocus() != s.edit) SetFocus(w);
  if (s.Simple() || !IsWindow(w)) return 0;
  const TRect button = s.ButtonRect();
  // Without an edit the whole field opens the list; with one, only the button does.
  if (s.ListStyle() || PtInRect(&button, p)) {
    // Set before opening, so the button is drawn pushed and a drag from it into the list can
    // choose an item on release.
    s.buttonDown = true;
    s.DropDown();
  }
  return 0;
}

LRESULT OnButtonUp(ComboBoxState& s, LPARAM pos) {
  if (!s.dropped) return 0;
  // Only a release that ends a press on the button or in the list can choose. Pressing the button,
  // dragging to item 4 and releasing picks item 4; releasing while still on the button leaves the
  // list open and redraws the button raised.
  const bool pressed = s.trackingList || s.buttonDown;
  s.trackingList = false;
  s.buttonDown = false;
  if (pressed && ItemUnder(s, InList(s, pos)) >= 0) {
    Hover(s, pos);
    s.CloseUp(true);
  } else {
    s.Invalidate();
  }
  return 0;
}

// --- messages ---

void Measure(HWND w, ComboBoxState& s) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = UINT(GetWindowLongPtrA(w, GWLP_ID));
  // An itemID of -1 asks for the height of the field rather than of an item. The font-based height
  // is offered as the default, and an answer of 0 becomes 1.
  measure.itemID = UINT(-1);
  measure.itemHeight = UINT(s.fieldHeight);
  SendMessageA(GetParent(w), WM_MEASUREITEM, measure.CtlID, LPARAM(&measure));
  s.fieldHeight = std::max(int(measure.itemHeight), 1);
}

// A text handed in: UTF-16 from a wide caller, code page 874 from an 8-bit one.
std::u16string TextIn(LPARAM text, bool wide) {
  if (text == 0) return {};
  return wide ? std::u16string(reinterpret_cast<const char16_t*>(text))
              : Cp874ToUtf16(reinterpret_cast<const char*>(text));
}

LRESULT OnCreate(HWND w, ComboBoxState& s, LPARAM lParam, bool wide) {
  const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);   // cy lies alike in both forms
  // Kept before anything resizes the window, since SetFieldHeight at the end shrinks it to the
  // closed height and needs the requested one for the list.
  s.fullHeight = cs != nullptr ? cs->cy : 0;
  s.fieldHeight = WindowFontHeight(w, nullptr) + 2;
  if (s.OwnerDraw()) Measure(w, s);
  s.CreateChildren();
  if (s.edit != nullptr) {
    if (s.Wide()) SetWindowLongPtrW(s.edit, GWLP_WNDPROC, LONG_PTR(&ComboEditProcW));
    else SetWindowLongPtrA(s.edit, GWLP_WNDPROC, LONG_PTR(&ComboEditProc));
  }
  if (s.edit != nullptr && cs != nullptr) {
    // The list style has no edit, so the window's name isn't shown there.
    const LPARAM name = wide ? LPARAM(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpszName) : LPARAM(cs->lpszName);
    if (name != 0) s.SetEditText(TextIn(name, wide));
  }
  s.SetFieldHeight(s.fieldHeight);
  return 0;
}

// The list's owner-draw requests reach the parent as the combo box's.
LRESULT ForwardOwnerDraw(HWND w, UINT message, LPARAM lParam) {
  const UINT id = UINT(GetWindowLongPtrA(w, GWLP_ID));
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The list's own structure is changed in place, so a height the parent writes into it goes
    // straight back to the list.
    measure->CtlType = ODT_COMBOBOX;
    measure->CtlID = id;
    if (int(measure->itemID) < 0) measure->itemID = 0;   // the rows of a fixed list
  } else {
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    draw->CtlType = ODT_COMBOBOX;
    draw->CtlID = id;
    draw->hwndItem = w;
  }
  return SendMessageA(GetParent(w), message, id, lParam);
}

LRESULT OnCommand(ComboBoxState& s, WPARAM wParam, LPARAM lParam) {
  const WORD code = HIWORD(wParam);
  const HWND from = reinterpret_cast<HWND>(lParam);
  if (from == s.list) {
    if (code == LBN_SELCHANGE) s.SelectionChanged();
    if (code == LBN_DBLCLK) s.Notify(CBN_DBLCLK);
    return 0;
  }
  if (from != s.edit) return 0;
  switch (code) {
    case EN_UPDATE:
      if (!s.editingText) s.Notify(CBN_EDITUPDATE);
      break;
    case EN_CHANGE: {
      if (s.editingText) break;
      // Typed text: a dropped list shows the first item it starts; a closed one selects none.
      const std::u16string text = s.EditText();
      const LRESULT found = s.dropped && !text.empty() ? FindInList(s, -1, text, false) : -1;
      // While the list is open the match isn't reported yet. With "apple" and "banana", typing "b"
      // selects item 1; Enter then reports it and shows "banana", while Escape undoes the
      // selection and leaves "b" in the edit.
      s.List(LB_SETCURSEL, WPARAM(found));
      if (!s.dropped) s.reported = int(found);
      // The value changed too: a reader's record of it stays the text the field shows.
      NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, s.Window(), OBJID_CLIENT, CHILDID_SELF);
      s.Notify(CBN_EDITCHANGE);
      break;
    }
    case EN_SETFOCUS: s.Notify(CBN_SETFOCUS); break;
    case EN_KILLFOCUS:
      // Closing first means the parent hears CBN_SELENDCANCEL and CBN_CLOSEUP before
      // CBN_KILLFOCUS. On a closed list this does nothing.
      s.CloseUp(false);
      s.Notify(CBN_KILLFOCUS);
      break;
  }
  return 0;
}

// The field's text: the edit's, or the selected item's.
std::u16string FieldText(const ComboBoxState& s) {
  if (s.edit != nullptr) return s.EditText();
  return s.Current() >= 0 ? s.ItemText(s.Current()) : std::u16string();
}

template <class Char>
LRESULT CopyOut(const std::basic_string<Char>& text, WPARAM size, LPARAM buffer) {
  if (size == 0 || buffer == 0) return 0;
  // The size includes the terminator: "Hello" into a size of 4 copies "Hel" and returns 3. The
  // test for 0 above keeps the subtraction from wrapping.
  const std::size_t n = std::min(text.size(), std::size_t(size) - 1);
  auto* out = reinterpret_cast<Char*>(buffer);
  std::memcpy(out, text.data(), n * sizeof(Char));
  out[n] = Char(0);
  return LRESULT(n);
}

LRESULT GetText(const ComboBoxState& s, WPARAM size, LPARAM buffer, bool wide) {
  const std::u16string text = FieldText(s);
  return wide ? CopyOut(text, size, buffer) : CopyOut(Utf16ToCp874(text), size, buffer);
}

LRESULT TextLength(const ComboBoxState& s, bool wide) {
  const std::u16string text = FieldText(s);
  // Counted after conversion, so the 8-bit length is in bytes and agrees with what GetText copies.
  return wide ? LRESULT(text.size()) : LRESULT(Utf16ToCp874(text).size());
}

LRESULT SetText(ComboBoxState& s, LPARAM text, bool wide) {
  const std::u16string value = TextIn(text, wide);
  const LRESULT found = FindInList(s, -1, value, true);
  if (s.edit != nullptr) {   // the item with this very text becomes the selection, or none
    s.List(LB_SETCURSEL, WPARAM(found));
    s.reported = int(found);
    s.SetEditText(value);
    return TRUE;
  }
  // Without an edit only the text of an existing item can be shown; any other text fails and
  // leaves the selection alone.
  if (found < 0) return CB_ERR;
  s.Select(int(found));
  return TRUE;
}

LRESULT OnSetFont(ComboBoxState& s, WPARAM font, LPARAM redraw) {
  s.font = reinterpret_cast<HGDIOBJ>(font);
  if (s.edit != nullptr) SendMessageA(s.edit, WM_SETFONT, font, redraw);
  s.List(WM_SETFONT, font, redraw);
  // An owner-drawn field keeps the height its parent measured. For the others the new font may
  // change the closed height, so the window is resized and laid out again.
  if (!s.OwnerDraw()) s.SetFieldHeight(WindowFontHeight(s.Window(), s.font) + 2);
  return 0;
}

LRESULT OnPaint(HWND w, ComboBoxState& s, WPARAM dc) {
  user::PaintClient(w, dc, [&](HDC paintDc) { PaintComboBox(w, paintDc, s); });
  return 0;
}

LRESULT OnFocus(HWND w, ComboBoxState& s, bool gained, HWND other) {
  if (s.edit != nullptr) {
    if (gained) {
      SetFocus(s.edit);
      SendMessageA(s.edit, EM_SETSEL, 0, -1);
    }
    // Nothing is closed or reported here, because focus moving from the combo box to its own edit
    // is not a loss. OnCommand reports from EN_SETFOCUS and EN_KILLFOCUS instead.
    return 0;   // the edit's own focus reports for the combo box
  }
  if (!gained) s.CloseUp(false);
  if (other != w) s.Notify(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
  s.Invalidate();
  return 0;
}

LRESULT OnWindowPosChanging(ComboBoxState& s, LPARAM lParam) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
  if (s.Simple() || (pos->flags & SWP_NOSIZE) != 0) return 0;
  // The requested height is meant for field and list together. Asking for 150 with a field height
  // of 15 gives a 21 pixel window and leaves 129 for the dropped list.
  s.fullHeight = pos->cy;
  pos->cy = s.WindowHeight();
  return 0;
}

LRESULT EditMessage(ComboBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  if (s.edit == nullptr) return CB_ERR;
  switch (message) {
    case CB_GETEDITSEL: {
      DWORD start = 0, end = 0;
      SendMessageA(s.edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELONG(WORD(start), WORD(end));
    }
    case CB_SETEDITSEL:
      // The sign is kept so that -1 survives the 16-bit halves: an lParam of 0xFFFF0000 becomes
      // start 0 and end -1, which selects all the text.
      SendMessageA(s.edit, EM_SETSEL, WPARAM(std::int16_t(LOWORD(lParam))), LPARAM(std::int16_t(HIWORD(lParam))));
      return TRUE;
    default:   // CB_LIMITTEXT
      SendMessageA(s.edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
  }
}

LRESULT Info(const ComboBoxState& s, COMBOBOXINFO* info) {
  if (info == nullptr) return FALSE;
  info->rcItem = s.FieldRect();
  // One pixel in from the field, where Layout puts the edit and DrawSelectedItem draws.
  if (!s.Simple()) InflateRect(&info->rcItem, -1, -1);
  info->rcButton = s.ButtonRect();
  info->stateButton = s.Simple() ? STATE_SYSTEM_INVISIBLE : s.buttonDown ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = s.Window();
  info->hwndItem = s.edit;
  info->hwndList = s.list;
  return TRUE;
}

LRESULT ItemHeight(ComboBoxState& s, UINT message, WPARAM index, LPARAM height) {
  if (message == CB_GETITEMHEIGHT) return int(index) == -1 ? s.fieldHeight : s.List(LB_GETITEMHEIGHT, index);
  if (LOWORD(height) == 0 || LOWORD(height) > 255) return CB_ERR;
  // Index -1 means the field, not an item, and changing it resizes the window too. Heights outside
  // 1 to 255 were refused above.
  if (int(index) == -1) {
    s.SetFieldHeight(LOWORD(height));
    return CB_OKAY;
  }
  return s.List(LB_SETITEMHEIGHT, index, height);
}

LRESULT ComboMessage(HWND w, ComboBoxState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
    case CB_LIMITTEXT: return EditMessage(s, message, wParam, lParam);
    // The text pointer goes through unconverted, which works because the list was made in the
    // combo box's own text kind.
    case CB_ADDSTRING: return s.List(LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return s.List(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      const LRESULT left = s.List(LB_DELETESTRING, wParam, lParam);
      // Taken again because deleting can remove or renumber the selected item; a stale index would
      // later look like a change by the user.
      s.reported = s.Current();
      s.Invalidate();
      return left;
    }
    case CB_RESETCONTENT:
      s.List(LB_RESETCONTENT);
      s.reported = -1;
      s.ShowInField(-1);
      return CB_OKAY;
    case CB_GETCOUNT: return s.List(LB_GETCOUNT);
    case CB_GETCURSEL: return s.Current();
    case CB_SETCURSEL:
      s.Select(int(wParam));
      // Clearing with -1 succeeds but still returns CB_ERR, as does an index the list refused.
      return s.Current() == int(wParam) && int(wParam) >= 0 ? LRESULT(wParam) : CB_ERR;
    case CB_GETLBTEXT: return s.List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return s.List(LB_GETTEXTLEN, wParam, lParam);
    case CB_GETITEMDATA: return s.List(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return s.List(LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return s.List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return s.List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT found = s.List(LB_FINDSTRING, wParam, lParam);
      if (found >= 0) s.Select(int(found));
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (wParam != 0) s.DropDown(); else s.CloseUp(false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: *reinterpret_cast<TRect*>(lParam) = s.DroppedRect(); return TRUE;
    case CB_SETITEMHEIGHT:
    case CB_GETITEMHEIGHT: return ItemHeight(s, message, wParam, lParam);
    case CB_SETEXTENDEDUI: s.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s.extendedUI ? TRUE : FALSE;
    case CB_GETTOPINDEX: return s.List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return s.List(LB_SETTOPINDEX, wParam);
    case CB_GETHORIZONTALEXTENT: return s.List(LB_GETHORIZONTALEXTENT);
    case CB_SETHORIZONTALEXTENT: return s.List(LB_SETHORIZONTALEXTENT, wParam);
    // A width below the window's has no effect, since DroppedRect takes the larger; the reply is
    // the width actually used.
    case CB_SETDROPPEDWIDTH: s.droppedWidth = std::max(int(wParam), 0); return s.DroppedRect().Width();
    case CB_GETDROPPEDWIDTH: return s.DroppedRect().Width();
    case CB_GETCOMBOBOXINFO: return Info(s, reinterpret_cast<COMBOBOXINFO*>(lParam));
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

LRESULT OnDestroy(HWND w, ComboBoxState& s) {
  s.CloseUp(false);
  // A simple list is a child and goes with the window; the popup has to be destroyed here. The
  // close comes first, while there is still a list to hide.
  if (!s.Simple() && s.list != nullptr) DestroyWindow(s.list);
  s.list = nullptr;
  return DefWindowProcA(w, WM_DESTROY, 0, 0);
}

LRESULT Default(HWND w, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  return wide ? DefWindowProcW(w, message, wParam, lParam) : DefWindowProcA(w, message, wParam, lParam);
}

LRESULT ComboBoxProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  if (message == WM_NCCREATE) user::AttachWindowState(w, new ComboBoxState(w, wide));
  ComboBoxState* state = ComboBoxState::Of(w);
  if (state == nullptr) return Default(w, wide, message, wParam, lParam);
  ComboBoxState& s = *state;
  // Handled ahead of the switch as one range, so a new CB_ message must lie between these two to
  // reach ComboMessage.
  if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO) return ComboMessage(w, s, message, wParam, lParam);
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    HWND parent = GetParent(w);
    // The children's colour requests go on with the combo box's handle in place of theirs, so the
    // parent colours it as one control.
    return parent != nullptr ? SendMessageA(parent, message, wParam, LPARAM(w)) : 0;
  }
  switch (message) {
    case WM_NCDESTROY:
      // The state is gone after this, so only the local arguments may be used in the next line.
      user::FreeWindowState<ComboBoxState>(w);
      return Default(w, wide, message, wParam, lParam);
    case WM_CREATE: return OnCreate(w, s, lParam, wide);
    case WM_DESTROY: return OnDestroy(w, s);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(s, lParam);
    case WM_SIZE: s.Layout(); return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(w, s, wParam);
    // PaintComboBox covers the client area itself; erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: return OnSetFont(s, wParam, lParam);
    case WM_GETFONT: return LRESULT(s.font);
    case WM_SETFOCUS: return OnFocus(w, s, true, reinterpret_cast<HWND>(wParam));
    case WM_KILLFOCUS: return OnFocus(w, s, false, reinterpret_cast<HWND>(wParam));
    case WM_ENABLE:
      if (s.edit != nullptr) EnableWindow(s.edit, BOOL(wParam));
      if (wParam == 0) s.CloseUp(false);
      s.Invalidate();
      return 0;
    case WM_COMMAND: return OnCommand(s, wParam, lParam);
    case WM_MEASUREITEM:
    case WM_DRAWITEM: return ForwardOwnerDraw(w, message, lParam);
    case WM_GETTEXT: return GetText(s, wParam, lParam, wide);
    case WM_GETTEXTLENGTH: return TextLength(s, wide);
    case WM_SETTEXT: return SetText(s, lParam, wide);
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click and
    // must act as a press too.
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, s, lParam);
    case WM_MOUSEMOVE:
      if (s.dropped) Hover(s, lParam);
      return 0;
    case WM_LBUTTONUP: return OnButtonUp(s, lParam);
    case WM_CAPTURECHANGED:
      // Another window taking the mouse cancels the list. The combo box's own capture and the
      // list's scroll bar tracking are left out.
      if (s.dropped && !s.scrollingList && reinterpret_cast<HWND>(lParam) != w) s.CloseUp(false);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(s, message, wParam, lParam)) return 0;
      return Default(w, wide, message, wParam, lParam);
    case WM_CHAR: {
      if (!s.ListStyle()) return 0;
      return TypeToSelect(s, wide ? char16_t(wParam) : Cp874ToUnicode(static_cast<unsigned char>(wParam)));
    }
    // While the list is open a dialog must not act on Enter or Escape, which ComboKey needs to
    // close it.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
  }
  return Default(w, wide, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() {
  // The extra window bytes are one pointer wide, the slot for the state.
  user::EnsureClassRegistered(user::ClassRecord("COMBOBOX", &ComboBoxWindowProc, CS_DBLCLKS | CS_PARENTDC,
                                                int(sizeof(LONG_PTR))),
                              &ComboBoxWindowProcW);
}

LRESULT ComboBoxWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ComboBoxProc(w, message, wParam, lParam, false);
}

// Being created through this procedure makes the edit and list wide as well; for later messages
// the flag says which form their text has.
LRESULT ComboBoxWindowProcW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ComboBoxProc(w, message, wParam, lParam, true);
}
