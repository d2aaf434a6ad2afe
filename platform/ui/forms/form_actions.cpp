// A form's part in actions: updating the actions of what it shows when the application is idle,
// and the shortcuts of the action lists it owns.
#include "platform/ui/actions/action_list.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/host/menu_hooks.h"

namespace {

// Refreshes the actions of a showing form and offers key messages to its shortcut holders.
// Controls are reached down the parent tree, menus through the form's owned components, so a menu
// owned elsewhere is not refreshed here. A container that is not showing cuts off its whole
// subtree.
void UpdateControlActions(TWinControl* Container) {
  if (!Container->Showing()) return;
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    TControl* control = Container->Controls(i);
    if (control->ControlStyle().Contains(csActionClient) && control->Visible()) control->InitiateAction();
    // Descends even when the container itself is no action client, since its children may be.
    if (auto* inner = dynamic_cast<TWinControl*>(control)) UpdateControlActions(inner);
  }
}

void UpdateMenuActions(TMenu* Menu) {
  TMenuItem* items = Menu->Items();
  for (Integer i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Visible()) items->Items(i)->InitiateAction();
}

}  // namespace

void TCustomForm::UpdateActions() {
  if (ComponentState().Contains(csDesigning) || !Showing()) return;
  InitiateAction();
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* menu = dynamic_cast<TMenu*>(Components(i))) UpdateMenuActions(menu);
  UpdateControlActions(this);
}

// The first taker ends the search: a key that OnShortCut marks handled reaches neither the menu
// nor the action lists, which are asked in component order.
bool TCustomForm::IsShortCut(TMessage& Message) {
  bool handled = false;
  OnShortCut(Message, handled);
  if (handled) return true;
  if (menu_ != nullptr && IsMenuShortCut(menu_, Message)) return true;
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)); list != nullptr && list->IsShortCut(Message))
      return true;
  return false;
}
