// Frame geometry the themes share: the caption and close button of floating windows and the drag
// handle and close button of docked toolbars, in the window's coordinates.
#pragma once

#include <array>

#include "toolbar/themes/rp_tbt_theme.h"

// (0, 0, ClientWidth, small caption height - 1); less a square close button at the right with
// ExcludeCloseButton; offset by BorderSize with AddBorder.
TRect GetFloatingCaptionRect(const TrpTBTFloatingDrawInfo& FloatingInfo, bool AddBorder, bool ExcludeCloseButton);
// The square at the right end of the caption.
TRect GetFloatingCloseButtonRect(const TrpTBTFloatingDrawInfo& FloatingInfo, bool AddBorder);
// 0 without AllowDrag; by drag-handle style 9, 0, 6 without a close button, 14 with one.
Integer GetDragHandleSize(const TrpTBTToolbarDrawInfo& ToolbarInfo);
// The square of side GetDragHandleSize - 1 at the far end of a vertical toolbar's handle, at the
// start of a horizontal one's.
TRect GetToolbarCloseButtonRect(const TrpTBTToolbarDrawInfo& ToolbarInfo);
// The filled arrow of a scroll button in R, Direction 1 up, 2 down, 3 left, 4 right: with (cx, cy)
// the centre and s = 3 min(cx - Left, cy - Top) div 4, a triangle 2s wide and s high whose base
// lies s div 2 past the centre (up, left) or before the centre of the last row or column (down,
// right).
std::array<TPoint, 3> GetScrollArrowTriangle(const TRect& R, Integer Direction);
