/*
 * Describes a list box to a screen reader by sending the list its LB_ messages; the link to a
 * combo box is read straight from ListBoxState instead. The item count guards the rest: an index
 * at or past it gets no description and is not reported as focused. Nothing is cached, so an
 * answer holds only for the moment it was asked.
 */
#include "platform/window_classes/standard_controls/list_box_accessibility.h"

#include <algorithm>
#include <string>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/window_classes/standard_controls/list_box_state.h"
#include "platform/window_classes/standard_controls/list_box_window.h"

namespace {

LRESULT Ask(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(hwnd, message, wParam, lParam);
}

std::u16string ItemText(HWND hwnd, std::size_t index) {
  const DWORD style = user::WindowStyleOf(hwnd);
  const bool ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  if (ownerDraw && (style & LBS_HASSTRINGS) == 0) return {};   // the item holds a value, no text
  const LRESULT length = Ask(hwnd, LB_GETTEXTLEN, index);
  if (length <= 0) return {};
  if (IsWindowUnicode(hwnd) != FALSE) {
    // The extra unit is room for the terminator LB_GETTEXT writes. The buffer is then cut to the
    // length the call returned, and an error (negative) gives an empty name.
    std::u16string text(std::size_t(length) + 1, u'\0');
    text.resize(std::size_t(std::max<LRESULT>(Ask(hwnd, LB_GETTEXT, index, LPARAM(text.data())), 0)));
    return text;
  }
  std::string bytes(std::size_t(length) + 1, '\0');
  bytes.resize(std::size_t(std::max<LRESULT>(SendMessageA(hwnd, LB_GETTEXT, index, LPARAM(bytes.data())), 0)));
  return Cp874ToUtf16(bytes);
}

}  // namespace

// The list a reader is in: one with the keyboard (its caret item), or a combo box's dropped list,
// which leaves the keyboard with the combo box (its current item).
std::optional<std::size_t> FocusedListBoxItem(HWND hwnd) {
  LRESULT index = -1;
  const DWORD style = user::WindowStyleOf(hwnd);
  if (GetFocus() == hwnd) index = Ask(hwnd, LB_GETCARETINDEX);
  else if ((style & LBS_COMBOBOX) != 0 && (style & WS_POPUP) != 0 && IsWindowVisible(hwnd))
    index = Ask(hwnd, LB_GETCURSEL);
  // In an empty list the count is 0, so no index passes, whatever caret the list answered.
  if (index < 0 || std::size_t(index) >= ListBoxItemCount(hwnd)) return std::nullopt;
  return std::size_t(index);
}

bool IsListBoxWindow(HWND hwnd) {
  // A longer class name is cut to 15 characters, which still cannot equal LISTBOX.
  char name[16] = {};
  return GetClassNameA(hwnd, name, int(sizeof name)) > 0 && SameText(name, "LISTBOX");
}

HWND ComboBoxOfList(HWND hwnd) {
  // The class is tested first, so that only a LISTBOX window's state is read as a ListBoxState.
  const ListBoxState* state = IsListBoxWindow(hwnd) ? ListBoxState::Of(hwnd) : nullptr;
  return state != nullptr ? state->combo : nullptr;
}

std::size_t ListBoxItemCount(HWND hwnd) {
  const LRESULT count = Ask(hwnd, LB_GETCOUNT);
  return count > 0 ? std::size_t(count) : 0;
}

bool DescribeListBoxItem(HWND hwnd, std::size_t index, TAccItem& item) {
  if (index >= ListBoxItemCount(hwnd)) return false;
  TAccDescription& d = item.Description;
  d.Role = ROLE_SYSTEM_LISTITEM;
  d.Name = ItemText(hwnd, index);
  d.State = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  // LB_GETSEL answers LB_ERR (-1) on failure, so a test for nonzero would report a selection.
  if (Ask(hwnd, LB_GETSEL, index) > 0) d.State |= STATE_SYSTEM_SELECTED;
  if (FocusedListBoxItem(hwnd) == index) d.State |= STATE_SYSTEM_FOCUSED;
  Ask(hwnd, LB_GETITEMRECT, index, LPARAM(&item.Bounds));
  return true;
}
