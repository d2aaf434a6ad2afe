/*
 * Builds submenus and popup menus whose entries are created by a descendant's hook.
 * AfterConstruction calls the hook, which in turn uses AddItem and AddSeparator to append entries
 * in display order.
 */
#include "report/toolbar/rp_menus.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpSubMenuItem)
PR_IMPLEMENT_CLASS(TrpPopupMenuBase)

namespace {

template <class T>
T* AppendNew(TrpTBCustomItem* Parent) {
  auto* item = new T(nullptr);
  Parent->Add(item);
  return item;
}

}  // namespace

TrpSubMenuItem::TrpSubMenuItem(TComponent* AOwner) : TrpTBTSubmenuItem(AOwner) {}

TrpSubMenuItem::~TrpSubMenuItem() = default;

// The hook is not called from the constructor, where a virtual call would reach the empty
// CreateItems of this class instead of the descendant's.
void TrpSubMenuItem::AfterConstruction() {
  TrpTBTSubmenuItem::AfterConstruction();
  CreateItems();
}

TrpTBTItem* TrpSubMenuItem::AddItem() { return AppendNew<TrpTBTItem>(this); }

TrpTBTSeparatorItem* TrpSubMenuItem::AddSeparator() { return AppendNew<TrpTBTSeparatorItem>(this); }

TrpPopupMenuBase::TrpPopupMenuBase(TComponent* AOwner) : TrpPopupMenuBase(AOwner, GetRootItemClass()) {}

TrpPopupMenuBase::TrpPopupMenuBase(TComponent* AOwner, TClass RootItemClass)
    : TrpTBTPopupMenu(AOwner, RootItemClass) {}

TrpPopupMenuBase::~TrpPopupMenuBase() = default;

// The base class finishes its own work before the hook adds entries.
void TrpPopupMenuBase::AfterConstruction() {
  TrpTBTPopupMenu::AfterConstruction();
  CreateMenuItems();
}

TrpTBTItem* TrpPopupMenuBase::AddItem() { return AppendNew<TrpTBTItem>(Items()); }

TrpTBTSeparatorItem* TrpPopupMenuBase::AddSeparator() {
  TrpTBTSeparatorItem* item = AppendNew<TrpTBTSeparatorItem>(Items());
  item->SetTag(-1);
  return item;
}
