/*
 * Shows part of the shell's namespace as a tree whose folders are read when they are first opened
 * or walked into. A producer attached to each node lists that node's folder and reports by window
 * message; WndProc turns the reports into child nodes. Child i of a node stands for item i of its
 * producer, and most lookups rest on that pairing. Pointers carried by posted messages are checked
 * against liveNodes_, producers_ or pendingSelections_ before use, because a rebuild may have
 * freed them. Shell notices lead to a full rebuild with the state saved around it, or to a batched
 * merge in a drop-down.
 */
#include "controls/shell/tree/kx_shell_tree_view.h"

#include <algorithm>

#include "controls/shell/items/kx_shell_messages.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TkxShellTreeRoot)
PR_IMPLEMENT_CLASS(TkxShellTreeItemProducer)
PR_IMPLEMENT_CLASS(TkxCustomInnerShellTreeView)

namespace {

// The icon number these flags ask for is an index into the system image list. It fits the nodes
// because CreateWnd gives the window that same list.
constexpr UINT kTreeRootInfoFlags = SHGFI_SYSICONINDEX | SHGFI_DISPLAYNAME | SHGFI_PIDL;
// After a drop the folder is read again this much later (milliseconds), so that the drop's own
// copying is done; the class library's tree uses timer 1 for ChangeDelay.
constexpr UINT_PTR kTreeDropRefreshTimer = 2;
constexpr UINT kTreeDropRefreshDelay = 100;
// SHGetFileInfoA reads a list given as its path argument with SHGFI_PIDL.
const char* TreeListArgument(LPCITEMIDLIST list) { return reinterpret_cast<const char*>(list); }

}  // namespace

// --- TkxShellTreeRoot ---

TkxShellTreeRoot::TkxShellTreeRoot(TkxCustomInnerShellTreeView* tree) : TkxCustomShellRoot(tree, nullptr), tree_(tree) {}

// Empties the tree and starts it again from the new root. After a failed resolution the root is
// invalid, SetUpNode returns at once and the tree stays empty.
void TkxShellTreeRoot::NotifyRootUpdated() {
  TkxCustomShellRoot::NotifyRootUpdated();
  tree_->Items()->Clear();
  tree_->SetUpNode(nullptr, false);
  if (tree_->OnRootChanged) tree_->OnRootChanged();
}

// --- TkxShellTreeItemProducer ---

TkxShellTreeItemProducer::TkxShellTreeItemProducer(TkxCustomInnerShellTreeView* tree)
    : TkxCustomItemProducer(tree), tree_(tree) {
  // Membership in producers_ is how FolderDroppedOn and RefreshDroppedOn tell a living producer
  // from a pointer that outlived it.
  tree_->producers_.insert(this);
}

TkxShellTreeItemProducer::~TkxShellTreeItemProducer() {
  // OnDestroy comes first, while the object is still whole, because the context menu's handler
  // releases its read lock through it. The producer then leaves the set before its items are
  // cleared.
  if (OnDestroy) OnDestroy(this);
  tree_->producers_.erase(this);
  ClearAll();
}

// False for the whole of a Navigate walk, which keeps navigating_ raised from its first step to
// its last.
bool TkxShellTreeItemProducer::WantsBackgroundFetch() { return !tree_->Navigating(); }

bool TkxShellTreeItemProducer::AcceptFolder(TkxShellFolder* folder) {
  bool canAdd = true;
  if (tree_->OnAddFolder) tree_->OnAddFolder(tree_, folder, canAdd);
  return canAdd;
}

DWORD TkxShellTreeItemProducer::EnumerationFlags() { return tree_->Options()->EnumFlags(); }
TkxShellItemsInfoGatherer* TkxShellTreeItemProducer::InfoGatherer() { return tree_->Gatherer(); }
bool TkxShellTreeItemProducer::InfoTipsEnabled() { return tree_->ShowInfoTips(); }

void TkxShellTreeItemProducer::PrepareItem(TkxShellItemInfo* item) {
  // The information is loaded first: UpdateHasChildren reads the item's removable flag to decide
  // whether its folder may be probed.
  item->LoadInfo(ShellFolder(), FolderPidl());
  UpdateHasChildren(item);
}

// Removable media keep "has children" as "is a folder": the drive is not read to find out.
void TkxShellTreeItemProducer::UpdateHasChildren(TkxShellItemInfo* item) {
  const TkxShellItemFields fields = item->Fields();
  if (!fields.IsRemovable) item->SetHasSubItems(ShellItemHasChildren(ShellFolder(), item->FullPidl(), EnumerationFlags()));
}

// Sent, not posted, so the child nodes are in place when the call returns. Without a Node, which
// FillNodeFromFolder sets, or without a window there is nobody to tell and the report is dropped.
void TkxShellTreeItemProducer::ReportItemCount(int count) {
  if (Node != nullptr && tree_->HandleAllocated())
    SendMessageA(tree_->Handle(), KXSM_ITEMSENUMERATED, WPARAM(count), LPARAM(Node));
}

// Posted, unlike the other reports, so the sender does not wait for the view. The node may be gone
// or have fewer children when the message arrives, which ItemFetched checks.
void TkxShellTreeItemProducer::ReportItemFetched(const InfoRequest& request) {
  if (Node != nullptr && tree_->HandleAllocated())
    PostMessageA(tree_->Handle(), KXSM_ITEMFETCHED, WPARAM(request.ItemIndex), LPARAM(Node));
}

// Sent at once, because the index holds for this moment: a later removal or addition would shift
// it and the wrong child would be deleted.
void TkxShellTreeItemProducer::ReportItemRemoved(int index) {
  if (Node != nullptr && tree_->HandleAllocated()) SendMessageA(tree_->Handle(), KXSM_ITEMREMOVED, WPARAM(index), LPARAM(Node));
}

void TkxShellTreeItemProducer::ReportItemAdded(int index) {
  if (Node != nullptr && tree_->HandleAllocated()) SendMessageA(tree_->Handle(), KXSM_ITEMADDED, WPARAM(index), LPARAM(Node));
}

// A false result means the items could not be merged; the callers then delete the node's children
// and have SetUpNode fill it again.
bool TkxShellTreeItemProducer::RefreshItems(bool placeNew) {
  return RefreshFromFolder(
      [this](const TkxShellItemInfo* a, const TkxShellItemInfo* b) { return TreeItemSortOrder(a, b); }, placeNew);
}

int TkxShellTreeItemProducer::TreeItemSortOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2) {
  // Folders come before other items; within the same group the folder's own order decides.
  const int result = FoldersFirstOrder(item1, item2);
  return result != 0 ? result : FolderOrder(item1, item2);
}

// --- TkxCustomInnerShellTreeView ---

TkxCustomInnerShellTreeView::TkxCustomInnerShellTreeView(TComponent* AOwner)
    : TTreeView(AOwner),
      root_(new TkxShellTreeRoot(this)),
      options_(new TkxShellTreeViewOptions(this)),
      gatherer_(new TkxShellItemsInfoGatherer(this)),
      dragDropSettings_(new TkxDragDropSettings) {
  dragDropSettings_->OnChange = [this](TObject* sender) { DragDropSettingsChanged(sender); };
  root_->OnChange = [this](TObject*) { PassRootToLinked(); };
  options_->OnShowToolTipChanged = [this](TObject* sender) { ToolTipOptionChanged(sender); };
  SetRightClickSelect(true);
}

TkxCustomInnerShellTreeView::~TkxCustomInnerShellTreeView() {
  // The registration holds this object, which is gone before the class library frees the window.
  if (HandleAllocated()) RevokeDragDrop(Handle());
  ClearDropTarget();
  LinkListView(nullptr);
  shellWatch_.Stop();
  // Queued requests are dropped while the nodes still exist. Clearing the items then frees the
  // producers through Delete, and the gatherer goes after them because they reach it through
  // InfoGatherer.
  for (TkxShellTreeItemProducer* producer : producers_) producer->DropQueuedItems();
  Items()->Clear();
  // A posted selection carries a bare pointer and the view owns the list, so those not yet applied
  // are freed here.
  for (PItemIdList list : pendingSelections_) PidlFree(list);
  DropShownFolderChanges();
  options_.reset();
  dragDropSettings_.reset();
  root_.reset();
  gatherer_.reset();
}

bool TkxCustomInnerShellTreeView::IsTreeLoading() const { return ComponentState().Contains(csLoading); }

void TkxCustomInnerShellTreeView::DragDropSettingsChanged(TObject*) {
  SetDragMode(dragDropSettings_->AllowDragObjects() ? dmAutomatic : dmManual);
}

// The map owns the producer and the node's Data merely points to it. Attaching to a node that
// already has a producer frees the old one, so pointers to it must not be kept across this call.
void TkxCustomInnerShellTreeView::AttachProducer(TTreeNode* node) {
  std::unique_ptr<TkxShellTreeItemProducer>& owner = nodeProducers_[node];
  owner = std::make_unique<TkxShellTreeItemProducer>(this);
  node->SetData(owner.get());
}

// The cast is unchecked: nothing but a producer may ever be stored in the Data of this tree's
// nodes.
TkxShellTreeItemProducer* TkxCustomInnerShellTreeView::ProducerOf(const TTreeNode* node) {
  return node != nullptr ? static_cast<TkxShellTreeItemProducer*>(node->Data()) : nullptr;
}

// The list is borrowed from the producer. A caller that needs it beyond a rebuild has to clone it,
// as AbsolutePidlOfNode does.
LPCITEMIDLIST TkxCustomInnerShellTreeView::NodeFolderPidl(const TTreeNode* node) const {
  TkxShellTreeItemProducer* producer = ProducerOf(node);
  return producer != nullptr ? producer->FolderPidl() : nullptr;
}

// Prepares a node in one of two ways. With checkChildren a child node is merely probed, to decide
// whether it gets an expand button; without it, or for the root, the folder is read through
// CanExpand. A null node means starting over with a fresh root node. Nothing happens while
// loading, without a window or with an invalid root.
void TkxCustomInnerShellTreeView::SetUpNode(TTreeNode* node, bool checkChildren) {
  if (IsTreeLoading() || !HandleAllocated() || !root_->IsValid()) return;
  if (node == nullptr) {
    // A first node that already has a producer belongs to an earlier build, so the whole tree
    // goes. A first node without one is reused.
    if (Items()->GetFirstNode() != nullptr && Items()->GetFirstNode()->Data() != nullptr) Items()->Clear();
    node = Items()->GetFirstNode();
    if (node == nullptr) node = Items()->AddChild(nullptr, "");
    liveNodes_.insert(node);
    AttachProducer(node);
  }
  if (checkChildren && node->Parent() != nullptr) {
    TkxShellTreeItemProducer* parent = ProducerOf(node->Parent());
    const int index = node->Index();
    if (parent != nullptr && index < parent->Count()) {
      // The node's index among its siblings picks the parent's item, whose relative list joined to
      // the parent's gives the absolute one. The probe needs no child nodes, so selecting a folder
      // does not load it.
      PItemIdList list = PidlJoin(parent->FolderPidl(), parent->Item(index)->Pidl());
      if (TkxShellTreeItemProducer* own = ProducerOf(node)) own->SetFolderPidl(list);
      node->SetHasChildren(ShellItemHasChildren(parent->ShellFolder(), list, parent->EnumerationFlags()));
      PidlFree(list);
    }
  } else {
    // Assumes children for now; ItemsEnumerated takes the button away again when the folder turns
    // out to be empty.
    node->SetHasChildren(true);
  }
  if (!checkChildren || node->Parent() == nullptr) CanExpand(node);
  // The watch follows the selection, so it is made anew after each set-up.
  WatchNode(nullptr);
}

// Reads a folder the first time its node is opened; a node that already has children goes straight
// to the base class. The root uses the root object's folder, while any other node is bound from
// its parent's item. A missing producer, an index past the parent's items or a failed bind refuses
// the expansion.
bool TkxCustomInnerShellTreeView::CanExpand(TTreeNode* Node) {
  if (Node->Count() > 0) return TTreeView::CanExpand(Node);
  TkxShellTreeItemProducer* producer = ProducerOf(Node);
  if (producer == nullptr) return false;
  TInterfacePtr<IShellFolder> folder;
  PItemIdList list = nullptr;
  if (Node->Parent() != nullptr) {
    TkxShellTreeItemProducer* parent = ProducerOf(Node->Parent());
    const int index = Node->Index();
    if (parent == nullptr || index >= parent->Count()) return false;
    TkxShellItemInfo* item = parent->Item(index);
    // An item that is no folder can never have children, so its button is removed as well.
    if (!item->Fields().IsFolder) {
      Node->SetHasChildren(false);
      return false;
    }
    TInterfacePtr<IInterface> bound;
    if (FAILED(parent->ShellFolder()->BindToObject(item->Pidl(), nullptr, IID_IShellFolder, bound))) return false;
    folder = Supports<IShellFolder>(bound.get());
    if (!folder) return false;
    // Binding took the relative list, but the producer and SHGetFileInfoA need the absolute one.
    // Both branches produce a list of their own, which freeList releases on the way out.
    list = PidlJoin(parent->FolderPidl(), item->Pidl());
  } else {
    folder = root_->ShellFolder();
    list = PidlClone(root_->Pidl());
  }
  const ScopeExit freeList([&] { PidlFree(list); });
  FillNodeFromFolder(producer, folder.get(), list, 0, Node);
  return TTreeView::CanExpand(Node);
}

void TkxCustomInnerShellTreeView::FillNodeFromFolder(TkxShellTreeItemProducer* producer, IShellFolder* folder,
                                                     LPCITEMIDLIST list, int prefetch, TTreeNode* node) {
  // Must come before FillFromFolder: the producer's reports are dropped as long as Node is null,
  // and the children would never appear.
  producer->Node = node;
  SHFILEINFOA info{};
  SHGetFileInfoA(TreeListArgument(list), 0, &info, sizeof info, kTreeRootInfoFlags);
  // The root has no parent to name it, so it takes the shell's display name. Other nodes take the
  // name their parent folder gives the last item of the list.
  if (node->Parent() == nullptr) {
    node->SetText(info.szDisplayName);
  } else if (TkxShellTreeItemProducer* parent = ProducerOf(node->Parent())) {
    node->SetText(Utf16ToCp874(ShellItemName(parent->ShellFolder(), PidlLastItem(list))));
  }
  node->SetImageIndex(info.iIcon);
  // Asked a second time for the open-folder icon, which the node shows while it is selected.
  SHFILEINFOA open{};
  SHGetFileInfoA(TreeListArgument(list), 0, &open, sizeof open, kTreeRootInfoFlags | SHGFI_OPENICON);
  node->SetSelectedIndex(open.iIcon);
  producer->FillFromFolder(folder, list, prefetch);
}

// Inserts before the child now at index, or appends when there is none. With three children, index
// 1 puts the new node second and index 3 puts it last, so nodes and items stay paired.
TTreeNode* TkxCustomInnerShellTreeView::AddItemNode(TTreeNode* parent, TkxShellItemInfo* item, int index) {
  const AnsiString text = Utf16ToCp874(item->Name());
  TTreeNode* child = index < parent->Count() ? Items()->Insert(parent->Item(index), text) : Items()->AddChild(parent, text);
  // Registered before anything can report on the node, since messages for a node outside
  // liveNodes_ are ignored.
  liveNodes_.insert(child);
  AttachProducer(child);
  UpdateItemNode(child, item);
  return child;
}

// Runs when the node is made, with whatever is known by then, and again from ItemFetched once the
// details are in. Hidden items get the cut look, which the tree draws faded.
void TkxCustomInnerShellTreeView::UpdateItemNode(TTreeNode* node, TkxShellItemInfo* item) {
  const TkxShellItemFields fields = item->Fields();
  node->SetText(Utf16ToCp874(item->Name()));
  node->SetImageIndex(fields.IconIndex);
  node->SetSelectedIndex(fields.OpenIconIndex);
  node->SetHasChildren(fields.HasSubItems);
  node->SetCut(fields.IsHidden);
  node->SetOverlayIndex(fields.OverlayIndex());
}

void TkxCustomInnerShellTreeView::ItemsEnumerated(int count, TTreeNode* node) {
  // The node arrived as a bare pointer in a message, so it is looked up before it is touched.
  if (liveNodes_.count(node) == 0) return;
  TkxShellTreeItemProducer* producer = ProducerOf(node);
  // The count only tells an empty folder from a filled one; the loop asks the producer again while
  // the read lock is held. The two guards undo in reverse order, so painting resumes before the
  // lock is released.
  if (count > 0 && producer != nullptr) {
    producer->BeginReadItems();
    const ScopeExit endRead([&] { producer->EndReadItems(); });
    Items()->BeginUpdate();
    const ScopeExit endUpdate([&] { Items()->EndUpdate(); });
    for (int i = 0; i < producer->Count(); ++i) {
      TkxShellItemInfo* item = producer->Item(i);
      AddItemNode(node, item, i);
      // Items without details are shown at once with what they have, and their full information is
      // asked for in the background.
      if (!item->Fetched()) producer->QueueItem(i, false);
    }
  } else {
    node->DeleteChildren();
  }
  // Also covers a positive count whose items have vanished since: without children the button must
  // go.
  if (node->Count() == 0) node->SetHasChildren(false);
}

void TkxCustomInnerShellTreeView::ItemFetched(int index, TTreeNode* node) {
  // The index is tested twice, here against the nodes and below, under the read lock, against the
  // items, because either may have shrunk since the message was posted.
  if (liveNodes_.count(node) == 0 || index < 0 || index >= node->Count()) return;
  TkxShellTreeItemProducer* producer = ProducerOf(node);
  if (producer == nullptr) return;
  producer->BeginReadItems();
  const ScopeExit endRead([&] { producer->EndReadItems(); });
  if (index < producer->Count()) UpdateItemNode(node->Item(index), producer->Item(index));
}

// A selection by the user probes the node and is shown in the linked views. During Navigate the
// node is filled instead, since the next step looks for its child there, and the linked views are
// left alone so that they do not follow each level of the walk.
void TkxCustomInnerShellTreeView::Change(TTreeNode* Node) {
  TTreeView::Change(Node);
  SetUpNode(Selected(), !navigating_);
  if (!navigating_) ShowSelectionInLinked();
}

void TkxCustomInnerShellTreeView::ShowSelectionInLinked() {
  if (Items()->GetFirstNode() == nullptr) return;
  // Without a selection the linked views are shown the root. The lists are lent for the length of
  // the call, which is why the combo box is sent its message and not posted one.
  TTreeNode* node = Selected() != nullptr ? Selected() : Items()->GetFirstNode();
  if (listView_ != nullptr) listView_->ShowFolder(NodeFolderPidl(node));
  if (ComboBoxControl != nullptr && ComboBoxControl->Parent() != nullptr)
    SendMessageA(ComboBoxControl->Handle(), KXSM_SHOWFOLDER, WPARAM(NodeFolderPidl(node)), 0);
}

// Keeps both ends of the link in step: the old list view forgets this tree before the new one
// learns of it. The free notification lets Notification clear listView_ when the list view is
// destroyed first; otherwise the pointer would dangle.
void TkxCustomInnerShellTreeView::LinkListView(TkxCustomInnerShellListView* list) {
  if (list == listView_) return;
  if (listView_ != nullptr) {
    listView_->TreeViewControl = nullptr;
    listView_->RemoveFreeNotification(this);
  }
  listView_ = list;
  if (list != nullptr) {
    list->FreeNotification(this);
    list->TreeViewControl = this;
  }
  ShowSelectionInLinked();
}

void TkxCustomInnerShellTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TTreeView::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == listView_) listView_ = nullptr;
}

// Walks from the root node to the folder that an absolute list names, selecting one node per
// level. When an item is not found the walk ends, and the deepest node reached stays selected.
void TkxCustomInnerShellTreeView::Navigate(LPCITEMIDLIST list) {
  navigating_ = true;
  Items()->BeginUpdate();
  const ScopeExit done([&] {
    Items()->EndUpdate();
    navigating_ = false;
  });
  const int rootCount = PidlItemCount(root_->Pidl());
  // A list shorter than the root's lies outside the tree, so the root itself moves there. With a
  // root of three items and a list of two, the list becomes the root and its node is selected.
  if (PidlItemCount(list) < rootCount) {
    root_->AssignPidl(list);
    SetSelected(Items()->GetFirstNode());
    return;
  }
  LPCITEMIDLIST rest = list;
  // Skips the part the root covers. With a root of two items and a list of four, rest starts at
  // the third item and the loop takes two steps.
  for (int i = 0; i < rootCount; ++i) rest = PidlNextItem(rest);
  SetSelected(Items()->GetFirstNode());
  while (rest != nullptr && Selected() != nullptr) {
    PItemIdList first = PidlCloneFirst(rest);
    if (first == nullptr) break;
    // Selecting a node has filled it through Change and SetUpNode, so its producer can be searched
    // here. The child count is tested too, because an item may have no node yet.
    TkxShellTreeItemProducer* producer = ProducerOf(Selected());
    const int index = producer != nullptr ? producer->FindItemByPidl(first) : -1;
    PidlFree(first);
    if (index < 0 || index >= Selected()->Count()) break;
    SetSelected(Selected()->Item(index));
    rest = PidlNextItem(rest);
  }
  if (Selected() != nullptr) Selected()->MakeVisible();
}

// Takes ownership of the list. The selection is posted because callers may be in the middle of a
// rebuild, and the list is recorded so that it can be freed if the window goes first.
void TkxCustomInnerShellTreeView::SelectFolderLater(PItemIdList list) {
  pendingSelections_.push_back(list);
  PostMessageA(Handle(), KXSM_SELECTFOLDER, WPARAM(list), 0);
}

void TkxCustomInnerShellTreeView::SelectFolder(PItemIdList list) {
  // Compared by address without reading it, since the list may already have been freed when the
  // message arrives.
  const auto pending = std::find(pendingSelections_.begin(), pendingSelections_.end(), list);
  if (pending == pendingSelections_.end()) return;   // freed with an earlier window
  // The list stays in pendingSelections_, where DoContextPopup finds it after the menu.
  if (menuOpen_) return;   // applied when the menu closes
  pendingSelections_.erase(pending);
  // Automatic expansion is off during the walk, so that the levels passed through are not opened
  // merely because they were selected for a moment.
  const bool autoExpand = AutoExpand();
  SetAutoExpand(false);
  SendMessageA(Handle(), KXSM_SHOWFOLDER, WPARAM(list), 0);
  SetAutoExpand(autoExpand);
  // Navigate keeps the linked views quiet, so they are told once, here, when the walk has ended.
  ShowSelectionInLinked();
  PidlFree(list);
}

void TkxCustomInnerShellTreeView::TakeRoot(TkxCustomShellRoot* root) {
  if (Parent() != nullptr && Parent()->ComponentState().Contains(csLoading)) return;
  root_->AssignLinked(root);
}

void TkxCustomInnerShellTreeView::PassRootToLinked() {
  // While the parent is still loading, roots are neither passed on nor taken over.
  if (Parent() != nullptr && Parent()->ComponentState().Contains(csLoading)) return;
  for (TWinControl* linked : {static_cast<TWinControl*>(listView_), ComboBoxControl})
    if (linked != nullptr && linked->HandleAllocated())
      SendMessageA(linked->Handle(), KXSM_TAKEROOT, WPARAM(root_.get()), 0);
}

// --- change notices ---

LPCITEMIDLIST TkxCustomInnerShellTreeView::WatchedPidl(TTreeNode* node) {
  // Finds the absolute list of a node, falling back to the selection and then to the first node.
  // The list is read from the parent's item, so it exists even for a node that was never filled.
  // It is borrowed, and nil when the node has no matching item.
  if (root_->ShellFolder() == nullptr) root_->ValidShellFolder();
  if (node == nullptr) node = Selected();
  if (node == nullptr) node = Items()->GetFirstNode();
  if (node == nullptr || node->Parent() == nullptr) return root_->Pidl();
  TkxShellTreeItemProducer* parent = ProducerOf(node->Parent());
  const int index = node->Index();
  return parent != nullptr && index < parent->Count() ? parent->Item(index)->FullPidl() : nullptr;
}

// The selected node's folder and those below it (a drop-down watches at its opening instead).
void TkxCustomInnerShellTreeView::WatchNode(TTreeNode* node) {
  if (menuOpen_ || WatchesShownFolders) return;
  // Raised while the watch is being made: ShellChanged ignores notices that come in during that
  // time, which would otherwise rebuild the tree and set up the watch again.
  creatingNotification_ = true;
  const ScopeExit done([&] { creatingNotification_ = false; });
  std::vector<TkxShellWatchEntry> entries;
  if (options_->TrackShellChanges && Items()->GetFirstNode() != nullptr)
    if (LPCITEMIDLIST list = WatchedPidl(node)) entries.push_back({list, true});
  shellWatch_.Watch(HandleAllocated() ? Handle() : nullptr, entries, KXSM_TREECHANGED);
}

// Watches the folder of each expanded node without its subfolders, since those that are open have
// entries of their own. File events are asked for just when the tree shows files.
void TkxCustomInnerShellTreeView::WatchShownFolders() {
  std::vector<TkxShellWatchEntry> entries;
  if (options_->TrackShellChanges)
    for (TTreeNode* shown = Items()->GetFirstNode(); shown != nullptr; shown = shown->GetNext())
      if (LPCITEMIDLIST folder = shown->Expanded() ? NodeFolderPidl(shown) : nullptr) entries.push_back({folder, false});
  const LONG files = options_->ShowNonFolders() ? SHCNE_CREATE | SHCNE_DELETE | SHCNE_RENAMEITEM : 0;
  shellWatch_.Watch(HandleAllocated() ? Handle() : nullptr, entries, KXSM_TREECHANGED, kShellFolderEvents | files);
}

void TkxCustomInnerShellTreeView::StopWatching() {
  // The kept changes go with the watch. An apply message still in the queue then finds an empty
  // batch and changes nothing.
  shellWatch_.Stop();
  DropShownFolderChanges();
}

void TkxCustomInnerShellTreeView::Expand(TTreeNode* Node) {
  TTreeView::Expand(Node);
  // A folder opened after WatchShownFolders ran joins the existing watch, which need not be built
  // again.
  if (WatchesShownFolders) shellWatch_.Add({NodeFolderPidl(Node), false});
}

// A folder made, removed or renamed in a folder a drop-down shows: the change is kept, and the
// batch of notices it came in (the notifier posts a whole read of its watch at once) is applied
// after its last, so that a folder that gets many changes is read once.  Read at each notice, a
// temporary folder where other programs make and remove folders all the time (/tmp) was read for
// every one of them.
void TkxCustomInnerShellTreeView::NoteShownFolderChange(const TShellChangeRecord* record, LONG event) {
  // The first change of a batch alone posts the message. Ten notices already queued give ten
  // records and one message behind them. The lists are cloned to outlive the notice.
  if (shownChanges_.empty()) PostMessageA(Handle(), KXSM_APPLYSHOWNCHANGES, 0, 0);
  shownChanges_.push_back(
      {PidlClone(record->pidl1), record->pidl2 != nullptr ? PidlClone(record->pidl2) : nullptr, event});
}

bool TkxCustomInnerShellTreeView::RefreshShownFolder(LPCITEMIDLIST folder) {
  TTreeNode* node = NodeForPidl(folder);
  TkxShellTreeItemProducer* producer = ProducerOf(node);
  // FillNodeFromFolder is what sets Node, so a difference means the children were never read and
  // there is nothing to refresh.
  if (producer == nullptr || producer->Node != node) return false;
  // A failed merge falls back to reading the folder from scratch, and the folder still counts as
  // refreshed.
  if (!producer->RefreshItems(true)) {
    node->DeleteChildren();
    SetUpNode(node, false);
  }
  return true;
}

// The batch's changes: the nodes of the folders they happened in are read again, each once
// (RefreshChangedFolders), and a selection whose folder went is given its folder under the new name
// (a rename of it or of an ancestor), or its nearest ancestor still shown.  A change in any other
// folder changes nothing shown.
void TkxCustomInnerShellTreeView::ApplyShownFolderChanges() {
  // The batch is taken out first, so changes that arrive during the work start a new batch with a
  // message of its own. The selected folder is cloned because the refresh may free the item that
  // holds its list.
  const std::vector<TShownFolderChange> changes = std::exchange(shownChanges_, {});
  TTreeNode* selected = Selected();
  PItemIdList selectedFolder = selected != nullptr ? PidlClone(WatchedPidl(selected)) : nullptr;
  RefreshChangedFolders(changes);
  if (selectedFolder != nullptr && NodeForPidl(selectedFolder) == nullptr) {
    // A renamed folder is still there: the selection is walked down to it, opening the nodes on
    // the way (the renamed ancestor's node is a new one, not yet filled); a removed one is left for
    // its nearest ancestor still shown.
    if (PItemIdList renamed = FolderAfterRenames(selectedFolder, changes))
      SelectFolderLater(renamed);
    else
      SelectNearestLater(PidlClone(selectedFolder));
  }
  PidlFree(selectedFolder);
  // Handlers are told when the tree already shows the changes, and each pair of lists is freed
  // after its handler has seen it.
  for (const TShownFolderChange& change : changes) {
    if (OnShellChange) OnShellChange(this, change.event, change.list1, change.list2);
    PidlFree(change.list1);
    PidlFree(change.list2);
  }
}

// The node of each folder a change happened in, when its children were read, reads them again once
// and merges them (a new one at its place in the folder's order, where a refresh after a drop
// appends it; every other node stays).
void TkxCustomInnerShellTreeView::RefreshChangedFolders(const std::vector<TShownFolderChange>& changes) {
  std::vector<PItemIdList> read;   // the folders whose nodes were read again
  for (const TShownFolderChange& change : changes)
    for (LPCITEMIDLIST list : {change.list1, change.list2}) {
      // What is read again is the parent of the changed item, for both the old and the new place.
      // Three files made in one folder thus cause one read.
      PItemIdList folder = list != nullptr ? PidlCloneParent(list) : nullptr;
      const bool done = folder == nullptr || std::any_of(read.begin(), read.end(), [&](PItemIdList r) {
                          return PidlSame(r, folder);
                        });
      // A list that was refreshed moves into read and is freed at the end; any other is freed
      // here.
      if (done || !RefreshShownFolder(folder)) PidlFree(folder);
      else read.push_back(folder);
    }
  for (PItemIdList folder : read) PidlFree(folder);
}

// Applies the renames in order to a copy of the path. From A\B\C, renaming A to X gives X\B\C, and
// then renaming X\B to X\Y gives X\Y\C. The caller frees the result, which is nil when no rename
// touched the path.
PItemIdList TkxCustomInnerShellTreeView::FolderAfterRenames(LPCITEMIDLIST folder,
                                                            const std::vector<TShownFolderChange>& changes) {
  PItemIdList followed = PidlClone(folder);
  bool renamed = false;
  for (const TShownFolderChange& change : changes) {
    if (followed == nullptr || change.event != SHCNE_RENAMEFOLDER || change.list2 == nullptr ||
        !PidlStartsWith(change.list1, followed))
      continue;
    // Steps over as many items as the old name has, leaving the part below the renamed folder to
    // be joined to the new name.
    LPCITEMIDLIST below = followed;
    for (int i = PidlItemCount(change.list1); i > 0; --i) below = PidlNextItem(below);
    PItemIdList moved = PidlJoin(change.list2, below);
    PidlFree(followed);
    followed = moved;
    renamed = true;
  }
  if (renamed) return followed;
  PidlFree(followed);
  return nullptr;
}

void TkxCustomInnerShellTreeView::DropShownFolderChanges() {
  for (const TShownFolderChange& change : std::exchange(shownChanges_, {})) {
    PidlFree(change.list1);
    PidlFree(change.list2);
  }
}

// Chooses how a notice is handled. Those caused by the tree's own rebuild or watch set-up are
// dropped, those of a drop-down are collected, and the rest rebuild the tree around its saved
// state.
void TkxCustomInnerShellTreeView::ShellChanged(const TShellChangeRecord* record, LONG event) {
  if (creatingNotification_ || isRebuilding_) return;
  if (WatchesShownFolders && record != nullptr) return NoteShownFolderChange(record, event);
  // An updated item that the tree does not show is not worth a rebuild.
  if (event == SHCNE_UPDATEITEM && (record == nullptr || NodeForPidl(record->pidl1) == nullptr)) return;
  const LPCITEMIDLIST pidl1 = record != nullptr ? record->pidl1 : nullptr;
  const LPCITEMIDLIST pidl2 = record != nullptr ? record->pidl2 : nullptr;
  if (DraggedObject() != nullptr) {
    // A rebuild would free the node under the drag.
    if (OnShellChange) OnShellChange(this, event, pidl1, pidl2);
    return;
  }
  Items()->BeginUpdate();
  isRebuilding_ = true;
  {
    // The state is restored with isRebuilding_ still raised, so notices caused by expanding nodes
    // cannot start a second rebuild. The guard also lowers the flag and ends the update when a
    // step raises.
    const ScopeExit restore([&] {
      RestoreTreeState();
      isRebuilding_ = false;
      Items()->EndUpdate();
    });
    SaveTreeState();
    Items()->Clear();
    SetUpNode(nullptr, false);
  }
  // Outside the guarded block, so the handler sees the restored tree.
  if (OnShellChange) OnShellChange(this, event, pidl1, pidl2);
}

void TkxCustomInnerShellTreeView::RebuildAll() {
  // A root that has no folder is tried again, so F5 can bring back one that did not resolve
  // earlier. The null record below also passes by a drop-down's batching, and the rebuild happens
  // at once.
  if (root_->ShellFolder() == nullptr) root_->ValidShellFolder();
  // F5 has no change record: the handler is told of event 0 and no lists.
  ShellChanged(nullptr, 0);
}

void TkxCustomInnerShellTreeView::SaveTreeState() {
  TTreeNode* top = TopItem();
  treeViewState_.topItemIndex = top != nullptr ? top->AbsoluteIndex() : -1;
  // Nodes come in display order, so a parent is saved before its children. The lists are cloned
  // because clearing the tree frees the items they belong to; a null entry stands for the root
  // node.
  for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr; node = node->GetNext()) {
    if (!node->Expanded()) continue;
    LPCITEMIDLIST list = node->Parent() == nullptr ? nullptr : WatchedPidl(node);
    treeViewState_.expandedPidls.push_back(list != nullptr ? PidlClone(list) : nullptr);
  }
  TTreeNode* selected = Selected();
  treeViewState_.currentPath = selected != nullptr ? PidlClone(WatchedPidl(selected)) : nullptr;
}

// Expands the saved folders from the top down: opening a parent loads the children among which
// NodeForPidl seeks the next folder. Folders that have gone are skipped, and their lists are freed
// all the same.
void TkxCustomInnerShellTreeView::RestoreTreeState() {
  for (PItemIdList list : treeViewState_.expandedPidls) {
    TTreeNode* node = list != nullptr ? NodeForPidl(list) : Items()->GetFirstNode();
    if (node != nullptr) node->Expand(false);
    PidlFree(list);
  }
  treeViewState_.expandedPidls.clear();
  // The top item is saved as a plain position, so it is dropped when the tree has become shorter:
  // position 40 is not used with 30 nodes.
  if (treeViewState_.topItemIndex >= 0 && treeViewState_.topItemIndex < Items()->Count())
    SetTopItem(Items()->Item(treeViewState_.topItemIndex));
  if (PItemIdList path = std::exchange(treeViewState_.currentPath, nullptr)) SelectNearestLater(path);
}

// Takes ownership of the list and cuts off its last item until a loaded node matches. If B has
// gone from A\B\C, the list becomes A\B and then A, whose node is selected.
void TkxCustomInnerShellTreeView::SelectNearestLater(PItemIdList list) {
  while (NodeForPidl(list) == nullptr && PidlItemCount(list) > 0) {
    PItemIdList parent = PidlCloneParent(list);
    PidlFree(list);
    list = parent;
  }
  SelectFolderLater(list);
}

// Finds the node of an absolute list among those already loaded. Unlike Navigate it reads no
// folder and selects nothing, so nil can also mean that a parent has not been opened yet.
TTreeNode* TkxCustomInnerShellTreeView::NodeForPidl(LPCITEMIDLIST absolute) {
  if (absolute == nullptr) return nullptr;
  if (root_->ShellFolder() == nullptr) root_->ValidShellFolder();
  TTreeNode* node = Items()->GetFirstNode();
  if (node == nullptr || root_->Pidl() == nullptr) return nullptr;
  if (PidlSame(absolute, root_->Pidl())) return node;
  // A list that does not begin with the root's lies outside the tree.
  if (!PidlStartsWith(root_->Pidl(), absolute)) return nullptr;
  LPCITEMIDLIST rest = absolute;
  // Skips the root's items; each one left leads one level down, by its index in the producer.
  for (int i = PidlItemCount(root_->Pidl()); i > 0; --i) rest = PidlNextItem(rest);
  while (rest != nullptr && PidlItemCount(rest) > 0) {
    TkxShellTreeItemProducer* producer = ProducerOf(node);
    PItemIdList first = PidlCloneFirst(rest);
    const int index = producer != nullptr ? producer->FindItemByPidl(first) : -1;
    PidlFree(first);
    if (index < 0 || index >= node->Count()) return nullptr;
    node = node->Item(index);
    rest = PidlNextItem(rest);
  }
  return node;
}

// --- renaming ---

bool TkxCustomInnerShellTreeView::CanEdit(TTreeNode* Node) {
  // The root has no parent item to ask, so it cannot be renamed here. For the others the parent's
  // item says whether the shell allows it, and the base class has the last word.
  if (Node == nullptr || Node->Parent() == nullptr) return false;
  TkxShellTreeItemProducer* parent = ProducerOf(Node->Parent());
  if (parent == nullptr) return false;
  parent->BeginReadItems();
  const bool canRename = Node->Index() < parent->Count() && parent->Item(Node->Index())->Fields().CanRename;
  parent->EndReadItems();
  return canRename && TTreeView::CanEdit(Node);
}

// A rename the folder refuses puts the old text back: the node never shows a name the disk lacks.
void TkxCustomInnerShellTreeView::Edit(const TVITEMA& Item) {
  TTreeNode* node = reinterpret_cast<TTreeNode*>(Item.lParam);
  // A null text means that the user cancelled the edit, which is left to the base class, as are
  // items without a parent.
  if (node == nullptr || Item.pszText == nullptr || node->Parent() == nullptr) return TTreeView::Edit(Item);
  const AnsiString old = node->Text();
  // The base class runs first: the name requested from the folder below is the node's text as that
  // call leaves it.
  TTreeView::Edit(Item);
  TkxShellTreeItemProducer* parent = ProducerOf(node->Parent());
  const int index = node->Index();
  if (parent == nullptr || index >= parent->Count()) return node->SetText(old);
  // Stopped so that this rename does not come back as a notice and rebuild the tree. WatchNode at
  // the end starts the watch again, after a failure too.
  if (!WatchesShownFolders) shellWatch_.Stop();   // a drop-down's watch merges the rename's notice
  TkxShellItemInfo* item = parent->Item(index);
  const std::u16string wide = Cp874ToUtf16(node->Text());
  LPITEMIDLIST renamed = nullptr;
  const HRESULT result =
      parent->ShellFolder()->SetNameOf(HandleAllocated() ? Handle() : nullptr, item->Pidl(), wide.c_str(),
                                       SHGDN_INFOLDER | SHGDN_FORPARSING, &renamed);
  // Success without a new list counts as a failure, because the item could not be brought in line
  // with the renamed file.
  if (FAILED(result) || renamed == nullptr) {
    node->SetText(old);
  } else {
    // The item's list names the old file until it is replaced; later binds and menus would go by
    // that name.
    item->ReplacePidl(parent->ShellFolder(), parent->FolderPidl(), renamed);   // the node keeps the typed text
  }
  PidlFree(renamed);
  WatchNode(nullptr);
}

void TkxCustomInnerShellTreeView::Delete(TTreeNode* Node) {
  TTreeView::Delete(Node);
  // ClearDropTarget writes to the highlighted node, so it must not keep a pointer to one that is
  // going. Leaving liveNodes_ makes messages still queued for the node harmless.
  if (Node == dropHighlightNode_) dropHighlightNode_ = nullptr;
  liveNodes_.erase(Node);
  // Out of the map before it goes: its destructor may reach the view.
  if (auto owned = nodeProducers_.extract(Node)) owned.mapped().reset();
  Node->SetData(nullptr);
}

// --- context menu ---

void TkxCustomInnerShellTreeView::DoContextPopup(TPoint MousePos, bool& Handled) {
  // A negative position means that the menu was asked for from the keyboard, so the selected node
  // is used instead of the one under the mouse.
  TTreeNode* node = MousePos.X >= 0 ? GetNodeAt(MousePos.X, MousePos.Y) : Selected();
  if (!options_->ContextMenus || node == nullptr) return TTreeView::DoContextPopup(MousePos, Handled);
  Handled = true;
  if (node->Parent() == nullptr) return;
  TkxShellTreeItemProducer* producer = ProducerOf(node->Parent());
  const int index = node->Index();
  if (producer == nullptr || index >= producer->Count()) return;
  // The producer stays locked for reading while the menu is open. Its OnDestroy handler clears
  // contextPopupProducer_ if a rebuild frees it meanwhile, which the code after the menu tests.
  contextPopupProducer_ = producer;
  producer->OnDestroy = [this](TObject*) { ContextProducerGone(); };
  producer->BeginReadItems();
  // Has to come before menuOpen_ is raised, since WatchNode does nothing while a menu is open.
  WatchNode(node);
  menuOpen_ = true;
  TList items;
  // A clone, because the item itself may be freed while the menu is open.
  PItemIdList item = PidlClone(producer->Item(index)->Pidl());
  items.Add(item);
  const TPoint screen = ClientToScreen(MousePos);
  ShellContextMenuShow(Handle(), producer->ShellFolder(), &items, screen);
  PidlFree(item);
  if (contextPopupProducer_ != nullptr) {
    contextPopupProducer_->EndReadItems();
    contextPopupProducer_->OnDestroy = nullptr;
    contextPopupProducer_ = nullptr;
  }
  // Lowered before the loop, as SelectFolder puts a selection off while the flag is up. The loop
  // runs over a copy because SelectFolder removes entries from the original.
  menuOpen_ = false;
  // A selection that waited for the menu is applied now.
  for (PItemIdList list : std::vector<PItemIdList>(pendingSelections_)) SelectFolder(list);
}

// The menu's producer freed by a rebuild while the menu is open: its read lock goes with it.
void TkxCustomInnerShellTreeView::ContextProducerGone() {
  contextPopupProducer_->EndReadItems();
  contextPopupProducer_ = nullptr;
}

// --- drag and drop ---

void TkxCustomInnerShellTreeView::BeginShellDrag() {
  TTreeNode* node = Selected();
  if (node == nullptr || node->Parent() == nullptr) return;
  TkxShellTreeItemProducer* parent = ProducerOf(node->Parent());
  if (parent == nullptr) return;
  TList items;
  // The lock covers just the copying. The folder is held by a counted reference and the item as a
  // clone, so both last through the drag even if the tree is rebuilt.
  parent->BeginReadItems();
  TInterfacePtr<IShellFolder> folder = parent->ShellFolder();
  if (node->Index() < parent->Count()) items.Add(PidlClone(parent->Item(node->Index())->Pidl()));
  parent->EndReadItems();
  if (items.Count() == 0) return;
  TTreeNode* parentNode = node->Parent();
  ShellDragItems(this, folder.get(), &items, *dragDropSettings_);
  PidlFree(static_cast<LPCITEMIDLIST>(items.Items(0)));
  // The drag's loop handles other messages: a rebuild may have freed the parent node meanwhile.
  if (liveNodes_.count(parentNode) == 0) return;
  // Read again because the drop may have moved the item away; when the merge fails, the node is
  // filled anew.
  TkxShellTreeItemProducer* refreshed = ProducerOf(parentNode);
  if (refreshed == nullptr || !refreshed->RefreshItems()) SetUpNode(parentNode, false);
}

// Asks the shell for the object that takes a drop on the node. The root and other folders supply
// it through their view object; an item that is no folder gets its own from the parent. Nil means
// that the node takes no drop.
TInterfacePtr<IDropTarget> TkxCustomInnerShellTreeView::NodeDropTarget(TTreeNode* node) {
  TInterfacePtr<IInterface> object;
  if (node->Parent() == nullptr) {
    TkxShellTreeItemProducer* own = ProducerOf(node);
    IShellFolder* folder = own != nullptr && own->ShellFolder() != nullptr ? own->ShellFolder() : root_->ShellFolder();
    if (folder == nullptr || FAILED(folder->CreateViewObject(Handle(), IID_IDropTarget, object))) return nullptr;
    return Supports<IDropTarget>(object.get());
  }
  TkxShellTreeItemProducer* parent = ProducerOf(node->Parent());
  if (parent == nullptr) return nullptr;
  parent->BeginReadItems();
  const ScopeExit endRead([parent] { parent->EndReadItems(); });
  if (node->Index() >= parent->Count()) return nullptr;
  TkxShellItemInfo* item = parent->Item(node->Index());
  if (item->Fields().IsFolder) {
    TInterfacePtr<IInterface> bound;
    if (FAILED(parent->ShellFolder()->BindToObject(item->Pidl(), nullptr, IID_IShellFolder, bound))) return nullptr;
    TInterfacePtr<IShellFolder> folder = Supports<IShellFolder>(bound.get());
    if (!folder || FAILED(folder->CreateViewObject(Handle(), IID_IDropTarget, object))) return nullptr;
  } else {
    LPCITEMIDLIST items[1] = {item->Pidl()};
    if (FAILED(parent->ShellFolder()->GetUIObjectOf(Handle(), 1, items, IID_IDropTarget, nullptr, object))) return nullptr;
  }
  return Supports<IDropTarget>(object.get());
}

// Makes the node under the mouse the current drop target. True tells the caller that the target
// changed or was lost; false means the same one still holds. Leaving the nodes for empty space
// gives true once and then false.
bool TkxCustomInnerShellTreeView::UpdateDropTarget(TPoint screen) {
  const TPoint local = ScreenToClient(screen);
  TTreeNode* node = GetNodeAt(local.X, local.Y);
  if (node == nullptr) {
    const bool held = bool(currentDropTarget_);
    ClearDropTarget();
    return held;
  }
  if (node == dropHighlightNode_ && currentDropTarget_) return false;
  ClearDropTarget();
  currentDropTarget_ = NodeDropTarget(node);
  // A node that takes no drop is not highlighted, and it is asked again at the next call.
  if (currentDropTarget_) {
    dropHighlightNode_ = node;
    node->SetDropTarget(true);
  }
  return true;
}

void TkxCustomInnerShellTreeView::ClearDropTarget() {
  // The old target hears that the drag has left before its reference is released.
  if (currentDropTarget_) currentDropTarget_->DragLeave();
  currentDropTarget_ = nullptr;
  if (dropHighlightNode_ != nullptr) dropHighlightNode_->SetDropTarget(false);
  dropHighlightNode_ = nullptr;
}

HRESULT TkxCustomInnerShellTreeView::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  const bool changed = UpdateDropTarget(TPoint{point.x, point.y});
  const HRESULT result = DropOnTarget(data, keys, point, effect, changed);
  // Must precede ClearDropTarget, which forgets the node. The producer travels as a bare pointer
  // and is checked on arrival by FolderDroppedOn.
  if (dropHighlightNode_ != nullptr && HandleAllocated())
    PostMessageA(Handle(), KXSM_FOLDERCHANGED, WPARAM(ProducerOf(dropHighlightNode_)), 0);
  ClearDropTarget();
  ReleaseDraggedObject();
  return result;
}

void TkxCustomInnerShellTreeView::FolderDroppedOn(TkxShellTreeItemProducer* producer) {
  if (producers_.count(producer) == 0) return;
  if (std::find(droppedOn_.begin(), droppedOn_.end(), producer) == droppedOn_.end()) droppedOn_.push_back(producer);
  // Setting a timer that is already running restarts it, so drops in quick succession share one
  // refresh, which comes after the last of them.
  SetTimer(Handle(), kTreeDropRefreshTimer, kTreeDropRefreshDelay, nullptr);
}

void TkxCustomInnerShellTreeView::RefreshDroppedOn() {
  // A window timer repeats until it is killed, so it is stopped before the work begins.
  KillTimer(Handle(), kTreeDropRefreshTimer);
  for (TkxShellTreeItemProducer* producer : std::exchange(droppedOn_, {})) {
    // A producer a rebuild freed meanwhile is skipped.
    if (producers_.count(producer) == 0 || producer->Node == nullptr || producer->RefreshItems()) continue;
    TTreeNode* node = producer->Node;
    // The merge failed: the children go and the folder is read from scratch.
    node->DeleteChildren();
    SetUpNode(node, false);
  }
}

// --- window ---

void TkxCustomInnerShellTreeView::SetShowInfoTips(bool value) {
  if (showInfoTips_ == value) return;
  showInfoTips_ = value;
  ApplyTipStyles();
}

void TkxCustomInnerShellTreeView::ToolTipOptionChanged(TObject*) {
  SetToolTips(options_->ShowToolTip());
  ApplyTipStyles();
}

void TkxCustomInnerShellTreeView::ApplyTipStyles() {
  if (!HandleAllocated()) return;
  DWORD style = DWORD(GetWindowLongPtrA(Handle(), GWL_STYLE));
  // Starts from no tips at all and then opens what is wanted. With neither option TVS_NOTOOLTIPS
  // stays, with ShowToolTip alone both bits are clear, and with info tips TVS_INFOTIP alone is
  // set.
  style = (style & ~TVS_INFOTIP) | TVS_NOTOOLTIPS;
  if (showInfoTips_ || options_->ShowToolTip()) style &= ~(TVS_INFOTIP | TVS_NOTOOLTIPS);
  if (showInfoTips_) style |= TVS_INFOTIP;
  SetWindowLongPtrA(Handle(), GWL_STYLE, LONG_PTR(style));
}

void TkxCustomInnerShellTreeView::CreateParams(TCreateParams& Params) {
  TTreeView::CreateParams(Params);
  // ApplyTipStyles does nothing without a window, so a setting made earlier enters the style here.
  if (showInfoTips_) Params.Style = (Params.Style & ~TVS_NOTOOLTIPS) | TVS_INFOTIP;
}

void TkxCustomInnerShellTreeView::CreateWnd() {
  TTreeView::CreateWnd();
  RegisterDragDrop(Handle(), this);
  SendMessageA(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(shell::SystemImageList(true)));
  // A tree still loading gets its window but no nodes, because its root and options may not be
  // final.
  if (IsTreeLoading()) return;
  if (root_->Pidl() == nullptr) root_->ValidShellFolder();
  // Resolving the root may already have built the tree through NotifyRootUpdated; SetUpNode then
  // clears it and starts again.
  SetUpNode(nullptr, false);
}

void TkxCustomInnerShellTreeView::DestroyWnd() {
  shellWatch_.Stop();
  ClearDropTarget();
  // The refresh timer ends with its window, so the folders waiting for it are forgotten.
  droppedOn_.clear();
  RevokeDragDrop(Handle());
  // Selections still posted go with the window that would have received them.
  for (PItemIdList list : pendingSelections_) PidlFree(list);
  pendingSelections_.clear();
  // The nodes are not kept for the next window, since CreateWnd reads them from the shell again.
  // The flag is raised again once the base class has finished.
  SetKeepNodesOnDestroy(false);
  TTreeView::DestroyWnd();
  SetKeepNodesOnDestroy(true);
}

void TkxCustomInnerShellTreeView::KeyDown(Word& Key, TShiftState Shift) {
  TTreeView::KeyDown(Key, Shift);
  // Tested after the base class, so a key it has set to zero does not rebuild the tree. Zeroing
  // the key marks it as used.
  if (Key == VK_F5) {
    RebuildAll();
    Key = 0;
  }
}

void TkxCustomInnerShellTreeView::CNNotify(TMessage& Message) {
  const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
  if ((header->code == TVN_BEGINDRAGA || header->code == TVN_BEGINRDRAGA) && dragDropSettings_->AllowDragObjects()) {
    const auto* tree = reinterpret_cast<const NMTREEVIEWA*>(Message.LParam);
    // BeginShellDrag works on the selection, so the node under the mouse is selected first; this
    // matters for a drag with the right button.
    if (TTreeNode* node = Items()->NodeOf(tree->itemNew.hItem)) SetSelected(node);
    Message.Result = 0;
    return BeginShellDrag();
  }
  if (header->code == TVN_GETINFOTIPA) {
    auto* tip = reinterpret_cast<NMTVGETINFOTIPA*>(Message.LParam);
    TTreeNode* node = Items()->NodeOf(tip->hItem);
    // The root has no parent item to take a tip from, so it shows none. The text goes into the
    // tree's own buffer, whose size is passed along.
    if (node != nullptr && node->Parent() != nullptr)
      if (TkxShellTreeItemProducer* parent = ProducerOf(node->Parent()))
        parent->ItemInfoTip(Handle(), node->Index(), tip->cchTextMax, tip->pszText);
    return;
  }
  TTreeView::CNNotify(Message);
}

void TkxCustomInnerShellTreeView::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case KXSM_ITEMSENUMERATED: return ItemsEnumerated(int(Message.WParam), reinterpret_cast<TTreeNode*>(Message.LParam));
    case KXSM_ITEMFETCHED: return ItemFetched(int(Message.WParam), reinterpret_cast<TTreeNode*>(Message.LParam));
    case KXSM_ITEMREMOVED: {
      auto* node = reinterpret_cast<TTreeNode*>(Message.LParam);
      // Both the node and the index are tested, and deleting the child frees its producer through
      // Delete.
      if (liveNodes_.count(node) != 0 && int(Message.WParam) < node->Count()) node->Item(int(Message.WParam))->Delete();
      return;
    }
    case KXSM_ITEMADDED: {
      auto* node = reinterpret_cast<TTreeNode*>(Message.LParam);
      // ProducerOf reads the node, so the pointer has to be found in liveNodes_ first.
      TkxShellTreeItemProducer* producer = liveNodes_.count(node) != 0 ? ProducerOf(node) : nullptr;
      if (producer == nullptr || int(Message.WParam) >= producer->Count()) return;
      producer->BeginReadItems();
      AddItemNode(node, producer->Item(int(Message.WParam)), int(Message.WParam));
      producer->EndReadItems();
      return;
    }
    case KXSM_OPTIONSCHANGED: return RebuildAll();
    case KXSM_SHOWFOLDER: return Navigate(reinterpret_cast<LPCITEMIDLIST>(Message.WParam));
    case KXSM_TAKEROOT: return TakeRoot(reinterpret_cast<TkxCustomShellRoot*>(Message.WParam));
    case KXSM_TREECHANGED:
      return ShellChanged(reinterpret_cast<const TShellChangeRecord*>(Message.WParam), LONG(Message.LParam));
    case KXSM_SELECTFOLDER: return SelectFolder(reinterpret_cast<PItemIdList>(Message.WParam));
    case KXSM_APPLYSHOWNCHANGES: return ApplyShownFolderChanges();
    case KXSM_FOLDERCHANGED: return FolderDroppedOn(reinterpret_cast<TkxShellTreeItemProducer*>(Message.WParam));
    case WM_TIMER:
      // Other timers, such as the one for ChangeDelay, go on to the base class.
      if (Message.WParam != kTreeDropRefreshTimer) break;
      return RefreshDroppedOn();
  }
  TTreeView::WndProc(Message);
}
