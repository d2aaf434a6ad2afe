/*
 * Keeps a collection and its items linked from both sides. SetCollection is the route in and out:
 * it calls RemoveItem and InsertItem, which change the owning list, set the item's back pointer
 * and send the notifications. Add therefore only constructs an item with the collection as
 * argument, and deletion only frees it, since the item's destructor leaves by the same route.
 * While updateCount_ is above zero no Update is sent.
 */
#include "platform/classes/lists/collection.h"

#include <algorithm>
#include <iterator>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reference_fixups.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"

PR_IMPLEMENT_CLASS(TCollectionItem)
PR_IMPLEMENT_CLASS(TCollection)
PR_IMPLEMENT_CLASS(TOwnedCollection)

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() {
  SetCollection(nullptr);
  RemoveFixups(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (collection_ == Value) return;
  // Leaving comes before joining, so two lists never own the item at once. After
  // SetCollection(nullptr) no list owns it, and freeing it is up to the caller.
  if (collection_ != nullptr) collection_->RemoveItem(this);
  if (Value != nullptr) Value->InsertItem(this);
}

Integer TCollectionItem::Index() const {
  if (collection_ == nullptr) return -1;
  const auto& items = collection_->items_;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == this) return static_cast<Integer>(i);
  return -1;
}

void TCollectionItem::SetIndex(Integer Value) {
  const Integer current = Index();
  // An item in no collection has index -1 and is left alone, before Value is checked.
  if (current < 0 || current == Value) return;
  auto& items = collection_->items_;
  if (Value < 0 || Value >= static_cast<Integer>(items.size()))
    throw EListError(Format(classes_text::kListIndexError, {Value}));
  // Value is the final position, as the item is taken out before it is put back. Moving A from 0
  // to 2 in A B C D leaves B C D, then gives B C A D. The erased slot is empty by then, so nothing
  // is freed.
  std::unique_ptr<TCollectionItem> self = std::move(items[current]);
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, std::move(self));
  Changed(true);
}

void TCollectionItem::SetDisplayName(const std::string&) { Changed(false); }

void TCollectionItem::Changed(bool AllItems) {
  if (collection_ != nullptr && collection_->updateCount_ == 0) collection_->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

std::string TCollectionItem::GetNamePath() const {
  if (collection_ == nullptr) return ClassName();
  return collection_->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

TCollection::TCollection(TClass ItemClass) : itemClass_(ItemClass) {}

TCollection::~TCollection() {
  // Holds updates for good: Clear raises the count to 2 and brings it back to 1, so Update is not
  // called on a collection being destroyed.
  updateCount_ = 1;
  Clear();
}

TCollectionItem* TCollection::Add() { return CreateInstance<TCollectionItem>(itemClass_, this); }

TCollectionItem* TCollection::Insert(Integer Index) {
  TCollectionItem* item = Add();
  // The item has already joined at the end, so cnAdded is sent before it moves to Index.
  item->SetIndex(Index);
  return item;
}

void TCollection::Delete(Integer Index) {
  TCollectionItem* item = Items(Index);
  // Sent while the item is still whole and in the list. The cnExtracting that follows comes from
  // the base destructor, when the derived parts are gone. Clear sends only the latter.
  Notify(item, cnDeleting);
  FreeObject(item);   // leaves the list through its destructor
}

void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  // Ends the update even when an exception leaves the loop. Each freed item removes itself from
  // items_, which is what makes the loop finish.
  const ScopeExit endUpdate([&] { EndUpdate(); });
  while (!items_.empty()) FreeObject(items_.back().get());
}

void TCollection::EndUpdate() {
  // Nested calls only count down; the one that reaches zero reports.
  --updateCount_;
  Changed();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  BeginUpdate();
  const ScopeExit endUpdate([&] { EndUpdate(); });
  Clear();
  // Items are made from this collection's own item class and get new IDs; only their contents come
  // from the source.
  for (Integer i = 0; i < source->Count(); ++i) Add()->Assign(source->Items(i));
}

TCollectionItem* TCollection::Items(Integer Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(Format(classes_text::kListIndexError, {Index}));
  return items_[Index].get();
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (const auto& item : items_)
    if (item->id_ == ID) return item.get();
  return nullptr;
}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}
void TCollection::Update(TCollectionItem*) {}
void TCollection::SetItemName(TCollectionItem*) {}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  // The list owns the item from here on. Back pointer and ID are set before SetItemName and
  // Notify, so overrides see a complete member. An item moved in from another collection gets a
  // new ID.
  items_.emplace_back(Item);
  Item->collection_ = this;
  Item->id_ = nextID_++;
  SetItemName(Item);
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, cnExtracting);
  // Searched from the end: Clear, and a list emptied from its end, take items from there, so each
  // leaves at once rather than after a walk over every item before it.
  auto it = std::find_if(items_.rbegin(), items_.rend(), [Item](const auto& p) { return p.get() == Item; });
  if (it != items_.rend()) {
    it->release();   // the item is being freed or moved by its own hand
    // The base of a reverse iterator lies one past its element, so the next one's base is the
    // element itself: for the last item, end() - 1.
    items_.erase(std::next(it).base());
  }
  Item->collection_ = nullptr;
  Changed();
}

std::string TCollection::PropName() const {
  const TPersistent* owner = GetOwner();
  if (owner == nullptr) return {};
  // The property is found by identity: the one whose object is this very collection.
  for (const TPropInfo& prop : GetPropInfos(owner->ClassType()))
    if (prop.Kind() == tkClass && GetObjectProp(owner, &prop) == this) return prop.Name;
  return {};
}

std::string TCollection::GetNamePath() const {
  const TPersistent* owner = GetOwner();
  if (owner == nullptr) return ClassName();
  const std::string ownerPath = owner->GetNamePath();
  const std::string prop = PropName();
  // With owner path "Form1" and property "Columns" the result is "Form1.Columns", and an item adds
  // its index, as in "Form1.Columns[2]". If either part is missing, the class name stands in.
  if (ownerPath.empty() || prop.empty()) return ClassName();
  return ownerPath + "." + prop;
}
