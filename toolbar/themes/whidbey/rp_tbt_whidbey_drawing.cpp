// The Whidbey theme's painting.  Its gradients run from the first colour named at the top or left
// to the second at the bottom or right (GradFill takes them the other way round).
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_grad_fill.h"
#include "toolbar/support/rp_tb_image_effects.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/themes/whidbey/rp_tbt_whidbey_theme.h"

namespace {

// DT_VCENTER works only together with DT_SINGLELINE. DT_HIDEPREFIX swallows an ampersand in the
// caption without underlining the letter after it.
constexpr UINT kWhidbeyCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_HIDEPREFIX;

const TrpTBTWhidbeyGradients& G() { return WhidbeyGradients(); }

void WhidbeyGradient(TCanvas* Canvas, const TRect& R, TColor Start, TColor End, bool Vertical) {
  GradFill(Canvas, R, End, Start, Vertical);
}

// Theme colours may be system constants such as clBtnFace, which SetPixelV cannot take, so each
// one is resolved to RGB here.
void WhidbeyPixel(HDC DC, Integer X, Integer Y, TColor C) { SetPixelV(DC, X, Y, ColorToRGB(C)); }

// Both bits of a mask must be present: 0x1005 passes, while 0x1000 alone satisfies neither mask.
bool IsWhidbeyToolbarView(Integer ViewType) {
  return (ViewType & 0x1001) == 0x1001 || ViewType == TVT_TOOLBAR || (ViewType & 0x1004) == 0x1004;
}

// The seven shades of a drag-handle dot, from its dark corner to its light one.
struct WhidbeyDotColors {
  // The d fields mix the grip base with the shadow colour and the h fields mix it with the
  // highlight; the number is the weight handed to MixColorsNearest.
  TColor d64, d48, d32, d16, h128, h96, h72;
};

// Reads the shared gradient record at the moment of painting, so a handle drawn after a colour
// refresh gets the new shades. It runs once per handle, not once per dot.
WhidbeyDotColors MakeWhidbeyDotColors() {
  const TColor base = G().GripBaseColor, shadow = G().GripShadowColor, light = G().GripHighlightColor;
  return {MixColorsNearest(base, shadow, 64), MixColorsNearest(base, shadow, 48),  MixColorsNearest(base, shadow, 32),
          MixColorsNearest(base, shadow, 16), MixColorsNearest(base, light, 128), MixColorsNearest(base, light, 96),
          MixColorsNearest(base, light, 72)};
}

// X, Y is the top left of a 3 by 3 square. Its top right and bottom left pixels are not painted,
// so the toolbar gradient shows through there and the dot looks round.
void DrawWhidbeyDot(HDC DC, Integer X, Integer Y, const WhidbeyDotColors& c) {
  WhidbeyPixel(DC, X, Y, c.d64);
  WhidbeyPixel(DC, X, Y + 1, c.d32);
  WhidbeyPixel(DC, X + 1, Y, c.d48);
  WhidbeyPixel(DC, X + 1, Y + 1, c.d16);
  WhidbeyPixel(DC, X + 1, Y + 2, c.h72);
  WhidbeyPixel(DC, X + 2, Y + 2, c.h128);
  WhidbeyPixel(DC, X + 2, Y + 1, c.h96);
}

// Dots every 4 pixels down a lying toolbar's handle strip, or across a standing one's.
void DrawWhidbeyDragHandle(HDC DC, const TRect& Strip, const TrpTBTToolbarDrawInfo& Info, Integer S) {
  if (Info.DragHandleStyle == dhNone) return;
  const bool vertical = Info.IsVertical != 0, close = (Info.CloseButtonState & CDBS_VISIBLE) != 0,
             twin = Info.DragHandleStyle == dhDouble;
  const WhidbeyDotColors colors = MakeWhidbeyDotColors();
  TRect g = Strip;
  // The second row of dots stands 4 pixels from the first, so moving the pair back by 2 centres it
  // on the place a single row would take.
  if (twin) OffsetRect(&g, vertical ? 0 : -2, vertical ? -2 : 0);
  if (!vertical) {
    g.Top += 4, g.Bottom -= 2, g.Left += 1;
    // Keeps the first S - 2 pixels of the strip free of dots, because DrawToolbarFrame paints the
    // close button there afterwards. On a standing toolbar the room is kept at the right end
    // instead.
    if (close) g.Top += S - 2, g.Left += 4, g.Right -= 4;
    // The limit of Bottom - 3 keeps all three rows of a dot inside the strip. With a strip from 0
    // to 26 and no close button, g runs from 4 to 24 and dots start at 4, 8, 12, 16 and 20, the
    // last one ending at row 22.
    for (Integer y = g.Top; y < g.Bottom - 3; y += 4) {
      DrawWhidbeyDot(DC, g.Left, y, colors);
      if (twin) DrawWhidbeyDot(DC, g.Left + 4, y, colors);
    }
    return;
  }
  g.Left += 4, g.Right -= 2, g.Top += 1;
  if (close) g.Right -= S - 2, g.Top += 4, g.Bottom -= 4;
  for (Integer x = g.Left; x < g.Right - 3; x += 4) {
    DrawWhidbeyDot(DC, x, g.Top, colors);
    if (twin) DrawWhidbeyDot(DC, x, g.Top + 4, colors);
  }
}

constexpr TColor kS = clBtnShadow, kH = clBtnHighlight, kF = clBtnFace;
// These arrays need static storage, since GripSequences hands out spans that point into them. They
// hold system colour constants, so a colour refresh has nothing to recompute here.
constexpr TColor kWhidbeyGrip0[] = {kS, kH, kS, kH, kS, kH};
constexpr TColor kWhidbeyGrip1[] = {kF, kS, kH, kF, kS, kH, kF, kS, kH};
constexpr TColor kWhidbeyGrip2[] = {kS, kS, kH, kS, kS, kH, kS, kS, kH};
constexpr TColor kWhidbeyGrip3[] = {kS, kS, kH, kF, kS, kS, kS, kH, kF, kS, kS, kS, kH};

}  // namespace

// Paints only where ARect and ClipRect meet, and nothing at all when Transparent is set.
// Toolbar-like views get the light-to-dark gradient; the others get a plain fill or the dock's
// gradient.
void TrpTBTWhidbeyTheme::DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect,
                                            const TRect& ClipRect, TColor Color, bool Transparent, Integer ViewType) {
  if (Transparent) return;
  TRect r{};
  IntersectRect(&r, &ARect, &ClipRect);
  // TVT_OPAQUE turns the gradient off for views matching 0x1001, but has no effect on those
  // matching 0x1004.
  const bool gradient = ((ViewType & 0x1001) == 0x1001 && (ViewType & TVT_OPAQUE) == 0) || (ViewType & 0x1004) == 0x1004;
  if (!gradient) {
    // A view that covers its whole dock rectangle takes the caller's Color; any other continues
    // the left-to-right gradient that DrawDockBackground paints.
    if (DockRect == ARect) FillRectColor(Canvas->Handle(), r, Color);
    else WhidbeyGradient(Canvas, r, clBtnFace, G().GradientLight, false);
    return;
  }
  // An all-zero DockRect means the view is not docked. The direction then comes from ARect and not
  // from the clipped rectangle, so a narrow clip cannot turn the gradient round.
  const bool undocked = DockRect == TRect{0, 0, 0, 0};
  const bool lying = undocked ? ARect.Right > ARect.Bottom : r.Width() > r.Height();
  // Growing by one pixel at both ends along the gradient puts its two extreme colours just outside
  // the view: rows 0 to 24 are painted as part of a run from -1 to 25.
  if (lying) InflateRect(&r, 0, 1);
  else InflateRect(&r, 1, 0);
  WhidbeyGradient(Canvas, r, G().GradientLight, G().GradientDark, lying);
}

// The gradient runs left to right whichever side the dock is on, as neither the client rectangle
// nor the position is used.
void TrpTBTWhidbeyTheme::DrawDockBackground(TCanvas* Canvas, const TRect&, const TRect& ARect, Integer) {
  WhidbeyGradient(Canvas, ARect, clBtnFace, G().GradientLight, false);
}

void TrpTBTWhidbeyTheme::DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TRect r = ARect;
  // Colour index 2 is the frame and 0 the fill, the same numbering DrawEditFrame uses. The face
  // comes before the arrow, which it would otherwise cover.
  DrawFlatButtonFace(Canvas->Handle(), r, ItemInfo, TColor(RGB(255, 0, 0)), GetStateColor(ItemInfo, 2),
                     GetStateColor(ItemInfo, 0));
  if (ItemInfo.ComboPart == 3) DrawDropDownArrow(Canvas, r, ItemInfo);
}

// The fill needs an enabled item under the mouse, while the frame is drawn in every state.
// DrawMenuItemFrame relies on this for its highlighted row.
void TrpTBTWhidbeyTheme::DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  if (ItemInfo.Enabled != 0 && ItemInfo.HoverKind != 0) FillRectColor(dc, r, GetItemColor(ItemInfo, 0));
  FrameRectColor(dc, r, GetItemColor(ItemInfo, 2), true);
}





void TrpTBTWhidbeyTheme::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       TCustomImageList* ImageList, Integer ImageIndex) {
  // The test is on the colour behind the image, not on the image itself; below 80 the image is
  // treated as standing on a dark ground and gets a different effect, disabled or not.
  const bool dark = Luminance(GetItemImageBackColor(ItemInfo)) < 80;
  if (ItemInfo.Enabled == 0) {
    if (dark) DrawImageDarkMask(Canvas, ARect, ImageList, ImageIndex, clBtnShadow);
    else DrawImageShaded(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  const bool active = ItemInfo.Checked != 0 || ItemInfo.Pushed != 0 || ItemInfo.HoverKind != 0;
  const TrpTBTThemeManager& m = ThemeManager();
  // The tinted drawing is kept for idle items on a light ground. A white button face or a
  // low-colour display, both read from the theme manager, also calls for the high-contrast one.
  if (active || dark || m.WhiteButtonFace || m.LowColorDisplay)
    DrawImageHighContrast(Canvas, ARect, ImageList, ImageIndex, dark);
  else
    DrawImageTinted(Canvas, ARect, ImageList, ImageIndex, clWindow, 255);
}

void TrpTBTWhidbeyTheme::DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                      const TrpTBTEditDrawInfo& EditInfo) {
  HDC dc = Canvas->Handle();
  const bool hot = ItemInfo.HoverKind != 0, opaque = IsOpaqueToolbar(ItemInfo.ViewType);
  const TColor edge = Blend(G().GradientDark, G().GradientLight, 90);
  TRect r = ARect;
  if (hot) FrameRectColor(dc, r, c_.ItemStateColors[4].Frame, true);
  const Integer w = GetIntMetric(EditFrameWidth);
  InflateRect(&r, -w, -w);
  if (ItemInfo.Enabled == 0 && !opaque) FrameRectColor(dc, r, c_.ItemStateColors[1].Text, true);
  // The field reaches 2 pixels into the button's room: a button 13 wide moves the right edge in by
  // 11. The button must therefore be painted last.
  if (EditInfo.RightButtonWidth > 0) r.Right -= EditInfo.RightButtonWidth - 2;
  if (ItemInfo.Enabled != 0) {
    // When hot, the frame has the same clWindow as the fill, so r need not shrink first; otherwise
    // the frame line has to survive the fill that follows.
    FrameRectColor(dc, r, hot ? clWindow : opaque ? edge : clWindow, !hot);
    FillRectColor(dc, r, clWindow);
    // Off a toolbar, an item whose state has no frame colour would leave the field without an
    // outline, so a line is drawn one pixel inside ARect.
    if ((ItemInfo.ViewType & TVT_TOOLBAR) == 0 && GetItemColor(ItemInfo, 2) == clNone) {
      TRect inner = ARect;
      InflateRect(&inner, -1, -1);
      FrameRectColor(dc, inner, edge, false);
    }
  }
  DrawEditRightButton(Canvas, ARect, ItemInfo, EditInfo);
}

// R is the method's own copy: it may grow for a hot or pressed face and then moves in behind the
// frame line, and the caller uses the answered rectangle to centre the arrow.
TRect TrpTBTWhidbeyTheme::DrawEditButtonPart(TCanvas* Canvas, TRect R, const TrpTBTItemDrawInfo& Info, Integer State,
                                             bool Pressed, bool LowerHalf) {
  HDC dc = Canvas->Handle();
  const bool hot = (State & EBDS_HOT) != 0, enabled = (State & EBDS_DISABLED) == 0;
  const bool opaque = IsOpaqueToolbar(Info.ViewType), toolbar = (Info.ViewType & TVT_TOOLBAR) != 0;
  const TColor edge = Blend(G().GradientDark, G().GradientLight, 90);
  // Hot and pressed share the highlight frame of state 4. At rest, the soft edge colour serves
  // opaque toolbars and places off a toolbar, and the window colour serves the gradient toolbars.
  const TColor q = hot || Pressed ? c_.ItemStateColors[4].Frame : opaque || !toolbar ? edge : clWindow;
  if (enabled && (Pressed || hot)) {
    InflateRect(&R, 1, 1);
    if (LowerHalf) ++R.Top;   // the halves' grown buttons share no line
    DrawButton(Canvas, R, Info);
  }
  if (opaque && !hot && !Pressed) FillRectColor(dc, R, c_.ToolbarColor);
  FrameRectColor(dc, R, q, true);
  return R;
}

void TrpTBTWhidbeyTheme::DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        const TrpTBTEditButtonDrawInfo& ButtonInfo) {
  const Integer state = ButtonInfo.ButtonState;
  TRect r = ARect;
  // Leaves one column free between the field and the button.
  ++r.Left;
  if (ButtonInfo.ButtonKind == EBK_DROPDOWN) {
    const TRect arrow = DrawEditButtonPart(Canvas, r, ItemInfo, state, (state & EBDS_PRESSED) != 0, false);
    DrawDropDownArrow(Canvas, arrow, ItemInfo);
    return;
  }
  // A kind that is neither drop-down nor spin paints nothing.
  if (ButtonInfo.ButtonKind != EBK_SPIN) return;
  HDC dc = Canvas->Handle();
  const TColor c = GetItemColor(ItemInfo, 1);
  // The two roundings give halves of equal height. From 0 to 20 they are 0 to 10 and 10 to 20;
  // from 0 to 21 they are 0 to 11 and 10 to 21, sharing row 10.
  TRect upper{r.Left, r.Top, r.Right, (r.Top + r.Bottom + 1) / 2};
  TRect lower{r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom};
  // Each half takes Pushed from its own bit; the drop-down button keeps the item's state.
  TrpTBTItemDrawInfo half = ItemInfo;
  half.Pushed = (state & EBDS_PRESSED) != 0 ? 1 : 0;
  DrawEditButtonPart(Canvas, upper, half, state, half.Pushed != 0, false);
  half.Pushed = (state & EBSS_DOWN) != 0 ? 1 : 0;
  DrawEditButtonPart(Canvas, lower, half, state, half.Pushed != 0, true);
  // The arrows sit at equal distances from the outer edges: for a height of 20 they are at rows 4
  // and 15, each with 4 rows beyond it. They come after both halves, since a hot half's face is
  // grown by a pixel and could cover them.
  const Integer x = (r.Left + r.Right) / 2, yu = (upper.Top + upper.Bottom - 1) / 2, yl = (lower.Top + lower.Bottom) / 2;
  DrawFlatSpinArrows(dc, x, yu, yl, c);
}

void TrpTBTWhidbeyTheme::DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                          Integer ButtonKind) {
  DrawButton(Canvas, ARect, ItemInfo);
  DrawWindowGlyph(Canvas, ARect, ItemInfo, ButtonKind, 0);
}

void TrpTBTWhidbeyTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TRect r = ARect;
  // With both bits of 0x2004 set there is no image column and the frame takes the full width.
  // Otherwise the column's gradient goes first, so that the highlight covers it, and the frame
  // stays one pixel clear of each side.
  if ((ItemInfo.ViewType & 0x2004) != 0x2004) {
    WhidbeyGradient(Canvas, FlatMenuImageColumn(ARect, ItemInfo), G().GradientLight, G().GradientDark, false);
    r = TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom};
  }
  DrawEditFrame(Canvas, r, ItemInfo);
}


void TrpTBTWhidbeyTheme::DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) {
  DrawFlatPopupFrame(Canvas->Handle(), ARect, PopupInfo.OpenerRect, c_.PopupFrameColor, c_.PopupColor, c_.PopupColor,
                     olOneBeyond);
}

void TrpTBTWhidbeyTheme::DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       bool Horizontal, bool) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  if (Horizontal && HasFlatMenuImageColumn(ItemInfo)) {
    WhidbeyGradient(Canvas, FlatMenuImageColumn(r, ItemInfo), G().GradientLight, G().GradientDark, false);
    // Starts the line past the image column: with a PopupMargin of 20 it moves 29 pixels to the
    // right.
    r.Left += ItemInfo.PopupMargin + 9;
  }
  // A disabled separator still has its image column painted above, so the column runs unbroken
  // down the menu, but it shows no line.
  if (ItemInfo.Enabled == 0) return;
  if (!Horizontal) {
    // Right is halved without regard to Left, so x is the middle when the rectangle starts at 0.
    // For 0 to 6 the dark line is at 2 and the light one at 3, one pixel lower, which gives the
    // engraved look.
    const Integer x = r.Right / 2;
    DrawLineColor(dc, x, r.Top + 4, x, r.Bottom - 2, clBtnHighlight);
    DrawLineColor(dc, x - 1, r.Top + 3, x - 1, r.Bottom - 3, c_.SeparatorColor);
    return;
  }
  const Integer y = r.Bottom / 2;
  if ((ItemInfo.ViewType & TVT_TOOLBAR) != 0) {
    DrawLineColor(dc, r.Left + 4, y, r.Right - 2, y, clBtnHighlight);
    DrawLineColor(dc, r.Left + 3, y - 1, r.Right - 3, y - 1, c_.SeparatorColor);
  } else {
    // Menus get one flat line with no highlight beside it.
    DrawLineColor(dc, r.Left + 1, y, r.Right - 1, y, c_.MenuSeparatorColor);
  }
}


// Draws the edge lines first and the single corner pixels after them, blending the corners towards
// the gradient so that they look rounded.
void TrpTBTWhidbeyTheme::DrawDockedToolbarBorder(TCanvas* Canvas, const TRect& R, bool Vertical) {
  HDC dc = Canvas->Handle();
  const TColor dark = G().GradientDark, light = G().GradientLight, edge = G().ToolbarEdgeColor;
  DrawLineColor(dc, R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom - 1, edge);
  if (Vertical) {
    DrawLineColor(dc, R.Right - 1, R.Top + 1, R.Right - 1, R.Bottom - 1, edge);
    for (Integer y : {R.Top, R.Bottom - 2, R.Bottom - 1}) WhidbeyPixel(dc, R.Left, y, dark);
    return;
  }
  // This one-pixel column includes the bottom right corner, which a later pixel resets to the dark
  // end; the pixels must therefore follow it.
  WhidbeyGradient(Canvas, TRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom}, Blend(dark, light, 50), edge, true);
  WhidbeyPixel(dc, R.Left, R.Top, Blend(dark, light, 60));
  WhidbeyPixel(dc, R.Left, R.Bottom - 1, dark);
  WhidbeyPixel(dc, R.Left, R.Bottom - 2, Blend(dark, edge, 50));
  WhidbeyPixel(dc, R.Right - 2, R.Top, Blend(dark, light, 25));
  WhidbeyPixel(dc, R.Right - 1, R.Bottom - 1, dark);
  WhidbeyPixel(dc, R.Right - 2, R.Bottom - 2, Blend(dark, edge, 50));
}

void TrpTBTWhidbeyTheme::DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect,
                                          const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const TrpTBTToolbarDrawInfo& t = ToolbarInfo;
  const bool vertical = t.IsVertical != 0;
  TRect r = ARect;
  if (IsWhidbeyToolbarView(t.ViewType)) {
    WhidbeyGradient(Canvas, r, G().GradientLight, G().GradientDark, !vertical);
    // A toolbar view with any other border style ends here, with the gradient but without border,
    // drag handle or close button. Views of other kinds skip this test and may still get a handle.
    if (t.BorderStyle != 1) return;
    DrawDockedToolbarBorder(Canvas, r, vertical);
  } else {
    WhidbeyGradient(Canvas, r, clBtnFace, G().GradientLight, false);
  }
  InflateRect(&r, -2, -2);
  if (t.AllowDrag == 0) return;
  const Integer s = GetDragHandleSize(t);
  // Cuts the strip from the start of the frame, s pixels long: the top of a standing toolbar, the
  // left of a lying one.
  if (vertical) r.Bottom = r.Top + s;
  else r.Right = r.Left + s;
  HDC dc = Canvas->Handle();
  DrawWhidbeyDragHandle(dc, r, t, s);
  if ((t.CloseButtonState & CDBS_VISIBLE) == 0) return;
  DrawStateCloseButton(dc, FlatToolbarCloseSquare(r, vertical), t.CloseButtonState, true);
}

void TrpTBTWhidbeyTheme::DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect,
                                           const TrpTBTFloatingDrawInfo& FloatingInfo) {
  const size_t a = FloatingInfo.Active != 0 ? 0 : 1;
  // Border and caption are picked by different bits. A view with neither TVT_DOCKPANEL nor
  // TVT_TOOLBAR takes the toolbar's border from row 0 but the dock panel's caption from row 1.
  const TColor border = c_.FloatingColors[(FloatingInfo.ViewType & TVT_DOCKPANEL) != 0 ? 1 : 0][a].Border;
  const TrpTBTFloatingColors& caption = c_.FloatingColors[(FloatingInfo.ViewType & TVT_TOOLBAR) != 0 ? 0 : 1][a];
  DrawFlatFloatingFrame(Canvas, ARect, FloatingInfo, border, caption, kWhidbeyCaptionFormat, c_.ItemStateColors,
                        Glyphs());
}

void TrpTBTWhidbeyTheme::DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect,
                                            const TrpTBTDockPanelDrawInfo& PanelInfo) {
  HDC dc = Canvas->Handle();
  const bool across = PanelInfo.CaptionHorizontal != 0;
  // The inner ring uses the colour the caller left in the canvas brush, so the brush is part of
  // this method's input.
  const TColor b = Canvas->Brush()->Color();
  TRect r = ARect;
  FrameRectColor(dc, r, clBtnFace, true);
  const TRect ring = r;
  FrameRectColor(dc, r, b, true);
  // Puts the outer colour back on two corners of the inner ring, at both ends of the side that
  // carries the caption, so that side looks rounded: top left and top right for a caption across,
  // top left and bottom left for one down the side.
  WhidbeyPixel(dc, ring.Left, ring.Top, clBtnFace);
  if (across) WhidbeyPixel(dc, ring.Right - 1, ring.Top, clBtnFace);
  else WhidbeyPixel(dc, ring.Left, ring.Bottom - 1, clBtnFace);
  const Integer cap = GetSystemMetrics(SM_CYSMCAPTION);
  TRect bar{ARect.Left + PanelInfo.BorderSize.X, ARect.Top + PanelInfo.BorderSize.Y,
            ARect.Right - PanelInfo.BorderSize.X, ARect.Bottom - PanelInfo.BorderSize.Y};
  // The caption bar takes the small caption height from the top, or the same measure as its width
  // from the left; its gradient runs along a lying bar from left to right and down a standing one.
  if (across) bar.Bottom = bar.Top + cap;
  else bar.Right = bar.Left + cap;
  WhidbeyGradient(Canvas, bar, clBtnFace, G().GradientLight, !across);
  DrawPanelCaptionBar(Canvas, bar, PanelInfo, cap, true, kWhidbeyCaptionFormat, clBtnText);
}


// The horizontal pattern's top is 4 in the button's own coordinates, whatever ARect's top.
TRect TrpTBTWhidbeyTheme::ChevronGlyphRect(const TRect& ARect, bool Vertical) const {
  // Bounds takes a corner and a size. For an area ending at 20, the standing glyph covers columns
  // 11 to 15.
  return Vertical ? Bounds(ARect.Right - 9, ARect.Top + 2, 5, 8) : Bounds(ARect.Left + 2, 4, 8, 5);
}

std::array<std::span<const TColor>, 4> TrpTBTWhidbeyTheme::GripSequences() const {
  return {kWhidbeyGrip0, kWhidbeyGrip1, kWhidbeyGrip2, kWhidbeyGrip3};
}
