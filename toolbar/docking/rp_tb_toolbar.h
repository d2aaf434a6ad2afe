// Docks and toolbars of the toolbar framework as far as the report library's bars use them.
//
// A dock is a strip along its parent's top that stacks the toolbars docked in it, one a row, and
// takes their heights.  A toolbar shows its root item's visible children side by side (a caption,
// at least MinWidth pixels); a click on one runs it, or, for a submenu item, drops its children
// down as a popup menu.  A menu bar stretches over its whole dock.  Toolbars do not float here:
// a toolbar taken out of its dock (SetCurrentDock(nullptr)) is not shown.
#pragma once

#include <memory>

#include "platform/classes/type_info/type_info.h"
#include "platform/ui/controls/custom_control.h"
#include "toolbar/themed/rp_tbt_item.h"

class TCustomImageList;
class TPopupMenu;

PR_ENUM(TrpTBDockMode, dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks)
PR_ENUM(TrpTBChevronPriorityForNewItems, tbcpHighest, tbcpLowest)

class TrpTBDock : public TCustomControl {
  PR_CLASS(TrpTBDock, TCustomControl)

 public:
  explicit TrpTBDock(TComponent* AOwner);
  ~TrpTBDock() override;
  // Stacks the docked toolbars from the top, one a row, and takes the height of all.
  void ArrangeToolbars();

 protected:
  void Paint() override;
};

// The themed dock: its colour is "none" (the parent shows through).
class TrpTBTDock : public TrpTBDock {
  PR_CLASS(TrpTBTDock, TrpTBDock)

 public:
  explicit TrpTBTDock(TComponent* AOwner);
};

class TrpTBCustomToolbar : public TCustomControl, public IrpTBItemContainer {
  PR_CLASS(TrpTBCustomToolbar, TCustomControl)

 public:
  explicit TrpTBCustomToolbar(TComponent* AOwner);
  ~TrpTBCustomToolbar() override;

  // The top-level items (the root item; it is never shown itself).
  TrpTBCustomItem* Items() const { return items_.get(); }
  TrpTBCustomItem* RootItem() override { return items_.get(); }
  TrpTBDock* CurrentDock() const { return currentDock_; }
  // Nothing while loading from a stream; else the toolbar's parent becomes Dock (nullptr: it
  // leaves its dock).
  void SetCurrentDock(TrpTBDock* Dock);
  bool MenuBar() const { return menuBar_; }
  // True: stretches over the whole dock and does not shrink below it; False undoes this.
  void SetMenuBar(bool Value);
  TrpTBDockMode DockMode() const { return dockMode_; }
  void SetDockMode(TrpTBDockMode Value) { dockMode_ = Value; }
  TrpTBChevronPriorityForNewItems ChevronPriorityForNewItems() const { return chevronPriority_; }
  void SetChevronPriorityForNewItems(TrpTBChevronPriorityForNewItems Value) { chevronPriority_ = Value; }
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);

  // The visible top-level item at the toolbar's point (X, Y), nullptr when none.
  TrpTBCustomItem* ItemAt(Integer X, Integer Y);
  // The item's rectangle on the toolbar (empty for an item that is not shown).
  TRect ItemRect(TrpTBCustomItem* Item);
  // Drops the submenu item's children down below it as a popup menu.
  void ShowSubmenu(TrpTBCustomItem* Item);

 protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Repaints and re-measures on every change the root item reports.
  void ItemsChanged(TrpTBCustomItem* Sender, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item);
  TrpTBItemChangedProc ItemsHandler();
  // Sizes the toolbar to its items (or to its dock's width as a menu bar).
  void Measure();
  Integer ItemWidth(TrpTBCustomItem* Item);

  std::unique_ptr<TrpTBRootItem> items_;
  TrpTBDock* currentDock_ = nullptr;
  bool menuBar_ = false;
  TrpTBDockMode dockMode_ = dmCanFloat;
  TrpTBChevronPriorityForNewItems chevronPriority_ = tbcpHighest;
  TCustomImageList* images_ = nullptr;
  std::unique_ptr<TPopupMenu> submenu_;
};

class TrpTBTToolbar : public TrpTBCustomToolbar {
  PR_CLASS(TrpTBTToolbar, TrpTBCustomToolbar)

 public:
  using TrpTBCustomToolbar::TrpTBCustomToolbar;
};
