// DrawFrameControl; see frame_control.h and docs/classic-look.md.
#include "platform/gdi/classic_look/frame_control.h"

#include <algorithm>

#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"

using namespace gdi;

namespace {

// Fills the whole rectangle, not just its border, with a brush that lives only for this call.
void FillFrameRect(HDC dc, const TRect& r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// The checkerboard of highlight and face that latched and indeterminate states show: highlight
// where (x + y) is even, relative to the brush origin.
void FillDither(HDC dc, const TRect& r) {
  FillCheckerboard(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
}

// Paints a one-role glyph centred in r (shifted by offset), embossed when inactive.
void PaintSymbol(HDC dc, const TRect& r, const GlyphGrid& g, UINT state, COLORREF color, int offset) {
  // Halving drops the remainder, so an odd spare pixel falls on the right or bottom: a 7-wide
  // glyph in 12 pixels has 2 before it and 3 after. A glyph larger than r is not clipped to it.
  const int x = r.Left + (r.Width() - g.width) / 2 + offset, y = r.Top + (r.Height() - g.height) / 2 + offset;
  if (state & DFCS_INACTIVE) {
    const COLORREF light[2] = {CLR_INVALID, GetSysColor(COLOR_BTNHIGHLIGHT)};
    const COLORREF shadow[2] = {CLR_INVALID, GetSysColor(COLOR_BTNSHADOW)};
    // The highlight copy goes first so that the shadow copy covers it where they overlap, leaving
    // a light rim below and to the right. The color argument has no effect here.
    PaintGlyph(dc, x + 1, y + 1, g, light, 2);
    PaintGlyph(dc, x, y, g, shadow, 2);
    return;
  }
  const COLORREF colors[2] = {CLR_INVALID, color};
  PaintGlyph(dc, x, y, g, colors, 2);
}

// The push-button frame that push, scroll and caption buttons share; returns the area inside it.
TRect ButtonFrame(HDC dc, const TRect& r, UINT state, bool flatWhenPushed) {
  TRect inside = r;
  UINT flags = BF_RECT | BF_ADJUST;
  if (!(state & DFCS_TRANSPARENT)) flags |= BF_MIDDLE;
  if (state & DFCS_MONO) flags |= BF_MONO;
  UINT edge = EDGE_RAISED;
  // Flat wins over sunken, and sunken over raised. The flat case keeps EDGE_RAISED because
  // DrawEdge still needs the layer bits to draw both layers; BF_FLAT then replaces their colours.
  // With flatWhenPushed, a pressed button therefore gets a flat edge instead of a sunken one.
  if ((state & DFCS_FLAT) || ((state & DFCS_PUSHED) && flatWhenPushed)) flags |= BF_FLAT;
  else if (state & (DFCS_PUSHED | DFCS_CHECKED)) edge = EDGE_SUNKEN;
  else flags |= BF_SOFT;
  DrawEdge(dc, &inside, edge, flags);
  // This has to follow DrawEdge, whose BF_MIDDLE fill would otherwise cover the pattern. A latched
  // button that is also being pressed keeps the plain middle.
  if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED) && !(state & DFCS_TRANSPARENT)) FillDither(dc, inside);
  return inside;
}

BOOL PushButton(HDC dc, TRect* rect, UINT state) {
  const TRect inside = ButtonFrame(dc, *rect, state, false);
  if (state & DFCS_ADJUSTRECT) *rect = inside;
  return 1;
}

// The square a check box or radio button takes: the largest one centred in the rectangle.
TRect CentredSquare(const TRect& r, int side) {
  // An odd remainder goes to the right or bottom: side 13 in a width of 20 leaves 3 pixels on the
  // left and 4 on the right.
  return Bounds(r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2, side, side);
}

BOOL CheckBox(HDC dc, const TRect& rect, UINT state) {
  const int s = std::min(rect.Width(), rect.Height());
  if (s <= 0) return 1;
  const TRect q = CentredSquare(rect, s);
  // Both bits are needed; DFCS_BUTTON3STATE alone draws an ordinary empty box.
  const bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  const int interior = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW;
  // Each branch below shrinks this to the area within its border: one pixel a side for the mono
  // and flat frames, two for the sunken edge, whose two layers DrawEdge subtracts through
  // BF_ADJUST.
  TRect inside = q;
  if (state & DFCS_MONO) {
    FrameRect(dc, &q, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&inside, -1, -1);
  } else if (state & DFCS_FLAT) {
    FrameRect(dc, &q, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&inside, -1, -1);
  } else {
    DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  if (indeterminate && !(state & DFCS_PUSHED)) FillDither(dc, inside);
  else FillRect(dc, &inside, GetSysColorBrush((state & DFCS_MONO) ? COLOR_WINDOW : interior));
  if (state & DFCS_CHECKED) {
    // A 13-pixel box gives the unscaled 7-pixel mark, 3 pixels in from each side. Boxes of 7
    // pixels or less get a single pixel. The mark is placed from q, not inside, so it does not
    // move when the border style changes.
    const int size = std::max(1, s - 6);
    const COLORREF color = GetSysColor((indeterminate || (state & DFCS_INACTIVE)) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    const COLORREF colors[2] = {CLR_INVALID, color};
    PaintGlyph(dc, q.Left + (s - size) / 2, q.Top + (s - size) / 2, CheckMark(size), colors, 2);
  }
  return 1;
}

BOOL RadioButton(HDC dc, const TRect& rect, UINT state) {
  const int s = std::min(rect.Width(), rect.Height());
  const int n = s - (s & 1);   // an even circle keeps both halves alike
  if (n <= 0) return 1;
  const TRect q = CentredSquare(rect, n);
  // Keeps only the button kind; the state flags start at 0x0100.
  const UINT kind = state & 0x0F;
  // The mask is white around a black disc, and the image kind below is black around the coloured
  // circle. ANDing the mask onto a surface and then ORing the image leaves the surroundings
  // unchanged. The dot lies within the disc, so the mask is the same whether checked or not.
  if (kind & DFCS_BUTTONRADIOMASK) {
    FillFrameRect(dc, rect, RGB(255, 255, 255));
    const COLORREF colors[] = {CLR_INVALID, 0, 0, 0, 0, 0, 0};
    PaintGlyph(dc, q.Left, q.Top, RadioCircle(n, false), colors, 7);
    return 1;
  }
  if (kind & DFCS_BUTTONRADIOIMAGE) FillFrameRect(dc, rect, RGB(0, 0, 0));
  const COLORREF interior = GetSysColor((state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
  // Indexed by RadioRole, so seven entries reach kDot; the branches and the two assignments after
  // them fill each role from 1 up.
  COLORREF colors[7] = {CLR_INVALID};
  if (state & DFCS_MONO) {
    colors[kOuterUpperLeft] = colors[kOuterLowerRight] = GetSysColor(COLOR_WINDOWFRAME);
    colors[kInnerUpperLeft] = colors[kInnerLowerRight] = GetSysColor(COLOR_WINDOW);
  } else if (state & DFCS_FLAT) {
    colors[kOuterUpperLeft] = colors[kOuterLowerRight] = GetSysColor(COLOR_BTNSHADOW);
    colors[kInnerUpperLeft] = colors[kInnerLowerRight] = interior;
  } else {
    // These are the colours DrawEdge gives EDGE_SUNKEN without BF_SOFT, so radio buttons and check
    // boxes look equally recessed.
    colors[kOuterUpperLeft] = GetSysColor(COLOR_BTNSHADOW);
    colors[kOuterLowerRight] = GetSysColor(COLOR_BTNHIGHLIGHT);
    colors[kInnerUpperLeft] = GetSysColor(COLOR_3DDKSHADOW);
    colors[kInnerLowerRight] = GetSysColor(COLOR_3DLIGHT);
  }
  colors[kInterior] = interior;
  colors[kDot] = GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  PaintGlyph(dc, q.Left, q.Top, RadioCircle(n, (state & DFCS_CHECKED) != 0), colors, 7);
  return 1;
}

// The three ridges of a size grip: in the square at the bottom-right (bottom-left for the mirrored
// grip), the pixel at distance d = dx + dy from that corner, 1 <= d <= 11, is shadow when d % 4 is
// 1 or 2 and highlight when it is 3.
void SizeGrip(HDC dc, const TRect& r, UINT state) {
  if (!(state & DFCS_TRANSPARENT)) FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const int g = std::min(r.Width(), r.Height());
  const bool mirrored = (state & DFCS_SCROLLSIZEGRIPRIGHT) != 0;
  GlyphGrid grid(g, g);
  for (int y = 0; y < g; ++y)
    for (int x = 0; x < g; ++x) {
      // In an unmirrored 16-pixel grip the bottom row has d = 0 at x = 15 (unpainted), shadow at x
      // = 14 and 13, highlight at x = 12, and a gap at x = 11 before the next ridge.
      const int d = (mirrored ? x : g - 1 - x) + (g - 1 - y);
      if (d < 1 || d > 11) continue;
      const int phase = d % 4;
      grid.Set(x, y, phase == 3 ? 2 : phase == 0 ? 0 : 1);
    }
  const COLORREF colors[3] = {CLR_INVALID, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
  PaintGlyph(dc, mirrored ? r.Left : r.Right - g, r.Bottom - g, grid, colors, 3);
}

BOOL ScrollButton(HDC dc, TRect* rect, UINT state) {
  const UINT kind = state & 0x1F;
  // Size grips leave before the button frame is drawn, so they have no edge and DFCS_ADJUSTRECT
  // does not change their rectangle.
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    SizeGrip(dc, *rect, state);
    return 1;
  }
  const TRect inside = ButtonFrame(dc, *rect, state, true);
  const int offset = (state & DFCS_PUSHED) ? 1 : 0;
  // Arrow depth: a third of the smaller side inside the 2-pixel edge, rounded up (4 for 16 pixels).
  const int content = std::min(rect->Width(), rect->Height()) - 4;
  // Adding 1 before dividing rounds to the nearest whole number: content 10 gives 3, content 11
  // gives 4. Tiny buttons, where content may be negative, still get a one-pixel arrow.
  const int depth = std::max(1, (content + 1) / 3);
  ArrowDirection direction = ArrowDirection::Down;
  switch (kind) {
    case DFCS_SCROLLUP: direction = ArrowDirection::Up; break;
    case DFCS_SCROLLLEFT: direction = ArrowDirection::Left; break;
    case DFCS_SCROLLRIGHT: direction = ArrowDirection::Right; break;
    default: break;   // DFCS_SCROLLDOWN and DFCS_SCROLLCOMBOBOX
  }
  // Must be computed before DFCS_ADJUSTRECT overwrites *rect below.
  const TRect content2{rect->Left + 2, rect->Top + 2, rect->Right - 2, rect->Bottom - 2};
  PaintSymbol(dc, content2, Arrow(direction, depth), state, GetSysColor(COLOR_BTNTEXT), offset);
  if (state & DFCS_ADJUSTRECT) *rect = inside;
  return 1;
}

BOOL CaptionButton(HDC dc, TRect* rect, UINT state) {
  const TRect inside = ButtonFrame(dc, *rect, state, false);
  const int offset = (state & DFCS_PUSHED) ? 1 : 0;
  const TRect content{rect->Left + 2, rect->Top + 2, rect->Right - 2, rect->Bottom - 2};
  const int size = std::min(content.Width(), content.Height()) - 2;   // 8 for the classic 16 x 14 button
  // Close is also the result for values the switch does not list.
  CaptionSymbol symbol = CaptionSymbol::Close;
  switch (state & 0xFF) {
    case DFCS_CAPTIONMIN: symbol = CaptionSymbol::Minimize; break;
    case DFCS_CAPTIONMAX: symbol = CaptionSymbol::Maximize; break;
    case DFCS_CAPTIONRESTORE: symbol = CaptionSymbol::Restore; break;
    case DFCS_CAPTIONHELP: symbol = CaptionSymbol::Help; break;
    default: break;
  }
  PaintSymbol(dc, content, CaptionGlyph(symbol, size), state, GetSysColor(COLOR_BTNTEXT), offset);
  if (state & DFCS_ADJUSTRECT) *rect = inside;
  return 1;
}

GlyphGrid MenuGlyph(UINT state, int side) {
  switch (state & 0xFF) {
    case DFCS_MENUCHECK: return CheckMark(std::min(7, side));
    case DFCS_MENUBULLET: return Bullet(std::max(1, side / 3));
    // Points left despite the constant's name: it marks submenus in right-to-left menus. With side
    // 13 the depth is 3, making an arrow 3 wide and 5 tall.
    case DFCS_MENUARROWRIGHT: return Arrow(ArrowDirection::Left, std::max(1, side / 4));
    default: return Arrow(ArrowDirection::Right, std::max(1, side / 4));   // DFCS_MENUARROW
  }
}

// Menu symbols are black on white (unless transparent), to be used as masks.
BOOL MenuSymbol(HDC dc, const TRect& rect, UINT state) {
  if (!(state & DFCS_TRANSPARENT)) FillFrameRect(dc, rect, RGB(255, 255, 255));
  const int side = std::min(rect.Width(), rect.Height());
  // DFCS_INACTIVE is removed because embossing would put system colours into what has to stay a
  // black and white mask.
  if (side > 0) PaintSymbol(dc, rect, MenuGlyph(state, side), state & ~DFCS_INACTIVE, RGB(0, 0, 0), 0);
  return 1;
}

}  // namespace

// Returns 0 for a null rectangle, a dc that is not a live object, or an unknown type. Only the
// push, scroll and caption painters receive the pointer and can change the caller's rectangle.
BOOL DrawFrameControl(HDC dc, TRect* rect, UINT type, UINT state) {
  if (!rect || GetObjectType(dc) == 0) return 0;
  switch (type) {
    case DFC_BUTTON: {
      const UINT kind = state & 0x1F;
      // The order decides when several kind bits are set: push first, then radio. The check box
      // comes last because DFCS_BUTTONCHECK is zero and cannot be tested for.
      if (kind & DFCS_BUTTONPUSH) return PushButton(dc, rect, state);
      if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) return RadioButton(dc, *rect, state);
      return CheckBox(dc, *rect, state);
    }
    case DFC_SCROLL: return ScrollButton(dc, rect, state);
    case DFC_CAPTION: return CaptionButton(dc, rect, state);
    case DFC_MENU:
    case DFC_POPUPMENU: return MenuSymbol(dc, *rect, state);
    default: return 0;
  }
}

BOOL DrawMenuSymbol(HDC dc, const TRect& rect, UINT state, COLORREF color) {
  const int side = std::min(rect.Width(), rect.Height());
  // Unlike MenuSymbol, this keeps DFCS_INACTIVE, so PaintSymbol embosses the glyph and ignores
  // color. An empty rectangle paints nothing and still returns 1.
  if (side > 0) PaintSymbol(dc, rect, MenuGlyph(state, side), state, color, 0);
  return 1;
}
