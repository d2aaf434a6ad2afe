// The Office 2003 theme's menus and popups: menu items with their gradient image column, popup
// frames joined to their opener, separators and scroll arrows.
#include <algorithm>

#include "platform/core/numbers/float_math.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/flat/rp_tbt_flat_parts.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_gradients.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_parts.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

namespace {

// Only both bits together remove the column; a view with just 0x2000 or just 0x0004 keeps it.
bool HasMenuImageColumn(DWORD ViewType) { return (ViewType & 0x2004) != 0x2004; }

// The dark and light lines of a toolbar separator across Extent pixels (60 % of it, centred from 0).
void SeparatorLineSpan(Integer Extent, Integer& First, Integer& Last) {
  // An extent of 21 gives Round(12.6) = 13, so First is 4 and Last is 17.
  const Integer n = Integer(Round(Extent * 0.6));
  First = (Extent - n) / 2;
  Last = First + n;
}

}  // namespace

// Shared by menu items and menu separators, so that the gradient has the same position and width
// in each row and reads as one unbroken column. It extends two pixels past PopupMargin.
void TrpTBTOffice2003Theme::DrawImageColumn(HDC DC, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TwoStageGradientFill(DC, TRect{ARect.Left, ARect.Top, ARect.Left + ItemInfo.PopupMargin + 2, ARect.Bottom},
                       c_.ToolbarColor1, c_.ToolbarColor2, true);
}

void TrpTBTOffice2003Theme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect,
                                              const TrpTBTItemDrawInfo& ItemInfo) {
  TRect r = ARect;
  if (HasMenuImageColumn(ItemInfo.ViewType)) {
    DrawImageColumn(Canvas->Handle(), ARect, ItemInfo);
    // The column is painted over the full height first, and the item's frame and fill then go on
    // top, one pixel in from either side.
    r = TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom};
  }
  DrawEditFrame(Canvas, r, ItemInfo);
}

// Paints the row background first, then the combo split line, the submenu arrow and the box for a
// checked item. Caption and image are not drawn here.
void TrpTBTOffice2003Theme::DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  const Integer s = GetSystemMetrics(SM_CXMENUCHECK);
  DrawMenuItemFrame(Canvas, ARect, ItemInfo);
  HDC dc = Canvas->Handle();
  const TColor text = GetItemColor(ItemInfo, cpText);
  if ((ItemInfo.ItemOptions & IO_COMBO) != 0) {
    // The split line follows the text colour when disabled and the item's frame colour when
    // HoverKind is 2.
    const TColor split = ItemInfo.Enabled == 0     ? text
                         : ItemInfo.HoverKind == 2 ? GetItemColor(ItemInfo, cpFrame)
                                                   : c_.PopupFrameColor;
    const Integer x = ARect.Right - s - 1;
    DrawLineColor(dc, x, ARect.Top + 1, x, ARect.Bottom - 1, split);
  }
  if ((ItemInfo.ItemOptions & IO_SUBMENUITEM) != 0) {
    // The arrow's flat side stands two thirds of a menu check width, plus one pixel, in from the
    // right: with s = 15 that is Right - 11.
    const Integer x = ARect.Right - (2 * s) / 3 - 1, y = ARect.Bottom / 2;
    FillTriangleColor(dc, {{{x, y - 3}, {x, y + 3}, {x + 3, y}}}, text);
  }
  if (ItemInfo.Checked != 0 && ItemInfo.Enabled != 0) {
    TRect box{ARect.Left + 2, ARect.Top + 1, ARect.Left + ItemInfo.PopupMargin, ARect.Bottom - 1};
    // Uses GetStateColor because the menu colours do not distinguish checked items. The box ends
    // at PopupMargin and so stays within the image column.
    FrameRectColor(dc, box, GetStateColor(ItemInfo, cpFrame), true);
    FillRectColor(dc, box, GetStateColor(ItemInfo, cpFill, 0));
  }
}

void TrpTBTOffice2003Theme::DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) {
  // The frame line the opener touches is erased, at most one pixel beyond the inner rectangle.
  DrawFlatPopupFrame(Canvas->Handle(), ARect, PopupInfo.OpenerRect, c_.PopupFrameColor, c_.PopupColor, c_.PopupColor,
                     olOneBeyond);
}

void TrpTBTOffice2003Theme::DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                          bool Horizontal, bool) {
  HDC dc = Canvas->Handle();
  const DWORD v = ItemInfo.ViewType;
  // Separators between popup menu rows have to continue the image column; toolbar-style items and
  // views without the column use the two-line form below.
  if (Horizontal && (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) == 0 && (v & TVT_POPUP) != 0 && HasMenuImageColumn(v)) {
    DrawImageColumn(dc, ARect, ItemInfo);
    // A disabled separator still needs its piece of the column, so only the line is left out.
    if (ItemInfo.Enabled == 0) return;
    const Integer y = (ARect.Top + ARect.Bottom) / 2;
    // Starts seven pixels right of the column, which ends at PopupMargin + 2.
    DrawLineColor(dc, ARect.Left + ItemInfo.PopupMargin + 9, y, ARect.Right, y, c_.SeparatorColor1);
    return;
  }
  if (ItemInfo.Enabled == 0) return;
  Integer first = 0, last = 0;
  if (Horizontal) {
    const Integer y = (ARect.Top + ARect.Bottom) / 2;
    SeparatorLineSpan(ARect.Right + 1 - ARect.Left, first, last);
    DrawLineColor(dc, first, y, last, y, c_.SeparatorColor1);
    // The second line, one pixel right and down in the other separator colour, gives the groove
    // its relief.
    DrawLineColor(dc, first + 1, y + 1, last + 1, y + 1, c_.SeparatorColor2);
  } else {
    const Integer x = (ARect.Left + ARect.Right) / 2;
    SeparatorLineSpan(ARect.Bottom + 1 - ARect.Top, first, last);
    DrawLineColor(dc, x, first, x, last, c_.SeparatorColor1);
    DrawLineColor(dc, x + 1, first + 1, x + 1, last + 1, c_.SeparatorColor2);
  }
}

// Draws a framed button with a triangle: direction 1 points up, 2 down, 3 left and 4 right. Any
// other value leaves the button empty. Pushed borrows the colours of the hot state.
void TrpTBTOffice2003Theme::DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  FrameRectColor(dc, r, Pushed ? c_.StateColors[isHot].Frame : c_.ButtonFrameColor, true);
  FillRectColor(dc, r, Pushed ? c_.StateFills[isHot].Fill1 : c_.ButtonFaceColor);
  const Integer x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  // The triangle is s deep and 2 * s wide at its base; three quarters of the smaller half-extent
  // keeps it clear of the edges.
  const Integer s = 3 * std::min(x - r.Left, y - r.Top) / 4;
  const TColor c = Pushed ? c_.StateColors[isHot].Text : c_.StateColors[isNormal].Text;
  switch (Direction) {
    case 1: FillTriangleColor(dc, {{{x + s, y + s / 2}, {x, y + s / 2 - s}, {x - s, y + s / 2}}}, c); break;
    case 2: {
      // Taking one off before halving balances the rounding against the upward arrow. If r spans 0
      // to 20, s is 7 and y2 is 9 - 3 = 6, so the arrow covers 6 to 13, as the upward one does.
      const Integer y2 = (r.Top + r.Bottom - 1) / 2 - s / 2;
      FillTriangleColor(dc, {{{x + s, y2}, {x, y2 + s}, {x - s, y2}}}, c);
      break;
    }
    case 3: FillTriangleColor(dc, {{{x + s / 2, y + s}, {x + s / 2 - s, y}, {x + s / 2, y - s}}}, c); break;
    case 4: {
      // Same correction as for the downward arrow, here along x to match direction 3.
      const Integer x2 = (r.Left + r.Right - 1) / 2 - s / 2;
      FillTriangleColor(dc, {{{x2, y + s}, {x2 + s, y}, {x2, y - s}}}, c);
      break;
    }
    default: break;
  }
}
