/*
 * Implements the item tree behind toolbars and menus: ownership of subitems, change notices,
 * inherited options, image lists, action links and shortcuts. An item reports changes in its own
 * look through its parent's handlers, and changes in its list of subitems through its own, so a
 * view listens to the item whose subitems it shows. Property setters compare, store and then
 * notify, so a handler already sees the new value. Actions write to the item through its action
 * link, which passes a value on only while item and action still agree. Clicks can run at once or
 * be queued for the message loop.
 */
#include "toolbar/items/rp_tb_item.h"

#include <algorithm>
#include <cassert>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/items/rp_tb_click_queue.h"
#include "toolbar/items/rp_tb_item_publishing.h"

PR_IMPLEMENT_CLASS(TrpTBCustomItem)
PR_IMPLEMENT_CLASS(TrpTBRootItem)
PR_PUBLISH(TrpTBSeparatorItem) {
  p.Property("Blank", &TrpTBSeparatorItem::Blank, &TrpTBSeparatorItem::SetBlank).Default(false);
  PublishItemProperties(p, {"Hint", "Visible"});
}
PR_PUBLISH(TrpTBControlItem) { p.Property("Control", &TrpTBControlItem::Control, &TrpTBControlItem::SetControl); }
PR_PUBLISH(TrpTBCustomItemActionLink) {}

void RaiseUnknownItemProperty(std::string_view Name) {
  throw EInvalidOperation("No item property " + std::string(Name) + " to publish");
}

namespace {

// Options whose change alters how an item looks or is laid out (the hint options do not).
constexpr TrpTBItemOptions kLayoutOptions = {tboDefault,   tboDropdownArrow, tboImageAboveCaption, tboNoRotation,
                                             tboSameWidth, tboToolbarStyle,  tboToolbarSize};
// Shortcut searches give up beyond this many LinkSubitems steps (a cycle of links ends there).
constexpr Integer kMaxShortCutLinks = 25;

// tboToolbarSize counts only together with tboToolbarStyle: {tboToolbarSize} alone becomes the
// empty set.
TrpTBItemOptions Normalized(TrpTBItemOptions Options) {
  if (!Options.Contains(tboToolbarStyle)) Options.Exclude(tboToolbarSize);
  return Options;
}

void RunQueuedClick(TObject* Object, WPARAM) { static_cast<TrpTBCustomItem*>(Object)->Click(); }

template <class F>
void ReportingExceptions(TObject* Sender, F&& Body) {
  try {
    Body();
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(Sender);
  }
}

TrpTBCustomItem* FindShortCutIn(TrpTBCustomItem* Item, TShortCut AShortCut, TrpTBCustomItem*& TopParent,
                                Integer Links) {
  TopParent = nullptr;
  // Links are followed to their end before any subitem is looked at. The count is passed by value,
  // so it covers the steps along one path down the tree, and the 26th step gives up that path.
  while (Item->LinkSubitems() != nullptr) {
    if (++Links > kMaxShortCutLinks) return nullptr;
    Item = Item->LinkSubitems();
  }
  // The search goes depth first: a match deep under an early child wins over a later direct child.
  // TopParent names the direct child that leads to the match, and stays null when the match is
  // itself a direct child; for Open under File, searched from the root, it is File.
  for (Integer i = 0; i < Item->Count(); ++i) {
    TrpTBCustomItem* child = Item->GetItem(i);
    if (child->ShortCut == AShortCut) return child;
    TrpTBCustomItem* nested = nullptr;
    if (TrpTBCustomItem* found = FindShortCutIn(child, AShortCut, nested, Links)) {
      TopParent = child;
      return found;
    }
  }
  return nullptr;
}

}  // namespace

// One handler, however often it was added; RefCount tells how many removals it takes to drop it.
struct TrpTBCustomItem::ChangeHandlerEntry {
  TrpTBItemChangedProc Proc;
  Integer RefCount;
};

void TrpTBImageChangeLink::Remember(TCustomImageList* List) {
  LastWidth = List->Width();
  LastHeight = List->Height();
}

TrpTBCustomItem::TrpTBCustomItem(TComponent* AOwner) : TComponent(AOwner) { AddClickQueueUser(); }

TrpTBCustomItem::~TrpTBCustomItem() {
  Destroying();
  // Queued clicks hold a bare pointer to this item, so they are cancelled before it goes.
  CancelQueuedCalls(this);
  while (!items_.empty()) FreeObject(items_.back());   // each leaves this item as it goes
  // The parent's views hear of the removal while this item's fields, such as its image lists, are
  // still in place.
  if (parent_ != nullptr) parent_->RemoveItem(this);
  actionLink_.reset();
  SwapImageList(images_, imagesLink_, nullptr);
  SwapImageList(subMenuImages_, subMenuImagesLink_, nullptr);
  changeHandlers_.reset();
  ReleaseClickQueueUser();
}

// --- subitems ---

void TrpTBCustomItem::CheckIndex(Integer Index, Integer Limit) const {
  // Limit itself is allowed: with three subitems, access passes 2 and insertion passes 3. For an
  // empty item access passes -1, which refuses every index.
  if (Index < 0 || Index > Limit) throw ETBItemError(LoadResString(&STBItemIndexOutOfRange));
}

TrpTBCustomItem* TrpTBCustomItem::GetItem(Integer Index) const {
  CheckIndex(Index, Count() - 1);
  return items_[static_cast<size_t>(Index)];
}

void TrpTBCustomItem::Add(TrpTBCustomItem* Item) { InsertAt(Count(), Item); }

void TrpTBCustomItem::InsertAt(Integer Index, TrpTBCustomItem* Item) {
  if (Item->parent_ != nullptr) throw ETBItemError(LoadResString(&STBItemAlreadyInserted));
  CheckIndex(Index, Count());
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
  // Parent and list are already set here, so handlers can find the new subitem at Index. The guard
  // closes the update even when a handler throws.
  BeginSubitemsUpdate();
  const ScopeExit endUpdate([this] { EndSubitemsUpdate(); });
  NotifyViews(icAdded, Index, Item);
  Item->UpdateEffectiveOptions();
  AssertSubitemsSound();
}

void TrpTBCustomItem::RemoveAt(Integer Index) {
  TrpTBCustomItem* child = GetItem(Index);
  // Views are told while the child is still in its place, so they can look it up by Index.
  NotifyViews(icRemoving, Index, child);
  // A handler may have moved things: take out the child wherever it is now.
  std::erase(items_, child);
  child->parent_ = nullptr;
  AssertSubitemsSound();
}

void TrpTBCustomItem::AssertSubitemsSound() const {
#ifndef NDEBUG
  for (auto child = items_.begin(); child != items_.end(); ++child) {
    assert(*child != nullptr && (*child)->parent_ == this);
    assert(std::find(child + 1, items_.end(), *child) == items_.end());
  }
#endif
}

void TrpTBCustomItem::RemoveItem(TrpTBCustomItem* Item) {
  const Integer index = IndexOfItem(Item);
  if (index >= 0) RemoveAt(index);
}

Integer TrpTBCustomItem::IndexOfItem(TrpTBCustomItem* Item) const {
  const auto found = std::find(items_.begin(), items_.end(), Item);
  return found == items_.end() ? -1 : static_cast<Integer>(found - items_.begin());
}

// NewIndex is the place after the move: in A, B, C, moving 0 to 2 first leaves B, C and then gives
// B, C, A.
void TrpTBCustomItem::MoveItem(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  // Checked before anything is removed, or a bad index would take the item out and fail to put it
  // back.
  CheckIndex(NewIndex, Count() - 1);
  TrpTBCustomItem* item = GetItem(CurIndex);
  BeginSubitemsUpdate();
  const ScopeExit endUpdate([this] { EndSubitemsUpdate(); });
  RemoveAt(CurIndex);
  InsertAt(NewIndex, item);
}

void TrpTBCustomItem::BeginSubitemsUpdate() { NotifyViews(icBeginUpdate, -1, nullptr); }

void TrpTBCustomItem::EndSubitemsUpdate() { NotifyViews(icEndUpdate, -1, nullptr); }

// --- change notification ---

void TrpTBCustomItem::AddChangeHandler(const TrpTBItemChangedProc& Handler) {
  if (changeHandlers_ == nullptr) changeHandlers_ = std::make_unique<std::vector<ChangeHandlerEntry>>();
  for (ChangeHandlerEntry& entry : *changeHandlers_)
    if (entry.Proc.SameHandler(Handler)) {
      // A handler added twice is still called once per notice.
      ++entry.RefCount;
      return;
    }
  changeHandlers_->push_back({Handler, 1});
}

void TrpTBCustomItem::RemoveChangeHandler(const TrpTBItemChangedProc& Handler) {
  if (changeHandlers_ == nullptr) return;
  const auto found = std::find_if(changeHandlers_->begin(), changeHandlers_->end(),
                                  [&](const ChangeHandlerEntry& e) { return e.Proc.SameHandler(Handler); });
  if (found == changeHandlers_->end() || --found->RefCount > 0) return;
  changeHandlers_->erase(found);
  if (changeHandlers_->empty()) changeHandlers_.reset();
}

void TrpTBCustomItem::NotifyViews(TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item) {
  // Handlers may remove themselves or others: after a call the walk moves on only when the entry
  // at the current index is still the one just called.
  size_t i = 0;
  while (changeHandlers_ != nullptr && i < changeHandlers_->size()) {
    // Called through a copy, because the handler may change or free the vector that holds the
    // entry. If A removes itself from A, B, then B slides to index 0 and is called next.
    const TrpTBItemChangedProc proc = (*changeHandlers_)[i].Proc;
    proc(this, Kind, Index, Item);
    if (changeHandlers_ != nullptr && i < changeHandlers_->size() && (*changeHandlers_)[i].Proc.SameHandler(proc))
      ++i;
  }
}

void TrpTBCustomItem::NotifyChange(bool NeedResize) {
  // Handlers sit on the parent, as a view shows this item among the parent's subitems; with no
  // parent nothing is sent.
  if (parent_ != nullptr) parent_->NotifyViews(NeedResize ? icRepaintAndResize : icRepaint, -1, this);
}

// --- property writers ---

void TrpTBCustomItem::SetCaption(const std::string& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  NotifyChange(true);
}

void TrpTBCustomItem::SetChecked(bool Value) {
  if (checked_ == Value) return;
  checked_ = Value;
  NotifyChange(false);
  if (Value) UncheckGroupSiblings();
}

void TrpTBCustomItem::SetDisplayMode(TrpTBItemDisplayMode Value) {
  if (displayMode_ == Value) return;
  displayMode_ = Value;
  NotifyChange(true);
}

void TrpTBCustomItem::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  EnabledChanged();
}

void TrpTBCustomItem::SetGroupIndex(Integer Value) {
  if (groupIndex_ == Value) return;
  groupIndex_ = Value;
  // A checked item joining a group takes the check from the member that had it.
  if (checked_) UncheckGroupSiblings();
}

void TrpTBCustomItem::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  // Going from -1 to 3 needs a new layout; going from 3 to 5 only a repaint.
  const bool imageComesOrGoes = (imageIndex_ == -1) != (Value == -1);
  imageIndex_ = Value;
  NotifyChange(imageComesOrGoes);
}

void TrpTBCustomItem::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  NotifyChange(true);
}

void TrpTBCustomItem::SetOptions(TrpTBItemOptions Value) {
  Value = Normalized(Value);
  if (options_ == Value) return;
  options_ = Value;
  UpdateEffectiveOptions();
}

void TrpTBCustomItem::SetMaskOptions(TrpTBItemOptions Value) {
  if (maskOptions_ == Value) return;
  maskOptions_ = Value;
  UpdateEffectiveOptions();
}

void TrpTBCustomItem::SetInheritOptions(bool Value) {
  if (inheritOptions_ == Value) return;
  inheritOptions_ = Value;
  UpdateEffectiveOptions();
}

void TrpTBCustomItem::UpdateEffectiveOptions() {
  TrpTBItemOptions options;
  // The parent's options are taken without tboDefault, then the masked ones go, then the own ones
  // come in. From a parent with {tboDefault, tboNoRotation, tboSameWidth}, a mask of
  // {tboSameWidth} and own {tboImageAboveCaption}, the result is {tboNoRotation,
  // tboImageAboveCaption}.
  if (inheritOptions_ && parent_ != nullptr) options = parent_->effectiveOptions_ - TrpTBItemOptions{tboDefault};
  options = Normalized((options - maskOptions_) + options_);
  // An unchanged result also ends the walk down, since the children would inherit the same set.
  if (options == effectiveOptions_) return;
  const TrpTBItemOptions old = effectiveOptions_;
  effectiveOptions_ = options;
  const TrpTBItemOptions changed = (old - options) + (options - old);
  if (!(changed * kLayoutOptions).Empty()) NotifyChange(true);
  for (TrpTBCustomItem* child : std::vector<TrpTBCustomItem*>(items_))
    if (child->inheritOptions_) child->UpdateEffectiveOptions();
}

void TrpTBCustomItem::UncheckGroupSiblings() {
  // Group 0 means no group, so such items are checked independently.
  if (groupIndex_ == 0 || parent_ == nullptr) return;
  for (TrpTBCustomItem* sibling : std::vector<TrpTBCustomItem*>(parent_->items_))
    if (sibling != this && sibling->groupIndex_ == groupIndex_) sibling->SetChecked(false);
}

// --- image lists ---

bool TrpTBCustomItem::SwapImageList(TCustomImageList*& Field, std::unique_ptr<TrpTBImageChangeLink>& Link,
                                    TCustomImageList* Value) {
  // A list being freed has run its destructor and cleared its links' sender before its removal is
  // announced: it is asked nothing more.
  TCustomImageList* live = Field != nullptr && Link != nullptr && Link->Sender() == Field ? Field : nullptr;
  // With no live list, -1 stands for the old size, so a first list counts as a change of size. A
  // 16 by 16 list replaced by another of that size returns false and costs only a repaint.
  const Integer oldWidth = live != nullptr ? live->Width() : -1;
  const Integer oldHeight = live != nullptr ? live->Height() : -1;
  if (live != nullptr) live->UnRegisterChanges(Link.get());
  const bool hadList = Field != nullptr;
  Field = Value;
  if (Value == nullptr) {
    Link.reset();
    return hadList;
  }
  if (Link == nullptr) {
    Link = std::make_unique<TrpTBImageChangeLink>();
    Link->OnChange.Bind(this, &TrpTBCustomItem::ImagesChanged);
  }
  Link->Remember(Value);
  Value->RegisterChanges(Link.get());
  Value->FreeNotification(this);
  return Value->Width() != oldWidth || Value->Height() != oldHeight;
}

void TrpTBCustomItem::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  NotifyChange(SwapImageList(images_, imagesLink_, Value));
}

void TrpTBCustomItem::SetSubMenuImages(TCustomImageList* Value) {
  if (subMenuImages_ == Value) return;
  SwapImageList(subMenuImages_, subMenuImagesLink_, Value);
  // The submenu's images show on the subitems, so the notice goes to this item's own handlers and
  // not the parent's.
  NotifyViews(icSubmenuImages, -1, nullptr);
}

void TrpTBCustomItem::ImagesChanged(TObject* Sender) {
  if (Sender == subMenuImages_ && subMenuImagesLink_ != nullptr) {
    subMenuImagesLink_->Remember(subMenuImages_);
    NotifyViews(icSubmenuImages, -1, nullptr);
  }
  if (Sender == images_ && imagesLink_ != nullptr) {
    const bool resized = images_->Width() != imagesLink_->LastWidth || images_->Height() != imagesLink_->LastHeight;
    imagesLink_->Remember(images_);
    NotifyChange(resized);
  }
}

// --- links ---

void TrpTBCustomItem::SetLinkSubitems(TrpTBCustomItem* Value) {
  if (Value == this) Value = nullptr;
  if (linkSubitems_ == Value) return;
  linkSubitems_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  NotifyViews(icRelinked, -1, nullptr);
}

// Follows one link only, unlike the shortcut search: with A linked to B and B to C, A resolves to
// B.
TrpTBCustomItem* ResolveLinkedItems(TrpTBCustomItem* Item) {
  return Item->LinkSubitems() != nullptr ? Item->LinkSubitems() : Item;
}

// --- actions ---

TBasicAction* TrpTBCustomItem::Action() const { return actionLink_ != nullptr ? actionLink_->Action() : nullptr; }

// These tests hand StoresProperty the link, which is null without an action, and the question
// whether the item still agrees with its action on that property.
bool TrpTBCustomItem::IsAutoCheckStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsAutoCheckLinked);
}
bool TrpTBCustomItem::IsCaptionStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsCaptionLinked);
}
bool TrpTBCustomItem::IsCheckedStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsCheckedLinked);
}
bool TrpTBCustomItem::IsEnabledStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsEnabledLinked);
}
bool TrpTBCustomItem::IsHelpContextStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsHelpContextLinked);
}
bool TrpTBCustomItem::IsHintStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsHintLinked);
}
bool TrpTBCustomItem::IsImageIndexStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsImageIndexLinked);
}
bool TrpTBCustomItem::IsShortCutStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsShortCutLinked);
}
bool TrpTBCustomItem::IsVisibleStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsVisibleLinked);
}
bool TrpTBCustomItem::IsOnClickStored() {
  return StoresProperty(actionLink_.get(), &TActionLink::IsOnExecuteLinked);
}

void TrpTBCustomItem::SetAction(TBasicAction* Value) {
  if (Value == nullptr) {
    actionLink_.reset();
    return;
  }
  if (actionLink_ == nullptr)
    actionLink_.reset(CreateInstance<TrpTBCustomItemActionLink>(GetActionLinkClass(), this));
  actionLink_->SetAction(Value);
  actionLink_->OnChange.Bind(this, &TrpTBCustomItem::DoActionChange);
  // An action still loading may not have its final values, so only properties at their defaults
  // are filled for now.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

TClass TrpTBCustomItem::GetActionLinkClass() const { return TrpTBCustomItemActionLink::StaticClass(); }

void TrpTBCustomItem::DoActionChange(TObject* Sender) {
  if (Sender == Action()) ActionChange(Sender, false);
}

// With CheckDefaults a property is taken only where the item still has its default: a caption
// "Open" stays, an empty one is filled. Enabled and Visible count as unset while they are true, so
// there the test is for true.
void TrpTBCustomItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  if (!CheckDefaults || !AutoCheck) AutoCheck = action->AutoCheck();
  if (!CheckDefaults || caption_.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || !checked_) SetChecked(action->Checked());
  if (!CheckDefaults || enabled_) SetEnabled(action->Enabled());
  if (!CheckDefaults || HelpContext == 0) HelpContext = action->HelpContext();
  if (!CheckDefaults || Hint.empty()) Hint = action->Hint();
  if (!CheckDefaults || imageIndex_ == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || ShortCut == 0) ShortCut = action->ShortCut();
  if (!CheckDefaults || visible_) SetVisible(action->Visible());
  if (!CheckDefaults || !OnClick) OnClick = action->OnExecute();
}

void TrpTBCustomItem::InitiateAction() {
  if (actionLink_ != nullptr) actionLink_->Update();
}

// --- behaviour ---

void TrpTBCustomItem::Click() {
  if (!enabled_) return;
  // The item flips its own check only when the link does not cover AutoCheck; otherwise that is
  // left to the action.
  if (AutoCheck && (actionLink_ == nullptr || !actionLink_->IsAutoCheckLinked())) SetChecked(!checked_);
  TBasicAction* action = Action();
  // An OnClick that differs from the action's handler replaces the action, which is then not
  // executed. At design time, or with no action, OnClick runs on its own.
  if (OnClick && action != nullptr && !SameEvent(OnClick, action->OnExecute())) {
    OnClick(this);
    return;
  }
  if (!ComponentState().Contains(csDesigning) && actionLink_ != nullptr) {
    actionLink_->Execute(this);
    return;
  }
  OnClick(this);
}

void TrpTBCustomItem::DoPopup(TrpTBCustomItem* Sender, bool FromLink) {
  OnPopup(Sender, FromLink);
  // Opening a plain submenu item also counts as a click on it, while a split button keeps the two
  // apart.
  if ((itemStyle_ & tsSplitButton) == 0) Click();
}

void TrpTBCustomItem::EnabledChanged() { NotifyChange(false); }

// --- shortcuts ---

std::string TrpTBCustomItem::ShortCutText() const {
  // Text after the first tab wins over ShortCut: "Open\tF3" gives "F3", and a caption ending in
  // the tab gives an empty text.
  const size_t tab = caption_.find('\t');
  if (tab != std::string::npos) return caption_.substr(tab + 1);
  return ShortCut != 0 ? ShortCutToText(ShortCut) : std::string();
}

TrpTBCustomItem* TrpTBCustomItem::FindShortCutItem(TShortCut AShortCut, TrpTBCustomItem*& TopParent) {
  return FindShortCutIn(this, AShortCut, TopParent, 0);
}

bool TrpTBCustomItem::ExecuteShortCut(const TMessage& KeyMessage) {
  const TShortCut shortCut = ShortCutOfKeyMessage(KeyMessage);
  const bool designing = ComponentState().Contains(csDesigning);
  TrpTBCustomItem* topParent = nullptr;
  TrpTBCustomItem* found = FindShortCutItem(shortCut, topParent);
  TrpTBCustomItem* current = this;
  // Each round does for the current item what opening its popup would do, then searches again and
  // goes one level down. For Open under File, the first round runs on this item and finds File as
  // topParent; the second runs on File, finds Open directly beneath, and clicks it.
  while (found != nullptr) {
    if (!current->enabled_) return false;
    TrpTBCustomItem* container = ResolveLinkedItems(current);
    // Updating the actions first lets the tests below see the current enabled state and shortcuts.
    if (!designing)
      for (TrpTBCustomItem* child : std::vector<TrpTBCustomItem*>(container->items_)) child->InitiateAction();
    ReportingExceptions(current, [&] {
      // For a linked item, the item that owns the subitems gets its popup first, with the linking
      // item as sender.
      if (container != current) container->DoPopup(current, true);
      current->DoPopup(current, false);
    });
    // The popup handlers may have changed the items: look again.
    found = current->FindShortCutItem(shortCut, topParent);
    // Handlers took the shortcut away beneath current: the walk starts over from this item, and
    // ends when it is nowhere to be found.
    if (found == nullptr) {
      current = this;
      found = FindShortCutItem(shortCut, topParent);
      continue;
    }
    if (topParent != nullptr) {
      current = topParent;
      continue;
    }
    if (!found->enabled_) return false;
    ReportingExceptions(found, [found] { found->Click(); });
    return true;
  }
  return false;
}

// --- streaming ---

void TrpTBCustomItem::GetChildren(TGetChildProc Proc, TComponent*) {
  for (TrpTBCustomItem* child : std::vector<TrpTBCustomItem*>(items_)) Proc(child);
}

void TrpTBCustomItem::SetChildOrder(TComponent* Child, Integer Order) {
  const Integer index = IndexOfItem(dynamic_cast<TrpTBCustomItem*>(Child));
  if (index >= 0) MoveItem(index, Order);
}

TComponent* TrpTBCustomItem::GetParentComponent() const {
  // Subitems of an item that stands in for another component name that component as their parent.
  if (parent_ != nullptr && parent_->parentComponent_ != nullptr) return parent_->parentComponent_;
  return parent_;
}

void TrpTBCustomItem::SetParentComponent(TComponent* Value) {
  // Must leave first, as InsertAt refuses an item that has a parent. A Value that is neither item
  // nor container leaves it without one.
  if (parent_ != nullptr) parent_->RemoveItem(this);
  if (auto* item = dynamic_cast<TrpTBCustomItem*>(Value)) item->Add(this);
  else if (auto* container = dynamic_cast<IrpTBItemContainer*>(Value)) container->RootItem()->Add(this);
}

void TrpTBCustomItem::Loaded() {
  TComponent::Loaded();
  // Runs after the item's own values have been read, so those that differ from the defaults are
  // kept.
  if (Action() != nullptr) ActionChange(Action(), true);
}

void TrpTBCustomItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A freed action has unregistered the link before its removal is announced.
  if (actionLink_ != nullptr && (AComponent == Action() || Action() == nullptr)) SetAction(nullptr);
  if (AComponent == images_) SetImages(nullptr);
  if (AComponent == subMenuImages_) SetSubMenuImages(nullptr);
  if (AComponent == linkSubitems_) SetLinkSubitems(nullptr);
}

// --- descendants ---

TrpTBSeparatorItem::TrpTBSeparatorItem(TComponent* AOwner) : TrpTBCustomItem(AOwner) {
  SetItemStyle((ItemStyle() & ~(tsSelectable | tsRedrawOnSelect | tsRedrawOnHover)) | tsSeparator | tsClickThrough);
}

void TrpTBSeparatorItem::SetBlank(bool Value) {
  if (blank_ == Value) return;
  blank_ = Value;
  NotifyChange(false);
}

TrpTBControlItem::TrpTBControlItem(TComponent* AOwner) : TrpTBCustomItem(AOwner) {
  SetItemStyle((ItemStyle() & ~tsSelectable) | tsClickThrough);
}

TrpTBControlItem* TrpTBControlItem::CreateControlItem(TComponent* AOwner, TControl* AControl) {
  auto* item = new TrpTBControlItem(AOwner);
  item->control_.reset(AControl);
  // Asks to be told when the control is freed elsewhere, so Notification can drop the pointer. No
  // view needs a notice, as the new item has no parent.
  if (AControl != nullptr) AControl->FreeNotification(item);
  return item;
}

TrpTBControlItem::~TrpTBControlItem() {
  // A control kept or an ancestor form's stays with its owner; any other goes with the item.
  if (control_ != nullptr && (DontFreeControl || control_->ComponentState().Contains(csAncestor))) control_.release();
  control_.reset();   // here, while the item still hears the control's free notification as itself
}

void TrpTBControlItem::SetControl(TControl* Value) {
  if (control_.get() == Value) return;
  control_.release();   // a replaced control stays with its owner: the item frees the one it holds as it goes
  control_.reset(Value);
  if (Value != nullptr) Value->FreeNotification(this);
  NotifyChange(true);
}

void TrpTBControlItem::Notification(TComponent* AComponent, TOperation Operation) {
  TrpTBCustomItem::Notification(AComponent, Operation);
  // The control is being freed by someone else; letting go keeps the item from freeing it a second
  // time.
  if (Operation == opRemove && AComponent == control_.get()) control_.release();
}

// --- action link ---

void TrpTBCustomItemActionLink::AssignClient(TObject* AClient) {
  // The other methods use client_ without a test, so a client of another type is refused here.
  client_ = dynamic_cast<TrpTBCustomItem*>(AClient);
  if (client_ == nullptr) RaiseInvalidCast();
}
// A property counts as linked only while the item's value equals the action's. Once a caption has
// been changed on the item alone, the action's later captions no longer reach it.
bool TrpTBCustomItemActionLink::IsAutoCheckLinked() {
  return TActionLink::IsAutoCheckLinked() && client_->AutoCheck == CustomAction()->AutoCheck();
}
bool TrpTBCustomItemActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && client_->Caption() == CustomAction()->Caption();
}
bool TrpTBCustomItemActionLink::IsCheckedLinked() {
  return TActionLink::IsCheckedLinked() && client_->Checked() == CustomAction()->Checked();
}
bool TrpTBCustomItemActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && client_->Enabled() == CustomAction()->Enabled();
}
bool TrpTBCustomItemActionLink::IsHelpContextLinked() {
  return TActionLink::IsHelpContextLinked() && client_->HelpContext == CustomAction()->HelpContext();
}
bool TrpTBCustomItemActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && client_->Hint == CustomAction()->Hint();
}
bool TrpTBCustomItemActionLink::IsImageIndexLinked() {
  return TActionLink::IsImageIndexLinked() && client_->ImageIndex() == CustomAction()->ImageIndex();
}
bool TrpTBCustomItemActionLink::IsShortCutLinked() {
  return TActionLink::IsShortCutLinked() && client_->ShortCut == CustomAction()->ShortCut();
}
bool TrpTBCustomItemActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && client_->Visible() == CustomAction()->Visible();
}
bool TrpTBCustomItemActionLink::IsOnExecuteLinked() {
  return TActionLink::IsOnExecuteLinked() && SameEvent(client_->OnClick, Action()->OnExecute());
}
// The setters test the link before writing, so they must run while the action still holds its old
// value: with "Open" on both sides, "Open File" is passed on; had the action changed already, the
// two would differ and nothing would happen.
void TrpTBCustomItemActionLink::SetAutoCheck(bool Value) {
  if (IsAutoCheckLinked()) client_->AutoCheck = Value;
}
void TrpTBCustomItemActionLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) client_->SetCaption(Value);
}
void TrpTBCustomItemActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) client_->SetChecked(Value);
}
void TrpTBCustomItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) client_->SetEnabled(Value);
}
void TrpTBCustomItemActionLink::SetHelpContext(Integer Value) {
  if (IsHelpContextLinked()) client_->HelpContext = Value;
}
void TrpTBCustomItemActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) client_->Hint = Value;
}
void TrpTBCustomItemActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) client_->SetImageIndex(Value);
}
void TrpTBCustomItemActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) client_->ShortCut = Value;
}
void TrpTBCustomItemActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) client_->SetVisible(Value);
}
void TrpTBCustomItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) client_->OnClick = Value;
}

// The click comes later from the message loop; an item freed before then has cancelled it in its
// destructor.
void PostClick(TrpTBCustomItem* Item) { PostToClickQueue(Item, &RunQueuedClick, 0); }
