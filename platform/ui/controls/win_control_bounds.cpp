// TWinControl: bounds: moving and sizing the window, the bounds read back from it, the client area,
// the size limits kept however the window is sized, and the border of BorderWidth pixels outside
// the client area.
#include "platform/ui/controls/win_control.h"

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/graphics/brush.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

// Does nothing when the bounds are already these or when CheckNewSize refuses the size; otherwise
// CheckNewSize may have altered AWidth and AHeight in place. With a live window the new bounds are
// not stored here: SetWindowPos raises WM_WINDOWPOSCHANGED, whose handler reads them back through
// UpdateBounds. Without a window, or while it is minimised, they are stored directly.
void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  if (!CheckNewSize(AWidth, AHeight)) return;
  if (handle_ != nullptr && !IsIconic(handle_)) {
    SetWindowPos(handle_, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    UpdateBoundsRect(TRect{ALeft, ATop, ALeft + AWidth, ATop + AHeight});
  }
  UpdateAnchorRules();
  RequestAlign();
}

void TWinControl::UpdateBounds() {
  TRect rect;
  GetWindowRect(handle_, &rect);
  // GetWindowRect answers in screen coordinates, but a child's bounds are kept relative to its
  // parent's client area. With that area starting at screen (100, 50), a child at (110, 70) is
  // stored as Left 10, Top 20.
  if ((GetWindowLongPtrA(handle_, GWL_STYLE) & WS_CHILD) != 0) {
    if (HWND parent = GetParent(handle_)) MapWindowPoints(nullptr, parent, reinterpret_cast<TPoint*>(&rect), 2);
  }
  UpdateBoundsRect(rect);
  UpdateAnchorRules();
}

TRect TWinControl::ClientRect() {
  TRect rect{};
  GetClientRect(Handle(), &rect);
  return rect;
}

TPoint TWinControl::ClientOrigin() const {
  TPoint origin{0, 0};
  ::ClientToScreen(const_cast<TWinControl*>(this)->Handle(), &origin);
  return origin;
}

void TWinControl::WMSize(TMessage& Message) {
  // The bounds are refreshed first, so the default handling, the realigned children and Resize all
  // see the new size.
  UpdateBounds();
  DefaultHandler(Message);
  Realign();
  if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& Message) {
  DefaultHandler(Message);
  UpdateBounds();
}

// Size constraints and AutoSize hold however the window is sized (SetWindowPos, the frame, a
// maximise): a size they refuse is dropped, a size they change is changed.
void TWinControl::WMWindowPosChanging(TMessage& Message) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  const bool busy = ComponentState().Contains(csReading) || ComponentState().Contains(csDestroying);
  // CheckNewSize works directly on cx and cy, so a size it changes is the one the window takes.
  // While reading or being destroyed, sizes pass unchecked.
  if (pos != nullptr && !busy && (pos->flags & SWP_NOSIZE) == 0 && !CheckNewSize(pos->cx, pos->cy))
    pos->flags |= SWP_NOSIZE;
  DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  const bool framed = ctl3D_ && ControlStyle().Contains(csFramed) && Parent() != nullptr && pos != nullptr &&
                      (pos->flags & SWP_NOREDRAW) == 0;
  const bool visible = IsWindowVisible(handle_) != 0;
  const bool movedOrSized = pos != nullptr && visible && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE);
  // Called before UpdateBounds, while the stored bounds are still the old ones, and again at the
  // end with the new ones. A non-null pos is part of framed, which is why the last line can read
  // pos->flags.
  if (framed && movedOrSized) InvalidateFrame();
  if (!ControlState().Contains(csDestroyingHandle) && handle_ != nullptr) UpdateBounds();
  DefaultHandler(Message);
  if (framed && (movedOrSized || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)) InvalidateFrame();
}

void TWinControl::SetBorderWidth(TBorderWidth Value) {
  if (borderWidth_ == Value) return;
  borderWidth_ = Value;
  // Position and size stay as they are; SWP_FRAMECHANGED is what makes Windows send WM_NCCALCSIZE,
  // where the new border takes effect.
  if (handle_ != nullptr) SetWindowPos(handle_, nullptr, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
  Realign();
}

void TWinControl::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  if (borderWidth_ <= 0) return;
  auto* rect = Message.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                   : reinterpret_cast<TRect*>(Message.LParam);
  // Runs after the inherited handling has taken its frame: a border of 4 turns a remaining 100 by
  // 60 into a client area of 92 by 52.
  InflateRect(rect, -borderWidth_, -borderWidth_);
}

void TWinControl::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (borderWidth_ <= 0) return;
  HDC dc = GetWindowDC(handle_);
  TRect window{};
  GetWindowRect(handle_, &window);
  TRect client{};
  GetClientRect(handle_, &client);
  TPoint origin{0, 0};
  ::ClientToScreen(handle_, &origin);
  // The ring between the frame the window layer drew and the client area.
  const Integer left = origin.X - window.Left, top = origin.Y - window.Top;
  TRect outer{left - borderWidth_, top - borderWidth_, left + client.Right + borderWidth_,
              top + client.Bottom + borderWidth_};
  // The window DC counts from the window's top left corner. With a frame of 2, a border of 4 and a
  // client width of 92, left is 6 and outer runs from 2 to 102. Excluding the client area first
  // keeps the fill off its contents.
  ExcludeClipRect(dc, left, top, left + client.Right, top + client.Bottom);
  FillRect(dc, &outer, brush_->Handle());
  ReleaseDC(handle_, dc);
}
