// A producer (TkxCustomItemProducer) enumerates one folder into a sorted list of items, guards the
// list with a many-readers lock, hands the slow lookups of the items it did not load itself to
// its view's gatherer and tells its view what happened by window messages (kx_shell_messages.h).
//
// Threads: the list is written only on the interface thread (EnumerateFolder, ClearAll); the
// gatherer's worker reads it under the read lock while it loads one item.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/shell/items/kx_shell_details.h"
#include "controls/shell/items/kx_shell_item_info.h"
#include "platform/os/system/sync.h"

class TWinControl;
class TkxShellItemsInfoGatherer;
struct InfoRequest;

class TkxCustomItemProducer : public TObject {
  PR_CLASS(TkxCustomItemProducer, TObject)

 public:
  explicit TkxCustomItemProducer(TWinControl* owner);
  ~TkxCustomItemProducer() override;
  TkxCustomItemProducer(const TkxCustomItemProducer&) = delete;
  TkxCustomItemProducer& operator=(const TkxCustomItemProducer&) = delete;

  virtual bool WantsBackgroundFetch() = 0;
  virtual bool AcceptFolder(TkxShellFolder* folder);
  // A comparison event's order of two items; false when there is none.
  virtual bool CompareByEvent(TkxShellFolder* folder1, TkxShellFolder* folder2, int& result);
  virtual DWORD EnumerationFlags() = 0;
  virtual TkxShellItemsInfoGatherer* InfoGatherer() = 0;
  virtual bool InfoTipsEnabled() = 0;
  virtual void PrepareItem(TkxShellItemInfo* item);
  virtual void UpdateHasChildren(TkxShellItemInfo* item);
  // Enumerates the folder (its absolute list copied), loading the first `prefetch` items at once.
  virtual void FillFromFolder(IShellFolder* folder, LPCITEMIDLIST list, int prefetch);
  // The folder's detail columns, `number` pixels a character (the list view's producer measures).
  virtual void BuildDetailColumns(IShellFolder* folder, int number);
  virtual void ReportItemCount(int count);
  // Called on the worker thread: may only post.
  virtual void ReportItemFetched(const InfoRequest& request) = 0;
  virtual void ReportItemRemoved(int index);
  virtual void ReportItemAdded(int index);

  void BeginReadItems() { itemsLock_.BeginRead(); }
  void EndReadItems() { itemsLock_.EndRead(); }
  bool BeginWriteItems() { return itemsLock_.BeginWrite(); }
  void EndWriteItems() { itemsLock_.EndWrite(); }

  void ClearAll();
  void QueueUnfetched();
  void QueueItem(int index, bool priority);
  void DropQueuedItems();
  // The info tip of an item into `buffer` (at most `maximum` bytes with the terminator, code page
  // 874): empty when tips are off; untouched when the folder gives none.  Reads without the lock.
  void ItemInfoTip(HWND owner, int index, int maximum, char* buffer);
  // The index of the item the folder finds equal to a relative list; -1 when none.
  int FindItemByPidl(LPCITEMIDLIST item);

  // Read under the read lock.
  int Count() const { return int(items_.size()); }
  TkxShellItemInfo* Item(int index) const { return items_[std::size_t(index)].get(); }
  const TkxShellDetails& Details() const { return details_; }
  LPCITEMIDLIST FolderPidl() const { return folderPidl_; }
  // Names the folder before it is read (a copy is kept): a tree node's producer learns its folder
  // when the node is set up.
  void SetFolderPidl(LPCITEMIDLIST list);
  IShellFolder* ShellFolder() const { return shellFolder_.get(); }
  TWinControl* Owner() const { return owner_; }

 protected:
  // A sort order of two items: negative, zero or positive.
  using ItemOrder = std::function<int(const TkxShellItemInfo*, const TkxShellItemInfo*)>;

  void EnumerateFolder(int prefetch);
  // Reads the folder again and merges it into the list, sorted by `order`: an item the folder still
  // holds keeps its place (the fresh copy replaces it), one it no longer holds is reported removed
  // and goes, and a new one AcceptFolder takes is loaded, appended (with `placeNew`, put before the
  // first item `order` places after it) and reported added at its index.  False when the folder
  // cannot be read.
  bool RefreshFromFolder(const ItemOrder& order, bool placeNew = false);
  // Folders before other items: negative, zero or positive.
  static int FoldersFirstOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2);
  // The folder's own order of two of its items (CompareIDs, column 0).
  int FolderOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2);
  // Sends a message to the owner when it has a window.
  void SendToOwner(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // A new enumerator of the folder with EnumerationFlags; nil on failure.
  TInterfacePtr<IEnumIDList> NewEnumerator();
  // The sort order of two items: the comparison event, folders first, then the folder's order.
  int ItemSortOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2);
  void SortItems();
  // Asserts the list's soundness at the end of each operation that changes it: every slot holds
  // an item, no item is held twice, and each is a complete child of the folder (a name, its
  // lists and its folder object).  The list is not checked for order: a refresh appends the new
  // items after the kept ones, and a comparison event need not be a consistent order.  Compiled
  // only where asserts are (no NDEBUG).
  void AssertItemsSound() const;
  friend struct ItemProducerTestDoor;   // tests break the list on purpose to see the check fire

  TkxShellDetails details_;
  PItemIdList folderPidl_ = nullptr;
  std::vector<std::unique_ptr<TkxShellItemInfo>> items_;
  TMultiReadExclusiveWriteSynchronizer itemsLock_;
  TWinControl* owner_;
  TInterfacePtr<IShellFolder> shellFolder_;
};
