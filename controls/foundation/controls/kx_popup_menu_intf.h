// IkxPopupMenu: what a component offers to stand for a popup menu of the controls (besides a
// TPopupMenu itself): popping up for a control and taking key messages as its items' shortcuts.
// Components live by their owner, so implementers answer -1 from _AddRef/_Release.
#pragma once

#include "platform/classes/components/interface.h"
#include "platform/core/runtime/types.h"

class TControl;
struct TMessage;

class IkxPopupMenu : public IInterface {
 public:
  // Pops up at the screen point X, Y for Control; whether it did (False: the control goes on as
  // if it had no popup menu).
  virtual bool PopupFor(TControl* Control, Integer X, Integer Y) = 0;
  // Whether Message (a key message) is the shortcut of one of its items, which then runs.
  virtual bool IsShortCut(TMessage& Message) = 0;

 protected:
  ~IkxPopupMenu() = default;
};
