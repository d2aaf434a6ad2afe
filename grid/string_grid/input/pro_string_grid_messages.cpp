// TProStringGrid: the window messages the grid answers itself.
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/message_ids.h"

// A handler reached by return owns its message, and one that still wants the base grid's treatment
// must call inherited::Dispatch itself, as WMKeyDown and WMChar do. Only the cases that break fall
// through to the call at the end.
void TProStringGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      return WMPaint(Message);
    case WM_HSCROLL:
      return WMScroll(Message, false);
    case WM_VSCROLL:
      return WMScroll(Message, true);
    case WM_TIMER:
      return WMTimer(Message);
    case WM_SETFOCUS:
      return WMSetFocus(Message);
    case WM_NOTIFY:
      return WMNotify(Message);
    case WM_KEYDOWN:
      return WMKeyDown(Message);
    case WM_CHAR:
      return WMChar(Message);
    case WM_LBUTTONDBLCLK:
      return WMLButtonDblClk(Message);
    case WM_LBUTTONUP:
      return WMLButtonUp(Message);
    case WM_SETCURSOR:
      return WMSetCursor(Message);
    case WM_RBUTTONDOWN:
      return WMRButtonDown(Message);
    case WM_RBUTTONUP:
      return WMRButtonUp(Message);
    case CM_DIALOGCHAR:
      return CMDialogChar(Message);
    case WM_NCPAINT:
      return WMNCPaint(Message);
    case WM_ERASEBKGND:
      // The cells cover the client area; nothing is erased beneath them.
      Message.Result = 0;
      return;
    case CM_MOUSELEAVE:
      // Breaks rather than returns, so the base grid sees the leave whether or not the grid acted
      // on it.
      if (Message.LParam == 0) CMMouseLeave();   // not a child's leave passed up
      break;
    case CM_HINTSHOW:
      return CMHintShow(Message);
    case CM_CURSORCHANGED:
      return CMCursorChanged(Message);
    case CM_COLORCHANGED:
      // The base grid handles the new colour first, so the footer is invalidated only after that
      // is done.
      inherited::Dispatch(Message);
      if (floatingFooter_->Visible()) floatingFooter_->Invalidate();
      return;
    default:
      break;
  }
  // Reached by unlisted messages and by CM_MOUSELEAVE.
  inherited::Dispatch(Message);
}
