/*
 * Computes where captions, drag handles, close buttons and scroll arrows lie, without painting or
 * keeping state; each close button is derived from its caption or handle, so the two stay in step.
 */
#include "toolbar/themes/rp_tbt_frame_geometry.h"

#include <array>

#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_common.h"

TRect GetFloatingCaptionRect(const TrpTBTFloatingDrawInfo& FloatingInfo, bool AddBorder, bool ExcludeCloseButton) {
  TRect r{0, 0, FloatingInfo.ClientWidth, GetSystemMetrics(SM_CYSMCAPTION) - 1};
  // With a client width of 200 and a small caption height of 20 the caption is 200 by 19; taking
  // off its height leaves 0 to 181, exactly the strip beside the close button.
  if (ExcludeCloseButton) r.Right -= r.Height();
  if (AddBorder) OffsetRect(&r, FloatingInfo.BorderSize.X, FloatingInfo.BorderSize.Y);
  return r;
}

TRect GetFloatingCloseButtonRect(const TrpTBTFloatingDrawInfo& FloatingInfo, bool AddBorder) {
  TRect r = GetFloatingCaptionRect(FloatingInfo, AddBorder, false);
  r.Left = r.Right - r.Height();
  return r;
}

Integer GetDragHandleSize(const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  static constexpr std::array<Integer, 3> kWithoutClose = {9, 0, 6};
  if (ToolbarInfo.AllowDrag == 0) return 0;
  // A visible close button overrides the style, so even dhNone then yields 14.
  if ((ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0) return 14;
  const Integer style = ToolbarInfo.DragHandleStyle;
  return style >= dhDouble && style <= dhSingle ? kWithoutClose[size_t(style)] : 0;
}

TRect GetToolbarCloseButtonRect(const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const Integer s = GetDragHandleSize(ToolbarInfo) - 1;
  const Integer x = ToolbarInfo.IsVertical != 0 ? ToolbarInfo.ClientWidth + ToolbarInfo.BorderSize.X - s
                                                : ToolbarInfo.BorderSize.X;
  return Bounds(x, ToolbarInfo.BorderSize.Y, s, s);
}

std::array<TPoint, 3> GetScrollArrowTriangle(const TRect& R, Integer Direction) {
  const Integer cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  // In a 16 by 16 square at the origin the centre is 8 and s is 6: the up arrow has its base at
  // row 11 and its tip at 5, and down mirrors it with 4 and 10.
  const Integer s = 3 * MinInt(cx - R.Left, cy - R.Top) / 4;
  switch (Direction) {
    case 1: return {TPoint{cx + s, cy + s / 2}, {cx, cy + s / 2 - s}, {cx - s, cy + s / 2}};
    case 2: {
      const Integer y = (R.Top + R.Bottom - 1) / 2 - s / 2;
      return {TPoint{cx + s, y}, {cx, y + s}, {cx - s, y}};
    }
    case 3: return {TPoint{cx + s / 2, cy + s}, {cx + s / 2 - s, cy}, {cx + s / 2, cy - s}};
    default: {
      const Integer x = (R.Left + R.Right - 1) / 2 - s / 2;
      return {TPoint{x, cy + s}, {x + s, cy}, {x, cy - s}};
    }
  }
}
