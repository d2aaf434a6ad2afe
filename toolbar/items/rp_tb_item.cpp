#include "toolbar/items/rp_tb_item.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpTBCustomItem)
PR_IMPLEMENT_CLASS(TrpTBTCustomItem)
PR_IMPLEMENT_CLASS(TrpTBTItem)
PR_IMPLEMENT_CLASS(TrpTBTSubmenuItem)
PR_IMPLEMENT_CLASS(TrpTBTSeparatorItem)

TrpTBCustomItem::TrpTBCustomItem(TComponent* AOwner) : TComponent(AOwner) {}

TrpTBCustomItem::~TrpTBCustomItem() {
  if (parent_ != nullptr) parent_->Remove(this);
  // Children without an owner are this item's; the others only leave it.
  const std::vector<TrpTBCustomItem*> children = std::move(items_);
  items_.clear();
  for (TrpTBCustomItem* child : children) {
    child->parent_ = nullptr;
    if (child->Owner() == nullptr) FreeObject(child);
  }
}

void TrpTBCustomItem::Add(TrpTBCustomItem* Item) {
  if (Item->parent_ != nullptr) throw ETBItemError("Toolbar item already inserted");
  items_.push_back(Item);
  Item->parent_ = this;
  ViewChanged();
}

void TrpTBCustomItem::Remove(TrpTBCustomItem* Item) {
  const auto found = std::find(items_.begin(), items_.end(), Item);
  if (found == items_.end()) return;
  items_.erase(found);
  Item->parent_ = nullptr;
  ViewChanged();
}

TrpTBCustomItem* TrpTBCustomItem::GetItem(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw ETBItemError("Toolbar item index out of range");
  return items_[static_cast<size_t>(Index)];
}

void TrpTBCustomItem::ViewChanged() {
  TrpTBCustomItem* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  root->OnViewChange(this);
}

void TrpTBCustomItem::SetCaption(const std::string& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  ViewChanged();
}

void TrpTBCustomItem::SetDisplayMode(TrpTBItemDisplayMode Value) {
  if (displayMode_ == Value) return;
  displayMode_ = Value;
  ViewChanged();
}

void TrpTBCustomItem::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  ViewChanged();
}

void TrpTBCustomItem::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  ViewChanged();
}

void TrpTBCustomItem::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  ViewChanged();
}

void TrpTBCustomItem::SetChecked(bool Value) {
  if (checked_ == Value) return;
  checked_ = Value;
  ViewChanged();
  if (!Value || groupIndex_ == 0 || parent_ == nullptr) return;
  for (TrpTBCustomItem* sibling : parent_->items_)
    if (sibling != this && sibling->groupIndex_ == groupIndex_) sibling->SetChecked(false);
}

void TrpTBCustomItem::Click() {
  if (enabled_) OnClick(this);
}

void TrpTBTCustomItem::SetMinWidth(Integer Value) {
  if (MinWidth() == Value) return;
  minWidth_ = Value;
  ViewChanged();
}
