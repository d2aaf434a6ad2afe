// The themed popup menu and its root item: a menu that drops down below a control (a panel button,
// a combo's arrow) in themed popup windows.  While the popup is made, the root item's ExcludeRect
// holds the control's screen rectangle: the popup opens below it, or above it when there is no
// room below and room above, and stays inside the monitor; the popup window keeps its own copy for
// its frame and shadows.
#pragma once

#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_popup_menu.h"

class TrpTBTRootItem : public TrpTBRootItem {
  PR_CLASS(TrpTBTRootItem, TrpTBRootItem)

 public:
  using TrpTBRootItem::TrpTBRootItem;
  TRect ExcludeRect{0, 0, 0, 0};

  TrpTBPopupWindowClass GetPopupWindowClass() override;
  void GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                        TrpTBPopupPositionRec& Placement) override;
  // Makes and shows the popup below ControlRect (screen); ExcludeRect is restored also on failure.
  virtual TrpTBPopupWindow* CreatePopupEx(bool SelectFirstItem, const TRect& ControlRect, Byte Alignment);
  // Runs the menu below ControlRect and returns when it closed; the chosen item's click follows.
  void PopupEx(bool SelectFirstItem, bool TrackRightButton, const TRect& ControlRect, Byte Alignment);
};

class TrpTBTPopupMenu : public TrpTBPopupMenu {
  PR_CLASS(TrpTBTPopupMenu, TrpTBPopupMenu)

 public:
  explicit TrpTBTPopupMenu(TComponent* AOwner);
  static TClass GetRootItemClass() { return ClassOf<TrpTBTRootItem>(); }
  TrpTBTRootItem* ThemedItems() const { return static_cast<TrpTBTRootItem*>(Items()); }
  // Shows the menu below ControlRect (screen) and returns when it closed.
  void PopupEx(const TRect& ControlRect);

 protected:
  // EInvalidCast when RootItemClass is no TrpTBTRootItem.
  TrpTBTPopupMenu(TComponent* AOwner, TClass RootItemClass);
};
