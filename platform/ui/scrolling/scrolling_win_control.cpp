/*
 * Measures how far the children reach, hands that to two scroll bar objects as their ranges, and
 * brings a child into view by setting their positions. Realignment, window creation and switching
 * AutoScroll on lead to CalcAutoRange, which ends in UpdateScrollBars; a size change goes there
 * directly. Two flags break the loops this could cause: scrolling_ stops the ranges being measured
 * while ScrollBy moves children, and updating_ stops one refresh of the bars from starting
 * another.
 */
#include "platform/ui/scrolling/scrolling_win_control.h"

#include <algorithm>

#include "platform/ui/controls/control_publishing.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TScrollingWinControl)

PR_PUBLISH(TScrollBox) {
  PublishAlign(p);
  PublishAnchors(p);
  // The defaults given for AutoScroll and BorderStyle match the initial values of autoScroll_ and
  // borderStyle_ in the class; change both together.
  p.Property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(true);
  p.Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
  PublishColor(p);
  PublishConstraints(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar);
  PublishParentColor(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p, false);
  p.Property("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishFocusEvents(p);
  PublishMouseEvents(p);
}

// --- TScrollingWinControl ---

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner)
    : TWinControl(AOwner),
      horz_(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      vert_(std::make_unique<TControlScrollBar>(this, sbVertical)) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool Value) {
  if (autoScroll_ == Value) return;
  autoScroll_ = Value;
  // Switching off measures nothing, so the bars keep the ranges they had.
  if (Value) CalcAutoRange();
}

void TScrollingWinControl::ScrollBy(Integer DeltaX, Integer DeltaY) {
  // SetBounds can lead to AlignControls and so to CalcAutoRange in mid-loop, when some children
  // have moved and others have not; the flag makes that call return at once.
  scrolling_ = true;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (child->Align() == alNone)
      child->SetBounds(child->Left() + DeltaX, child->Top() + DeltaY, child->Width(), child->Height());
  }
  scrolling_ = false;
  Invalidate();
}

// The bars are brought up twice: showing one narrows the client area the other measures.
void TScrollingWinControl::UpdateScrollBars() {
  // Showing or hiding a bar changes the client area and can bring a WM_SIZE back here before the
  // loop is done; updating_ turns that nested call away. Before there is a window nothing is
  // updated, and CreateWnd calls again.
  if (updating_ || !HandleAllocated()) return;
  updating_ = true;
  // For example, content 190 wide fits a client width of 200 in round one; if the vertical bar
  // then takes 17, only round two can compare 190 with 183.
  for (int round = 0; round < 2; ++round) {
    horz_->Update();
    vert_->Update();
  }
  updating_ = false;
}

void TScrollingWinControl::CalcAutoRange() {
  if (!autoScroll_ || scrolling_) return;
  // Places are relative to the scrolled view, so the bar's position is added back: a non-aligned
  // child at Left 50, 100 wide, with the view scrolled by 30, reaches 180.
  Integer right = 0, bottom = 0;
  for (Integer i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (!child->Visible()) continue;
    const TAlign align = child->Align();
    // A child aligned top or bottom takes its width from the client area, so its right edge says
    // nothing about the content; likewise the bottom edge of one aligned left or right. An
    // alClient child counts in neither direction.
    if (align == alNone || align == alLeft || align == alRight)
      right = std::max(right, child->Left() + child->Width() + horz_->position_);
    if (align == alNone || align == alTop || align == alBottom)
      bottom = std::max(bottom, child->Top() + child->Height() + vert_->position_);
  }
  horz_->range_ = right + horz_->margin_;
  vert_->range_ = bottom + vert_->margin_;
  UpdateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  inherited::AlignControls(AControl, Rect);
  CalcAutoRange();
}

void TScrollingWinControl::CreateWnd() {
  inherited::CreateWnd();
  if (autoScroll_)
    CalcAutoRange();
  else
    UpdateScrollBars();
}

namespace {

// The position that shows [start, start + size) of the client extent, from `position`.
Integer InView(Integer position, Integer start, Integer size, Integer extent) {
  // A start of -15 moves the position back by 15.
  if (start < 0) return position + start;
  // In an extent of 200, start 180 and size 50 end 30 too far, so the position grows by 30. With
  // start 20 and size 250 the overshoot is 70, but min picks 20 and the start edge lands at 0.
  if (start + size > extent) return position + std::min(start, start + size - extent);
  return position;
}

}  // namespace

void TScrollingWinControl::ScrollInView(TControl* AControl) {
  // Left and Top are relative to the parent, so the sums hold for direct children only.
  if (AControl == nullptr || AControl->Parent() != this) return;
  // The child is widened by the margin on both sides, which leaves that gap between it and the
  // client edge.
  horz_->SetPosition(InView(horz_->Position(), AControl->Left() - horz_->margin_,
                            AControl->Width() + 2 * horz_->margin_, ClientWidth()));
  vert_->SetPosition(InView(vert_->Position(), AControl->Top() - vert_->margin_,
                            AControl->Height() + 2 * vert_->margin_, ClientHeight()));
}

void TScrollingWinControl::AutoScrollInView(TControl* AControl) {
  if (autoScroll_ && AControl != nullptr && !ComponentState().Contains(csLoading)) ScrollInView(AControl);
}

void TScrollingWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Message.LParam != 0) break;   // a scroll bar control's, reflected to it
      return (Message.Msg == WM_HSCROLL ? horz_ : vert_)->ScrollMessage(Message);
    case WM_SIZE:
      // The inherited handling goes first, so the bars are measured after it has dealt with the
      // new size.
      inherited::Dispatch(Message);
      return UpdateScrollBars();
    case CM_FOCUSCHANGED: {
      auto* focused = reinterpret_cast<TControl*>(Message.LParam);
      // Focus on a control nested deeper does not scroll this one. The message still goes on to
      // the inherited Dispatch.
      if (focused != nullptr && focused->Parent() == this) AutoScrollInView(focused);
      break;
    }
  }
  inherited::Dispatch(Message);
}

// --- TScrollBox ---

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  // The border is chosen in CreateParams, so an existing window has to be made again to show it.
  RecreateWndIfAllocated();
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (borderStyle_ != bsSingle) return;
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}
