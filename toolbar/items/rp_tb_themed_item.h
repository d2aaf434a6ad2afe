// The themed items as far as the report library's bars use them today: buttons, submenu items
// (their subitems drop down) and separators, with a least width on a bar.  The themed drawing
// layer gives them their own viewers later; until then they show through the plain ones.
#pragma once

#include "toolbar/items/rp_tb_item.h"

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

class TrpTBTSubmenuItem : public TrpTBTCustomItem {
  PR_CLASS(TrpTBTSubmenuItem, TrpTBTCustomItem)

 public:
  explicit TrpTBTSubmenuItem(TComponent* AOwner);
};

class TrpTBTSeparatorItem : public TrpTBSeparatorItem {
  PR_CLASS(TrpTBTSeparatorItem, TrpTBSeparatorItem)

 public:
  using TrpTBSeparatorItem::TrpTBSeparatorItem;
};
