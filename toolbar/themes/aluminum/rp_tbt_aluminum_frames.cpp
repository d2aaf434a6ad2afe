// The Aluminum theme's backgrounds and frames: textured views, docks and status bars, docked
// toolbars with their rounded 3-D border, grip dots and close button, floating windows and dock
// panels with their gradient captions.
#include <array>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_gradients.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"

namespace {

constexpr TColor kAluminumEdgeGrey = 0x9F9F9F;
// The texture amplitude of docked toolbars and of docks.
constexpr Integer kAluminumToolbarTexture = 12, kAluminumDockTexture = 8;

// The close button's state index into ItemStateColors: pushed 3, hot 4, else 0.
Integer AluminumCloseState(Integer CloseButtonState) {
  // Pressed is tested first, so a button that is both pressed and hot takes the pressed colours.
  return (CloseButtonState & CDBS_PRESSED) != 0 ? 3 : (CloseButtonState & CDBS_HOT) != 0 ? 4 : 0;
}

// A caption of a floating window or dock panel in black, in the small-caption font.
void PaintAluminumCaption(TCanvas* Canvas, const char* Caption, TRect R, UINT Format, bool Rotated) {
  // Assign takes over the caption font's own colour as well, so black has to be set after it.
  Canvas->Font()->Assign(CaptionFont());
  Canvas->Font()->SetColor(clBlack);
  // A clear brush lets the text stand on the gradient without a filled box. The solid style is put
  // back at the end for later fills.
  Canvas->Brush()->SetStyle(bsClear);
  HDC dc = Canvas->Handle();
  const std::string text = Caption != nullptr ? Caption : "";
  if (Rotated) DrawRotatedText(dc, text, R, Format);
  else DrawTextA(dc, text.c_str(), Integer(text.size()), &R, Format);
  Canvas->Brush()->SetStyle(bsSolid);
}

void SetAluminumCornerPixels(HDC DC, const TRect& R, TColor C) {
  const COLORREF c = ColorToRGB(C);
  // Right and Bottom lie just outside the rectangle, hence the - 1 for the last column and row.
  SetPixelV(DC, R.Left, R.Top, c);
  SetPixelV(DC, R.Right - 1, R.Top, c);
  SetPixelV(DC, R.Left, R.Bottom - 1, c);
  SetPixelV(DC, R.Right - 1, R.Bottom - 1, c);
}

}  // namespace

void TrpTBTAluminumTheme::DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect,
                                             const TRect& ClipRect, TColor Color, bool Transparent, Integer ViewType) {
  // A low-colour display gets the default theme's background, before any of the shortcuts below
  // apply.
  if (ThemeManager().LowColorDisplay)
    return TrpTBTDefaultTheme::DrawViewBackground(Canvas, DockRect, ARect, ClipRect, Color, Transparent, ViewType);
  // The caller has already painted what should show through, and texture would cover it.
  if (Transparent) return;
  HDC dc = Canvas->Handle();
  TRect r{};
  IntersectRect(&r, &ARect, &ClipRect);
  // A part outside the DC's clip region ends here, which spares the texture drawing.
  if (RectVisible(dc, &r) == FALSE) return;
  const DWORD v = DWORD(ViewType);
  // Opaque toolbars and popups get a flat fill; the other views are textured.
  if (IsOpaqueToolbar(v) || (v & TVT_POPUP) != 0) FillRectColor(dc, r, Color);
  else DrawTexture(dc, nullptr, r, Color, textureAmplitude_);
}

void TrpTBTAluminumTheme::DrawDockBackground(TCanvas* Canvas, const TRect& ClientRect, const TRect& ARect, Integer) {
  // Anchored at the dock's client origin, so that the texture lines up across partial paints.
  const TPoint origin{ClientRect.Left, ClientRect.Top};
  DrawTexture(Canvas->Handle(), &origin, ARect, dockColor_, kAluminumDockTexture);
}

void TrpTBTAluminumTheme::DrawCloseButton(HDC DC, const TRect& R, Integer State, Integer Radius) const {
  // State is used as an index unchecked. The callers here pass 0, 1, 3 or 4, and 3 and 4 (pushed
  // and hot) also change how the cross is drawn.
  const TrpTBTAluminumColors& colors = itemStateColors_[size_t(State)];
  FillRoundRect(DC, R, RoundCorners(Radius), colors.Fill);
  FrameRoundRect(DC, R, RoundCorners(Radius), colors.Frame);
  DrawEngravedCross(DC, R, colors.Fill, State == 3 || State == 4);
}

// Paints from the outside in: texture and border, then the drag handle's strip, then the grip and
// the close button within it. The strip lies at the top of a vertical toolbar and at the left of a
// horizontal one.
void TrpTBTAluminumTheme::DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect,
                                           const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const TrpTBTToolbarDrawInfo& t = ToolbarInfo;
  HDC dc = Canvas->Handle();
  const TColor e = t.EffectiveColor;
  TRect r = ARect;
  if (t.BorderStyle == 0) {
    DrawTexture(dc, nullptr, r, e, kAluminumToolbarTexture);
  } else {
    TRect inner = r;
    // The texture stops one pixel short of the edge, which is left to the rounded border and its
    // corners in the dock's colour.
    InflateRect(&inner, -1, -1);
    DrawTexture(dc, nullptr, inner, e, kAluminumToolbarTexture);
    FrameRoundRect3D(dc, r, RoundCorners(2), AddToColor(e, 32), AddToColor(e, -96), dockColor_);
  }
  InflateRect(&r, -2, -2);
  // Without a drag handle there is no close button either, as GetToolbarInfo shows one only when
  // dragging is allowed.
  if (t.AllowDrag == 0) return;
  const bool closeShown = (t.CloseButtonState & CDBS_VISIBLE) != 0, standing = t.IsVertical != 0;
  const Integer s = GetDragHandleSize(t);
  if (standing) r.Bottom = r.Top + s;
  else r.Right = r.Left + s;
  if (t.DragHandleStyle != dhNone) {
    TRect grip = r;
    if (standing) {
      grip.Bottom -= 2;
      if (closeShown) grip.Right -= s - 2;
    } else {
      grip.Right -= 2;
      // The grip gives way to the button. On a 200 x 26 horizontal toolbar with s = 15 the strip
      // is (2, 2) to (17, 24); the grip first becomes (2, 15) to (15, 24) and after the inset (3,
      // 16) to (14, 23).
      if (closeShown) grip.Top += s - 2;
    }
    InflateRect(&grip, -1, -1);
    DrawGripDots(dc, grip, e, 1);
  }
  if (!closeShown) return;
  TRect button = GetToolbarCloseButtonRect(t);
  if (standing) OffsetRect(&button, 0, -1);
  else OffsetRect(&button, -1, 0);
  DrawCloseButton(dc, button, AluminumCloseState(t.CloseButtonState), 1);
}

void TrpTBTAluminumTheme::DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect,
                                            const TrpTBTFloatingDrawInfo& FloatingInfo) {
  const TrpTBTFloatingDrawInfo& f = FloatingInfo;
  HDC dc = Canvas->Handle();
  const TColor edge = MixColorsNearest(kAluminumEdgeGrey, 0x000000, 220);
  if ((f.RedrawParts & WRP_BORDER) != 0) {
    TRect r = ARect;
    // Starting at 1 leaves the innermost ring for the window's own colour: a border of 4 gets
    // three edge rings and then one in f.Color.
    for (Integer i = 1; i < f.BorderSize.X; ++i) FrameRectColor(dc, r, edge, true);
    FrameRectColor(dc, r, f.Color, false);
    // The inner ring's corner pixels are blended with the edge colour to look rounded.
    SetAluminumCornerPixels(dc, r, MixColorsNearest(edge, f.Color, 127));
  }
  if (f.ShowCaption != 0) DrawFloatingCaption(Canvas, f, edge);
}

void TrpTBTAluminumTheme::DrawFloatingCaption(TCanvas* Canvas, const TrpTBTFloatingDrawInfo& FloatingInfo,
                                              TColor Edge) {
  const TrpTBTFloatingDrawInfo& f = FloatingInfo;
  HDC dc = Canvas->Handle();
  const Integer bx = f.BorderSize.X, by = f.BorderSize.Y, c = GetSystemMetrics(SM_CYSMCAPTION);
  const Integer right = bx + f.ClientWidth;
  const bool closeShown = (f.CloseButtonState & CDBS_VISIBLE) != 0;
  if ((f.RedrawParts & WRP_CAPTION) != 0) {
    // The bar leaves the last two rows of the caption height to the two lines below. With by 4 and
    // c 17 it fills rows 4 to 18, and the lines take 19 and 20.
    const TRect bar{bx, by, right, by + c - 2};
    FillBarGradient(dc, bar, toolbarColor_, true);
    TRect rim = bar;
    InflateRect(&rim, 1, 1);
    FrameRoundRect3D(dc, rim, TrpTBTCornerRadii{2, 2, 0, 0}, AddToColor(toolbarColor_, 32),
                     AddToColor(toolbarColor_, -16), Edge);
    DrawLineColor(dc, bx - 1, by + c - 2, right + 1, by + c - 2, Edge);
    DrawLineColor(dc, bx - 1, by + c - 1, right + 1, by + c - 1, f.Color);
    TRect text{bx, by, right, by + c - 1};
    if (closeShown && (f.RedrawParts & WRP_CLOSEBTN) != 0) text.Right -= c;
    InflateRect(&text, -2, 0);
    text.Top -= 2;
    PaintAluminumCaption(Canvas, f.Caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_HIDEPREFIX,
                      false);
  }
  if (!closeShown) return;
  // The strip under the button is painted again at the bar's full height, so its gradient matches
  // the bar even when the caption is not being redrawn. With right 200 and c 17 the strip runs
  // from 182 to 200 and the button from 185 to 199.
  TRect button{right - c - 1, by, right, by + c - 2};
  FillBarGradient(dc, button, toolbarColor_, true);
  button = {button.Left + 3, button.Top + 1, button.Right - 1, button.Bottom - 1};
  // An inactive window uses state 1 whatever the button's own state, so neither hot nor pressed
  // shows.
  DrawCloseButton(dc, button, f.Active == 0 ? 1 : AluminumCloseState(f.CloseButtonState), 2);
}

// Draws two rings, the dock's colour outside and the panel's inside, then a caption along the top
// or, when not horizontal, down the left side. From there on r is narrowed step by step: to the
// caption, then to what the button leaves, and finally to the text.
void TrpTBTAluminumTheme::DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect,
                                             const TrpTBTDockPanelDrawInfo& PanelInfo) {
  const TColor panel = PanelInfo.EffectiveColor;
  const bool horizontal = PanelInfo.CaptionHorizontal != 0;
  const Integer c = GetSystemMetrics(SM_CYSMCAPTION);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(toolbarColor_);
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  FrameRectColor(dc, r, dockColor_, true);
  FrameRectColor(dc, r, panel, false);
  SetAluminumCornerPixels(dc, r, dockColor_);
  if (PanelInfo.ShowCaption != 0) {
    if (horizontal) {
      r.Bottom = r.Top + c;
      DrawLineColor(dc, r.Left, r.Bottom, r.Right, r.Bottom, panel);
    } else {
      r.Right = r.Left + c;
      DrawLineColor(dc, r.Right, r.Top, r.Right, r.Bottom, panel);
    }
    TRect bar = r;
    InflateRect(&bar, -1, -1);
    FillBarGradient(dc, bar, toolbarColor_, horizontal);
    // The rounded corners are the two on the panel's outer edge: both top ones for a horizontal
    // caption, both left ones for a standing one.
    FrameRoundRect3D(dc, r, TrpTBTCornerRadii{2, horizontal ? 2 : 0, horizontal ? 0 : 2, 0},
                     AddToColor(toolbarColor_, 32), AddToColor(toolbarColor_, -64), dockColor_);
    InflateRect(&r, -1, -1);
    if ((PanelInfo.CloseButtonState & CDBS_VISIBLE) != 0) {
      // The button is cut from the right end, or from the bottom of a standing caption, and the
      // text keeps the rest. With r from 2 to 198 and c 17 the button takes 181 to 197, is drawn
      // from 182 to 196, and the text ends at 181 before its own inset.
      TRect button = horizontal ? TRect{r.Right - c, r.Top, r.Right - 1, r.Bottom}
                                : TRect{r.Left, r.Bottom - c + 1, r.Right, r.Bottom - 1};
      (horizontal ? r.Right : r.Bottom) = horizontal ? button.Left : button.Top;
      InflateRect(&button, -1, -1);
      DrawCloseButton(dc, button, AluminumCloseState(PanelInfo.CloseButtonState), 1);
    }
    if (horizontal) InflateRect(&r, -1, 0);
    else InflateRect(&r, 0, -1);
    PaintAluminumCaption(Canvas, PanelInfo.Caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS,
                      !horizontal);
  }
  // The canvas is handed back with a solid brush and a pen in the panel's colour.
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Pen()->SetColor(panel);
}

void TrpTBTAluminumTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) {
  HDC dc = Canvas->Handle();
  switch (Part) {
    case 0:
      // The gradient covers the top five rows and ends in the bar's colour, where the texture
      // takes over.
      FillRectGradient(dc, TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + 5}, AddToColor(statusBarColor_, -16),
                       statusBarColor_, true);
      DrawTexture(dc, nullptr, TRect{ARect.Left, ARect.Top + 5, ARect.Right, ARect.Bottom}, statusBarColor_,
                  textureAmplitude_);
      return;
    case 1:
    case 2: {
      // Part 1 has its separator three pixels inside the right edge, part 2 on the edge coordinate
      // itself.
      const Integer x = Part == 1 ? ARect.Right - 3 : ARect.Right;
      DrawLineColor(dc, x, ARect.Top + 4, x, ARect.Bottom - 3, separatorColor_);
      return;
    }
    case 3: break;
    default: return;
  }
  // The smaller side decides how far apart the grip's line pairs are, so that the grip fits a low
  // bar.
  const Integer e = MinInt(ARect.Width(), ARect.Height());
  const TColor light = AddToColorNearest(statusBarColor_, 64);
  Integer n = 2;
  for (int pair = 0; pair < 3; ++pair) {
    for (TColor c : {light, TColor(0x000000)}) {
      // Both offsets grow with n, so the lines run at 45 degrees around the lower right corner, a
      // light one and then a black one. For e of 13 or more n takes 2, 3, 6, 7, 10, 11; from 9 to
      // 12 it takes 2, 3, 5, 6, 8, 9; below that 2 to 7 without gaps.
      DrawLineColor(dc, ARect.Right - n - 2, ARect.Bottom - 2, ARect.Right - 1, ARect.Bottom - n - 3, c);
      ++n;
    }
    if (e >= 13) n += 2;
    else if (e >= 9) n += 1;
  }
}
