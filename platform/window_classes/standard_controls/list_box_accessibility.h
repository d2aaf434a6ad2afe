// What a screen reader meets of a LISTBOX window (platform/shims/accessibility/accessible_item.h):
// its items, asked through the list's own LB_ messages so that a subclassed list answers as it
// shows them.
//
// Every item is a list item named by its text (no name without LBS_HASSTRINGS in an owner-drawn
// list), selectable and focusable, selected as the list says, focused when it is the caret item
// of a list that has the keyboard or the current item of a combo box's dropped list; its place is
// the row it takes, outside the client area (so not showing) while it is scrolled out.  The list
// announces its caret item as the focus when the caret moves while it has the keyboard
// (list_box_state.cpp), the combo box its dropped list's current item (combo_box_state.cpp).
#pragma once

#include <cstddef>
#include <optional>

#include "platform/shims/accessibility/accessible_item.h"

// Whether the window is of the LISTBOX class itself (a combo box's list): a control of the class
// library over it describes its own window.
bool IsListBoxWindow(HWND hwnd);
// The combo box whose list the LISTBOX window is; null for a list of its own.
HWND ComboBoxOfList(HWND hwnd);
std::size_t ListBoxItemCount(HWND hwnd);
bool DescribeListBoxItem(HWND hwnd, std::size_t index, TAccItem& item);
// The item a reader is on: the caret item while the list has the keyboard, the current item of a
// combo box's dropped list; none else.  Asked of the list, so its cost does not grow with its items.
std::optional<std::size_t> FocusedListBoxItem(HWND hwnd);
