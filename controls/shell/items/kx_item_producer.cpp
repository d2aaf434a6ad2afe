/*
 * Reads a shell folder into a list of items, sorts it, keeps it in step with the folder and passes
 * unloaded items to the view's gatherer. FillFromFolder sets the folder, builds the columns,
 * enumerates and then queues; RefreshFromFolder merges a second reading into the same list;
 * ClearAll undoes it all. Queued requests name items by index, so an operation that moves items
 * has to drop them first. The gatherer is paused or emptied before the items lock is taken, never
 * the other way round.
 */
#include "controls/shell/items/kx_item_producer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>

#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/send_message.h"

namespace {

// A folder's CompareIDs answer: its low 16 bits as a signed number.
int ProducerCompareResult(HRESULT result) { return std::int16_t(std::uint32_t(result) & 0xFFFF); }

// A bottom-up merge sort that only ever reads within the list, whatever the order answers: a
// comparison event that is no consistent order still gives some order of the same items.
template <class Order>
void ProducerMergeSort(std::vector<std::unique_ptr<TkxShellItemInfo>>& items, Order order) {
  std::vector<std::unique_ptr<TkxShellItemInfo>> buffer(items.size());
  // Each pass merges neighbouring runs of `width` items into the buffer and swaps the two. With 5
  // items the widths are 1, 2 and 4, and the last pass merges items 0 to 3 with item 4. The
  // right-hand item goes first only when it is strictly less, so equal items keep their order.
  for (std::size_t width = 1; width < items.size(); width *= 2) {
    for (std::size_t left = 0; left < items.size(); left += 2 * width) {
      const std::size_t middle = std::min(left + width, items.size());
      const std::size_t right = std::min(left + 2 * width, items.size());
      std::size_t i = left, j = middle, out = left;
      while (i < middle && j < right)
        buffer[out++] = std::move(order(items[j].get(), items[i].get()) < 0 ? items[j++] : items[i++]);
      while (i < middle) buffer[out++] = std::move(items[i++]);
      while (j < right) buffer[out++] = std::move(items[j++]);
    }
    items.swap(buffer);
  }
}

// The hourglass while a folder is read (a program without screen shows none).
class ProducerHourGlass {
 public:
  ProducerHourGlass() : cursor_(Screen != nullptr ? Screen->Cursor() : crDefault) {
    if (Screen != nullptr) Screen->SetCursor(crHourGlass);
  }
  ~ProducerHourGlass() {
    if (Screen != nullptr) Screen->SetCursor(cursor_);
  }
  ProducerHourGlass(const ProducerHourGlass&) = delete;
  ProducerHourGlass& operator=(const ProducerHourGlass&) = delete;

 private:
  TCursor cursor_;
};

// The enumerator's next item (the caller frees it); nil at the end or on failure.  An enumerator
// that rejects the count is asked again for one.
PItemIdList ProducerNextItem(IEnumIDList* enumerator) {
  PItemIdList item = nullptr;
  ULONG fetched = 0;
  HRESULT result = enumerator->Next(1, &item, &fetched);
  if (result == E_INVALIDARG) result = enumerator->Next(1, &item, &fetched);
  // S_FALSE counts as the end even if an item came with it; that item is freed here, as the caller
  // sees only nil.
  if (FAILED(result) || result == S_FALSE || fetched == 0 || item == nullptr) {
    PidlFree(item);
    return nullptr;
  }
  return item;
}

}  // namespace

PR_IMPLEMENT_CLASS(TkxCustomItemProducer)

TkxCustomItemProducer::TkxCustomItemProducer(TWinControl* owner) : owner_(owner) {}

// A derived producer runs ClearAll in its own destructor: the base's cannot reach the gatherer to
// drop the requests still queued.
TkxCustomItemProducer::~TkxCustomItemProducer() {
  // The items refer to the folder's list: they go first.
  items_.clear();
  PidlFree(folderPidl_);
}

bool TkxCustomItemProducer::AcceptFolder(TkxShellFolder*) { return true; }
bool TkxCustomItemProducer::CompareByEvent(TkxShellFolder*, TkxShellFolder*, int&) { return false; }
void TkxCustomItemProducer::PrepareItem(TkxShellItemInfo*) {}
void TkxCustomItemProducer::UpdateHasChildren(TkxShellItemInfo*) {}

// SendMessage returns only after the owner has handled the message, so the view reacts while the
// producer is still inside its operation. Without a window the message is dropped, and the view
// has to read the list itself once it has one.
void TkxCustomItemProducer::SendToOwner(UINT message, WPARAM wParam, LPARAM lParam) {
  if (owner_ != nullptr && owner_->HandleAllocated()) SendMessage(owner_->Handle(), message, wParam, lParam);
}

void TkxCustomItemProducer::ReportItemCount(int count) { SendToOwner(KXSM_ITEMSENUMERATED, WPARAM(count), 0); }
void TkxCustomItemProducer::ReportItemRemoved(int index) { SendToOwner(KXSM_ITEMREMOVED, WPARAM(index), 0); }
void TkxCustomItemProducer::ReportItemAdded(int index) { SendToOwner(KXSM_ITEMADDED, WPARAM(index), 0); }

// Adds to items_ without emptying it, and frees the folder list that earlier items refer to, so a
// filled producer needs ClearAll first. The folder and its list are set before the other steps
// because BuildDetailColumns and EnumerateFolder read them.
void TkxCustomItemProducer::FillFromFolder(IShellFolder* folder, LPCITEMIDLIST list, int prefetch) {
  // Copied before the old list is freed, so the caller may pass this producer's own FolderPidl.
  PItemIdList copy = PidlClone(list);
  PidlFree(folderPidl_);
  folderPidl_ = copy;
  shellFolder_ = folder;
  BuildDetailColumns(folder, prefetch);
  EnumerateFolder(prefetch);
  // Comes last because requests carry indexes, and the sort in EnumerateFolder would move the
  // items away from them.
  if (WantsBackgroundFetch()) QueueUnfetched();
}

void TkxCustomItemProducer::SetFolderPidl(LPCITEMIDLIST list) {
  PItemIdList copy = PidlClone(list);
  PidlFree(folderPidl_);
  folderPidl_ = copy;
}

void TkxCustomItemProducer::BuildDetailColumns(IShellFolder* folder, int number) {
  // A folder with a native path is in the file system (Computer has none).
  details_.Build(number, folder, folderPidl_ != nullptr && !PidlFileSystemPath(folderPidl_).empty());
}

void TkxCustomItemProducer::ItemInfoTip(HWND owner, int index, int maximum, char* buffer) {
  if (!InfoTipsEnabled()) {
    if (maximum > 0) buffer[0] = 0;
    return;
  }
  if (index < 0 || index >= Count() || !shellFolder_ || maximum <= 0) return;
  LPCITEMIDLIST item = Item(index)->Pidl();
  TInterfacePtr<IInterface> object;
  if (FAILED(shellFolder_->GetUIObjectOf(owner, 1, &item, IID_IQueryInfo, nullptr, object))) return;
  TInterfacePtr<IQueryInfo> query = Supports<IQueryInfo>(object.get());
  char16_t* tip = nullptr;
  if (!query || FAILED(query->GetInfoTip(0, &tip)) || tip == nullptr) return;
  // One byte is held back for the terminator: a buffer of 80 takes at most 79 bytes of tip, and a
  // buffer of 1 just the terminator.
  const std::size_t written = Utf16ToCp874(tip, buffer, std::size_t(maximum - 1));
  buffer[written] = 0;
  // The folder's handler allocated the tip with the shell's allocator, so it has to go back to the
  // same one.
  ShellAllocator()->Free(tip);
}

TInterfacePtr<IEnumIDList> TkxCustomItemProducer::NewEnumerator() {
  TInterfacePtr<IEnumIDList> enumerator;
  const HWND parentWindow = owner_ != nullptr ? owner_->ParentWindow() : nullptr;
  if (!shellFolder_ || FAILED(shellFolder_->EnumObjects(parentWindow, EnumerationFlags(), enumerator))) return nullptr;
  return enumerator;
}

void TkxCustomItemProducer::EnumerateFolder(int prefetch) {
  const TInterfacePtr<IEnumIDList> enumerator = NewEnumerator();
  if (!enumerator) return;
  const ProducerHourGlass hourGlass;
  {
    BeginWriteItems();
    const ScopeExit endWrite([&] { EndWriteItems(); });
    int loaded = 0;
    while (PItemIdList item = ProducerNextItem(enumerator.get())) {
      const ScopeExit freeItem([&] { PidlFree(item); });
      auto info = std::make_unique<TkxShellItemInfo>(shellFolder_.get(), item, folderPidl_);
      // Items without a name are left out, since AssertItemsSound demands one; the rest are put to
      // AcceptFolder.
      if (info->Name().empty() || !AcceptFolder(info->Folder())) continue;
      // Counts accepted items in the order the folder gives them, before the sort. With a prefetch
      // of 2 and the first item refused, the second and third are loaded here, wherever they end
      // up in the list.
      if (loaded < prefetch) {
        info->LoadInfo(shellFolder_.get(), folderPidl_);
        ++loaded;
      } else {
        PrepareItem(info.get());
      }
      items_.push_back(std::move(info));
    }
  }
  SortItems();
  AssertItemsSound();
  ReportItemCount(Count());
}

// The whole merge runs under the write lock, so the worker never reads a list half merged; the
// requests queued by index are dropped first, as the indexes move.
bool TkxCustomItemProducer::RefreshFromFolder(const ItemOrder& order, bool placeNew) {
  // Opened before anything is changed, so a folder that cannot be read leaves both the list and
  // the queue as they were.
  const TInterfacePtr<IEnumIDList> enumerator = NewEnumerator();
  if (!enumerator) return false;
  // Must come before the write lock. Dropping requests waits for the worker to finish its item,
  // and the worker needs the read lock for that; with the write lock already held, each would wait
  // for the other.
  DropQueuedItems();
  const ProducerHourGlass hourGlass;
  BeginWriteItems();
  const ScopeExit endWrite([&] { EndWriteItems(); });
  std::vector<std::unique_ptr<TkxShellItemInfo>> fresh;
  while (PItemIdList item = ProducerNextItem(enumerator.get())) {
    const ScopeExit freeItem([&] { PidlFree(item); });
    auto info = std::make_unique<TkxShellItemInfo>(shellFolder_.get(), item, folderPidl_);
    // AcceptFolder is not asked yet: it decides only about new items, further down, so an item
    // already in the list stays even if it would now be refused.
    if (!info->Name().empty()) fresh.push_back(std::move(info));
  }
  ProducerMergeSort(fresh, order);
  // The index moves on only after a match, because an erase brings the next item to the same
  // place. With a, b, c in the list and c, a, d read afresh, a stays at 0, b is reported removed
  // at 1, c is then matched at 1, and d is left over as new.
  for (std::size_t i = 0; i < items_.size();) {
    const auto same = std::find_if(fresh.begin(), fresh.end(), [&](const std::unique_ptr<TkxShellItemInfo>& item) {
      return FolderOrder(items_[i].get(), item.get()) == 0;
    });
    if (same != fresh.end()) {
      // The fresh copy has not been through LoadInfo, and the old requests are gone. Nothing here
      // queues it again; that is left to the caller.
      items_[i++] = std::move(*same);
      fresh.erase(same);
      continue;
    }
    // Reported before the erase, so the index still names the departing item while the view
    // handles the message.
    ReportItemRemoved(int(i));
    items_.erase(items_.begin() + std::ptrdiff_t(i));
  }
  for (std::unique_ptr<TkxShellItemInfo>& item : fresh) {
    if (!AcceptFolder(item->Folder())) continue;
    item->LoadInfo(shellFolder_.get(), folderPidl_);
    // Without placeNew the new items are appended in the order `fresh` was sorted into. With it, a
    // new item goes behind its equals: among keys 1, 3, 3, 5 a new 3 lands at index 3.
    const auto place = !placeNew ? items_.end() : std::find_if(items_.begin(), items_.end(), [&](const auto& kept) {
      return order(kept.get(), item.get()) > 0;
    });
    // Taken before the insert, which may move the vector's storage and make `place` invalid.
    const int index = int(place - items_.begin());
    items_.insert(place, std::move(item));
    ReportItemAdded(index);
  }
  AssertItemsSound();
  return true;
}

// An answer from the comparison event is final, even zero: the two items then count as equal, and
// neither the folders-first rule nor the folder is asked.
int TkxCustomItemProducer::ItemSortOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2) {
  int result = 0;
  if (CompareByEvent(item1->Folder(), item2->Folder(), result)) return result;
  result = FoldersFirstOrder(item1, item2);
  return result != 0 ? result : FolderOrder(item1, item2);
}

int TkxCustomItemProducer::FoldersFirstOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2) {
  // A folder against a file gives 0 - 1 = -1, so the folder goes first; two of a kind give 0.
  return int(item2->Fields().IsFolder) - int(item1->Fields().IsFolder);
}

int TkxCustomItemProducer::FolderOrder(const TkxShellItemInfo* item1, const TkxShellItemInfo* item2) {
  return ProducerCompareResult(shellFolder_->CompareIDs(0, item1->Pidl(), item2->Pidl()));
}

void TkxCustomItemProducer::SortItems() {
  ProducerMergeSort(items_, [this](const TkxShellItemInfo* a, const TkxShellItemInfo* b) { return ItemSortOrder(a, b); });
}

void TkxCustomItemProducer::AssertItemsSound() const {
#ifndef NDEBUG
  std::unordered_set<const TkxShellItemInfo*> held;
  for (const std::unique_ptr<TkxShellItemInfo>& item : items_) {
    assert(item != nullptr);
    const bool heldOnce = held.insert(item.get()).second;
    assert(heldOnce);
    assert(!item->Name().empty() && item->Pidl() != nullptr && item->FullPidl() != nullptr);
    assert(item->Folder() != nullptr);
  }
#endif
}

void TkxCustomItemProducer::ClearAll() {
  // Before the write lock, for the same reason as in RefreshFromFolder: the worker may need the
  // read lock to finish its item.
  DropQueuedItems();
  {
    BeginWriteItems();
    const ScopeExit endWrite([&] { EndWriteItems(); });
    items_.clear();
    AssertItemsSound();
  }
  // The folder and its list go after the items, which refer to that list.
  shellFolder_ = {};
  PidlFree(folderPidl_);
  folderPidl_ = nullptr;
}

void TkxCustomItemProducer::QueueUnfetched() {
  TkxShellItemsInfoGatherer* gatherer = InfoGatherer();
  if (gatherer == nullptr) return;
  // Holding one pause over the whole loop makes the pauses inside AddRequest mere counts, so the
  // worker is stopped once and not once an item. It also comes before the read lock, and the scope
  // exits undo the two in reverse.
  gatherer->Pause();
  const ScopeExit resume([&] { gatherer->Resume(); });
  BeginReadItems();
  const ScopeExit endRead([&] { EndReadItems(); });
  for (int i = 0; i < Count(); ++i)
    if (!Item(i)->Fetched()) gatherer->AddRequest(this, i, false);
}

void TkxCustomItemProducer::QueueItem(int index, bool priority) {
  if (TkxShellItemsInfoGatherer* gatherer = InfoGatherer()) gatherer->AddRequest(this, index, priority);
}

void TkxCustomItemProducer::DropQueuedItems() {
  if (TkxShellItemsInfoGatherer* gatherer = InfoGatherer()) gatherer->RemoveRequests(this);
}

// Asks the folder to compare and does not match bytes, so two lists that differ in content but
// name the same item to the folder are still found equal. A producer without a folder finds
// nothing.
int TkxCustomItemProducer::FindItemByPidl(LPCITEMIDLIST item) {
  if (!shellFolder_) return -1;
  BeginReadItems();
  const ScopeExit endRead([&] { EndReadItems(); });
  for (int i = 0; i < Count(); ++i)
    if (ProducerCompareResult(shellFolder_->CompareIDs(0, Item(i)->Pidl(), item)) == 0) return i;
  return -1;
}
