// The classic look of the tree view window (tree_view_window.h says what each row shows).
#include <algorithm>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"
#include "platform/window_classes/common_controls/tree_view_state.h"

namespace {

// Dotted lines: every other pixel, so they meet the way the classic look draws them.
void DottedVertical(HDC dc, int x, int top, int bottom, COLORREF color) {
  // `top & 1` moves an odd start to the next even pixel (17 becomes 18), so dots fall on even
  // coordinates whatever the row's edge and the pieces drawn row by row join into one even line.
  for (int y = top + (top & 1); y < bottom; y += 2) SetPixel(dc, x, y, color);
}

void DottedHorizontal(HDC dc, int left, int right, int y, COLORREF color) {
  for (int x = left + (left & 1); x < right; x += 2) SetPixel(dc, x, y, color);
}

void DrawButton(HDC dc, int centreX, int centreY, bool expanded) {
  const int half = kTreeViewButtonSize / 2;
  // Right and bottom are exclusive, so the added 1 makes the box 2 * half + 1 pixels wide and puts
  // the sign exactly in the middle.
  const TRect box{centreX - half, centreY - half, centreX + half + 1, centreY + half + 1};
  // DrawIndent has already drawn the dotted lines through this spot; the fill wipes them from
  // inside the box.
  FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
  FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
  const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
  for (int x = centreX - 2; x <= centreX + 2; ++x) SetPixel(dc, x, centreY, sign);
  // Both signs share the horizontal stroke; a collapsed item gets the vertical one too, which
  // makes it a plus.
  if (!expanded)
    for (int y = centreY - 2; y <= centreY + 2; ++y) SetPixel(dc, centreX, y, sign);
}

// The lines and button in front of one row: the item's own, and for each ancestor that has a
// later sibling the line running down past this row.
void DrawIndent(HDC dc, const TreeViewState& s, HTREEITEM item, const TRect& row) {
  const DWORD style = s.Style();
  if (!s.ButtonsAt(item)) return;
  const COLORREF lineColor = GetSysColor(COLOR_GRAYTEXT);
  const int centreY = (row.Top + row.Bottom) / 2, left = s.ItemLeft(item);
  // The column's centre is half an indent left of the image or text: left 38 and indent 19 give 38
  // - 9 = 29. HitTest uses the same formula to find the button, so the two must change together.
  const int centreX = left - s.indent / 2;
  if ((style & TVS_HASLINES) != 0) {
    // Only the first top-level item has nothing above it to join, so its line starts at the
    // centre. The line of a last sibling ends there, with 1 added because the bottom is exclusive.
    const bool first = s.items.Previous(item) == nullptr && item->parent == nullptr;
    DottedVertical(dc, centreX, first ? centreY : row.Top, s.items.Next(item) != nullptr ? row.Bottom : centreY + 1,
                   lineColor);
    DottedHorizontal(dc, centreX, left, centreY, lineColor);
    // The ancestors' columns lie one indent apart to the left. An ancestor without a later sibling
    // draws nothing, but x still steps on so that the next one lands in its own column.
    int x = centreX - s.indent;
    for (HTREEITEM up = item->parent; up != nullptr && s.ButtonsAt(up); up = up->parent, x -= s.indent)
      if (s.items.Next(up) != nullptr) DottedVertical(dc, x, row.Top, row.Bottom, lineColor);
  }
  if ((style & TVS_HASBUTTONS) != 0 && s.HasButton(item))
    DrawButton(dc, centreX, centreY, (item->state & TVIS_EXPANDED) != 0);
}

// Draws from back to front: indent, image, highlight, label, and last the focus rectangle, which
// inverts the pixels it finds.
void DrawRow(HDC dc, const TreeViewState& s, HTREEITEM item, const TRect& row) {
  DrawIndent(dc, s, item, row);
  const int left = s.ItemLeft(item), imageWidth = s.ImageWidth();
  const bool selected = (item->state & TVIS_SELECTED) != 0;
  if (s.images != nullptr) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(s.images, &cx, &cy);
    // The overlay number sits in the state from bit 8 up, so a state of 0x0200 gives overlay 2.
    const UINT overlay = (item->state & TVIS_OVERLAYMASK) >> 8;
    // A cut item is ghosted: its image half blended into the window colour.
    const UINT style = ILD_TRANSPARENT | INDEXTOOVERLAYMASK(overlay) | ((item->state & TVIS_CUT) != 0 ? ILD_BLEND50 : 0);
    ImageList_DrawEx(s.images, selected ? item->selectedImage : item->image, dc, left, row.Top + (row.Bottom - row.Top - cy) / 2,
                     0, 0, CLR_NONE, (item->state & TVIS_CUT) != 0 ? GetSysColor(COLOR_WINDOW) : CLR_DEFAULT, style);
  }
  TRect text{};
  s.ItemRect(item, true, text);
  text.Left = left + (imageWidth > 0 ? imageWidth + 1 : 0);
  // While a drop target is set it takes the highlight from the selection. Otherwise the selected
  // row shows it only with the focus, and falls back to the button-face colour under
  // TVS_SHOWSELALWAYS or to no background at all.
  const bool highlighted = (item->state & TVIS_DROPHILITED) != 0 ||
                           (selected && s.dropHilite == nullptr && s.focused);
  const bool inactive = selected && !highlighted && s.dropHilite == nullptr && (s.Style() & TVS_SHOWSELALWAYS) != 0;
  if (highlighted || inactive) FillRect(dc, &text, GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT
                               : IsWindowEnabled(s.window) == 0 ? COLOR_GRAYTEXT
                               : item == s.hot ? COLOR_HOTLIGHT
                                               : COLOR_WINDOWTEXT));
  TRect inner = text;
  inner.Left += 2;
  DrawTextA(dc, item->text.data(), int(item->text.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (item == s.hot) {
    const TRect underline{inner.Left, inner.Bottom - 2, text.Right - 2, inner.Bottom - 1};
    FillRect(dc, &underline, GetSysColorBrush(COLOR_HOTLIGHT));
  }
  if (item != s.FocusedItem() || !s.focused || s.dropHilite != nullptr) return;
  // Dots inverted on black text over white (focus_rect.h), also on the highlighted caret.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &text);
}

}  // namespace

void PaintTreeView(HDC dc, const TreeViewState& s) {
  TRect client{};
  GetClientRect(s.window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldFont = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  // Label text must not paint its own background, or it would cover the highlight filled behind
  // it.
  SetBkMode(dc, TRANSPARENT);
  const auto& rows = s.items.Rows();
  const int height = s.RowHeight();
  // Starts at the top row and stops at the first one that begins below the client area, so the
  // number of rows drawn follows the window's height and not the size of the tree. A last row that
  // fits only in part is still drawn.
  for (int row = s.items.top; row < int(rows.size()); ++row) {
    const int top = (row - s.items.top) * height;
    if (top >= client.Bottom) break;
    DrawRow(dc, s, rows[std::size_t(row)], TRect{client.Left, top, client.Right, top + height});
  }
  // The DC goes back with the font it came with, so the window's font does not stay selected in
  // it.
  if (oldFont != nullptr) SelectObject(dc, oldFont);
}
