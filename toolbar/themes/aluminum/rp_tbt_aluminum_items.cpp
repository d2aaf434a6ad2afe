// The Aluminum theme's item painting: rounded buttons, embossed captions, check marks, engraved
// chevrons and window-button glyphs, item images, drop-down arrows and check controls.
#include <array>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_image_effects.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"

namespace {

// The entries used match the height passed in DrawChevron: five for the 8 x 5 horizontal pattern,
// eight for the 5 x 8 standing one. A change to either table needs the same change to the sizes
// there.
constexpr TrpTBGlyphPattern kAluminumChevronH = {0xCC, 0x66, 0x33, 0x66, 0xCC};
constexpr TrpTBGlyphPattern kAluminumChevronV = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
// The caption-glyph index of each window-button kind (close, minimise, maximise, restore); -1 none.
constexpr std::array<Integer, 4> kWindowButtonGlyphs = {0, 2, -1, 3};

// R comes by value because DrawTextA takes a pointer to a rectangle it may write to; DrawCaption's
// own rectangle stays as it was for the next copy of the text. The text colour set here stays set
// in the DC afterwards.
void DrawAluminumCaptionText(HDC DC, const std::string& Text, TRect R, UINT Format, bool Rotated, TColor C) {
  SetTextColor(DC, ColorToRGB(C));
  if (Rotated) DrawRotatedText(DC, Text, R, Format);
  else DrawTextA(DC, Text.c_str(), Integer(Text.size()), &R, Format);
}

// Works on its own copy of R, so the caller's rectangle stays put. A D of 1 moves it one pixel
// right and down, -1 one pixel left and up.
TRect AluminumMoved(TRect R, Integer D) {
  OffsetRect(&R, D, D);
  return R;
}

// A rectangle or an ellipse with a pen of PenColor and the given brush (which the caller owns).
void DrawAluminumCheckShape(HDC DC, const TRect& R, TColor PenColor, HBRUSH Brush, bool Round) {
  HPEN pen = CreatePenOfColor(PenColor);
  HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, Brush);
  if (Round) Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
  else Rectangle(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The old objects go back before the pen is deleted, since GDI does not properly free a pen that
  // is still selected. This also lets the caller delete its brush as soon as the function returns.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(pen);
}

// The release call is given the colour as well as the handle, so both calls must get the same
// BrushColor.
void DrawAluminumCheckShapeColor(HDC DC, const TRect& R, TColor PenColor, TColor BrushColor, bool Round) {
  HBRUSH brush = CreateBrushOfColor(BrushColor);
  DrawAluminumCheckShape(DC, R, PenColor, brush, Round);
  DeleteBrushOfColor(BrushColor, brush);
}

}  // namespace

// Paints the body under chevrons, window buttons and the image column of menu items, so those
// methods call it before they draw their marks. Corners have radius 2, or 1 while the item is the
// parent of an open popup.
void TrpTBTAluminumTheme::DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  Integer left = ItemInfo.IsPopupParent != 0 ? 1 : 2, right = left;
  // The arrow part of a split button starts one pixel further left so that its edge falls on the
  // last column of the button part: a left of 40 becomes 39. The arrow below is centred in this
  // widened rectangle too.
  if (ItemInfo.ComboPart == 3) --r.Left;
  // While designing, an unchecked item gets an outline and no fill. GetNearestColor picks a colour
  // the device can show.
  if ((ItemInfo.ItemOptions & IO_DESIGNING) != 0 && ItemInfo.Checked == 0) {
    const COLORREF outline = GetNearestColor(dc, ColorToRGB(MixColors(0x9F9F9F, 0xC7C7C7, 100)));
    FrameRoundRect(dc, r, RoundCorners(1), TColor(outline));
  } else {
    // The sides where the two halves of a split button meet are square: part 2 loses its right
    // radii, part 3 its left ones. Part 2 of a closed button thus has radii 2, 0, 2, 0.
    if (ItemInfo.ComboPart == 2) right = 0;
    if (ItemInfo.ComboPart == 3) left = 0;
    const TrpTBTCornerRadii radii{left, right, left, right};
    const TColor fill = GetStateColor(ItemInfo, acpFill);
    // The fill goes first because its octagon also covers the edge pixels, and the frame's corner
    // pixels are blended over it. Both calls return at once on clNone, so a state without a fill
    // or a frame leaves that layer out.
    FillRoundRect(dc, r, radii, fill);
    FrameRoundRect(dc, r, radii, GetStateColor(ItemInfo, acpFrame));
    // The open split button's arrow part joins its button without a line between them.
    if (ItemInfo.ComboPart == 3 && ItemInfo.IsPopupParent != 0) DrawLineColor(dc, r.Left, r.Top + 1, r.Left, r.Bottom - 1, fill);
  }
  if (ItemInfo.ComboPart == 3) DrawDropDownArrow(Canvas, r, ItemInfo);
}

void TrpTBTAluminumTheme::DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                      const std::string& Text, UINT Format, bool Rotated) {
  Canvas->Brush()->SetStyle(bsClear);
  // A colour set on the canvas font wins; clNone there means that the item's state decides.
  TColor color = Canvas->Font()->Color();
  if (color == clNone) color = GetItemTextColor(ItemInfo);
  HDC dc = Canvas->Handle();
  // The light copy below right embosses the text on what lies under it: the status bar's grey in
  // a status view, the item's own fill in toolbar style.
  if ((ItemInfo.ViewType & TVT_STATUSBAR) != 0)
    DrawAluminumCaptionText(dc, Text, AluminumMoved(ARect, 1), Format, Rotated, AddToColor(statusBarColor_, 16));
  else if ((ItemInfo.ItemOptions & IO_TOOLBARSTYLE) != 0)
    DrawAluminumCaptionText(dc, Text, AluminumMoved(ARect, 1), Format, Rotated, AddToColor(EngravingBase(ItemInfo), 16));
  // The real text comes last so that it covers the light copy wherever the two overlap. The brush
  // then becomes bsSolid whatever its style was on entry, so a caller that relies on another style
  // has to set it again.
  DrawAluminumCaptionText(dc, Text, ARect, Format, Rotated, color);
  Canvas->Brush()->SetStyle(bsSolid);
}

// Traces a closed outline two pixels high around the centre. In a 16 x 16 rectangle at the origin
// the centre is (8, 8), and the mark runs from (4, 7) down to (6, 9) and up to (10, 5), then back
// one pixel lower.
void TrpTBTAluminumTheme::DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  const Integer cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  const std::array<TPoint, 7> mark = {TPoint{cx - 4, cy - 1}, {cx - 2, cy + 1}, {cx + 2, cy - 3}, {cx + 2, cy - 2},
                                      {cx - 2, cy + 2},       {cx - 4, cy},     {cx - 4, cy - 1}};
  // The count is one less than the number of points, as in the PolygonColor calls of this theme;
  // keep that relation when adding points.
  PolylineColor(Canvas->Handle(), mark.data(), 6, GetStateColor(ItemInfo, acpText));
}

void TrpTBTAluminumTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  // The centre is raised by one pixel to balance the downward tip. In a rectangle 10 wide and 20
  // high at the origin, x is 5 and y is 9, so the base runs from (3, 9) to (7, 9) and the tip is
  // at (5, 11). On a vertical bar the arrow points left instead.
  const Integer x = (ARect.Left + ARect.Right) / 2, y = (ARect.Top + ARect.Bottom) / 2 - 1;
  const std::array<TPoint, 3> arrow = ItemInfo.IsVertical != 0
                                          ? std::array<TPoint, 3>{TPoint{x, y + 2}, {x, y - 2}, {x - 2, y}}
                                          : std::array<TPoint, 3>{TPoint{x - 2, y}, {x + 2, y}, {x, y + 2}};
  const TColor c = GetItemColor(ItemInfo, acpText);
  PolygonColor(Canvas->Handle(), arrow.data(), 2, c, c);
}

void TrpTBTAluminumTheme::DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawButton(Canvas, ARect, ItemInfo);
  const bool standing = ItemInfo.IsVertical != 0;
  // The box fixes the mark near one end and leaves the other direction at full length: five rows
  // starting 4 below the top, or five columns ending 4 before the right edge. Its short side
  // equals the pattern's short side.
  const TRect box = standing ? TRect{ARect.Right - 9, ARect.Top, ARect.Right - 4, ARect.Bottom}
                             : TRect{ARect.Left, ARect.Top + 4, ARect.Right, ARect.Top + 9};
  DrawEngravedPattern(Canvas->Handle(), box, standing ? 5 : 8, standing ? 8 : 5,
                      standing ? kAluminumChevronV : kAluminumChevronH, EngravingBase(ItemInfo),
                      ItemInfo.HoverKind != 0);
}

void TrpTBTAluminumTheme::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                        TCustomImageList* ImageList, Integer ImageIndex) {
  const bool dark = Luminance(GetItemImageBackColor(ItemInfo)) < 80;
  // Disabled is tested first and returns, so hover, checked and pushed have no effect on a
  // disabled image. On a dark background, below luminance 80, a grey mask replaces the shaded
  // image.
  if (ItemInfo.Enabled == 0) {
    if (dark) DrawImageDarkMask(Canvas, ARect, ImageList, ImageIndex, 0x9F9F9F);
    else DrawImageShaded(Canvas, ARect, ImageList, ImageIndex, 0);
    return;
  }
  const bool hot = ItemInfo.HoverKind != 0, checked = ItemInfo.Checked != 0, pushed = ItemInfo.Pushed != 0;
  // A checked image skips the shadow even when hot and takes the branch below. The parent of an
  // open popup keeps the floating shadow although it is pushed.
  if (hot && !checked) {
    // A hot image floats over its shadow; pressed, it sinks onto a silhouette of the pushed fill.
    if (pushed && ItemInfo.IsPopupParent == 0) {
      DrawImageShaded(Canvas, AluminumMoved(ARect, -1), ImageList, ImageIndex, 1);
      DrawImageSilhouette(Canvas, AluminumMoved(ARect, 1), ImageList, ImageIndex, AddToColor(itemStateColors_[3].Fill, 24));
    } else {
      DrawImageShaded(Canvas, AluminumMoved(ARect, 1), ImageList, ImageIndex, 1);
    }
    // Painted after the shadow or silhouette, which would otherwise cover the image itself.
    DrawImageHighContrast(Canvas, ARect, ImageList, ImageIndex, dark);
  } else if (checked || pushed || dark || ThemeManager().WhiteButtonFace) {
    DrawImageHighContrast(Canvas, ARect, ImageList, ImageIndex, dark);
  } else {
    DrawImageBlended(Canvas, ARect, ImageList, ImageIndex, 200);
  }
}

void TrpTBTAluminumTheme::DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                           Integer ButtonKind) {
  DrawButton(Canvas, ARect, ItemInfo);
  TCustomImageList* glyphs = AluminumGlyphList();
  // The kind is checked before it is used as an array index. An unknown kind, an absent glyph
  // list, kind 2 or an index past the end of the list leaves the plain button without a glyph.
  if (ButtonKind < 0 || ButtonKind > 3 || glyphs == nullptr) return;
  const Integer index = kWindowButtonGlyphs[size_t(ButtonKind)];
  if (index < 0 || index >= glyphs->Count()) return;
  HDC dc = Canvas->Handle();
  const TColor base = EngravingBase(ItemInfo);
  const Integer x = (ARect.Left + ARect.Right - glyphs->Width()) / 2;
  // The extra -1 rounds the glyph upwards: a glyph 9 high in a button from 0 to 20 starts at row
  // 5.
  const Integer y = (ARect.Top + ARect.Bottom - glyphs->Height() - 1) / 2;
  DrawImageMono(dc, x + 1, y + 1, glyphs, index, EngravedLight(base));
  DrawImageMono(dc, x - 1, y - 1, glyphs, index, EngravedShade(base));
  // The ink copy must come after the light and shaded ones, which are shifted by one pixel and
  // overlap it.
  DrawImageMono(dc, x, y, glyphs, index, EngravedInk(ItemInfo.HoverKind != 0));
}

void TrpTBTAluminumTheme::DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State,
                                           Integer Reserved) {
  // Kind 1 is drawn here as a square with a tick and kind 2 as a circle with a dot; other kinds go
  // to the default theme.
  if (Kind != 1 && Kind != 2) return TrpTBTDefaultTheme::DrawCheckControl(Canvas, ARect, Kind, State, Reserved);
  const bool checked = (State & CCS_CHECKED) != 0, mixed = (State & CCS_MIXED) != 0;
  const bool disabled = (State & CCS_DISABLED) != 0, hot = (State & CCS_HOT) != 0, pushed = (State & CCS_PUSHED) != 0;
  const TrpTBTAluminumColors& down = itemStateColors_[3];
  const TrpTBTAluminumColors& lit = itemStateColors_[4];
  // Disabled outranks pushed, and pushed outranks hot. The mark's colour puts mixed between pushed
  // and hot, so a hot mixed box has the hot frame but a grey tick.
  const TColor pen = disabled ? 0x9F9F9F : pushed ? down.Frame : hot ? lit.Frame : 0x9F9F9F;
  const TColor mark = disabled ? itemStateColors_[1].Text : pushed ? down.Text : mixed ? 0x9F9F9F
                      : hot    ? lit.Text : itemStateColors_[0].Text;
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  InflateRect(&r, -1, -1);
  // The dithered interior belongs to the resting mixed state; once disabled, pushed or hot, a
  // mixed control gets the plain interior of that state.
  if (mixed && !disabled && !pushed && !hot) {
    HBRUSH checker = CreateDitherBrush(clWindow, clBtnFace);
    DrawAluminumCheckShape(dc, r, pen, checker, Kind == 2);
    DeleteObject(checker);
  } else {
    DrawAluminumCheckShapeColor(dc, r, pen, disabled ? clNone : pushed ? down.Fill : hot ? lit.Fill : clWindow, Kind == 2);
  }
  // A mixed box also gets the tick, whereas a circle gets its dot from the checked bit alone. For
  // a 13 x 13 rectangle at the origin, r is 1 to 12 and the centre (6, 6), so the tick's lowest
  // point is (5, 9).
  if (Kind == 1 && (checked || mixed)) {
    const Integer cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    const std::array<TPoint, 7> tick = {TPoint{cx - 3, cy + 1}, {cx - 1, cy + 3}, {cx + 3, cy - 1}, {cx + 3, cy - 3},
                                        {cx - 1, cy + 1},       {cx - 3, cy - 1}, {cx - 3, cy + 1}};
    PolygonColor(dc, tick.data(), 6, mark, mark);
  } else if (Kind == 2 && checked) {
    // Three more pixels off each side leave a dot 5 across in that same 13 pixel control, where r
    // shrinks to 4 to 9.
    InflateRect(&r, -3, -3);
    DrawAluminumCheckShapeColor(dc, r, mark, mark, true);
  }
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Brush()->SetStyle(bsSolid);
}
