// The Office XP theme's painting.
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_image_effects.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"
#include "toolbar/themes/officexp/rp_tbt_officexp_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace {

// DT_END_ELLIPSIS shortens a caption that is too wide, and DT_NOPREFIX keeps an ampersand as a
// plain character instead of turning it into an underline.
constexpr UINT kOfficeXPCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
// Grip offsets from the handle strip's start by [close button shown][dhDouble, dhNone, dhSingle].
constexpr Integer kOfficeXPDragHandleOffsets[2][3] = {{2, 0, 1}, {5, 0, 5}};

constexpr TColor kXS = clBtnShadow, kXH = clBtnHighlight, kXF = clBtnFace;
// Each table runs through its pattern three times. The patterns are 2, 3, 3 and 4 colours long,
// which gives 6, 9, 9 and 12 entries.
constexpr TColor kOfficeXPGrip0[] = {kXS, kXH, kXS, kXH, kXS, kXH};
constexpr TColor kOfficeXPGrip1[] = {kXF, kXS, kXH, kXF, kXS, kXH, kXF, kXS, kXH};
constexpr TColor kOfficeXPGrip2[] = {kXS, kXS, kXH, kXS, kXS, kXH, kXS, kXS, kXH};
constexpr TColor kOfficeXPGrip3[] = {kXF, kXS, kXS, kXH, kXF, kXS, kXS, kXH, kXF, kXS, kXS, kXH};

// SetPixelV takes a plain RGB value, so a system colour such as clBtnFace has to be resolved by
// ColorToRGB first.
void OfficeXPPixel(HDC DC, Integer X, Integer Y, TColor C) { SetPixelV(DC, X, Y, ColorToRGB(C)); }

// Frames R with a brush (not shrinking it).
void FrameWithBrush(HDC DC, const TRect& R, HBRUSH Brush) { FrameRect(DC, &R, Brush); }

// A toolbar whose border is drawn in full colour: a polygon with cut corners over ARect in the
// toolbar's brush.
void DrawRoundedToolbarBorder(TCanvas* Canvas, const TRect& ARect) {
  // Right and Bottom lie outside the rectangle, hence the minus 1. For ARect 0,0,100,26 the last
  // column is 99 and the last row 25, and the outline starts (1,0), (98,0), (99,1), (99,24).
  const Integer l = ARect.Left, t = ARect.Top, r = ARect.Right - 1, b = ARect.Bottom - 1;
  const TPoint p[8] = {{l + 1, t}, {r - 1, t}, {r, t + 1}, {r, b - 1}, {r - 1, b}, {l + 1, b}, {l, b - 1}, {l, t + 1}};
  const TColor c = Canvas->Brush()->Color();
  // The outline takes the brush's own colour, so border and body match. With a bsClear brush the
  // fill is passed as clNone and only the outline has a colour.
  PolygonColor(Canvas->Handle(), p, 7, c, Canvas->Brush()->Style() == bsClear ? clNone : c);
}

// The four one-pixel edges of ARect (corners left out) in a checker of two colours; the inside in Inner.
void DrawDitheredToolbarBorder(HDC DC, const TRect& ARect, TColor Back, TColor Fore, TColor Inner) {
  const TRect& a = ARect;
  HBRUSH brush = CreateDitherBrush(Back, Fore);
  // For ARect 0,0,100,26 the top edge is 1,0,99,1 and the left edge 0,1,1,25. The corner pixels
  // keep what was there before, which makes the border look rounded.
  for (const TRect& edge : {TRect{a.Left + 1, a.Top, a.Right - 1, a.Top + 1}, {a.Left + 1, a.Bottom - 1, a.Right - 1, a.Bottom},
                            {a.Left, a.Top + 1, a.Left + 1, a.Bottom - 1}, {a.Right - 1, a.Top + 1, a.Right, a.Bottom - 1}})
    FillRect(DC, &edge, brush);
  // The brush was created for this call, so it is deleted after the last edge; otherwise each
  // repaint would leak a GDI handle.
  DeleteObject(brush);
  FillRectColor(DC, TRect{a.Left + 1, a.Top + 1, a.Right - 1, a.Bottom - 1}, Inner);
}

}  // namespace

void TrpTBTOfficeXPTheme::DrawViewBackground(TCanvas* Canvas, const TRect&, const TRect& ARect, const TRect& ClipRect,
                                             TColor Color, bool Transparent, Integer) {
  if (Transparent) return;
  TRect r{};
  // With no overlap IntersectRect leaves r empty, and the fill then has no area to cover.
  IntersectRect(&r, &ARect, &ClipRect);
  FillRectColor(Canvas->Handle(), r, Color);
}

void TrpTBTOfficeXPTheme::DrawDockBackground(TCanvas*, const TRect&, const TRect&, Integer) {}

void TrpTBTOfficeXPTheme::DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TRect r = ARect;
  // Part 2 of the state colours is the frame, part 0 the fill and part 1 the text, the same
  // numbering as in GetItemColor.
  DrawFlatButtonFace(Canvas->Handle(), r, ItemInfo, MixColorsNearest(clBtnShadow, clBtnFace, 100),
                     GetStateColor(ItemInfo, 2), GetStateColor(ItemInfo, 0));
  if (ItemInfo.ComboPart == 3) DrawDropDownArrow(Canvas, r, ItemInfo);
}

void TrpTBTOfficeXPTheme::DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  // The last argument makes FrameRectColor shrink r past the frame, so the fill below covers only
  // the inside and leaves the frame intact.
  FrameRectColor(dc, r, GetItemColor(ItemInfo, 2), true);
  FillRectColor(dc, r, GetItemColor(ItemInfo, 0));
}

void TrpTBTOfficeXPTheme::DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TRect r = ARect;
  // Both bits must be set to skip this block. If either is missing, the image column is painted
  // first, because the frame and fill go over it, and the highlight is pulled in by one pixel at
  // the left and right.
  if ((ItemInfo.ViewType & 0x2004) != 0x2004) {
    FillRectColor(Canvas->Handle(), FlatMenuImageColumn(ARect, ItemInfo), c_.ToolbarColor);
    r = TRect{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom};
  }
  DrawEditFrame(Canvas, r, ItemInfo);
}






void TrpTBTOfficeXPTheme::DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       const TrpTBTEditDrawInfo& EditInfo) {
  HDC dc = Canvas->Handle();
  DrawEditFrame(Canvas, ARect, ItemInfo);
  const Integer w = GetIntMetric(EditFrameWidth);
  TRect r = ARect;
  InflateRect(&r, -w, -w);
  // Index 1 holds the disabled colours. The outline is drawn before the right edge is cut back for
  // the button, so it encloses the button's area as well.
  if (ItemInfo.Enabled == 0 && !IsOpaqueToolbar(ItemInfo.ViewType))
    FrameRectColor(dc, r, c_.ItemStateColors[1].Text, false);
  // The field gives up two pixels less than the button's width: with a RightButtonWidth of 13 its
  // right edge moves in by 11.
  if (EditInfo.RightButtonWidth > 0) r.Right -= EditInfo.RightButtonWidth - 2;
  if (ItemInfo.Enabled != 0) {
    // Outside a toolbar, an item whose state has no frame gets an outline in ToolbarColor, here
    // and once more one pixel inside ARect. In the other cases the outline is clWindow and merges
    // with the field.
    const bool plain = (ItemInfo.ViewType & TVT_TOOLBAR) == 0 && GetItemColor(ItemInfo, 2) == clNone;
    FrameRectColor(dc, r, plain ? c_.ToolbarColor : clWindow, true);
    FillRectColor(dc, r, clWindow);
    if (plain) {
      TRect inner = ARect;
      InflateRect(&inner, -1, -1);
      FrameRectColor(dc, inner, c_.ToolbarColor, false);
    }
  }
  DrawEditRightButton(Canvas, ARect, ItemInfo, EditInfo);
}

// Draws one button or spin half and returns the rectangle it occupies, in which the drop-down
// caller centres its arrow. An enabled part that is pressed, hot or on an opaque toolbar becomes a
// full button over R. Otherwise the result is Plain, outlined in clWindow on a toolbar and left
// unpainted elsewhere.
TRect TrpTBTOfficeXPTheme::DrawEditButtonPart(TCanvas* Canvas, const TRect& R, const TrpTBTItemDrawInfo& Info,
                                              Integer State, bool Pressed, const TRect& Plain) {
  const bool enabled = (State & EBDS_DISABLED) == 0, hot = (State & EBDS_HOT) != 0;
  if (enabled && (Pressed || hot || IsOpaqueToolbar(Info.ViewType))) {
    DrawButton(Canvas, R, Info);
    return R;
  }
  if ((Info.ViewType & TVT_TOOLBAR) != 0) {
    HDC dc = Canvas->Handle();
    TRect frame = Plain;
    FrameRectColor(dc, frame, clWindow, false);
    // Together with the frame's own left side this line makes a window-coloured edge two pixels
    // wide.
    DrawLineColor(dc, Plain.Left - 1, Plain.Top, Plain.Left - 1, Plain.Bottom, clWindow);
  }
  return Plain;
}

void TrpTBTOfficeXPTheme::DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                         const TrpTBTEditButtonDrawInfo& ButtonInfo) {
  const Integer state = ButtonInfo.ButtonState;
  // The button look uses r, one pixel larger than ARect at the top, right and bottom; the plain
  // look stays within ARect.
  const TRect r{ARect.Left, ARect.Top - 1, ARect.Right + 1, ARect.Bottom + 1};
  if (ButtonInfo.ButtonKind == EBK_DROPDOWN) {
    DrawDropDownArrow(Canvas, DrawEditButtonPart(Canvas, r, ItemInfo, state, (state & EBDS_PRESSED) != 0, ARect),
                      ItemInfo);
    return;
  }
  if (ButtonInfo.ButtonKind != EBK_SPIN) return;
  // The two halves round differently, so an odd height leaves no gap. With r from 0 to 21 the
  // upper half ends at 11 and the lower starts at 10, sharing a row; from 0 to 20 both meet at 10.
  const TRect upper{r.Left, r.Top, r.Right, (r.Top + r.Bottom + 1) / 2};
  const TRect lower{r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom};
  // Each half takes Pushed from its own bit; the drop-down button keeps the item's state.
  TrpTBTItemDrawInfo half = ItemInfo;
  half.Pushed = (state & EBDS_PRESSED) != 0 ? 1 : 0;
  DrawEditButtonPart(Canvas, upper, half, state, half.Pushed != 0, TRect{ARect.Left, ARect.Top, ARect.Right, upper.Bottom});
  // The lower half is pressed by EBSS_DOWN, the upper by EBDS_PRESSED. The hot bit is common to
  // both, so hovering gives both halves the button look.
  half.Pushed = (state & EBSS_DOWN) != 0 ? 1 : 0;
  DrawEditButtonPart(Canvas, lower, half, state, half.Pushed != 0, TRect{ARect.Left, lower.Top, ARect.Right, ARect.Bottom});
  // The arrow colour comes from the item and not from the half's copy, so pressing one half does
  // not recolour its arrow.
  const TColor c = GetItemColor(ItemInfo, 1);
  // For r of 0,0,14,21 the halves span rows 0 to 11 and 10 to 21, which puts the arrows at x 7, y
  // 5 and y 15.
  const Integer x = (upper.Left + upper.Right) / 2, yu = (upper.Top + upper.Bottom - 1) / 2,
                yl = (lower.Top + lower.Bottom) / 2;
  // The arrows come after both halves, whose fills would otherwise cover them.
  DrawFlatSpinArrows(Canvas->Handle(), x, yu, yl, c);
}

void TrpTBTOfficeXPTheme::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        TCustomImageList* ImageList, Integer ImageIndex) {
  const bool dark = Luminance(GetItemImageBackColor(ItemInfo)) < 64;
  // Disabled is tested first, so a disabled item that is also checked or hot still gets only the
  // mask in the disabled text colour.
  if (ItemInfo.Enabled == 0) {
    DrawImageDarkMask(Canvas, ARect, ImageList, ImageIndex, c_.ItemStateColors[1].Text);
    return;
  }
  TRect r = ARect;
  if (ItemInfo.Checked != 0 || ItemInfo.Pushed != 0 || ItemInfo.HoverKind != 0) {
    // A hot item is raised, and so is a pushed one while it is the parent of an open popup. A
    // checked item, or one pushed without a popup, keeps its image in place with no shadow.
    if (ItemInfo.Checked == 0 && (ItemInfo.Pushed == 0 || ItemInfo.IsPopupParent != 0)) {
      // A raised hot image: its silhouette one pixel down and right, the image one up and left.
      TRect shadow = ARect;
      OffsetRect(&shadow, 1, 1);
      DrawImageSilhouette(Canvas, shadow, ImageList, ImageIndex, c_.ImageShadowColor);
      OffsetRect(&r, -1, -1);
    }
    DrawImageHighContrast(Canvas, r, ImageList, ImageIndex, dark);
    return;
  }
  const TrpTBTThemeManager& m = ThemeManager();
  // Only a resting image on an ordinary background is tinted towards clWindow. A dark background,
  // a white button face or a low-colour display takes the high-contrast drawing instead.
  if (dark || m.WhiteButtonFace || m.LowColorDisplay) DrawImageHighContrast(Canvas, r, ImageList, ImageIndex, dark);
  else DrawImageTinted(Canvas, r, ImageList, ImageIndex, clWindow, 178);
}

void TrpTBTOfficeXPTheme::DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                           Integer ButtonKind) {
  DrawButton(Canvas, ARect, ItemInfo);
  DrawWindowGlyph(Canvas, ARect, ItemInfo, ButtonKind, 1);
}

void TrpTBTOfficeXPTheme::DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        bool Horizontal, bool) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  if (!Horizontal) {
    const Integer x = (r.Left + r.Right) / 2;
    // A disabled separator keeps its space but gets no line.
    if (ItemInfo.Enabled != 0) DrawLineColor(dc, x, r.Top, x, r.Bottom, c_.ToolbarSeparatorColor);
    return;
  }
  TColor c = c_.ToolbarSeparatorColor;
  if (HasFlatMenuImageColumn(ItemInfo)) {
    FillRectColor(dc, FlatMenuImageColumn(r, ItemInfo), c_.ToolbarColor);
    // The line starts to the right of the image column: with Left 0 and a PopupMargin of 20 it
    // begins at x 29. The column itself is painted even when the separator is disabled.
    r.Left += ItemInfo.PopupMargin + 9;
    c = c_.MenuSeparatorColor;
  }
  const Integer y = (r.Top + r.Bottom) / 2;
  if (ItemInfo.Enabled != 0) DrawLineColor(dc, r.Left, y, r.Right, y, c);
}

void TrpTBTOfficeXPTheme::DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) {
  DrawFlatPopupFrame(Canvas->Handle(), ARect, PopupInfo.OpenerRect, c_.PopupFrameColor, c_.PopupColor,
                     c_.ToolbarColor, olPushOut);
}


void TrpTBTOfficeXPTheme::DrawOfficeXPDragHandle(HDC DC, const TRect& Strip, const TrpTBTToolbarDrawInfo& ToolbarInfo,
                                                 Integer S) {
  const Integer style = ToolbarInfo.DragHandleStyle;
  // The style indexes a three-column table, so a value outside dhDouble to dhSingle must not get
  // past this line. dhNone leaves here too, so its column is not read.
  if (style == dhNone || style < dhDouble || style > dhSingle) return;
  const bool close = (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  const Integer offset = kOfficeXPDragHandleOffsets[close ? 1 : 0][style];
  const TRect& r = Strip;
  if (ToolbarInfo.IsVertical == 0) {
    // A visible close button takes S - 2 pixels off the start of the grip. With a strip at 2,2, S
    // 14 and dhDouble, the offset is 5 and the grip covers x 7 to 10 from y 14; its lines, three
    // pixels long, start at y 17 and follow on every second row.
    const TRect g{r.Left + offset, close ? r.Top + S - 2 : r.Top, r.Left + offset + 3, r.Bottom};
    for (Integer y = g.Top + 3; y < g.Bottom - 3; y += 2) DrawLineColor(DC, g.Left, y, g.Right, y, c_.DragHandleColor);
    return;
  }
  // On a vertical toolbar the strip lies across the top, so the room for the close button comes
  // off its right end.
  const TRect g{r.Left, r.Top + offset, close ? r.Right - S + 2 : r.Right, r.Top + offset + 3};
  for (Integer x = g.Left + 3; x < g.Right - 3; x += 2) DrawLineColor(DC, x, g.Top, x, g.Bottom, c_.DragHandleColor);
}

void TrpTBTOfficeXPTheme::DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect,
                                           const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const TrpTBTToolbarDrawInfo& t = ToolbarInfo;
  HDC dc = Canvas->Handle();
  const Integer face = Luminance(clBtnFace);
  // Menu bars get the solid border on every display. Other toolbars need a normal colour display
  // and a button face luminance of 50 to 254, so a pure white face of 255 falls back to the
  // dithered edges.
  const bool fullColour = IsMenuBarView(DWORD(t.ViewType)) ||
                          (!ThemeManager().LowColorDisplay && face >= 50 && face <= 254);
  TRect r = ARect;
  if (t.BorderStyle == 1 && fullColour) DrawRoundedToolbarBorder(Canvas, ARect);
  else if (t.BorderStyle == 1)
    DrawDitheredToolbarBorder(dc, ARect, c_.ToolbarColor, c_.ItemStateColors[1].Text, Canvas->Brush()->Color());
  // The inset applies whether or not a border was drawn, so the drag handle sits in the same place
  // for every BorderStyle.
  InflateRect(&r, -2, -2);
  if (t.AllowDrag == 0) return;
  const Integer s = GetDragHandleSize(t);
  const bool vertical = t.IsVertical != 0;
  // r shrinks to the handle strip, s pixels deep at the top or left; the grip and the close button
  // are both placed from it.
  if (vertical) r.Bottom = r.Top + s;
  else r.Right = r.Left + s;
  DrawOfficeXPDragHandle(dc, r, t, s);
  if ((t.CloseButtonState & CDBS_VISIBLE) == 0) return;
  DrawStateCloseButton(dc, FlatToolbarCloseSquare(r, vertical), t.CloseButtonState, false);
}

void TrpTBTOfficeXPTheme::DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect,
                                            const TrpTBTFloatingDrawInfo& FloatingInfo) {
  // Index 0 holds the colours of an active window, index 1 those of an inactive one.
  const size_t a = FloatingInfo.Active != 0 ? 0 : 1;
  const TrpTBTFloatingColors& set =
      (FloatingInfo.ViewType & TVT_DOCKPANEL) != 0 ? c_.DockPanelFloatingColors[a] : c_.FloatingColors[a];
  DrawFlatFloatingFrame(Canvas, ARect, FloatingInfo, set.Border, set, kOfficeXPCaptionFormat, c_.ItemStateColors,
                        Glyphs());
}

void TrpTBTOfficeXPTheme::DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect,
                                             const TrpTBTDockPanelDrawInfo& PanelInfo) {
  HDC dc = Canvas->Handle();
  const bool across = PanelInfo.CaptionHorizontal != 0;
  const TColor p = PanelInfo.EffectiveColor;
  const Integer face = Luminance(clBtnFace);
  TRect r = ARect;
  // Recolours the ring's corners on the caption side: top left in both cases, then top right for a
  // caption across the top or bottom left for one down the side.
  const auto corners = [&](const TRect& ring, TColor c) {
    OfficeXPPixel(dc, ring.Left, ring.Top, c);
    if (across) OfficeXPPixel(dc, ring.Right - 1, ring.Top, c);
    else OfficeXPPixel(dc, ring.Left, ring.Bottom - 1, c);
  };
  // This variant draws three rings: the panel colour, a dither, and the panel colour again. The
  // dither's second colour is white on a dark face, where clBtnShadow would hardly show.
  if (ThemeManager().LowColorDisplay || face < 64 || face > 250) {
    FrameRectColor(dc, r, p, true);
    HBRUSH dither = CreateDitherBrush(p, face >= 64 ? clBtnShadow : clWhite);
    FrameWithBrush(dc, r, dither);
    DeleteObject(dither);
    corners(r, p);
    // FrameWithBrush leaves r as it is, so the step inwards to the third ring is made by hand.
    InflateRect(&r, -1, -1);
    FrameRectColor(dc, r, p, false);
  } else {
    FrameRectColor(dc, r, clBtnFace, true);
    FrameRectColor(dc, r, p, false);
    corners(r, clBtnFace);
  }
  const Integer cap = GetSystemMetrics(SM_CYSMCAPTION);
  TRect strip{ARect.Left + PanelInfo.BorderSize.X, ARect.Top + PanelInfo.BorderSize.Y,
              ARect.Right - PanelInfo.BorderSize.X, ARect.Bottom - PanelInfo.BorderSize.Y};
  if (across) {
    // The strip is one pixel short of the caption height to leave room for the dividing line. With
    // a top of 2 and a height of 17 the fill covers rows 2 to 17 and the line lies on row 18.
    strip.Bottom = strip.Top + cap - 1;
    DrawLineColor(dc, strip.Left, strip.Bottom, strip.Right, strip.Bottom, p);
  } else {
    strip.Right = strip.Left + cap - 1;
    DrawLineColor(dc, strip.Right, strip.Top, strip.Right, strip.Bottom, p);
  }
  FillRectColor(dc, strip, clBtnFace);
  DrawPanelCaptionBar(Canvas, strip, PanelInfo, cap, false, kOfficeXPCaptionFormat, clNone);
}


TRect TrpTBTOfficeXPTheme::ChevronGlyphRect(const TRect& ARect, bool Vertical) const {
  // Both forms give a band five pixels thick, four pixels in from the right edge when vertical and
  // from the top edge when horizontal.
  return Vertical ? TRect{ARect.Right - 9, ARect.Top, ARect.Right - 4, ARect.Bottom}
                  : TRect{ARect.Left, ARect.Top + 4, ARect.Right, ARect.Top + 9};
}

std::array<std::span<const TColor>, 4> TrpTBTOfficeXPTheme::GripSequences() const {
  // The spans point into constant tables that live as long as the program, so callers may keep
  // them. Their lengths differ, so each has to be walked by its own size.
  return {kOfficeXPGrip0, kOfficeXPGrip1, kOfficeXPGrip2, kOfficeXPGrip3};
}
