#include "report/core/objects/rp_relative.h"

#include <algorithm>

#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/scope_exit.h"

PR_IMPLEMENT_CLASS(TrpRelative)

namespace {
[[noreturn]] void ListIndexError(Integer index) { throw EListError(Format(classes_text::kListIndexError, {index})); }
}  // namespace

TrpRelative::TrpRelative(TComponent* AOwner) : TrpCommunicator(AOwner) {}

TrpRelative::~TrpRelative() {
  // Leave the parent before the children go, so that a parent never holds a freed child.
  Destroying();
  SetParent(nullptr);
  FreeChildren();
}

void TrpRelative::SetParent(TrpRelative* Value) {
  if (!HasParent()) return;
  if (parent_ != nullptr) parent_->RemoveChild(this);
  parent_ = Value;
  if (Value != nullptr) Value->AddChild(this);
}

void TrpRelative::AddChild(TrpRelative* Child) { children_.push_back(Child); }

void TrpRelative::InsertChild(Integer Index, TrpRelative* Child) {
  if (Index < 0 || Index > ChildCount()) ListIndexError(Index);
  children_.insert(children_.begin() + Index, Child);
}

Integer TrpRelative::IndexOfChild(TrpRelative* Child) const {
  // From the end: the child asked for is most often the one just added (a pipeline's new field).
  const auto it = std::find(children_.rbegin(), children_.rend(), Child);
  return it == children_.rend() ? -1 : static_cast<Integer>(children_.rend() - it) - 1;
}

void TrpRelative::RemoveChild(TrpRelative* Child) {
  // From the back: children leave last first when their parent frees them, and a child is in the
  // list once, so a long list empties in linear time.
  const auto it = std::find(children_.rbegin(), children_.rend(), Child);
  if (it != children_.rend()) children_.erase(std::next(it).base());
}

TrpRelative* TrpRelative::Children(Integer Index) const {
  if (Index < 0 || Index >= ChildCount()) ListIndexError(Index);
  return children_[static_cast<std::size_t>(Index)];
}

void TrpRelative::SetPosition(Integer Value) {
  if (ComponentState().Contains(csReading)) {
    storedPosition_ = Value;
    return;
  }
  ChangePosition(Value);
  Change();
}

void TrpRelative::SetChildType(Integer Value) {
  if (!HasParent()) return;
  TrpRelative* parent = parent_;
  if (parent != nullptr) parent->RemoveChild(this);
  childType_ = Value;
  if (parent != nullptr) parent->AddChild(this);
}

void TrpRelative::FreeChildren() {
  freeingChildren_ = true;
  // The list is emptied and the flag reset also when freeing a child raises.
  ScopeExit done([this] {
    children_.clear();
    freeingChildren_ = false;
  });
  // Each child leaves this list as it is freed (through SetParent(nil)).
  for (Integer i = ChildCount() - 1; i >= 0; --i)
    if (i < ChildCount()) FreeObject(children_[static_cast<std::size_t>(i)]);
}

void TrpRelative::ChangePosition(Integer NewIndex) {
  if (parent_ == nullptr) return;
  const Integer current = Index();
  const Integer count = parent_->ChildCount();
  if (NewIndex < 0) NewIndex = 0;
  if (count > 0 && NewIndex >= count) NewIndex = count - 1;
  if (current == NewIndex) return;
  if (current >= 0) parent_->RemoveChild(this);
  parent_->InsertChild(NewIndex, this);
}

void TrpRelative::RestoreChildOrder() {
  if (!orderedChildren_ || children_.empty()) return;
  // A later child stored at the same place replaces an earlier one in the table; children stored
  // out of range keep the place the moves leave them.
  std::vector<TrpRelative*> slots(children_.size(), nullptr);
  for (TrpRelative* child : children_) {
    const Integer stored = child->storedPosition_;
    if (stored >= 0 && stored < ChildCount()) slots[static_cast<std::size_t>(stored)] = child;
  }
  for (std::size_t slot = 0; slot < slots.size(); ++slot)
    if (slots[slot] != nullptr) slots[slot]->ChangePosition(static_cast<Integer>(slot));
}

void TrpRelative::Change() {
  TrpCommunicator::Change();
  if (parent_ != nullptr) parent_->Change();
  AfterChange();
}

void TrpRelative::ChangeOwner(TComponent* NewOwner) {
  TComponent* oldOwner = Owner();
  if (NewOwner == oldOwner) return;
  TrpCommunicator::ChangeOwner(NewOwner);
  const std::vector<TrpRelative*> children = children_;
  for (TrpRelative* child : children)
    if (child->Owner() == oldOwner) child->ChangeOwner(NewOwner);
}

void TrpRelative::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TrpRelative* child : children_) Proc(child);
  GetChildrenExtra(Proc, Root);
}

void TrpRelative::SetParentComponent(TComponent* Value) {
  if (auto* relative = dynamic_cast<TrpRelative*>(Value)) SetParent(relative);
}

void TrpRelative::ReadState(TReader* Reader) {
  TrpCommunicator::ReadState(Reader);
  RestoreChildOrder();
}

void TrpRelative::DefineProperties(TFiler* Filer) {
  if (StreamsDesignInfo()) TComponent::DefineProperties(Filer);
  // Older streams hold the child kind; it is read and never written.
  if (!IsPublishedProp(ClassType(), "ChildType"))
    Filer->DefineProperty("ChildType", [this](TReader* r) { childType_ = r->ReadInteger(); }, nullptr, false);
}

void TrpRelative::Transfer(TObject* Source) {
  auto* source = dynamic_cast<TrpRelative*>(Source);
  if (source == nullptr) return;
  orderedChildren_ = source->orderedChildren_;
  SetParent(source->Parent());
  FreeChildren();
  const Integer count = source->ChildCount();
  for (Integer i = 0; i < count && source->ChildCount() > 0; ++i) {
    TrpRelative* child = source->Children(0);
    child->SetParent(this);
    if (child->Owner() == source->Owner()) child->ChangeOwner(Owner());
  }
}
