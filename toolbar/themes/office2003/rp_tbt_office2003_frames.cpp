// The Office 2003 theme's backgrounds and frames: view and dock backgrounds, docked toolbars with
// their rounded border, drag handle and close button, floating windows, dock panels and status bars.
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_gradients.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_parts.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {


bool HasToolbarGradient(DWORD ViewType) {
  // Needs bit 0x1000 together with 0x0001 or 0x0004, and no opaque flag. A type of 0x1001 or
  // 0x1004 passes, while 0x1000 or 0x0004 alone does not.
  return ((ViewType & 0x1001) == 0x1001 || (ViewType & 0x1004) == 0x1004) && (ViewType & TVT_OPAQUE) == 0;
}

// Whether the face colour's luminance lies outside Low..High, or the display is low-colour: the
// borders are dithered then.
bool UseDitheredBorders(Integer Low, Integer High) {
  const Integer face = Luminance(clBtnFace);
  // The limits themselves still count as inside: with 50 and 254, a luminance of 50 is drawn
  // normally and 49 is dithered.
  return ThemeManager().LowColorDisplay || face < Low || face > High;
}

void FillRectWithBrush(HDC DC, const TRect& R, HBRUSH Brush) { FillRect(DC, &R, Brush); }

// A drag-handle or grip dot: a light 2 x 2 square under a dark one, one pixel up and left.
void DrawGripDot(HDC DC, Integer X, Integer Y, TColor Dark, TColor Light) {
  // The squares share the pixel (X + 1, Y + 1). Light goes first so that the dark one keeps it;
  // together they cover 3 x 3 pixels.
  FillRectColor(DC, TRect{X + 1, Y + 1, X + 3, Y + 3}, Light);
  FillRectColor(DC, TRect{X, Y, X + 2, Y + 2}, Dark);
}

Integer CloseButtonItemState(Integer CloseButtonState) {
  // Pressed is tested first, so it wins when both flags are set.
  if ((CloseButtonState & CDBS_PRESSED) != 0) return isPushed;
  return (CloseButtonState & CDBS_HOT) != 0 ? isHot : isNormal;
}

}  // namespace

void TrpTBTOffice2003Theme::DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect,
                                               const TRect& ClipRect, TColor Color, bool Transparent,
                                               Integer ViewType) {
  if (Transparent) return;
  TRect r{};
  // Limits painting to the part that needs it; r comes back empty when the two rectangles do not
  // meet.
  IntersectRect(&r, &ARect, &ClipRect);
  HDC dc = Canvas->Handle();
  if (!HasToolbarGradient(DWORD(ViewType))) {
    FillRectColor(dc, r, Color);
    return;
  }
  // Without a dock rectangle the shape of the whole view decides, otherwise that of the clipped
  // part. A square counts as standing. A lying bar passes false, the same direction as the side
  // columns in DrawLyingToolbarBorder, so body and edges shade the same way.
  const bool lying = IsRectEmpty(&DockRect) != FALSE ? ARect.Right > ARect.Bottom : r.Width() > r.Height();
  TwoStageGradientFill(dc, r, c_.ToolbarColor1, c_.ToolbarColor2, !lying);
}

void TrpTBTOffice2003Theme::DrawDockBackground(TCanvas* Canvas, const TRect&, const TRect& ARect, Integer) {
  FillRectColor(Canvas->Handle(), ARect, c_.DockColor);
}

// Serves docked toolbars and dock panels; floating windows have their own version. The cross goes
// last, over the fill, and 8 x 7 must match the size of CloseCrossPattern.
void TrpTBTOffice2003Theme::DrawCloseSquare(HDC DC, TRect Square, Integer CloseButtonState) {
  const Integer state = CloseButtonItemState(CloseButtonState);
  FrameRectColor(DC, Square, c_.StateColors[size_t(state)].Frame, true);
  FillRectColor(DC, Square, c_.StateFills[size_t(state)].Fill1);
  DrawGlyphPattern(DC, Square, 8, 7, CloseCrossPattern, c_.StateColors[size_t(state)].Text);
}

// The shadow is drawn at x = Right and y = Bottom, one pixel outside R, so the caller must pass a
// rectangle already pulled in by one. For a toolbar of 0, 0, 200, 26, R is 1, 1, 199, 25 and the
// shadow lands on column 199 and row 25, the last ones of the toolbar.
void TrpTBTOffice2003Theme::DrawLyingToolbarBorder(HDC DC, const TRect& R) {
  const TColor c1 = c_.ToolbarColor1, c2 = c_.ToolbarColor2, shadow = c_.ToolbarShadowColor;
  const Integer l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  // The side columns are one pixel wide and shade downwards like the bar itself; they stop short
  // of the corners to leave them rounded.
  TwoStageGradientFill(DC, TRect{l, t + 1, l + 1, b - 1}, c1, c2, false);
  TwoStageGradientFill(DC, TRect{r - 1, t + 1, r, b - 1}, c1, c2, false);
  TwoStageGradientFill(DC, TRect{r, t + 1, r + 1, b - 1}, c2, shadow, false);
  DrawLineColor(DC, l + 2, t, r - 1, t, c1);
  DrawLineColor(DC, l + 1, b - 1, r - 1, b - 1, c2);
  DrawLineColor(DC, l + 2, b, r - 1, b, shadow);
  // Follows the edges because it overwrites some of their ends: (r, t + 1), for instance, is the
  // top pixel of the shadow column.
  for (const TPoint& p : {TPoint{l + 1, t}, TPoint{l, t + 1}, TPoint{r - 1, t}, TPoint{r, t + 1}})
    SetPixelColor(DC, p.X, p.Y, c_.ToolbarCornerColor);
  SetPixelColor(DC, r - 1, b - 1, shadow);
}

// The upright counterpart of DrawLyingToolbarBorder, with its shadow outside R in the same way.
// Here the colours run from left to right, so the top and bottom edges carry the gradient and the
// sides are plain lines.
void TrpTBTOffice2003Theme::DrawStandingToolbarBorder(HDC DC, const TRect& R) {
  const TColor c1 = c_.ToolbarColor1, c2 = c_.ToolbarColor2, shadow = c_.ToolbarShadowColor;
  const Integer l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  DrawLineColor(DC, l, t + 2, l, b - 1, c1);
  DrawLineColor(DC, r - 1, t + 1, r - 1, b - 1, c2);
  DrawLineColor(DC, r, t + 2, r, b - 1, shadow);
  TwoStageGradientFill(DC, TRect{l + 1, t, r - 1, t + 1}, c1, c2, true);
  TwoStageGradientFill(DC, TRect{l + 2, b - 1, r - 1, b}, c1, c2, true);
  TwoStageGradientFill(DC, TRect{l + 2, b, r - 1, b + 1}, c2, shadow, true);
  // Set after the edges for the same reason as in the lying border: (l + 1, t) is also the first
  // pixel of the top strip.
  for (const TPoint& p : {TPoint{l + 1, t}, TPoint{l, t + 1}, TPoint{l, b - 2}})
    SetPixelColor(DC, p.X, p.Y, c_.ToolbarCornerColor);
  SetPixelColor(DC, l + 1, b - 1, c2);
  SetPixelColor(DC, r - 1, b - 1, shadow);
}

// The border of a docked toolbar (not a menu bar) with BorderStyle 1: dithered on a low-colour
// display or an extreme face colour, else rounded and shadowed; R comes back inside it.
void TrpTBTOffice2003Theme::DrawToolbarBorder(HDC DC, TRect& R, const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  if (UseDitheredBorders(50, 254)) {
    // The four strips each leave out the corner pixels, so the dithered border is also slightly
    // rounded.
    HBRUSH dither = CreateDitherBrush(c_.ToolbarColor1, c_.StateColors[isDisabled].Text);
    FillRectWithBrush(DC, TRect{R.Left + 1, R.Top, R.Right - 1, R.Top + 1}, dither);
    FillRectWithBrush(DC, TRect{R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom}, dither);
    FillRectWithBrush(DC, TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, dither);
    FillRectWithBrush(DC, TRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, dither);
    // A new brush is made on each call, so it must be deleted once the last strip is filled, or
    // the GDI handle leaks.
    DeleteObject(dither);
    InflateRect(&R, -1, -1);
    FillRectColor(DC, R, c_.ToolbarColor1);
  } else {
    // Makes room for the shadow, which the two border methods draw one pixel beyond R.
    InflateRect(&R, -1, -1);
    if (ToolbarInfo.IsVertical == 0) DrawLyingToolbarBorder(DC, R);
    else DrawStandingToolbarBorder(DC, R);
  }
  // Only the left and top move in a second time. A toolbar of 0, 0, 200, 26 leaves here as 2, 2,
  // 199, 25.
  ++R.Left;
  ++R.Top;
}

// The drag handle's dots and close button; R comes back as the handle strip.
void TrpTBTOffice2003Theme::DrawDragHandle(HDC DC, TRect& R, const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const bool lying = ToolbarInfo.IsVertical == 0;
  // Kept as 0 or 1 because it also selects the row of DragHandleOffsets.
  const Integer close = (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0 ? 1 : 0;
  const Integer s = GetDragHandleSize(ToolbarInfo), style = ToolbarInfo.DragHandleStyle;
  // Cuts R down to the handle strip along the toolbar's length; g below is the narrower area, 3
  // pixels across, that holds the dots.
  if (lying) R.Right = R.Left + s;
  else R.Bottom = R.Top + s;
  if (style == dhDouble || style == dhSingle) {
    TRect g = R;
    const Integer offset = DragHandleOffsets[close][style];
    if (lying) {
      g.Left += offset;
      // The close button sits at the top of a lying handle and at the right end of a standing one,
      // so the dots give way at that end.
      if (close != 0) g.Top += s - 2;
      g.Right = g.Left + 3;
    } else {
      g.Top += offset;
      if (close != 0) g.Right -= s - 2;
      g.Bottom = g.Top + 3;
    }
    // Outside menu bars the gradient is laid again under the dots, starting one pixel further left
    // and up; in a menu bar the background stays and the dots move by one pixel instead.
    if (!IsMenuBarView(DWORD(ToolbarInfo.ViewType)))
      TwoStageGradientFill(DC, TRect{R.Left - 1, R.Top - 1, R.Right, R.Bottom}, c_.ToolbarColor1, c_.ToolbarColor2,
                           !lying);
    else OffsetRect(&g, 1, 1);
    // Dots come every 4 pixels, starting half a handle size in. With s = 8 and g from 3 to 24, y
    // starts at 7 and must stay below 18, which gives dots at 7, 11 and 15.
    if (lying)
      for (Integer y = g.Top + s / 2; y < g.Bottom - s / 2 - 2; y += 4)
        DrawGripDot(DC, g.Left, y, c_.DragHandleColor1, c_.DragHandleColor2);
    else
      for (Integer x = g.Left + s / 2; x < g.Right - s / 2 - 2; x += 4)
        DrawGripDot(DC, x, g.Top, c_.DragHandleColor1, c_.DragHandleColor2);
  }
  // The button does not depend on the handle style, so it is drawn even when there are no dots.
  if (close == 0) return;
  // The side of the square is the handle's thickness less one: a handle 14 wide gets a square of
  // 13.
  if (lying) DrawCloseSquare(DC, TRect{R.Left, R.Top, R.Right - 1, R.Top + (R.Right - 1 - R.Left)}, ToolbarInfo.CloseButtonState);
  else DrawCloseSquare(DC, TRect{R.Right - (R.Bottom - 1 - R.Top), R.Top, R.Right, R.Bottom - 1}, ToolbarInfo.CloseButtonState);
}

void TrpTBTOffice2003Theme::DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect,
                                             const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  // A menu bar gets no border even with BorderStyle 1; it is only pulled in by one pixel.
  if (ToolbarInfo.BorderStyle == 1 && !IsMenuBarView(DWORD(ToolbarInfo.ViewType))) DrawToolbarBorder(dc, r, ToolbarInfo);
  else InflateRect(&r, -1, -1);
  // A bordered toolbar of 0, 0, 200, 26 is now 3, 3, 198, 24; one without a border is 2, 2, 198,
  // 24. The handle is placed in what remains.
  InflateRect(&r, -1, -1);
  if (ToolbarInfo.AllowDrag != 0) DrawDragHandle(dc, r, ToolbarInfo);
}

void TrpTBTOffice2003Theme::DrawFloatingCloseButton(TCanvas* Canvas, const TrpTBTFloatingDrawInfo& FloatingInfo,
                                                    TColor Body) {
  HDC dc = Canvas->Handle();
  TRect x = GetFloatingCloseButtonRect(FloatingInfo, true);
  DrawLineColor(dc, x.Left - 1, x.Bottom, x.Right, x.Bottom, Body);
  // Lays the caption colour first, so that it shows through when the state has no fill of its own.
  FillRectColor(dc, x, c_.CaptionColor);
  // On an inactive window the button looks disabled, whether or not it is hot or pressed.
  const Integer state = FloatingInfo.Active == 0 ? isDisabled : CloseButtonItemState(FloatingInfo.CloseButtonState);
  FrameRectColor(dc, x, c_.StateColors[size_t(state)].Frame, true);
  TColor glyph = c_.CaptionTextColor;
  // The state's text colour is taken only if the fill call returns true; otherwise the cross
  // stands on the caption and keeps the caption's text colour.
  if (FillRectColor(dc, x, c_.StateFills[size_t(state)].Fill1)) glyph = c_.StateColors[size_t(state)].Text;
  const TCustomImageList* list = Office2003GlyphList();
  // The + 1 rounds the left edge up: a button from 0 to 20 with a glyph 9 wide gives 12 / 2 = 6,
  // not 5. The top edge rounds down.
  DrawGlyph(dc, (x.Left + x.Right - list->Width() + 1) / 2, (x.Top + x.Bottom - list->Height()) / 2, 0, glyph);
}

// The ring of BorderSize around the window in the border colour, its inner corners rounded off in
// the window's body colour.
void TrpTBTOffice2003Theme::DrawFloatingBorder(HDC DC, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo,
                                               TColor Body) {
  TRect in = ARect;
  InflateRect(&in, -FloatingInfo.BorderSize.X, -FloatingInfo.BorderSize.Y);
  const int saved = SaveDC(DC);
  // With the inside clipped away, filling the whole rectangle paints only the ring. The clip must
  // be undone before the outline and the caption are drawn.
  ExcludeClipRect(DC, in.Left, in.Top, in.Right, in.Bottom);
  FillRectColor(DC, ARect, c_.FloatingBorderColor);
  RestoreDC(DC, saved);
  const Integer l = in.Left, t = in.Top, r = in.Right, b = in.Bottom;
  // The path of a dock panel window runs straight to (r, b) and (l - 1, b), so only its top
  // corners are cut; the other windows have all four cut.
  if ((FloatingInfo.ViewType & Integer(TVT_DOCKPANEL)) != 0) {
    const TPoint ring[7] = {{l, t - 1}, {r - 1, t - 1}, {r, t}, {r, b}, {l - 1, b}, {l - 1, t}, {l, t - 1}};
    PolylineColor(DC, ring, 6, Body);
  } else {
    const TPoint ring[9] = {{l, t - 1}, {r - 1, t - 1}, {r, t},     {r, b - 1}, {r - 1, b},
                            {l, b},     {l - 1, b - 1}, {l - 1, t}, {l, t - 1}};
    PolylineColor(DC, ring, 8, Body);
  }
}

void TrpTBTOffice2003Theme::DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect,
                                              const TrpTBTFloatingDrawInfo& FloatingInfo) {
  // The caller must have set the canvas brush to the window's colour; the lines beside the caption
  // and the rounded corners are drawn in it.
  const TColor body = Canvas->Brush()->Color();
  HDC dc = Canvas->Handle();
  if ((FloatingInfo.RedrawParts & WRP_BORDER) != 0) DrawFloatingBorder(dc, ARect, FloatingInfo, body);
  // Without a caption there is no close button either.
  if (FloatingInfo.ShowCaption == 0) return;
  const bool close = (FloatingInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  if ((FloatingInfo.RedrawParts & WRP_CAPTION) != 0) {
    TRect k = GetFloatingCaptionRect(FloatingInfo, true, false);
    DrawLineColor(dc, k.Left, k.Bottom, k.Right, k.Bottom, body);
    // Leaves the button's area to DrawFloatingCloseButton when that part is being redrawn too.
    if (close && (FloatingInfo.RedrawParts & WRP_CLOSEBTN) != 0) k.Right -= GetSystemMetrics(SM_CYSMCAPTION) - 1;
    FillRectColor(dc, k, c_.CaptionColor);
    InflateRect(&k, -2, 0);
    DrawSmallCaption(Canvas, FloatingInfo.Caption, k, c_.CaptionTextColor, false);
  }
  // Not tied to WRP_CLOSEBTN: when only the caption is redrawn, the fill above has just covered
  // the button's area.
  if (close) DrawFloatingCloseButton(Canvas, FloatingInfo, body);
}

void TrpTBTOffice2003Theme::DrawPanelCaption(TCanvas* Canvas, const TRect& ARect,
                                             const TrpTBTDockPanelDrawInfo& PanelInfo) {
  HDC dc = Canvas->Handle();
  const bool horizontal = PanelInfo.CaptionHorizontal != 0;
  // Serves as the bar's thickness and also as the side of the close button square.
  const Integer size = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  TRect bar = ARect;
  InflateRect(&bar, -PanelInfo.BorderSize.X, -PanelInfo.BorderSize.Y);
  if (horizontal) {
    bar.Bottom = bar.Top + size;
    // This line lies just past the bar and separates it from the panel's content in the panel's
    // own colour.
    DrawLineColor(dc, bar.Left, bar.Bottom, bar.Right, bar.Bottom, PanelInfo.EffectiveColor);
  } else {
    bar.Right = bar.Left + size;
    DrawLineColor(dc, bar.Right, bar.Top, bar.Right, bar.Bottom, PanelInfo.EffectiveColor);
  }
  VerticalGradientFill(dc, bar, c_.ToolbarColor1, c_.ToolbarColor2);
  TRect text = bar;
  if ((PanelInfo.CloseButtonState & CDBS_VISIBLE) != 0) {
    TRect square = bar;
    // One assignment sets where the square starts and where the text ends. With a bar from 2 to
    // 202 and a size of 17, both become 185.
    if (horizontal) square.Left = text.Right = bar.Right - size;
    else square.Top = text.Bottom = bar.Bottom - size;
    DrawCloseSquare(dc, square, PanelInfo.CloseButtonState);
  }
  if (horizontal) InflateRect(&text, -4, 0);
  else InflateRect(&text, 0, -4);
  DrawSmallCaption(Canvas, PanelInfo.Caption, text, clCaptionText, !horizontal);
}

void TrpTBTOffice2003Theme::DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect,
                                               const TrpTBTDockPanelDrawInfo& PanelInfo) {
  HDC dc = Canvas->Handle();
  const TColor p = PanelInfo.EffectiveColor;
  TRect r = ARect;
  // Works on r as it is at the time of the call, so it must run before r is pulled in. It sets the
  // two corners at the caption's side: both top ones, or both left ones for an upright caption.
  const auto setCorners = [&](TColor C) {
    SetPixelColor(dc, r.Left, r.Top, C);
    if (PanelInfo.CaptionHorizontal != 0) SetPixelColor(dc, r.Right - 1, r.Top, C);
    else SetPixelColor(dc, r.Left, r.Bottom - 1, C);
  };
  if (UseDitheredBorders(64, 250)) {
    FrameRectColor(dc, r, p, true);
    // The second dither colour must stand out from the face colour: white on a very dark face, the
    // button shadow otherwise.
    HBRUSH dither = CreateDitherBrush(p, Luminance(clBtnFace) < 64 ? clWhite : clBtnShadow);
    FrameRect(dc, &r, dither);
    DeleteObject(dither);
    setCorners(p);
    InflateRect(&r, -1, -1);
    FrameRectColor(dc, r, p, false);
  } else {
    FrameRectColor(dc, r, c_.ToolbarColor2, true);
    FrameRectColor(dc, r, p, false);
    setCorners(c_.ToolbarColor2);
  }
  // Passes ARect, not r, because DrawPanelCaption takes off the border size itself.
  if (PanelInfo.ShowCaption != 0) DrawPanelCaption(Canvas, ARect, PanelInfo);
}

void TrpTBTOffice2003Theme::DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  switch (Part) {
    case 0: TwoStageGradientFill(dc, r, c_.ToolbarColor1, c_.ToolbarColor2, false); return;
    // A pane of this kind leaves a gap of 2 pixels at its right and is then framed like part 2.
    case 1: r.Right -= 2; [[fallthrough]];
    case 2: FrameRectColor(dc, r, c_.StatusPaneColor, false); return;
    case 3: {
      const Integer x = r.Right - 1, y = r.Bottom - 1;
      // Six dots form a triangle in the bottom right corner, with three in the lowest row. Each is
      // 3 pixels wide and they stand 4 apart, so one pixel stays free between them. With Right =
      // 100 they start at 96, 92 and 88, and column 99 stays empty.
      for (const TPoint& p : {TPoint{x, y}, TPoint{x, y - 4}, TPoint{x, y - 8}, TPoint{x - 4, y}, TPoint{x - 4, y - 4},
                              TPoint{x - 8, y}})
        DrawGripDot(dc, p.X - 3, p.Y - 3, c_.DragHandleColor1, c_.DragHandleColor2);
      return;
    }
    default: return;
  }
}
