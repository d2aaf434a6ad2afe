// TComponent: ownership, names, free notification and the streaming hooks.
#include "platform/classes/components/component.h"

#include <algorithm>
#include <iterator>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/reference_fixups.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"

// Implements the ownership tree. An owner holds its components in a list of unique_ptr, with a
// name index beside it, and each component points back through owner_; Insert and Remove are where
// the list, the index and that pointer change together. Names also fill matching published fields
// of the owner through SetReference. Components of different owners that refer to each other
// register in pairs by FreeNotification, so either one's end is told to the other through
// Notification. Destruction marks the whole subtree first, then tells, then frees from the last
// component backwards.
PR_PUBLISH(TComponent) {
  p.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  p.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

[[noreturn]] void ListIndexError(Integer index) {
  throw EListError(Format(classes_text::kListIndexError, {index}));
}

Word LowWord(Integer v) { return static_cast<Word>(static_cast<Cardinal>(v) & 0xFFFF); }
Word HighWord(Integer v) { return static_cast<Word>(static_cast<Cardinal>(v) >> 16); }
// The cast keeps the shift unsigned, so a high word of 32768 or more does not shift into a sign
// bit. Low 5 and high 3 give 3 * 65536 + 5 = 196613.
Integer MakeLong(Word low, Word high) { return static_cast<Integer>(static_cast<Cardinal>(high) << 16 | low); }

}  // namespace

// Accepts ASCII letters, digits and underscores only, with no digit in front: Edit1 passes, 1Edit
// and the empty text do not.
bool IsValidIdent(std::string_view Ident) {
  if (Ident.empty() || !IsIdentStart(Ident[0])) return false;
  return std::all_of(Ident.begin() + 1, Ident.end(), IsIdentChar);
}

TComponent::TComponent(TComponent* AOwner) {
  // The component has no name yet, so it enters the owner's list but neither the name index nor a
  // published field; SetName does both later.
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    // Unpairs before telling, so the list shrinks on each turn even when an override of
    // Notification does not call the base.
    RemoveFreeNotification(other);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // Reached with an owner only when the component is deleted directly. An owner that frees it has
  // cleared owner_ in Remove already; here RemoveComponent releases the owner's pointer, so that
  // nothing deletes the component twice.
  if (owner_ != nullptr) owner_->RemoveComponent(this);
  RemoveFixups(this);
}

bool TComponent::HandlerRunsWithin() const {
  return InsideOwnHandler() ||
         std::any_of(components_.begin(), components_.end(), [](const auto& c) { return c->BusyWithin(); });
}

// This version never answers true: it lets the freeing go ahead or raises. An override may answer
// true, and DestroyComponents then lets the component go without freeing it.
bool TComponent::DefersFree() {
  const auto destroying = [](const TComponent* c) { return c != nullptr && c->state_.Contains(csDestroying); };
  // Once destruction has begun it is too late to refuse, so the check for running handlers is
  // skipped.
  if (destroying(this) || destroying(owner_)) return false;
  for (const auto& c : components_)
    if (c->BusyWithin())
      throw EComponentError(Format(classes_text::kFreedInHandler, {name_.empty() ? ClassName() : name_}));
  return false;
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) ListIndexError(Index);
  return components_[Index].get();
}

Integer TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  const auto& list = owner_->components_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<Integer>(i);
  // Also the answer for a component that DestroyComponentsFrom has moved out of the list but not
  // freed yet: its owner is still set.
  return -1;
}

void TComponent::SetComponentIndex(Integer Value) {
  if (owner_ == nullptr) return;
  auto& list = owner_->components_;
  const Integer current = ComponentIndex();
  const Integer last = static_cast<Integer>(list.size()) - 1;
  Value = std::clamp(Value < 0 ? 0 : Value, 0, last);
  if (current < 0 || Value == current) return;
  std::unique_ptr<TComponent> self = std::move(list[current]);
  // Value is the final position, counted after the removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  list.erase(list.begin() + current);
  list.insert(list.begin() + Value, std::move(self));
}

void TComponent::SetName(const std::string& NewName) {
  // Compares case, unlike ValidateRename, so changing edit1 to Edit1 goes on and does not collide
  // with itself.
  if (name_ == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(Format(classes_text::kInvalidName, {NewName}));
  if (owner_ != nullptr)
    owner_->ValidateRename(this, name_, NewName);
  else
    ValidateRename(nullptr, name_, NewName);
  // The field and the index entry are found by the current name, so both must go before ChangeName
  // and come back after it. The validation above has run by then, so a refused name changes
  // nothing.
  SetReference(false);
  if (owner_ != nullptr) owner_->UnindexName(this);
  ChangeName(NewName);
  if (owner_ != nullptr) owner_->IndexName(this);
  SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName) {
  // Only a component already owned here is checked. InsertComponent validates before it sets the
  // owner, so a duplicate name can enter that way, and FindComponent has to cope with several
  // matches.
  if (AComponent != nullptr && !SameText(CurName, NewName) && AComponent->owner_ == this &&
      FindComponent(NewName) != nullptr)
    throw EComponentError(Format(classes_text::kDuplicateName, {NewName}));
  // At design time the owners further up are asked too. The base test does not apply to them, as
  // they do not own the component directly, but their overrides can object.
  if (state_.Contains(csDesigning) && owner_ != nullptr) owner_->ValidateRename(AComponent, CurName, NewName);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  if (AName.empty()) return nullptr;
  const auto [first, last] = named_.equal_range(AName);
  if (first == last) return nullptr;
  if (std::next(first) == last) return first->second;
  // Several of the name (a component taken in under a name the owner held): the first in the list.
  for (const auto& c : components_)
    if (SameText(c->name_, AName)) return c.get();
  return nullptr;
}

void TComponent::IndexName(TComponent* AComponent) {
  if (!AComponent->name_.empty()) named_.emplace(AComponent->name_, AComponent);
}

void TComponent::UnindexName(TComponent* AComponent) {
  if (AComponent->name_.empty()) return;
  const auto [first, last] = named_.equal_range(AComponent->name_);
  for (auto it = first; it != last; ++it)
    if (it->second == AComponent) {
      named_.erase(it);
      return;
    }
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent->owner_ == this) return;
  // Both validations come before the old owner lets go, so a refusal leaves the component where it
  // was.
  AComponent->ValidateContainer(this);
  ValidateRename(AComponent, "", AComponent->name_);
  if (AComponent->owner_ != nullptr) AComponent->owner_->RemoveComponent(AComponent);
  Insert(AComponent);
  AComponent->SetReference(true);
  if (state_.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  ValidateRename(AComponent, AComponent->name_, "");
  // Telling and clearing the field come before Remove, because SetReference needs owner_ to find
  // the field.
  Notification(AComponent, opRemove);
  AComponent->SetReference(false);
  Remove(AComponent).release();   // the component is on its own now: whoever holds it frees it
}

void TComponent::Insert(TComponent* AComponent) {
  // The list now owns the raw pointer and will delete it, so the component must come from new and
  // have no other owner.
  components_.emplace_back(AComponent);
  AComponent->owner_ = this;
  IndexName(AComponent);
}

std::unique_ptr<TComponent> TComponent::Remove(TComponent* AComponent) {
  // From the end: an owner frees its components last first.
  const auto same = [AComponent](const auto& c) { return c.get() == AComponent; };
  auto* list = &components_;
  auto it = std::find_if(list->rbegin(), list->rend(), same);
  // DestroyComponentsFrom keeps its group in a separate list, where a component must still be
  // found when it is removed or destroys itself.
  if (it == list->rend() && leaving_ != nullptr) {
    list = leaving_;
    it = std::find_if(list->rbegin(), list->rend(), same);
  }
  if (it == list->rend()) return nullptr;
  // Taken out before the erase, so that the component's destructor runs later, when the list and
  // the index no longer mention it.
  std::unique_ptr<TComponent> owned = std::move(*it);
  // The base of a reverse iterator lies one past its element: for C in A B C it is the end, and
  // one step further on gives C itself.
  list->erase(std::next(it).base());
  ++removed_;
  UnindexName(AComponent);
  AComponent->owner_ = nullptr;
  return owned;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Read afresh on each turn, since telling or freeing one component may remove others.
    TComponent* instance = components_.back().get();
    if (instance->DefersFree()) {
      RemoveComponent(instance);   // it frees itself later, without an owner
      continue;
    }
    // Without a request for free notification nobody is told, which spares a walk over the whole
    // list for each component freed.
    const bool notify = instance->state_.Contains(csFreeNotification) ||
                        (state_.Contains(csDesigning) && state_.Contains(csInline));
    if (notify) {
      Notification(instance, opRemove);
      instance->SetReference(false);
    }
    try {
      instance->BeforeDestruction();
    } catch (...) {
      if (!state_.Contains(csDestroying)) throw;   // a destructor cannot pass it on
    }
    Remove(instance);   // the returned owner frees the instance here
  }
}

void TComponent::DestroyComponentsFrom(Integer Index) {
  if (Index < 0 || Index >= ComponentCount()) return;
  // Out of the list first, so that telling of each costs the components that stay, not the group.
  std::vector<std::unique_ptr<TComponent>> leaving(std::make_move_iterator(components_.begin() + Index),
                                                   std::make_move_iterator(components_.end()));
  components_.erase(components_.begin() + Index, components_.end());
  // Lets Remove find the components of the group while they are outside the main list.
  const ScopedValue<std::vector<std::unique_ptr<TComponent>>*> listed(leaving_, &leaving);
  // A component that could not be freed stays, with those not freed yet.
  ScopeExit keep([&] {
    for (auto& c : leaving) components_.push_back(std::move(c));
  });
  while (!leaving.empty()) {
    TComponent* instance = leaving.back().get();
    // The group is no longer in components_, so the Notification below would miss it. With five
    // components and Index 2, component 4 goes first: 2 and 3 are told here, 0 and 1 below.
    if (instance->state_.Contains(csFreeNotification))
      for (const auto& other : leaving)
        if (other.get() != instance) other->Notification(instance, opRemove);
    Notification(instance, opRemove);
    instance->SetReference(false);
    instance->BeforeDestruction();
    Remove(instance);   // the returned owner frees the instance here
  }
}

void TComponent::Destroying() {
  // Both BeforeDestruction and the destructor come here; the flag ends the second call before it
  // walks the subtree again.
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (const auto& c : components_) c->Destroying();
}

void TComponent::BeforeDestruction() { Destroying(); }

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  // Components of one owner need no pair, since the owner tells everything it owns of a removal;
  // the flag set below is enough for that.
  if (owner_ == nullptr || AComponent->owner_ != owner_) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end()) {
      freeNotifies_.push_back(AComponent);
      // Registers the other direction. The call comes back here once more, finds the entry and
      // stops.
      AComponent->FreeNotification(this);
    }
  }
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  std::erase(freeNotifies_, AComponent);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // A removal reaches every component owned here, so that none keeps a reference to what leaves.
  // An insertion is the owner's news alone: told to each component it owns, it would cost the
  // owner's whole list for every component taken in (the square of a form's or a template's size).
  if (Operation != opRemove) return;
  Integer i = ComponentCount() - 1;
  while (i >= 0) {
    components_[i]->Notification(AComponent, Operation);
    --i;
    // A component told may remove several others. With six components and i at 5, if three remain,
    // i drops to 4 and is then brought back to 2.
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::SetReference(bool Enable) {
  // While the owner is being destroyed its derived part, and the fields in it, may be gone
  // already, so nothing is written there.
  if (owner_ == nullptr || name_.empty() || owner_->state_.Contains(csDestroying)) return;
  const TFieldEntry* field = FindFieldEntry(owner_->ClassType(), name_);
  if (field == nullptr) return;
  // A field that merely shares the name but is declared with an unrelated class is not filled.
  if (Enable && !InheritsFrom(field->ClassRef())) return;
  field->Set(owner_, *field, Enable ? this : nullptr);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) state_.Include(csDesigning);
  else state_.Exclude(csDesigning);
  if (SetChildren)
    for (const auto& c : components_) c->SetDesigning(Value);
}

void TComponent::SetInline(bool Value) {
  if (Value) state_.Include(csInline);
  else state_.Exclude(csInline);
}

void TComponent::SetAncestor(bool Value) {
  if (Value) state_.Include(csAncestor);
  else state_.Exclude(csAncestor);
  for (const auto& c : components_) c->SetAncestor(Value);
}

void TComponent::SetSubComponent(bool Value) {
  if (Value) style_.Include(csSubComponent);
  else style_.Exclude(csSubComponent);
}

void TComponent::GetChildren(TGetChildProc, TComponent*) {}
void TComponent::SetChildOrder(TComponent*, Integer) {}
void TComponent::SetParentComponent(TComponent*) {}
void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }
void TComponent::WriteState(TWriter* Writer) { Writer->WriteData(this); }
void TComponent::Loaded() { state_.Exclude(csLoading); }
void TComponent::Updating() { state_.Include(csUpdating); }
void TComponent::Updated() { state_.Exclude(csUpdating); }

// Streams the designer position packed in designInfo_, Left in the low word and Top in the high
// one: 40 and 24 give 24 * 65536 + 40 = 1572904. Each reader replaces only its own half, so they
// can arrive in either order.
void TComponent::DefineProperties(TFiler* Filer) {
  // Without an ancestor the comparison is with 0, so a coordinate of 0 is not written.
  Integer ancestorInfo = 0;
  if (const auto* ancestor = dynamic_cast<const TComponent*>(Filer->Ancestor())) ancestorInfo = ancestor->designInfo_;
  Filer->DefineProperty(
      "Left", [this](TReader* r) { designInfo_ = MakeLong(static_cast<Word>(r->ReadInteger()), HighWord(designInfo_)); },
      [this](TWriter* w) { w->WriteInteger(LowWord(designInfo_)); }, LowWord(designInfo_) != LowWord(ancestorInfo));
  Filer->DefineProperty(
      "Top", [this](TReader* r) { designInfo_ = MakeLong(LowWord(designInfo_), static_cast<Word>(r->ReadInteger())); },
      [this](TWriter* w) { w->WriteInteger(HighWord(designInfo_)); }, HighWord(designInfo_) != HighWord(ancestorInfo));
}
