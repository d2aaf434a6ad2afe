// A component standing for a popup menu through the library's popup-menu interface IkxPopupMenu,
// shared (header only) by the controls' test programs: it keeps each control and screen point it
// was asked to pop up for and takes the key 'P' as its shortcut.
#pragma once

#include <utility>
#include <vector>

#include "controls/foundation/controls/kx_popup_menu_intf.h"
#include "platform/classes/components/component.h"
#include "platform/ui/controls/message.h"

class TRecordingPopupMenu : public TComponent, public IkxPopupMenu {
 public:
  using TComponent::TComponent;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  bool PopupFor(TControl* Control, Integer X, Integer Y) override {
    popups.push_back({Control, TPoint{X, Y}});
    return true;
  }
  bool IsShortCut(TMessage& Message) override { return Message.WParam == 'P'; }
  std::vector<std::pair<TControl*, TPoint>> popups;
};
