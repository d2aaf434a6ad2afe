/*
 * Supplies the state lookups, colour choices and GDI painting steps that flat-looking themes are
 * assembled from. An item's flags are first reduced to a small state number, that number picks a
 * fill, text and frame triple from a table the caller passes in, and the drawing functions paint
 * with the chosen colours. The functions keep no state of their own; the shared glyph strip
 * belongs to the caller and must be acquired before it is measured or drawn. Painting order
 * matters throughout: framing usually shrinks the rectangle, and the fill that follows relies on
 * the shrunk one.
 */
#include "toolbar/themes/flat/rp_tbt_flat_parts.h"

#include <algorithm>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_scratch.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"

namespace {

// Used as both width and height of the strip's images, so it has to agree with how the glyph
// bitmap is laid out.
constexpr Integer kFlatGlyphSize = 16;

void FlatTriangle(HDC DC, TPoint A, TPoint B, TPoint C, TColor Colour) {
  const TPoint points[3] = {A, B, C};
  // The number passed is one less than the array size, as in every polygon and polyline call in
  // these functions; change both together when adding a point. Outline and fill share one colour,
  // so the edge pixels belong to the solid shape.
  PolygonColor(DC, points, 2, Colour, Colour);
}

// An ellipse outlined in Pen and filled with Brush (null: hollow).
void FlatEllipse(HDC DC, const TRect& R, TColor Pen, HBRUSH Brush) {
  HPEN pen = CreatePenOfColor(Pen);
  HGDIOBJ oldPen = SelectObject(DC, pen);
  HGDIOBJ oldBrush = SelectObject(DC, Brush != nullptr ? Brush : GetStockObject(NULL_BRUSH));
  Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The old objects go back before the pen is deleted, because GDI does not delete a pen still
  // selected into a DC. Brush is left alone and remains the caller's.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(pen);
}

// The fill brush of a check control: null for none (the caller deletes a brush it gets).
HBRUSH FlatCheckBrush(Integer State, const TrpTBTStateColorTable& S) {
  TColor fill = clNone;
  if ((State & CCS_DISABLED) != 0) return nullptr;
  // Pushed wins over hot and hot over mixed, so the dither pattern appears only on a mixed control
  // that is neither pressed nor under the mouse.
  if ((State & CCS_PUSHED) != 0) fill = S[3].Fill;
  else if ((State & CCS_HOT) != 0) fill = S[4].Fill;
  else if ((State & CCS_MIXED) != 0) return CreateDitherBrush(clWindow, clBtnFace);
  // clNone is a marker and not a paintable colour, so it must be caught before ColorToRGB.
  if (fill == clNone) return nullptr;
  return CreateSolidBrush(ColorToRGB(fill));
}

TColor FlatCheckFrame(Integer State, const TrpTBTStateColorTable& S) {
  if ((State & CCS_DISABLED) != 0) return clBtnShadow;
  if ((State & CCS_PUSHED) != 0) return S[3].Frame;
  if ((State & CCS_HOT) != 0) return S[4].Frame;
  return clBtnShadow;
}

// Mixed is tested before hot here, the reverse of FlatCheckBrush: a hot mixed control gets the hot
// fill and hot frame but keeps the shadow-coloured mark.
TColor FlatCheckMarkColor(Integer State, const TrpTBTStateColorTable& S) {
  if ((State & CCS_DISABLED) != 0) return S[1].Text;
  if ((State & CCS_PUSHED) != 0) return S[3].Text;
  if ((State & CCS_MIXED) != 0) return clBtnShadow;
  if ((State & CCS_HOT) != 0) return S[4].Text;
  return S[0].Text;
}

// Traces the pixels just outside I, whose Right and Bottom are exclusive. For I = (3, 3, 20, 20)
// the line runs (3, 2), (19, 2), (20, 3), (20, 19), (19, 20), (3, 20), (2, 19), (2, 3), leaving
// the four corner pixels in the border colour, which looks rounded. A dock panel has only its top
// corners cut; its line passes through (20, 20) and (2, 20).
void FlatRoundInnerCorners(HDC DC, const TRect& I, bool DockPanel, TColor C) {
  if (DockPanel) {
    const TPoint p[7] = {{I.Left, I.Top - 1}, {I.Right - 1, I.Top - 1}, {I.Right, I.Top}, {I.Right, I.Bottom},
                         {I.Left - 1, I.Bottom}, {I.Left - 1, I.Top}, {I.Left, I.Top - 1}};
    PolylineColor(DC, p, 6, C);
    return;
  }
  const TPoint p[9] = {{I.Left, I.Top - 1},     {I.Right - 1, I.Top - 1}, {I.Right, I.Top},
                       {I.Right, I.Bottom - 1}, {I.Right - 1, I.Bottom},  {I.Left, I.Bottom},
                       {I.Left - 1, I.Bottom - 1}, {I.Left - 1, I.Top},   {I.Left, I.Top - 1}};
  PolylineColor(DC, p, 8, C);
}

}  // namespace

// The order of the tests settles overlapping flags: disabled beats all, an open submenu beats
// pushed, and pushed beats checked. An enabled, checked, hovered item that is not pushed gives 6;
// push it and it gives 3. A disabled item counts as hot only for HoverKind 1, while an enabled one
// does for any nonzero kind. Results stay within 0 to 7, the size of the state table.
Integer FlatItemState(const TrpTBTItemDrawInfo& Info) {
  if (Info.Enabled == 0) return Info.HoverKind == 1 ? 5 : 1;
  if (Info.IsPopupParent != 0) return 7;
  if (Info.Pushed != 0) return 3;
  if (Info.Checked != 0) return Info.HoverKind != 0 ? 6 : 2;
  return Info.HoverKind != 0 ? 4 : 0;
}

// Pushed, checked and popup-parent flags play no part here; the check box of a menu item is
// painted separately by DrawFlatMenuMarks. Results index the four-entry menu table, not the state
// table.
Integer FlatMenuItemState(const TrpTBTItemDrawInfo& Info) {
  if (Info.Enabled == 0) return Info.HoverKind == 1 ? 3 : 1;
  return Info.HoverKind != 0 ? 2 : 0;
}

// Pressed is tested first because a pressed button is usually hot as well. The results are indices
// into a TrpTBTStateColorTable.
Integer CloseButtonStateIndex(Integer CloseButtonState) {
  if ((CloseButtonState & CDBS_PRESSED) != 0) return 3;
  return (CloseButtonState & CDBS_HOT) != 0 ? 4 : 0;
}

TPoint FlatImageShift(const TrpTBTItemDrawInfo& Info) {
  const bool raised = Info.Enabled != 0 && Info.HoverKind != 0 && Info.Checked == 0 &&
                      (Info.Pushed == 0 || Info.IsPopupParent != 0);
  return raised ? TPoint{-1, -1} : TPoint{0, 0};
}

TPoint FlatViewBorderSize(Integer ViewType) {
  if ((ViewType & (TVT_TOOLBAR | TVT_DOCKPANEL)) != 0) {
    if ((ViewType & TVT_FLOATING) == 0) return {2, 2};
    if ((ViewType & TVT_RESIZABLE) != 0) return {GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1};
    return {GetSystemMetrics(SM_CXDLGFRAME) - 1, GetSystemMetrics(SM_CYDLGFRAME) - 1};
  }
  // The mask has two bits, so the result is compared with the whole mask; testing for nonzero
  // would also accept views with just one of them.
  if ((ViewType & TVT_POPUP) != 0) return (ViewType & 0x2001) == 0x2001 ? TPoint{1, 2} : TPoint{2, 2};
  return {0, 0};
}

TColor NearestOrNone(TColor C) { return C == clNone ? clNone : NearestScreenColor(C); }

void MapToScreen(TrpTBTItemColors& C) {
  MapToScreen(C.Fill);
  MapToScreen(C.Text);
  MapToScreen(C.Frame);
}

void MapToScreen(TrpTBTFloatingColors& C) {
  MapToScreen(C.Border);
  MapToScreen(C.Caption);
  MapToScreen(C.CaptionText);
}

TColor Contrasted(TColor C, TColor Background, Integer Limit) {
  SetContrast(C, Background, Limit);
  return C;
}

TColor ColorPart(const TrpTBTItemColors& C, Integer Part) {
  return Part == 0 ? C.Fill : Part == 1 ? C.Text : C.Frame;
}

TColor FlatStateColor(const TrpTBTStateColorTable& States, TColor ToolbarColor, const TrpTBTItemDrawInfo& Info,
                      Integer Part) {
  const TColor c = ColorPart(States[size_t(FlatItemState(Info))], Part);
  if (!IsOpaqueToolbar(Info.ViewType)) return c;
  if (Part == 0) return c == clNone ? ToolbarColor : c;
  // This replaces the frame even when the table supplies one, unlike the next line, which only
  // fills a gap. A missing text colour stays clNone.
  if (Part == 2 && Info.Checked != 0) return clWindowFrame;
  return Part == 2 && c == clNone ? clBtnShadow : c;
}

// Differs from FlatStateColor in two ways: a menu item's colour is returned as it stands, clNone
// included, and a checked item keeps the frame from its table.
TColor FlatItemColor(const TrpTBTStateColorTable& States, const TrpTBTMenuColorTable& Menus, TColor ToolbarColor,
                     const TrpTBTItemDrawInfo& Info, Integer Part) {
  if (IsMenuItem(Info)) return ColorPart(Menus[size_t(FlatMenuItemState(Info))], Part);
  const TColor c = ColorPart(States[size_t(FlatItemState(Info))], Part);
  if (c != clNone || !IsOpaqueToolbar(Info.ViewType)) return c;
  return Part == 0 ? ToolbarColor : Part == 2 ? clBtnShadow : c;
}

TColor FlatViewColor(Integer ViewType, const TrpTBTFlatViewColors& Colors) {
  if ((ViewType & TVT_TOOLBAR) != 0) return IsMenuBarView(DWORD(ViewType)) ? Colors.MenuBar : Colors.Toolbar;
  if ((ViewType & TVT_POPUP) != 0) return (ViewType & 0x2002) == 0x2002 ? clWindow : Colors.Popup;
  if ((ViewType & TVT_DOCKPANEL) != 0) return Colors.DockPanel;
  return clBtnFace;
}

// A linear search in which the first match wins, so a repeated index further down the table has no
// effect.
Integer LookUpIntMetric(std::span<const TrpTBTIntMetric> Table, Integer Index) {
  for (const TrpTBTIntMetric& m : Table)
    if (m.Index == Index) return m.Value;
  return -1;
}

// Only the step from 0 to 1 builds the list. The count rises and the list is created before the
// bitmap is loaded, so a failed load still leaves a valid empty list and a count that Release can
// balance; later calls do not retry the load.
void AcquireGlyphStrip(TrpTBTGlyphStrip& Strip) {
  if (Strip.RefCount++ > 0) return;
  Strip.List.reset(new TCustomImageList(nullptr, kFlatGlyphSize, kFlatGlyphSize));
  HBITMAP handle = LoadBitmapA(HInstance, "RPTBTGLYPHS");
  if (handle == nullptr) return;
  TBitmap bitmap;
  bitmap.SetHandle(handle);
  Strip.List->AddMasked(&bitmap, clWhite);
}

// Each call must pair with one Acquire. After the last one List is null, so the width, height and
// drawing helpers may not be used until the strip is acquired again.
void ReleaseGlyphStrip(TrpTBTGlyphStrip& Strip) {
  if (--Strip.RefCount > 0) return;
  Strip.List.reset();
}

void DrawStripGlyph(HDC DC, Integer X, Integer Y, const TrpTBTGlyphStrip& Strip, Integer Index, TColor C) {
  DrawImageMono(DC, X, Y, Strip.List.get(), Index, C);
}

Integer StripGlyphWidth(const TrpTBTGlyphStrip& Strip) { return Strip.List->Width(); }

Integer StripGlyphHeight(const TrpTBTGlyphStrip& Strip) { return Strip.List->Height(); }

TrpTBTMarginRec FlatPartMargins(Integer Kind, Integer StatusLeft) {
  switch (Kind) {
    case 1: return {2, 2, 2, 2};
    case 2: return {1, 1, 3, 3};
    case 3: return {StatusLeft, 3, 1, 1};
    default: return {};
  }
}

bool HasFlatMenuImageColumn(const TrpTBTItemDrawInfo& Info) {
  return (Info.ViewType & TVT_POPUP) != 0 && (Info.ViewType & 0x2004) != 0x2004 &&
         (Info.ItemOptions & IO_TOOLBARSTYLE) == 0;
}

TRect FlatMenuImageColumn(const TRect& R, const TrpTBTItemDrawInfo& Info) {
  // With Left 0 and PopupMargin 20 the column covers 0 to 22, while the check box in
  // DrawFlatMenuMarks covers 2 to 20, leaving two pixels on either side.
  return {R.Left, R.Top, R.Left + Info.PopupMargin + 2, R.Bottom};
}

void DrawFlatButtonFace(HDC DC, TRect& R, const TrpTBTItemDrawInfo& Info, TColor DesignColor, TColor Frame,
                        TColor Fill) {
  if ((Info.ItemOptions & IO_DESIGNING) != 0 && Info.Checked == 0) {
    if (Info.ComboPart == 3) --R.Left;
    FrameRectColor(DC, R, DesignColor, false);
    return;
  }
  FrameRectColor(DC, R, Frame, true);
  // Widening after the frame is drawn and before the fill lets the fill cover the frame line
  // between the two halves of a split button. A button part of (0, 0, 20, 20) shrinks to 1..19,
  // then Right returns to 20 and the line at x = 19 is painted over.
  if (Info.ComboPart == 2 && Info.IsPopupParent != 0) ++R.Right;
  if (Info.ComboPart == 3) --R.Left;
  FillRectColor(DC, R, Fill);
}

void DrawFlatCaption(TCanvas* Canvas, const TRect& ARect, const std::string& Text, UINT Format, bool Rotated,
                     TColor TextColor) {
  Canvas->Brush()->SetStyle(bsClear);
  // A colour already set on the font takes precedence. The colour set here stays on the canvas
  // font after the call.
  if (Canvas->Font()->Color() == clNone) Canvas->Font()->SetColor(TextColor);
  HDC dc = Canvas->Handle();
  // DrawText can write to its rectangle, so it works on a copy.
  TRect r = ARect;
  if (Rotated) DrawRotatedText(dc, Text, r, Format);
  else DrawTextA(dc, Text.c_str(), Integer(Text.size()), &r, Format);
  Canvas->Brush()->SetStyle(bsSolid);
}

void DrawFlatCheckMark(HDC DC, const TRect& ARect, TColor C) {
  // For a 16 by 16 rectangle x is 6 and y is 9: the stroke goes (4, 7), (6, 9), (10, 5) and
  // returns one pixel lower, giving a tick two pixels thick.
  const Integer x = (ARect.Left + ARect.Right) / 2 - 2, y = (ARect.Top + ARect.Bottom) / 2 + 1;
  const TPoint p[7] = {{x - 2, y - 2}, {x, y}, {x + 4, y - 4}, {x + 4, y - 3}, {x, y + 1}, {x - 2, y - 1}, {x - 2, y - 2}};
  PolylineColor(DC, p, 6, C);
}

void DrawFlatDropDownArrow(HDC DC, const TRect& ARect, bool Vertical, TColor C) {
  // In a 16 by 16 rectangle the down arrow has its base from (6, 7) to (10, 7) and its tip at (8,
  // 9), so its rows are 5, 3 and 1 pixels wide.
  const Integer x = (ARect.Left + ARect.Right) / 2, y = (ARect.Top + ARect.Bottom) / 2 - 1;
  if (Vertical) FlatTriangle(DC, {x, y + 2}, {x, y - 2}, {x - 2, y}, C);
  else FlatTriangle(DC, {x - 2, y}, {x + 2, y}, {x, y + 2}, C);
}

void DrawFlatSpinArrows(HDC DC, Integer X, Integer UpperY, Integer LowerY, TColor C) {
  FlatTriangle(DC, {X - 2, UpperY + 1}, {X + 2, UpperY + 1}, {X, UpperY - 1}, C);
  FlatTriangle(DC, {X - 2, LowerY - 1}, {X + 2, LowerY - 1}, {X, LowerY + 1}, C);
}

void DrawFlatMenuMarks(HDC DC, const TRect& ARect, const TrpTBTItemDrawInfo& Info, TColor Text, TColor SplitColor,
                       const TrpTBTItemColors& Box) {
  const Integer check = GetSystemMetrics(SM_CXMENUCHECK);
  if ((Info.ItemOptions & IO_COMBO) != 0) {
    const Integer x = ARect.Right - check - 1;
    DrawLineColor(DC, x, ARect.Top + 1, x, ARect.Bottom - 1, SplitColor);
  }
  if ((Info.ItemOptions & IO_SUBMENUITEM) != 0) {
    // With Right 100 and a check width of 15 the split line is at 84 and the triangle starts at
    // 89, inside the part the line marks off. Halving Bottom centres the triangle only when the
    // item's rectangle starts at Top 0.
    const Integer x = ARect.Right - 2 * check / 3 - 1, y = ARect.Bottom / 2;
    FlatTriangle(DC, {x, y - 3}, {x, y + 3}, {x + 3, y}, Text);
  }
  if (Info.Checked == 0 || Info.Enabled == 0) return;
  TRect box{ARect.Left + 2, ARect.Top + 1, ARect.Left + Info.PopupMargin, ARect.Bottom - 1};
  FrameRectColor(DC, box, Box.Frame, true);
  FillRectColor(DC, box, Box.Fill);
}

// Framing shrinks r, and the opener is compared with that inner rectangle, so it counts as
// touching when it overlaps the frame line by one pixel. With ARect (0, 0, 100, 80), r is (1, 1,
// 99, 79); an opener (0, -20, 40, 1) has Bottom equal to r.Top, and the gap is drawn at y = 0
// between x = 1 and 39. Both rectangles must be in the same coordinates. An empty opener leaves
// the frame closed.
void DrawFlatPopupFrame(HDC DC, const TRect& ARect, TRect Opener, TColor Frame, TColor Fill, TColor Gap,
                        TrpTBTOpenerLimit Limit) {
  TRect r = ARect;
  FrameRectColor(DC, r, Frame, true);
  FillRectColor(DC, r, Fill);
  TRect& o = Opener;
  if (IsRectEmpty(&o)) return;
  // An opener edge lying on the inner rectangle's edge stays there (olOneBeyond) or moves one
  // pixel beyond it (olPushOut); edges further out end one pixel beyond it in both.
  const auto low = [Limit](Integer& Edge, Integer Inner) {
    // An edge equal to Inner shows the difference: with both at 1, olOneBeyond keeps 1 while
    // olPushOut gives 0.
    if (Limit == olOneBeyond) Edge = std::max(Edge, Inner - 1);
    else if (Inner >= Edge) Edge = Inner - 1;
  };
  const auto high = [Limit](Integer& Edge, Integer Inner) {
    if (Limit == olOneBeyond) Edge = std::min(Edge, Inner + 1);
    else if (Inner <= Edge) Edge = Inner + 1;
  };
  if (o.Bottom == r.Top || o.Top == r.Bottom) {
    low(o.Left, r.Left);
    high(o.Right, r.Right);
    const Integer y = o.Bottom == r.Top ? o.Bottom - 1 : o.Top;
    DrawLineColor(DC, o.Left + 1, y, o.Right - 1, y, Gap);
  }
  if (o.Right == r.Left || o.Left == r.Right) {
    low(o.Top, r.Top);
    high(o.Bottom, r.Bottom);
    const Integer x = o.Right == r.Left ? o.Right - 1 : o.Left;
    DrawLineColor(DC, x, o.Top + 1, x, o.Bottom - 1, Gap);
  }
}

void DrawFlatCloseButton(HDC DC, TRect B, const TrpTBTItemColors& Colors, bool RaiseCross) {
  FrameRectColor(DC, B, Colors.Frame, true);
  FillRectColor(DC, B, Colors.Fill);
  // Shortening B after the fill moves only the cross; the painted face keeps its full height.
  if (RaiseCross) --B.Bottom;
  DrawGlyphPattern(DC, B, 8, 7, TrpTBTFlatPatterns::CloseCrossPattern, Colors.Text);
}

TRect FlatToolbarCloseSquare(const TRect& Strip, bool Vertical) {
  const TRect& r = Strip;
  // The side is one less than the strip's thickness. A 30 by 12 strip at the origin gives (19, 0,
  // 30, 11), at its right end; a 12 by 30 strip gives (0, 0, 11, 11), at its top.
  if (Vertical) return {r.Right - (r.Bottom - 1 - r.Top), r.Top, r.Right, r.Bottom - 1};
  return {r.Left, r.Top, r.Right - 1, r.Top + (r.Right - 1 - r.Left)};
}

void DrawFlatScrollArrow(HDC DC, const TRect& ARect, Integer Direction, bool Hot, const TrpTBTStateColorTable& States) {
  TRect r = ARect;
  FrameRectColor(DC, r, Hot ? States[4].Frame : clBtnShadow, true);
  FillRectColor(DC, r, Hot ? States[4].Fill : clBtnFace);
  const TColor c = Hot ? States[4].Text : States[0].Text;
  const Integer x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  // The triangle scales with the smaller half-side. An 18 by 18 button shrinks to (1, 1, 17, 17),
  // so x and y are 9, s is 6 and h is 3; the up arrow then has its tip at y = 6 and its base at
  // 12.
  const Integer s = 3 * MinInt(x - r.Left, y - r.Top) / 4, h = s / 2;
  switch (Direction) {
    case 1: FlatTriangle(DC, {x + s, y + h}, {x, y + h - s}, {x - s, y + h}, c); break;
    case 2: {
      // Taking one off before halving makes this arrow the mirror image of the up arrow: in the
      // same 18 by 18 button it runs from y = 5 to 11. Direction 4 does likewise across the width.
      const Integer y2 = (r.Top + r.Bottom - 1) / 2 - h;
      FlatTriangle(DC, {x + s, y2}, {x, y2 + s}, {x - s, y2}, c);
      break;
    }
    case 3: FlatTriangle(DC, {x + h, y + s}, {x + h - s, y}, {x + h, y - s}, c); break;
    case 4: {
      const Integer x2 = (r.Left + r.Right - 1) / 2 - h;
      FlatTriangle(DC, {x2, y + s}, {x2 + s, y}, {x2, y - s}, c);
      break;
    }
    default: break;
  }
}

void DrawFlatCheckControl(HDC DC, const TRect& ARect, Integer Kind, Integer State, const TrpTBTStateColorTable& States) {
  const TColor frame = FlatCheckFrame(State, States), mark = FlatCheckMarkColor(State, States);
  HBRUSH fill = FlatCheckBrush(State, States);
  TRect r = ARect;
  InflateRect(&r, -1, -1);
  const Integer cx = (ARect.Left + ARect.Right) / 2, cy = (ARect.Top + ARect.Bottom) / 2;
  if (Kind == 1) {
    FrameRectColor(DC, r, frame, true);
    if (fill != nullptr) FillRect(DC, &r, fill);
    // A mixed state draws the tick in a box, in the colour FlatCheckMarkColor picks for it; the
    // round kind below marks only the checked state.
    if ((State & (CCS_CHECKED | CCS_MIXED)) != 0) {
      const TPoint p[7] = {{cx - 3, cy + 1}, {cx - 1, cy + 3}, {cx + 3, cy - 1}, {cx + 3, cy - 3},
                           {cx - 1, cy + 1}, {cx - 3, cy - 1}, {cx - 3, cy + 1}};
      PolygonColor(DC, p, 6, mark, mark);
    }
  } else if (Kind == 2) {
    FlatEllipse(DC, r, frame, fill);
    // The clNone test is needed because a solid brush is made from mark directly.
    if ((State & CCS_CHECKED) != 0 && mark != clNone) {
      InflateRect(&r, -3, -3);
      HBRUSH markBrush = CreateSolidBrush(ColorToRGB(mark));
      FlatEllipse(DC, r, mark, markBrush);
      DeleteObject(markBrush);
    }
  }
  // Freed here for every Kind, including those that draw nothing, and only after FlatEllipse has
  // deselected it.
  if (fill != nullptr) DeleteObject(fill);
}

void DrawFlatStatusBarPart(HDC DC, const TRect& ARect, Integer Part, TColor PaneColor,
                           const std::array<std::span<const TColor>, 4>& GripSequences) {
  TRect r = ARect;
  switch (Part) {
    case 0: FillRectColor(DC, r, clBtnFace); return;
    case 1: r.Right -= 2; [[fallthrough]];
    case 2: FrameRectColor(DC, r, PaneColor, false); return;
    case 3: break;
    default: return;
  }
  const Integer m = MinInt(r.Width(), r.Height());
  const size_t group = m < 9 ? 0 : m < 12 ? 1 : m < 15 ? 2 : 3;
  Integer n = 0;
  for (TColor c : GripSequences[group]) {
    DrawLineColor(DC, r.Right - 1 - n, r.Bottom - 1, r.Right, r.Bottom - 2 - n, c);
    // The position advances for each entry, so a clNone in the sequence leaves a one-step gap
    // between the diagonals.
    ++n;
  }
}

void DrawFlatPanelCaption(TCanvas* Canvas, const char* Caption, const TRect& R, UINT Format, bool Rotated,
                          TColor C) {
  // Assign copies the shared caption font into the canvas, so the colour set next does not alter
  // the shared one. If C is clNone the caption font's own colour is used.
  Canvas->Font()->Assign(CaptionFont());
  if (C != clNone) Canvas->Font()->SetColor(C);
  DrawFlatCaption(Canvas, R, Caption != nullptr ? Caption : "", Format, Rotated, C);
}

void DrawFlatFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& Info,
                           TColor Border, const TrpTBTFloatingColors& Caption, UINT TextFormat,
                           const TrpTBTStateColorTable& States, const TrpTBTGlyphStrip& Glyphs) {
  HDC dc = Canvas->Handle();
  // The window colour is whatever the canvas brush holds on entry, so the caller must set it
  // first; it paints the corner outline and the line under the caption.
  const TColor window = Canvas->Brush()->Color();
  const TPoint b = Info.BorderSize;
  if ((Info.RedrawParts & WRP_BORDER) != 0) {
    const TRect inner{ARect.Left + b.X, ARect.Top + b.Y, ARect.Right - b.X, ARect.Bottom - b.Y};
    const int saved = SaveDC(dc);
    // Cutting out the inside makes the single fill paint just the border ring; the saved DC state
    // then brings the old clip region back for the steps that follow.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    FillRectColor(dc, ARect, Border);
    RestoreDC(dc, saved);
    FlatRoundInnerCorners(dc, inner, (Info.ViewType & TVT_DOCKPANEL) != 0, window);
  }
  if (Info.ShowCaption == 0) return;
  const Integer cap = GetSystemMetrics(SM_CYSMCAPTION);
  const bool closeShown = (Info.CloseButtonState & CDBS_VISIBLE) != 0;
  // The bar is placed from the border size alone, so the window's origin is taken as (0, 0). Its
  // height is one less than the system caption, leaving a row for the separating line.
  const TRect bar = Bounds(b.X, b.Y, Info.ClientWidth, cap - 1);
  if ((Info.RedrawParts & WRP_CAPTION) != 0) {
    TRect k = bar;
    DrawLineColor(dc, k.Left, k.Bottom, k.Right, k.Bottom, window);
    // The close square is as wide as the bar is high, cap - 1, so the text area gives up exactly
    // that much.
    if (closeShown && (Info.RedrawParts & WRP_CLOSEBTN) != 0) k.Right -= cap - 1;
    FillRectColor(dc, k, Caption.Caption);
    InflateRect(&k, -2, 0);
    DrawFlatPanelCaption(Canvas, Info.Caption, k, TextFormat, false, Caption.CaptionText);
  }
  if (!closeShown) return;
  // Runs after the caption so that the square covers the end of a bar drawn at full width. With a
  // bar of (3, 3, 103, 18) the square starts at x = 88.
  TRect x = bar;
  x.Left = x.Right - (x.Bottom - x.Top);
  DrawLineColor(dc, x.Left - 1, x.Bottom, x.Right, x.Bottom, window);
  FillRectColor(dc, x, Caption.Caption);
  const TrpTBTItemColors& s = States[size_t(Info.Active == 0 ? 1 : CloseButtonStateIndex(Info.CloseButtonState))];
  FrameRectColor(dc, x, s.Frame, true);
  // Without a fill the glyph lies directly on the caption bar, so it takes the caption's text
  // colour to stay readable. The added 1 in gx rounds an odd leftover to the right, while gy
  // rounds up the screen.
  const bool filled = FillRectColor(dc, x, s.Fill);
  const Integer gx = (x.Left + x.Right - StripGlyphWidth(Glyphs) + 1) / 2,
                gy = (x.Top + x.Bottom - StripGlyphHeight(Glyphs)) / 2;
  DrawStripGlyph(dc, gx, gy, Glyphs, 0, filled ? s.Text : Caption.CaptionText);
}
