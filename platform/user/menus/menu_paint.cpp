/*
 * Draws the contents of a popup menu into a DC from a layout made beforehand. PaintPopupMenu lays
 * down the background, the raised edge and the lines between columns, then paints the items in
 * order on top. An item is a mark column on the left, its text or bitmap in the middle and a
 * sub-menu arrow in a second mark column on the right; separators and owner-drawn items leave this
 * path early. The column widths and fonts used must be those the layout was measured with.
 */
#include "platform/user/menus/menu_paint.h"

#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"

namespace user {

namespace {

// DT_VCENTER works only together with DT_SINGLELINE. With prefix handling left on, the letter
// after an "&" is underlined, in line with how the text was measured.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

bool Disabled(const MenuItem& item) { return (item.state & MFS_GRAYED) != 0; }

void FillWith(HDC dc, const TRect& rect, int colorIndex) { FillRect(dc, &rect, GetSysColorBrush(colorIndex)); }

void PaintSeparator(HDC dc, const TRect& rect) {
  // For a 9-pixel separator at 100 the line starts at 100 + 4 - 1 = 103 and covers the middle two
  // rows or so. BF_TOP draws just the top edge, so the rectangle's bottom has no effect.
  TRect line{rect.Left + 1, rect.Top + rect.Height() / 2 - 1, rect.Right - 1, rect.Bottom};
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

void PaintBarBreak(HDC dc, int x, int height) {
  TRect line{x, kMenuFrame, x + 2, height - kMenuFrame};
  DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
}

// A bitmap centred in a cell.
void PaintBitmap(HDC dc, HBITMAP bitmap, const TRect& cell) {
  BITMAP info{};
  // Callers may pass a null bitmap, as PaintMark does for an item without a picture; nothing is
  // drawn then.
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) return;
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, bitmap);
  // A picture 13 wide in a cell of 17 starts 2 pixels in. One larger than its cell gets a negative
  // offset and spills over on both sides, as nothing here clips it.
  BitBlt(dc, cell.Left + (cell.Width() - info.bmWidth) / 2, cell.Top + (cell.Height() - info.bmHeight) / 2,
         info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  // The bitmap is taken out of the DC before the DC goes, as a bitmap can be selected into only
  // one DC at a time.
  SelectObject(source, old);
  DeleteDC(source);
}

// The mark column: the check or radio mark (or the item's own check pictures), else its picture.
void PaintMark(HDC dc, const MenuItem& item, const TRect& cell, UINT symbolState, COLORREF color) {
  const bool checked = (item.state & MFS_CHECKED) != 0;
  // The item's own picture for its current state comes first, even when unchecked; the standard
  // symbol and itemBitmap are used only when there is none.
  const HBITMAP picture = checked ? item.checkedMark : item.uncheckedMark;
  if (picture != nullptr) return PaintBitmap(dc, picture, cell);
  if (checked) {
    const UINT symbol = (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK;
    DrawMenuSymbol(dc, cell, symbol | symbolState, color);
    return;
  }
  PaintBitmap(dc, item.itemBitmap, cell);
}

// Label and shortcut share one area, drawn from opposite edges; the gap that keeps them apart was
// included when PlaceColumn set the column's width.
void PaintItemText(HDC dc, const MenuItem& item, TRect area, COLORREF color) {
  const auto [label, shortcut] = SplitMenuText(item.text);
  SetTextColor(dc, color);
  DrawTextA(dc, label.data(), int(label.size()), &area, kTextFormat | DT_LEFT);
  if (!shortcut.empty()) DrawTextA(dc, shortcut.data(), int(shortcut.size()), &area, kTextFormat | DT_RIGHT);
}

// The light copy, one pixel down and to the right, must be drawn first so that the gray text
// covers it and leaves only a bright rim.
void PaintEtchedText(HDC dc, const MenuItem& item, const TRect& area) {
  const TRect shifted{area.Left + 1, area.Top + 1, area.Right + 1, area.Bottom + 1};
  PaintItemText(dc, item, shifted, GetSysColor(COLOR_BTNHIGHLIGHT));
  PaintItemText(dc, item, area, GetSysColor(COLOR_GRAYTEXT));
}

void PaintOwnerDrawn(HDC dc, const PopupPaintContext& context, std::size_t index) {
  const MenuItem& item = context.menu.items[index];
  UINT state = 0;
  if (int(index) == context.highlighted) state |= ODS_SELECTED;
  if (item.state & MF_GRAYED) state |= ODS_GRAYED;
  if (item.state & MF_DISABLED) state |= ODS_DISABLED;
  if (item.state & MFS_CHECKED) state |= ODS_CHECKED;
  if (item.state & MFS_DEFAULT) state |= ODS_DEFAULT;
  // For a menu the platform passes the menu handle in the window field. The rectangle is the whole
  // item including both mark columns, and the owner draws the highlight itself from ODS_SELECTED.
  DRAWITEMSTRUCT draw{ODT_MENU, 0, item.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(context.menu.handle), dc,
                      context.layout.items[index], item.data};
  if (context.owner != nullptr) SendMessageA(context.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
}

void PaintItem(HDC dc, const PopupPaintContext& context, std::size_t index) {
  const MenuItem& item = context.menu.items[index];
  const TRect& rect = context.layout.items[index];
  if (item.type & MFT_SEPARATOR) return PaintSeparator(dc, rect);
  if (item.type & MFT_OWNERDRAW) return PaintOwnerDrawn(dc, context, index);
  const bool lit = int(index) == context.highlighted;
  // A highlighted disabled item is drawn flat in gray on the highlight colour; the etched look is
  // kept for the plain menu background.
  const bool etched = Disabled(item) && !lit;
  if (lit) FillWith(dc, rect, COLOR_HIGHLIGHT);
  const COLORREF color = GetSysColor(lit ? (Disabled(item) ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_MENUTEXT);
  const UINT symbolState = etched ? DFCS_INACTIVE : 0;
  const int column = MenuMarkColumn();
  PaintMark(dc, item, TRect{rect.Left, rect.Top, rect.Left + column, rect.Bottom}, symbolState, color);
  const TRect content{rect.Left + column, rect.Top, rect.Right - column, rect.Bottom};
  if (item.type & MFT_BITMAP) {
    PaintBitmap(dc, item.typeBitmap, content);
  } else {
    // Has to be the font MeasureItem chose, or a bold default item would not fit the width
    // reserved for it.
    SelectObject(dc, context.fonts.For(item));
    if (etched)
      PaintEtchedText(dc, item, content);
    else
      PaintItemText(dc, item, content, color);
  }
  // Bitmap items get the arrow too; owner-drawn items returned earlier and do not.
  if (item.subMenu != nullptr)
    DrawMenuSymbol(dc, TRect{rect.Right - column, rect.Top, rect.Right, rect.Bottom}, DFCS_MENUARROW | symbolState,
                   color);
}

}  // namespace

void PaintPopupMenu(HDC dc, const PopupPaintContext& context) {
  TRect frame{0, 0, context.layout.size.cx, context.layout.size.cy};
  FillWith(dc, frame, COLOR_MENU);
  DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  for (int x : context.layout.barBreaks) PaintBarBreak(dc, x, context.layout.size.cy);
  // Items change the font and text colour as they go; the saved state gives the caller its DC back
  // unchanged.
  const int saved = SaveDC(dc);
  // Keeps text from painting a background box over the highlight or over the light copy of etched
  // text.
  SetBkMode(dc, TRANSPARENT);
  // Menu positions index the layout's rectangles directly, so the layout must have been made from
  // this menu with the same items.
  for (std::size_t i = 0; i < context.menu.items.size(); ++i) PaintItem(dc, context, i);
  RestoreDC(dc, saved);
}

}  // namespace user
