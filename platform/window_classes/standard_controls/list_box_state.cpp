/*
 * Holds a list box's items with their selection, the caret, the anchor and the top row, and turns
 * changes to them into scroll bar updates and invalidated areas; the drawing happens elsewhere.
 * Insert and Delete first move the caret and anchor along with their items, then call Fix to bring
 * the indexes into range, and only then update the scroll bar, which reads them. Row positions are
 * sums of item heights counted from the top index, so painting, hit testing and scrolling share
 * one layout.
 */
#include "platform/window_classes/standard_controls/list_box_state.h"

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/window_classes/standard_controls/list_box_window.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

char16_t FoldCase(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Without case (only A-Z and a-z have one in code page 874): an 8-bit list orders by the code
// page's bytes, a wide list by the UTF-16 units.
int CompareWithoutCase(std::u16string_view a, std::u16string_view b, bool wide) {
  if (!wide) return CompareText(Utf16ToCp874(a), Utf16ToCp874(b));
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return int(FoldCase(a[i])) - int(FoldCase(b[i]));
  // When one text begins the other the shorter sorts first: "ab" against "abc" gives 2 - 3 = -1.
  return int(a.size()) - int(b.size());
}

bool SameWithoutCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

}  // namespace

ListBoxState* ListBoxState::Of(HWND window) {
  return user::WindowStateOf<ListBoxState>(window);
}

DWORD ListBoxState::Style() const { return DWORD(GetWindowLongPtrA(window_, GWL_STYLE)); }
bool ListBoxState::Single() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) == 0; }
bool ListBoxState::Extended() const { return (Style() & LBS_EXTENDEDSEL) != 0; }
bool ListBoxState::Notify() const { return (Style() & LBS_NOTIFY) != 0; }

// A combo box's list answers to the combo box, so notifications, colour requests and owner-draw
// messages all go there.
HWND ListBoxState::Parent() const { return combo != nullptr ? combo : GetParent(window_); }

void ListBoxState::Notify(WORD code) const {
  if (!Notify()) return;
  HWND parent = Parent();
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetWindowLongPtrA(window_, GWLP_ID)), code), LPARAM(window_));
}

int ListBoxState::Insert(int index, std::u16string text, ULONG_PTR data) {
  // An index out of range, such as -1, appends.
  if (index < 0 || index > Count()) index = Count();
  items_.insert(items_.begin() + index, Item{std::move(text), data, itemHeight_, false});
  // An item inserted at or before the caret pushes it down, so the caret stays on the same item:
  // caret 2 becomes 3 after an insert at 1 or at 2. A caret of -1 is not moved here.
  if (caret_ >= index) ++caret_;
  if (anchor_ >= index) ++anchor_;
  Fix();
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, TRUE);
  return index;
}

int ListBoxState::Add(std::u16string text, ULONG_PTR data) {
  if ((Style() & LBS_SORT) == 0) return Insert(-1, std::move(text), data);
  // The binary search relies on the items already being in this order, which Insert does not
  // check. Equal texts go after those present: "B" added to a, b, c lands at 2.
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, [this](const std::u16string& s, const Item& item) {
    return CompareWithoutCase(s, item.Text, wide_) < 0;
  });
  return Insert(int(at - items_.begin()), std::move(text), data);
}

int ListBoxState::Delete(int index) {
  if (!Valid(index)) return int(LB_ERR);
  items_.erase(items_.begin() + index);
  // The count is already the new one here. Of four items with the caret on 3, deleting 1 or 3
  // leaves it on 2; deleting the caret's own item further up leaves the index alone, now on the
  // item that followed.
  if (caret_ > index || caret_ == Count()) --caret_;
  if (anchor_ > index || anchor_ == Count()) --anchor_;
  Fix();
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, TRUE);
  return Count();
}

void ListBoxState::Reset() {
  items_.clear();
  top_ = 0;
  caret_ = anchor_ = -1;
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, TRUE);
}

// A prefix (or, exact, the whole text) without case, searched from the item after `after` round
// to `after` itself.
int ListBoxState::Find(int after, std::u16string_view text, bool exact) const {
  const int n = Count();
  if (n == 0) return int(LB_ERR);
  // With three items and `after` 1 the order is 2, 0, 1. An invalid `after`, such as -1, starts at
  // the first item.
  const int start = Valid(after) ? after + 1 : 0;
  for (int k = 0; k < n; ++k) {
    const Item& item = At((start + k) % n);
    const std::u16string_view itemText = item.Text;
    const bool match = exact ? SameWithoutCase(itemText, text)
                             : itemText.size() >= text.size() && SameWithoutCase(itemText.substr(0, text.size()), text);
    if (match) return (start + k) % n;
  }
  return int(LB_ERR);
}

int ListBoxState::Current() const {
  for (int i = 0; i < Count(); ++i)
    if (At(i).Selected) return i;
  return -1;
}

bool ListBoxState::SetSelected(int index, bool on) {
  // Index -1 means all items. SelectRange calls back with indexes from 0 up, so this does not
  // recurse again, and in an empty list it changes nothing.
  if (index == -1) return SelectRange(0, Count() - 1, on);
  if (!Valid(index) || At(index).Selected == on) return false;
  At(index).Selected = on;
  InvalidateItem(index);
  return true;
}

bool ListBoxState::SelectRange(int first, int last, bool on) {
  bool changed = false;
  // The |= still calls SetSelected after an earlier change; a short-circuiting || would stop at
  // the first one.
  for (int i = std::max(first, 0); i <= std::min(last, Count() - 1); ++i) changed |= SetSelected(i, on);
  return changed;
}

// An index that matches no item, such as -1, clears the whole selection.
bool ListBoxState::SelectOnly(int index) {
  bool changed = false;
  for (int i = 0; i < Count(); ++i) changed |= SetSelected(i, i == index);
  return changed;
}

int ListBoxState::SelectedCount() const {
  return int(std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.Selected; }));
}

void ListBoxState::SetCaret(int index) {
  if (!Valid(index) || index == caret_) return;
  // The old row must be invalidated before caret_ is overwritten. A caret of -1 has no row and is
  // skipped.
  InvalidateItem(caret_);
  caret_ = index;
  InvalidateItem(caret_);
  if (focused) NotifyItemFocus(window_, std::size_t(caret_));   // a reader follows the caret
}

int ListBoxState::ItemHeight(int index) const {
  if ((Style() & LBS_OWNERDRAWVARIABLE) != 0 && Valid(index)) return At(index).Height;
  return itemHeight_;
}

void ListBoxState::SetItemHeight(int index, int height) {
  // Without a valid item this sets the common height, which later inserts take; heights already
  // stored in items stay as they are.
  if ((Style() & LBS_OWNERDRAWVARIABLE) != 0 && Valid(index))
    At(index).Height = height;
  else
    itemHeight_ = height;
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, TRUE);
}

int ListBoxState::ClientHeight() const {
  TRect client{};
  GetClientRect(window_, &client);
  return client.Bottom - client.Top;
}

// Counts whole rows from the top: 16-pixel rows in a client 50 high give 3, as the fourth would
// end at 64. The result is at least 1 even when no row fits.
int ListBoxState::RowsShown() const {
  int rows = 0;
  for (int y = 0, i = top_; i < Count(); ++i, ++rows) {
    y += ItemHeight(i);
    if (y > ClientHeight()) break;
  }
  return std::max(rows, 1);
}

void ListBoxState::SetTop(int index) {
  // The last page is full: the top stops where the last item is the last whole row.
  int lowest = Count() - 1;
  // Walks up from the last item while whole rows still fit. Ten 16-pixel items in a client 50 high
  // stop at 7, with 7, 8 and 9 taking 48 pixels. An empty list starts at -1, which the clamp below
  // turns into 0.
  for (int y = ItemHeight(lowest); lowest > 0 && y + ItemHeight(lowest - 1) <= ClientHeight(); --lowest)
    y += ItemHeight(lowest - 1);
  index = std::clamp(index, 0, std::max(lowest, 0));
  if (index == top_) return;
  top_ = index;
  UpdateScrollBar();
  InvalidateRect(window_, nullptr, TRUE);
}

void ListBoxState::EnsureVisible(int index) {
  if (!Valid(index)) return;
  if (index < top_) return SetTop(index);
  int y = 0;
  // Adds heights upward from the item; reaching the top row first means it already fits. In a
  // client 50 high with 16-pixel rows and the top at 0, item 5 overflows at row 2 (64), so the top
  // becomes 3.
  for (int i = index; i >= 0; --i) {
    y += ItemHeight(i);
    if (y > ClientHeight()) return SetTop(std::max(top_, i + 1));
    if (i == top_) return;
  }
}

bool ListBoxState::ItemRect(int index, TRect& rect) const {
  if (!Valid(index)) return false;
  TRect client{};
  GetClientRect(window_, &client);
  int y = 0;
  for (int i = top_; i < index; ++i) y += ItemHeight(i);
  // Rows above the top get negative positions: item 3 with the top at 5 and 16-pixel rows starts
  // at -32. The rectangle is filled for any valid index, even when the result is false because the
  // row is out of view.
  for (int i = index; i < top_; ++i) y -= ItemHeight(i);
  rect = TRect{client.Left, y, client.Right, y + ItemHeight(index)};
  return rect.Bottom > client.Top && rect.Top < client.Bottom;
}

int ListBoxState::ItemAt(int y, bool& outside) const {
  outside = y < 0 || y >= ClientHeight();
  // Above the client area the answer is the row just before the top, or 0 when there is none.
  // Below the last row it is the last item, marked outside, or -1 in an empty list.
  if (y < 0) return std::max(top_ - 1, 0);
  int bottom = 0;
  for (int i = top_; i < Count(); ++i) {
    bottom += ItemHeight(i);
    if (y < bottom) return i;
  }
  outside = true;
  return Count() - 1;
}

// The bar shows only while the items do not fit (always, disabled when they do, with
// LBS_DISABLENOSCROLL).
void ListBoxState::UpdateScrollBar() {
  if (!scrollBar) return;
  const bool keep = (Style() & LBS_DISABLENOSCROLL) != 0;
  // Summed only until the rows overflow the client area, so adding to a long list stays cheap.
  const int client = ClientHeight();
  int total = 0;
  for (int i = 0; i < Count() && total <= client; ++i) total += ItemHeight(i);
  if (!keep) ShowScrollBar(window_, SB_VERT, total > client || top_ > 0);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | (keep ? SIF_DISABLENOSCROLL : 0);
  // The range is inclusive, so ten items run from 0 to 9. With a page of 3 the bar stops at 9 - 3
  // + 1 = 7, the same last top SetTop allows for equal rows.
  info.nMax = std::max(Count() - 1, 0);
  info.nPage = UINT(RowsShown());
  info.nPos = top_;
  SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

bool ListBoxState::FocusRect(TRect& rect) const {
  // With items but a caret of -1 this is false and no focus area is invalidated; an empty list
  // uses a first row of the common height instead.
  if (Count() > 0) return ItemRect(caret_, rect);
  TRect client{};
  GetClientRect(window_, &client);
  rect = TRect{client.Left, client.Top, client.Right, client.Top + itemHeight_};
  return true;
}

void ListBoxState::InvalidateFocus() {
  TRect rect{};
  if (FocusRect(rect)) InvalidateRect(window_, &rect, TRUE);
}

void ListBoxState::InvalidateItem(int index) {
  TRect rect{};
  if (ItemRect(index, rect)) InvalidateRect(window_, &rect, TRUE);
}

void ListBoxState::Fix() {
  // Handled apart because the clamps below would get an upper bound of -1, under their lower bound
  // of 0, which std::clamp does not allow.
  if (Count() == 0) {
    top_ = 0;
    caret_ = anchor_ = -1;
    return;
  }
  top_ = std::clamp(top_, 0, Count() - 1);
  // A single-selection list may have no caret (-1), but a multiple-selection one with items has a
  // caret, so its first insert puts it on item 0.
  caret_ = std::clamp(caret_, Single() ? -1 : 0, Count() - 1);
  anchor_ = std::clamp(anchor_, -1, Count() - 1);
}
