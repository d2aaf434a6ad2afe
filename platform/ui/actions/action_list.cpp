/*
 * Keeps the two-way tie between actions and the list that holds them, and routes execution,
 * updates and shortcut keys through that list. SetActionList is the way in and out: it calls the
 * old list's RemoveAction, then the new list's AddAction, and those two write both the vector and
 * the action's back pointer. Both destructors go through it, so neither side is left pointing at
 * the other. Changes of membership, order and category end in the list's Change, which fires
 * OnChange.
 */
#include "platform/ui/actions/action_list.h"

#include <algorithm>

#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"
#include "platform/ui/actions/action_dispatch.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/actions/shortcuts.h"

PR_PUBLISH(TContainedAction) { p.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory); }

PR_PUBLISH(TCustomActionList) {}

PR_PUBLISH(TActionList) {
  p.Property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
  p.Property("OnChange", &TCustomActionList::OnChange);
  p.Property("OnExecute", &TCustomActionList::OnExecute);
  p.Property("OnUpdate", &TCustomActionList::OnUpdate);
}

// --- the contained action ---

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// The list holds plain pointers, so the action has to take itself out before its storage goes.
TContainedAction::~TContainedAction() { SetActionList(nullptr); }

bool TContainedAction::Execute() {
  return (actionList_ != nullptr && actionList_->ExecuteAction(this)) || TBasicAction::Execute() ||
         DispatchAction(CM_ACTIONEXECUTE, this);
}

bool TContainedAction::Update() {
  return (actionList_ != nullptr && actionList_->UpdateAction(this)) || TBasicAction::Update() ||
         DispatchAction(CM_ACTIONUPDATE, this);
}

void TContainedAction::SetActionList(TCustomActionList* Value) {
  if (Value == actionList_) return;
  // Removal must come first: RemoveAction clears actionList_, so running it after AddAction would
  // wipe out the new link.
  if (actionList_ != nullptr) actionList_->RemoveAction(this);
  if (Value != nullptr) Value->AddAction(this);
}

void TContainedAction::SetCategory(const std::string& Value) {
  if (Value == category_) return;
  category_ = Value;
  if (actionList_ != nullptr) actionList_->Change();
}

Integer TContainedAction::Index() const {
  if (actionList_ == nullptr) return -1;
  const auto& list = actionList_->actions_;
  // A miss would give the list's size, not -1; it cannot occur while every action with a list is
  // also in that list's vector.
  return static_cast<Integer>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TContainedAction::SetIndex(Integer Value) {
  if (actionList_ == nullptr) return;
  auto& list = actionList_->actions_;
  const Integer current = Index();
  // The list holds at least this action, so the upper bound is never below 0. In a list of 4, a
  // request for 9 becomes 3 and -2 becomes 0.
  Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(list.size()) - 1);
  if (Value == current) return;
  list.erase(list.begin() + current);
  // Value is the place in the finished list, not in the one before the erase. Moving A to 2 in A B
  // C D leaves B C D, and the insert gives B C A D.
  list.insert(list.begin() + Value, this);
  actionList_->Change();
}

TComponent* TContainedAction::GetParentComponent() const {
  return actionList_ != nullptr ? actionList_ : TBasicAction::GetParentComponent();
}

void TContainedAction::SetParentComponent(TComponent* Value) {
  // A parent that is not an action list, null included, leaves the present membership as it is.
  if (auto* list = dynamic_cast<TCustomActionList*>(Value)) SetActionList(list);
}

// --- the list ---

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

// Actions are unlinked, not deleted. Each SetActionList(nullptr) shrinks the vector through
// RemoveAction, so back() is read afresh on every turn.
TCustomActionList::~TCustomActionList() {
  while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
}

TContainedAction* TCustomActionList::Actions(Integer Index) const {
  if (Index < 0 || Index >= ActionCount()) throw EListError(Format(classes_text::kListIndexError, {Index}));
  return actions_[static_cast<std::size_t>(Index)];
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  if (images_ != nullptr) images_->RemoveFreeNotification(this);
  images_ = Value;
  if (images_ != nullptr) images_->FreeNotification(this);
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
  bool handled = false;
  OnExecute(Action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
  bool handled = false;
  OnUpdate(Action, handled);
  return handled;
}

bool TCustomActionList::IsShortCut(TMessage& Message) {
  const TShortCut shortCut = ShortCutOfKeyMessage(Message);
  if (shortCut == scNone) return false;
  // The first match decides: its Execute result is returned even when false, and a later action
  // with the same shortcut is not tried. The loop walks a copy, so handlers that change the list
  // leave the iterated vector alone.
  for (TContainedAction* action : std::vector<TContainedAction*>(actions_)) {
    auto* custom = dynamic_cast<TCustomAction*>(action);
    if (custom != nullptr && custom->ShortCut() == shortCut) return custom->Execute();
  }
  return false;
}

void TCustomActionList::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TContainedAction* action : actions_)
    if (action->Owner() == Root) Proc(action);
}

void TCustomActionList::SetChildOrder(TComponent* Child, Integer Order) {
  auto* action = dynamic_cast<TContainedAction*>(Child);
  if (action != nullptr && action->actionList_ == this) action->SetIndex(Order);
}

void TCustomActionList::AddAction(TContainedAction* Action) {
  // Does not look for duplicates or an earlier list, so callers come through SetActionList, which
  // has dealt with both. Both sides are linked before Change, so an OnChange handler sees a
  // consistent list.
  actions_.push_back(Action);
  Action->actionList_ = this;
  Change();
}

void TCustomActionList::RemoveAction(TContainedAction* Action) {
  auto it = std::find(actions_.begin(), actions_.end(), Action);
  if (it == actions_.end()) return;
  actions_.erase(it);
  Action->actionList_ = nullptr;
  // A list under destruction empties itself without firing OnChange.
  if (!ComponentState().Contains(csDestroying)) Change();
}

void TCustomActionList::Change() {
  OnChange(this);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == images_) images_ = nullptr;   // a freed action has left the list in its destructor
}
