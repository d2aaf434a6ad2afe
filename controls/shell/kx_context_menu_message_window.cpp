/*
 * Passes the menu messages of owner-drawn entries to the menu object and sets the answer itself,
 * whatever HandleMenuMsg returns; the base class handles the rest.
 */
#include "controls/shell/kx_context_menu_message_window.h"

#include "platform/user/messages/message_ids.h"

void TkxContextMenuMessageWindow::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      menu_->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 1;
      return;
    case WM_INITMENUPOPUP:
      menu_->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
      return;
    default: TkxMessageWindow::WndProc(Message);
  }
}
