// The toolbar: a dockable window whose content is a tree of items (Items, the root item) shown
// through a toolbar view.  It sizes itself from the view's layout and tells the view how much room
// it has: docked in a dock that gives it less than its full length, a chevron toolbar hides the
// items that do not fit behind its chevron item (whose popup lists them), a wrap toolbar breaks them
// into further rows; floating, it wraps at FloatingRightX.  A toolbar can be a form's menu bar
// (full size, wrapping, no close button, Alt+letter and shortcuts), and wraps the controls dropped
// on it in control items.  Shortcut routing and the menu-bar message hook: rp_tb_toolbar_keys.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/type_info.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_floating_sizes.h"
#include "toolbar/docking/rp_tb_toolbar_view.h"
#include "toolbar/items/rp_tb_item.h"

class TCustomImageList;

PR_ENUM(TrpTBChevronPriorityForNewItems, tbcpHighest, tbcpLowest)

// The caller's storage for position data: (toolbar name, value name, default, extra data).
using TrpTBPositionReadIntProc = std::function<Integer(const std::string& ToolbarName, const std::string& Value,
                                                      Integer Default, void* ExtraData)>;
using TrpTBPositionWriteIntProc = std::function<void(const std::string& ToolbarName, const std::string& Value,
                                                     Integer Data, void* ExtraData)>;
struct TrpTBReadPositionData {
  TrpTBPositionReadIntProc ReadIntProc;
  void* ExtraData = nullptr;
};
struct TrpTBWritePositionData {
  TrpTBPositionWriteIntProc WriteIntProc;
  void* ExtraData = nullptr;
};

// The chevron's length along the toolbar, pixels.
inline constexpr Integer kChevronLength = 12;

// The classes a toolbar makes its parts of: its items' root (a TrpTBRootItem), its chevron item (a
// TrpTBChevronItem) and its view (a TrpTBToolbarView), each made with the toolbar as owner.
struct TrpTBToolbarClasses {
  TClass ItemsClass;
  TClass ChevronItemClass;
  TClass ViewClass;
};

class TrpTBCustomToolbar : public TrpTBCustomDockableWindow, public IrpTBItemContainer {
  PR_CLASS(TrpTBCustomToolbar, TrpTBCustomDockableWindow)

 public:
  explicit TrpTBCustomToolbar(TComponent* AOwner);
  ~TrpTBCustomToolbar() override;

  // Class-level hooks: the constructor makes the parts, and a C++ constructor cannot reach a
  // descendant's overrides, so these are answered per class.  A descendant that answers other
  // classes declares its own hooks and hands ClassesOf<itself>() to the protected constructor; a
  // hook it does not declare is its ancestor's.
  static TClass GetChevronItemClass() { return ClassOf<TrpTBChevronItem>(); }
  static TClass GetItemsClass() { return ClassOf<TrpTBRootItem>(); }
  static TClass GetViewClass() { return ClassOf<TrpTBToolbarView>(); }
  template <class Self>
  static TrpTBToolbarClasses ClassesOf() {
    return {Self::GetItemsClass(), Self::GetChevronItemClass(), Self::GetViewClass()};
  }

  TrpTBCustomItem* Items() const { return items_.get(); }
  TrpTBCustomItem* RootItem() override { return items_.get(); }
  TrpTBToolbarView* View() const { return view_.get(); }
  TrpTBChevronItem* ChevronItem() const { return chevronItem_.get(); }

  std::string ChevronHint() const { return chevronItem_->Hint; }
  void SetChevronHint(const std::string& Value);
  // Streamed only when it differs from the default text.
  bool IsChevronHintStored() const;
  bool ChevronMoveItems() const { return chevronMoveItems_; }
  void SetChevronMoveItems(bool Value);
  TrpTBChevronPriorityForNewItems ChevronPriorityForNewItems() const { return chevronPriority_; }
  void SetChevronPriorityForNewItems(TrpTBChevronPriorityForNewItems Value);
  TCustomImageList* Images() const { return items_->SubMenuImages(); }
  void SetImages(TCustomImageList* Value) { items_->SetSubMenuImages(Value); }
  TrpTBCustomItem* LinkSubitems() const { return items_->LinkSubitems(); }
  void SetLinkSubitems(TrpTBCustomItem* Value) { items_->SetLinkSubitems(Value); }
  TrpTBItemOptions Options() const { return items_->Options(); }
  void SetOptions(TrpTBItemOptions Value) { items_->SetOptions(Value); }
  bool MenuBar() const { return menuBar_; }
  // True: full size, wrapping, no close button, shortcuts and Alt+letter; False undoes it.
  void SetMenuBar(bool Value);
  bool ProcessShortCuts() const { return processShortCuts_; }
  void SetProcessShortCuts(bool Value);
  TrpTBShrinkMode ShrinkMode() const { return shrinkMode_; }
  void SetShrinkMode(TrpTBShrinkMode Value);
  bool SystemFont() const { return systemFont_; }
  void SetSystemFont(bool Value);
  bool UpdateActions() const { return updateActions_; }
  void SetUpdateActions(bool Value) { updateActions_ = Value; }
  TShortCutEvent OnShortCut;

  // The wrap width used while floating (0: no wrapping).
  Integer FloatingRightX() const { return floatingRightX_; }
  void SetFloatingRightX(Integer X);
  Integer RowCount() const { return rowCount_; }
  TPoint BaseSize() const { return baseSize_; }
  void BeginUpdate() { view_->BeginUpdate(); }
  void EndUpdate() { view_->EndUpdate(); }
  void UpdateViewProperties();
  Integer GetWrapOffset(TrpTBDock* Dock);
  Integer GetChevronOffset(TrpTBDock* Dock, TrpTBViewAxis Axis);
  void GetMinRowThickness(TPoint& Size);
  // The control item that shows Control, inserted into Items at Index.
  TrpTBControlItem* CreateWrapper(Integer Index, TControl* Control);
  TrpTBControlItem* FindWrapper(TControl* Control);
  void CreateWrappersForAllControls();
  // Opens the item whose accelerator is Key (#0: the first selectable item) in menu mode.
  bool KeyboardOpen(char Key, bool RequirePrimaryAccel);
  // Whether the menu keys (Alt, F10, Alt+letter, a dialog character) may open it: enabled, showing
  // and its window and every window up to its form's enabled.
  bool TakesMenuKeys();
  void CancelHover();
  // The MDI frame form the toolbar is on (nullptr when its form is none).
  TCustomForm* MDIFrame();
  // A menu bar on an MDI frame shows the active MDI child's system menu first and its window
  // buttons last while that child is maximised, and neither otherwise; Gone is a child window
  // being destroyed (it counts as gone).
  void UpdateMDIItems(HWND Gone);
  TrpTBCustomItem* WindowButtonsItem() const { return windowButtonsItem_.get(); }
  TrpTBCustomItem* LeadingItem() const { return leadingItem_.get(); }
  // The item's rectangle on the toolbar (empty for an item the layout did not place).
  TRect ItemRect(TrpTBCustomItem* Item);
  // The floating content sizes the view's wrapping gives, one per row count (the narrowest),
  // widest first; a dragged floating frame takes only these.
  virtual void GetFloatingSizes(std::vector<TSize>& List);

  // "FloatRightX" under the toolbar's Name through the caller's storage.
  virtual void ReadPositionData(const TrpTBReadPositionData& Data);
  virtual void WritePositionData(const TrpTBWritePositionData& Data);

  void CalcSize(bool Update, TrpTBDockType DockType, bool AFloating, TrpTBDock* Dock, TSize& Size) override;
  void GetBaseSize(TSize& Size) override;
  void IsPointOnContent(TPoint P, bool& OnContent) override;
  void GetMinShrinkSize(Integer& MinLength) override;
  TrpTBShrinkMode GetShrinkMode() override { return shrinkMode_; }
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  void GetTabOrderList(std::vector<TWinControl*>& List) override;
  void InitiateAction() override;
  void Dispatch(TMessage& Message) override;

 protected:
  // EInvalidCast when a class is not of its part's kind.
  TrpTBCustomToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes);
  void Loaded() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void SizingStarting(Integer HandleType) override;
  void Sizing(TRect& NewRect, const TRect& OrigRect) override;
  void ApplySizing() override;
  void SizingEnded() override;

 private:
  friend class TrpTBToolbarView;
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  bool Loading() const { return ComponentState().Contains(csLoading); }
  // Along the dock (or the toolbar's own axis on a form): the docked non-client length.
  Integer NonClientLength(bool LeftRight);
  bool OnLeftRightDock() const;
  void UpdateMenuBarHook();
  void UpdateShortCutHook();
  void InstallShortCutHook();
  void RemoveShortCutHook();
  void ControlChange(TMessage& Message);
  void ControlListChange(TMessage& Message);
  void SysCommand(TMessage& Message);
  void SetCursorMessage(TMessage& Message);
  void HintShow(TMessage& Message);
  void DialogChar(TMessage& Message);

  // The destructor frees them in an order of its own (the view before the items it shows).
  std::unique_ptr<TrpTBRootItem, TObjectDeleter> items_;
  std::unique_ptr<TrpTBChevronItem, TObjectDeleter> chevronItem_;
  std::unique_ptr<TrpTBToolbarView, TObjectDeleter> view_;
  std::unique_ptr<TrpTBCustomItem, TObjectDeleter> windowButtonsItem_;
  std::unique_ptr<TrpTBCustomItem, TObjectDeleter> leadingItem_;
  TPoint baseSize_{0, 0};
  Integer viewUpdating_ = 0;
  Integer floatingRightX_ = 0;
  Integer rowCount_ = 0;
  TrpTBShrinkMode shrinkMode_ = tbsmChevron;
  TrpTBChevronPriorityForNewItems chevronPriority_ = tbcpHighest;
  bool chevronMoveItems_ = true;
  bool menuBar_ = false;
  bool menuBarHookInstalled_ = false;
  bool mouseDownOnItem_ = false;
  bool processShortCuts_ = false;
  bool shortCutHooked_ = false;
  bool systemFont_ = true;
  bool updateActions_ = true;
  bool destroying_ = false;
  std::unique_ptr<TrpTBToolbarSizingRecord> sizing_;
};

// The view's axis for a dock type: vertical on a left or right dock, floating, else horizontal.
TrpTBViewAxis ViewAxisOf(TrpTBDockType DockType);

// The menu-bar message hook and the application-wide shortcut hook (rp_tb_toolbar_keys.cpp).
void MenuBarMessageHook(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
void AddShortCutToolbar(TrpTBCustomToolbar* Toolbar);
void RemoveShortCutToolbar(TrpTBCustomToolbar* Toolbar);
// Offers the key to the shortcut toolbars of Form; true when one handled it.
bool ShortCutKeyDown(TCustomForm* Form, TMessage& Msg);
// WM_SYSCOMMAND to the menu-event docks and toolbars under Control, depth first (SendMenuEvent);
// true when one answered.
bool RelaySysCommand(TWinControl* Control, TMessage& Msg);
