// TrpScrollBox: the preview's scroll box.  After each scroll message has moved the bar, it tells
// OnVerticalScroll / OnHorizontalScroll the scroll code (vsLineUp .. vsEndScroll, hsLineLeft ..
// hsEndScroll: the codes 0-8 in order) and the position: the message's thumb position for a thumb
// being dragged or dropped, else the bar's Position.  OnScrollInView may refuse the scrolling that
// brings a focused child into view.
#pragma once

#include "platform/ui/scrolling/scrolling_win_control.h"

PR_ENUM(TrpVerticalScrollEventType, vsLineUp, vsLineDown, vsPageUp, vsPageDown, vsThumbPosition, vsThumbTrack, vsTop,
        vsBottom, vsEndScroll)
PR_ENUM(TrpHorizontalScrollEventType, hsLineLeft, hsLineRight, hsPageLeft, hsPageRight, hsThumbPosition,
        hsThumbTrack, hsLeft, hsRight, hsEndScroll)

using TrpVerticalScrollEvent =
    Event<void(TObject* Sender, SmallInt aPosition, TrpVerticalScrollEventType aEventType)>;
using TrpHorizontalScrollEvent =
    Event<void(TObject* Sender, SmallInt aPosition, TrpHorizontalScrollEventType aEventType)>;
using TrpScrollInViewEvent = Event<void(TObject* Sender, TControl* aControl, bool& Accept)>;

class TrpScrollBox : public TScrollBox {
  PR_CLASS(TrpScrollBox, TScrollBox)

 public:
  using TScrollBox::TScrollBox;

  void Dispatch(TMessage& Message) override;

  TrpVerticalScrollEvent OnVerticalScroll;
  TrpHorizontalScrollEvent OnHorizontalScroll;
  TrpScrollInViewEvent OnScrollInView;

 protected:
  virtual void DoVerticalScroll(SmallInt aPosition, TrpVerticalScrollEventType aEventType);
  virtual void DoHorizontalScroll(SmallInt aPosition, TrpHorizontalScrollEventType aEventType);
  void AutoScrollInView(TControl* AControl) override;
};
