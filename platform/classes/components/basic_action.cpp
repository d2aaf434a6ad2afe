/*
 * Connects actions and their clients through links. The action's list of links and each link's
 * pointer to its action are kept as a pair by RegisterChanges and UnRegisterChanges, which both
 * destructors rely on. A click goes from ClickThroughAction to the link, which sets
 * ActionComponent and runs the action; changes travel the other way, from the action to its links.
 */
#include "platform/classes/components/basic_action.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"

PR_PUBLISH(TBasicAction) {}
PR_PUBLISH(TBasicActionLink) {}

void ClickThroughAction(TComponent* Client, const TNotifyEvent& OnClick, TBasicActionLink* Link) {
  TBasicAction* action = Link != nullptr ? Link->Action() : nullptr;
  if (OnClick && action != nullptr && !SameEvent(OnClick, action->OnExecute())) OnClick(Client);
  else if (!Client->ComponentState().Contains(csDesigning) && Link != nullptr) Link->Execute(Client);
  else OnClick(Client);
}

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
  // Cancels the free notification with the invoking component, in case the action is destroyed
  // while it executes.
  SetActionComponent(nullptr);
  while (!clients_.empty()) UnRegisterChanges(clients_.back());
}

bool TBasicAction::HandlesTarget(TObject*) { return false; }
void TBasicAction::ExecuteTarget(TObject*) {}
void TBasicAction::UpdateTarget(TObject*) {}

bool TBasicAction::Execute() {
  if (!onExecute_) return false;
  onExecute_(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::SetActionComponent(TComponent* Value) {
  if (actionComponent_ == Value) return;
  if (actionComponent_ != nullptr) actionComponent_->RemoveFreeNotification(this);
  actionComponent_ = Value;
  if (actionComponent_ != nullptr) actionComponent_->FreeNotification(this);
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  if (SameEvent(Value, onExecute_)) return;
  // Walks a copy, since a link may unregister while it is told. The old handler stays in
  // onExecute_ until the loop ends, so links can still compare against it.
  for (TBasicActionLink* link : std::vector<TBasicActionLink*>(clients_)) link->SetOnExecute(Value);
  onExecute_ = Value;
  Change();
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
  // Does not leave a previous action; SetAction unregisters from that one first.
  Value->action_ = this;
  clients_.push_back(Value);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
  auto it = std::find(clients_.begin(), clients_.end(), Value);
  if (it == clients_.end()) return;
  Value->action_ = nullptr;
  clients_.erase(it);
}

void TBasicAction::Change() {
  OnChange(this);
  for (TBasicActionLink* link : std::vector<TBasicActionLink*>(clients_)) link->Change();
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == actionComponent_) actionComponent_ = nullptr;
}

// --- the link ---

TBasicActionLink::~TBasicActionLink() {
  if (action_ != nullptr) action_->UnRegisterChanges(this);
}

// Runs after construction because a virtual call from the constructor would not reach a derived
// AssignClient.
void TBasicActionLink::AfterConstruction() { AssignClient(client_); }

void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == action_) return;
  // This also clears action_, so a null Value leaves the link without an action.
  if (action_ != nullptr) action_->UnRegisterChanges(this);
  if (Value != nullptr) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
  TBasicAction* action = action_;
  if (action == nullptr) return false;
  action->SetActionComponent(AComponent);
  // Runs on an exception as well. It reads action_ again instead of using the local pointer,
  // because a handler may destroy the action, whose destructor then sets action_ to null.
  const ScopeExit reset([this] {
    if (action_ != nullptr) action_->SetActionComponent(nullptr);
  });
  return action->Execute();
}

bool TBasicActionLink::Update() { return action_ != nullptr && action_->Update(); }

void TBasicActionLink::Change() { OnChange(action_); }
