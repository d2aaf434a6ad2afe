// PublishKxPopupMenu: the published PopupMenu of the controls built on TkxControl, written through
// TkxControl's writer, so that a stream keeps only the library's kinds of popup menu (a TPopupMenu
// or a component with IkxPopupMenu) as a program's assignment does.
#pragma once

#include "controls/foundation/controls/kx_control.h"
#include "platform/classes/type_info/publisher.h"

template <class C>
void PublishKxPopupMenu(TPublisher<C>& p) {
  p.Property("PopupMenu", &TControl::PopupMenu, &TkxControl::SetPopupMenu);
}
