// The Default theme's edit items: their frames, their text area and their drop-down and spin
// buttons.
#include <array>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"

namespace {

// The order gives the precedence: disabled, then pressed, then hot. The combo box button and both
// spin halves share these four state numbers.
Integer EditButtonPartState(bool Disabled, bool Pressed, bool Hot) { return Disabled ? 4 : Pressed ? 3 : Hot ? 2 : 1; }

// The one-pixel line left of an edit button.
void DrawEditButtonDivider(HDC DC, Integer X, Integer Top, Integer Bottom, bool Lit, bool Opaque, TColor Face) {
  DrawLineColor(DC, X, Top, X, Bottom, Lit ? Face : Opaque ? clBtnShadow : clWindow);
}

// Y is the middle of the arrow and d turns it over: at 10,5 a down arrow is 8,4 to 12,4 with its
// tip at 10,6, an up arrow 8,6 to 12,6 with its tip at 10,4.
void DrawSmallArrow(HDC DC, Integer X, Integer Y, bool Up, TColor C) {
  const Integer d = Up ? -1 : 1;
  const std::array<TPoint, 3> points = {TPoint{X - 2, Y - d}, {X + 2, Y - d}, {X, Y + d}};
  PolygonColor(DC, points.data(), 2, C, C);
}

}  // namespace

void TrpTBTDefaultTheme::DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  const bool lit = ItemInfo.Pushed != 0 || ItemInfo.Checked != 0 || IsHotItem(ItemInfo);
  const bool designing = (ItemInfo.ItemOptions & IO_DESIGNING) != 0;
  const bool opaque = IsOpaqueToolbar(ItemInfo.ViewType);
  if (UseVisualStyles() && ThemeManager().ThemeHandles[tcComboBox] != nullptr) {
    InflateRect(&r, -1, -1);
    FrameRectColor(dc, r, opaque ? clBtnShadow : buttonFaceColor_, false);
    // The themed border is drawn on the full rectangle, so it comes before the clWindow line,
    // which lies two pixels in and could otherwise be painted over.
    if (lit || designing) DrawThemePart(tcComboBox, dc, 0, 0, ARect);
    InflateRect(&r, -1, -1);
  } else if (opaque) {
    // On an opaque toolbar a lit field takes two pixels of sunken edge; a resting one takes one
    // flat line, one pixel in. Either way the frame ends two pixels in, and no clWindow line
    // follows.
    if (lit) {
      DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    } else {
      InflateRect(&r, -1, -1);
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    }
    return;
  } else {
    if (lit || designing) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -1, -1);
    FrameRectColor(dc, r, buttonFaceColor_, true);
  }
  FrameRectColor(dc, r, clWindow, false);
}

void TrpTBTDefaultTheme::DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                      const TrpTBTEditDrawInfo& EditInfo) {
  DrawEditFrame(Canvas, ARect, ItemInfo);
  const Integer frame = GetIntMetric(EditFrameWidth);
  TRect inner = ARect;
  InflateRect(&inner, -frame, -frame);
  const TRect buttonArea = inner;
  // The field runs 2 pixels under the button: with inner from 2 to 98 and a button of 14 the white
  // ends at 86 and the button starts at 84. buttonArea keeps the unshortened right edge for that.
  if (EditInfo.RightButtonWidth > 0) inner.Right -= EditInfo.RightButtonWidth - 2;
  if (ItemInfo.Enabled != 0) FillRectColor(Canvas->Handle(), inner, clWindow);
  if (EditInfo.RightButtonWidth < 1) return;
  const TRect button{buttonArea.Right - EditInfo.RightButtonWidth, buttonArea.Top, buttonArea.Right, buttonArea.Bottom};
  DrawEditButton(Canvas, button, ItemInfo, EditInfo.RightButton);
}

// R comes back shrunk to the inside of the edge when pressed or hot, and DrawSpinHalf places its
// arrow from that result. Pressed wins over hot.
void TrpTBTDefaultTheme::DrawEditButtonFrame(HDC DC, TRect& R, bool Hot, bool Pressed, bool Enabled) {
  if (Pressed) DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  else if (Hot) DrawEdge(DC, &R, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  else if (Enabled) FrameRectColor(DC, R, clWindow, false);
}

void TrpTBTDefaultTheme::DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        const TrpTBTEditButtonDrawInfo& ButtonInfo) {
  HDC dc = Canvas->Handle();
  const Integer s = ButtonInfo.ButtonState;
  const bool disabled = (s & EBDS_DISABLED) != 0, hot = (s & EBDS_HOT) != 0, pressed = (s & EBDS_PRESSED) != 0;
  const bool opaque = IsOpaqueToolbar(ItemInfo.ViewType);
  TRect r = ARect;
  if (ButtonInfo.ButtonKind == EBK_DROPDOWN) {
    TRect themed = r;
    if (hot) InflateRect(&themed, 1, 1);
    if (DrawThemePart(tcComboBox, dc, 1, EditButtonPartState(disabled, pressed, hot), themed)) return;
    // Two columns are set aside on the left; the divider takes the second of them, at r.Left - 1.
    r.Left += 2;
    if (!disabled) {
      if (opaque) FillRectColor(dc, r, clBtnFace);
      DrawEditButtonDivider(dc, r.Left - 1, r.Top, r.Bottom + (hot || pressed ? 1 : 0), hot || pressed, opaque,
                            buttonFaceColor_);
      DrawEditButtonFrame(dc, r, hot, pressed, true);
    }
    DrawDropDownArrow(Canvas, r, ItemInfo);
    return;
  }
  if (ButtonInfo.ButtonKind != EBK_SPIN) return;
  // An odd height leaves the extra row to the lower half: 0 to 15 splits into 7 and 8 rows.
  const Integer middle = (r.Top + r.Bottom) / 2;
  const TRect upper{r.Left, r.Top, r.Right, middle}, lower{r.Left, middle, r.Right, r.Bottom};
  TRect upperThemed = upper, lowerThemed = lower;
  if (hot) {
    InflateRect(&upperThemed, 1, 1);
    InflateRect(&lowerThemed, 1, 1);
  }
  if (ThemePartHandle(tcSpin, 1) != nullptr) {
    DrawThemePart(tcSpin, dc, 1, EditButtonPartState(disabled, pressed, hot), upperThemed);
    // For a spin button EBDS_PRESSED means the upper half and EBSS_DOWN the lower one; the hot and
    // disabled bits apply to both.
    DrawThemePart(tcSpin, dc, 2, EditButtonPartState(disabled, (s & EBSS_DOWN) != 0, hot), lowerThemed);
    return;
  }
  if (!disabled) {
    const bool lit = hot || pressed || (s & EBSS_DOWN) != 0;
    DrawEditButtonDivider(dc, r.Left + 1, r.Top - (lit ? 1 : 0), r.Bottom + (lit ? 1 : 0), lit, opaque,
                          buttonFaceColor_);
  }
  DrawSpinHalf(Canvas, upper, ItemInfo, s, true);
  DrawSpinHalf(Canvas, lower, ItemInfo, s, false);
}

void TrpTBTDefaultTheme::DrawSpinHalf(TCanvas* Canvas, TRect R, const TrpTBTItemDrawInfo& ItemInfo, Integer State,
                                      bool Upper) {
  HDC dc = Canvas->Handle();
  const bool disabled = (State & EBDS_DISABLED) != 0;
  const bool pressed = (State & (Upper ? EBDS_PRESSED : EBSS_DOWN)) != 0;
  if (!disabled) DrawEditButtonFrame(dc, R, (State & EBDS_HOT) != 0, pressed, true);
  Integer x = (R.Left + R.Right) / 2;
  // The arrows keep away from the dividing line: with halves of 8 rows, 0 to 8 and 8 to 16, the
  // upper one is at 3 and the lower at 13. The position is taken after the frame is drawn, since
  // that may have shrunk R.
  Integer y = Upper ? R.Top + R.Height() / 4 + 1 : R.Top + 3 * R.Height() / 4 - 1;
  if (pressed) {
    ++x;
    ++y;
  }
  if (disabled) {
    DrawSmallArrow(dc, x + 1, y + 1, Upper, clBtnHighlight);
    DrawSmallArrow(dc, x, y, Upper, clBtnShadow);
    return;
  }
  DrawSmallArrow(dc, x, y, Upper,
                 (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0 ? ThemeManager().MenuTextColor : clBtnText);
}
