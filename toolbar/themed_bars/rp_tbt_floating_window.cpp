/*
 * Paints the non-client area of a floating tool window through the theme and adjusts its moves
 * near screen edges. Dispatch picks out the messages involved: mouse messages update the hot state
 * of the close button and repaint that part alone, and position changes pass through SnapMove. All
 * painting ends in DrawNCArea, which gathers the window's state into one record for the theme.
 */
#include "toolbar/themed_bars/rp_tbt_floating_window.h"

#include <cstdlib>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/user_types.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_monitors.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"

PR_IMPLEMENT_CLASS(TrpTBTFloatingWindowParent)

TPoint SnapToWorkArea(TPoint Pos, TSize Size, const TRect& Work, Integer Distance) {
  // With a right edge of 1920, a width of 300 and a distance of 10, X = 1615 ends at 1915 and
  // becomes 1620. A gap of exactly 10 is left alone.
  if (std::abs(Pos.X + Size.cx - Work.Right) < Distance) Pos.X = Work.Right - Size.cx;
  if (std::abs(Pos.Y + Size.cy - Work.Bottom) < Distance) Pos.Y = Work.Bottom - Size.cy;
  // Left and top are tested last and so win when both sides are in reach, which keeps the top left
  // corner in view.
  if (std::abs(Pos.X - Work.Left) < Distance) Pos.X = Work.Left;
  if (std::abs(Pos.Y - Work.Top) < Distance) Pos.Y = Work.Top;
  return Pos;
}

void TrpTBTFloatingWindowParent::DrawNCArea(bool DrawToDC, HDC DC, Integer What, HRGN Clip) {
  if (!HandleAllocated() || DockableWindow == nullptr) return;
  // Without a DC from the caller the window's own is fetched, clipped to Clip and released on
  // leaving; a DC passed in is neither clipped to it nor released.
  HDC dc = DrawToDC ? DC : GetWindowDC(Handle());
  ScopeExit release([&] {
    if (!DrawToDC) ReleaseDC(Handle(), dc);
  });
  if (!DrawToDC) ClipToUpdateRegion(Handle(), dc, Clip);
  const TRect r{0, 0, Width(), Height()};
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  TSize border{};
  DockableWindow->GetFloatingBorderSize(border);
  // Kept in a local because info.Caption points into it until the theme has drawn.
  const std::string caption = Caption();
  TrpTBTFloatingDrawInfo info;
  info.WindowHandle = Handle();
  info.ToolbarHandle = DockableWindow->HandleAllocated() ? DockableWindow->Handle() : nullptr;
  info.ViewType = Integer(GetWinViewType(DockableWindow));
  info.ClientWidth = ClientWidth();
  info.ClientHeight = ClientHeight();
  info.ShowCaption = DockableWindow->ShowCaption();
  info.BorderSize = TPoint{border.cx, border.cy};
  if (DockableWindow->CloseButton() && DockableWindow->ShowCaption()) {
    info.CloseButtonState = CDBS_VISIBLE;
    // Pressed takes precedence over hot; the two are never set together.
    if (CloseButtonDown()) info.CloseButtonState |= CDBS_PRESSED;
    else if (closeButtonHot_) info.CloseButtonState |= CDBS_HOT;
  }
  info.RedrawParts = What;
  info.Caption = caption.c_str();
  info.Color = GetEffectiveColor(DockableWindow);
  info.Active = !DockableWindow->InactiveCaption();
  // Declared after the release guard, so the canvas is destroyed before the DC is released.
  TDCCanvas canvas(dc);
  canvas->Brush()->SetColor(info.Color);
  CurrentTheme()->DrawFloatingFrame(canvas.get(), r, info);
}

void TrpTBTFloatingWindowParent::ClearCloseButtonHot() {
  if (!closeButtonHot_) return;
  closeButtonHot_ = false;
  DrawNCArea(false, nullptr, twrdCloseButton, nullptr);
}

void TrpTBTFloatingWindowParent::NCMouseMove(TMessage& Message) {
  DefaultHandler(Message);
  // Asked for again on each move, since a tracking request ends once the leave message has been
  // sent.
  RequestMouseTracking(Handle(), TME_LEAVE | TME_NONCLIENT);
  const bool hot = Message.WParam == WPARAM(HT_TB2k_Close);
  // Repaints only when the mouse enters or leaves the button, not on every move.
  if (hot == closeButtonHot_) return;
  closeButtonHot_ = hot;
  if (Visible()) DrawNCArea(false, nullptr, twrdCloseButton, nullptr);
}

void TrpTBTFloatingWindowParent::SnapMove(TMessage& Message) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  const bool move = (pos->flags & SWP_NOMOVE) == 0;
  // A change of size is left alone, because moving the position as well would shift the edge that
  // should stay put. A size equal to the present one counts as a plain move.
  const bool sameSize = (pos->flags & SWP_NOSIZE) != 0 || (pos->cx == Width() && pos->cy == Height());
  if (SnapDistance > 0 && move && sameSize && HandleAllocated()) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor) != FALSE) {
      const TPoint snapped =
          SnapToWorkArea(TPoint{pos->x, pos->y}, TSize{Width(), Height()}, monitor.rcWork, SnapDistance);
      // Written into the system's own structure, so the window goes straight to the snapped place.
      pos->x = snapped.X;
      pos->y = snapped.Y;
    }
  }
  inherited::Dispatch(Message);
}

void TrpTBTFloatingWindowParent::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // A result of 1 tells the system that the background needs no erasing.
    case WM_ERASEBKGND: Message.Result = 1; return;
    // The cases that return do their own forwarding: NCMouseMove calls DefaultHandler and SnapMove
    // the inherited Dispatch, so the message is not passed on twice.
    case WM_NCMOUSEMOVE: return NCMouseMove(Message);
    case WM_NCMOUSELEAVE:
      // While some window of this thread holds the mouse capture, leaving the frame does not put
      // out the button.
      if (GetCapture() == nullptr) ClearCloseButtonHot();
      break;
    case CM_MOUSELEAVE: ClearCloseButtonHot(); break;
    case WM_WINDOWPOSCHANGING: return SnapMove(Message);
    default: break;
  }
  inherited::Dispatch(Message);
}
