// The toolbar as far as the report library's bars use it: a dockable window that shows its root
// item's visible children side by side (a caption, at least MinWidth pixels); a click on one runs
// it, or, for a submenu item, drops its children down as a popup menu.  A menu bar takes a row of
// its own over the whole dock and has no close button.
#pragma once

#include <memory>

#include "platform/classes/type_info/type_info.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_floating_sizes.h"
#include "toolbar/themed/rp_tbt_item.h"

class TCustomImageList;
class TPopupMenu;

PR_ENUM(TrpTBChevronPriorityForNewItems, tbcpHighest, tbcpLowest)

class TrpTBCustomToolbar : public TrpTBCustomDockableWindow, public IrpTBItemContainer {
  PR_CLASS(TrpTBCustomToolbar, TrpTBCustomDockableWindow)

 public:
  explicit TrpTBCustomToolbar(TComponent* AOwner);
  ~TrpTBCustomToolbar() override;

  // The top-level items (the root item; it is never shown itself).
  TrpTBCustomItem* Items() const { return items_.get(); }
  TrpTBCustomItem* RootItem() override { return items_.get(); }
  bool MenuBar() const { return menuBar_; }
  // True: a row of its own over the whole dock, no close button; False undoes this.
  void SetMenuBar(bool Value);
  TrpTBChevronPriorityForNewItems ChevronPriorityForNewItems() const { return chevronPriority_; }
  void SetChevronPriorityForNewItems(TrpTBChevronPriorityForNewItems Value) { chevronPriority_ = Value; }
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  // The requested place in a dock (row, pixels along it) and the screen position when floating;
  // kept for saving and restoring, the dock here stacks one toolbar a row.
  Integer DockPos() const { return dockPos_; }
  void SetDockPos(Integer Value) { dockPos_ = Value; }
  Integer DockRow() const { return dockRow_; }
  void SetDockRow(Integer Value) { dockRow_ = Value; }
  TPoint FloatingPosition() const { return floatingPosition_; }
  void SetFloatingPosition(TPoint Value) { floatingPosition_ = Value; }

  // The visible top-level item at the toolbar's point (X, Y), nullptr when none.
  TrpTBCustomItem* ItemAt(Integer X, Integer Y);
  // The item's rectangle on the toolbar (empty for an item that is not shown).
  TRect ItemRect(TrpTBCustomItem* Item);
  // Drops the submenu item's children down below it as a popup menu.
  void ShowSubmenu(TrpTBCustomItem* Item);
  // The floating content sizes the layout can wrap to, one per row count (the narrowest), widest
  // first; a dragged floating frame takes only these.  FloatingRightX: where the layout wraps (0:
  // it does not).
  virtual void GetFloatingSizes(std::vector<TSize>& List);
  Integer FloatingRightX() const { return floatingRightX_; }

 protected:
  // The items side by side, one row high.
  void GetBaseSize(TSize& Size) override;
  void CalcSize(bool Update, TrpTBDockType DockType, bool AFloating, TrpTBDock* Dock, TSize& Size) override;
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void SizingStarting(Integer HandleType) override;
  void Sizing(TRect& NewRect, const TRect& OrigRect) override;
  void ApplySizing() override;
  void SizingEnded() override;
  // An item is content: a press on it clicks rather than moves the toolbar.
  void IsPointOnContent(TPoint P, bool& OnContent) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Repaints and re-measures on every change the root item reports.
  void ItemsChanged(TrpTBCustomItem* Sender, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item);
  TrpTBItemChangedProc ItemsHandler();
  Integer ItemWidth(TrpTBCustomItem* Item);

  std::unique_ptr<TrpTBRootItem> items_;
  bool menuBar_ = false;
  TrpTBChevronPriorityForNewItems chevronPriority_ = tbcpHighest;
  TCustomImageList* images_ = nullptr;
  std::unique_ptr<TPopupMenu> submenu_;
  Integer dockPos_ = -1;
  Integer dockRow_ = 0;
  TPoint floatingPosition_{0, 0};
  Integer floatingRightX_ = 0;
  std::unique_ptr<TrpTBToolbarSizingRecord> sizing_;
};
