// The Aluminum theme's edit items: etched and rounded frames, the white text area, and drop-down
// and spin buttons with a brushed face.
#include <array>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_gradients.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"

namespace {

constexpr TColor kAluminumEditFace = 0xDFDFDF, kAluminumEditLine = 0x9F9F9F;

void FillAluminumSpinArrow(HDC DC, const std::array<TPoint, 3>& Points, TColor C) { PolygonColor(DC, Points.data(), 2, C, C); }

}  // namespace

// Chooses among three looks: etched for a disabled item, a state-coloured frame for an active one,
// and a plain grey line at rest. A disabled item with HoverKind 1 skips the etched look and is
// framed as active. Only frame lines are drawn here; DrawEditItem fills the inside afterwards.
void TrpTBTAluminumTheme::DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  const TColor light = AddToColor(toolbarColor_, 16), dark = AddToColor(toolbarColor_, -16);
  TRect r = ARect;
  if (ItemInfo.Enabled == 0 && ItemInfo.HoverKind != 1) {
    // Etched: a sunken line inside a raised one.
    FrameRoundRect3D(dc, r, RoundCorners(1), dark, light, clNone);
    // The second ring lies one pixel further in with light and dark exchanged, which gives the
    // groove.
    InflateRect(&r, -1, -1);
    FrameRoundRect3D(dc, r, RoundCorners(1), light, dark, clNone);
    return;
  }
  if (ItemInfo.Pushed != 0 || ItemInfo.Checked != 0 || ItemInfo.HoverKind != 0 ||
      (ItemInfo.ItemOptions & IO_DESIGNING) != 0) {
    // The window-coloured ring goes one pixel inside, while the state-coloured frame follows the
    // full rectangle.
    InflateRect(&r, -1, -1);
    FrameRectColor(dc, r, clWindow, false);
    FrameRoundRect(dc, ARect, RoundCorners(2), GetStateColor(ItemInfo, acpFrame));
    return;
  }
  // The sunken outer line is left out on opaque toolbars and popups. The grey line still sits one
  // pixel in, so the edit keeps its geometry in both cases.
  if (!IsOpaqueToolbar(ItemInfo.ViewType) && (ItemInfo.ViewType & TVT_POPUP) == 0)
    FrameRoundRect3D(dc, r, RoundCorners(1), dark, light, clNone);
  InflateRect(&r, -1, -1);
  FrameRoundRect(dc, r, RoundCorners(1), kAluminumEditLine);
}

void TrpTBTAluminumTheme::DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       const TrpTBTEditDrawInfo& EditInfo) {
  DrawEditFrame(Canvas, ARect, ItemInfo);
  HDC dc = Canvas->Handle();
  const Integer w = GetIntMetric(EditFrameWidth);
  TRect r = ARect;
  InflateRect(&r, -w, -w);
  // The right side was already inset by w, so w is given back. With ARect.Right 100, w 2 and a
  // button 13 wide, 98 - 11 = 87, exactly where the button begins.
  if (EditInfo.RightButtonWidth > 0) r.Right -= EditInfo.RightButtonWidth - w;
  if (ItemInfo.Enabled != 0) {
    // At rest the outermost ring of the text area is drawn with rounded corners and the fill
    // starts inside it; filling the whole rectangle would square them again. A disabled edit is
    // not filled at all.
    if (ItemInfo.Pushed == 0 && ItemInfo.Checked == 0 && ItemInfo.HoverKind == 0) {
      FrameRoundRect(dc, r, RoundCorners(1), clWindow);
      InflateRect(&r, -1, -1);
    }
    FillRectColor(dc, r, clWindow);
  }
  if (EditInfo.RightButtonWidth > 0)
    DrawEditButton(Canvas, TRect{ARect.Right - EditInfo.RightButtonWidth, ARect.Top, ARect.Right, ARect.Bottom},
                   ItemInfo, EditInfo.RightButton);
}

// Top and Bottom say which right-hand corners of a pressed or hot face are softened. A drop-down
// button passes both, a spin half just its outer one, so that the two halves meet squarely. The
// resting face ignores them.
void TrpTBTAluminumTheme::DrawEditButtonFace(HDC DC, const TRect& F, const TrpTBTItemDrawInfo& ItemInfo, bool Pressed,
                                             bool Hot, bool Top, bool Bottom) const {
  if (Pressed || Hot) {
    const TColor fill = GetItemColor(ItemInfo, acpFill);
    FillRectColor(DC, F, fill);
    TColor edge = GetItemColor(ItemInfo, acpFrame);
    if (edge == clNone) edge = kAluminumEditLine;
    // The corner pixel is a blend of frame and fill, which stands in for a rounded corner.
    const COLORREF corner = ColorToRGB(MixColors(edge, fill, 128));
    if (Top) SetPixelV(DC, F.Right - 1, F.Top, corner);
    if (Bottom) SetPixelV(DC, F.Right - 1, F.Bottom - 1, corner);
    return;
  }
  FillRectGradient(DC, F, AddToColor(kAluminumEditFace, 16), AddToColor(kAluminumEditFace, -16), true);
  FrameRoundRect3D(DC, F, TrpTBTCornerRadii{0, 1, 0, 1}, AddToColor(kAluminumEditFace, 24), AddToColor(kAluminumEditFace, -24),
                   clNone);
}

void TrpTBTAluminumTheme::DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                         const TrpTBTEditButtonDrawInfo& ButtonInfo) {
  HDC dc = Canvas->Handle();
  const Integer state = ButtonInfo.ButtonState;
  const bool disabled = (state & EBDS_DISABLED) != 0, hot = (state & EBDS_HOT) != 0;
  TColor line = GetItemColor(ItemInfo, acpFrame);
  if (line == clNone) line = kAluminumEditLine;
  TRect r = ARect;
  // The button reaches one pixel into the text area to make room for its dividing line. With
  // ARect.Left 87 and an inset of 1, the face starts at 87 and the line is at 86; at rest, with an
  // inset of 2, they are at 88 and 87.
  --r.Left;
  if (ButtonInfo.ButtonKind == EBK_DROPDOWN) {
    const bool pressed = (state & EBDS_PRESSED) != 0;
    const Integer inset = hot || pressed ? 1 : 2;
    InflateRect(&r, -inset, -inset);
    if (!disabled) {
      DrawLineColor(dc, r.Left - 1, r.Top, r.Left - 1, r.Bottom, line);
      DrawEditButtonFace(dc, r, ItemInfo, pressed, hot, true, true);
    }
    DrawDropDownArrow(Canvas, r, ItemInfo);   // a disabled button keeps its arrow
    return;
  }
  if (ButtonInfo.ButtonKind != EBK_SPIN) return;
  // Either half being pressed enlarges the whole spin button, since both halves share one
  // rectangle.
  const Integer inset = (state & (EBDS_PRESSED | EBSS_DOWN)) != 0 || hot ? 1 : 2;
  InflateRect(&r, -inset, -inset);
  if (disabled) return;
  // The faces come before the lines, because they fill the rows in which the middle lines are
  // drawn.
  DrawSpinButtons(dc, r, ItemInfo, state);
  DrawLineColor(dc, r.Left - 1, r.Top, r.Left - 1, r.Bottom, line);
  // An even height has two middle rows, an odd one has one. From 2 to 20 the lines are at 10 and
  // 11; from 2 to 21 both results are 11 and the same row is drawn twice.
  for (Integer m : {(r.Top + r.Bottom - 1) / 2, (r.Top + r.Bottom) / 2}) DrawLineColor(dc, r.Left, m, r.Right, m, line);
}

void TrpTBTAluminumTheme::DrawSpinButtons(HDC DC, const TRect& R, const TrpTBTItemDrawInfo& ItemInfo,
                                          Integer State) const {
  const bool hot = (State & EBDS_HOT) != 0;
  // Each half is painted as the item pushed exactly when that half is pressed.
  TrpTBTItemDrawInfo half = ItemInfo;
  const TRect upper{R.Left, R.Top, R.Right, (R.Top + R.Bottom) / 2};
  const Integer x = (upper.Left + upper.Right) / 2;
  half.Pushed = (State & EBDS_PRESSED) != 0 ? 1 : 0;
  DrawEditButtonFace(DC, upper, half, half.Pushed != 0, hot, true, false);
  Integer y = (upper.Top + upper.Bottom - 1) / 2;
  FillAluminumSpinArrow(DC, {TPoint{x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}}, GetItemColor(half, acpText));
  // Rounding up here and down for the upper half leaves a free row at odd heights: from 2 to 21
  // the upper half ends before 11 and the lower starts at 12.
  const TRect lower{R.Left, (R.Top + R.Bottom + 1) / 2, R.Right, R.Bottom};
  // The copy still holds the upper half's state, so Pushed has to be set again before any colour
  // of the lower half is looked up.
  half.Pushed = (State & EBSS_DOWN) != 0 ? 1 : 0;
  DrawEditButtonFace(DC, lower, half, half.Pushed != 0, hot, false, true);
  y = (lower.Top + lower.Bottom) / 2;
  FillAluminumSpinArrow(DC, {TPoint{x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}}, GetItemColor(half, acpText));
}
