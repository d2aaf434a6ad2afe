/*
 * Paints the rounded rectangles, bar gradients, grip dots and engraved glyphs that the theme's
 * items and menus are built from. Rounded frames are straight edges shortened by the corner radii
 * plus a few corner pixels, blended one by one so that they soften against what is already on the
 * DC. A fill therefore has to come before its frame. The 3-D frame can mix its outer corner pixels
 * into a given background colour instead. Nothing is kept between calls: colours are derived from
 * the arguments, and each step paints straight onto the DC, so later steps cover earlier ones.
 */
#include "toolbar/themes/aluminum/rp_tbt_aluminum_shapes.h"

#include <array>
#include <vector>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/user/windows/user_types.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_gradients.h"

namespace {

// Six rows, matching the 7 x 6 size that DrawEngravedCross passes.
constexpr TrpTBGlyphPattern kEngravedCross = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};

// One blended corner pixel: its offset inwards from the corner pixel and its alpha.
struct AluminumCornerPixel {
  // Offsets are stored for the top-left corner; the signs in AluminumCornerAt mirror them to the
  // other three.
  Integer dx, dy, alpha;
};

// The blended pixels of a rounded corner by radius (index 0 unused: a square corner).
const std::array<std::vector<AluminumCornerPixel>, 4> kAluminumCornerAlphas = {
    std::vector<AluminumCornerPixel>{},
    std::vector<AluminumCornerPixel>{{0, 0, 63}, {1, 1, 63}},
    std::vector<AluminumCornerPixel>{{0, 0, 31}, {1, 0, 127}, {0, 1, 127}, {1, 1, 159}},
    std::vector<AluminumCornerPixel>{{1, 0, 47}, {0, 1, 47}, {2, 0, 143}, {0, 2, 143}, {1, 1, 175}, {2, 1, 63}, {1, 2, 63}}};

// A corner pixel (X, Y) and the directions (SX, SY: +1 or -1) that point inwards from it.
struct AluminumCornerAt {
  Integer x, y, sx, sy;
};

// Overwrites the pixel, unlike SetPixelAlpha, which lets part of the old one show through.
void SetAluminumPixel(HDC DC, Integer X, Integer Y, TColor C) { SetPixelV(DC, X, Y, ColorToRGB(C)); }

void BlendAluminumCorner(HDC DC, const AluminumCornerAt& Corner, Integer Radius, TColor C) {
  // Radius 0 needs no corner pixels because the edges already meet there. The test also keeps the
  // index inside the four-entry table.
  if (Radius < 1 || Radius > 3) return;
  for (const AluminumCornerPixel& p : kAluminumCornerAlphas[size_t(Radius)])
    SetPixelAlpha(DC, Corner.x + Corner.sx * p.dx, Corner.y + Corner.sy * p.dy, C, p.alpha);
}

// The four edges, each shortened by its corners (end points excluded as lines leave them out).
void DrawAluminumEdges(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor LeftTop, TColor RightBottom) {
  const Integer l = R.Left, t = R.Top, rt = R.Right - 1, bt = R.Bottom - 1;
  // The left edge is drawn upwards and the others rightwards or downwards, so the excluded end
  // point lies one pixel past the edge on a different side, hence -1 here and +1 below. For R (0,
  // 0, 20, 10) with radii 2, the left edge covers rows 7 to 2 and the top edge columns 2 to 17.
  DrawLineColor(DC, l, bt - Radii.BottomLeft, l, t + Radii.TopLeft - 1, LeftTop);
  DrawLineColor(DC, l + Radii.TopLeft, t, rt - Radii.TopRight + 1, t, LeftTop);
  DrawLineColor(DC, l + Radii.BottomLeft, bt, rt - Radii.BottomRight + 1, bt, RightBottom);
  DrawLineColor(DC, rt, t + Radii.TopRight, rt, bt - Radii.BottomRight + 1, RightBottom);
}

// The top-left or bottom-right corner of a 3-D frame, in its own edge colour C.
void DrawSolidCorner3D(HDC DC, const AluminumCornerAt& Corner, Integer Radius, TColor C, TColor Back) {
  // ix and iy are the neighbours one step inwards. A radius other than 1 or 2 paints no pixel
  // here.
  const Integer x = Corner.x, y = Corner.y, ix = x + Corner.sx, iy = y + Corner.sy;
  if (Radius == 1) {
    if (Back == clNone) SetPixelAlpha(DC, x, y, C, 63);
    else SetAluminumPixel(DC, x, y, MixColors(C, Back, 127));
    // The inner pixel is blended with the DC even when Back is given, because it borders the
    // interior and not the background.
    SetPixelAlpha(DC, ix, iy, C, 63);
  } else if (Radius == 2) {
    if (Back == clNone) {
      SetPixelAlpha(DC, x, y, C, 31);
      SetPixelAlpha(DC, ix, y, C, 143);
      SetPixelAlpha(DC, x, iy, C, 143);
    } else {
      SetAluminumPixel(DC, x, y, MixColors(C, Back, 31));
      SetAluminumPixel(DC, ix, y, MixColors(C, Back, 175));
      SetAluminumPixel(DC, x, iy, MixColors(C, Back, 175));
    }
    SetPixelAlpha(DC, ix, iy, C, 207);
  }
}

// The top-right or bottom-left corner of a 3-D frame, where the two edge colours meet: Mid is
// their even mix; Along and Across the mixes for the neighbours in the corner's row and column.
void DrawMixedCorner3D(HDC DC, const AluminumCornerAt& Corner, Integer Radius, TColor Edge, TColor Mid, TColor Along,
                       TColor Across, TColor Back) {
  const Integer x = Corner.x, y = Corner.y;
  if (Radius == 1) {
    if (Back == clNone) SetPixelAlpha(DC, x, y, Edge, 63);
    else SetAluminumPixel(DC, x, y, MixColors(Mid, Back, 63));
    SetPixelAlpha(DC, x, y, Mid, 63);
  } else if (Radius == 2 && Back != clNone) {
    // With a known background the corner pixel itself becomes plain Back, and its two neighbours
    // are about half edge and half Back, which cuts the corner off softly.
    SetAluminumPixel(DC, x, y, Back);
    SetAluminumPixel(DC, x + Corner.sx, y, MixColors(Along, Back, 127));
    SetAluminumPixel(DC, x, y + Corner.sy, MixColors(Across, Back, 127));
  }
}

TRect AluminumOffset(TRect R, Integer D) {
  OffsetRect(&R, D, D);
  return R;
}

}  // namespace

void FrameRoundRect(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C) {
  if (C == clNone) return;
  DrawAluminumEdges(DC, R, Radii, C, C);
  const Integer rt = R.Right - 1, bt = R.Bottom - 1;
  // The signs point into the rectangle: +1 from the left or top, -1 from the right or bottom.
  BlendAluminumCorner(DC, {R.Left, R.Top, 1, 1}, Radii.TopLeft, C);
  BlendAluminumCorner(DC, {rt, R.Top, -1, 1}, Radii.TopRight, C);
  BlendAluminumCorner(DC, {R.Left, bt, 1, -1}, Radii.BottomLeft, C);
  BlendAluminumCorner(DC, {rt, bt, -1, -1}, Radii.BottomRight, C);
}

void FillRoundRect(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C) {
  if (C == clNone) return;
  const Integer l = R.Left, t = R.Top, rt = R.Right - 1, bt = R.Bottom - 1;
  // The points use the last pixels inside R, since the outline covers its own points. R (0, 0, 20,
  // 10) with radii 2 gives (2, 0), (17, 0), (19, 2), (19, 7), (17, 9), (2, 9), (0, 7), (0, 2). At
  // radius 0 the two points of a corner coincide, which makes it square.
  const std::array<TPoint, 9> outline = {TPoint{l + Radii.TopLeft, t},     {rt - Radii.TopRight, t},
                                         {rt, t + Radii.TopRight},         {rt, bt - Radii.BottomRight},
                                         {rt - Radii.BottomRight, bt},     {l + Radii.BottomLeft, bt},
                                         {l, bt - Radii.BottomLeft},       {l, t + Radii.TopLeft},
                                         {l + Radii.TopLeft, t}};
  PolygonColor(DC, outline.data(), Integer(outline.size()) - 1, C, C);
}

void FrameRoundRect3D(HDC DC, const TRect& R, const TrpTBTCornerRadii& Radii, TColor C1, TColor C2, TColor Back) {
  // RectVisible tests against the clipping region, so frames wholly clipped away skip the pixel
  // work.
  if (RectVisible(DC, &R) == FALSE) return;
  DrawAluminumEdges(DC, R, Radii, C1, C2);
  // The number is the share of C1 out of 255, so m191 is mostly C1 and m63 mostly C2. Each
  // neighbour gets the mix closer to the edge it lies on: at the top right the row neighbour takes
  // m191, at the bottom left it takes m63.
  const TColor m63 = MixColors(C1, C2, 63), m127 = MixColors(C1, C2, 127), m191 = MixColors(C1, C2, 191);
  const Integer rt = R.Right - 1, bt = R.Bottom - 1;
  DrawSolidCorner3D(DC, {R.Left, R.Top, 1, 1}, Radii.TopLeft, C1, Back);
  DrawMixedCorner3D(DC, {rt, R.Top, -1, 1}, Radii.TopRight, C2, m127, m191, m63, Back);
  DrawMixedCorner3D(DC, {R.Left, bt, 1, -1}, Radii.BottomLeft, C2, m127, m63, m191, Back);
  DrawSolidCorner3D(DC, {rt, bt, -1, -1}, Radii.BottomRight, C2, Back);
}

void FillBarGradient(HDC DC, const TRect& R, TColor C, bool Vertical) {
  const TColor light = AddToColor(C, 24), dark = AddToColor(C, -8);
  TRect first = R, rest = R;
  // Both parts share the split line, so no row is missed or painted twice: from 0 to 30 the split
  // is at 10. Both also have C there, which avoids a visible step.
  if (Vertical) first.Bottom = rest.Top = (2 * R.Top + R.Bottom) / 3;
  else first.Right = rest.Left = (2 * R.Left + R.Right) / 3;
  FillRectGradient(DC, first, light, C, Vertical);
  FillRectGradient(DC, rest, C, dark, Vertical);
}

void DrawGripDots(HDC DC, const TRect& R, TColor C, Integer Inset) {
  TRect r = R;
  InflateRect(&r, -Inset, -Inset);
  // Rounds the size down to whole 4-pixel steps plus one two-pixel dot. A width of 13 gives 10 and
  // three columns; widths from 2 to 5 give 2 and a single column.
  const Integer w = (r.Width() - 2) / 4 * 4 + 2, h = (r.Height() - 2) / 4 * 4 + 2;
  // The extra -1 allows for the light pixels that stick out past the last dot. In that 13 pixel
  // width, left is 1, the dots start at 1, 5 and 9, and the last light pixel is at 11.
  const Integer left = (r.Left + r.Right - w - 1) / 2, top = (r.Top + r.Bottom - h - 1) / 2;
  const TColor d24 = AddToColorNearest(C, -24), d32 = AddToColorNearest(C, -32), d96 = AddToColorNearest(C, -96);
  const TColor l18 = AddToColorNearest(C, 18), l24 = AddToColorNearest(C, 24);
  for (Integer i = 0; i <= (w - 1) / 4; ++i)
    for (Integer j = 0; j <= (h - 1) / 4; ++j) {
      const Integer x = left + 4 * i, y = top + 4 * j;
      // Each dot is a 2 x 2 dark square, darkest at its lower right, with light pixels along its
      // right and lower sides so that it looks sunken. It spans three pixels of the four-pixel
      // step, leaving one column and row of background between dots.
      SetAluminumPixel(DC, x, y, d24);
      SetAluminumPixel(DC, x + 1, y, d32);
      SetAluminumPixel(DC, x, y + 1, d32);
      SetAluminumPixel(DC, x + 1, y + 1, d96);
      SetAluminumPixel(DC, x + 2, y + 1, l24);
      SetAluminumPixel(DC, x + 1, y + 2, l24);
      SetAluminumPixel(DC, x + 2, y + 2, l18);
    }
}

TColor EngravedLight(TColor C) { return AddToColor(C, 24); }

TColor EngravedShade(TColor C) { return AddToColor(C, -32); }

// The callers that draw chevrons and window buttons pass their hover state here, so a hot glyph
// turns black.
TColor EngravedInk(bool Dark) { return Dark ? TColor(0x000000) : TColor(0x3F3F3F); }

void DrawEngravedPattern(HDC DC, const TRect& R, Integer Width, Integer Height, const TrpTBGlyphPattern& Pattern,
                         TColor C, bool Dark) {
  // The order matters because the copies overlap: the shade covers the light one where they meet,
  // and the ink goes over both. The background is left alone, so the surface must already be
  // painted in a colour that suits C.
  DrawGlyphPattern(DC, AluminumOffset(R, 1), Width, Height, Pattern, EngravedLight(C));
  DrawGlyphPattern(DC, AluminumOffset(R, -1), Width, Height, Pattern, EngravedShade(C));
  DrawGlyphPattern(DC, R, Width, Height, Pattern, EngravedInk(Dark));
}

void DrawEngravedCross(HDC DC, const TRect& R, TColor C, bool Dark) {
  DrawEngravedPattern(DC, R, 7, 6, kEngravedCross, C, Dark);
}
