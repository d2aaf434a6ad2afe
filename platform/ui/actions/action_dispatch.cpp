/*
 * Looks for a taker for an action by walking the forms depth first and stopping at the first
 * control that answers true. DispatchAction picks the forms, OfferToForm sets the order within
 * one, and OfferToControls recurses through child containers.
 */
#include "platform/ui/actions/action_dispatch.h"

#include "platform/ui/actions/custom_action.h"
#include "platform/ui/host/application_hooks.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/controls/win_control.h"

namespace {

bool OfferTo(TControl* Target, UINT Msg, TBasicAction* Action) {
  if (Target == nullptr) return false;
  // Any message other than CM_ACTIONEXECUTE is treated as an update.
  return Msg == CM_ACTIONEXECUTE ? Target->ExecuteAction(Action) : Target->UpdateAction(Action);
}

bool OfferToControls(TWinControl* Container, UINT Msg, TBasicAction* Action) {
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    TControl* control = Container->Controls(i);
    // Skipping a hidden container also skips everything inside it.
    if (!control->Visible()) continue;
    if (OfferTo(control, Msg, Action)) return true;
    if (auto* container = dynamic_cast<TWinControl*>(control); container != nullptr &&
        OfferToControls(container, Msg, Action))
      return true;
  }
  return false;
}

bool OfferToForm(IParentForm* Form, UINT Msg, TBasicAction* Action) {
  if (Form == nullptr || !Form->FormControl()->Showing()) return false;
  // An active control that declined can be asked again by the child walk.
  return OfferTo(Form->ActiveControl(), Msg, Action) || OfferTo(Form->FormControl(), Msg, Action) ||
         OfferToControls(Form->FormControl(), Msg, Action);
}

}  // namespace

bool DispatchAction(UINT Msg, TBasicAction* Action) {
  IParentForm* active = ApplicationHooks().ActiveForm != nullptr ? ApplicationHooks().ActiveForm() : nullptr;
  IParentForm* main = ApplicationHooks().MainForm != nullptr ? ApplicationHooks().MainForm() : nullptr;
  // The comparison keeps a main form that is also active from being asked twice.
  const bool handled =
      OfferToForm(active, Msg, Action) || (main != active && OfferToForm(main, Msg, Action));
  auto* custom = dynamic_cast<TCustomAction*>(Action);
  // An action disabled here fails the Enabled test next time, so this step never enables it again.
  if (!handled && custom != nullptr && custom->Enabled() && custom->DisableIfNoHandler())
    custom->SetEnabled(static_cast<bool>(custom->OnExecute()));
  return handled;
}
