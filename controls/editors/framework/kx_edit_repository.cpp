/*
 * Shares one properties object among many editors and tells them when it changes or goes away. An
 * item forwards its properties' change events to its registered watchers. Items join and leave a
 * repository through SetRepository, which keeps the item's pointer and the repository's list in
 * step. The link object stands between an editor and an item: it registers as a watcher and passes
 * the item's properties to the editor, or null once the item is gone. The data binding at the end
 * calls whichever handlers have been set.
 */
#include "controls/editors/framework/kx_edit_repository.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/strings/format.h"

PR_PUBLISH(TkxEditRepositoryItem) {
  p.Property("PropertiesEvents", &TkxEditRepositoryItem::PropertiesEvents);
}
PR_IMPLEMENT_CLASS(TkxEditRepository)
PR_IMPLEMENT_CLASS(TkxCustomDataBinding)
PR_IMPLEMENT_CLASS(TkxDataBinding)

namespace {

// The class-name part that follows this text names the kind of item.
constexpr std::string_view kItemClassPrefix = "TkxEditRepository";

}  // namespace

// --- TkxEditRepositoryItem ---

TkxEditRepositoryItem::TkxEditRepositoryItem(TComponent* AOwner) : TComponent(AOwner) { RecreateProperties(); }

TkxEditRepositoryItem::~TkxEditRepositoryItem() {
  // A copy: a watcher unregisters itself when it forgets the item.
  const std::vector<IkxEditRepositoryItemWatcher*> watchers = watchers_;
  // Walks the copy but checks the live list before each call, since a watcher told earlier may
  // have unregistered a later one. With A, B and C registered, C hears first; if C removes A, only
  // B is still told.
  for (auto it = watchers.rbegin(); it != watchers.rend(); ++it)
    if (std::find(watchers_.begin(), watchers_.end(), *it) != watchers_.end()) (*it)->ItemRemoved(this);
  watchers_.clear();
  // Takes the item out of the repository's list. The repository's destructor loops until that list
  // is empty, so it would not end without this step.
  SetRepository(nullptr);
  // The handler captures this item, so it is cut before the properties are destroyed.
  properties_->OnPropertiesChanged = nullptr;
  properties_.reset();
}

void TkxEditRepositoryItem::RecreateProperties() {
  if (properties_ != nullptr) properties_->OnPropertiesChanged = nullptr;
  // Watchers are not told of the swap, so this belongs in constructors, before a link has taken
  // Properties().
  properties_.reset(GetPropertiesClass()(this));
  properties_->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
}

TkxCustomEditPropertiesClass TkxEditRepositoryItem::GetPropertiesClass() const {
  return &TkxCustomEditProperties::Create;
}

void TkxEditRepositoryItem::PropertiesChanged(TObject*) {
  const std::vector<IkxEditRepositoryItemWatcher*> watchers = watchers_;
  for (auto it = watchers.rbegin(); it != watchers.rend(); ++it)
    if (std::find(watchers_.begin(), watchers_.end(), *it) != watchers_.end()) (*it)->ItemPropertiesChanged(this);
}

void TkxEditRepositoryItem::AddWatcher(IkxEditRepositoryItemWatcher* AWatcher) {
  if (AWatcher == nullptr || std::find(watchers_.begin(), watchers_.end(), AWatcher) != watchers_.end()) return;
  watchers_.push_back(AWatcher);
}

void TkxEditRepositoryItem::RemoveWatcher(IkxEditRepositoryItemWatcher* AWatcher) { std::erase(watchers_, AWatcher); }

void TkxEditRepositoryItem::GetNamePrefix(std::string& Name) const {
  const std::string& className = ClassName();
  // A class TkxEditRepositoryTextItem in a repository named Repo gives "RepoTextItem".
  const std::size_t at = className.find(kItemClassPrefix);
  Name = at == std::string::npos ? std::string() : className.substr(at + kItemClassPrefix.size());
  if (repository_ != nullptr) Name = repository_->Name() + Name;
}

void TkxEditRepositoryItem::SetRepository(TkxEditRepository* Value) {
  if (repository_ == Value) return;
  if (repository_ != nullptr) repository_->RemoveItem(this);
  repository_ = Value;
  if (repository_ != nullptr) repository_->AddItem(this);
}

TComponent* TkxEditRepositoryItem::GetParentComponent() const { return repository_; }

void TkxEditRepositoryItem::SetParentComponent(TComponent* Value) {
  // During loading ReadState joins the repository instead. Later, a parent that is not a
  // repository, null included, is ignored and does not detach the item.
  if (ComponentState().Contains(csLoading)) return;
  if (auto* repository = dynamic_cast<TkxEditRepository*>(Value)) SetRepository(repository);
}

void TkxEditRepositoryItem::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  if (auto* repository = dynamic_cast<TkxEditRepository*>(Reader->Parent())) SetRepository(repository);
}

// --- TkxEditRepository ---

TkxEditRepository::~TkxEditRepository() {
  while (!items_.empty()) FreeObject(items_.back());   // each item leaves the list as it goes
}

TkxEditRepositoryItem* TkxEditRepository::CreateItem(TkxEditRepositoryItemClass AItemClass) {
  return CreateItemEx(AItemClass, this);
}

TkxEditRepositoryItem* TkxEditRepository::CreateItemEx(TkxEditRepositoryItemClass AItemClass, TComponent* AOwner) {
  auto* item = CreateInstance<TkxEditRepositoryItem>(AItemClass, AOwner);
  // Membership is separate from ownership: even an item with another owner is freed by the
  // repository's destructor.
  item->SetRepository(this);
  return item;
}

void TkxEditRepository::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TkxEditRepositoryItem* item : items_)
    if (item->Owner() == Root) Proc(item);
}

TkxEditRepositoryItem* TkxEditRepository::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(classes_text::kListIndexError, {Index}));
  return items_[std::size_t(Index)];
}

void TkxEditRepository::AddItem(TkxEditRepositoryItem* AItem) {
  if (std::find(items_.begin(), items_.end(), AItem) == items_.end()) items_.push_back(AItem);
}

void TkxEditRepository::RemoveItem(TkxEditRepositoryItem* AItem) { std::erase(items_, AItem); }

// --- TkxEditRepositoryItemLink ---

TkxEditRepositoryItemLink::~TkxEditRepositoryItemLink() {
  // Without this the item would later call a destroyed link.
  if (item_ != nullptr) item_->RemoveWatcher(this);
}

void TkxEditRepositoryItemLink::SetItem(TkxEditRepositoryItem* Value) {
  if (Value == item_) return;
  // Asked before anything changes, and for null as well, so a refusal leaves the old link whole.
  if (!edit_->CanAcceptRepositoryItem(Value))
    throw EkxEditError(LoadResStringOrReplacement(&sEditRepositoryItemNotAcceptable));
  if (item_ != nullptr) item_->RemoveWatcher(this);
  item_ = Value;
  if (item_ != nullptr) item_->AddWatcher(this);
  edit_->LinkRepositoryProperties(Value != nullptr ? Value->Properties() : nullptr);
}

void TkxEditRepositoryItemLink::ItemRemoved(TkxEditRepositoryItem* Sender) {
  if (Sender != item_) return;
  item_->RemoveWatcher(this);
  // Cleared before the editor is switched, so Item() already answers null by then. The item's
  // properties still exist at this point; its destructor frees them after the watchers are told.
  item_ = nullptr;
  // The item's properties go with it: the editor must not keep them.
  edit_->LinkRepositoryProperties(nullptr);
}

void TkxEditRepositoryItemLink::ItemPropertiesChanged(TkxEditRepositoryItem* Sender) {
  if (Sender == item_) edit_->ItemPropertiesChanged();
}

// --- TkxCustomDataBinding ---

void TkxCustomDataBinding::NotifyDataChanged() {
  // Calling an empty std::function throws, so an unset handler is skipped.
  if (OnDataChanged) OnDataChanged();
}

void TkxCustomDataBinding::NotifyDataSetChanged() {
  if (OnDataSetChanged) OnDataSetChanged();
}

void TkxCustomDataBinding::NotifyUpdateData() {
  if (OnUpdateData) OnUpdateData();
}

void TkxCustomDataBinding::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  NotifyDataSetChanged();
}
