// The Default theme's menu painting: menu items and their frames, popup frames, separators and
// scroll arrows.
#include <algorithm>
#include <array>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"

namespace {

void FillMenuTriangle(HDC DC, Integer X, Integer Y, TColor C) {
  const std::array<TPoint, 3> points = {TPoint{X, Y - 3}, {X, Y + 3}, {X + 3, Y}};
  PolygonColor(DC, points.data(), 2, C, C);
}

// The submenu arrow of a menu item.
void DrawSubmenuArrow(HDC DC, const TRect& R, const TrpTBTItemDrawInfo& I) {
  // With a menu check width of 15 the arrow's base lies 12 pixels from the right edge: 10 for two
  // thirds of the width, plus 2.
  const Integer x = R.Right - 2 * GetSystemMetrics(SM_CXMENUCHECK) / 3 - 2, y = R.Bottom / 2;
  if (I.Enabled != 0) {
    const bool split = (I.ItemOptions & IO_COMBO) != 0;
    // The highlight of a hovered split item stops short of its arrow part, so the arrow there
    // keeps the normal menu text colour.
    FillMenuTriangle(DC, x, y, I.HoverKind != 0 && !split ? clHighlightText : ThemeManager().MenuTextColor);
    return;
  }
  // The light copy, one pixel down and right, makes a disabled arrow look engraved. It is left out
  // when HoverKind is 1, because the item then has the highlight fill behind it.
  if (I.HoverKind != 1) FillMenuTriangle(DC, x + 1, y + 1, clBtnHighlight);
  FillMenuTriangle(DC, x, y, clBtnShadow);
}

// The arrow part of a split menu item.
void DrawSplitPart(HDC DC, const TRect& R, const TrpTBTItemDrawInfo& I) {
  const Integer w = GetSystemMetrics(SM_CXMENUCHECK);
  TRect part{R.Right - w, R.Top, R.Right, R.Bottom};
  if (I.Enabled != 0 && I.HoverKind != 0) {
    DrawEdge(DC, &part, BDR_SUNKENOUTER, BF_RECT);
    return;
  }
  --part.Left;
  // Enabled hovered items have already returned, so a hot item here is a disabled one with
  // HoverKind 1.
  DrawEdge(DC, &part, IsHotItem(I) ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
}

}  // namespace

void TrpTBTDefaultTheme::DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  const Integer w = GetSystemMetrics(SM_CXMENUCHECK);
  const bool imaged = ItemInfo.ImageWidth > 0 || ItemInfo.Checked != 0;
  const bool split = ItemInfo.Enabled != 0 && (ItemInfo.ItemOptions & IO_COMBO) != 0;
  TRect frame = ARect;
  // The highlight starts after the image column. With a PopupMargin of 20 and a text space of 1 it
  // begins at 21, while the column ends at 20, leaving a one pixel gap.
  if (imaged) frame.Left += GetIntMetric(MenuImageTextSpace) + ItemInfo.PopupMargin;
  if (split) frame.Right -= w;
  DrawMenuItemFrame(Canvas, frame, ItemInfo);
  if ((ItemInfo.ItemOptions & IO_COMBO) != 0) DrawSplitPart(dc, ARect, ItemInfo);
  if ((ItemInfo.ItemOptions & IO_SUBMENUITEM) != 0) DrawSubmenuArrow(dc, ARect, ItemInfo);
  // The button behind the image comes last and needs an enabled item that has an image or check
  // mark and is hovered or checked.
  if (ItemInfo.Enabled == 0 || !imaged || (ItemInfo.HoverKind == 0 && ItemInfo.Checked == 0)) return;
  const TRect column{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom};
  if (FlatMenuStyle()) FillRectColor(dc, column, buttonFaceColor_);
  DrawButton(Canvas, column, ItemInfo);
}

void TrpTBTDefaultTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  if (IsHotItem(ItemInfo)) FillRectColor(Canvas->Handle(), ARect, clHighlight);
}

void TrpTBTDefaultTheme::DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) {
  HDC dc = Canvas->Handle();
  const DWORD v = DWORD(PopupInfo.ViewType);
  TRect r = ARect;
  TColor last = clWindow;
  // The whole mask is compared because a plain bit test would also accept views that have just one
  // of its two bits.
  if ((v & 0x2002) == 0x2002) {
    FrameRectColor(dc, r, clWindowFrame, true);
    FrameRectColor(dc, r, clWindow, true);
  } else if ((v & 0x2004) == 0x2004 || !FlatMenuStyle()) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    last = (v & 0x2004) == 0x2004 ? buttonFaceColor_ : ThemeManager().MenuColor;
  } else {
    last = ThemeManager().MenuColor;
    FrameRectColor(dc, r, clBtnShadow, true);
    FrameRectColor(dc, r, last, true);
  }
  // The raised edge takes two pixels and this frame adds the third, filling the 3 by 3 border that
  // GetViewBorderSize reports for such popups.
  FrameRectColor(dc, r, last, false);
}

void TrpTBTDefaultTheme::DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       bool Horizontal, bool Inset) {
  if (ItemInfo.Enabled == 0) return;
  HDC dc = Canvas->Handle();
  const bool inPopupMenu = (ItemInfo.ViewType & 0x2001) == 0x2001;
  if (!inPopupMenu && DrawThemePart(tcToolbar, dc, Horizontal ? 6 : 5, 1, ARect)) return;
  const Integer a = !Inset ? 0 : (ItemInfo.ViewType & TVT_FLOATING) != 0 ? 1 : 4;
  TRect r = ARect;
  if (Horizontal) {
    // Outside toolbar style the line stops 12 pixels from both ends, whatever Inset says.
    const Integer ends = (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0 ? a : 12;
    // The etched line is two pixels thick, so it starts one above the middle: in a rectangle from
    // 0 to 6 it takes rows 2 and 3.
    r.Top = (r.Top + r.Bottom) / 2 - 1;
    r.Left += ends;
    r.Right -= ends;
    DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
  } else {
    r.Left = (r.Left + r.Right) / 2 - 1;
    r.Top += a;
    r.Bottom -= a;
    DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
  }
}

void TrpTBTDefaultTheme::DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) {
  static constexpr std::array<UINT, 4> kScrollStates = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT,
                                                        DFCS_SCROLLRIGHT};
  HDC dc = Canvas->Handle();
  if (Direction < 1 || Direction > 4) return;
  // The themed button is a bare face, so the triangle is added below. DrawFrameControl draws its
  // own arrow, which is why the classic path returns early.
  if (!DrawThemePart(tcToolbar, dc, 1, Pushed ? 3 : 2, ARect)) {
    TRect r = ARect;
    DrawFrameControl(dc, &r, DFC_SCROLL, kScrollStates[size_t(Direction - 1)] | (Pushed ? DFCS_FLAT : 0));
    return;
  }
  const std::array<TPoint, 3> points = GetScrollArrowTriangle(ARect, Direction);
  // An arrow that is not pushed takes the canvas pen's colour, so the caller must set the pen
  // beforehand.
  const TColor c = Pushed ? clBtnText : Canvas->Pen()->Color();
  PolygonColor(dc, points.data(), 2, c, c);
}
