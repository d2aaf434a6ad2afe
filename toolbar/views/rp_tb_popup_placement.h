// Where a popup window goes on its monitor.  The proposal on entry (X, Y, Width, Height, screen
// pixels) is moved so that the popup stays inside MonitorBounds, avoids covering the item that
// opened it (ItemRect) and, from a toolbar, covers as few of the toolbar's items as it can:
//   - too low: a submenu ends where its item ends, another popup opens above its item;
//   - a submenu that does not fit to the right (or whose upper menu opened flipped) opens to the
//     left of its item and is marked flipped, switching back when the left does not fit either;
//   - at a point: left-aligned near the right edge it opens to the left of the point,
//     right-aligned near the left edge to the right of it;
//   - a popup that would overlap its item wherever it goes moves beside the item.
// SlideFlags answers the direction the popup seems to come from (the animation's directions).
#pragma once

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/controls/control_types.h"

class TrpTBView;

// Slide directions: the image enters leftward, rightward, downward, upward.
inline constexpr Byte kSlideLeft = 0x01, kSlideRight = 0x02, kSlideDown = 0x04, kSlideUp = 0x08;
// Alignment of a popup at a point.
inline constexpr Byte kPopupAlignLeft = 0, kPopupAlignRight = 1, kPopupAlignCenter = 2;

struct TrpTBPopupPositionRec {
  bool AsSubmenu = false;
  Byte Alignment = kPopupAlignLeft;
  bool Opposite = false;   // the upper popup opened flipped: try the left side first
  TRect MonitorBounds{0, 0, 0, 0};
  TRect ItemRect{0, 0, 0, 0};
  TPoint BorderSize{0, 0};
  Integer X = 0, Y = 0, Width = 0, Height = 0;
  Byte SlideFlags = 0;
  bool PlaySound = true;
};

// Applies the rule to P; Flipped answers whether a submenu opened to the left of its item.
// UpperView (may be null) gives the toolbar whose placed items the popup should not cover.
void PlacePopup(TrpTBView* UpperView, TrpTBPopupPositionRec& P, bool& Flipped);
