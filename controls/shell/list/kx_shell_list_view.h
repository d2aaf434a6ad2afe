// The inner shell list view: the items of one folder in an owner-data list view, like a file
// manager's window: system icons with the link and share overlays, hidden items cut, report-style
// detail columns, double-click or Enter to enter a folder or open a file, Backspace to go up, F5
// to read the folder again, renaming in place, the shell's context menu, and a refresh on every
// change notice of the folder.
//
// TkxShellListRoot resolves the root and, on every change, reads the list again from it.
// TkxShellListViewProducer is the list's one producer; its worker posts 0xB13C only for items
// queued with priority (those shown before they were loaded).  The list loads every item it
// displays itself, on the interface thread.
//
// Linking: a linked tree view (TreeViewControl) and combo box (ComboBoxControl) get 0xB142 with
// the folder the user navigated to and 0xB143 with a new root; they show their folder here through
// ShowFolder, which runs no navigation hooks.  LinkSyncActive keeps one exchange from echoing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "controls/shell/items/kx_item_producer.h"
#include "controls/shell/kx_shell_drop_target.h"
#include "controls/shell/kx_shell_watch.h"
#include "controls/shell/options/kx_shell_options.h"
#include "controls/shell/roots/kx_shell_root.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/ui/common_controls/list_view.h"

class TkxCustomInnerShellListView;

class TkxShellListRoot : public TkxCustomShellRoot {
  PR_CLASS(TkxShellListRoot, TkxCustomShellRoot)

 public:
  explicit TkxShellListRoot(TkxCustomInnerShellListView* list);
  void NotifyRootUpdated() override;

 private:
  TkxCustomInnerShellListView* list_;
};

class TkxShellListViewProducer : public TkxCustomItemProducer {
  PR_CLASS(TkxShellListViewProducer, TkxCustomItemProducer)

 public:
  explicit TkxShellListViewProducer(TkxCustomInnerShellListView* list);
  ~TkxShellListViewProducer() override;

  bool WantsBackgroundFetch() override { return true; }
  bool AcceptFolder(TkxShellFolder* folder) override;
  bool CompareByEvent(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result) override;
  DWORD EnumerationFlags() override;
  TkxShellItemsInfoGatherer* InfoGatherer() override;
  bool InfoTipsEnabled() override;
  // The width of "X" in the list's font is the character width (`number` is not used).
  void BuildDetailColumns(IShellFolder* folder, int number) override;
  void ReportItemFetched(const InfoRequest& request) override;

 private:
  TkxCustomInnerShellListView* list_;
};

using TkxShellListAddFolderEvent = Event<void(TObject* Sender, TkxShellFolder* AFolder, bool& ACanAdd)>;
using TkxShellListChangeEvent = Event<void(TObject* Sender, LONG AEventID, LPCITEMIDLIST APIDL1, LPCITEMIDLIST APIDL2)>;
using TkxShellCompareEvent = Event<void(TObject* Sender, TkxShellFolder* AItem1, TkxShellFolder* AItem2, int& ACompare)>;
// A navigation hook: the list and its desktop parsing name.
using TkxShellNavigationHook = std::function<void(TObject* Sender, LPCITEMIDLIST APidl, const std::u16string& AName)>;

class TkxCustomInnerShellListView : public TCustomListView, public TkxShellViewDropTarget {
  PR_CLASS(TkxCustomInnerShellListView, TCustomListView)

 public:
  explicit TkxCustomInnerShellListView(TComponent* AOwner);
  ~TkxCustomInnerShellListView() override;

  TkxShellListRoot* Root() const { return root_.get(); }
  TkxShellListViewOptions* Options() const { return options_.get(); }
  TkxShellListViewProducer* Producer() const { return producer_.get(); }
  TkxShellItemsInfoGatherer* Gatherer() const { return gatherer_.get(); }
  TkxDragDropSettings* DragDropSettings() const { return dragDropSettings_.get(); }
  // The linked tree view's and combo box's window controls (0xB142, 0xB143 go to them); nil for none.
  TWinControl* TreeViewControl = nullptr;
  TWinControl* ComboBoxControl = nullptr;

  // Reads the root's folder again (prefetch 10), or empties the list for an invalid root; then
  // watches the folder and repaints.
  void RefreshList();
  void WatchFolder();
  // Shows a folder a linked control chose, without the navigation hooks.
  void ShowFolder(LPCITEMIDLIST list);
  // F5: RefreshList, the single selected item selected again (not with MultiSelect).
  void RefreshKeepingSelection();
  // The producer's detail columns as the list's columns (report style only).
  void RebuildColumns();

  virtual void ExecuteItem(int index);
  // The comparison hook's order of two items; false when none is installed.
  virtual bool DoCompare(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result);
  virtual void Navigate(LPCITEMIDLIST list);

  // IkxDropTarget: a row's folder, or the shown folder over the empty area.  No refresh follows
  // a drop: the change notice refreshes the list.
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  // The class library's drag (protected, below) and the shell's share the name.
  using TkxShellViewDropTarget::DragOver;
  int DropTargetIndex() const { return dropTargetIndex_; }

  TkxShellNavigationHook BeforeNavigation;
  TkxShellNavigationHook AfterNavigation;
  TkxShellListAddFolderEvent OnAddFolder;
  TkxShellCompareEvent OnCompare;
  TkxShellListChangeEvent OnShellChange;
  std::function<void()> OnRootChanged;

 protected:
  using TCustomListView::DragOver;
  bool OwnerDataFetch(TListItem* Item) override;
  bool CanEdit(TListItem* Item) override;
  void Edit(const LVITEMA& Item) override;
  void CNNotify(TMessage& Message) override;
  void ViewStyleChanged() override { RebuildColumns(); }
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  bool UpdateDropTarget(TPoint screen) override;
  void ClearDropTarget() override;
  const TkxDragDropSettings& DropSettings() const override { return *dragDropSettings_; }

 private:
  friend class TkxShellListRoot;
  void BeginShellDrag();
  void EnterSelected();
  // The next selected index after `after` (-1: the first); -1 for none.
  int NextSelected(int after) const;
  void PassFolderToLinked();
  void RootChanged();
  void TakeRoot(TkxCustomShellRoot* root);
  void ItemsEnumerated(int count);
  void ItemFetched(int index);
  void ShellChanged(const TShellChangeRecord* record, LONG event);
  void AddOverlay(NMLVDISPINFOA& Info);
  bool ParentLoading() const;

  std::unique_ptr<TkxShellListRoot> root_;
  std::unique_ptr<TkxShellListViewOptions> options_;
  std::unique_ptr<TkxShellItemsInfoGatherer> gatherer_;
  std::unique_ptr<TkxShellListViewProducer> producer_;
  std::unique_ptr<TkxDragDropSettings> dragDropSettings_;
  bool inShellChange_ = false;
  int dropTargetIndex_ = -1;
  TkxShellWatch shellWatch_;
};
