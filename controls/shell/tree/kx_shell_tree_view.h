// The inner shell tree view: the shell namespace as a tree of folders (and, when the options say
// so, files), one node for the root and below it one node per item of its parent node's producer,
// filled when a node is first expanded; kept current by change notices.
//
// TkxShellTreeRoot resolves the root and, on every change, rebuilds the tree from it.
// TkxShellTreeItemProducer is one node's producer (held in the node's Data, freed with the node);
// it reports to the tree's window with the node: 0xB13B (count), 0xB13C (posted by the worker),
// 0xB13E / 0xB13F (an item gone / added on refresh).  A posted 0xB13C or 0xB141 names a node or
// producer that a rebuild may have freed by the time it arrives: the tree checks it against the
// nodes and producers alive before touching it.  0xB145 carries a list it owns: pending ones are
// freed with the window, and while a context menu is open the selection waits until it closes.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "controls/shell/items/kx_item_producer.h"
#include "controls/shell/kx_shell_drop_target.h"
#include "controls/shell/kx_shell_watch.h"
#include "controls/shell/list/kx_shell_list_view.h"
#include "controls/shell/options/kx_shell_options.h"
#include "controls/shell/roots/kx_shell_root.h"
#include "platform/ui/common_controls/tree_view.h"

class TkxCustomInnerShellTreeView;

class TkxShellTreeRoot : public TkxCustomShellRoot {
  PR_CLASS(TkxShellTreeRoot, TkxCustomShellRoot)

 public:
  explicit TkxShellTreeRoot(TkxCustomInnerShellTreeView* tree);
  void NotifyRootUpdated() override;

 private:
  TkxCustomInnerShellTreeView* tree_;
};

class TkxShellTreeItemProducer : public TkxCustomItemProducer {
  PR_CLASS(TkxShellTreeItemProducer, TkxCustomItemProducer)

 public:
  explicit TkxShellTreeItemProducer(TkxCustomInnerShellTreeView* tree);
  ~TkxShellTreeItemProducer() override;

  TTreeNode* Node = nullptr;
  TNotifyEvent OnDestroy;

  bool WantsBackgroundFetch() override;
  bool AcceptFolder(TkxShellFolder* folder) override;
  DWORD EnumerationFlags() override;
  TkxShellItemsInfoGatherer* InfoGatherer() override;
  bool InfoTipsEnabled() override;
  void PrepareItem(TkxShellItemInfo* item) override;
  void UpdateHasChildren(TkxShellItemInfo* item) override;
  void ReportItemCount(int count) override;
  void ReportItemFetched(const InfoRequest& request) override;
  void ReportItemRemoved(int index) override;
  void ReportItemAdded(int index) override;
  // Reads the folder again into the node's children (see RefreshFromFolder: new ones appended, or
  // with `placeNew` at their place); false when it cannot.
  bool RefreshItems(bool placeNew = false);
  // Folders first, then the folder's own order (no comparison event).
  int TreeItemSortOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2);

 private:
  TkxCustomInnerShellTreeView* tree_;
};

using TkxShellAddFolderEvent = Event<void(TObject* Sender, TkxShellFolder* AFolder, bool& ACanAdd)>;
using TkxShellChangeEvent = Event<void(TObject* Sender, LONG AEventID, LPCITEMIDLIST APIDL1, LPCITEMIDLIST APIDL2)>;

class TkxCustomInnerShellTreeView : public TTreeView, public TkxShellViewDropTarget {
  PR_CLASS(TkxCustomInnerShellTreeView, TTreeView)

 public:
  explicit TkxCustomInnerShellTreeView(TComponent* AOwner);
  ~TkxCustomInnerShellTreeView() override;

  TkxShellTreeRoot* Root() const { return root_.get(); }
  TkxShellTreeViewOptions* Options() const { return options_.get(); }
  TkxShellItemsInfoGatherer* Gatherer() const { return gatherer_.get(); }
  TkxDragDropSettings* DragDropSettings() const { return dragDropSettings_.get(); }
  bool Navigating() const { return navigating_; }
  bool ShowInfoTips() const { return showInfoTips_; }
  void SetShowInfoTips(bool value);
  // The linked combo box's window control (0xB142 and 0xB143 go to it); nil for none.
  TWinControl* ComboBoxControl = nullptr;
  // The linked list view: it shows the selected folder (ShowFolder) and gets 0xB143; its
  // navigation selects the folder here through 0xB142.  Nil unlinks; a list view freed unlinks
  // itself.
  TkxCustomInnerShellListView* ListView() const { return listView_; }
  // The shell combo box's drop-down: instead of the selected node's folder and those below it, the
  // folders whose children show (the expanded nodes') are watched, only from WatchShownFolders (at
  // each opening) to StopWatching (at each closing), in one registration that grows as nodes
  // expand, for folders made, removed and renamed alone (files too when the tree shows them).  A
  // notice changes the node of that folder's parent only, wherever the selection is, once for the
  // whole batch of notices it came in (NoteShownFolderChange, ApplyShownFolderChanges); the
  // selection follows its folder renamed.
  bool WatchesShownFolders = false;
  void WatchShownFolders();
  void StopWatching();
  const TkxShellWatch& ShellWatch() const { return shellWatch_; }
  void LinkListView(TkxCustomInnerShellListView* list);

  // See the algorithms of the shell tree: node set-up, filling, navigation and rebuilding.
  void SetUpNode(TTreeNode* node, bool checkChildren);
  TTreeNode* NodeForPidl(LPCITEMIDLIST absolute);
  void RebuildAll();
  void ShowSelectionInLinked();
  // The producer of a node (its Data); nil for none.
  static TkxShellTreeItemProducer* ProducerOf(const TTreeNode* node);
  // The absolute list a node shows: its producer's folder list once filled, else built.
  LPCITEMIDLIST NodeFolderPidl(const TTreeNode* node) const;
  virtual bool IsTreeLoading() const;
  // The drag mode follows AllowDragObjects: automatic when allowed, else manual.
  virtual void DragDropSettingsChanged(TObject* Sender);

  // IkxDropTarget: a folder node's folder (the root's for the root node).  A drop posts 0xB141 for
  // the node's producer, which reads its folder again 100 ms later (platform clock).
  HRESULT Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  using TkxShellViewDropTarget::DragOver;
  TTreeNode* DropHighlightNode() const { return dropHighlightNode_; }
  // Drags the selected node's item out of the tree; the parent's folder is read again after.
  void BeginShellDrag();

  TkxShellAddFolderEvent OnAddFolder;
  TkxShellChangeEvent OnShellChange;
  std::function<void()> OnRootChanged;

 protected:
  using TTreeView::DragOver;
  bool UpdateDropTarget(TPoint screen) override;
  void ClearDropTarget() override;
  const TkxDragDropSettings& DropSettings() const override { return *dragDropSettings_; }
  bool CanExpand(TTreeNode* Node) override;
  void Expand(TTreeNode* Node) override;
  void Change(TTreeNode* Node) override;
  bool CanEdit(TTreeNode* Node) override;
  void Edit(const TVITEMA& Item) override;
  void Delete(TTreeNode* Node) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void CNNotify(TMessage& Message) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TkxShellTreeItemProducer;
  // A new producer for a node: the view owns it (nodeProducers_), the node's data points to it.
  void AttachProducer(TTreeNode* node);
  void FillNodeFromFolder(TkxShellTreeItemProducer* producer, IShellFolder* folder, LPCITEMIDLIST list, int prefetch,
                          TTreeNode* node);
  // The node of a parent's item at `index` among its children (the producer's index).
  TTreeNode* AddItemNode(TTreeNode* parent, TkxShellItemInfo* item, int index);
  void UpdateItemNode(TTreeNode* node, TkxShellItemInfo* item);
  void ItemsEnumerated(int count, TTreeNode* node);
  void ItemFetched(int index, TTreeNode* node);
  void Navigate(LPCITEMIDLIST list);
  void SelectFolderLater(PItemIdList list);
  void SelectFolder(PItemIdList list);
  void TakeRoot(TkxCustomShellRoot* root);
  void PassRootToLinked();
  void WatchNode(TTreeNode* node);
  LPCITEMIDLIST WatchedPidl(TTreeNode* node);
  void ShellChanged(const TShellChangeRecord* record, LONG event);
  // A drop-down's change, kept (its lists copied) until the batch of notices it came in is applied.
  struct TShownFolderChange {
    PItemIdList list1, list2;
    LONG event;
  };
  void NoteShownFolderChange(const TShellChangeRecord* record, LONG event);
  void ApplyShownFolderChanges();
  void RefreshChangedFolders(const std::vector<TShownFolderChange>& changes);
  // `folder` followed through the renames among `changes` (of it or of an ancestor), rename after
  // rename: its new list (the caller's to free), or nullptr when none renamed it.
  static PItemIdList FolderAfterRenames(LPCITEMIDLIST folder, const std::vector<TShownFolderChange>& changes);
  // Reads again the children of the node of `folder`, when it has been filled: false for a folder
  // that has no such node.
  bool RefreshShownFolder(LPCITEMIDLIST folder);
  void DropShownFolderChanges();
  void SaveTreeState();
  void RestoreTreeState();
  // Selects the folder, or its nearest ancestor that has a node (takes the list).
  void SelectNearestLater(PItemIdList list);
  void ContextProducerGone();
  void ApplyTipStyles();
  void ToolTipOptionChanged(TObject* sender);
  void FolderDroppedOn(TkxShellTreeItemProducer* producer);
  void RefreshDroppedOn();
  // The shell's drop target of a node's folder or item; nil when it has none.
  TInterfacePtr<IDropTarget> NodeDropTarget(TTreeNode* node);

  std::unique_ptr<TkxShellTreeRoot> root_;
  std::unique_ptr<TkxShellTreeViewOptions> options_;
  std::unique_ptr<TkxShellItemsInfoGatherer> gatherer_;
  std::unique_ptr<TkxDragDropSettings> dragDropSettings_;
  // Every producer alive (each adds and removes itself), and the owners of the nodes' producers:
  // declared after, so any left go while the registry is still there.
  std::unordered_set<TkxShellTreeItemProducer*> producers_;
  std::unordered_map<const TTreeNode*, std::unique_ptr<TkxShellTreeItemProducer>> nodeProducers_;
  std::unordered_set<const TTreeNode*> liveNodes_;
  bool navigating_ = false;
  bool isRebuilding_ = false;
  bool creatingNotification_ = false;
  bool menuOpen_ = false;   // IsChangeNotificationCreationLocked: a context menu is open
  bool showInfoTips_ = false;
  TkxShellTreeItemProducer* contextPopupProducer_ = nullptr;
  TkxCustomInnerShellListView* listView_ = nullptr;
  TTreeNode* dropHighlightNode_ = nullptr;
  std::vector<TkxShellTreeItemProducer*> droppedOn_;   // producers whose refresh waits 100 ms
  TkxShellWatch shellWatch_;   // ShellWatch
  std::vector<PItemIdList> pendingSelections_;   // lists of posted 0xB145, freed with the window
  std::vector<TShownFolderChange> shownChanges_;   // heard since the last 0xB146 was posted
  struct {
    PItemIdList currentPath = nullptr;
    std::vector<PItemIdList> expandedPidls;
    int topItemIndex = -1;
  } treeViewState_;
};
