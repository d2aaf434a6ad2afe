/*
 * Registers item classes and gives one a minimum width, whose change asks the parent's views for a
 * new layout.
 */
#include "toolbar/items/rp_tb_themed_item.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpTBTCustomItem)
PR_IMPLEMENT_CLASS(TrpTBTItem)
PR_IMPLEMENT_CLASS(TrpTBTSubmenuItem)
PR_IMPLEMENT_CLASS(TrpTBTSeparatorItem)

void TrpTBTCustomItem::SetMinWidth(Integer Value) {
  if (minWidth_ == Value) return;
  minWidth_ = Value;
  NotifyChange(true);
}

TrpTBTSubmenuItem::TrpTBTSubmenuItem(TComponent* AOwner) : TrpTBTCustomItem(AOwner) {
  // Keeps the flags the base constructors set.
  SetItemStyle(ItemStyle() | tsSubmenu);
}
