// TkxContextMenuMessageWindow: the hidden window that owns a shell context menu while it is shown,
// so that a menu object with owner-drawn entries (IContextMenu2) gets their messages:
// WM_DRAWITEM and WM_MEASUREITEM go to its HandleMenuMsg and answer 1, WM_INITMENUPOPUP goes to
// it and answers 0; everything else is the message window's.
#pragma once

#include "controls/foundation/controls/kx_message_window.h"
#include "platform/shims/shell/shell_interfaces.h"

class TkxContextMenuMessageWindow final : public TkxMessageWindow {
 public:
  explicit TkxContextMenuMessageWindow(IContextMenu2* menu) : menu_(menu) {}

 protected:
  void WndProc(TMessage& Message) override;

 private:
  TInterfacePtr<IContextMenu2> menu_;
};
