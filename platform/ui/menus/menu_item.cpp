/*
 * Keeps a menu as a tree of items and reports changes upwards. Most setters store a value only if
 * it differs and then call MenuChanged, which fires OnChange; Insert binds that event to the
 * parent's SubItemChanged, so a report climbs level by level to whatever listens at the root.
 * Insert and Delete keep items_, parent_ and OnChange in step, and the other tree operations go
 * through them. Actions fill the item's properties through ActionChange, and streaming skips what
 * a linked action supplies.
 */
#include "platform/ui/menus/menu_item.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_action_link.h"
#include "platform/ui/menus/menu_item_paint.h"

// The defaults repeat the initial values of the fields in the class, such as true for Enabled and
// -1 for ImageIndex, so the two must change together. Stored names a test that is asked when the
// item is written.
PR_PUBLISH(TMenuItem) {
  p.Property("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  p.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  p.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap).Stored(&TMenuItem::HasBitmap);
  p.Property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(mbNone);
  p.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Stored(&TMenuItem::IsCaptionStored);
  p.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Stored(&TMenuItem::IsCheckedStored).Default(false);
  p.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  p.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Stored(&TMenuItem::IsEnabledStored).Default(true);
  p.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  p.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
      .Stored(&TMenuItem::IsHelpContextStored)
      .Default(0);
  p.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint).Stored(&TMenuItem::IsHintStored);
  p.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
      .Stored(&TMenuItem::IsImageIndexStored)
      .Default(-1);
  p.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  p.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Stored(&TMenuItem::IsShortCutStored).Default(0);
  p.Property("SubMenuImages", &TMenuItem::SubMenuImages, &TMenuItem::SetSubMenuImages);
  p.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Stored(&TMenuItem::IsVisibleStored).Default(true);
  p.Property("OnAdvancedDrawItem", &TMenuItem::OnAdvancedDrawItem);
  p.Property("OnClick", &TMenuItem::OnClick).Stored(&TMenuItem::IsOnClickStored);
  p.Property("OnDrawItem", &TMenuItem::OnDrawItem);
  p.Property("OnMeasureItem", &TMenuItem::OnMeasureItem);
}

namespace {

constexpr const char* kMenuIndexError = "Menu index out of range";
constexpr const char* kMenuReinserted = "Menu inserted twice";
constexpr const char* kMenuNotFound = "Sub-menu is not in menu";

// Commands in use by live items; an item takes the lowest free one from 1 up.
std::vector<bool>& CommandPool() {
  // The index is the command and the value tells whether it is in use. Being local, the pool is
  // made on first use, even by an item created during static initialization.
  static std::vector<bool> pool(1, true);   // 0 is never an item's command
  return pool;
}

// With 0, 1 and 3 in use, the search stops at 2. With no gap it stops at the end, where the
// position equals the pool's size, and push_back makes exactly that entry.
Word TakeCommand() {
  auto& pool = CommandPool();
  auto free = std::find(pool.begin(), pool.end(), false);
  const auto command = static_cast<std::size_t>(free - pool.begin());
  // Tested before the pool is touched, so a failure reserves nothing. The highest command is
  // 65535, the most a Word can hold.
  if (command > 0xFFFF) throw EMenuError("Too many menu items");
  if (free == pool.end()) pool.push_back(true);
  else *free = true;
  return static_cast<Word>(command);
}

// The pool does not shrink; the entry becomes a gap that TakeCommand can hand out again.
void ReleaseCommand(Word Command) { CommandPool()[Command] = false; }

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), subMenuImagesLink_(std::make_unique<TChangeLink>()), command_(TakeCommand()) {
  subMenuImagesLink_->OnChange.Bind(this, &TMenuItem::SubMenuImagesChanged);
}

// Freeing a child runs its own destructor, which removes it from items_ through parent_->Remove,
// and that is what ends the loop. Going from the back avoids shifting the remaining items.
TMenuItem::~TMenuItem() {
  while (!items_.empty()) FreeObject(items_.back());
  // Delete clears OnChange on the way, so the steps below no longer report to the former parent.
  if (parent_ != nullptr) parent_->Remove(this);
  actionLink_.reset();
  SetSubMenuImages(nullptr);
  // Given back last, so that no new item can take the number while this one is still being torn
  // down.
  ReleaseCommand(command_);
}

// --- properties ---

void TMenuItem::SetCaption(const std::string& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  MenuChanged(false);
}

// The new state is stored before the siblings are turned off. Each sibling that changes sends its
// own report, ahead of this item's.
void TMenuItem::SetChecked(bool Value) {
  if (checked_ == Value) return;
  checked_ = Value;
  if (Value && radioItem_) TurnSiblingsOff();
  MenuChanged(false);
}

// The recursion through SetChecked stops after one level, since a false value does not come back
// here. An item without a parent has no siblings yet; Insert repeats the step when it joins one.
void TMenuItem::TurnSiblingsOff() {
  if (parent_ == nullptr) return;
  for (TMenuItem* item : parent_->items_)
    if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->SetChecked(false);
}

void TMenuItem::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  // Hidden items are left out of the window's menu, so the entries themselves change and a rebuild
  // is asked for.
  MenuChanged(true);
}

void TMenuItem::SetDefault(bool Value) {
  if (default_ == Value) return;
  // The siblings' fields are cleared directly instead of through SetDefault, so one report covers
  // the whole change. Setting false touches only this item.
  if (Value && parent_ != nullptr)
    for (TMenuItem* item : parent_->items_) item->default_ = false;
  default_ = Value;
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (radioItem_ == Value) return;
  radioItem_ = Value;
  // An item that is already checked when it becomes a radio item wins over the one checked before
  // it in the group.
  if (checked_ && radioItem_) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte Value) {
  if (groupIndex_ == Value) return;
  groupIndex_ = Value;
  // The same rule on moving to another group: this item stays checked and the new group's other
  // radio items go off. The index itself is not reported; siblings that change report themselves.
  if (checked_ && radioItem_) TurnSiblingsOff();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (shortCut_ == Value) return;
  shortCut_ = Value;
  MenuChanged(false);
}

void TMenuItem::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  MenuChanged(false);
}

// Creates the bitmap on the first request, even from a const item, and binds its OnChange so that
// later edits to the picture reach the menu. Use HasBitmap to ask without creating one.
TBitmap* TMenuItem::Bitmap() const {
  if (bitmap_ == nullptr) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->OnChange.Bind(const_cast<TMenuItem*>(this), &TMenuItem::BitmapChanged);
  }
  return bitmap_.get();
}

// The pointer is not kept; the item's own bitmap takes over the picture.
void TMenuItem::SetBitmap(TBitmap* Value) { Bitmap()->Assign(Value); }

bool TMenuItem::HasBitmap() const { return bitmap_ != nullptr && !bitmap_->Empty(); }

void TMenuItem::BitmapChanged(TObject*) { MenuChanged(false); }

void TMenuItem::SetSubMenuImages(TCustomImageList* Value) {
  // A rebuild is needed because the list decides whether the items below are owner-drawn.
  if (SetLinkedImageList(*this, *subMenuImagesLink_, subMenuImages_, Value)) MenuChanged(true);
}

void TMenuItem::SubMenuImagesChanged(TObject*) { MenuChanged(true); }

// The search begins at the parent, because an item's own SubMenuImages serve only the items below
// it. If File has a list and its sub-menu Recent has none, the entries of Recent use File's list.
TCustomImageList* TMenuItem::GetImageList() const {
  for (const TMenuItem* parent = parent_; parent != nullptr; parent = parent->parent_)
    if (parent->subMenuImages_ != nullptr) return parent->subMenuImages_;
  const TMenu* menu = GetParentMenu();
  return menu != nullptr ? menu->Images() : nullptr;
}

// With three images, 0 to 2 name one; -1 and 3 do not.
bool TMenuItem::HasImage() const {
  TCustomImageList* images = GetImageList();
  return images != nullptr && imageIndex_ >= 0 && imageIndex_ < images->Count();
}

// The list alone is enough, whether or not ImageIndex names an image in it, so an item without a
// picture is drawn the same way as its neighbours.
bool TMenuItem::IsOwnerDraw() const {
  if (IsLine()) return false;
  const TMenu* menu = GetParentMenu();
  return (menu != nullptr && menu->OwnerDraw()) || GetImageList() != nullptr || HasBitmap();
}

void TMenuItem::SetBreak(TMenuBreak Value) {
  if (break_ == Value) return;
  break_ = Value;
  MenuChanged(false);
}

// --- the tree ---

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError(kMenuIndexError);
  return items_[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// Both checks come before any change, so a refused item leaves the tree as it was. An Index equal
// to Count appends. From here on this item frees Item, unless Delete or Remove takes it out first.
void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (Item->parent_ != nullptr) throw EMenuError(kMenuReinserted);
  if (Index < 0 || Index > Count()) throw EMenuError(kMenuIndexError);
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
  Item->OnChange.Bind(this, &TMenuItem::SubItemChanged);
  // An item that arrives checked takes over its radio group. This needs parent_, so it has to
  // follow the assignment above.
  if (Item->checked_ && Item->radioItem_) Item->TurnSiblingsOff();
  MenuChanged(true);
}

// Items checks the index and fetches the pointer before the entry is erased. The item is not
// freed, so the caller has to keep or free it.
void TMenuItem::Delete(Integer Index) {
  TMenuItem* item = Items(Index);
  items_.erase(items_.begin() + Index);
  item->parent_ = nullptr;
  // Otherwise changes to the detached item would still be reported to its old parent.
  item->OnChange.Clear();
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
  const Integer index = IndexOf(Item);
  if (index < 0) throw EMenuError(kMenuNotFound);
  Delete(index);
}

// Works like the loop in the destructor: each freed item takes itself out of items_, and each
// removal sends a report.
void TMenuItem::Clear() {
  while (!items_.empty()) FreeObject(items_.back());
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<Integer>(it - items_.begin());
}

// Looks only at direct items, not into sub-menus, and returns the first match in menu order.
TMenuItem* TMenuItem::Find(std::string_view ACaption) const {
  for (TMenuItem* item : items_)
    if (SameText(ACaption, StripHotkey(item->caption_))) return item;
  return nullptr;
}

Integer TMenuItem::MenuIndex() const { return parent_ != nullptr ? parent_->IndexOf(this) : -1; }

// Value is the final position. Moving A to 2 in A B C D gives B C D after the removal and then B C
// A D. With four items, 9 is clamped to 3, which after the removal equals the count and so
// appends.
void TMenuItem::SetMenuIndex(Integer Value) {
  if (parent_ == nullptr) return;
  // Remove clears parent_, so the pointer must be saved for the Insert.
  TMenuItem* parent = parent_;
  const Integer count = parent->Count();
  Value = std::clamp<Integer>(Value, 0, count - 1);
  if (Value == MenuIndex()) return;
  parent->Remove(this);
  parent->Insert(Value, this);
}

// Only the root item carries menu_, so the result is null for an item whose topmost parent belongs
// to no menu.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->parent_ != nullptr) item = item->parent_;
  return item->menu_;
}

void TMenuItem::MenuChanged(bool Rebuild) { OnChange(this, this, Rebuild); }

// Source stays the item that changed while Sender becomes the level passing the report on. For
// Open inside File, the root's listener gets the root as Sender and Open as Source.
void TMenuItem::SubItemChanged(TObject*, TMenuItem* Source, bool Rebuild) { OnChange(this, Source, Rebuild); }

// --- clicks and actions ---

void TMenuItem::Click() {
  if (!enabled_) return;
  // Toggled before the handler runs, so the handler sees the new state. At design time a click
  // leaves the stored state alone.
  if (autoCheck_ && !ComponentState().Contains(csDesigning)) SetChecked(!checked_);
  ClickThroughAction(this, OnClick, actionLink_.get());
}

// --- owner drawing ---

void TMenuItem::MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height) {
  if (OnMeasureItem) OnMeasureItem(this, ACanvas, Width, Height);
  else MeasureMenuItem(*this, *ACanvas, Width, Height);
}

void TMenuItem::DrawItem(TCanvas* ACanvas, TRect ARect, bool Selected) {
  if (OnDrawItem) {
    OnDrawItem(this, ACanvas, ARect, Selected);
    return;
  }
  // Callers of this method give only Selected, so the rest of the state is worked out from the
  // item.
  TOwnerDrawState state = MenuItemState(*this);
  if (Selected) state.Include(odSelected);
  PaintMenuItem(*this, *ACanvas, ARect, state);
}

// The most detailed handler wins. OnDrawItem learns only whether the entry is selected, while the
// default look gets the whole State as passed in.
void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, TRect ARect, TOwnerDrawState State) {
  if (OnAdvancedDrawItem) OnAdvancedDrawItem(this, ACanvas, ARect, State);
  else if (OnDrawItem) OnDrawItem(this, ACanvas, ARect, State.Contains(odSelected));
  else PaintMenuItem(*this, *ACanvas, ARect, State);
}

TBasicAction* TMenuItem::Action() const { return actionLink_ != nullptr ? actionLink_->Action() : nullptr; }

// Clearing the action drops the link but leaves the values the item took from it. An existing link
// is reused when one action replaces another.
void TMenuItem::SetAction(TBasicAction* Value) {
  if (Value == nullptr) {
    actionLink_.reset();
    return;
  }
  if (actionLink_ == nullptr) actionLink_.reset(CreateInstance<TMenuActionLink>(GetActionLinkClass(), this));
  actionLink_->SetAction(Value);
  // While the action is still loading, only properties at their defaults are filled in; otherwise
  // the action's values replace the item's.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  // Makes the action's removal arrive in Notification, which then drops the link.
  Value->FreeNotification(this);
}

TClass TMenuItem::GetActionLinkClass() const { return TMenuActionLink::StaticClass(); }

// With CheckDefaults a property is taken over only while it still has its default. An item
// captioned "Save" keeps that text although its action says "Store", but gets the action's hint if
// its own is empty. Senders that are not a TCustomAction change nothing.
void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  if (!CheckDefaults || caption_.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || !checked_) SetChecked(action->Checked());
  if (!CheckDefaults || enabled_) SetEnabled(action->Enabled());
  if (!CheckDefaults || helpContext_ == 0) SetHelpContext(action->HelpContext());
  if (!CheckDefaults || hint_.empty()) SetHint(action->Hint());
  // Limited to radio items, matching the test in TMenuActionLink::IsGroupIndexLinked.
  if (radioItem_ && (!CheckDefaults || groupIndex_ == 0)) SetGroupIndex(static_cast<Byte>(action->GroupIndex()));
  if (!CheckDefaults || imageIndex_ == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || shortCut_ == scNone) SetShortCut(action->ShortCut());
  if (!CheckDefaults || visible_) SetVisible(action->Visible());
  if (!CheckDefaults || !autoCheck_) SetAutoCheck(action->AutoCheck());
  if (!CheckDefaults || !OnClick) OnClick = action->OnExecute();
}

void TMenuItem::InitiateAction() {
  if (actionLink_ != nullptr) actionLink_->Update();
}

void TMenuItem::InitiateActions() {
  // Walks a copy, because an update may run code that inserts or removes items and would
  // invalidate iterators into items_. The copied pointers must stay valid until the loop ends.
  for (TMenuItem* item : std::vector<TMenuItem*>(items_)) item->InitiateAction();
}

void TMenuItem::Loaded() {
  TComponent::Loaded();
  // The action may have received its properties only after SetAction ran, so they are applied
  // again here. Passing true lets values read for the item itself stand.
  if (Action() != nullptr) ActionChange(Action(), true);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == subMenuImages_) {
    LinkedImageListRemoved(*subMenuImagesLink_, subMenuImages_, AComponent);
    MenuChanged(true);
  }
  // A freed action has unregistered the link before its removal is announced.
  if (Operation == opRemove && actionLink_ != nullptr && (AComponent == Action() || Action() == nullptr))
    SetAction(nullptr);
}

// --- streaming ---

TComponent* TMenuItem::GetParentComponent() const {
  // A menu's root item is not shown as a parent: top items name the menu instead, and
  // SetParentComponent maps the menu back to its root.
  if (parent_ != nullptr && parent_->menu_ != nullptr) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Insert refuses an item that still has a parent. If Value is neither a menu nor an item, the
  // item is left detached.
  if (parent_ != nullptr) parent_->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
}

void TMenuItem::GetChildren(TGetChildProc Proc, TComponent*) {
  // Children are handed over in menu order, without regard to the root argument.
  for (TMenuItem* item : items_) Proc(item);
}

void TMenuItem::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* item = dynamic_cast<TMenuItem*>(Child); item != nullptr && item->parent_ == this)
    item->SetMenuIndex(Order);
}

// This and the tests below pass a member pointer of the base class; the call is virtual, so it
// reaches the comparison in TMenuActionLink. The link is null for an item without an action.
bool TMenuItem::IsCaptionStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsCaptionLinked); }
bool TMenuItem::IsCheckedStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsCheckedLinked); }
bool TMenuItem::IsEnabledStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsEnabledLinked); }
bool TMenuItem::IsHelpContextStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsHelpContextLinked); }
bool TMenuItem::IsHintStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsHintLinked); }
bool TMenuItem::IsImageIndexStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsImageIndexLinked); }
bool TMenuItem::IsShortCutStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsShortCutLinked); }
bool TMenuItem::IsVisibleStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsVisibleLinked); }
// OnClick is the counterpart of the action's OnExecute, hence the differing name.
bool TMenuItem::IsOnClickStored() const { return StoresProperty(actionLink_.get(), &TActionLink::IsOnExecuteLinked); }
