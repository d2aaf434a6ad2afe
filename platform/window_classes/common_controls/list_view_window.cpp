/*
 * Implements a list view that stores no item contents: it keeps the count, selection, focus and
 * scroll position, and asks the parent for texts and images through LVN_GETDISPINFOA when it needs
 * them. ListProc attaches a ListViewState at WM_NCCREATE, hands LVM messages to ListMessage and
 * the rest to the input, scroll and paint handlers. Painting and hit testing share the geometry
 * functions. Changes of count, font or image lists end in Changed, which clamps the scroll
 * position, places the header and repaints. Notifications are sent synchronously, so the parent
 * can call back into the list before they return.
 */
#include "platform/window_classes/common_controls/list_view_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/window_classes/standard_controls/font_height.h"
#include "platform/window_classes/common_controls/header_window.h"
#include "platform/window_classes/common_controls/item_tips.h"
#include "platform/window_classes/common_controls/label_edit.h"

namespace {

// One column as the list keeps it. Painting reads this copy; MirrorColumn sends it to the header
// window, and OnHeaderNotify writes widths dragged there back into it.
struct ListColumn {
  std::string text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
  int image = -1;
};

// The state of one list view window, kept in its first extra slot from WM_NCCREATE to WM_NCDESTROY.
struct ListViewState {
  explicit ListViewState(HWND w) : window(w) {}

  HWND window;
  HWND header = nullptr;
  int count = 0;
  // Indexes of the selected items, in ascending order, which lets NextItem step through them with
  // upper_bound. SetCount cuts off the indexes a smaller count leaves behind.
  std::set<int> selected;
  // The item with the focus mark, -1 for none. It is separate from focused below, which tells
  // whether the window has the keyboard.
  int focus = -1;
  int anchor = -1;   // the last item clicked, where a Shift range starts
  int dropHilite = -1;
  HIMAGELIST largeImages = nullptr;
  HIMAGELIST smallImages = nullptr;
  HGDIOBJ font = nullptr;
  std::vector<ListColumn> columns;
  // Cell width in the list and small-icon views. The geometry divides by it, so LVM_SETCOLUMNWIDTH
  // raises it to at least 1.
  int listColumnWidth = kListViewListColumnWidth;
  int top = 0;       // report: first row shown; list: first column shown
  TPoint origin{};   // pixels scrolled: report x; icon and small-icon y
  bool focused = false;

  // A button held on an item, until it is released or the item is dragged.
  int pressed = -1;
  bool pressedRight = false;
  TPoint pressPoint{};

  // Non-null while a label is being edited; editing is then the item's index and editProc the EDIT
  // procedure the subclass calls.
  HWND edit = nullptr;
  int editing = -1;
  LONG_PTR editProc = 0;

  ItemTips tips;   // the info tip of the item under the pointer; tool ids are indexes + 1

  static ListViewState* Of(HWND w) { return user::WindowStateOf<ListViewState>(w); }
  DWORD Style() const { return user::WindowStyleOf(window); }
  DWORD View() const { return Style() & LVS_TYPEMASK; }
  bool Valid(int i) const { return i >= 0 && i < count; }
};

UINT_PTR ControlId(HWND w) { return UINT_PTR(GetWindowLongPtrA(w, GWLP_ID)); }

// Fills in the sender, its id and the code, sends WM_NOTIFY and returns the parent's answer. The
// header passed in is the first member of the larger records, so the parent can cast the pointer
// back to the whole record.
LRESULT Notify(HWND w, NMHDR& header, UINT code) {
  header = NMHDR{w, ControlId(w), code};
  return SendMessageA(GetParent(w), WM_NOTIFY, header.idFrom, LPARAM(&header));
}

// --- geometry ---

TSize IconSize(HIMAGELIST images) {
  int cx = 0, cy = 0;
  // Without an image list the size is zero, so the icon rectangles have no width and the labels
  // move left to fill the space.
  if (images == nullptr || !ImageList_GetIconSize(images, &cx, &cy)) return TSize{0, 0};
  return TSize{cx, cy};
}

TRect Client(const ListViewState& s) {
  TRect client{};
  GetClientRect(s.window, &client);
  return client;
}

int FontHeight(const ListViewState& s) { return WindowFontHeight(s.window, s.font); }

int HeaderHeight(const ListViewState& s) {
  // A missing or hidden header takes no height, so the report rows then start at the top of the
  // client area.
  if (s.header == nullptr || IsWindowVisible(s.header) == 0) return 0;
  TRect r{};
  GetWindowRect(s.header, &r);
  return r.Bottom - r.Top;
}

// Report, list and small-icon rows: the font's height plus 3 or the small image's plus 1.
int RowHeight(const ListViewState& s) {
  // With a font height of 13 and 16-pixel images this is max(16, 17) = 17. The image part alone
  // gives at least 1, so callers can divide by the result.
  return std::max(FontHeight(s) + 3, IconSize(s.smallImages).cy + 1);
}

// The height is the image, at least 16, plus 6 pixels and two lines of text. A 32-pixel image and
// a font height of 13 give 32 + 6 + 26 = 64; IconRect and LabelRect use 4 of the 6 pixels above
// and below the image.
TSize IconCell(const ListViewState& s) {
  return TSize{kListViewIconSpacing, std::max(IconSize(s.largeImages).cy, 16) + 6 + 2 * FontHeight(s)};
}

int ReportWidth(const ListViewState& s) {
  int width = 0;
  for (const ListColumn& c : s.columns) width += c.width;
  return width;
}

// Rows shown whole in a report or list column (at least 1).
int PageRows(const ListViewState& s) {
  const TRect c = Client(s);
  // A row cut off at the bottom is not counted: 200 pixels less a 20-pixel header hold 10 rows of
  // 17. The minimum of 1 matters because the list view divides by this number.
  return std::max((c.Bottom - c.Top - (s.View() == LVS_REPORT ? HeaderHeight(s) : 0)) / RowHeight(s), 1);
}

// Cells a row holds in the icon and small-icon views (at least 1).
int CellsPerRow(const ListViewState& s) {
  const TRect c = Client(s);
  const int cell = s.View() == LVS_ICON ? IconCell(s).cx : s.listColumnWidth;
  return std::max((c.Right - c.Left) / cell, 1);
}

// The whole cell of an item in client coordinates.
TRect ItemBounds(const ListViewState& s, int i) {
  const int rowHeight = RowHeight(s);
  switch (s.View()) {
    case LVS_REPORT: {
      // Rows are placed relative to the first one shown: with a header of 20, rows of 17 and top
      // at 3, item 5 starts at 20 + 2 * 17 = 54. Items above the top row get positions above the
      // header's lower edge.
      const int top = HeaderHeight(s) + (i - s.top) * rowHeight;
      // The width is at least 1 so that a row without columns is still a non-empty rectangle for
      // ItemShown.
      return TRect{-s.origin.X, top, -s.origin.X + std::max(ReportWidth(s), 1), top + rowHeight};
    }
    case LVS_LIST: {
      const int page = PageRows(s);
      // Items run down a column and then on to the next. With 10 rows a page and top at 1, item 23
      // lies in column 2, row 3: one column width from the left and three rows down.
      const int left = (i / page - s.top) * s.listColumnWidth, top = (i % page) * rowHeight;
      return TRect{left, top, left + s.listColumnWidth, top + rowHeight};
    }
    case LVS_SMALLICON: {
      const int perRow = CellsPerRow(s);
      // Here items run across first: with 4 cells a row, item 10 is in column 2 of row 2, moved up
      // by the scrolled pixels.
      const int left = (i % perRow) * s.listColumnWidth, top = (i / perRow) * rowHeight - s.origin.Y;
      return TRect{left, top, left + s.listColumnWidth, top + rowHeight};
    }
  }
  const TSize cell = IconCell(s);
  const int perRow = CellsPerRow(s);
  const int left = (i % perRow) * cell.cx, top = (i / perRow) * cell.cy - s.origin.Y;
  return TRect{left, top, left + cell.cx, top + cell.cy};
}

// In the icon view the image is centred across the cell, 2 pixels below its top. In the other
// views the rectangle has the row's full height, and DrawImage centres the image within it.
TRect IconRect(const ListViewState& s, int i) {
  const TRect cell = ItemBounds(s, i);
  if (s.View() == LVS_ICON) {
    const TSize size = IconSize(s.largeImages);
    const int left = cell.Left + (cell.Right - cell.Left - size.cx) / 2;
    return TRect{left, cell.Top + 2, left + size.cx, cell.Top + 2 + size.cy};
  }
  const TSize size = IconSize(s.smallImages);
  return TRect{cell.Left + 2, cell.Top, cell.Left + 2 + size.cx, cell.Bottom};
}

TRect LabelRect(const ListViewState& s, int i) {
  const TRect cell = ItemBounds(s, i), icon = IconRect(s, i);
  if (s.View() == LVS_ICON) return TRect{cell.Left, icon.Bottom + 2, cell.Right, cell.Bottom};
  // In the report view the label ends with the first column; elsewhere it fills the rest of the
  // cell.
  const int right = s.View() == LVS_REPORT && !s.columns.empty() ? cell.Left + s.columns.front().width : cell.Right;
  // The right edge never falls left of the label's start. A first column of 10 pixels beside a
  // 16-pixel image gives an empty label at 20, not an inverted one.
  return TRect{icon.Right + 2, cell.Top, std::max(right, icon.Right + 2), cell.Bottom};
}

bool ItemShown(const ListViewState& s, int i) {
  TRect cell = ItemBounds(s, i), client = Client(s), both{};
  return IntersectRect(&both, &cell, &client) != 0;
}

// The inverse of ItemBounds: computes an index from the point and then checks the point against
// the item's image and label. Outside the client area just the direction flags are set and iItem
// stays -1.
LVHITTESTINFO HitTest(const ListViewState& s, TPoint p) {
  LVHITTESTINFO hit{p, 0, -1, 0};
  const TRect client = Client(s);
  if (p.Y < client.Top) hit.flags |= LVHT_ABOVE;
  if (p.Y >= client.Bottom) hit.flags |= LVHT_BELOW;
  if (p.X < client.Left) hit.flags |= LVHT_TOLEFT;
  if (p.X >= client.Right) hit.flags |= LVHT_TORIGHT;
  if (hit.flags != 0) return hit;
  const int rowHeight = RowHeight(s);
  int i = -1;
  switch (s.View()) {
    case LVS_REPORT:
      if (p.Y >= HeaderHeight(s) && p.X + s.origin.X < ReportWidth(s)) i = s.top + (p.Y - HeaderHeight(s)) / rowHeight;
      break;
    case LVS_LIST:
      // The strip below the last whole row belongs to no item. Without this check, with 10 rows a
      // page, a point there in column 0 would give index 10, which is drawn at the top of column
      // 1.
      if (p.Y / rowHeight < PageRows(s)) i = (s.top + p.X / s.listColumnWidth) * PageRows(s) + p.Y / rowHeight;
      break;
    case LVS_SMALLICON:
      // In the same way, the strip right of the last whole cell would otherwise give the first
      // item of the next row.
      if (p.X / s.listColumnWidth < CellsPerRow(s))
        i = ((p.Y + s.origin.Y) / rowHeight) * CellsPerRow(s) + p.X / s.listColumnWidth;
      break;
    default: {
      const TSize cell = IconCell(s);
      if (p.X / cell.cx < CellsPerRow(s)) i = ((p.Y + s.origin.Y) / cell.cy) * CellsPerRow(s) + p.X / cell.cx;
    }
  }
  // Catches both an untouched -1 and an index computed for the empty space after the last item.
  if (!s.Valid(i)) {
    hit.flags = LVHT_NOWHERE;
    return hit;
  }
  // In the report view any point of the row outside the image counts as the label. In the other
  // views the unused parts of a cell are nowhere, and iItem stays -1.
  const TRect icon = IconRect(s, i), label = LabelRect(s, i);
  if (PtInRect(&icon, p) != 0) hit.flags = LVHT_ONITEMICON;
  else if (PtInRect(&label, p) != 0 || s.View() == LVS_REPORT) hit.flags = LVHT_ONITEMLABEL;
  else hit.flags = LVHT_NOWHERE;
  if (hit.flags != LVHT_NOWHERE) hit.iItem = i;
  return hit;
}

// --- scrolling ---

void UpdateScrollBars(ListViewState& s) {
  if ((s.Style() & LVS_NOSCROLL) != 0) return;
  const TRect client = Client(s);
  const int width = client.Right - client.Left, height = client.Bottom - client.Top;
  int vMax = 0, vPage = 1, vPos = 0, hMax = 0, hPage = 1, hPos = 0;
  switch (s.View()) {
    case LVS_REPORT: {
      const int page = PageRows(s);
      // 50 items with 10 rows shown let top reach 40. The bar gets a maximum of 49 and a page of
      // 10, whose last thumb position is also 49 - 10 + 1 = 40.
      s.top = std::clamp(s.top, 0, std::max(s.count - page, 0));
      s.origin.X = std::clamp(int(s.origin.X), 0, std::max(ReportWidth(s) - width, 0));
      vMax = std::max(s.count - 1, 0), vPage = page, vPos = s.top;
      hMax = std::max(ReportWidth(s) - 1, 0), hPage = std::max(width, 1), hPos = s.origin.X;
      break;
    }
    case LVS_LIST: {
      // A column begun counts whole: 23 items in pages of 10 make 3 columns, and with 2 of them
      // visible top can be at most 1.
      const int columns = (s.count + PageRows(s) - 1) / PageRows(s), page = std::max(width / s.listColumnWidth, 1);
      s.top = std::clamp(s.top, 0, std::max(columns - page, 0));
      hMax = std::max(columns - 1, 0), hPage = page, hPos = s.top;
      break;
    }
    default: {
      const int cellHeight = s.View() == LVS_ICON ? IconCell(s).cy : RowHeight(s);
      // Rows are rounded up before the multiplication: 10 items at 4 a row take 3 rows, which at
      // 64 pixels are 192.
      const int total = (s.count + CellsPerRow(s) - 1) / CellsPerRow(s) * cellHeight;
      s.origin.Y = std::clamp(int(s.origin.Y), 0, std::max(total - height, 0));
      vMax = std::max(total - 1, 0), vPage = std::max(height, 1), vPos = s.origin.Y;
    }
  }
  const auto set = [&](int bar, int max, int page, int pos) {
    // The maximum is the last position, not the count, so 10 rows in a page of 10 (maximum 9) hide
    // the bar and 11 rows (maximum 10) show it. A bar the view does not use keeps maximum 0 and
    // page 1 and is hidden.
    ShowScrollBar(s.window, bar, max >= page);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, max, UINT(page), pos, 0};
    SetScrollInfo(s.window, bar, &info, TRUE);
  };
  set(SB_VERT, vMax, vPage, vPos);
  set(SB_HORZ, hMax, hPage, hPos);
}

void LayoutHeader(ListViewState& s) {
  if (s.header == nullptr) return;
  const bool shown = s.View() == LVS_REPORT && (s.Style() & LVS_NOCOLUMNHEADER) == 0;
  TRect client = Client(s);
  WINDOWPOS pos{};
  HDLAYOUT layout{&client, &pos};
  SendMessageA(s.header, HDM_LAYOUT, 0, LPARAM(&layout));
  // Only the height comes from the header's layout answer. The header is shifted left with the
  // rows and widened by the same amount: in a client width of 300 scrolled by 50 it starts at -50
  // and is 350 wide, so it still ends at the right edge.
  SetWindowPos(s.header, nullptr, -s.origin.X, 0, std::max(int(client.Right) + s.origin.X, 0), pos.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void Changed(ListViewState& s) {
  ForgetItemTip(s.tips, s.window);   // the items may have moved or gone
  // Comes before LayoutHeader, which places the header by the origin.X clamped here.
  UpdateScrollBars(s);
  LayoutHeader(s);
  InvalidateRect(s.window, nullptr, TRUE);
}

// Whole steps of `step` pixels covering `pixels`, rounded away from zero.
int WholeSteps(int pixels, int step) { return pixels >= 0 ? (pixels + step - 1) / step : -((-pixels + step - 1) / step); }

// Scrolls by pixels; report rows and list columns move by whole steps (part of one counts whole).
void ScrollBy(ListViewState& s, int dx, int dy) {
  switch (s.View()) {
    case LVS_REPORT:
      s.origin.X += dx;
      // With rows of 17 pixels a dy of 20 moves two rows and a dy of -1 one row back.
      s.top += WholeSteps(dy, RowHeight(s));
      break;
    case LVS_LIST: s.top += WholeSteps(dx, s.listColumnWidth); break;
    default: s.origin.Y += dy;
  }
  // The sums above may run past either end; the clamps in UpdateScrollBars bring them back.
  Changed(s);
}

// Scrolls by the least amount that brings the item into view, and not at all when it is already
// there.
void EnsureShown(ListViewState& s, int i) {
  if (!s.Valid(i)) return;
  const TRect client = Client(s), cell = ItemBounds(s, i);
  switch (s.View()) {
    case LVS_REPORT:
      // Going down, the item becomes the last whole row: with 10 rows a page, item 12 sets top to
      // 3, which shows rows 3 to 12.
      if (i < s.top) s.top = i;
      else if (i >= s.top + PageRows(s)) s.top = i - PageRows(s) + 1;
      break;
    case LVS_LIST: {
      const int column = i / PageRows(s), page = std::max((client.Right - client.Left) / s.listColumnWidth, 1);
      if (column < s.top) s.top = column;
      else if (column >= s.top + page) s.top = column - page + 1;
      break;
    }
    default:
      // Moves by just the part of the cell that sticks out at the top or the bottom.
      if (cell.Top < client.Top) s.origin.Y += cell.Top - client.Top;
      else if (cell.Bottom > client.Bottom) s.origin.Y += cell.Bottom - client.Bottom;
  }
  Changed(s);
}

// --- states ---

UINT OwnState(const ListViewState& s, int i) {
  // Gives the states the list itself keeps. The cut mark and the overlay belong to the parent, and
  // GetItem adds them.
  UINT state = 0;
  if (s.selected.count(i) != 0) state |= LVIS_SELECTED;
  if (i == s.focus) state |= LVIS_FOCUSED;
  if (i == s.dropHilite) state |= LVIS_DROPHILITED;
  return state;
}

void NotifyChanged(ListViewState& s, int i, UINT oldState, UINT newState) {
  // Equal states send nothing, so callers need not check whether their change had an effect.
  if (oldState == newState) return;
  NMLISTVIEW info{};
  info.iItem = i;
  info.uOldState = oldState;
  info.uNewState = newState;
  info.uChanged = LVIF_STATE;
  Notify(s.window, info.hdr, LVN_ITEMCHANGED);
}

// Changes the states named in mask, updates the stored values first and then reports. A nested
// query from the parent therefore sees the new state.
void SetState(ListViewState& s, int i, UINT state, UINT mask) {
  if (!s.Valid(i)) return;
  // Kept for the notice at the end, which reports selection, focus and drop highlight of this item
  // in one message.
  const UINT before = OwnState(s, i);
  if ((mask & LVIS_SELECTED) != 0) {
    if ((state & LVIS_SELECTED) == 0) s.selected.erase(i);
    else if ((s.Style() & LVS_SINGLESEL) == 0 || s.selected.empty() || *s.selected.begin() == i)
      s.selected.insert(i);
    else {
      // One selection at a time: the other item goes first.
      const int other = *s.selected.begin();
      // Taken before the set is cleared; afterwards the old state could no longer be read back.
      const UINT otherBefore = OwnState(s, other);
      s.selected.clear();
      NotifyChanged(s, other, otherBefore, OwnState(s, other));
      s.selected.insert(i);
    }
  }
  if ((mask & LVIS_FOCUSED) != 0) {
    if ((state & LVIS_FOCUSED) != 0 && s.focus != i) {
      const int old = s.focus;
      s.focus = i;
      // The focus has already moved, so OwnState no longer has the focused bit for the old item;
      // it is added back to give the state before the change.
      if (s.Valid(old)) NotifyChanged(s, old, OwnState(s, old) | LVIS_FOCUSED, OwnState(s, old));
    } else if ((state & LVIS_FOCUSED) == 0 && s.focus == i) {
      s.focus = -1;
    }
  }
  if ((mask & LVIS_DROPHILITED) != 0) {
    if ((state & LVIS_DROPHILITED) != 0) s.dropHilite = i;
    else if (s.dropHilite == i) s.dropHilite = -1;
  }
  InvalidateRect(s.window, nullptr, TRUE);
  NotifyChanged(s, i, before, OwnState(s, i));
}

// Clears the selection but for one item, which then gets no pair of notices for going and coming
// back. The indexes are collected first because erasing an element would break the loop over the
// set.
void DeselectAll(ListViewState& s, int except = -1) {
  std::vector<int> gone;
  for (int i : s.selected)
    if (i != except) gone.push_back(i);
  if (gone.empty()) return;
  for (int i : gone) s.selected.erase(i);
  InvalidateRect(s.window, nullptr, TRUE);
  // A single item is reported by its index with its full state before and after; several are
  // reported by one notice with index -1.
  if (gone.size() == 1) NotifyChanged(s, gone.front(), OwnState(s, gone.front()) | LVIS_SELECTED, OwnState(s, gone.front()));
  else NotifyChanged(s, -1, LVIS_SELECTED, 0);
}

// Applies a change to all items at once. Selecting everything is ignored with LVS_SINGLESEL, and
// focus and drop highlight, which one item at most can have, can only be cleared here, without a
// notice.
void SetAllStates(ListViewState& s, UINT state, UINT mask) {
  if ((mask & LVIS_SELECTED) != 0) {
    if ((state & LVIS_SELECTED) == 0) DeselectAll(s);
    else if ((s.Style() & LVS_SINGLESEL) == 0) {
      for (int i = 0; i < s.count; ++i) s.selected.insert(i);
      InvalidateRect(s.window, nullptr, TRUE);
      NotifyChanged(s, -1, 0, LVIS_SELECTED);
    }
  }
  if ((mask & LVIS_FOCUSED) != 0 && (state & LVIS_FOCUSED) == 0) s.focus = -1;
  if ((mask & LVIS_DROPHILITED) != 0 && (state & LVIS_DROPHILITED) == 0) s.dropHilite = -1;
  InvalidateRect(s.window, nullptr, TRUE);
}

void SetCount(ListViewState& s, int count) {
  s.count = std::max(count, 0);
  // The set is ordered, so this removes the tail: a count of 5 drops 5 and above and keeps 0 to 4.
  // No deselection notices are sent for the dropped items.
  s.selected.erase(s.selected.lower_bound(s.count), s.selected.end());
  if (s.focus >= s.count) s.focus = -1;
  if (s.anchor >= s.count) s.anchor = -1;
  if (s.dropHilite >= s.count) s.dropHilite = -1;
  Changed(s);
}

// Finds the first match after start, so -1 begins a search. With items 2 and 5 selected,
// successive calls give 2, 5 and -1. The flags are tested in the order focus, drop highlight,
// selection, and the first one present decides.
int NextItem(const ListViewState& s, int start, UINT flags) {
  if ((flags & LVNI_FOCUSED) != 0) return s.focus > start && s.Valid(s.focus) ? s.focus : -1;
  if ((flags & LVNI_DROPHILITED) != 0) return s.dropHilite > start && s.Valid(s.dropHilite) ? s.dropHilite : -1;
  if ((flags & LVNI_SELECTED) != 0) {
    auto it = s.selected.upper_bound(start);
    return it != s.selected.end() ? *it : -1;
  }
  return start + 1 < s.count ? start + 1 : -1;
}

// --- the parent's data ---

struct DisplayItem {
  std::string text;
  int image = -1;
  UINT state = 0;   // LVIS_CUT and the overlay
};

// Asks the parent for one cell each time it is called; nothing is cached. The zeroed buffer and
// the image of -1 stand as the answer when the parent fills in nothing: no text and no image.
DisplayItem AskItem(const ListViewState& s, int i, int subItem) {
  char buffer[260] = {};
  NMLVDISPINFOA info{};
  // Image and state belong to the item as a whole, so they are not asked for with a sub-item.
  info.item.mask = LVIF_TEXT | (subItem == 0 ? LVIF_IMAGE | LVIF_STATE : 0);
  info.item.iItem = i;
  info.item.iSubItem = subItem;
  info.item.stateMask = LVIS_CUT | LVIS_OVERLAYMASK;
  info.item.pszText = buffer;
  info.item.cchTextMax = int(sizeof buffer);
  info.item.iImage = -1;
  Notify(s.window, info.hdr, LVN_GETDISPINFOA);
  DisplayItem item;
  // The parent may answer with a text of its own instead of filling the buffer.
  if (info.item.pszText != nullptr) item.text.assign(info.item.pszText, strnlen(info.item.pszText, 259));
  item.image = info.item.iImage;
  // The state counts only if the mask still names it when the parent returns, and is cut to the
  // bits asked for.
  if ((info.item.mask & LVIF_STATE) != 0) item.state = info.item.state & info.item.stateMask;
  return item;
}

LRESULT GetItem(const ListViewState& s, LVITEMA* record) {
  if (record == nullptr || !s.Valid(record->iItem)) return FALSE;
  const DisplayItem item = AskItem(s, record->iItem, record->iSubItem);
  if ((record->mask & LVIF_TEXT) != 0 && record->pszText != nullptr && record->cchTextMax > 0) {
    // Leaves room for the terminator: a buffer of 4 receives "Rep" from "Report".
    const std::size_t n = std::min(item.text.size(), std::size_t(record->cchTextMax - 1));
    std::memcpy(record->pszText, item.text.data(), n);
    record->pszText[n] = 0;
  }
  if ((record->mask & LVIF_IMAGE) != 0) record->iImage = item.image;
  // Joins the states kept here with those of the parent, then keeps the ones the caller asked for.
  if ((record->mask & LVIF_STATE) != 0) record->state = (OwnState(s, record->iItem) | item.state) & record->stateMask;
  return TRUE;
}

// --- columns ---

void MirrorColumn(const ListViewState& s, int index, bool insert) {
  if (s.header == nullptr) return;
  const ListColumn& c = s.columns[std::size_t(index)];
  HDITEMA item{};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
  item.cxy = c.width;
  item.pszText = const_cast<char*>(c.text.c_str());
  // The alignment bits have the same values in both formats and are passed on unchanged; the image
  // flag is translated.
  item.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING | ((c.fmt & LVCFMT_IMAGE) != 0 ? HDF_IMAGE : 0);
  item.iImage = c.image;
  SendMessageA(s.header, insert ? HDM_INSERTITEMA : HDM_SETITEMA, WPARAM(index), LPARAM(&item));
}

void ApplyColumn(ListColumn& c, const LVCOLUMNA& record) {
  // Fields the mask does not name keep their values; a null text becomes empty, and a negative
  // width becomes 0.
  if ((record.mask & LVCF_TEXT) != 0) c.text = record.pszText != nullptr ? record.pszText : "";
  if ((record.mask & LVCF_WIDTH) != 0) c.width = std::max(record.cx, 0);
  if ((record.mask & LVCF_FMT) != 0) c.fmt = record.fmt;
  if ((record.mask & LVCF_IMAGE) != 0) c.image = record.iImage;
}

LRESULT InsertColumn(ListViewState& s, int index, const LVCOLUMNA* record) {
  if (record == nullptr || index < 0) return -1;
  // An index past the end appends the column; the index really used is returned.
  index = std::min(index, int(s.columns.size()));
  ListColumn c;
  ApplyColumn(c, *record);
  s.columns.insert(s.columns.begin() + index, c);
  MirrorColumn(s, index, true);
  Changed(s);
  return index;
}

LRESULT GetColumn(const ListViewState& s, int index, LVCOLUMNA* record) {
  if (record == nullptr || index < 0 || index >= int(s.columns.size())) return FALSE;
  const ListColumn& c = s.columns[std::size_t(index)];
  if ((record->mask & LVCF_TEXT) != 0 && record->pszText != nullptr && record->cchTextMax > 0) {
    const std::size_t n = std::min(c.text.size(), std::size_t(record->cchTextMax - 1));
    std::memcpy(record->pszText, c.text.data(), n);
    record->pszText[n] = 0;
  }
  if ((record->mask & LVCF_WIDTH) != 0) record->cx = c.width;
  if ((record->mask & LVCF_FMT) != 0) record->fmt = c.fmt;
  if ((record->mask & LVCF_IMAGE) != 0) record->iImage = c.image;
  // The sub-item number is not stored: a column's position is its sub-item, as in DrawItem.
  if ((record->mask & LVCF_SUBITEM) != 0) record->iSubItem = index;
  return TRUE;
}

// The header is made the first time the window shows the report view; its creation reaches the
// list view (and whoever subclassed it) as WM_PARENTNOTIFY.
void EnsureHeader(ListViewState& s) {
  // Runs at creation and after each style change. A header once made stays when the view changes;
  // LayoutHeader just hides it.
  if (s.header != nullptr || s.View() != LVS_REPORT) return;
  RegisterHeaderClass();
  const DWORD style = WS_CHILD | HDS_HORZ | ((s.Style() & LVS_NOSORTHEADER) == 0 ? HDS_BUTTONS : 0);
  s.header = CreateWindowExA(0, kHeaderClassName, "", style, 0, 0, 0, 0, s.window, nullptr, nullptr, nullptr);
  if (s.header == nullptr) return;
  SendMessageA(s.header, WM_SETFONT, WPARAM(s.font), 0);
  // Columns added while there was no header were kept in s.columns alone, so they are handed over
  // now, in order.
  for (int i = 0; i < int(s.columns.size()); ++i) MirrorColumn(s, i, true);
  Changed(s);
}

LRESULT OnHeaderNotify(ListViewState& s, const NMHDR* header) {
  if (header == nullptr || header->hwndFrom != s.header) return 0;
  const auto* info = reinterpret_cast<const NMHEADERA*>(header);
  switch (header->code) {
    case HDN_ITEMCLICKA: {
      NMLISTVIEW click{};
      // A column click concerns no item: iItem is -1 and the column is in iSubItem.
      click.iItem = -1;
      click.iSubItem = info->iItem;
      Notify(s.window, click.hdr, LVN_COLUMNCLICK);
      return 0;
    }
    case HDN_ITEMCHANGEDA:
    case HDN_TRACKA:
      // The width is taken over during the drag, so the rows follow the divider as it moves. The
      // mask is checked because an item change need not concern the width.
      if (info->pitem != nullptr && (info->pitem->mask & HDI_WIDTH) != 0 && info->iItem >= 0 &&
          info->iItem < int(s.columns.size())) {
        s.columns[std::size_t(info->iItem)].width = info->pitem->cxy;
        UpdateScrollBars(s);
        InvalidateRect(s.window, nullptr, TRUE);
      }
      return 0;
  }
  // Zero lets the header go on with the changes and drags it asks permission for.
  return 0;
}

// --- label editing ---

void EndEdit(ListViewState& s, bool cancel);

LRESULT EditSubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewState* s = ListViewState::Of(GetParent(edit));
  // An edit that is not the current one has no known EDIT procedure here, so it gets the default
  // handling.
  if (s == nullptr || s->edit != edit) return DefWindowProcA(edit, message, wParam, lParam);
  return LabelEditMessage(edit, message, wParam, lParam, s->editProc, [s](bool cancel) { EndEdit(*s, cancel); });
}

HWND BeginEdit(ListViewState& s, int i) {
  if (!s.Valid(i)) return nullptr;
  // An edit still open is closed first and its text kept, as the state holds one edit at a time.
  EndEdit(s, false);
  // Scrolling comes before LabelRect, which would otherwise give the old place of the label.
  EnsureShown(s, i);
  NMLVDISPINFOA info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = i;
  // A non-zero answer refuses the edit. The index is tested again because the parent may have
  // changed the count while it was notified.
  if (Notify(s.window, info.hdr, LVN_BEGINLABELEDITA) != 0 || !s.Valid(i)) return nullptr;
  const TRect label = LabelRect(s, i);
  const TRect bounds{label.Left - 1, label.Top,
                     label.Left - 1 + std::max(int(label.Right - label.Left), kListViewEditMinWidth), label.Bottom};
  // Set before the edit is opened: the set-up sends messages that may already end the edit, and
  // EndEdit needs the index then.
  s.editing = i;
  if (!OpenLabelEdit(s.window, s.font, AskItem(s, i, 0).text, bounds, &EditSubclassProc, s.edit, s.editProc))
    s.editing = -1;
  return s.edit;
}

// Ends the edit and offers its text to the parent. The list does not store the text; it shows what
// the parent answers the next time the item is drawn.
void EndEdit(ListViewState& s, bool cancel) {
  // Also stops nested calls, since the handle is cleared below before the parent is told.
  if (s.edit == nullptr) return;
  // Must come before the handle is cleared: it reads the text and gives the EDIT its own procedure
  // back, so later messages bypass the subclass.
  std::string text = TakeBackLabelEdit(s.edit, s.editProc);
  HWND edit = std::exchange(s.edit, nullptr);
  const int item = std::exchange(s.editing, -1);
  // The item may have gone while it was being edited; then the edit is closed without a notice.
  if (s.Valid(item)) {
    NMLVDISPINFOA info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    // A null text tells the parent that the edit was cancelled.
    info.item.pszText = cancel ? nullptr : text.data();
    info.item.cchTextMax = cancel ? 0 : int(text.size()) + 1;
    Notify(s.window, info.hdr, LVN_ENDLABELEDITA);
  }
  CloseLabelEdit(edit, s.window);
}

// --- painting ---

void DrawImage(HDC dc, HIMAGELIST images, const DisplayItem& item, const TRect& at) {
  if (images == nullptr || item.image < 0) return;
  const TSize size = IconSize(images);
  const bool cut = (item.state & LVIS_CUT) != 0;
  // The overlay index lies in bits 8 to 11 of the state, so 0x0100 means overlay 1. A cut item is
  // drawn half blended with the window colour.
  const UINT style = ILD_TRANSPARENT | INDEXTOOVERLAYMASK((item.state & LVIS_OVERLAYMASK) >> 8) | (cut ? ILD_BLEND50 : 0);
  ImageList_DrawEx(images, item.image, dc, at.Left, at.Top + (at.Bottom - at.Top - size.cy) / 2, 0, 0, CLR_NONE,
                   cut ? GetSysColor(COLOR_WINDOW) : CLR_DEFAULT, style);
}

void DrawColumnText(HDC dc, const std::string& text, TRect r, int fmt) {
  r.Left += 2;
  r.Right -= 2;
  const UINT align = (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT
                     : (fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                    : DT_LEFT;
  DrawTextA(dc, text.data(), int(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | align);
}

void DrawItem(HDC dc, const ListViewState& s, int i) {
  const DisplayItem item = AskItem(s, i, 0);
  const bool icon = s.View() == LVS_ICON;
  DrawImage(dc, icon ? s.largeImages : s.smallImages, item, IconRect(s, i));
  TRect label = LabelRect(s, i);
  if (!icon) {
    TSize size{};
    GetTextExtentPoint32A(dc, item.text.data(), int(item.text.size()), &size);
    // Outside the report view the highlight ends with the text; the 4 pixels are the 2 that
    // DrawColumnText takes off each side.
    if (s.View() != LVS_REPORT) label.Right = std::min(int(label.Right), int(label.Left + size.cx + 4));
  }
  const bool selected = s.selected.count(i) != 0, dropped = i == s.dropHilite;
  // A drop target is highlighted even without the keyboard. A selected item is highlighted when
  // the window has the focus, otherwise filled with the button colour under LVS_SHOWSELALWAYS and
  // left plain without it.
  const bool highlighted = dropped || (selected && s.focused);
  const bool inactive = selected && !highlighted && (s.Style() & LVS_SHOWSELALWAYS) != 0;
  if (highlighted || inactive) FillRect(dc, &label, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT
                               : IsWindowEnabled(s.window) == 0 ? COLOR_GRAYTEXT
                                                                : COLOR_WINDOWTEXT));
  if (icon) {
    TRect text = label;
    DrawTextA(dc, item.text.data(), int(item.text.size()), &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    DrawColumnText(dc, item.text, label, s.View() == LVS_REPORT && !s.columns.empty() ? s.columns.front().fmt : LVCFMT_LEFT);
  }
  if (s.View() == LVS_REPORT) {
    // The highlight covers the first column alone, so the other columns go back to the normal or
    // disabled text colour.
    SetTextColor(dc, GetSysColor(IsWindowEnabled(s.window) == 0 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    int left = ItemBounds(s, i).Left;
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
      const int right = left + s.columns[c].width;
      // Column 0 was drawn above as the label; the loop still adds its width. With widths 100 and
      // 60, column 1 covers 100 to 160 from the row's left.
      if (c > 0) DrawColumnText(dc, AskItem(s, i, int(c)).text, TRect{left, label.Top, right, label.Bottom}, s.columns[c].fmt);
      left = right;
    }
  }
  if (i == s.focus && s.focused) DrawFocusRect(dc, &label);
}

void PaintList(HDC dc, const ListViewState& s) {
  const TRect client = Client(s);
  // The whole background is filled here because WM_ERASEBKGND is answered without erasing.
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // Only the items whose cells meet the client area are asked for.
  int first = 0, last = s.count - 1;
  switch (s.View()) {
    // Goes one past the whole rows to include a row cut off at the bottom: with top at 3 and a
    // page of 10, items 3 to 13.
    case LVS_REPORT: first = s.top, last = std::min(last, s.top + PageRows(s)); break;
    case LVS_LIST: first = s.top * PageRows(s); break;
    default: {
      const int cellHeight = s.View() == LVS_ICON ? IconCell(s).cy : RowHeight(s);
      first = s.origin.Y / cellHeight * CellsPerRow(s);
      // Takes in the whole row at the bottom edge. With cells 64 high, 4 a row, scrolled by 100 in
      // a height of 200, first is 4 and last is 300 / 64 * 4 + 3 = 19.
      last = std::min(last, (s.origin.Y + client.Bottom) / cellHeight * CellsPerRow(s) + CellsPerRow(s) - 1);
    }
  }
  for (int i = std::max(first, 0); i <= last; ++i) {
    // Ends the list view's loop, which has no upper bound of its own but the count: later items
    // are never further left than this one's column.
    if (ItemBounds(s, i).Left >= client.Right) break;
    if (ItemShown(s, i)) DrawItem(dc, s, i);
  }
  if (oldFont != nullptr) SelectObject(dc, oldFont);
}

// --- the user ---

void Click(ListViewState& s, int i, bool right) {
  const bool multi = (s.Style() & LVS_SINGLESEL) == 0;
  // Ctrl and Shift count for the left button in a multiple-selection list; Shift also needs an
  // anchor to start from.
  const bool ctrl = multi && !right && GetKeyState(VK_CONTROL) < 0;
  const bool shift = multi && !right && GetKeyState(VK_SHIFT) < 0 && s.Valid(s.anchor);
  if (!s.Valid(i)) {
    // A click on empty space clears the selection, unless Ctrl is held.
    if (!ctrl) DeselectAll(s);
    return;
  }
  // A right click inside the selection keeps it whole, so a menu or a drag can apply to all
  // selected items; just the focus moves.
  if (right && s.selected.count(i) != 0) {
    SetState(s, i, LVIS_FOCUSED, LVIS_FOCUSED);
    return;
  }
  if (ctrl) {
    SetState(s, i, s.selected.count(i) != 0 ? 0 : LVIS_SELECTED, LVIS_SELECTED);
  } else if (shift) {
    DeselectAll(s);
    // The range runs either way: an anchor at 7 and a click on 4 select 4 to 7.
    for (int k = std::min(s.anchor, i); k <= std::max(s.anchor, i); ++k) SetState(s, k, LVIS_SELECTED, LVIS_SELECTED);
  } else {
    DeselectAll(s, i);
    SetState(s, i, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Shift leaves the anchor in place, so the next Shift click measures its range from the same
  // item.
  if (!shift) s.anchor = i;
  SetState(s, i, LVIS_FOCUSED, LVIS_FOCUSED);
}

LRESULT OnButtonDown(ListViewState& s, UINT message, LPARAM pos) {
  const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
  const bool dbl = message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  // Taking the focus also ends an open label edit, which loses the keyboard.
  if (GetFocus() != s.window) SetFocus(s.window);
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  const LVHITTESTINFO hit = HitTest(s, p);
  NMHDR header{};
  // The first press of the pair has already set the selection, so a double click is just reported.
  if (dbl) {
    Notify(s.window, header, right ? NM_RCLICK : NM_DBLCLK);
    return 0;
  }
  Click(s, hit.iItem, right);
  // Covers empty space and also an item that went while Click was notifying the parent.
  if (!s.Valid(hit.iItem)) return 0;
  s.pressed = hit.iItem;
  s.pressedRight = right;
  s.pressPoint = p;
  // Captures the mouse so that moves and the release arrive even when the pointer has left the
  // window.
  SetCapture(s.window);
  return 0;
}

LRESULT OnButtonUp(ListViewState& s, UINT message, LPARAM pos) {
  s.pressed = -1;
  if (GetCapture() == s.window) ReleaseCapture();
  NMHDR header{};
  if (message == WM_LBUTTONUP) {
    Notify(s.window, header, NM_CLICK);
  } else if (Notify(s.window, header, NM_RCLICK) == 0) {
    // A right click the parent answers with 0 goes on as WM_CONTEXTMENU, which carries screen
    // coordinates.
    TPoint screen{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    ClientToScreen(s.window, &screen);
    SendMessageA(s.window, WM_CONTEXTMENU, WPARAM(s.window), MAKELPARAM(screen.X, screen.Y));
  }
  return 0;
}

// --- info tips ---

// Hands a mouse message to the tips, with the item whose image or label is under the pointer.
void RelayTip(ListViewState& s, UINT message, WPARAM wParam, LPARAM pos) {
  const LVHITTESTINFO hit = HitTest(s, TPoint{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
  const bool on = s.Valid(hit.iItem) && (hit.flags & LVHT_ONITEM) != 0;
  TRect rect{};
  if (on) {
    const TRect icon = IconRect(s, hit.iItem), label = LabelRect(s, hit.iItem);
    // The tool covers image and label together, so moving between the two does not leave it.
    UnionRect(&rect, &icon, &label);
  }
  // The key is the index plus 1, because 0 means no item: item 0 has key 1, and AnswerTip
  // subtracts it again.
  RelayItemTip(s.tips, s.window, message, wParam, pos, on ? UINT_PTR(hit.iItem) + 1 : 0, rect);
}

// The tip of an item is what the parent puts in the buffer of LVN_GETINFOTIPA (empty: none).
void AnswerTip(ListViewState& s, NMTTDISPINFOA& request) {
  const int i = int(request.hdr.idFrom) - 1;
  if (!s.Valid(i)) return AnswerItemTip(s.tips, request, {});
  std::string buffer(INFOTIPSIZE, '\0');
  NMLVGETINFOTIPA info{};
  info.pszText = buffer.data();
  info.cchTextMax = INFOTIPSIZE;
  info.iItem = i;
  Notify(s.window, info.hdr, LVN_GETINFOTIPA);
  // The parent may have filled the buffer to the end; this makes sure that reading it as a C
  // string stops inside.
  buffer.back() = '\0';
  AnswerItemTip(s.tips, request, buffer.c_str());
}

LRESULT OnMouseMove(ListViewState& s, LPARAM pos) {
  if (!s.Valid(s.pressed)) return 0;
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  // The press becomes a drag once the pointer is more than half the drag size away on either axis:
  // with a size of 4, from the third pixel.
  if (std::abs(p.X - s.pressPoint.X) <= GetSystemMetrics(SM_CXDRAG) / 2 &&
      std::abs(p.Y - s.pressPoint.Y) <= GetSystemMetrics(SM_CYDRAG) / 2)
    return 0;
  // Clearing pressed makes one press give at most one drag notice; the index is saved because
  // releasing the capture may reset it as well.
  const int dragged = std::exchange(s.pressed, -1);
  // Released before the notice, so the parent is free to capture the mouse for its own drag.
  if (GetCapture() == s.window) ReleaseCapture();
  NMLISTVIEW info{};
  info.iItem = dragged;
  info.ptAction = s.pressPoint;
  Notify(s.window, info.hdr, s.pressedRight ? LVN_BEGINRDRAG : LVN_BEGINDRAG);
  return 0;
}

// Gives the item a navigation key leads to, or -1 for other keys and for moves that would leave
// the list, which then change nothing.
int KeyTarget(const ListViewState& s, WPARAM key) {
  if (s.count == 0) return -1;
  const int from = s.Valid(s.focus) ? s.focus : -1, last = s.count - 1;
  const DWORD view = s.View();
  // Left and Right move a whole column in the list view, one item in the icon views and nowhere in
  // the report view.
  const int across = view == LVS_LIST ? PageRows(s) : view == LVS_REPORT ? 0 : 1;
  const int down = view == LVS_LIST ? 1 : view == LVS_REPORT ? 1 : CellsPerRow(s);
  const int page = view == LVS_REPORT || view == LVS_LIST ? PageRows(s) : CellsPerRow(s) * 3;
  int target = -1;
  switch (key) {
    case VK_UP: target = from < 0 ? 0 : from - down; break;
    case VK_DOWN: target = from + down; break;
    case VK_LEFT: target = across == 0 ? -1 : from - across; break;
    case VK_RIGHT: target = across == 0 ? -1 : from + across; break;
    // A page moves one less than its size, so one row of context stays: with 10 rows, item 25 goes
    // to 16 or 34. Both are held at the ends of the list.
    case VK_PRIOR: target = std::max(from - page + 1, 0); break;
    case VK_NEXT: target = std::min(from + page - 1, last); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    default: return -1;
  }
  return target >= 0 && target <= last ? target : -1;
}

LRESULT OnKeyDown(ListViewState& s, WPARAM key) {
  NMLVKEYDOWN info{};
  info.wVKey = WORD(key);
  Notify(s.window, info.hdr, LVN_KEYDOWN);
  if (key == VK_RETURN) {
    NMHDR header{};
    Notify(s.window, header, NM_RETURN);
    return 0;
  }
  const int target = KeyTarget(s, key);
  if (target < 0) return 0;
  // The target is spared here, then selected and focused in one call, so it gets one notice for
  // both changes.
  DeselectAll(s, target);
  SetState(s, target, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  s.anchor = target;
  EnsureShown(s, target);
  return 0;
}

LRESULT OnScroll(ListViewState& s, bool vertical, WPARAM wParam) {
  const DWORD view = s.View();
  // Steps: report rows and list columns are whole; the other views scroll pixels.
  const int line = view == LVS_REPORT && vertical ? RowHeight(s) : view == LVS_LIST ? s.listColumnWidth : 16;
  const TRect client = Client(s);
  const int page = vertical ? (view == LVS_REPORT ? PageRows(s) * RowHeight(s) : client.Bottom - client.Top)
                            : (view == LVS_LIST ? std::max(int(client.Right) / s.listColumnWidth, 1) * s.listColumnWidth
                                                : client.Right - client.Left);
  // All requests are turned into a pixel position, and the difference to the current one goes to
  // ScrollBy. In whole-step views both are multiples of the step, so the rounding there does not
  // alter them.
  const int current = vertical ? (view == LVS_REPORT ? s.top * RowHeight(s) : int(s.origin.Y))
                               : (view == LVS_LIST ? s.top * s.listColumnWidth : int(s.origin.X));
  int wanted = current;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: wanted -= line; break;
    case SB_LINEDOWN: wanted += line; break;
    case SB_PAGEUP: wanted -= page; break;
    case SB_PAGEDOWN: wanted += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      const int position = int(HIWORD(wParam));
      // The bar counts rows, columns or pixels, depending on the view. In a report with rows of
      // 17, position 12 is 204; with top at 10 (170) the difference is 34, two rows.
      wanted = view == LVS_REPORT && vertical ? position * RowHeight(s) : view == LVS_LIST ? position * s.listColumnWidth : position;
      break;
    }
    case SB_TOP: wanted = 0; break;
    // A position far past the end, which the clamps reduce to the last one.
    case SB_BOTTOM: wanted = 1 << 24; break;
    default: return 0;
  }
  ScrollBy(s, vertical ? 0 : wanted - current, vertical ? wanted - current : 0);
  return 0;
}

LRESULT OnFocus(ListViewState& s, bool gained) {
  s.focused = gained;
  InvalidateRect(s.window, nullptr, TRUE);
  NMHDR header{};
  Notify(s.window, header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
  return 0;
}

// --- messages ---

LRESULT ItemRect(const ListViewState& s, int i, TRect* rect) {
  if (rect == nullptr || !s.Valid(i)) return FALSE;
  // The caller passes the wanted part in Left, so it must be read before the rectangle is
  // overwritten. Codes other than icon and label give the whole cell.
  const int code = rect->Left;
  *rect = code == LVIR_ICON ? IconRect(s, i) : code == LVIR_LABEL ? LabelRect(s, i) : ItemBounds(s, i);
  return TRUE;
}

LRESULT ListMessage(ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  // The conversion turns an all-ones wParam into -1, which means all items in LVM_SETITEMSTATE and
  // the start of the search in LVM_GETNEXTITEM.
  const int index = int(wParam);
  switch (message) {
    case LVM_GETTOOLTIPS: return LRESULT(s.tips.tooltip);
    case LVM_SETTOOLTIPS: return LRESULT(SetItemTipWindow(s.tips, s.window, reinterpret_cast<HWND>(wParam)));
    case LVM_GETITEMCOUNT: return s.count;
    case LVM_SETITEMCOUNT: SetCount(s, index); return TRUE;
    case LVM_GETIMAGELIST: return LRESULT(wParam == LVSIL_SMALL ? s.smallImages : wParam == LVSIL_NORMAL ? s.largeImages : nullptr);
    case LVM_SETIMAGELIST: {
      auto images = reinterpret_cast<HIMAGELIST>(lParam);
      if (wParam != LVSIL_SMALL && wParam != LVSIL_NORMAL) return 0;
      HIMAGELIST old = std::exchange(wParam == LVSIL_SMALL ? s.smallImages : s.largeImages, images);
      Changed(s);
      // The previous list goes back to the caller; it is not destroyed here.
      return LRESULT(old);
    }
    case LVM_GETNEXTITEM: return NextItem(s, index, UINT(LOWORD(lParam)));
    case LVM_GETITEMSTATE: return s.Valid(index) ? LRESULT(OwnState(s, index) & UINT(lParam)) : 0;
    case LVM_SETITEMSTATE: {
      const auto* record = reinterpret_cast<const LVITEMA*>(lParam);
      if (record == nullptr) return FALSE;
      if (index == -1) SetAllStates(s, record->state, record->stateMask);
      else if (s.Valid(index)) SetState(s, index, record->state, record->stateMask);
      else return FALSE;
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT: return LRESULT(s.selected.size());
    case LVM_GETITEMA: return GetItem(s, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA: {
      auto* record = reinterpret_cast<LVITEMA*>(lParam);
      if (record == nullptr) return 0;
      // The index in wParam replaces the one in the record, and the result is the length of the
      // text as copied, after any cut.
      record->iItem = index;
      record->mask = LVIF_TEXT;
      return GetItem(s, record) != 0 && record->pszText != nullptr ? LRESULT(std::strlen(record->pszText)) : 0;
    }
    case LVM_GETITEMRECT: return ItemRect(s, index, reinterpret_cast<TRect*>(lParam));
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (info == nullptr) return -1;
      *info = HitTest(s, info->pt);
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE: EnsureShown(s, index); return s.Valid(index);
    case LVM_REDRAWITEMS:
    case LVM_UPDATE: InvalidateRect(s.window, nullptr, TRUE); return TRUE;
    case LVM_ARRANGE: return TRUE;
    case LVM_GETTOPINDEX:
      if (s.View() == LVS_REPORT) return s.top;
      return s.View() == LVS_LIST ? s.top * PageRows(s) : 0;
    case LVM_GETCOUNTPERPAGE: {
      const TRect client = Client(s);
      if (s.View() == LVS_REPORT) return PageRows(s);
      if (s.View() == LVS_LIST) return PageRows(s) * std::max(int(client.Right) / s.listColumnWidth, 1);
      // The icon views scroll by pixels and have no page of items, so the full count is the
      // answer.
      return s.count;
    }
    case LVM_SCROLL: ScrollBy(s, int(wParam), int(lParam)); return TRUE;
    case LVM_INSERTCOLUMNA: return InsertColumn(s, index, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN:
      if (index < 0 || index >= int(s.columns.size())) return FALSE;
      s.columns.erase(s.columns.begin() + index);
      // Erased at the same position in both, since header items and columns are matched by index.
      if (s.header != nullptr) SendMessageA(s.header, HDM_DELETEITEM, wParam, 0);
      Changed(s);
      return TRUE;
    case LVM_GETCOLUMNA: return GetColumn(s, index, reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_SETCOLUMNA: {
      const auto* record = reinterpret_cast<const LVCOLUMNA*>(lParam);
      if (record == nullptr || index < 0 || index >= int(s.columns.size())) return FALSE;
      ApplyColumn(s.columns[std::size_t(index)], *record);
      MirrorColumn(s, index, false);
      Changed(s);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      // These views have one width for all columns, so the index is ignored.
      if (s.View() == LVS_LIST || s.View() == LVS_SMALLICON) return s.listColumnWidth;
      return index >= 0 && index < int(s.columns.size()) ? s.columns[std::size_t(index)].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (s.View() == LVS_LIST || s.View() == LVS_SMALLICON) {
        s.listColumnWidth = std::max(int(LOWORD(lParam)), 1);
      } else {
        if (index < 0 || index >= int(s.columns.size())) return FALSE;
        s.columns[std::size_t(index)].width = int(short(LOWORD(lParam)));
        MirrorColumn(s, index, false);
      }
      Changed(s);
      return TRUE;
    case LVM_GETHEADER: return LRESULT(s.header);
    case LVM_EDITLABELA: return LRESULT(BeginEdit(s, index));
    case LVM_GETEDITCONTROL: return LRESULT(s.edit);
    case LVM_CANCELEDITLABEL: EndEdit(s, true); return 0;
    case LVM_GETSTRINGWIDTHA: {
      const char* text = reinterpret_cast<const char*>(lParam);
      if (text == nullptr) return 0;
      HDC dc = GetDC(s.window);
      // Measured in the list's own font, which must be taken out again before the device context
      // is released.
      HGDIOBJ old = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
      TSize size{};
      GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
      if (old != nullptr) SelectObject(dc, old);
      ReleaseDC(s.window, dc);
      return size.cx;
    }
  }
  return 0;
}

// All messages in this range go to ListMessage; those it does not know are answered with 0 and
// never reach DefWindowProcA.
bool IsListMessage(UINT message) { return message >= LVM_FIRST && message <= LVM_CANCELEDITLABEL; }

LRESULT ListProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) user::AttachWindowState(w, new ListViewState(w));
  ListViewState* state = ListViewState::Of(w);
  // Covers messages that arrive before WM_NCCREATE or after the state has been freed.
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  ListViewState& s = *state;
  if (IsListMessage(message)) return ListMessage(s, message, wParam, lParam);
  // The tooltip sees mouse messages before the list acts on them, while the items are still where
  // the pointer met them.
  if (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDBLCLK) RelayTip(s, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: EnsureHeader(s); UpdateScrollBars(s); return 0;
    case WM_STYLECHANGED: EnsureHeader(s); Changed(s); return 0;
    case WM_DESTROY:
      // The edit is closed while the state and its window still exist; its text is dropped.
      EndEdit(s, true);
      DestroyItemTips(s.tips, w);
      return 0;
    case WM_NCDESTROY:
      // The state is gone after this, so s must not be used below; the default handling gets by
      // with the window alone.
      user::FreeWindowState<ListViewState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_SIZE: Changed(s); return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      user::PaintClient(w, wParam, [&](HDC dc) { PaintList(dc, s); });
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Notices are told apart by their sender: those not from the tooltip go to OnHeaderNotify,
      // which checks for the header itself.
      if (header->hwndFrom != s.tips.tooltip) return OnHeaderNotify(s, header);
      if (header->code == TTN_GETDISPINFOA) AnswerTip(s, *reinterpret_cast<NMTTDISPINFOA*>(lParam));
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return OnButtonDown(s, message, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return OnButtonUp(s, message, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(s, lParam);
    // When the capture is lost, the press is forgotten, so later moves start no drag.
    case WM_CAPTURECHANGED: s.pressed = -1; return 0;
    case WM_KEYDOWN: return OnKeyDown(s, wParam);
    case WM_VSCROLL: return OnScroll(s, true, wParam);
    case WM_HSCROLL: return OnScroll(s, false, wParam);
    case WM_MOUSEWHEEL: {
      const int lines = user::WheelScrollLines(GET_WHEEL_DELTA_WPARAM(wParam));
      // The list view has no vertical scrolling, so the wheel moves it sideways by columns.
      if (s.View() == LVS_LIST) ScrollBy(s, lines * s.listColumnWidth, 0);
      else ScrollBy(s, 0, lines * RowHeight(s));
      return 0;
    }
    case WM_SETFOCUS: return OnFocus(s, true);
    case WM_KILLFOCUS: return OnFocus(s, false);
    // Keeps the arrow keys and characters for the list when it stands in a dialog, which would
    // otherwise use them to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE: InvalidateRect(w, nullptr, TRUE); return 0;
    case WM_SETFONT:
      s.font = reinterpret_cast<HGDIOBJ>(wParam);
      if (s.header != nullptr) SendMessageA(s.header, WM_SETFONT, wParam, lParam);
      Changed(s);
      return 0;
    case WM_GETFONT: return LRESULT(s.font);
    case WM_SETREDRAW: {
      const LRESULT result = DefWindowProcA(w, message, wParam, lParam);
      // Turning redrawing on again lays out and repaints the whole window, which catches up with
      // changes made in the meantime.
      if (wParam != 0) Changed(s);
      return result;
    }
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

}  // namespace

void RegisterListViewClass() {
  // The extra bytes hold the pointer to the ListViewState, and without CS_DBLCLKS the window would
  // receive no double-click messages.
  user::EnsureClassRegistered(user::ClassRecord(kListViewClassName, &ListViewWindowProc, CS_DBLCLKS,
                                                int(sizeof(LONG_PTR))));
}

LRESULT ListViewWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListProc(w, message, wParam, lParam);
}
