/*
 * Shows the contents of one shell folder in a virtual list view. The root names the folder, the
 * producer reads and keeps its items, and the list holds just a row count and asks the producer
 * for each row as it is shown. Navigation changes the root, whose update refreshes the rows and
 * the change watch, and is then passed on to a linked tree or combo box. Code that touches
 * producer items mostly does so between BeginReadItems and EndReadItems, because items are also
 * loaded on a worker thread.
 */
#include "controls/shell/list/kx_shell_list_view.h"

#include <algorithm>
#include <vector>

#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_controls.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/shims/ole/drag_drop_registry.h"
#include "platform/shims/shell/shell_execute.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxShellListRoot)
PR_IMPLEMENT_CLASS(TkxShellListViewProducer)
PR_IMPLEMENT_CLASS(TkxCustomInnerShellListView)

namespace {

// Set while a list shows a folder a linked control chose, so that it sends nothing back.
bool LinkSyncActive = false;

// Items loaded at once when a folder is read; the worker loads the rest.
constexpr int kListPrefetch = 10;

}  // namespace

// --- TkxShellListRoot ---

TkxShellListRoot::TkxShellListRoot(TkxCustomInnerShellListView* list) : TkxCustomShellRoot(list, nullptr), list_(list) {}

void TkxShellListRoot::NotifyRootUpdated() {
  TkxCustomShellRoot::NotifyRootUpdated();
  // The rows are refreshed before the event, so its handler already sees the new folder's
  // contents.
  list_->RefreshList();
  if (list_->OnRootChanged) list_->OnRootChanged();
}

// --- TkxShellListViewProducer ---

TkxShellListViewProducer::TkxShellListViewProducer(TkxCustomInnerShellListView* list)
    : TkxCustomItemProducer(list), list_(list) {}

// Clears here, while this class's overrides and list_ can still be reached; in the base destructor
// the overrides no longer apply.
TkxShellListViewProducer::~TkxShellListViewProducer() { ClearAll(); }

bool TkxShellListViewProducer::AcceptFolder(TkxShellFolder* folder) {
  bool canAdd = true;
  if (list_->OnAddFolder) list_->OnAddFolder(list_, folder, canAdd);
  return canAdd;
}

bool TkxShellListViewProducer::CompareByEvent(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result) {
  // DoCompare is virtual, so a list inside a container answers with the container's event here.
  return list_->DoCompare(folder1, folder2, result);
}

DWORD TkxShellListViewProducer::EnumerationFlags() { return list_->Options()->EnumFlags(); }
TkxShellItemsInfoGatherer* TkxShellListViewProducer::InfoGatherer() { return list_->Gatherer(); }
bool TkxShellListViewProducer::InfoTipsEnabled() { return list_->Options()->ShowToolTip(); }

void TkxShellListViewProducer::BuildDetailColumns(IShellFolder* folder, int) {
  const int charWidth = list_->HandleAllocated() ? int(list_->Send(LVM_GETSTRINGWIDTHA, 0, LPARAM("X"))) : 0;
  // The width of one character is measured in the list's own font. Without a window there is
  // nothing to measure, and 1 is passed so that the base never gets a zero width.
  TkxCustomItemProducer::BuildDetailColumns(folder, std::max(charWidth, 1));
  list_->RebuildColumns();
}

// On the worker: only a priority request (a row shown before its item was loaded) is redrawn.
void TkxShellListViewProducer::ReportItemFetched(const InfoRequest& request) {
  if (request.Priority != 0 && request.ItemIndex < Count() && list_->HandleAllocated())
    PostMessageA(list_->Handle(), KXSM_ITEMFETCHED, WPARAM(request.ItemIndex), 0);
}

// --- TkxCustomInnerShellListView ---

TkxCustomInnerShellListView::TkxCustomInnerShellListView(TComponent* AOwner)
    : TCustomListView(AOwner),
      root_(new TkxShellListRoot(this)),
      options_(new TkxShellListViewOptions(this)),
      gatherer_(new TkxShellItemsInfoGatherer(this)),
      producer_(new TkxShellListViewProducer(this)),
      dragDropSettings_(new TkxDragDropSettings) {
  root_->OnChange = [this](TObject*) { RootChanged(); };
  SetDragMode(dmManual);
  SetHideSelection(false);
}

TkxCustomInnerShellListView::~TkxCustomInnerShellListView() {
  // The registration holds this object, which is gone before the class library frees the window.
  if (HandleAllocated()) RevokeDragDrop(Handle());
  ClearDropTarget();
  shellWatch_.Stop();
  // In this order: the producer drops its requests from the gatherer before it goes.
  dragDropSettings_.reset();
  producer_.reset();
  gatherer_.reset();
  options_.reset();
  root_.reset();
}

bool TkxCustomInnerShellListView::ParentLoading() const {
  return Parent() != nullptr && Parent()->ComponentState().Contains(csLoading);
}

void TkxCustomInnerShellListView::RefreshList() {
  producer_->ClearAll();
  // Without a window the old items are dropped but nothing is read; CreateWnd refreshes again once
  // the window exists.
  if (!HandleAllocated()) return;
  if (root_->IsValid()) {
    producer_->FillFromFolder(root_->ShellFolder(), root_->Pidl(), kListPrefetch);
  }
  // A folder that cannot be read reports no count: the list is emptied here, not left with the
  // rows of the folder shown before.
  if (Items()->Count() != producer_->Count()) ItemsEnumerated(producer_->Count());
  // Comes after the filling, because the watch is set on the folder the producer now holds.
  WatchFolder();
  Invalidate();
}

void TkxCustomInnerShellListView::WatchFolder() {
  // A null list ends the watch, which is how turning TrackShellChanges off takes effect. When the
  // folder is the same as before, the existing registration stays.
  shellWatch_.Watch(HandleAllocated() ? Handle() : nullptr,
                    options_->TrackShellChanges ? producer_->FolderPidl() : nullptr, false, KXSM_FOLDERCHANGED);
}

// Moves the list to another folder; the folder already shown is ignored, as is a null list.
// BeforeNavigation fires while the old folder is still the root, and AfterNavigation once the new
// one is set and the linked controls have been told.
void TkxCustomInnerShellListView::Navigate(LPCITEMIDLIST list) {
  if (list == nullptr || (producer_->FolderPidl() != nullptr && PidlSame(list, producer_->FolderPidl()))) return;
  Items()->BeginUpdate();
  // Ends the update also when a handler or the new root raises; otherwise the list would stay
  // frozen.
  const ScopeExit endUpdate([this] { Items()->EndUpdate(); });
  if (BeforeNavigation) {
    BeforeNavigation(this, list, PidlDisplayText(list, true));
  }
  PItemIdList copy = PidlClone(list);   // the list may be the producer's own, which the refresh frees
  root_->AssignPidl(copy);
  PidlFree(copy);
  PassFolderToLinked();
  if (AfterNavigation) AfterNavigation(this, root_->Pidl(), root_->ParsingName());
}

void TkxCustomInnerShellListView::PassFolderToLinked() {
  // A folder that came from a linked control is not sent back, or the two controls would keep
  // answering each other.
  if (LinkSyncActive || (TreeViewControl == nullptr && ComboBoxControl == nullptr)) return;
  // A copy is sent because a linked control may change this root while it handles the message.
  // SendMessage returns once the message is handled, so the copy can be freed right after the
  // loop.
  PItemIdList copy = PidlClone(root_->Pidl());
  for (TWinControl* linked : {TreeViewControl, ComboBoxControl})
    if (linked != nullptr && linked->Parent() != nullptr) SendMessageA(linked->Handle(), KXSM_SHOWFOLDER, WPARAM(copy), 0);
  PidlFree(copy);
}

void TkxCustomInnerShellListView::ShowFolder(LPCITEMIDLIST list) {
  const ScopedValue<bool> syncing(LinkSyncActive, true);
  // A list that is not a folder, or is the root already, changes nothing. The flag is shared by
  // all lists of the program and gets its former value back at the end.
  if (list != nullptr && PidlIsFolder(list) && (root_->Pidl() == nullptr || !PidlSame(list, root_->Pidl())))
    root_->AssignPidl(list);
}

void TkxCustomInnerShellListView::RootChanged() {
  if (ParentLoading()) return;
  for (TWinControl* linked : {TreeViewControl, ComboBoxControl})
    if (linked != nullptr && linked->HandleAllocated())
      SendMessageA(linked->Handle(), KXSM_TAKEROOT, WPARAM(root_.get()), 0);
}

void TkxCustomInnerShellListView::TakeRoot(TkxCustomShellRoot* root) {
  if (!ParentLoading()) root_->AssignLinked(root);
}

// Passing -1 starts at the first row, and -1 comes back after the last. With rows 2 and 5
// selected, calls with -1, 2 and 5 give 2, 5 and -1.
int TkxCustomInnerShellListView::NextSelected(int after) const {
  return HandleAllocated() ? int(Send(LVM_GETNEXTITEM, WPARAM(after), LVNI_SELECTED)) : -1;
}

void TkxCustomInnerShellListView::RefreshKeepingSelection() {
  PItemIdList remembered = nullptr;
  // Only a single selection is remembered; with MultiSelect on, the refresh leaves nothing
  // selected.
  const int selected = MultiSelect() ? -1 : NextSelected(-1);
  if (selected >= 0) {
    producer_->BeginReadItems();
    if (selected < producer_->Count()) remembered = PidlClone(producer_->Item(selected)->Pidl());
    producer_->EndReadItems();
  }
  RefreshList();
  if (remembered == nullptr) return;
  // Looked up by item and not by row, since the refresh can move it: when a file sorted before row
  // 4 appears, the item is found again at row 5. An item that has gone stays unselected.
  const int index = producer_->FindItemByPidl(remembered);
  PidlFree(remembered);
  if (index >= 0 && index < Items()->Count()) SetSelected(Items()->Item(index));
}

void TkxCustomInnerShellListView::RebuildColumns() {
  // Other view styles show no columns. The columns follow the order of the details, and
  // OwnerDataFetch adds the sub-items in that same order, so the two must stay in step.
  if (ViewStyle() != vsReport) return;
  Columns()->BeginUpdate();
  const ScopeExit endUpdate([this] { Columns()->EndUpdate(); });
  Columns()->Clear();
  const TkxShellDetails& details = producer_->Details();
  for (int i = 0; i < details.Count(); ++i) {
    TListColumn* column = Columns()->Add();
    column->Caption = details.Items(i).Caption;
    column->Alignment = details.Items(i).Alignment;
    column->Width = details.Items(i).Width;
  }
}

// The caller must have checked the index and must hold the read lock, as EnterSelected does.
void TkxCustomInnerShellListView::ExecuteItem(int index) {
  // Items keep lists relative to their folder, while the shell needs the full list from the
  // desktop down.
  PItemIdList full = PidlJoin(producer_->FolderPidl(), producer_->Item(index)->Pidl());
  SHELLEXECUTEINFOA info{};
  info.cbSize = 60;
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.hwnd = HandleAllocated() ? Handle() : nullptr;
  info.lpIDList = full;
  info.nShow = SW_SHOW;
  ShellExecuteExA(&info);
  PidlFree(full);
}

bool TkxCustomInnerShellListView::DoCompare(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result) {
  if (!OnCompare) return false;
  OnCompare(this, folder1, folder2, result);
  return true;
}

// --- item display ---

bool TkxCustomInnerShellListView::OwnerDataFetch(TListItem* Item) {
  producer_->BeginReadItems();
  {
    // The inner block ends the read before the base class is called, so handlers run by the base
    // do not run under this read lock.
    const ScopeExit endRead([this] { producer_->EndReadItems(); });
    const int index = Item->Index();
    // The control can ask for a row the producer no longer has, because its row count is updated
    // separately.
    if (index >= producer_->Count()) return false;
    TkxShellItemInfo* item = producer_->Item(index);
    item->LoadInfo(producer_->ShellFolder(), producer_->FolderPidl());
    const TkxShellItemFields fields = item->Fields();
    Item->Caption = Utf16ToCp874(item->Name());
    Item->ImageIndex = fields.IconIndex;
    if (ViewStyle() == vsReport) {
      // The columns' texts are loaded the first time a row is shown in report style and are reused
      // after that.
      if (item->Details()->Count() == 0)
        item->LoadDetails(HandleAllocated() ? Handle() : nullptr, producer_->ShellFolder(), producer_->Details());
      for (int i = 0; i < item->Details()->Count(); ++i) Item->SubItems()->Add(item->Details()->Strings(i));
    }
    Item->Cut = fields.IsHidden;
    // Another thread is loading it: shown with what it has, and redrawn once loaded.
    if (!item->Fetched()) producer_->QueueItem(index, true);
  }
  return TCustomListView::OwnerDataFetch(Item);
}

void TkxCustomInnerShellListView::AddOverlay(NMLVDISPINFOA& Info) {
  LVITEMA& record = Info.item;
  // Only the icon of the main column carries an overlay; requests for text or sub-items are left
  // as the base class answered them.
  if ((record.mask & LVIF_IMAGE) == 0 || record.iSubItem != 0) return;
  producer_->BeginReadItems();
  const ScopeExit endRead([this] { producer_->EndReadItems(); });
  if (record.iItem < 0 || record.iItem >= producer_->Count()) return;
  TkxShellItemInfo* item = producer_->Item(record.iItem);
  item->LoadInfo(producer_->ShellFolder(), producer_->FolderPidl());
  // The list view takes a one-based overlay number in bits 8 to 11 of the state. OverlayIndex 0
  // gives 0x100 and 1 gives 0x200, while -1 gives 0, which means no overlay.
  record.state |= UINT(item->Fields().OverlayIndex() + 1) << 8;
  record.stateMask |= LVIS_OVERLAYMASK;
  // Without this flag the list view would not read the state filled in here.
  record.mask |= LVIF_STATE;
}

void TkxCustomInnerShellListView::CNNotify(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  switch (header->code) {
    case LVN_GETDISPINFOA:
      // The base class fills in the row first, and the overlay is then added to the finished
      // record.
      TCustomListView::CNNotify(Message);
      return AddOverlay(*reinterpret_cast<NMLVDISPINFOA*>(header));
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG:
      // When dragging objects out is not allowed, the notice goes on to the base class like any
      // other.
      if (!dragDropSettings_->AllowDragObjects()) break;
      Message.Result = 0;
      return BeginShellDrag();
    case LVN_GETINFOTIPA: {
      auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(header);
      producer_->ItemInfoTip(Handle(), tip->iItem, tip->cchTextMax, tip->pszText);
      Message.Result = 0;
      return;
    }
  }
  TCustomListView::CNNotify(Message);
}

void TkxCustomInnerShellListView::ItemsEnumerated(int count) {
  Items()->SetCount(count);
  if (!HandleAllocated()) return;
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Item -1 addresses every row, and a zero state under this mask clears selection and focus. A
  // virtual list remembers these by row number, so they would otherwise land on unrelated items of
  // the new folder.
  Send(LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&none));
}

// A redraw posted by the worker may arrive after the list was cleared or refilled shorter.
void TkxCustomInnerShellListView::ItemFetched(int index) {
  if (index >= 0 && index < Items()->Count()) Send(LVM_REDRAWITEMS, WPARAM(index), LPARAM(index));
}

// --- the user ---

void TkxCustomInnerShellListView::EnterSelected() {
  // With several rows selected, only the first one is opened.
  const int index = NextSelected(-1);
  if (!options_->AutoNavigate || index < 0) return;
  PItemIdList folder = nullptr;
  producer_->BeginReadItems();
  {
    const ScopeExit endRead([this] { producer_->EndReadItems(); });
    if (index >= producer_->Count()) return;
    // A file is run while the read lock is held; a folder leaves the block first with its own
    // joined list.
    if (!producer_->Item(index)->Fields().IsFolder) return ExecuteItem(index);
    folder = PidlJoin(producer_->FolderPidl(), producer_->Item(index)->Pidl());
  }
  // Entered after the read lock is gone: the navigation reads the folder again.
  Navigate(folder);
  PidlFree(folder);
}

void TkxCustomInnerShellListView::DblClick() {
  TCustomListView::DblClick();
  EnterSelected();
}

void TkxCustomInnerShellListView::KeyDown(Word& Key, TShiftState Shift) {
  // The base class goes first and gets Key by reference, so a handler that sets it to 0 stops the
  // actions below.
  TCustomListView::KeyDown(Key, Shift);
  // While a name is being edited, Backspace and Return belong to the editor.
  if (IsEditing()) return;
  switch (Key) {
    case VK_BACK:
      if (options_->AutoNavigate && producer_->FolderPidl() != nullptr) {
        // Navigate gets a list of its own, which this method frees afterwards.
        PItemIdList parent = PidlCloneParent(producer_->FolderPidl());
        Navigate(parent);
        PidlFree(parent);
      }
      break;
    case VK_RETURN: EnterSelected(); break;
    case VK_F5: RefreshKeepingSelection(); break;
  }
}

// The menu works on copies of the selected items and its own reference to the folder: a change
// notice handled while it is open refreshes the list (the read lock held here is promoted to the
// write lock on this thread) and frees the producer's items, never the menu's.
void TkxCustomInnerShellListView::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (!options_->ContextMenus || NextSelected(-1) < 0) return TCustomListView::DoContextPopup(MousePos, Handled);
  Handled = true;
  producer_->BeginReadItems();
  const ScopeExit endRead([this] { producer_->EndReadItems(); });
  TInterfacePtr<IShellFolder> folder = producer_->ShellFolder();
  TList items;
  // The count is checked as well as the selection, since the control may still have a row selected
  // that the producer no longer holds.
  for (int index = NextSelected(-1); index >= 0 && index < producer_->Count(); index = NextSelected(index))
    items.Add(PidlClone(producer_->Item(index)->Pidl()));
  const ScopeExit freeItems([&items] {
    for (int i = 0; i < items.Count(); ++i) PidlFree(static_cast<LPCITEMIDLIST>(items.Items(i)));
  });
  // A menu opened from the keyboard comes with a negative position and is shown at the list's top
  // left corner.
  const TPoint screen = MousePos.X >= 0 ? ClientToScreen(MousePos) : ClientToScreen(TPoint{0, 0});
  ShellContextMenuShow(Handle(), folder.get(), &items, screen);
}

bool TkxCustomInnerShellListView::CanEdit(TListItem* Item) {
  if (Item == nullptr) return true;
  producer_->BeginReadItems();
  const bool canRename = Item->Index() < producer_->Count() && producer_->Item(Item->Index())->Fields().CanRename;
  producer_->EndReadItems();
  // The folder's answer comes first; the base class is asked only about an item that can be
  // renamed.
  return canRename && TCustomListView::CanEdit(Item);
}

// A rename the folder refuses leaves the item as it was: the row shows its old name again.
void TkxCustomInnerShellListView::Edit(const LVITEMA& Item) {
  TCustomListView::Edit(Item);
  // A null text means the edit was cancelled, so the folder is not asked to rename anything.
  if (Item.pszText == nullptr || Item.iItem < 0 || Item.iItem >= producer_->Count()) return;
  TkxShellItemInfo* item = producer_->Item(Item.iItem);
  const std::u16string wide = Cp874ToUtf16(Item.pszText);
  LPITEMIDLIST renamed = nullptr;
  const HRESULT result = producer_->ShellFolder()->SetNameOf(Handle(), item->Pidl(), wide.c_str(),
                                                              SHGDN_INFOLDER | SHGDN_FORPARSING, &renamed);
  // The folder may give the renamed item a new list, and the item must take it over because the
  // old one no longer names the file. The returned list is freed here, so ReplacePidl must not
  // keep the pointer itself.
  if (SUCCEEDED(result) && renamed != nullptr)
    item->ReplacePidl(producer_->ShellFolder(), producer_->FolderPidl(), renamed);
  PidlFree(renamed);
  Send(LVM_REDRAWITEMS, WPARAM(Item.iItem), LPARAM(Item.iItem));
}

void TkxCustomInnerShellListView::ShellChanged(const TShellChangeRecord* record, LONG event) {
  // A notice that arrives while the refresh is running starts no second refresh inside the first,
  // but its event still fires.
  if (!inShellChange_) {
    const ScopedValue<bool> changing(inShellChange_, true);
    RefreshList();
  }
  if (OnShellChange)
    OnShellChange(this, event, record != nullptr ? record->pidl1 : nullptr, record != nullptr ? record->pidl2 : nullptr);
}

// --- drag and drop ---

void TkxCustomInnerShellListView::BeginShellDrag() {
  if (NextSelected(-1) < 0) return;
  TList items;
  producer_->BeginReadItems();
  TInterfacePtr<IShellFolder> folder = producer_->ShellFolder();
  for (int index = NextSelected(-1); index >= 0 && index < producer_->Count(); index = NextSelected(index))
    items.Add(PidlClone(producer_->Item(index)->Pidl()));
  // The lock is released before the drag starts, since a drag lasts as long as the user holds the
  // button. It works on copies of the items and its own reference to the folder.
  producer_->EndReadItems();
  const ScopeExit freeItems([&items] {
    for (int i = 0; i < items.Count(); ++i) PidlFree(static_cast<LPCITEMIDLIST>(items.Items(i)));
  });
  ShellDragItems(this, folder.get(), &items, *dragDropSettings_);
}

// Finds the drop target under the pointer and returns true when it had to choose again, false when
// the former target still holds. A dropTargetIndex_ of -1 together with a target means the shown
// folder itself, used when the pointer is over no item.
bool TkxCustomInnerShellListView::UpdateDropTarget(TPoint screen) {
  const TPoint local = ScreenToClient(screen);
  LVHITTESTINFO hit{local, 0, -1, 0};
  const int index = HandleAllocated() ? int(Send(LVM_HITTEST, 0, LPARAM(&hit))) : -1;
  if (index < 0) {
    if (dropTargetIndex_ == -1 && currentDropTarget_) return false;
    ClearDropTarget();
    TInterfacePtr<IInterface> object;
    if (producer_->ShellFolder() != nullptr &&
        SUCCEEDED(producer_->ShellFolder()->CreateViewObject(Handle(), IID_IDropTarget, object)))
      currentDropTarget_ = Supports<IDropTarget>(object.get());
    return true;
  }
  if (index == dropTargetIndex_) return false;
  ClearDropTarget();
  producer_->BeginReadItems();
  // Copied under the lock so that the folder can be asked for its target after the lock is
  // released.
  PItemIdList item = index < producer_->Count() ? PidlClone(producer_->Item(index)->Pidl()) : nullptr;
  producer_->EndReadItems();
  TInterfacePtr<IInterface> object;
  LPCITEMIDLIST items[1] = {item};
  if (item != nullptr && SUCCEEDED(producer_->ShellFolder()->GetUIObjectOf(Handle(), 1, items, IID_IDropTarget,
                                                                             nullptr, object))) {
    currentDropTarget_ = Supports<IDropTarget>(object.get());
    if (currentDropTarget_) {
      // The index is recorded and the row highlighted only when the item accepts drops. An item
      // without a target leaves -1 and no target, so the next move over it asks again.
      dropTargetIndex_ = index;
      LVITEMA state{};
      state.state = state.stateMask = LVIS_DROPHILITED;
      Send(LVM_SETITEMSTATE, WPARAM(index), LPARAM(&state));
    }
  }
  PidlFree(item);
  return true;
}

void TkxCustomInnerShellListView::ClearDropTarget() {
  // The target is told that the drag has left before its reference is dropped, so that it can end
  // whatever feedback it shows.
  if (currentDropTarget_) currentDropTarget_->DragLeave();
  currentDropTarget_ = nullptr;
  if (dropTargetIndex_ >= 0 && HandleAllocated()) {
    LVITEMA state{};
    state.stateMask = LVIS_DROPHILITED;
    Send(LVM_SETITEMSTATE, WPARAM(dropTargetIndex_), LPARAM(&state));
  }
  dropTargetIndex_ = -1;
}

HRESULT TkxCustomInnerShellListView::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  // The target is looked up once more at the drop point, which may differ from that of the last
  // move; DropOnTarget is told whether it changed.
  const bool changed = UpdateDropTarget(TPoint{point.x, point.y});
  const HRESULT result = DropOnTarget(data, keys, point, effect, changed);
  ReleaseDraggedObject();
  ClearDropTarget();
  return result;
}

// --- window ---

void TkxCustomInnerShellListView::CreateWnd() {
  TCustomListView::CreateWnd();
  // The drop registration and the image lists belong to the window, so they are set again each
  // time a window is made.
  RegisterDragDrop(Handle(), this);
  Send(LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(shell::SystemImageList(true)));
  Send(LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(shell::SystemImageList(false)));
  if (root_->Pidl() != nullptr) RefreshList();
  else root_->ValidShellFolder();
}

void TkxCustomInnerShellListView::DestroyWnd() {
  // These steps come before the base call because they need the live window. Stopping the watch
  // also matters for the next window: Watch does not compare windows and would take the same
  // folder as already watched.
  shellWatch_.Stop();
  ClearDropTarget();
  RevokeDragDrop(Handle());
  Columns()->Clear();
  TCustomListView::DestroyWnd();
}

// The list's private messages are answered here and do not reach the base class. Some come from
// the worker or from linked controls, so each one carries what it needs in its parameters.
void TkxCustomInnerShellListView::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case KXSM_ITEMSENUMERATED: return ItemsEnumerated(int(Message.WParam));
    case KXSM_ITEMFETCHED: return ItemFetched(int(Message.WParam));
    case KXSM_OPTIONSCHANGED:
      // While the component is still loading, option changes do not refresh the list, which avoids
      // a new read of the folder for each one.
      if (!ComponentState().Contains(csLoading)) RefreshList();
      return;
    case KXSM_FOLDERCHANGED:
      return ShellChanged(reinterpret_cast<const TShellChangeRecord*>(Message.WParam), LONG(Message.LParam));
    case KXSM_TAKEROOT: return TakeRoot(reinterpret_cast<TkxCustomShellRoot*>(Message.WParam));
  }
  TCustomListView::WndProc(Message);
}
