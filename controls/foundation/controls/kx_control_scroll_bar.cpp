/*
 * Gives a control a scroll bar whose state is set in bulk: the owner fills Data, and ApplyData
 * turns it into range, enabled and visibility changes. A left press goes through WndProc, which
 * settles the parent's focus before the inherited handling runs. A new bar starts hidden and
 * outside the tab order.
 */
#include "controls/foundation/controls/kx_control_scroll_bar.h"

#include "controls/foundation/controls/kx_control.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"

PR_IMPLEMENT_CLASS(TkxControlScrollBar)

TkxControlScrollBar::TkxControlScrollBar(TComponent* AOwner) : TkxScrollBar(AOwner) {
  SetColor(clBtnFace);
  TControlStyle style = ControlStyle();
  style.Exclude(csFramed);
  style.Include(csNoDesignVisible);
  SetControlStyle(style);
  SetTabStop(false);
  SetVisible(false);
}

void TkxControlScrollBar::ApplyData() {
  if (Data.Visible) {
    SetScrollParams(Data.Min, Data.Max, Data.Position, Data.PageSize, true);
    SetSmallChange(Data.SmallChange);
    SetLargeChange(Data.LargeChange);
  }
  SetEnabled(Data.Enabled);
  if (Data.Visible != Visible()) {
    SetVisible(Data.Visible);
    Perform(CM_SHOWINGCHANGED, 0, 0);
  }
}

void TkxControlScrollBar::FocusParentControl() {
  TWinControl* parent = Parent();
  if (parent == nullptr) return;
  auto* control = dynamic_cast<TkxControl*>(parent);
  const bool focus = control != nullptr ? control->CanFocusOnScrollBarClick(this) : parent->CanFocus();
  // Posted, so the parent handles it from the message queue and not inside this press; wParam
  // names the window that has the focus now.
  if (focus) PostMessageA(parent->Handle(), WM_SETFOCUS, WPARAM(GetFocus()), 0);
}

void TkxControlScrollBar::WndProc(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDOWN) FocusParentControl();
  TkxScrollBar::WndProc(Message);
}

void TkxControlScrollBar::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DESIGNHITTEST) {
    // A non-zero answer lets the bar take mouse input in the form designer.
    Message.Result = 1;
    return;
  }
  TkxScrollBar::Dispatch(Message);
}
