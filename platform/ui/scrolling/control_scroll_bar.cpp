/*
 * Keeps the range and position of one scroll bar of a scrolling control, and keeps the window's
 * bar and the control's children in step with them. Scroll messages and property changes end in
 * SetPosition, which clamps, stores, moves the children and then sets the thumb. Limits are worked
 * out from the current client size on each call, so Update has to run after the size or range
 * changes.
 */
#include "platform/ui/scrolling/control_scroll_bar.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/scrolling/scrolling_win_control.h"
#include "platform/user/non_client/scroll_bar.h"

// The defaults repeat the initial values of the fields in the class; change both together.
PR_PUBLISH(TControlScrollBar) {
  p.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  p.Property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).Default(0);
  p.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
  p.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0);
  p.Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).Default(false);
  p.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

namespace {

int BarOf(TScrollBarKind kind) { return kind == sbHorizontal ? SB_HORZ : SB_VERT; }

}  // namespace

Integer TControlScrollBar::ClientExtent() {
  return kind_ == sbHorizontal ? control_->ClientWidth() : control_->ClientHeight();
}

// A range of 500 in a client extent of 200 gives 300; a range that fits gives 0, so the position
// can only be 0.
Integer TControlScrollBar::MaxPosition() { return std::max<Integer>(range_ - ClientExtent(), 0); }

bool TControlScrollBar::IsScrollBarVisible() { return visible_ && range_ > ClientExtent(); }

// An explicit range ends automatic sizing; DoSetRange does the same work but leaves autoScroll_
// alone.
void TControlScrollBar::SetRange(Integer Value) {
  control_->autoScroll_ = false;
  DoSetRange(Value);
}

void TControlScrollBar::DoSetRange(Integer Value) {
  range_ = std::max<Integer>(Value, 0);
  control_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool Value) {
  visible_ = Value;
  control_->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(Integer Value) {
  Value = std::clamp<Integer>(Value, 0, MaxPosition());
  // Old minus new, because the children move against the scroll: going from 10 to 30 gives -20 and
  // shifts them 20 up or left.
  const Integer delta = position_ - Value;
  if (delta == 0) return;
  position_ = Value;
  if (kind_ == sbHorizontal)
    control_->ScrollBy(delta, 0);
  else
    control_->ScrollBy(0, delta);
  if (control_->HandleAllocated()) SetScrollPos(control_->Handle(), BarOf(kind_), position_, TRUE);
}

void TControlScrollBar::Update() {
  if (!control_->HandleAllocated()) return;
  HWND window = control_->Handle();
  const int bar = BarOf(kind_);
  const bool show = IsScrollBarVisible();
  if (show) {
    // The maximum is inclusive, hence range_ - 1. With range 500 and page 200 the thumb stops at
    // 499 - 200 + 1 = 300, the same as MaxPosition.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, range_ - 1, UINT(ClientExtent()), position_, 0};
    SetScrollInfo(window, bar, &info, TRUE);
  }
  ShowScrollBar(window, bar, show);
  // At position 300 of range 500, a client extent grown from 200 to 260 lowers the limit to 240,
  // and the children move back by 60.
  SetPosition(position_);   // a larger client area may leave less to scroll
}

void TControlScrollBar::ScrollMessage(TMessage& Message) {
  const WORD code = LOWORD(Message.WParam);
  switch (code) {
    case SB_LINEUP: SetPosition(position_ - increment_); break;
    case SB_LINEDOWN: SetPosition(position_ + increment_); break;
    case SB_PAGEUP: SetPosition(position_ - ClientExtent()); break;
    case SB_PAGEDOWN: SetPosition(position_ + ClientExtent()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // While the thumb is dragged, children follow only with tracking_; its release is always
      // applied.
      if (code == SB_THUMBPOSITION || tracking_) {
        // The position is fetched from the bar because the message itself carries just 16 bits of
        // it.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(control_->Handle(), BarOf(kind_), &info);
        SetPosition(info.nTrackPos);
      }
      break;
    case SB_TOP: SetPosition(0); break;
    case SB_BOTTOM: SetPosition(MaxPosition()); break;
  }
  Message.Result = 0;
}

// The owning control and the kind stay as they are. Fields are copied directly, so autoScroll_ is
// not switched off, and range_ must come before SetPosition, which clamps against it.
void TControlScrollBar::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TControlScrollBar*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  increment_ = source->increment_;
  margin_ = source->margin_;
  tracking_ = source->tracking_;
  visible_ = source->visible_;
  range_ = source->range_;
  SetPosition(source->position_);
  control_->UpdateScrollBars();
}
