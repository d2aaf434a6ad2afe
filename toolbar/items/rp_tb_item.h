// The toolbar framework's item model as far as the report library's bars use it: an item holds
// child items in order (a bar's top-level items, a submenu's entries), shows a caption and an
// image, can be checked (one item per group index of a parent), and runs OnClick when clicked.
//
// Items added without an owner belong to the item they were added to, which frees them.  Every
// change that may alter an item's look or size reaches its views through the root item's
// OnViewChange (the bar that shows the item repaints and re-measures).
#pragma once

#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/components/event.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/exceptions.h"

PR_DECLARE_EXCEPTION(ETBItemError, Exception);

PR_ENUM(TrpTBItemDisplayMode, nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText)

class TrpTBCustomItem : public TComponent {
  PR_CLASS(TrpTBCustomItem, TComponent)

 public:
  explicit TrpTBCustomItem(TComponent* AOwner);
  ~TrpTBCustomItem() override;

  // Appends Item as the last child; ETBItemError "Toolbar item already inserted" when Item
  // already has a parent.
  void Add(TrpTBCustomItem* Item);
  // Takes Item out of the children (not freed).
  void Remove(TrpTBCustomItem* Item);
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  // ETBItemError "Toolbar item index out of range" outside 0 .. Count - 1.
  TrpTBCustomItem* GetItem(Integer Index) const;
  TrpTBCustomItem* Parent() const { return parent_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  TrpTBItemDisplayMode DisplayMode() const { return displayMode_; }
  void SetDisplayMode(TrpTBItemDisplayMode Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  Integer ImageIndex() const { return imageIndex_; }
  void SetImageIndex(Integer Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  // Checking an item with a GroupIndex unchecks the parent's other items of that group.
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  Integer GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(Integer Value) { groupIndex_ = Value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& Value) { hint_ = Value; }

  // Runs OnClick when the item is enabled.
  virtual void Click();
  TNotifyEvent OnClick;
  // Fired on the root item (the one without a parent) for a change anywhere below it; Sender is
  // the item that changed.
  TNotifyEvent OnViewChange;

 protected:
  // Tells the views that Item's look or size may have changed.
  void ViewChanged();

 private:
  std::vector<TrpTBCustomItem*> items_;
  TrpTBCustomItem* parent_ = nullptr;
  std::string caption_;
  TrpTBItemDisplayMode displayMode_ = nbdmDefault;
  bool visible_ = true;
  Integer imageIndex_ = -1;
  bool enabled_ = true;
  bool checked_ = false;
  Integer groupIndex_ = 0;
  std::string hint_;
};

class TrpTBTCustomItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBTCustomItem, TrpTBCustomItem)

 public:
  using TrpTBCustomItem::TrpTBCustomItem;
  // The least width of the item on a bar, in pixels.
  Integer MinWidth() const { return minWidth_; }
  void SetMinWidth(Integer Value);

 private:
  Integer minWidth_ = 0;
};

class TrpTBTItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTItem, TrpTBTCustomItem)

 public:
  using TrpTBTCustomItem::TrpTBTCustomItem;
};

// An item whose children drop down as a menu when it is clicked.
class TrpTBTSubmenuItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTSubmenuItem, TrpTBTCustomItem)

 public:
  using TrpTBTCustomItem::TrpTBTCustomItem;
};

class TrpTBTSeparatorItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTSeparatorItem, TrpTBTCustomItem)

 public:
  using TrpTBTCustomItem::TrpTBTCustomItem;
};
