// The report library's menus over the toolbar framework: a submenu item and a popup menu that
// build their entries in one overridable hook, run once the object is whole (create them with
// NewObject).
#pragma once

#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"

class TrpSubMenuItem : public TrpTBTSubmenuItem {
  PR_CLASS(TrpSubMenuItem, TrpTBTSubmenuItem)

 public:
  explicit TrpSubMenuItem(TComponent* AOwner);
  ~TrpSubMenuItem() override;
  void AfterConstruction() override;
  virtual void CreateItems() {}
  // Sets the captions anew (descendants do).
  virtual void LanguageChanged() {}
  // A new TrpTBTItem without owner appended to the entries.
  TrpTBTItem* AddItem();
  // A new separator appended to the entries.
  TrpTBTSeparatorItem* AddSeparator();
};

class TrpPopupMenuBase : public TrpTBTPopupMenu {
  PR_CLASS(TrpPopupMenuBase, TrpTBTPopupMenu)

 public:
  explicit TrpPopupMenuBase(TComponent* AOwner);
  ~TrpPopupMenuBase() override;
  void AfterConstruction() override;
  virtual void CreateMenuItems() {}
  // A new TrpTBTItem without owner appended to the menu's items.
  TrpTBTItem* AddItem();
  // A new separator (Tag -1) appended to the menu's items.
  TrpTBTSeparatorItem* AddSeparator();

 protected:
  TrpPopupMenuBase(TComponent* AOwner, TClass RootItemClass);
};
