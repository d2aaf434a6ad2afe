/*
 * Turns window messages into operations on the ListBoxState attached to the window, and answers
 * list messages from it. Both window procedures lead to ListBoxProc, which creates the state at
 * WM_NCCREATE, frees it at WM_NCDESTROY, and carries a flag for the text form its caller uses. LB_
 * messages pass through ItemMessage, which leaves those it does not know to SelectionMessage.
 * Mouse, key and character input works out an item index and hands it to MoveTo, where the
 * selection rules of the three list kinds are applied. The input handlers send LBN_SELCHANGE
 * themselves, so a selection made by message sends none from here.
 */
#include "platform/window_classes/standard_controls/list_box_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/strings/cp874.h"

#include "platform/window_classes/standard_controls/font_height.h"
#include "platform/window_classes/standard_controls/list_box_paint.h"
#include "platform/window_classes/standard_controls/list_box_state.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

bool Down(int vk) { return GetKeyState(vk) < 0; }

// An owner-drawn list without LBS_HASSTRINGS holds plain values: the lParam of an added item is
// then its data, not a text pointer. The functions that read or return item text ask this first.
bool HasStrings(const ListBoxState& s) {
  return (s.Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0 || (s.Style() & LBS_HASSTRINGS) != 0;
}

// Asks the owner for a row height. The fixed height is filled in beforehand, so an owner that
// leaves the field alone keeps it. OnCreate passes index -1 for a fixed-height list, which has no
// item yet: itemID is then UINT(-1) and the data 0.
void Measure(HWND w, ListBoxState& s, int index) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = UINT(GetWindowLongPtrA(w, GWLP_ID));
  measure.itemID = UINT(index);
  measure.itemHeight = UINT(s.FixedHeight());
  measure.itemData = index >= 0 ? s.At(index).Data : 0;
  SendMessageA(s.Parent(), WM_MEASUREITEM, measure.CtlID, LPARAM(&measure));
  s.SetItemHeight(index, int(measure.itemHeight));
}

// Runs after the item is in the list, since Measure reads the item's data through its index. The
// index is passed on as the result of the add or insert message.
LRESULT Inserted(HWND w, ListBoxState& s, int index) {
  if ((s.Style() & LBS_OWNERDRAWVARIABLE) != 0) Measure(w, s, index);
  return index;
}

// An item text handed in: UTF-16 from a wide caller, code page 874 from an 8-bit one.
std::u16string TextArgument(const ListBoxState& s, LPARAM lParam, bool wide) {
  // Without strings lParam is a value of the program's own and must not be followed as a pointer.
  // A null text becomes an empty one.
  if (!HasStrings(s) || lParam == 0) return {};
  return wide ? std::u16string(reinterpret_cast<const char16_t*>(lParam))
              : Cp874ToUtf16(reinterpret_cast<const char*>(lParam));
}

ULONG_PTR DataArgument(const ListBoxState& s, LPARAM lParam) { return HasStrings(s) ? 0 : ULONG_PTR(lParam); }

// --- selection by the user ---

// Moves the caret to `index` as a click or a key does, with the modifiers held, and reports
// whether the selection changed.
bool MoveTo(ListBoxState& s, int index, bool shift, bool control, bool toggle) {
  if (!s.Valid(index)) return false;
  bool changed = false;
  // A single-selection list ignores the modifiers and the toggle flag: the item reached becomes
  // the selection.
  if (s.Single()) {
    changed = s.SelectOnly(index);
  } else if (!s.Extended()) {
    // In a multiple-selection list the other items keep their state, and without the toggle flag
    // just the caret moves.
    if (toggle) changed = s.SetSelected(index, !s.At(index).Selected);
  } else if (shift) {
    // The anchor stays where it is, so later Shift moves turn around the same item. With the
    // anchor at 3, Shift and item 6 selects 3 to 6, and Shift and item 1 then clears that and
    // selects 1 to 3. Holding Ctrl as well skips the clearing and adds the range to what is
    // selected.
    const int anchor = s.Anchor() >= 0 ? s.Anchor() : index;
    if (!control) changed = s.SelectRange(0, s.Count() - 1, false);
    changed |= s.SelectRange(std::min(anchor, index), std::max(anchor, index), true);
  } else if (control) {
    if (toggle) changed = s.SetSelected(index, !s.At(index).Selected);
    s.SetAnchor(index);
  } else {
    changed = s.SelectOnly(index);
    s.SetAnchor(index);
  }
  // The caret follows in each list kind, even when the selection stayed the same. OnMouseMove
  // compares against it to tell whether the pointer has reached another item.
  s.SetCaret(index);
  s.EnsureVisible(index);
  return changed;
}

LRESULT OnButtonDown(HWND w, ListBoxState& s, UINT message, WPARAM keys, LPARAM pos) {
  if (GetFocus() != w) SetFocus(w);
  // The flag is set after SetCapture, so that a WM_CAPTURECHANGED reaching this window during the
  // call cannot leave it cleared.
  SetCapture(w);
  s.captured = true;
  bool outside = false;
  const int index = s.ItemAt(GET_Y_LPARAM(pos), outside);
  // A press that ItemAt reports as outside still counts in a single-selection list, but is ignored
  // by the other two kinds. LBN_SELCHANGE goes out for the press whether or not MoveTo changed
  // anything, unlike for keys and dragging.
  if (!outside || s.Single()) {
    MoveTo(s, index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, true);
    s.Notify(LBN_SELCHANGE);
  }
  if (message == WM_LBUTTONDBLCLK && !outside) s.Notify(LBN_DBLCLK);
  return 0;
}

// Dragging with the button held moves a single selection, or an extended range from the anchor.
LRESULT OnMouseMove(ListBoxState& s, WPARAM keys, LPARAM pos) {
  if (!s.captured || (!s.Single() && !s.Extended())) return 0;
  bool outside = false;
  const int index = s.ItemAt(GET_Y_LPARAM(pos), outside);
  // Movement within the caret item does nothing. Passing Extended() as the Shift state makes a
  // drag in an extended list stretch the range from the anchor that the button press set.
  if (index != s.Caret() && MoveTo(s, index, s.Extended(), (keys & MK_CONTROL) != 0, false))
    s.Notify(LBN_SELCHANGE);
  return 0;
}

// Gives the item a navigation key leads to, not yet limited at both ends: Down on the last item
// gives Count(), which OnKeyDown clamps. A negative result sends the key to DefWindowProc, as for
// an unknown key or Up on item 0. With no caret, Up and Down both lead to item 0.
int KeyTarget(const ListBoxState& s, WPARAM key) {
  const int caret = std::max(s.Caret(), 0);
  const int page = s.RowsShown();
  switch (key) {
    case VK_UP: return s.Caret() < 0 ? 0 : caret - 1;
    case VK_DOWN: return s.Caret() < 0 ? 0 : caret + 1;
    // A page is one row less than what is shown, so one row stays as context: with 5 rows shown
    // and the caret at 10, Page Up leads to 6 and Page Down to 14.
    case VK_PRIOR: return std::max(caret - (page - 1), 0);
    case VK_NEXT: return std::min(caret + (page - 1), s.Count() - 1);
    case VK_HOME: return 0;
    case VK_END: return s.Count() - 1;
  }
  return -1;
}

LRESULT OnKeyDown(HWND w, ListBoxState& s, WPARAM key) {
  // Space acts on the caret item as a click would. In an extended list it toggles with Ctrl,
  // selects a range with Shift, and otherwise selects that item alone; in a multiple-selection
  // list it toggles.
  if (key == VK_SPACE && !s.Single() && s.Valid(s.Caret())) {
    const int caret = s.Caret();
    if (MoveTo(s, caret, Down(VK_SHIFT), !s.Extended() || Down(VK_CONTROL), true)) s.Notify(LBN_SELCHANGE);
    return 0;
  }
  const int target = KeyTarget(s, key);
  if (target < 0) return DefWindowProcA(w, WM_KEYDOWN, key, 0);
  // In a multiple-selection list, and with Ctrl in an extended one, keys move only the caret.
  const bool caretOnly = (!s.Single() && !s.Extended()) || (s.Extended() && Down(VK_CONTROL) && !Down(VK_SHIFT));
  if (caretOnly) {
    s.SetCaret(std::clamp(target, 0, s.Count() - 1));
    s.EnsureVisible(s.Caret());
    return 0;
  }
  // Ctrl is passed as not held, so Ctrl and Shift together replace the old range here, whereas a
  // click with both adds to it.
  if (MoveTo(s, std::clamp(target, 0, s.Count() - 1), Down(VK_SHIFT), false, false)) s.Notify(LBN_SELCHANGE);
  return 0;
}

// A typed character selects the next item starting with it.
LRESULT OnChar(ListBoxState& s, WPARAM ch, bool wide) {
  // Control characters such as Tab, Enter and Escape also arrive as WM_CHAR and are not searched
  // for. A list without strings has no text to compare.
  if (ch < 0x20 || !HasStrings(s)) return 0;
  const char16_t typed = wide ? char16_t(ch) : Cp874ToUnicode(static_cast<unsigned char>(ch));
  const int found = s.Find(s.Caret(), std::u16string_view(&typed, 1), false);
  if (found >= 0 && MoveTo(s, found, false, false, false)) s.Notify(LBN_SELCHANGE);
  return 0;
}

// The requested row is not checked here: a line or page up can give a negative index, and
// SB_BOTTOM passes Count(), one past the last item. SetTop has to bring these back into range.
LRESULT OnScroll(ListBoxState& s, WPARAM wParam) {
  const int page = s.RowsShown();
  switch (LOWORD(wParam)) {
    case SB_LINEUP: s.SetTop(s.Top() - 1); break;
    case SB_LINEDOWN: s.SetTop(s.Top() + 1); break;
    case SB_PAGEUP: s.SetTop(s.Top() - page); break;
    case SB_PAGEDOWN: s.SetTop(s.Top() + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: s.SetTop(int(HIWORD(wParam))); break;
    case SB_TOP: s.SetTop(0); break;
    case SB_BOTTOM: s.SetTop(s.Count()); break;
  }
  return 0;
}

// --- messages ---

LRESULT CopyText(const ListBoxState& s, WPARAM index, LPARAM buffer, bool wide) {
  if (!s.Valid(int(index))) return LB_ERR;
  // A list without strings returns the item's value in the buffer, and its size in bytes as the
  // length.
  if (!HasStrings(s)) {
    std::memcpy(reinterpret_cast<void*>(buffer), &s.At(int(index)).Data, sizeof(ULONG_PTR));
    return sizeof(ULONG_PTR);
  }
  const std::u16string& text = s.At(int(index)).Text;
  if (wide) {
    // The terminator is copied but not counted in the result, so the buffer needs room for one
    // unit more than LB_GETTEXTLEN reports. For "abc" this writes 8 bytes and returns 3.
    std::memcpy(reinterpret_cast<char16_t*>(buffer), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return LRESULT(text.size());
  }
  const std::string bytes = Utf16ToCp874(text);
  std::memcpy(reinterpret_cast<char*>(buffer), bytes.c_str(), bytes.size() + 1);
  return LRESULT(bytes.size());
}

// Must agree with CopyText for the same caller, which is why an 8-bit caller gets the length of
// the converted bytes.
LRESULT TextLength(const ListBoxState& s, WPARAM index, bool wide) {
  if (!s.Valid(int(index))) return LB_ERR;
  if (!HasStrings(s)) return LRESULT(sizeof(ULONG_PTR));
  const std::u16string& text = s.At(int(index)).Text;
  return wide ? LRESULT(text.size()) : LRESULT(Utf16ToCp874(text).size());
}

// Looks for an item that begins with the text. In a list that is not single-selection the index is
// returned but neither selection nor caret moves.
LRESULT SelectString(ListBoxState& s, WPARAM after, LPARAM text, bool wide) {
  const int found = s.Find(int(after), TextArgument(s, text, wide), false);
  if (found < 0) return LB_ERR;
  if (s.Single()) MoveTo(s, found, false, false, false);
  return found;
}

LRESULT SelectionMessage(ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  switch (message) {
    case LB_SETCURSEL:
      if (!s.Single()) return LB_ERR;
      // An index outside the list clears the selection too; -1 is the proper way to ask for that,
      // and the result tells the two apart.
      if (!s.Valid(int(wParam))) {
        s.SelectOnly(-1);
        return int(wParam) == -1 ? LB_OKAY : LB_ERR;
      }
      MoveTo(s, int(wParam), false, false, false);
      return LRESULT(wParam);
    case LB_GETCURSEL: return s.Single() ? s.Current() : s.Caret();
    case LB_SETSEL:
      // Here lParam is the item and wParam the new state. An lParam of -1 means every item, and
      // the caret then stays where it was.
      if (s.Single() || (int(lParam) != -1 && !s.Valid(int(lParam)))) return LB_ERR;
      s.SetSelected(int(lParam), wParam != 0);
      if (int(lParam) != -1) s.SetCaret(int(lParam));
      return LB_OKAY;
    case LB_GETSEL: return s.Valid(int(wParam)) ? LRESULT(s.At(int(wParam)).Selected) : LB_ERR;
    case LB_GETSELCOUNT: return s.Single() ? LB_ERR : s.SelectedCount();
    case LB_GETSELITEMS: {
      if (s.Single()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // Stops at the caller's capacity in wParam, so the indexes written are the lowest selected
      // ones, in ascending order.
      for (int i = 0; i < s.Count() && n < int(wParam); ++i)
        if (s.At(i).Selected) out[n++] = i;
      return n;
    }
    case LB_SELITEMRANGE:
      if (s.Single()) return LB_ERR;
      s.SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0);
      return LB_OKAY;
    case LB_SELITEMRANGEEX:
      if (s.Single()) return LB_ERR;
      // The order of the two ends chooses the action: 2 and 5 select items 2 to 5, while 5 and 2
      // deselect the same items. Equal ends select that one item.
      if (int(wParam) <= int(lParam))
        s.SelectRange(int(wParam), int(lParam), true);
      else
        s.SelectRange(int(lParam), int(wParam), false);
      return LB_OKAY;
    case LB_GETCARETINDEX: return s.Caret();
    case LB_SETCARETINDEX:
      if (!s.Valid(int(wParam))) return LB_ERR;
      s.SetCaret(int(wParam));
      s.EnsureVisible(int(wParam));
      return LB_OKAY;
    case LB_GETANCHORINDEX: return s.Anchor();
    case LB_SETANCHORINDEX:
      if (!s.Valid(int(wParam))) return LB_ERR;
      s.SetAnchor(int(wParam));
      return LB_OKAY;
    case LB_SELECTSTRING: return SelectString(s, wParam, lParam, wide);
  }
  return LB_ERR;
}

LRESULT ItemMessage(HWND w, ListBoxState& s, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  switch (message) {
    case LB_ADDSTRING: return Inserted(w, s, s.Add(TextArgument(s, lParam, wide), DataArgument(s, lParam)));
    case LB_INSERTSTRING:
      // With 4 items the accepted positions are 0 to 4 and -1; 4 is the place after the last item.
      // LBS_SORT is not consulted here, unlike for LB_ADDSTRING.
      if (int(wParam) != -1 && (int(wParam) < 0 || int(wParam) > s.Count())) return LB_ERR;
      return Inserted(w, s, s.Insert(int(wParam), TextArgument(s, lParam, wide), DataArgument(s, lParam)));
    case LB_DELETESTRING: return s.Delete(int(wParam));
    case LB_RESETCONTENT: s.Reset(); return 0;
    case LB_GETCOUNT: return s.Count();
    case LB_GETTEXT: return CopyText(s, wParam, lParam, wide);
    case LB_GETTEXTLEN: return TextLength(s, wParam, wide);
    case LB_GETITEMDATA: return s.Valid(int(wParam)) ? LRESULT(s.At(int(wParam)).Data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!s.Valid(int(wParam))) return LB_ERR;
      s.At(int(wParam)).Data = ULONG_PTR(lParam);
      return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return s.Find(int(wParam), TextArgument(s, lParam, wide), message == LB_FINDSTRINGEXACT);
    case LB_GETTOPINDEX: return s.Top();
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list, because 0 is also its top index.
      if (!s.Valid(int(wParam)) && !(wParam == 0 && s.Count() == 0)) return LB_ERR;
      s.SetTop(int(wParam));
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return s.ItemHeight(int(wParam));
    case LB_SETITEMHEIGHT:
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      s.SetItemHeight(int(wParam), LOWORD(lParam));
      return LB_OKAY;
    case LB_GETITEMRECT: {
      if (!s.Valid(int(wParam))) return LB_ERR;
      // The result is ignored because ItemRect fills in a rectangle for items out of view as well.
      s.ItemRect(int(wParam), *reinterpret_cast<TRect*>(lParam));
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const int index = s.ItemAt(GET_Y_LPARAM(lParam), outside);
      // The low word holds the item and the high word the outside flag: item 3 with the point
      // outside gives 0x00010003. A negative index is reported as 0.
      return MAKELONG(WORD(std::max(index, 0)), WORD(outside ? 1 : 0));
    }
    case LB_GETHORIZONTALEXTENT: return s.horizontalExtent;
    case LB_SETHORIZONTALEXTENT: s.horizontalExtent = LRESULT(wParam); return 0;
  }
  return SelectionMessage(s, message, wParam, lParam, wide);
}

// The font height comes first because Measure offers it to the owner as the default. The scroll
// bar comes last, since the rows that fit depend on the final height.
LRESULT OnCreate(HWND w, ListBoxState& s) {
  s.scrollBar = (s.Style() & WS_VSCROLL) != 0;
  s.SetFixedHeight(WindowFontHeight(w, nullptr));
  if ((s.Style() & LBS_OWNERDRAWFIXED) != 0) Measure(w, s, -1);
  s.UpdateScrollBar();
  return 0;
}

LRESULT OnPaint(HWND w, ListBoxState& s, WPARAM dc) {
  user::PaintClient(w, dc, [&](HDC paintDc) { PaintListBox(w, paintDc, s); });
  return 0;
}

// The flag changes before the focus frame is invalidated, as the repaint draws from the flag.
LRESULT OnFocus(ListBoxState& s, bool gained) {
  s.focused = gained;
  s.InvalidateFocus();
  s.Notify(gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

LRESULT OnSetFont(HWND w, ListBoxState& s, WPARAM font, LPARAM redraw) {
  s.font = reinterpret_cast<HGDIOBJ>(font);
  // An owner-drawn list keeps its measured heights when the font changes.
  if ((s.Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0) s.SetFixedHeight(WindowFontHeight(w, s.font));
  s.UpdateScrollBar();
  if (redraw != 0) InvalidateRect(w, nullptr, TRUE);
  return 0;
}

// lpCreateParams lies at the same place in both forms of CREATESTRUCT.
void OnNcCreate(HWND w, LPARAM lParam, bool wide) {
  auto* s = new ListBoxState(w, wide);
  const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  // The creation parameter is taken as a combo box handle just for LBS_COMBOBOX lists; in others
  // it belongs to the program.
  if ((s->Style() & LBS_COMBOBOX) != 0 && cs != nullptr) s->combo = static_cast<HWND>(cs->lpCreateParams);
  // From here the window owns the state, and WM_NCDESTROY frees it.
  user::AttachWindowState(w, s);
}

LRESULT Default(HWND w, bool wide, UINT message, WPARAM wParam, LPARAM lParam) {
  return wide ? DefWindowProcW(w, message, wParam, lParam) : DefWindowProcA(w, message, wParam, lParam);
}

// Items changed while redraw was off (a list refilled between BeginUpdate and EndUpdate) may have
// shown or hidden the bar when the window could not paint: its frame changed unseen.  Turning
// redraw on brings the bar up to date and repaints the whole window, frame included.
LRESULT OnSetRedraw(HWND w, ListBoxState& s, WPARAM on, bool wide) {
  // The default handling switches redraw on first, so that the bar update and the repaint below
  // take effect.
  Default(w, wide, WM_SETREDRAW, on, 0);
  if (on == 0) return 0;
  s.UpdateScrollBar();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  return 0;
}

LRESULT ListBoxProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool wide) {
  // There is no return here: WM_NCCREATE goes on to the default procedure, whose result lets
  // creation continue.
  if (message == WM_NCCREATE) OnNcCreate(w, lParam, wide);
  ListBoxState* state = ListBoxState::Of(w);
  // Messages can arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, and find no state yet.
  if (state == nullptr) return Default(w, wide, message, wParam, lParam);
  ListBoxState& s = *state;
  if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) return ItemMessage(w, s, message, wParam, lParam, wide);
  switch (message) {
    case WM_NCDESTROY:
      // The reference s is dead after this call, so nothing below may use it.
      user::FreeWindowState<ListBoxState>(w);
      return Default(w, wide, message, wParam, lParam);
    case WM_CREATE: return OnCreate(w, s);
    case WM_SIZE: s.UpdateScrollBar(); return 0;
    case WM_SETREDRAW: return OnSetRedraw(w, s, wParam, wide);
    case WM_PAINT:
    case WM_PRINTCLIENT: return OnPaint(w, s, wParam);
    // Reports the background as erased, which leaves PaintListBox to cover the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, s, message, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(s, wParam, lParam);
    case WM_LBUTTONUP:
      if (s.captured) ReleaseCapture();
      return 0;
    // Also follows from ReleaseCapture at button up, so a drag ends here however the capture was
    // lost.
    case WM_CAPTURECHANGED: s.captured = false; return 0;
    case WM_KEYDOWN: return OnKeyDown(w, s, wParam);
    case WM_CHAR: return OnChar(s, wParam, wide);
    case WM_VSCROLL: return OnScroll(s, wParam);
    case WM_MOUSEWHEEL: s.SetTop(s.Top() + user::WheelScrollLines(GET_WHEEL_DELTA_WPARAM(wParam))); return 0;
    case WM_SETFOCUS: return OnFocus(s, true);
    case WM_KILLFOCUS: return OnFocus(s, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SETFONT: return OnSetFont(w, s, wParam, lParam);
    case WM_GETFONT: return LRESULT(s.font);
  }
  return Default(w, wide, message, wParam, lParam);
}

}  // namespace

void RegisterListBoxClass() {
  // The extra window bytes hold the state pointer, and CS_DBLCLKS is needed for WM_LBUTTONDBLCLK
  // to arrive.
  user::EnsureClassRegistered(user::ClassRecord("LISTBOX", &ListBoxWindowProc, CS_DBLCLKS | CS_PARENTDC,
                                                int(sizeof(LONG_PTR))),
                              &ListBoxWindowProcW);
}

LRESULT ListBoxWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListBoxProc(w, message, wParam, lParam, false);
}

LRESULT ListBoxWindowProcW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListBoxProc(w, message, wParam, lParam, true);
}
