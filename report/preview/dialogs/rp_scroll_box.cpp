#include "report/preview/dialogs/rp_scroll_box.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"

PR_IMPLEMENT_CLASS(TrpScrollBox)

namespace {

// The position a scroll message reports: its thumb position while the thumb is dragged or
// dropped, else where the bar stands after the message.
SmallInt ScrolledPosition(const TMessage& Message, const TControlScrollBar* Bar) {
  const WORD code = LOWORD(Message.WParam);
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) return SmallInt(HIWORD(Message.WParam));
  return SmallInt(Bar->Position());
}

}  // namespace

void TrpScrollBox::Dispatch(TMessage& Message) {
  const bool vertical = Message.Msg == WM_VSCROLL, horizontal = Message.Msg == WM_HSCROLL;
  TScrollBox::Dispatch(Message);
  // Only the box's own bars: a scroll bar control's message is reflected to it.
  if ((!vertical && !horizontal) || Message.LParam != 0) return;
  const WORD code = LOWORD(Message.WParam);
  if (code > SB_ENDSCROLL) return;
  if (vertical) DoVerticalScroll(ScrolledPosition(Message, VertScrollBar()), TrpVerticalScrollEventType(code));
  else DoHorizontalScroll(ScrolledPosition(Message, HorzScrollBar()), TrpHorizontalScrollEventType(code));
}

void TrpScrollBox::DoVerticalScroll(SmallInt aPosition, TrpVerticalScrollEventType aEventType) {
  OnVerticalScroll(this, aPosition, aEventType);
}

void TrpScrollBox::DoHorizontalScroll(SmallInt aPosition, TrpHorizontalScrollEventType aEventType) {
  OnHorizontalScroll(this, aPosition, aEventType);
}

void TrpScrollBox::AutoScrollInView(TControl* AControl) {
  bool accept = true;
  OnScrollInView(this, AControl, accept);
  if (accept) TScrollBox::AutoScrollInView(AControl);
}
