// The Default theme's item painting: buttons, captions, check marks, chevrons, drop-down arrows,
// item images, window buttons and check controls.
#include <array>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_image_effects.h"
#include "toolbar/support/rp_tb_ux_themes.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"

namespace {

constexpr TrpTBGlyphPattern kChevronHorz = {0xCC, 0x66, 0x33, 0x66, 0xCC};
constexpr TrpTBGlyphPattern kChevronVert = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};

// Answers the state numbers of a themed toolbar button: 1 normal, 2 hot, 3 pressed, 4 disabled, 5
// checked, 6 checked and hot. Pushed is tested before Enabled, and a disabled item still shows as
// hot under HoverKind 1.
Integer ToolbarButtonState(const TrpTBTItemDrawInfo& I) {
  if (I.Pushed != 0) return 3;
  if (I.Enabled != 0) {
    if (I.Checked != 0) return I.HoverKind != 0 ? 6 : 5;
    return I.HoverKind != 0 ? 2 : 1;
  }
  return I.HoverKind == 1 ? 2 : 4;
}

// The outline of an opaque toolbar's (or a designed) button: its themed region in the hot state.
void FrameThemedButtonRegion(HDC DC, TRect R, Integer Part, const TrpTBTItemDrawInfo& I, TColor Face) {
  const TrpTBThemeApi& api = ToolbarThemeApi();
  HTHEME theme = ThemePartHandle(tcToolbar, Part);
  if (Part == 4) --R.Left;
  HRGN region = nullptr;
  // State 2 is asked for whatever the item's own state. The entry point may be absent and the call
  // may fail; then the outline is skipped and DrawButton goes on to paint the themed part.
  if (api.GetThemeBackgroundRegion == nullptr || api.GetThemeBackgroundRegion(theme, DC, Part, 2, &R, &region) != 0 ||
      region == nullptr)
    return;
  const bool designedOnly = (I.ItemOptions & IO_DESIGNING) != 0 && !IsOpaqueToolbar(I.ViewType);
  if (!designedOnly) {
    HBRUSH face = CreateBrushOfColor(Face);
    FillRgn(DC, region, face);
    DeleteBrushOfColor(Face, face);
  }
  HBRUSH shadow = CreateBrushOfColor(clBtnShadow);
  FrameRgn(DC, region, shadow, 1, 1);
  DeleteBrushOfColor(clBtnShadow, shadow);
  // The theme call hands the region over to the caller, so it has to be deleted here once the fill
  // and the outline are done.
  DeleteObject(region);
}

// R is a copy because DrawText may change the rectangle it is given, and the colour goes through
// ColorToRGB since a device context does not understand system colour constants such as
// clBtnShadow.
void DrawTextIn(HDC DC, const std::string& Text, TRect R, UINT Format, bool Rotated, TColor C) {
  SetTextColor(DC, ColorToRGB(C));
  if (Rotated) DrawRotatedText(DC, Text, R, Format);
  else DrawTextA(DC, Text.c_str(), Integer(Text.size()), &R, Format);
}

TRect Shifted(TRect R, Integer D) {
  OffsetRect(&R, D, D);
  return R;
}

// The number passed is the array's size less one, here 2 for three points; the seven-point shapes
// below pass 6.
void FillTriangle(HDC DC, const std::array<TPoint, 3>& Points, TColor C) { PolygonColor(DC, Points.data(), 2, C, C); }

void RoundRectColors(HDC DC, const TRect& R, Integer CornerWidth, Integer CornerHeight, TColor PenColor,
                     TColor BrushColor) {
  HPEN pen = CreatePenOfColor(PenColor);
  HBRUSH brush = CreateBrushOfColor(BrushColor);
  HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, brush);
  RoundRect(DC, R.Left, R.Top, R.Right, R.Bottom, CornerWidth, CornerHeight);
  // The old objects go back into the context before the deletions, as GDI does not free a pen or
  // brush that is still selected.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteBrushOfColor(BrushColor, brush);
  DeleteObject(pen);
}

}  // namespace

void TrpTBTDefaultTheme::DrawViewBackground(TCanvas* Canvas, const TRect&, const TRect& ARect, const TRect& ClipRect,
                                            TColor Color, bool Transparent, Integer) {
  if (Transparent) return;
  TRect r{};
  if (IntersectRect(&r, &ARect, &ClipRect) != FALSE) FillRectColor(Canvas->Handle(), r, Color);
}

void TrpTBTDefaultTheme::DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  const bool menuBar = IsMenuBarView(ItemInfo.ViewType);
  // ComboPart 0 to 3 becomes theme part 1 to 4, so the drop-down half of a split button, ComboPart
  // 3, is part 4.
  const Integer part = ItemInfo.ComboPart + 1;
  if (UseVisualStyles() && !menuBar && ThemePartHandle(tcToolbar, part) != nullptr) {
    if (IsOpaqueToolbar(ItemInfo.ViewType) || (ItemInfo.ItemOptions & IO_DESIGNING) != 0)
      FrameThemedButtonRegion(dc, ARect, part, ItemInfo, buttonFaceColor_);
    DrawThemePart(tcToolbar, dc, part, ToolbarButtonState(ItemInfo), ARect);
    return;
  }
  const bool active = (ItemInfo.Enabled != 0 && (ItemInfo.Pushed != 0 || ItemInfo.Checked != 0)) || IsHotItem(ItemInfo);
  if (menuBar && FlatMenuStyle()) {
    if (active) FillRectColor(dc, ARect, clHighlight);
    return;
  }
  DrawClassicButton(dc, ARect, ItemInfo);
  if (ItemInfo.ComboPart == 3) DrawDropDownArrow(Canvas, ARect, ItemInfo);
}

void TrpTBTDefaultTheme::DrawClassicButton(HDC DC, TRect R, const TrpTBTItemDrawInfo& ItemInfo) {
  const bool enabled = ItemInfo.Enabled != 0, hot = IsHotItem(ItemInfo);
  const bool down = enabled && (ItemInfo.Pushed != 0 || ItemInfo.Checked != 0);
  if (ItemInfo.ComboPart == 3 && !UseVisualStyles()) R.Right -= 2;
  if (FlatMenuStyle() && (down || hot)) FillRectColor(DC, R, buttonFaceColor_);
  if (IsOpaqueToolbar(ItemInfo.ViewType)) {
    const bool raised = hot && enabled && ItemInfo.Pushed == 0 && ItemInfo.Checked == 0;
    TRect edge = R;
    if (ItemInfo.ComboPart == 2 && !hot && ItemInfo.Pushed == 0) ++edge.Right;
    // BF_MIDDLE paints the face and BF_ADJUST shrinks the rectangle to the inside of the border,
    // which is the area the dither below then covers. Only a hot, enabled button that is neither
    // pushed nor checked keeps the raised look; the rest are drawn flat.
    DrawEdge(DC, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE | (raised ? 0 : BF_FLAT));
    if (enabled && ItemInfo.Checked != 0 && ItemInfo.HoverKind == 0)
      FillRectDither(DC, edge, buttonFaceColor_, clBtnHighlight);
    return;
  }
  if (down) {
    DrawEdge(DC, &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (ItemInfo.Pushed == 0 && ItemInfo.HoverKind == 0) FillRectDither(DC, R, buttonFaceColor_, clBtnHighlight);
  } else if (hot || (ItemInfo.ItemOptions & IO_DESIGNING) != 0) {
    DrawEdge(DC, &R, BDR_RAISEDINNER, BF_RECT);
  }
}

void TrpTBTDefaultTheme::DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                     const std::string& Text, UINT Format, bool Rotated) {
  TColor color = Canvas->Font()->Color();
  if (color == clNone) color = GetItemTextColor(ItemInfo);
  // A clear brush makes the text background transparent, so the letters are painted without a box
  // behind them.
  Canvas->Brush()->SetStyle(bsClear);
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  const bool toolbarStyle = (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0;
  const bool adjusts = toolbarStyle || ItemInfo.Enabled != 0 || ItemInfo.HoverKind != 1;
  // Pushed or checked toolbar-style captions move one pixel with the sunken button. A flat menu
  // bar paints a plain highlight instead, so its text stays put.
  if (adjusts && toolbarStyle && ItemInfo.Enabled != 0 && (ItemInfo.Pushed != 0 || ItemInfo.Checked != 0) &&
      !(IsMenuBarView(ItemInfo.ViewType) && FlatMenuStyle()))
    OffsetRect(&r, 1, 1);
  // Without visual styles a disabled caption is engraved: the light copy goes first, one pixel
  // down and right, so the dark copy covers it where they overlap. The exception is an item
  // without IO_TOOLBARSTYLE under HoverKind 1, which is written once in its own colour.
  if (adjusts && ItemInfo.Enabled == 0 && !UseVisualStyles()) {
    DrawTextIn(dc, Text, Shifted(r, 1), Format, Rotated, clBtnHighlight);
    DrawTextIn(dc, Text, r, Format, Rotated, clBtnShadow);
  } else {
    DrawTextIn(dc, Text, r, Format, Rotated, color);
  }
  Canvas->Brush()->SetStyle(bsSolid);
}

void TrpTBTDefaultTheme::DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  const Integer cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  const bool enabled = ItemInfo.Enabled != 0;
  // Seven points give a closed outline, the last repeating the first. In a rectangle from 0 to 16
  // both ways the centre is 8,8 and the tick runs from 5,8 to 7,10 to 11,6, then back one pixel
  // lower.
  const std::array<TPoint, 7> mark = {TPoint{cx - 3, cy}, {cx - 1, cy + 2}, {cx + 3, cy - 2}, {cx + 3, cy - 1},
                                      {cx - 1, cy + 3},   {cx - 3, cy + 1}, {cx - 3, cy}};
  PolylineColor(dc, mark.data(), 6, enabled ? clBtnText : clGrayText);
  if (!enabled) return;
  const std::array<TPoint, 5> light = {TPoint{cx - 4, cy}, {cx - 4, cy + 1}, {cx - 1, cy + 4}, {cx + 4, cy - 1},
                                       {cx + 4, cy - 3}};
  PolylineColor(dc, light.data(), 4, clBtnHighlight);
}

void TrpTBTDefaultTheme::DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawButton(Canvas, ARect, ItemInfo);
  HDC dc = Canvas->Handle();
  const bool vertical = ItemInfo.IsVertical != 0;
  TRect box = vertical ? TRect{ARect.Right - 9, ARect.Top, ARect.Right - 4, ARect.Bottom}
                       : TRect{ARect.Left, ARect.Top + 4, ARect.Right, ARect.Top + 9};
  if (ItemInfo.Pushed != 0) OffsetRect(&box, 1, 1);
  const TrpTBGlyphPattern& pattern = vertical ? kChevronVert : kChevronHorz;
  const Integer w = vertical ? 5 : 8, h = vertical ? 8 : 5;
  if (ItemInfo.Enabled != 0) {
    DrawGlyphPattern(dc, box, w, h, pattern, clBtnText);
    return;
  }
  DrawGlyphPattern(dc, Shifted(box, 1), w, h, pattern, clBtnHighlight);
  DrawGlyphPattern(dc, box, w, h, pattern, clBtnShadow);
}

void TrpTBTDefaultTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  Integer x = (ARect.Left + ARect.Right) / 2, y = (ARect.Top + ARect.Bottom) / 2 - 1;
  // The arrow moves with a pushed or checked button, except in the separate drop-down half, where
  // it stays centred.
  if ((ItemInfo.Pushed != 0 || ItemInfo.Checked != 0) && ItemInfo.ComboPart != 3) {
    ++x;
    ++y;
  }
  // dx and dy shift the whole triangle, which lets the disabled case draw a light copy under the
  // dark one. With x 6 and y 9 the horizontal item's arrow is 4,9 to 8,9 to 6,11, pointing down; a
  // vertical item's points left, its tip at 4,9.
  const auto arrow = [&](Integer dx, Integer dy) {
    if (ItemInfo.IsVertical != 0) return std::array<TPoint, 3>{TPoint{x + dx, y + 2 + dy}, {x + dx, y - 2 + dy}, {x - 2 + dx, y + dy}};
    return std::array<TPoint, 3>{TPoint{x - 2 + dx, y + dy}, {x + 2 + dx, y + dy}, {x + dx, y + 2 + dy}};
  };
  if (ItemInfo.Enabled != 0) {
    const bool toolbarStyle = (ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0;
    FillTriangle(dc, arrow(0, 0), toolbarStyle ? ThemeManager().MenuTextColor : clBtnText);
    return;
  }
  FillTriangle(dc, arrow(1, 1), clBtnHighlight);
  FillTriangle(dc, arrow(0, 0), clBtnShadow);
}

void TrpTBTDefaultTheme::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                       TCustomImageList* ImageList, Integer ImageIndex) {
  TRect r = ARect;
  if (ItemInfo.Pushed != 0 || ItemInfo.Checked != 0) OffsetRect(&r, 1, 1);
  const bool menuItem = IsMenuItem(ItemInfo);
  const bool enabled = ItemInfo.Enabled != 0;
  // Menu items follow the flat menu setting and other items the visual styles; without the
  // matching one the image list draws the picture itself and is told whether the item is enabled.
  if ((menuItem && !FlatMenuStyle()) || (!menuItem && !UseVisualStyles())) {
    ImageList->Draw(Canvas, r.Left, r.Top, ImageIndex, enabled);
    return;
  }
  if (!enabled) {
    DrawImageShaded(Canvas, r, ImageList, ImageIndex, 0);
    return;
  }
  const TColor back = GetItemImageBackColor(ItemInfo);
  const bool dark = !menuItem && IsDarkColor(back, 100);
  const bool plain = ItemInfo.Checked == 0 && ItemInfo.Pushed == 0 && ItemInfo.HoverKind == 0 && !dark;
  if (plain && !ThemeManager().WhiteButtonFace && !ThemeManager().LowColorDisplay)
    DrawImageTinted(Canvas, r, ImageList, ImageIndex, clWindow, 178);
  else
    DrawImageHighContrast(Canvas, r, ImageList, ImageIndex, dark);
}

void TrpTBTDefaultTheme::DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                          Integer ButtonKind) {
  static constexpr std::array<Integer, 4> kParts = {20, 16, 0, 22};
  HDC dc = Canvas->Handle();
  const Integer part = ButtonKind >= 0 && ButtonKind <= 3 ? kParts[size_t(ButtonKind)] : 0;
  const Integer state = ItemInfo.Pushed != 0 ? 3 : ItemInfo.HoverKind != 0 ? 2 : 1;
  if (DrawThemePart(tcWindow, dc, part, state, ARect)) return;
  TRect r = ARect;
  // ButtonKind is used directly as the DFCS caption code, so its values must stay 0 close, 1
  // minimise, 2 maximise and 3 restore.
  DrawFrameControl(dc, &r, DFC_CAPTION, UINT(ButtonKind) | (ItemInfo.Pushed != 0 ? DFCS_PUSHED : 0));
}

void TrpTBTDefaultTheme::DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer) {
  if (Kind != 1 && Kind != 2) return;
  HDC dc = Canvas->Handle();
  const bool checked = (State & CCS_CHECKED) != 0, mixed = Kind == 1 && (State & CCS_MIXED) != 0;
  const bool disabled = (State & CCS_DISABLED) != 0, hot = (State & CCS_HOT) != 0, pushed = (State & CCS_PUSHED) != 0;
  // The states come in groups of four, starting at 1 for unchecked, 5 for checked and 9 for mixed,
  // with normal, hot, pressed and disabled inside each: a checked hot box is 5 + 1 = 6, a mixed
  // disabled one 9 + 3 = 12. Checked wins over mixed.
  const Integer base = checked ? 5 : mixed ? 9 : 1;
  const Integer state = base + (disabled ? 3 : pushed ? 2 : hot ? 1 : 0);
  if (DrawThemePart(tcButton, dc, Kind == 1 ? 3 : 2, state, ARect)) return;
  // clNone serves as a flag here: an enabled control that is hot or pushed goes to
  // DrawFrameControl, and the others are drawn by hand below.
  const TColor frame = disabled ? clBtnShadow : (hot || pushed) ? clNone : clBtnShadow;
  TRect r = ARect;
  if (frame == clNone) {
    UINT flags = Kind == 1 ? (checked ? DFCS_CHECKED : mixed ? DFCS_BUTTON3STATE | DFCS_CHECKED : 0)
                           : DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0);
    DrawFrameControl(dc, &r, DFC_BUTTON, flags | (pushed ? DFCS_PUSHED : 0));
    return;
  }
  const TColor fill = disabled || pushed ? clBtnFace : clWindow;
  InflateRect(&r, -1, -1);
  if (Kind == 1) {
    FrameRectColor(dc, r, frame, true);
    if (mixed && !disabled && !pushed) FillRectDither(dc, r, clWindow, clBtnFace);
    else FillRectColor(dc, r, fill);
    if (!checked && !mixed) return;
    const Integer x = (r.Left + r.Right) / 2 - 1, y = (r.Top + r.Bottom) / 2;
    // For r from 1 to 12 both ways x is 5 and y is 6, so the tick starts at 3,7, turns at 5,9 and
    // rises to 9,5; the upper edge runs back two pixels higher.
    const std::array<TPoint, 7> tick = {TPoint{x - 2, y + 1}, {x, y + 3}, {x + 4, y - 1}, {x + 4, y - 3},
                                        {x, y + 1},           {x - 2, y - 1}, {x - 2, y + 1}};
    const TColor c = disabled ? clGrayText : mixed ? clBtnShadow : clBtnText;
    PolygonColor(dc, tick.data(), 6, c, c);
    return;
  }
  // The circle gives up one column at the left and one row at the bottom: a 13 by 13 control is 11
  // by 11 after the inflate and 10 by 10 here, and corners of 8 make it nearly round. The dot
  // below is then 4 by 4 with corners of its full size, which makes it an ellipse.
  ++r.Left;
  --r.Bottom;
  RoundRectColors(dc, r, r.Width() - 2, r.Height() - 2, frame, fill);
  if (!checked) return;
  InflateRect(&r, -3, -3);
  RoundRectColors(dc, r, r.Width(), r.Height(), clBtnText, clBtnText);
}
