// Where the drop shadows of a themed popup go, and their alpha images.
//
// A popup casts a strip Size pixels wide along its right side and one along its bottom; when it
// hangs off the item that opened it, the two rectangles cast one outline: the strips run along the
// outer sides of both and leave out the sides where they meet.  Pieces come in a fixed order:
// vertical 1, horizontal 1, vertical 2, horizontal 2, vertical 3, horizontal 3.  A strip's ends may
// be rounded fades (sides: 0x01 at its start, 0x02 at its end).
//
// Alpha images are black, premultiplied: a pixel is its alpha times 2^24, rows top to bottom.
#pragma once

#include <array>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"

inline constexpr Byte kShadowStartSide = 0x01, kShadowEndSide = 0x02;

struct TrpTBShadowPiece {
  bool Present = false;
  TRect Rect{};
  Byte Sides = 0;
  friend bool operator==(const TrpTBShadowPiece&, const TrpTBShadowPiece&) = default;
};

enum TrpTBShadowSlot { ssVert1, ssHorz1, ssVert2, ssHorz2, ssVert3, ssHorz3, ssCount };
using TrpTBShadowLayout = std::array<TrpTBShadowPiece, ssCount>;

// The strip width: Size, halved on a low-colour display or when nothing can blend.
Integer ShadowWidth(Integer Size, bool LoColor, bool CanBlend);
// The pieces for an opener (empty when none) and a popup, strips Width wide; none at all when
// neither is set or when the popup overlaps its opener both ways.
TrpTBShadowLayout ShadowLayout(const TRect& OpenerRect, const TRect& PopupRect, Integer Width);
// The alpha image of a horizontal (below a rectangle) or vertical (right of it) strip.
std::vector<DWORD> ShadowAlphaImage(Integer Width, Integer Height, bool Horizontal, Byte Sides);
