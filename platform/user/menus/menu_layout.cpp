/*
 * Turns a menu's items into rectangles inside a popup window and gives the size that window needs.
 * It works in two passes: each item is first measured into an ItemSize, using a borrowed screen DC
 * or the owner's answer, and then runs of items are stacked into columns placed from left to
 * right. A column's width is known only once all its items are measured, which is why no rectangle
 * is set in the first pass. The fonts come from the caller and have to match those used for
 * painting, or text will not fit its rectangle.
 */
#include "platform/user/menus/menu_layout.h"

#include <algorithm>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/painting/window_dc.h"

namespace user {

namespace {

// DT_CALCRECT makes DrawTextA compute the rectangle without drawing. Prefix handling stays on, so
// an "&" adds no width, just as when the text is painted.
constexpr UINT kMeasureFormat = DT_SINGLELINE | DT_CALCRECT;

// What one item needs: its height and the widths of its parts.
struct ItemSize {
  int height = 0;
  int textWidth = 0;       // the label (or the whole of an owner-drawn or bitmap item)
  int shortcutWidth = 0;
};

int TextWidth(HDC dc, std::string_view text) {
  if (text.empty()) return 0;
  TRect r{0, 0, 0, 0};
  DrawTextA(dc, text.data(), int(text.size()), &r, kMeasureFormat);
  return r.Width();
}

// The taller of font and check mark decides: a 13-pixel font with a 15-pixel mark gives 19, a
// 20-pixel font gives 24.
int TextRowHeight(HDC dc) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  return std::max(int(metrics.tmHeight) + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);
}

// As on the platform, the mark's width (less one) goes before what the owner asked for.
int OwnerDrawnMarkWidth() { return GetSystemMetrics(SM_CXMENUCHECK) - 1; }

ItemSize MeasureOwnerDrawn(const MenuItem& item, HWND owner) {
  // The height is preset to a menu row and the width to 0, so an item still gets a usable row when
  // there is no owner or the owner leaves the structure alone.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, UINT(GetSystemMetrics(SM_CYMENU) - 1), item.data};
  if (owner != nullptr) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  return ItemSize{int(measure.itemHeight), int(measure.itemWidth) + OwnerDrawnMarkWidth(), 0};
}

ItemSize MeasureBitmap(const MenuItem& item) {
  BITMAP bitmap{};
  // An unusable bitmap measures as nothing: the item keeps its place in the list but takes no
  // height.
  if (GetObjectA(item.typeBitmap, sizeof bitmap, &bitmap) == 0) return ItemSize{};
  return ItemSize{int(bitmap.bmHeight), int(bitmap.bmWidth), 0};
}

ItemSize MeasureItem(HDC dc, const MenuItem& item, HWND owner, const MenuFonts& fonts) {
  // The order of these tests matters when several type bits are set, and PaintItem tests them in
  // the same order. A separator has no width, so it never widens its column.
  if (item.type & MFT_SEPARATOR) return ItemSize{kMenuSeparatorHeight, 0, 0};
  if (item.type & MFT_OWNERDRAW) return MeasureOwnerDrawn(item, owner);
  if (item.type & MFT_BITMAP) return MeasureBitmap(item);
  // Both the row height and the text widths are read from the font selected in the DC, so this has
  // to come first; the default item is measured in bold.
  SelectObject(dc, fonts.For(item));
  const auto [label, shortcut] = SplitMenuText(item.text);
  return ItemSize{TextRowHeight(dc), TextWidth(dc, label), TextWidth(dc, shortcut)};
}

bool StartsColumn(const MenuItem& item) { return (item.type & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0; }

// Lays out items [first, last) as one column at x; answers the column's width.
int PlaceColumn(const std::vector<ItemSize>& sizes, std::size_t first, std::size_t last, int x, MenuLayout& layout) {
  int text = 0, shortcut = 0;
  for (std::size_t i = first; i < last; ++i) {
    text = std::max(text, sizes[i].textWidth);
    shortcut = std::max(shortcut, sizes[i].shortcutWidth);
  }
  // Labels and shortcuts have separate maxima so that shortcuts line up on the right. With mark
  // columns of 17, a widest label of 80 and a widest shortcut of 40, the width is 34 + 80 + 12 +
  // 40 = 166; with no shortcut it is 114.
  const int width = 2 * MenuMarkColumn() + text + (shortcut > 0 ? kMenuShortcutGap + shortcut : 0);
  int y = kMenuFrame;
  for (std::size_t i = first; i < last; ++i) {
    layout.items[i] = TRect{x, y, x + width, y + sizes[i].height};
    y += sizes[i].height;
  }
  // The popup is as tall as its tallest column, so the height can only grow here.
  layout.size.cy = std::max(int(layout.size.cy), y + kMenuFrame);
  return width;
}

}  // namespace

MenuFonts::MenuFonts() {
  NONCLIENTMETRICSA metrics{};
  // The platform reads cbSize to learn which form of the structure it is given, so it is set
  // before the call.
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  normal_ = CreateFontIndirectA(&metrics.lfMenuFont);
  metrics.lfMenuFont.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirectA(&metrics.lfMenuFont);
}

MenuFonts::~MenuFonts() {
  DeleteObject(normal_);
  DeleteObject(bold_);
}

HFONT MenuFonts::For(const MenuItem& item) const { return (item.state & MFS_DEFAULT) ? bold_ : normal_; }

int MenuMarkColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

// With a check mark 13 pixels wide this is 12 + 2 * 17 = 46.
int OwnerDrawnMenuItemExtraWidth() { return OwnerDrawnMarkWidth() + 2 * MenuMarkColumn(); }

// Splits at the first tab; a later tab stays in the second part. Both results are views into
// `text`, so its storage must outlive them.
std::pair<std::string_view, std::string_view> SplitMenuText(std::string_view text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

MenuLayout LayoutPopupMenu(const Menu& menu, HWND owner, const MenuFonts& fonts) {
  MenuLayout layout;
  layout.items.resize(menu.items.size());
  HDC dc = GetDC(nullptr);
  // Selected chiefly to learn the DC's previous font, which goes back before the release whatever
  // MeasureItem selects in between.
  const HGDIOBJ oldFont = SelectObject(dc, fonts.For(MenuItem{}));
  std::vector<ItemSize> sizes;
  sizes.reserve(menu.items.size());
  for (const MenuItem& item : menu.items) sizes.push_back(MeasureItem(dc, item, owner, fonts));
  SelectObject(dc, oldFont);
  ReleaseDC(nullptr, dc);

  int x = kMenuFrame;
  std::size_t first = 0;
  // Runs one past the last item so that the final column is closed by the same code. It starts at
  // 1 because a break on the first item has no column before it to end.
  for (std::size_t i = 1; i <= menu.items.size(); ++i) {
    if (i < menu.items.size() && !StartsColumn(menu.items[i])) continue;
    x += PlaceColumn(sizes, first, i, x, layout);
    if (i < menu.items.size()) {
      // With x at 103 after a column, the gap covers 103 to 106, the 2-pixel line starts at 104
      // and the next column at 107.
      if (menu.items[i].type & MF_MENUBARBREAK) layout.barBreaks.push_back(x + kMenuColumnGap / 2 - 1);
      x += kMenuColumnGap;
    }
    first = i;
  }
  layout.size.cx = x + kMenuFrame;
  // An empty menu places no column, so its height comes from the two frames alone.
  layout.size.cy = std::max(int(layout.size.cy), 2 * kMenuFrame);
  return layout;
}

}  // namespace user
