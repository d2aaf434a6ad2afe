#include "toolbar/themes/rp_tbt_frame_geometry.h"

#include <array>

#include "platform/user/system/system_metrics.h"

TRect GetFloatingCaptionRect(const TrpTBTFloatingDrawInfo& FloatingInfo, bool AddBorder, bool ExcludeCloseButton) {
  TRect r{0, 0, FloatingInfo.ClientWidth, GetSystemMetrics(SM_CYSMCAPTION) - 1};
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
