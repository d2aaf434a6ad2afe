/*
 * Works out where the shadow strips of one or two rectangles lie, and the alpha of the pixels in a
 * strip. ShadowLayout picks an arrangement from how the rectangles overlap and leaves unused slots
 * marked absent. ShadowAlphaImage takes a strip's size and Sides flags, cuts the strip into start,
 * middle and end parts and has PartAlpha compute the pixels. Nothing is kept between calls, so the
 * results depend on the arguments alone.
 */
#include "toolbar/support/rp_tb_shadow_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Byte kBothSides = kShadowStartSide | kShadowEndSide;

void Put(TrpTBShadowLayout& Layout, TrpTBShadowSlot Slot, TRect R, Byte Sides) { Layout[Slot] = {true, R, Sides}; }

bool IsSet(const TRect& R) { return R.Right > R.Left && R.Bottom > R.Top; }

// The corner belongs to the horizontal strip: for S {0, 0, 100, 50} and c 4 the vertical piece is
// {100, 4, 104, 50} and the horizontal one {4, 50, 104, 54}, so they never overlap and no pixel is
// darkened twice.
void LayoutAlone(TrpTBShadowLayout& L, const TRect& S, Integer c) {
  Put(L, ssVert1, {S.Right, S.Top + c, S.Right + c, S.Bottom}, kShadowStartSide);
  Put(L, ssHorz1, {S.Left + c, S.Bottom, S.Right + c, S.Bottom + c}, kBothSides);
}

// Left one (Lt) and right one (Rt) side by side.
void LayoutBeside(TrpTBShadowLayout& L, const TRect& Lt, const TRect& Rt, Integer c) {
  if (Lt.Top + c < Rt.Top) Put(L, ssVert1, {Lt.Right, Lt.Top + c, Lt.Right + c, Rt.Top}, kShadowStartSide);
  Put(L, ssVert2, {Rt.Right, Rt.Top + c, Rt.Right + c, Rt.Bottom + c}, kBothSides);
  Put(L, ssHorz1, {Lt.Left + c, Lt.Bottom, Lt.Right, Lt.Bottom + c}, kShadowStartSide);
  if (Rt.Bottom < Lt.Bottom) Put(L, ssVert3, {Lt.Right, Rt.Bottom, Lt.Right + c, Lt.Bottom + c}, kBothSides);
  // A right one hanging more than c lower gets a faded start of its own. Otherwise its strip
  // starts flush at Rt.Left without fades; with equal bottoms it runs straight on from ssHorz1.
  if (Lt.Bottom + c < Rt.Bottom) Put(L, ssHorz2, {Rt.Left + c, Rt.Bottom, Rt.Right, Rt.Bottom + c}, kShadowStartSide);
  else Put(L, ssHorz2, {Rt.Left, Rt.Bottom, Rt.Right, Rt.Bottom + c}, 0);
}

// Upper one (U) above lower one (D).
void LayoutStacked(TrpTBShadowLayout& L, const TRect& U, const TRect& D, Integer c) {
  if (U.Left + c < D.Left) Put(L, ssHorz1, {U.Left + c, U.Bottom, D.Left, U.Bottom + c}, kShadowStartSide);
  Put(L, ssHorz2, {D.Left + c, D.Bottom, D.Right + c, D.Bottom + c}, kBothSides);
  Put(L, ssVert1, {U.Right, U.Top + c, U.Right + c, U.Bottom}, kShadowStartSide);
  // Where the upper one reaches further right, the exposed rest of its bottom side gets a strip
  // that takes in the corner, because ssVert1 stops at U.Bottom.
  if (D.Right < U.Right) Put(L, ssHorz3, {D.Right, U.Bottom, U.Right + c, U.Bottom + c}, kBothSides);
  if (U.Right + c < D.Right) Put(L, ssVert2, {D.Right, D.Top + c, D.Right + c, D.Bottom}, kShadowStartSide);
  else Put(L, ssVert2, {D.Right, D.Top + 1, D.Right + c, D.Bottom}, 0);
}

enum PartKind { pkStart, pkMiddle, pkEnd };

// Alpha of pixel (x, y) of a part w x h of a strip.
Integer PartAlpha(PartKind Kind, bool Horizontal, Integer x, Integer y, Integer w, Integer h) {
  // Fades across the thickness: with h 4 the rows get 255, 191, 127 and 63.
  if (Kind == pkMiddle) return Horizontal ? 255 - (256 * y) / h : 255 - (256 * x) / w;
  // The longer side sets the scale, so a fade shortened along the strip keeps its slope and loses
  // its opaque inner pixels, not its outer ones.
  const Integer M = std::max(w, h);
  Integer b = 0, d = 0;
  if (Kind == pkEnd) {
    b = std::abs(x + M - w);
    d = std::abs(y + M - h);
  } else if (Horizontal) {
    b = std::abs(x - M + 1);
    d = std::abs(y + M - h);
  } else {
    b = std::abs(x + M - w);
    d = std::abs(y - M + 1);
  }
  // The mean of max(b, d) and b + d approximates a round distance in integers. In a 4 x 4 start of
  // a horizontal strip, pixel (3, 0) has b = d = 0 and alpha 255; (0, 0) has b 3, e 192 and alpha
  // 63; (0, 3) has e 288 and so alpha 0.
  const Integer e = (128 * (std::max(b, d) + b + d)) / M;
  return e > 254 ? 0 : 255 - e;
}

}  // namespace

Integer ShadowWidth(Integer Size, bool LoColor, bool CanBlend) { return LoColor || !CanBlend ? Size / 2 : Size; }

TrpTBShadowLayout ShadowLayout(const TRect& OpenerRect, const TRect& PopupRect, Integer Width) {
  TrpTBShadowLayout layout{};
  const TRect &O = OpenerRect, &P = PopupRect;
  const Integer c = Width;
  if (!IsSet(O) && !IsSet(P)) return layout;
  if (!IsSet(O) || !IsSet(P)) {
    LayoutAlone(layout, IsSet(P) ? P : O, c);
    return layout;
  }
  // An overlap of up to two pixels still counts as touching: with the opener's bottom at 22, a
  // popup top of 20 is stacked, while 19 counts as sharing rows.
  if (P.Top + 2 < O.Bottom && O.Top < P.Bottom - 2) {
    if (P.Left + 2 >= O.Right || O.Left >= P.Right - 2) {
      const bool popupLeft = P.Left < O.Left;
      LayoutBeside(layout, popupLeft ? P : O, popupLeft ? O : P, c);
    }
    return layout;
  }
  const bool popupUpper = P.Top < O.Top;
  LayoutStacked(layout, popupUpper ? P : O, popupUpper ? O : P, c);
  return layout;
}

std::vector<DWORD> ShadowAlphaImage(Integer Width, Integer Height, bool Horizontal, Byte Sides) {
  std::vector<DWORD> image(size_t(std::max(Width, 0)) * size_t(std::max(Height, 0)));
  // Along the strip: its length and thickness.
  const Integer length = Horizontal ? Width : Height, thickness = Horizontal ? Height : Width;
  Integer start = (Sides & kShadowStartSide) ? thickness : 0, end = (Sides & kShadowEndSide) ? thickness : 0;
  // Fades must fit the strip: length 7 with thickness 4 and both sides set gives 3 + 3 and a
  // middle of 1, while a single fade shrinks to the whole length.
  if (length < start + end) {
    if (start != 0 && end != 0) start = end = length / 2;
    else if (start != 0) start = length;
    else end = length;
  }
  for (Integer along = 0; along < length; ++along) {
    const PartKind kind = along < start ? pkStart : along >= length - end ? pkEnd : pkMiddle;
    const Integer partStart = kind == pkStart ? 0 : kind == pkEnd ? length - end : start;
    const Integer partLength = kind == pkStart ? start : kind == pkEnd ? end : length - start - end;
    for (Integer across = 0; across < thickness; ++across) {
      const Integer x = Horizontal ? along : across, y = Horizontal ? across : along;
      const Integer px = Horizontal ? along - partStart : across, py = Horizontal ? across : along - partStart;
      const Integer pw = Horizontal ? partLength : thickness, ph = Horizontal ? thickness : partLength;
      image[size_t(y) * size_t(Width) + size_t(x)] = DWORD(PartAlpha(kind, Horizontal, px, py, pw, ph)) << 24;
    }
  }
  return image;
}
