// The popup menu component of the toolbar framework: a class-library popup menu whose entries are
// toolbar items (Items, its root item) shown in the framework's popup windows and menu loop.  Its
// OnPopup fires when the menu opens (the root item's click), and its shortcuts are the items'.
#pragma once

#include <memory>

#include "platform/ui/menus/menu.h"
#include "toolbar/items/rp_tb_item.h"

class TrpTBPopupMenu : public TPopupMenu, public IrpTBItemContainer {
  PR_CLASS(TrpTBPopupMenu, TPopupMenu)

 public:
  explicit TrpTBPopupMenu(TComponent* AOwner);
  ~TrpTBPopupMenu() override;
  // Class-level hook: the class Items is made of.  The constructor makes Items, and a C++
  // constructor cannot reach a descendant's overrides, so a descendant that answers another class
  // declares its own hook and hands it to the protected constructor.
  static TClass GetRootItemClass() { return ClassOf<TrpTBRootItem>(); }
  TrpTBRootItem* Items() const { return items_.get(); }
  TrpTBCustomItem* RootItem() override { return items_.get(); }
  TCustomImageList* Images() const { return items_->SubMenuImages(); }
  void SetImages(TCustomImageList* Value) { items_->SetSubMenuImages(Value); }
  TrpTBCustomItem* LinkSubitems() const { return items_->LinkSubitems(); }
  void SetLinkSubitems(TrpTBCustomItem* Value) { items_->SetLinkSubitems(Value); }
  TrpTBItemOptions Options() const { return items_->Options(); }
  void SetOptions(TrpTBItemOptions Value) { items_->SetOptions(Value); }

  // Shows the menu at the screen point (X, Y) and returns when it closed.
  void Popup(Integer X, Integer Y) override;
  bool IsShortCut(TMessage& Message) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

 protected:
  // Items is made of RootItemClass (EInvalidCast when that is no TrpTBRootItem).
  TrpTBPopupMenu(TComponent* AOwner, TClass RootItemClass);

 private:
  void RootItemPopup(TObject* Sender);
  std::unique_ptr<TrpTBRootItem> items_;
};
