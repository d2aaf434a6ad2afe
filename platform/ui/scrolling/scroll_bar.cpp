/*
 * Keeps a scroll bar's values in the control and mirrors them to a SCROLLBAR window when there is
 * one. User input arrives in Dispatch as a reflected message, and DoScroll turns it into a wanted
 * position, offers that to Scroll and passes the result to SetPosition. Changes to position,
 * minimum and maximum meet in SetParams, which checks, stores, sends and notifies. Values set
 * before the window exists are kept and sent by CreateWnd.
 */
#include "platform/ui/scrolling/scroll_bar.h"

#include <algorithm>

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/system/system_metrics.h"
#include "platform/window_classes/standard_controls/scroll_bar_window.h"

PR_PUBLISH(TScrollBar) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
  p.Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
  p.Property("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
  p.Property("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
  p.Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).Default(0);
  PublishParentBiDiMode(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
  PublishShowHint(p);
  p.Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  p.Property("OnChange", &TScrollBar::OnChange);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  p.Property("OnScroll", &TScrollBar::OnScroll);
}


TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csFramed, csDoubleClicks, csOpaque});
  // The starting size suits a horizontal bar, the initial kind_.
  SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  // Turning the bar swaps width and height, so 121 by 17 becomes 17 by 121. During loading the
  // swap is skipped, leaving the bounds as they were set.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  // The direction is a style given in CreateParams, so an existing window has to be made anew.
  RecreateWndIfAllocated();
}

// Mask selects which of the filled fields the window takes over; the others are ignored.
void TScrollBar::SendInfo(UINT Mask) {
  if (!HandleAllocated()) return;
  SCROLLINFO info{sizeof(SCROLLINFO), Mask, min_, max_, UINT(pageSize_), position_, 0};
  SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
}

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  // Checked before anything is stored, so a refused call leaves the old values intact.
  if (AMax < AMin || AMax < pageSize_) throw EInvalidOperation("Scrollbar property out of range");
  APosition = std::clamp(APosition, AMin, AMax);
  const bool moved = position_ != APosition;
  if (min_ != AMin || max_ != AMax) {
    min_ = AMin;
    max_ = AMax;
    // The range goes out before the position, so the window judges the new position by the new
    // limits. Lowering the maximum from 100 to 50 at position 80 sends the range, then position
    // 50, then calls Change.
    SendInfo(SIF_RANGE);
  }
  if (!moved) return;
  position_ = APosition;
  SendInfo(SIF_POS);
  Change();
}

void TScrollBar::SetPageSize(Integer Value) {
  // A page above max_ is ignored without an error, whereas SetParams raises when a new maximum
  // falls below the page.
  if (pageSize_ == Value || Value > max_) return;
  pageSize_ = Value;
  SendInfo(SIF_PAGE);
}

void TScrollBar::CreateParams(TCreateParams& Params) {
  RegisterScrollBarClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, "SCROLLBAR");
  Params.Style |= kind_ == sbVertical ? SBS_VERT : SBS_HORZ;
}

void TScrollBar::CreateWnd() {
  inherited::CreateWnd();
  // A new window knows none of the stored values, also when SetKind has caused it to be recreated.
  SendInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
}

void TScrollBar::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) return DoScroll(Message);
  inherited::Dispatch(Message);
}

void TScrollBar::DoScroll(TMessage& Message) {
  const WORD code = LOWORD(Message.WParam);
  Integer pos = position_;
  switch (code) {
    case SB_LINEUP: pos -= smallChange_; break;
    case SB_LINEDOWN: pos += smallChange_; break;
    case SB_PAGEUP: pos -= largeChange_; break;
    case SB_PAGEDOWN: pos += largeChange_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};   // the whole 32-bit position
      GetScrollInfo(Handle(), SB_CTL, &info);
      pos = info.nTrackPos;
      break;
    }
    case SB_TOP: pos = min_; break;
    case SB_BOTTOM: pos = max_; break;
  }
  // At position 98 with a large change of 5 and a maximum of 100, a page down asks for 103 and the
  // handler is given 100.
  pos = std::clamp(pos, min_, max_);
  // The cast relies on TScrollCode following the order of the SB_ codes; anything higher is
  // reported as scEndScroll. Scroll takes pos by reference and must run before SetPosition, which
  // clamps again in case a handler moved it out of range. An end-of-scroll code leaves pos alone,
  // so unless the handler changes it, OnScroll runs but OnChange does not.
  Scroll(TScrollCode(std::min<WORD>(code, scEndScroll)), pos);
  SetPosition(pos);
}

void TScrollBar::Change() { OnChange(this); }

void TScrollBar::Scroll(TScrollCode ScrollCode, Integer& ScrollPos) { OnScroll(this, ScrollCode, ScrollPos); }
