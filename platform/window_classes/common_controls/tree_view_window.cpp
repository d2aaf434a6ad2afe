/*
 * Turns window messages into changes of one TreeViewState and tells the parent about them with
 * WM_NOTIFY. TreeProc attaches the state at WM_NCCREATE and frees it at WM_NCDESTROY; in between,
 * TVM_ messages go to TreeMessage and input goes to its own handlers, and both meet in shared
 * operations such as Select, Expand, SetTop and DeleteItem. These end in Changed or an
 * invalidation, so that the scroll bar and the picture follow the state. The parent's handler runs
 * inside a notification and may delete items, which is why handles are often checked with Holds
 * again afterwards.
 */
#include "platform/window_classes/common_controls/tree_view_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/window_classes/standard_controls/font_height.h"
#include "platform/window_classes/common_controls/label_edit.h"
#include "platform/window_classes/common_controls/tree_view_state.h"

// --- geometry shared with the painting ---

TreeViewState* TreeViewState::Of(HWND w) { return user::WindowStateOf<TreeViewState>(w); }

DWORD TreeViewState::Style() const { return user::WindowStyleOf(window); }

// Answers 0 without an image list or when its size cannot be read; ItemRect and HitTest then leave
// no room for an image.
int TreeViewState::ImageWidth() const {
  int cx = 0, cy = 0;
  return images != nullptr && ImageList_GetIconSize(images, &cx, &cy) ? cx : 0;
}

int TreeViewState::RowHeight() const {
  if (fixedItemHeight > 0) return fixedItemHeight;
  int cx = 0, cy = 0;
  const int imageHeight = images != nullptr && ImageList_GetIconSize(images, &cx, &cy) ? cy + 1 : 0;
  // A font height of 13 asks for 16 and images 16 high ask for 17, so 17 wins and the next line
  // rounds it up to 18.
  int height = std::max(WindowFontHeight(window, font) + 3, imageHeight);
  if ((Style() & TVS_NONEVENHEIGHT) == 0) height += height % 2;
  return height;
}

int TreeViewState::PageRows() const {
  TRect client{};
  GetClientRect(window, &client);
  // A client area lower than one row still counts as one, so that a page scroll moves at least one
  // row. A height of 100 with rows of 18 gives 5; the cut sixth row does not count.
  return std::max((client.Bottom - client.Top) / RowHeight(), 1);
}

bool TreeViewState::ButtonsAt(HTREEITEM item) const {
  // Without TVS_LINESATROOT the top level has no column, which is also where DrawIndent stops
  // climbing through the ancestors.
  return (Style() & (TVS_HASBUTTONS | TVS_HASLINES)) != 0 && (item->parent != nullptr || (Style() & TVS_LINESATROOT) != 0);
}

int TreeViewState::ItemLeft(HTREEITEM item) const {
  const bool rootColumn = (Style() & TVS_LINESATROOT) != 0 && (Style() & (TVS_HASBUTTONS | TVS_HASLINES)) != 0;
  // With an indent of 19 an item at depth 2 starts at 38, or at 57 when the top level has a button
  // column of its own.
  return (items.Depth(item) + (rootColumn ? 1 : 0)) * indent;
}

HTREEITEM TreeViewState::FocusedItem() const {
  if (caret != nullptr && items.Holds(caret)) return caret;
  const auto& rows = items.Rows();
  // The top row can lie past the end for a while after items were removed, until UpdateScrollBar
  // clamps it.
  return items.top >= 0 && items.top < int(rows.size()) ? rows[std::size_t(items.top)] : nullptr;
}

// Real children decide first, then the stored count. With I_CHILDRENCALLBACK the parent is asked
// on each call, so even a paint or a hit test can run its handler; the record starts zeroed, and a
// parent that leaves it so means no button.
bool TreeViewState::HasButton(HTREEITEM item) const {
  if (!item->kids.empty()) return true;
  if (item->children != I_CHILDRENCALLBACK) return item->children != 0;
  NMTVDISPINFOA info{};
  info.hdr = NMHDR{window, UINT_PTR(GetWindowLongPtrA(window, GWLP_ID)), TVN_GETDISPINFOA};
  info.item.mask = TVIF_CHILDREN;
  info.item.hItem = item;
  info.item.lParam = item->lParam;
  SendMessageA(GetParent(window), WM_NOTIFY, info.hdr.idFrom, LPARAM(&info));
  return info.item.cChildren != 0;
}

// Shown means present in the rows, not scrolled into view, so the rectangle may lie outside the
// client area: row 3 with top row 5 and height 18 has its top at -36. `rect` is left untouched
// when the answer is false.
bool TreeViewState::ItemRect(HTREEITEM item, bool textOnly, TRect& rect) const {
  const int row = items.RowOf(item);
  if (row < 0) return false;
  TRect client{};
  GetClientRect(window, &client);
  const int height = RowHeight();
  rect = TRect{client.Left, (row - items.top) * height, client.Right, (row - items.top + 1) * height};
  if (!textOnly) return true;
  const int imageWidth = ImageWidth();
  rect.Left = ItemLeft(item) + (imageWidth > 0 ? imageWidth + 1 : 0);
  // The width depends on the font, so the window's font is selected for the measuring and the
  // former one put back before the DC is released.
  HDC dc = GetDC(window);
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TSize size{};
  GetTextExtentPoint32A(dc, item->text.data(), int(item->text.size()), &size);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(window, dc);
  rect.Right = rect.Left + size.cx + 4;
  return true;
}

namespace {

UINT_PTR ControlId(HWND w) { return UINT_PTR(GetWindowLongPtrA(w, GWLP_ID)); }

// `header` has to be the first member of whichever record the code calls for, because the parent
// gets only this address and casts it to the full record. The result is the parent's answer.
LRESULT Notify(HWND w, NMHDR& header, UINT code) {
  header = NMHDR{w, ControlId(w), code};
  return SendMessageA(GetParent(w), WM_NOTIFY, header.idFrom, LPARAM(&header));
}

// The text pointer leads into the item's own string, so a record is good only while the item lives
// and its text stays unchanged. A null item gives a record of zeros, which tells the parent that
// there is none.
TVITEMA Record(HTREEITEM item) {
  TVITEMA record{};
  if (item == nullptr) return record;
  record.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  record.hItem = item;
  record.state = item->state;
  record.stateMask = 0xFFFF;
  record.pszText = item->text.data();
  record.cchTextMax = int(item->text.size() + 1);
  record.iImage = item->image;
  record.iSelectedImage = item->selectedImage;
  record.cChildren = item->children;
  record.lParam = item->lParam;
  return record;
}

// Both records are filled by reading the items, so each handle must be alive or null at the call.
// Select and Expand take a nonzero answer to their first notification as a refusal; the answers to
// the other codes sent through here are ignored.
LRESULT NotifyTree(HWND w, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem, TPoint point = {}) {
  NMTREEVIEWA info{};
  info.action = action;
  info.itemOld = Record(oldItem);
  info.itemNew = Record(newItem);
  info.ptDrag = point;
  return Notify(w, info.hdr, code);
}

// --- changes that repaint ---

void UpdateScrollBar(TreeViewState& s) {
  if ((s.Style() & TVS_NOSCROLL) != 0) return;
  const int page = s.PageRows();
  // Pulls in the raw values that SetTop stores: a line up at row 0 asks for -1 and ends as 0.
  s.items.Clamp(page);
  const int rows = int(s.items.Rows().size());
  ShowScrollBar(s.window, SB_VERT, rows > page);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // The last row, not the count. 30 rows and a page of 8 give the range 0..29, whose furthest
  // thumb position is 29 - 8 + 1 = 22, the same limit Clamp sets.
  info.nMax = std::max(rows - 1, 0);
  info.nPage = UINT(page);
  info.nPos = s.items.top;
  SetScrollInfo(s.window, SB_VERT, &info, TRUE);
}

// While the window is not shown (WM_SETREDRAW FALSE clears WS_VISIBLE) nothing is drawn and the
// scroll bar waits: turning redraw on, or showing the window, brings it up to date once.  Filling a
// tree of n items inside BeginUpdate thus costs n steps, not n times its rows.
void Changed(TreeViewState& s) {
  // Reads the window's own style bit, so a hidden parent does not hold up the update.
  if ((GetWindowLongPtrA(s.window, GWL_STYLE) & WS_VISIBLE) == 0) return;
  UpdateScrollBar(s);
  InvalidateRect(s.window, nullptr, TRUE);
}

void SetTop(TreeViewState& s, int top) {
  ForgetItemTip(s.tips, s.window);   // the item under the pointer moved
  s.items.top = top;
  Changed(s);
}

// Scrolls by the least that brings the row in: to the top edge if it is above, to the bottom edge
// if it is below. With top row 0 and a page of 8, row 10 gives top row 3, so rows 3 to 10 show. An
// item without a row is left alone.
void EnsureRowShown(TreeViewState& s, HTREEITEM item) {
  const int row = s.items.RowOf(item), page = s.PageRows();
  if (row < 0) return;
  if (row < s.items.top) SetTop(s, row);
  else if (row >= s.items.top + page) SetTop(s, row - page + 1);
}

// Expands or collapses; `announce` sends TVN_ITEMEXPANDINGA / TVN_ITEMEXPANDEDA.  Answers whether
// the state changed.
bool Expand(TreeViewState& s, HTREEITEM item, UINT code, bool announce) {
  const bool expanded = (item->state & TVIS_EXPANDED) != 0;
  // The low two bits hold the action; TVE_COLLAPSERESET is a flag beside them.
  const UINT action = code & 3;
  const bool expand = action == TVE_TOGGLE ? !expanded : action == TVE_EXPAND;
  // Only expanding needs a button; an item that is open can be collapsed whatever its child count
  // says.
  if (action == 0 || (expand && !s.HasButton(item))) return false;
  // Nothing is left to do when the state already fits, except for a reset, which still has to drop
  // the children of an item collapsed earlier.
  if (expand == expanded && (code & TVE_COLLAPSERESET) == 0) return false;
  // Asked before anything changes, so a refusal leaves the item as it was. The parent can also use
  // this moment to insert the children.
  if (announce && NotifyTree(s.window, TVN_ITEMEXPANDINGA, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item) != 0)
    return false;
  if (!s.items.Holds(item)) return false;   // the handler deleted it
  if (expand) {
    // TVIS_EXPANDEDONCE outlasts a plain collapse; TVM_EXPAND reads it to decide whether to
    // announce, and a reset clears it.
    item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    item->state &= ~TVIS_EXPANDED;
    // The caret does not stay hidden under a collapsed item.
    if (s.caret != nullptr && s.caret != item && s.items.IsAncestor(item, s.caret)) {
      // The selected bit moves along with the caret directly and not through Select, so no
      // selection notification goes out here.
      s.caret->state &= ~TVIS_SELECTED;
      s.caret = item;
      item->state |= TVIS_SELECTED;
    }
  }
  if ((code & TVE_COLLAPSERESET) != 0) {
    item->state &= ~TVIS_EXPANDEDONCE;
    while (!item->kids.empty()) s.items.Remove(item->kids.front().get());
  }
  // Has to come before the notification and Changed, since both the handler and the scroll bar may
  // ask for the rows.
  s.items.RowsChanged();
  ForgetItemTip(s.tips, s.window);   // the rows below moved
  // The item is not touched after this call, because the handler may have removed it.
  if (announce) NotifyTree(s.window, TVN_ITEMEXPANDEDA, expand ? TVE_EXPAND : TVE_COLLAPSE, nullptr, item);
  Changed(s);
  return true;
}

// The recursive call opens the ancestors further up before this one, so the expansions are
// announced from the top of the tree downwards.
void ExpandAncestors(TreeViewState& s, HTREEITEM item) {
  for (HTREEITEM up = item->parent; up != nullptr; up = up->parent)
    if ((up->state & TVIS_EXPANDED) == 0) ExpandAncestors(s, up), Expand(s, up, TVE_EXPAND, true);
}

// Moves the caret; false when the parent refused or the item is the caret already.
bool Select(TreeViewState& s, HTREEITEM item, UINT action) {
  if (item == s.caret) return false;
  if (NotifyTree(s.window, TVN_SELCHANGINGA, action, s.caret, item) != 0) return false;
  HTREEITEM old = s.caret;
  // The caret is read and both handles are checked after the notification, whose handler may have
  // deleted either item. If the new one is gone, no caret is left.
  if (old != nullptr && s.items.Holds(old)) old->state &= ~TVIS_SELECTED;
  s.caret = item != nullptr && s.items.Holds(item) ? item : nullptr;
  if (s.caret != nullptr) {
    s.caret->state |= TVIS_SELECTED;
    // Comes before the scrolling, because an item under a collapsed ancestor has no row and
    // EnsureRowShown would do nothing.
    ExpandAncestors(s, s.caret);
    EnsureRowShown(s, s.caret);
  }
  // EnsureRowShown repaints only when it scrolls, so the moved highlight needs a repaint of its
  // own.
  InvalidateRect(s.window, nullptr, TRUE);
  // The old item is checked again, because expanding the ancestors ran the parent's handlers too.
  NotifyTree(s.window, TVN_SELCHANGEDA, action, s.items.Holds(old) ? old : nullptr, s.caret);
  return true;
}

// Null takes the highlight away. The old mark is cleared before the new one is set, so passing the
// present target again leaves it marked.
void SetDropHilite(TreeViewState& s, HTREEITEM item) {
  if (s.dropHilite != nullptr) s.dropHilite->state &= ~TVIS_DROPHILITED;
  s.dropHilite = item;
  if (item != nullptr) item->state |= TVIS_DROPHILITED;
  InvalidateRect(s.window, nullptr, TRUE);
}

void EndEdit(TreeViewState& s, bool cancel);

void DeleteItem(TreeViewState& s, HTREEITEM item) {
  // The edit is cancelled while its item still exists, so that TVN_ENDLABELEDITA can name it. The
  // test covers an edit of the item itself as well as one further down.
  if (s.editing != nullptr && s.items.IsAncestor(item, s.editing)) EndEdit(s, true);
  // Where the caret goes when its item is deleted: the next sibling, else the previous, else the parent.
  const bool caretGoes = s.caret != nullptr && s.items.IsAncestor(item, s.caret);
  HTREEITEM successor = nullptr;
  if (caretGoes) {
    // Chosen before the removal, while the neighbours can still be found from the item. Deleting
    // the second of three siblings leads to the third, deleting the third leads to the second.
    successor = s.items.Next(item);
    if (successor == nullptr) successor = s.items.Previous(item);
    if (successor == nullptr) successor = item->parent;
  }
  // Subtree gives a list of its own with children first, and each item is announced while it is
  // still in the tree, so the parent can read its lParam and free what belongs to it.
  for (HTREEITEM gone : s.items.Subtree(item)) {
    NotifyTree(s.window, TVN_DELETEITEMA, 0, gone, nullptr);
    // The state keeps these handles outside the tree, so they are dropped here. A new field that
    // holds an item needs the same treatment here and in DeleteAll.
    if (gone == s.dropHilite) s.dropHilite = nullptr;
    if (gone == s.hot) s.hot = nullptr;
    if (gone == s.pressed) s.pressed = nullptr;
    if (UINT_PTR(gone) == s.tips.item) ForgetItemTip(s.tips, s.window);
  }
  // Select builds a record from the old caret, which would mean reading a destroyed item if the
  // field were still set.
  if (caretGoes) s.caret = nullptr;
  HTREEITEM parent = item->parent;
  s.items.Remove(item);
  // Without this a parent that has lost its last child would count as open, and expanding it after
  // new children arrive would change nothing.
  if (parent != nullptr && parent->kids.empty()) parent->state &= ~TVIS_EXPANDED;
  if (successor != nullptr) Select(s, successor, TVC_UNKNOWN);
  Changed(s);
}

void DeleteAll(TreeViewState& s) {
  EndEdit(s, true);
  // Takes one top-level branch at a time, so that a branch is complete while its items are
  // announced and gone before the next one starts.
  while (!s.items.TopLevel().empty()) {
    HTREEITEM first = s.items.TopLevel().front().get();
    for (HTREEITEM gone : s.items.Subtree(first)) NotifyTree(s.window, TVN_DELETEITEMA, 0, gone, nullptr);
    s.items.Remove(first);
  }
  s.caret = s.dropHilite = s.hot = s.pressed = nullptr;
  ForgetItemTip(s.tips, s.window);
  // The items are gone by now; this also sets the top row back to 0.
  s.items.RemoveAll();
  Changed(s);
}

// --- item records ---

void Apply(TreeViewState& s, HTREEITEM item, const TVITEMA& record) {
  // The mask decides which fields are read; a null text pointer counts as an empty label.
  if ((record.mask & TVIF_TEXT) != 0) item->text = record.pszText != nullptr ? record.pszText : "";
  if ((record.mask & TVIF_IMAGE) != 0) item->image = record.iImage;
  if ((record.mask & TVIF_SELECTEDIMAGE) != 0) item->selectedImage = record.iSelectedImage;
  if ((record.mask & TVIF_CHILDREN) != 0) item->children = record.cChildren;
  if ((record.mask & TVIF_PARAM) != 0) item->lParam = record.lParam;
  if ((record.mask & TVIF_STATE) != 0) {
    // Selection, drop highlight and expansion go through their own paths; the rest is stored.
    const UINT stored = record.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED | TVIS_EXPANDED);
    // Bits outside the mask stay as they are: state 0x0004 with stateMask 0x0F00 and new state
    // 0x0100 becomes 0x0104.
    item->state = (item->state & ~stored) | (record.state & stored);
    // Clearing the bit on an item that is not the drop target passes the present target in again,
    // so the real one keeps its highlight.
    if ((record.stateMask & TVIS_DROPHILITED) != 0)
      SetDropHilite(s, (record.state & TVIS_DROPHILITED) != 0 ? item : s.dropHilite == item ? nullptr : s.dropHilite);
    // The XOR lets only a real change through. Expansion set by a record flips the bit and
    // refreshes the rows, but unlike Expand it notifies nobody.
    if ((record.stateMask & TVIS_EXPANDED) != 0 && ((record.state ^ item->state) & TVIS_EXPANDED) != 0) {
      item->state ^= TVIS_EXPANDED;
      s.items.RowsChanged();
    }
  }
  Changed(s);
}

LRESULT GetItem(const TreeViewState& s, TVITEMA* record) {
  if (record == nullptr || !s.items.Holds(record->hItem)) return FALSE;
  HTREEITEM item = record->hItem;
  if ((record->mask & TVIF_TEXT) != 0 && record->pszText != nullptr && record->cchTextMax > 0) {
    // One place is kept for the terminating zero: a cchTextMax of 10 copies at most 9 bytes and
    // cuts a longer label.
    const std::size_t n = std::min(item->text.size(), std::size_t(record->cchTextMax - 1));
    std::memcpy(record->pszText, item->text.data(), n);
    record->pszText[n] = 0;
  }
  if ((record->mask & TVIF_IMAGE) != 0) record->iImage = item->image;
  if ((record->mask & TVIF_SELECTEDIMAGE) != 0) record->iSelectedImage = item->selectedImage;
  if ((record->mask & TVIF_CHILDREN) != 0) record->cChildren = item->children;
  if ((record->mask & TVIF_PARAM) != 0) record->lParam = item->lParam;
  if ((record->mask & TVIF_STATE) != 0) record->state = item->state & record->stateMask;
  return TRUE;
}

LRESULT InsertItem(TreeViewState& s, const TVINSERTSTRUCTA* insert) {
  if (insert == nullptr) return 0;
  HTREEITEM item = s.items.Insert(insert->hParent, insert->hInsertAfter);
  if (item == nullptr) return 0;
  TVITEMA record = insert->item;
  // Works on a copy of the caller's record. With these two bits masked out, an insertion cannot
  // move the selection or the drop highlight.
  record.stateMask &= ~(TVIS_SELECTED | TVIS_DROPHILITED);
  Apply(s, item, record);
  return LRESULT(item);
}

HTREEITEM NextItem(const TreeViewState& s, UINT relation, HTREEITEM item) {
  const auto& rows = s.items.Rows();
  // The relations in the first switch work without a valid item. Those in the second read through
  // the handle, so they come after the check that it is held.
  const bool held = s.items.Holds(item);
  switch (relation) {
    case TVGN_ROOT: return s.items.TopLevel().empty() ? nullptr : s.items.TopLevel().front().get();
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.dropHilite;
    case TVGN_FIRSTVISIBLE: return s.items.top < int(rows.size()) ? rows[std::size_t(s.items.top)] : nullptr;
    // The last row of the whole list, whether or not it is scrolled into view.
    case TVGN_LASTVISIBLE: return rows.empty() ? nullptr : rows.back();
    case TVGN_CHILD:
      if (item == nullptr || item == TVI_ROOT) return NextItem(s, TVGN_ROOT, nullptr);
      return held && !item->kids.empty() ? item->kids.front().get() : nullptr;
  }
  if (!held) return nullptr;
  switch (relation) {
    case TVGN_NEXT: return s.items.Next(item);
    case TVGN_PREVIOUS: return s.items.Previous(item);
    case TVGN_PARENT: return item->parent;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      // RowOf answers -1 for a hidden item, and adding 1 would make that row 0, which is why the
      // next line asks RowOf again as well as checking the range.
      const int row = s.items.RowOf(item) + (relation == TVGN_NEXTVISIBLE ? 1 : -1);
      return s.items.RowOf(item) >= 0 && row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)] : nullptr;
    }
  }
  return nullptr;
}

TVHITTESTINFO HitTest(const TreeViewState& s, TPoint p) {
  TVHITTESTINFO hit{p, 0, nullptr};
  TRect client{};
  GetClientRect(s.window, &client);
  // The flags add up, so a point past a corner is both above and to the left. A point outside the
  // window names no item.
  if (p.Y < client.Top) hit.flags |= TVHT_ABOVE;
  if (p.Y >= client.Bottom) hit.flags |= TVHT_BELOW;
  if (p.X < client.Left) hit.flags |= TVHT_TOLEFT;
  if (p.X >= client.Right) hit.flags |= TVHT_TORIGHT;
  if (hit.flags != 0) return hit;
  // With top row 5 and rows of 18, a y of 40 gives 5 + 2 = 7.
  const int row = s.items.top + p.Y / s.RowHeight();
  const auto& rows = s.items.Rows();
  if (row >= int(rows.size())) return TVHITTESTINFO{p, TVHT_NOWHERE, nullptr};
  HTREEITEM item = rows[std::size_t(row)];
  hit.hItem = item;
  const int left = s.ItemLeft(item), imageWidth = s.ImageWidth();
  TRect text{};
  s.ItemRect(item, true, text);
  if (p.X < left) {
    // The button answers one pixel beyond its box on either side. Only the horizontal distance
    // counts, so a click anywhere in the row's height works within that strip.
    const bool onButton = s.ButtonsAt(item) && (s.Style() & TVS_HASBUTTONS) != 0 && s.HasButton(item) &&
                          std::abs(p.X - (left - s.indent / 2)) <= kTreeViewButtonSize / 2 + 1;
    hit.flags = onButton ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
  } else if (p.X < left + imageWidth) {
    hit.flags = TVHT_ONITEMICON;
  } else {
    // The label ends where its measured text does; the rest of the row counts as right of the
    // item.
    hit.flags = p.X < text.Right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
  }
  return hit;
}

// --- label editing ---

LRESULT EditSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  TreeViewState* s = TreeViewState::Of(GetParent(edit));
  // An edit window that the state does not name gets only default handling, since `editProc` would
  // not belong to it.
  if (s == nullptr || s->edit != edit) return DefWindowProcA(edit, message, wParam, lParam);
  return LabelEditMessage(edit, message, wParam, lParam, s->editProc, [s](bool cancel) { EndEdit(*s, cancel); });
}

HWND BeginEdit(TreeViewState& s, HTREEITEM item) {
  if (!s.items.Holds(item)) return nullptr;
  // An edit that is still open is accepted, not cancelled, before the next one starts.
  EndEdit(s, false);
  Select(s, item, TVC_UNKNOWN);
  EnsureRowShown(s, item);
  NMTVDISPINFOA info{};
  info.item = Record(item);
  // The parent refuses with a nonzero answer, and its handler may also have deleted the item.
  if (Notify(s.window, info.hdr, TVN_BEGINLABELEDITA) != 0 || !s.items.Holds(item)) return nullptr;
  TRect rect{};
  // Fails when an ancestor stayed collapsed, since there is then no row to put the edit on.
  if (!s.ItemRect(item, true, rect)) return nullptr;
  // The edit is 16 pixels wider than the text, to leave room for typing, and at least 48 wide:
  // text 60 wide gives 76, text 20 wide gives 48.
  const TRect bounds{rect.Left - 1, rect.Top, rect.Left - 1 + std::max(int(rect.Right - rect.Left) + 16, 48),
                     rect.Bottom};
  s.editing = item;
  // `edit` and `editing` belong together, so a failed opening clears the item again.
  if (!OpenLabelEdit(s.window, s.font, item->text, bounds, &EditSubclassProc, s.edit, s.editProc))
    s.editing = nullptr;
  return s.edit;
}

void EndEdit(TreeViewState& s, bool cancel) {
  // Makes the call harmless when no edit is open, so DeleteAll, BeginEdit and WM_DESTROY need not
  // ask first.
  if (s.edit == nullptr) return;
  std::string text = TakeBackLabelEdit(s.edit, s.editProc);
  // Both fields are emptied before the parent is told and the window closed. If either leads back
  // into this function, it finds no edit and returns, and the end is announced once.
  HWND edit = std::exchange(s.edit, nullptr);
  HTREEITEM item = std::exchange(s.editing, nullptr);
  if (s.items.Holds(item)) {
    NMTVDISPINFOA info{};
    info.item = Record(item);
    info.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM;
    // A null text pointer is how the parent sees that the edit was cancelled.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = cancel ? 0 : int(text.size()) + 1;
    // The new label is stored only if the parent accepts it with a nonzero answer and has not
    // deleted the item meanwhile.
    if (Notify(s.window, info.hdr, TVN_ENDLABELEDITA) != 0 && !cancel && s.items.Holds(item)) item->text = text;
  }
  CloseLabelEdit(edit, s.window);
}

// --- the user ---

LRESULT OnButtonDown(TreeViewState& s, UINT message, LPARAM pos) {
  const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
  const bool dbl = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  // Comes before the hit test, because the focus notifications run the parent's handler, which may
  // change the tree.
  if (GetFocus() != s.window) SetFocus(s.window);
  const TVHITTESTINFO hit = HitTest(s, TPoint{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
  NMHDR header{};
  if (dbl) {
    // A nonzero answer to NM_DBLCLK suppresses the toggling. The right button only notifies.
    if (Notify(s.window, header, right ? NM_RCLICK : NM_DBLCLK) == 0 && !right && (hit.flags & TVHT_ONITEM) != 0)
      Expand(s, hit.hItem, TVE_TOGGLE, true);
    return 0;
  }
  if (!right && (hit.flags & TVHT_ONITEMBUTTON) != 0) {
    Expand(s, hit.hItem, TVE_TOGGLE, true);
    return 0;
  }
  if ((hit.flags & TVHT_ONITEM) == 0) return 0;
  // Kept for OnMouseMove, which decides later whether the press becomes a drag. The capture keeps
  // the moves coming when the pointer leaves the window.
  s.pressed = hit.hItem;
  s.pressedRight = right;
  s.pressPoint = TPoint{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  SetCapture(s.window);
  // Only the left button moves the caret. The press is recorded before this call, so that if the
  // handler deletes the item, DeleteItem can clear `pressed`.
  if (!right) Select(s, hit.hItem, TVC_BYMOUSE);
  return 0;
}

LRESULT OnButtonUp(TreeViewState& s, UINT message, LPARAM pos) {
  s.pressed = nullptr;
  if (GetCapture() == s.window) ReleaseCapture();
  NMHDR header{};
  if (message == WM_LBUTTONUP) {
    Notify(s.window, header, NM_CLICK);
  } else if (Notify(s.window, header, NM_RCLICK) == 0) {
    // A right click the parent did not handle becomes WM_CONTEXTMENU, which carries screen
    // coordinates, while the mouse message came with client ones.
    TPoint screen{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ClientToScreen(s.window, &screen);
    SendMessageA(s.window, WM_CONTEXTMENU, WPARAM(s.window), MAKELPARAM(screen.X, screen.Y));
  }
  return 0;
}

// --- tips ---

bool TipsShown(const TreeViewState& s) { return (s.Style() & TVS_NOTOOLTIPS) == 0; }

// Hands a mouse message to the tips, with the item whose image or text is under the pointer.
void RelayTip(TreeViewState& s, UINT message, WPARAM wParam, LPARAM pos) {
  if (!TipsShown(s)) return;
  const TVHITTESTINFO hit = HitTest(s, TPoint{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
  HTREEITEM under = (hit.flags & TVHT_ONITEM) != 0 ? hit.hItem : nullptr;
  TRect rect{};
  // ItemRect starts at the text; the left edge moves back so that the tip's area takes in the
  // image too.
  if (under != nullptr && s.ItemRect(under, true, rect)) rect.Left = s.ItemLeft(under);
  RelayItemTip(s.tips, s.window, message, wParam, pos, UINT_PTR(under), rect);
}

// The tip of an item: its text when the window cuts it; with TVS_INFOTIP, what the parent puts
// in the buffer of TVN_GETINFOTIPA, which starts with that text.
void AnswerTip(TreeViewState& s, NMTTDISPINFOA& request) {
  // The id is an item's handle turned into a number. The item may be gone by the time the text is
  // asked for, so it is looked up before it is read.
  auto item = reinterpret_cast<HTREEITEM>(request.hdr.idFrom);
  if (!s.items.Holds(item)) return AnswerItemTip(s.tips, request, {});
  TRect text{}, client{};
  GetClientRect(s.window, &client);
  std::string tip = s.ItemRect(item, true, text) && text.Right > client.Right ? item->text : std::string();
  if ((s.Style() & TVS_INFOTIP) != 0) {
    std::string buffer(INFOTIPSIZE, '\0');
    // Copies at most INFOTIPSIZE - 1 bytes into the zeroed buffer, so the text the parent finds
    // there is terminated.
    tip.copy(buffer.data(), INFOTIPSIZE - 1);
    NMTVGETINFOTIPA info{};
    info.pszText = buffer.data();
    info.cchTextMax = INFOTIPSIZE;
    info.hItem = item;
    info.lParam = item->lParam;
    Notify(s.window, info.hdr, TVN_GETINFOTIPA);
    // The parent has written to the buffer, so the last byte is forced to zero before the whole is
    // read as a C string.
    buffer.back() = '\0';
    tip = buffer.c_str();
  }
  AnswerItemTip(s.tips, request, std::move(tip));
}

LRESULT OnMouseMove(TreeViewState& s, LPARAM pos) {
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  if (s.pressed != nullptr && s.items.Holds(s.pressed)) {
    // The pointer has to leave a box around the press point: with SM_CXDRAG at 4, moving 2 pixels
    // sideways is still a click and 3 start a drag.
    const bool far = std::abs(p.X - s.pressPoint.X) > GetSystemMetrics(SM_CXDRAG) / 2 ||
                     std::abs(p.Y - s.pressPoint.Y) > GetSystemMetrics(SM_CYDRAG) / 2;
    if (far) {
      // Emptied first, so that one press starts at most one drag and further moves go to the hot
      // tracking below.
      HTREEITEM dragged = std::exchange(s.pressed, nullptr);
      if (GetCapture() == s.window) ReleaseCapture();
      // Reports the point of the press, not where the pointer is now, so the parent sees the spot
      // on the item that was grabbed.
      if ((s.Style() & TVS_DISABLEDRAGDROP) == 0)
        NotifyTree(s.window, s.pressedRight ? TVN_BEGINRDRAGA : TVN_BEGINDRAGA, 0, nullptr, dragged, s.pressPoint);
    }
    return 0;
  }
  const TVHITTESTINFO hit = HitTest(s, p);
  HTREEITEM under = (hit.flags & TVHT_ONITEM) != 0 ? hit.hItem : nullptr;
  // Repaints only when the item changes, not for each move within it. `under` is null off the
  // items, which ends the tracking colour.
  if ((s.Style() & TVS_TRACKSELECT) != 0 && under != s.hot) {
    s.hot = under;
    InvalidateRect(s.window, nullptr, TRUE);
  }
  return 0;
}

HTREEITEM KeyTarget(const TreeViewState& s, WPARAM key) {
  const auto& rows = s.items.Rows();
  if (rows.empty()) return nullptr;
  const int row = s.caret != nullptr ? s.items.RowOf(s.caret) : -1, last = int(rows.size()) - 1;
  // Without a caret the keyboard is on the first row shown: Up and Down select it, Page Up and
  // Page Down count from it.
  const int from = row < 0 ? s.items.top : row;
  const int page = s.PageRows();
  int target = -1;
  switch (key) {
    case VK_UP: target = row < 0 ? from : row - 1; break;
    case VK_DOWN: target = row < 0 ? from : row + 1; break;
    // A page step keeps one row in common: with a page of 8, row 10 leads up to row 3 and down to
    // row 17, both held to the ends of the list.
    case VK_PRIOR: target = std::max(from - page + 1, 0); break;
    case VK_NEXT: target = std::min(from + page - 1, last); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    default: return nullptr;
  }
  // Up on the first row gives -1 and Down on the last gives one too many; both answer null, and
  // the caret stays.
  return target >= 0 && target <= last ? rows[std::size_t(target)] : nullptr;
}

LRESULT OnKeyDown(TreeViewState& s, WPARAM key) {
  NMTVKEYDOWN info{};
  info.wVKey = WORD(key);
  Notify(s.window, info.hdr, TVN_KEYDOWN);
  // Read after the notification, whose handler may have moved or deleted the caret.
  HTREEITEM caret = s.caret;
  if (caret != nullptr && !s.items.Holds(caret)) caret = nullptr;
  switch (key) {
    case VK_LEFT:
      if (caret == nullptr) return 0;
      // Left first tries to collapse. When that changes nothing, as on a closed item, the caret
      // climbs to the parent.
      if (!Expand(s, caret, TVE_COLLAPSE, true) && caret->parent != nullptr) Select(s, caret->parent, TVC_BYKEYBOARD);
      return 0;
    case VK_RIGHT:
      if (caret == nullptr) return 0;
      // Right on an open item steps to its first child; on a closed one it opens it and leaves the
      // caret there.
      if ((caret->state & TVIS_EXPANDED) != 0 && !caret->kids.empty())
        Select(s, caret->kids.front().get(), TVC_BYKEYBOARD);
      else
        Expand(s, caret, TVE_EXPAND, true);
      return 0;
    case VK_ADD:
    case VK_SUBTRACT:
      if (caret != nullptr) Expand(s, caret, key == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE, true);
      return 0;
  }
  // KeyTarget answers null for keys it does not know, so they end here without effect.
  if (HTREEITEM target = KeyTarget(s, key)) Select(s, target, TVC_BYKEYBOARD);
  return 0;
}

LRESULT OnScroll(TreeViewState& s, WPARAM wParam) {
  // The cases pass unchecked row numbers to SetTop and leave the limits to the clamping.
  // SB_BOTTOM, for one, asks for the row count, which is past the last full page.
  const int page = s.PageRows();
  switch (LOWORD(wParam)) {
    case SB_LINEUP: SetTop(s, s.items.top - 1); break;
    case SB_LINEDOWN: SetTop(s, s.items.top + 1); break;
    case SB_PAGEUP: SetTop(s, s.items.top - page); break;
    case SB_PAGEDOWN: SetTop(s, s.items.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(s, int(HIWORD(wParam))); break;
    case SB_TOP: SetTop(s, 0); break;
    case SB_BOTTOM: SetTop(s, int(s.items.Rows().size())); break;
  }
  return 0;
}

LRESULT OnFocus(TreeViewState& s, bool gained) {
  s.focused = gained;
  // The highlight and the focus rectangle both depend on `focused`, so the picture changes with
  // it.
  InvalidateRect(s.window, nullptr, TRUE);
  NMHDR header{};
  Notify(s.window, header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
  return 0;
}

// --- messages ---

LRESULT TreeMessage(TreeViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only a cast, made for all messages although some carry something else in lParam; nothing may
  // read through it before Holds has accepted it.
  auto item = reinterpret_cast<HTREEITEM>(lParam);
  switch (message) {
    case TVM_INSERTITEMA: return InsertItem(s, reinterpret_cast<const TVINSERTSTRUCTA*>(lParam));
    case TVM_DELETEITEM:
      if (item == nullptr || item == TVI_ROOT) DeleteAll(s);
      else if (s.items.Holds(item)) DeleteItem(s, item);
      else return FALSE;
      return TRUE;
    case TVM_EXPAND:
      if (!s.items.Holds(item)) return FALSE;
      // Announced only until the item has been expanded once, while the mouse and the keys
      // announce each time.
      Expand(s, item, UINT(wParam), (item->state & TVIS_EXPANDEDONCE) == 0);
      return TRUE;
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<TRect*>(lParam);
      // The rectangle serves both ways: the caller puts the item's handle in it and gets the
      // coordinates back in the same place.
      HTREEITEM asked = rect != nullptr ? ItemRectItem(*rect) : nullptr;
      return s.items.Holds(asked) && s.ItemRect(asked, wParam != 0, *rect);
    }
    case TVM_GETCOUNT: return s.items.Count();
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT:
      // A smaller indent would leave no room for the button within its column.
      s.indent = std::max(int(wParam), kTreeViewButtonSize + 2);
      Changed(s);
      return 0;
    case TVM_GETIMAGELIST: return wParam == TVSIL_NORMAL ? LRESULT(s.images) : 0;
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL) return 0;
      // The former list is handed back and not destroyed, so it remains the caller's to free.
      HIMAGELIST old = std::exchange(s.images, reinterpret_cast<HIMAGELIST>(lParam));
      Changed(s);
      return LRESULT(old);
    }
    case TVM_GETNEXTITEM: return LRESULT(NextItem(s, UINT(wParam), item));
    case TVM_SELECTITEM:
      if (item != nullptr && !s.items.Holds(item)) return FALSE;
      if (wParam == TVGN_CARET) Select(s, item, TVC_UNKNOWN);
      else if (wParam == TVGN_DROPHILITE) SetDropHilite(s, item);
      else if (wParam == TVGN_FIRSTVISIBLE && item != nullptr) SetTop(s, s.items.RowOf(item));
      else return FALSE;
      return TRUE;
    case TVM_GETITEMA: return GetItem(s, reinterpret_cast<TVITEMA*>(lParam));
    case TVM_SETITEMA: {
      auto* record = reinterpret_cast<const TVITEMA*>(lParam);
      if (record == nullptr || !s.items.Holds(record->hItem)) return FALSE;
      Apply(s, record->hItem, *record);
      return TRUE;
    }
    case TVM_GETITEMSTATE:
      return s.items.Holds(reinterpret_cast<HTREEITEM>(wParam))
                 ? LRESULT(reinterpret_cast<HTREEITEM>(wParam)->state & UINT(lParam))
                 : 0;
    case TVM_EDITLABELA: return LRESULT(BeginEdit(s, item));
    case TVM_GETEDITCONTROL: return LRESULT(s.edit);
    case TVM_ENDEDITLABELNOW: EndEdit(s, wParam != 0); return TRUE;
    case TVM_GETVISIBLECOUNT: return s.PageRows();
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (info == nullptr) return 0;
      *info = HitTest(s, info->pt);
      return LRESULT(info->hItem);
    }
    case TVM_ENSUREVISIBLE:
      if (!s.items.Holds(item)) return FALSE;
      ExpandAncestors(s, item);
      EnsureRowShown(s, item);
      return TRUE;
    case TVM_SETITEMHEIGHT: {
      const int old = s.RowHeight();
      // -1 goes back to the height taken from font and images. Other values are held to at least
      // 1, because PageRows and HitTest divide by the row height.
      s.fixedItemHeight = int(wParam) == -1 ? 0 : std::max(int(wParam), 1);
      Changed(s);
      return old;
    }
    case TVM_GETITEMHEIGHT: return s.RowHeight();
    case TVM_SETTOOLTIPS: return LRESULT(SetItemTipWindow(s.tips, s.window, reinterpret_cast<HWND>(wParam)));
    case TVM_GETTOOLTIPS: return LRESULT(s.tips.tooltip);
  }
  return 0;
}

LRESULT TreeProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  // The state has to be attached before the lookup below. Messages that come before this one or
  // after WM_NCDESTROY find no state and get default handling.
  if (message == WM_NCCREATE) user::AttachWindowState(w, new TreeViewState(w));
  TreeViewState* state = TreeViewState::Of(w);
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  TreeViewState& s = *state;
  if (message >= TV_FIRST && message <= TVM_GETITEMSTATE) return TreeMessage(s, message, wParam, lParam);
  // The tips see a mouse message before its handler does, so they work from the tree as it was
  // when the message came.
  if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) RelayTip(s, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // The edit and the items go while the window and its state still exist, so the parent hears
      // of each deletion. The state itself lives on until WM_NCDESTROY.
      EndEdit(s, true);
      DeleteAll(s);
      DestroyItemTips(s.tips, w);
      return 0;
    case WM_NCDESTROY:
      // `s` refers to freed memory from here on, so only the window handle is used afterwards.
      user::FreeWindowState<TreeViewState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_CREATE: UpdateScrollBar(s); return 0;
    case WM_SIZE: UpdateScrollBar(s); return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      user::PaintClient(w, wParam, [&](HDC dc) { PaintTreeView(dc, s); });
      return 0;
    // PaintTreeView fills the whole client area itself; erasing it first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return OnButtonDown(s, message, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return OnButtonUp(s, message, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(s, lParam);
    // Losing the capture ends the press, so a later move cannot start a drag from it.
    case WM_CAPTURECHANGED: s.pressed = nullptr; return 0;
    case WM_KEYDOWN: return OnKeyDown(s, wParam);
    case WM_VSCROLL: return OnScroll(s, wParam);
    case WM_MOUSEWHEEL: SetTop(s, s.items.top + user::WheelScrollLines(GET_WHEEL_DELTA_WPARAM(wParam))); return 0;
    case WM_SETFOCUS: return OnFocus(s, true);
    case WM_KILLFOCUS: return OnFocus(s, false);
    // Inside a dialog this claims the arrow keys, which would otherwise move the focus to another
    // control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SETFONT:
      s.font = reinterpret_cast<HGDIOBJ>(wParam);
      // The row height follows the font, so the page and the scroll range have to be worked out
      // again even when no repaint is asked for.
      UpdateScrollBar(s);
      if (lParam != 0) InvalidateRect(w, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return LRESULT(s.font);
    case WM_WINDOWPOSCHANGED:
      // Changed does nothing while the window is hidden, so the scroll bar catches up when it is
      // shown.
      if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0) UpdateScrollBar(s);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_SETREDRAW: {
      // The default handling comes first because it sets WS_VISIBLE again, without which Changed
      // would return at once.
      const LRESULT result = DefWindowProcA(w, message, wParam, lParam);
      if (wParam != 0) Changed(s);
      return result;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Only a text request from the tree's own tooltip is answered; other notifications from
      // child windows end here.
      if (header->hwndFrom == s.tips.tooltip && header->code == TTN_GETDISPINFOA)
        AnswerTip(s, *reinterpret_cast<NMTTDISPINFOA*>(lParam));
      return 0;
    }
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

}  // namespace

void RegisterTreeViewClass() {
  // The one LONG_PTR of extra window bytes holds the pointer to the state. CS_DBLCLKS is needed
  // for the double-click messages to arrive at all.
  user::EnsureClassRegistered(user::ClassRecord(kTreeViewClassName, &TreeViewWindowProc, CS_DBLCLKS,
                                                int(sizeof(LONG_PTR))));
}

LRESULT TreeViewWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return TreeProc(w, message, wParam, lParam);
}
