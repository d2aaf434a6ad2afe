// The Aluminum theme's menus: rounded highlights of menu items, split and submenu marks, popup
// frames that open towards their opener, separators and scroll arrows.
#include <array>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_gradients.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"

namespace {

// The strip of the popup's border that touches its opener O (in the popup's coordinates), with
// Inner the rectangle inside the border; empty when the opener touches no side.  O is clamped to
// one pixel past Inner along the side it touches.
std::array<TRect, 2> AluminumOpenerGaps(TRect O, const TRect& Inner) {
  // Both entries start as zero rectangles, which count as empty, so a side without contact is
  // skipped by the caller. Entry 0 serves contact at the top or bottom, entry 1 contact at the
  // left or right.
  std::array<TRect, 2> gaps{};
  // Contact means that the opener overlaps the one-pixel border exactly. With Inner (1, 1, 99,
  // 199) and an opener (0, -20, 60, 1), its bottom equals Inner.Top, and the gap is (1, 0, 59, 1):
  // the border row above the interior, without the corner pixel.
  if (O.Bottom == Inner.Top || O.Top == Inner.Bottom) {
    if (O.Left <= Inner.Left) O.Left = Inner.Left - 1;
    if (O.Right >= Inner.Right) O.Right = Inner.Right + 1;
    gaps[0] = O.Bottom == Inner.Top ? TRect{O.Left + 1, O.Bottom - 1, O.Right - 1, O.Bottom}
                                    : TRect{O.Left + 1, O.Top, O.Right - 1, O.Top + 1};
  }
  // Tested separately from the block above, so both can run. An opener that meets the popup just
  // at a corner gives inverted rectangles in both entries, and IsRectEmpty drops these.
  if (O.Right == Inner.Left || O.Left == Inner.Right) {
    if (O.Top <= Inner.Top) O.Top = Inner.Top - 1;
    if (O.Bottom >= Inner.Bottom) O.Bottom = Inner.Bottom + 1;
    gaps[1] = O.Right == Inner.Left ? TRect{O.Right - 1, O.Top + 1, O.Right, O.Bottom - 1}
                                    : TRect{O.Left, O.Top + 1, O.Left + 1, O.Bottom - 1};
  }
  return gaps;
}

}  // namespace

void TrpTBTAluminumTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  // Items that are not hot get no highlight, which is why DrawMenuItem can call this without a
  // test of its own. The frame follows the fill because the fill covers the edge pixels too.
  if (!IsHotItem(ItemInfo)) return;
  HDC dc = Canvas->Handle();
  FillRoundRect(dc, ARect, RoundCorners(1), GetItemColor(ItemInfo, acpFill));
  FrameRoundRect(dc, ARect, RoundCorners(1), GetItemColor(ItemInfo, acpFrame));
}

void TrpTBTAluminumTheme::DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  const Integer w = GetSystemMetrics(SM_CXMENUCHECK);
  const TColor text = GetItemColor(ItemInfo, acpText);
  const bool imaged = ItemInfo.ImageWidth > 0 || ItemInfo.Checked != 0;
  TRect r = ARect;
  // With an image or a check mark the highlight begins to the right of the image column, leaving
  // MenuImageTextSpace between the two. Without either it spans the whole item.
  if (imaged) r.Left += GetIntMetric(MenuImageTextSpace) + ItemInfo.PopupMargin;
  DrawMenuItemFrame(Canvas, r, ItemInfo);
  if ((ItemInfo.ItemOptions & IO_COMBO) != 0) {
    // The dividing line of a split item stands one check-mark width plus one pixel from the right.
    // It takes the text colour when disabled, the frame colour at hover kind 2, and grey
    // otherwise.
    const Integer x = r.Right - w - 1;
    const TColor line = ItemInfo.Enabled == 0      ? text
                        : ItemInfo.HoverKind == 2 ? GetItemColor(ItemInfo, acpFrame)
                                                   : TColor(0x9F9F9F);
    DrawLineColor(dc, x, r.Top + 1, x, r.Bottom + 1, line);
  }
  if ((ItemInfo.ItemOptions & IO_SUBMENUITEM) != 0) {
    // Items paint at a zero origin: the middle row is half the bottom.
    const Integer y = ARect.Bottom / 2, x = ARect.Right - 2 * w / 3;
    const std::array<TPoint, 3> arrow = {TPoint{x, y - 3}, {x, y + 3}, {x + 3, y}};
    PolygonColor(dc, arrow.data(), 2, text, text);
  }
  // The image column has its own button when the item is hovered or checked, so a checked item
  // keeps it without a highlight beside it.
  if (imaged && (ItemInfo.HoverKind != 0 || ItemInfo.Checked != 0))
    DrawButton(Canvas, TRect{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom}, ItemInfo);
}

void TrpTBTAluminumTheme::DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  // By the time r reaches AluminumOpenerGaps it has to be the rectangle inside the border, since
  // contact with the opener is judged against that.
  FrameRectColor(dc, r, popupFrameColor_, true);
  FillRectColor(dc, r, popupColor_);
  if (IsRectEmpty(&PopupInfo.OpenerRect) != FALSE) return;
  // The gaps are painted after the frame so that they replace its line where the popup meets its
  // opener. An empty opener rectangle has already returned above and leaves the frame closed.
  for (const TRect& gap : AluminumOpenerGaps(PopupInfo.OpenerRect, r))
    if (IsRectEmpty(&gap) == FALSE) FillRectDither(dc, gap, popupColor_, itemStateColors_[7].Frame);
}

void TrpTBTAluminumTheme::DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        bool Horizontal, bool) {
  // A disabled separator leaves its space blank. Otherwise the line is centred and stops two
  // pixels short at each end: a horizontal one between rows 10 and 16 lies on row 13.
  if (ItemInfo.Enabled == 0) return;
  HDC dc = Canvas->Handle();
  if (Horizontal) {
    const Integer y = (ARect.Top + ARect.Bottom) / 2;
    DrawLineColor(dc, ARect.Left + 2, y, ARect.Right - 2, y, separatorColor_);
  } else {
    const Integer x = (ARect.Left + ARect.Right) / 2;
    DrawLineColor(dc, x, ARect.Top + 2, x, ARect.Bottom - 2, separatorColor_);
  }
}

void TrpTBTAluminumTheme::DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  InflateRect(&r, -1, -1);
  const TrpTBTAluminumColors& hot = itemStateColors_[4];
  if (Pushed)
    FillRectColor(dc, r, hot.Fill);
  else
    FillRectGradient(dc, r, AddToColor(toolbarColor_, 12), AddToColor(toolbarColor_, -8), Direction == 1 || Direction == 2);
  const COLORREF face = ColorToRGB(clBtnFace);
  // The corner pixels lie outside r and have not been filled yet. They get the button face colour
  // first because FrameRoundRect blends its corners with whatever the DC holds. Right and Bottom
  // are exclusive, hence the -1.
  for (const TPoint& p : {TPoint{ARect.Left, ARect.Top}, TPoint{ARect.Right - 1, ARect.Top},
                          TPoint{ARect.Left, ARect.Bottom - 1}, TPoint{ARect.Right - 1, ARect.Bottom - 1}})
    SetPixelV(dc, p.X, p.Y, face);
  FrameRoundRect(dc, ARect, RoundCorners(1), Pushed ? hot.Frame : MixColors(0x9F9F9F, clWindow, 192));
  // Any other direction keeps the framed face but has no triangle to draw.
  if (Direction < 1 || Direction > 4) return;
  const std::array<TPoint, 3> arrow = GetScrollArrowTriangle(ARect, Direction);
  PolygonColor(dc, arrow.data(), 2, clBlack, clBlack);
}
