// The Office 2003 theme's item painting: buttons, captions, check marks, drop-down arrows,
// chevrons, item images, edit items and their buttons, window buttons and check controls.
#include "platform/gdi/device_contexts/dc.h"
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
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_gradients.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_parts.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

namespace {

constexpr TColor kDesignModeFrameColor = 0x800000;   // RGB(0, 0, 128)

// The fill of a check control: a dither of the window and face colours, a plain colour or none.
struct CheckControlFill {
  // Takes precedence over color, which is read only when this is false.
  bool dither = false;
  TColor color = clNone;
};

HBRUSH CreateCheckControlBrush(const CheckControlFill& Fill) {
  return Fill.dither ? CreateDitherBrush(clWindow, clBtnFace) : CreateBrushOfColor(Fill.color);
}

// Must get the same Fill that created the brush, since Fill alone tells which of the two release
// calls belongs to it.
void DeleteCheckControlBrush(const CheckControlFill& Fill, HBRUSH Brush) {
  if (Fill.dither) DeleteObject(Brush);
  else DeleteBrushOfColor(Fill.color, Brush);
}

// An ellipse in R, outlined in Pen and filled with Fill.
void EllipseInColors(HDC DC, const TRect& R, TColor Pen, const CheckControlFill& Fill) {
  HPEN pen = CreatePenOfColor(Pen);
  HBRUSH brush = CreateCheckControlBrush(Fill);
  HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, brush);
  Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The old objects go back into the DC before the deletes, because GDI does not delete a pen or
  // brush that is still selected.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteCheckControlBrush(Fill, brush);
  DeleteObject(pen);
}

TRect ShrunkBy(TRect R, Integer D) {
  InflateRect(&R, -D, -D);
  return R;
}

}  // namespace

// Draws the button look from the item's state colours. In design mode an unchecked item gets just
// a frame in a fixed colour, without a fill. ComboPart 3 is drawn one pixel further left and
// receives the drop-down arrow last, on top of its background.
void TrpTBTOffice2003Theme::DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  if ((ItemInfo.ItemOptions & IO_DESIGNING) != 0 && ItemInfo.Checked == 0) {
    if (ItemInfo.ComboPart == 3) --r.Left;
    FrameRectColor(dc, r, kDesignModeFrameColor, false);
  } else {
    FrameRectColor(dc, r, GetStateColor(ItemInfo, cpFrame), true);
    // These edges move after the frame is drawn, so they widen the fill and leave the frame where
    // it was. In the design-mode branch the left edge moves first, and there the frame itself
    // shifts.
    if (ItemInfo.ComboPart == 2 && ItemInfo.IsPopupParent != 0) ++r.Right;
    if (ItemInfo.ComboPart == 3) --r.Left;
    const TColor f1 = GetStateColor(ItemInfo, cpFill, 0), f2 = GetStateColor(ItemInfo, cpFill, 1);
    // Popups and opaque toolbars take the first fill colour plainly; other views blend f1 into f2,
    // which paints nothing if either is clNone.
    if ((ItemInfo.ViewType & TVT_POPUP) != 0 || IsOpaqueToolbar(ItemInfo.ViewType)) FillRectColor(dc, r, f1);
    else VerticalGradientFill(dc, r, f1, f2);
  }
  if (ItemInfo.ComboPart == 3) DrawDropDownArrow(Canvas, r, ItemInfo);
}

// Takes its colours from GetItemColor, so menu items get the menu colours here, whereas DrawButton
// uses the state colours for them. DrawMenuItemFrame relies on this.
void TrpTBTOffice2003Theme::DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  FrameRectColor(dc, r, GetItemColor(ItemInfo, cpFrame), true);
  FillRectColor(dc, r, GetItemColor(ItemInfo, cpFill));
}

void TrpTBTOffice2003Theme::DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        const std::string& Text, UINT Format, bool Rotated) {
  Canvas->Brush()->SetStyle(bsClear);
  // A colour the caller has put on the font wins; clNone asks for the theme's text colour, which
  // then stays set on the canvas font.
  if (Canvas->Font()->Color() == clNone) Canvas->Font()->SetColor(GetItemColor(ItemInfo, cpText));
  HDC dc = Canvas->Handle();
  SetTextColor(dc, ColorToRGB(Canvas->Font()->Color()));
  TRect r = ARect;
  if (Rotated) DrawRotatedText(dc, Text, r, Format);
  else DrawTextA(dc, Text.c_str(), Integer(Text.size()), &r, Format);
  // The brush is left solid whatever style it had on entry.
  Canvas->Brush()->SetStyle(bsSolid);
}

void TrpTBTOffice2003Theme::DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  const Integer cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  // The stroke runs down and right, then up, and returns one pixel lower to its start, which makes
  // it two pixels thick. In a 20 by 20 rectangle the centre is (10, 10) and the path goes (6, 9),
  // (8, 11), (12, 7) and back through (12, 8), (8, 12), (6, 10).
  const TPoint mark[7] = {{cx - 4, cy - 1}, {cx - 2, cy + 1}, {cx + 2, cy - 3}, {cx + 2, cy - 2},
                          {cx - 2, cy + 2}, {cx - 4, cy},     {cx - 4, cy - 1}};
  PolylineColor(Canvas->Handle(), mark, 6, GetStateColor(ItemInfo, cpText));
}

void TrpTBTOffice2003Theme::DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect,
                                              const TrpTBTItemDrawInfo& ItemInfo) {
  // The arrow is five pixels across and points down, or left on a vertical bar. In a 10 by 10
  // rectangle x is 5 and y is 4, giving a base from (3, 4) to (7, 4) and a tip at (5, 6).
  const Integer x = (ARect.Left + ARect.Right) / 2, y = (ARect.Top + ARect.Bottom) / 2 - 1;
  const TColor c = GetItemColor(ItemInfo, cpText);
  if (ItemInfo.IsVertical != 0) FillTriangleColor(Canvas->Handle(), {{{x, y + 2}, {x, y - 2}, {x - 2, y}}}, c);
  else FillTriangleColor(Canvas->Handle(), {{{x - 2, y}, {x + 2, y}, {x, y + 2}}}, c);
}

void TrpTBTOffice2003Theme::DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawButton(Canvas, ARect, ItemInfo);
  const TColor c = GetItemColor(ItemInfo, cpText);
  HDC dc = Canvas->Handle();
  // The band handed to the pattern is five pixels thick, matching the pattern's short side: it
  // ends four pixels from the right edge on a vertical bar and starts four below the top on a
  // horizontal one.
  if (ItemInfo.IsVertical != 0)
    DrawGlyphPattern(dc, TRect{ARect.Right - 9, ARect.Top, ARect.Right - 4, ARect.Bottom}, 5, 8, ChevronPatternV, c);
  else
    DrawGlyphPattern(dc, TRect{ARect.Left, ARect.Top + 4, ARect.Right, ARect.Top + 9}, 8, 5, ChevronPatternH, c);
}

void TrpTBTOffice2003Theme::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                          TCustomImageList* ImageList, Integer ImageIndex) {
  // The colour behind the image is the item's state fill or, without one, the view's colour. Below
  // a luminance of 80 it counts as dark, which changes how both enabled and disabled images are
  // drawn.
  const bool dark = Luminance(GetItemImageBackColor(ItemInfo)) < 80;
  if (ItemInfo.Enabled != 0) DrawImageHighContrast(Canvas, ARect, ImageList, ImageIndex, dark);
  else if (dark) DrawImageDarkMask(Canvas, ARect, ImageList, ImageIndex, c_.SeparatorColor1);
  else DrawImageShaded(Canvas, ARect, ImageList, ImageIndex, 0);
}

// Paints an edit item from the outside in: the item frame, the inner border and window-coloured
// field, then the button at the right if it has a width. The edit text is not drawn here.
void TrpTBTOffice2003Theme::DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                         const TrpTBTEditDrawInfo& EditInfo) {
  DrawEditFrame(Canvas, ARect, ItemInfo);
  HDC dc = Canvas->Handle();
  const Integer w = GetIntMetric(EditFrameWidth);
  TRect r = ShrunkBy(ARect, w);
  if (ItemInfo.Enabled == 0 && !IsOpaqueToolbar(ItemInfo.ViewType))
    FrameRectColor(dc, r, c_.StateColors[isDisabled].Text, false);
  // The field ends two pixels inside the button's area, so the button, drawn later, overlaps it.
  // For ARect 0 to 100 and a width of 14, r is 1 to 99, the field ends at 87 and the button starts
  // at 85.
  if (EditInfo.RightButtonWidth > 0) r.Right -= EditInfo.RightButtonWidth - 2;
  if (ItemInfo.Enabled != 0) {
    // Bare means an edit item outside a toolbar that has no frame colour of its own; it is
    // outlined in ToolbarColor2 instead.
    const bool bare = (ItemInfo.ViewType & TVT_TOOLBAR) == 0 && GetItemColor(ItemInfo, cpFrame) == clNone;
    FrameRectColor(dc, r, bare ? c_.ToolbarColor2 : clWindow, true);
    FillRectColor(dc, r, clWindow);
    if (bare) {
      // Built from ARect again because r has been cut short for the button; this outline runs
      // round the full width.
      TRect outer = ShrunkBy(ARect, 1);
      FrameRectColor(dc, outer, c_.ToolbarColor2, false);
    }
  }
  if (EditInfo.RightButtonWidth <= 0) return;
  // r no longer describes the whole interior at this point, so the button is placed from a fresh
  // inset.
  const TRect inner = ShrunkBy(ARect, w);
  DrawEditButton(Canvas, TRect{inner.Right - EditInfo.RightButtonWidth, inner.Top, inner.Right, inner.Bottom},
                 ItemInfo, EditInfo.RightButton);
}

// One half of a spin button: the button look when Active, else on a toolbar the idle frame in the
// window colour with a line left of it.
void TrpTBTOffice2003Theme::DrawSpinHalf(TCanvas* Canvas, const TRect& Half, const TRect& IdleRect,
                                         TrpTBTItemDrawInfo& ItemInfo, bool Active) {
  // DrawButton picks the look from ItemInfo, so the caller has to set Pushed for this half before
  // the call.
  if (Active) {
    DrawButton(Canvas, Half, ItemInfo);
  } else if ((ItemInfo.ViewType & TVT_TOOLBAR) != 0) {
    HDC dc = Canvas->Handle();
    TRect idle = IdleRect;
    FrameRectColor(dc, idle, clWindow, false);
    DrawLineColor(dc, idle.Left - 1, idle.Top, idle.Left - 1, idle.Bottom, clWindow);
  }
}

void TrpTBTOffice2003Theme::DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                           const TrpTBTEditButtonDrawInfo& ButtonInfo) {
  // DrawEditItem passes a rectangle inset by one pixel, so r reaches back over the item's frame at
  // the top, right and bottom. Active buttons are drawn in r and idle ones in ARect.
  const TRect r{ARect.Left, ARect.Top - 1, ARect.Right + 1, ARect.Bottom + 1};
  const Integer bs = ButtonInfo.ButtonState;
  const bool enabled = (bs & EBDS_DISABLED) == 0, hot = (bs & EBDS_HOT) != 0;
  const bool opaque = IsOpaqueToolbar(ItemInfo.ViewType);
  // A copy, because Pushed is rewritten for each half of a spin button.
  TrpTBTItemDrawInfo info = ItemInfo;
  if (ButtonInfo.ButtonKind == EBK_DROPDOWN) {
    // On an opaque toolbar an enabled button has the button look even when it is neither hot nor
    // pressed.
    const bool active = enabled && ((bs & EBDS_PRESSED) != 0 || hot || opaque);
    DrawSpinHalf(Canvas, r, ARect, info, active);
    DrawDropDownArrow(Canvas, active ? r : ARect, ItemInfo);
    return;
  }
  if (ButtonInfo.ButtonKind != EBK_SPIN) return;
  HDC dc = Canvas->Handle();
  // The upper half rounds its bottom up and the lower half rounds its top down, so with an odd
  // height they share one row: 0 to 21 splits into 0 to 11 and 10 to 21, while 0 to 20 meets at
  // 10.
  const TRect up{r.Left, r.Top, r.Right, (r.Top + r.Bottom + 1) / 2};
  info.Pushed = (bs & EBDS_PRESSED) != 0;
  DrawSpinHalf(Canvas, up, TRect{ARect.Left, ARect.Top, ARect.Right, up.Bottom}, info,
               enabled && (info.Pushed != 0 || hot || opaque));
  Integer x = (up.Left + up.Right) / 2, y = (up.Top + up.Bottom - 1) / 2;
  // Coloured from info, not ItemInfo, so that each arrow follows the pushed state of its own half.
  FillTriangleColor(dc, {{{x - 2, y + 1}, {x + 2, y + 1}, {x, y - 1}}}, GetItemColor(info, cpText));
  const TRect down{r.Left, (r.Top + r.Bottom) / 2, r.Right, r.Bottom};
  // Set anew before the lower half is drawn; otherwise the state of the upper half would carry
  // over.
  info.Pushed = (bs & EBSS_DOWN) != 0;
  DrawSpinHalf(Canvas, down, TRect{ARect.Left, down.Top, ARect.Right, ARect.Bottom}, info,
               enabled && (info.Pushed != 0 || hot || opaque));
  x = (down.Left + down.Right) / 2;
  y = (down.Top + down.Bottom) / 2;
  FillTriangleColor(dc, {{{x - 2, y - 1}, {x + 2, y - 1}, {x, y + 1}}}, GetItemColor(info, cpText));
}

void TrpTBTOffice2003Theme::DrawGlyph(HDC DC, Integer X, Integer Y, Integer Index, TColor C) {
  TCustomImageList* list = Office2003GlyphList();
  // The range check also covers the empty list that results when the glyph strip cannot be loaded.
  if (list != nullptr && Index >= 0 && Index < list->Count()) DrawImageMono(DC, X, Y, list, Index, C);
}

void TrpTBTOffice2003Theme::DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                             Integer ButtonKind) {
  static constexpr Integer kGlyphOfKind[4] = {0, 2, -1, 3};   // close, minimise, maximise (none), restore
  DrawButton(Canvas, ARect, ItemInfo);
  // An unknown kind, or one marked -1 in the table, keeps the plain button without a glyph.
  if (ButtonKind < 0 || ButtonKind > 3 || kGlyphOfKind[ButtonKind] < 0) return;
  const TCustomImageList* list = Office2003GlyphList();
  const Integer bottom = ARect.Bottom - 1;
  // Centres the glyph, rounding up: 16 pixels in a width of 21 start at (21 - 16 + 1) / 2 = 3. The
  // height is taken one pixel shorter, which can lift the glyph by a pixel.
  DrawGlyph(Canvas->Handle(), (ARect.Left + ARect.Right - list->Width() + 1) / 2,
            (ARect.Top + bottom - list->Height() + 1) / 2, kGlyphOfKind[ButtonKind], GetItemColor(ItemInfo, cpText));
}

// Kind 1 draws a box with a tick and kind 2 a circle with a dot; other kinds draw nothing.
// Disabled outranks pushed and pushed outranks hot in the choice of frame, fill and mark.
void TrpTBTOffice2003Theme::DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State,
                                             Integer) {
  const bool disabled = (State & CCS_DISABLED) != 0, pushed = (State & CCS_PUSHED) != 0;
  const bool hot = (State & CCS_HOT) != 0, mixed = (State & CCS_MIXED) != 0;
  const TColor frame = disabled ? clBtnShadow
                       : pushed ? c_.StateColors[isPushed].Frame
                       : hot    ? c_.StateColors[isHot].Frame
                                : c_.ButtonFrameColor;
  CheckControlFill fill;
  // Mixed is dithered only at rest; when pushed or hot it takes that state's fill. With no state
  // at all the fill stays clNone.
  if (disabled || (mixed && !pushed && !hot)) fill.dither = true;
  else if (pushed) fill.color = c_.StateFills[isPushed].Fill1;
  else if (hot) fill.color = c_.StateFills[isHot].Fill1;
  // Mixed comes before hot here, unlike in the fill, so a hot mixed control has the hot fill but a
  // clBtnShadow mark.
  const TColor mark = disabled ? c_.StateColors[isDisabled].Text
                      : pushed ? c_.StateColors[isPushed].Text
                      : mixed  ? clBtnShadow
                      : hot    ? c_.StateColors[isHot].Text
                               : c_.StateColors[isNormal].Text;
  HDC dc = Canvas->Handle();
  TRect r = ShrunkBy(ARect, 1);
  if (Kind == 1) {
    FrameRectColor(dc, r, frame, true);
    HBRUSH brush = CreateCheckControlBrush(fill);
    if (fill.dither || fill.color != clNone) FillRect(dc, &r, brush);
    DeleteCheckControlBrush(fill, brush);
    // A mixed box shows the tick as well, whereas the circle's dot below needs CCS_CHECKED.
    if ((State & (CCS_CHECKED | CCS_MIXED)) == 0) return;
    const Integer cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
    const TPoint tick[7] = {{cx - 3, cy + 1}, {cx - 1, cy + 3}, {cx + 3, cy - 1}, {cx + 3, cy - 3},
                            {cx - 1, cy + 1}, {cx - 3, cy - 1}, {cx - 3, cy + 1}};
    PolygonColor(dc, tick, 6, mark, mark);
  } else if (Kind == 2) {
    EllipseInColors(dc, r, frame, fill);
    // The dot lies three pixels inside the circle: ARect 0 to 13 gives a circle from 1 to 12 and a
    // dot from 4 to 9.
    if ((State & CCS_CHECKED) != 0) EllipseInColors(dc, ShrunkBy(r, 3), mark, CheckControlFill{false, mark});
  }
}
