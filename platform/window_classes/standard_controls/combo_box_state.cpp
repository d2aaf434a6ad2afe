/*
 * Keeps a combo box's edit, list, layout and reported selection in step. CreateChildren makes the
 * child windows without a size, and Layout places them whenever the window or field height
 * changes. The list holds the real selection, while `reported` holds what the parent last knew;
 * SelectionChanged compares the two and sends CBN_SELCHANGE only when they differ. DropDown and
 * CloseUp bracket the time the list is open, and CloseUp settles the difference either way.
 * Notifications are sent, not posted, so the parent can call back into this state before Notify
 * returns.
 */
#include "platform/window_classes/standard_controls/combo_box_state.h"

#include <algorithm>

#include "platform/core/strings/cp874.h"

#include "platform/window_classes/standard_controls/combo_box_paint.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

constexpr int kEdge = 2;     // the sunken edge round a drop-down field
constexpr LONG_PTR kEditId = 1001, kListId = 1000;

}  // namespace

// Gives null for a window that has no state attached, as before WM_NCCREATE; callers test for it.
ComboBoxState* ComboBoxState::Of(HWND window) {
  return user::WindowStateOf<ComboBoxState>(window);
}

DWORD ComboBoxState::Style() const { return DWORD(GetWindowLongPtrA(window_, GWL_STYLE)); }

bool ComboBoxState::OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

void ComboBoxState::CreateChildren() {
  const DWORD style = Style();
  RegisterListBoxClass();
  if (!ListStyle()) {
    RegisterEditClass();
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if ((style & CBS_UPPERCASE) != 0) editStyle |= ES_UPPERCASE;
    if ((style & CBS_LOWERCASE) != 0) editStyle |= ES_LOWERCASE;
    const DWORD editExStyle = Simple() ? WS_EX_CLIENTEDGE : 0;
    const auto editId = reinterpret_cast<HMENU>(kEditId);
    edit = wide_ ? CreateWindowExW(editExStyle, u"EDIT", u"", editStyle, 0, 0, 0, 0, window_, editId, nullptr, nullptr)
                 : CreateWindowExA(editExStyle, "EDIT", "", editStyle, 0, 0, 0, 0, window_, editId, nullptr, nullptr);
  }
  // LBS_NOTIFY makes the list send LBN_SELCHANGE, on which keyboard selection depends.
  // LBS_NOINTEGRALHEIGHT keeps the list at the exact height Layout or DropDown gives it.
  DWORD listStyle = LBS_COMBOBOX | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
  static constexpr struct {
    DWORD combo, list;
  } kStyles[] = {{CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED}, {CBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE},
                 {CBS_SORT, LBS_SORT}, {CBS_HASSTRINGS, LBS_HASSTRINGS}, {CBS_DISABLENOSCROLL, LBS_DISABLENOSCROLL}};
  for (const auto& bits : kStyles)
    if ((style & bits.combo) != 0) listStyle |= bits.list;
  listStyle |= Simple() ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_BORDER;
  const DWORD listExStyle = Simple() ? WS_EX_CLIENTEDGE : WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // A drop-down list is a popup, so it can reach outside the combo box. It isn't a child, so
  // OnDestroy has to destroy it, and it learns of its combo box through the creation parameter.
  HWND listParent = Simple() ? window_ : GetParent(window_);
  const auto listId = Simple() ? reinterpret_cast<HMENU>(kListId) : nullptr;
  list = wide_ ? CreateWindowExW(listExStyle, u"LISTBOX", u"", listStyle, 0, 0, 0, 0, listParent, listId, nullptr, window_)
               : CreateWindowExA(listExStyle, "LISTBOX", "", listStyle, 0, 0, 0, 0, listParent, listId, nullptr, window_);
}

// --- geometry ---

TRect ComboBoxState::FieldRect() const {
  TRect client{};
  GetClientRect(window_, &client);
  // The 2 * kEdge is room for the edit's own client edge: a field height of 15 gives a 19 pixel
  // edit window with 15 pixels inside.
  if (Simple()) return TRect{0, 0, client.Right, fieldHeight + 2 * kEdge};
  const TRect button = ButtonRect();
  return TRect{kEdge, kEdge, button.Left, client.Bottom - kEdge};
}

TRect ComboBoxState::ButtonRect() const {
  if (Simple()) return TRect{};
  TRect client{};
  GetClientRect(window_, &client);
  InflateRect(&client, -kEdge, -kEdge);
  return DropDownButtonRect(client);
}

void ComboBoxState::Layout() {
  TRect client{};
  GetClientRect(window_, &client);
  const TRect field = FieldRect();
  if (edit != nullptr) {
    // A drop-down edit has no border and sits one pixel inside the field. This is where
    // WindowHeight's 6 comes from: for a field height of 15 the window is 21, less two edges of 2
    // is 17, less two insets of 1 is 15 again.
    const int inset = Simple() ? 0 : 1;
    SetWindowPos(edit, nullptr, field.Left + inset, field.Top + inset, field.Width() - 2 * inset,
                 field.Height() - 2 * inset, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Simple() && list != nullptr)
    SetWindowPos(list, nullptr, 0, field.Bottom, client.Right, std::max(int(client.Bottom - field.Bottom), 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
}

void ComboBoxState::SetFieldHeight(int height) {
  fieldHeight = height;
  if (!Simple()) {
    // The window is the field's height; the height it was asked for is kept for the list.
    const int full = std::max(fullHeight, WindowHeight());
    TRect rect{};
    GetWindowRect(window_, &rect);
    SetWindowPos(window_, nullptr, 0, 0, rect.Width(), WindowHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The resize passes through OnWindowPosChanging, which stores the closed height in fullHeight.
    // With 200 asked for and a closed height of 21, the list would lose all its room if 200
    // weren't put back here.
    fullHeight = full;
  }
  Layout();
}

// --- the list and the selection ---

LRESULT ComboBoxState::List(UINT message, WPARAM wParam, LPARAM lParam) const {
  // OnDestroy clears the handle, so later calls get LB_ERR rather than a message to a dead window.
  if (list == nullptr) return LB_ERR;
  return wide_ ? SendMessageW(list, message, wParam, lParam) : SendMessageA(list, message, wParam, lParam);
}

LRESULT ComboBoxState::SendEdit(UINT message, WPARAM wParam, LPARAM lParam) const {
  return wide_ ? SendMessageW(edit, message, wParam, lParam) : SendMessageA(edit, message, wParam, lParam);
}

int ComboBoxState::Current() const { return int(List(LB_GETCURSEL)); }

// The buffers have room for the value an item without text copies (a pointer's bytes).
std::u16string ComboBoxState::ItemText(int index) const {
  const LRESULT length = List(LB_GETTEXTLEN, WPARAM(index));
  // An index of -1 or past the end gives a negative length, which must not reach the buffer size
  // below.
  if (length < 0) return {};
  if (OwnerDraw() && (Style() & CBS_HASSTRINGS) == 0) return {};   // the "text" is the item's value
  if (wide_) {
    std::u16string text(std::size_t(length) + sizeof(ULONG_PTR), u'\0');
    text.resize(std::size_t(List(LB_GETTEXT, WPARAM(index), LPARAM(text.data()))));
    return text;
  }
  std::string text(std::size_t(length) + sizeof(ULONG_PTR), '\0');
  text.resize(std::size_t(List(LB_GETTEXT, WPARAM(index), LPARAM(text.data()))));
  return Cp874ToUtf16(text);
}

std::u16string ComboBoxState::EditText() const {
  if (edit == nullptr) return {};
  // One more than the length, for the terminator: "abc" needs room for 4, and WM_GETTEXT returns
  // 3, which trims the string again.
  const std::size_t room = std::size_t(SendEdit(WM_GETTEXTLENGTH)) + 1;
  if (wide_) {
    std::u16string text(room, u'\0');
    text.resize(std::size_t(SendEdit(WM_GETTEXT, room, LPARAM(text.data()))));
    return text;
  }
  std::string text(room, '\0');
  text.resize(std::size_t(SendEdit(WM_GETTEXT, room, LPARAM(text.data()))));
  return Cp874ToUtf16(text);
}

void ComboBoxState::SetEditText(std::u16string_view text) {
  if (edit == nullptr) return;
  // The edit sends EN_UPDATE and EN_CHANGE while WM_SETTEXT runs. The flag makes OnCommand pass
  // over them; otherwise setting an item's text would clear the list's selection and send
  // CBN_EDITCHANGE.
  editingText = true;
  if (wide_) {
    const std::u16string value(text);
    SendMessageW(edit, WM_SETTEXT, 0, LPARAM(value.c_str()));
  } else {
    SendMessageA(edit, WM_SETTEXT, 0, LPARAM(Utf16ToCp874(text).c_str()));
  }
  editingText = false;
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

void ComboBoxState::ShowInField(int index) {
  if (edit != nullptr)
    SetEditText(index >= 0 ? ItemText(index) : std::u16string());
  else
    Invalidate();
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void ComboBoxState::Select(int index) {
  List(LB_SETCURSEL, WPARAM(index));   // which scrolls it into view
  // Read back rather than taken from index, because an index out of range leaves the list with no
  // selection.
  reported = Current();
  ShowInField(reported);
}

void ComboBoxState::SelectionChanged() {
  const int index = Current();
  if (index == reported) return;
  // Stored before the parent is told, so a call back into the combo box during CBN_SELCHANGE finds
  // the selection already settled and isn't reported twice.
  reported = index;
  if (index < 0 && edit != nullptr) return;   // typed text that no item starts stays, unreported
  ShowInField(index);
  if (dropped && index >= 0) NotifyItemFocus(list, std::size_t(index));
  Notify(CBN_SELCHANGE);
}

// --- dropping ---

TRect ComboBoxState::DroppedRect() const {
  TRect rect{};
  GetWindowRect(window_, &rect);
  const int itemHeight = std::max(int(List(LB_GETITEMHEIGHT, 0)), 1);
  // What remains of the requested height below the closed window: 121 asked for and 21 closed
  // leaves 100. If too little was asked for, one item and the two border lines still fit.
  const int height = std::max(fullHeight - rect.Height(), itemHeight + 2);
  const int width = std::max(droppedWidth, int(rect.Width()));
  return TRect{rect.Left, rect.Bottom, rect.Left + width, rect.Bottom + height};
}

void ComboBoxState::DropDown() {
  if (dropped || Simple()) return;
  // Sent before the list is measured and shown, so a parent that fills the list or changes its
  // width in reply sees it open that way.
  Notify(CBN_DROPDOWN);
  if (!IsWindow(window_)) return;
  dropped = true;
  const TRect rect = DroppedRect();
  SetWindowPos(list, HWND_TOPMOST, rect.Left, rect.Top, rect.Width(), rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // The list opens at its start, scrolled only as far as the selection needs.
  List(LB_SETTOPINDEX, 0);
  if (Current() >= 0) List(LB_SETCARETINDEX, WPARAM(Current()));
  SetCapture(window_);
  Invalidate();
  // A reader hears the combo box expanded, then the item its list opened at.
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
  if (Current() >= 0) NotifyItemFocus(list, std::size_t(Current()));
}

// Accepting keeps the list's selection (a new one is reported after the list has closed);
// cancelling puts back the selection last reported.
void ComboBoxState::CloseUp(bool accept) {
  if (!dropped) return;
  // Cleared first, because ReleaseCapture below brings WM_CAPTURECHANGED, which would otherwise
  // start a second, cancelling close.
  dropped = false;
  trackingList = false;
  buttonDown = false;
  // With 2 reported and the mouse on 5, cancelling returns the list to 2 before the parent is
  // told. Keyboard steps in an open list were reported as they happened, so they stay.
  if (!accept && Current() != reported) List(LB_SETCURSEL, WPARAM(reported));
  Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(window_)) return;
  ShowWindow(list, SW_HIDE);
  if (GetCapture() == window_) ReleaseCapture();
  Invalidate();
  AnnounceClosed();
  Notify(CBN_CLOSEUP);
  if (accept && IsWindow(window_)) SelectionChanged();
}

// The combo box collapsed, and the focus back on it (or its edit) from the list's item.
void ComboBoxState::AnnounceClosed() const {
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
  const HWND focus = GetFocus();
  // The null test matters in the list style: edit is null there and would match a missing focus.
  if (focus != nullptr && (focus == window_ || focus == edit))
    NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
}

void ComboBoxState::Notify(WORD code) const {
  HWND parent = GetParent(window_);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetWindowLongPtrA(window_, GWLP_ID)), code), LPARAM(window_));
}

void ComboBoxState::Invalidate() const { InvalidateRect(window_, nullptr, TRUE); }
