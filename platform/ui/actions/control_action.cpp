// TControl's side of actions: the link, taking the action's state, clicks through the action,
// and which linked properties are stored.
#include "platform/ui/controls/control.h"
#include "platform/ui/actions/control_action_link.h"
#include "platform/ui/actions/custom_action.h"

TBasicAction* TControl::Action() const { return actionLink_ != nullptr ? actionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
  if (Value == nullptr) {
    // Dropping the link leaves the values taken from the action on the control.
    actionLink_.reset();
    controlStyle_.Exclude(csActionClient);
    return;
  }
  controlStyle_.Include(csActionClient);
  // One link serves the control until its action is cleared; giving it another action reuses the
  // link.
  if (actionLink_ == nullptr) actionLink_.reset(CreateInstance<TControlActionLink>(GetActionLinkClass(), this));
  actionLink_->SetAction(Value);
  // An action that is still loading passes CheckDefaults as true, so values the control already
  // has of its own are kept.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

TControlActionLink* TControl::ActionLink() const { return static_cast<TControlActionLink*>(actionLink_.get()); }

TClass TControl::GetActionLinkClass() const { return TControlActionLink::StaticClass(); }

// With CheckDefaults, a property is taken over only while the control's own value looks untouched.
// A control named Button1 with the caption "Button1" takes the action's "Save", while one
// captioned "Go" keeps it. Without CheckDefaults everything is overwritten.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || HelpContext() == 0) SetHelpContext(action->HelpContext());
  if (!CheckDefaults || Hint().empty()) SetHint(action->Hint());
  if (!CheckDefaults || Visible()) SetVisible(action->Visible());
  // Copying the handler also makes the two events equal, which is what IsOnExecuteLinked later
  // tests.
  if (!CheckDefaults || !OnClick) OnClick = action->OnExecute();
}

void TControl::InitiateAction() {
  if (actionLink_ != nullptr) actionLink_->Update();
}

bool TControl::ExecuteAction(TBasicAction* Action) {
  // True means that the action accepted this control and was run on it; false lets the caller
  // offer the action elsewhere.
  if (!Action->HandlesTarget(this)) return false;
  Action->ExecuteTarget(this);
  return true;
}

bool TControl::UpdateAction(TBasicAction* Action) {
  if (!Action->HandlesTarget(this)) return false;
  Action->UpdateTarget(this);
  return true;
}

void TControl::Click() { ClickThroughAction(this, OnClick, actionLink_.get()); }

// ActionLink() is null for a control without an action, so the helper is handed a null link in
// that case.
bool TControl::IsCaptionStored() const { return StoresProperty(ActionLink(), &TActionLink::IsCaptionLinked); }
bool TControl::IsEnabledStored() const { return StoresProperty(ActionLink(), &TActionLink::IsEnabledLinked); }
bool TControl::IsHelpContextStored() const { return StoresProperty(ActionLink(), &TActionLink::IsHelpContextLinked); }
bool TControl::IsHintStored() const { return StoresProperty(ActionLink(), &TActionLink::IsHintLinked); }
bool TControl::IsVisibleStored() const { return StoresProperty(ActionLink(), &TActionLink::IsVisibleLinked); }
bool TControl::IsOnClickStored() const { return StoresProperty(ActionLink(), &TActionLink::IsOnExecuteLinked); }
