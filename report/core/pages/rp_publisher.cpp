/*
 * Moves finished pages from a producer's engine to the attached output devices, one publish cycle
 * at a time. Publish gathers the wishes of the waiting devices in pageRequest_; GrantPageRequest
 * tries the cache first and then the OnPageRequest event, and both sources deliver through
 * ReceivePage, which stores, dispatches and announces a page. The flags tie these steps together:
 * newRequestDue_ chooses between replacing and merging a request, requestSatisfied_ lets
 * GrantPageRequest leave early, and replayingStore_ tells a cached page from a new one. Devices
 * with the same stack key share one place: the top one is attached, the others wait beneath it.
 */
#include "report/core/pages/rp_publisher.h"

#include <algorithm>
#include <cassert>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_device.h"
#include "report/core/utilities/rp_soundness.h"

PR_IMPLEMENT_CLASS(TrpPublisher)

TrpPublisher::TrpPublisher(TComponent* AOwner)
    : TrpCommunicator(AOwner), pageRequest_(std::make_unique<TrpPageRequest>()) {}

TrpPublisher::~TrpPublisher() = default;

// --- devices -----------------------------------------------------------------------------------

TrpDevice* TrpPublisher::GetDevice(Integer Index) const {
  // Positions follow attached_, so a device waiting below the top of a stack cannot be reached
  // here. An index out of range gives null.
  if (Index < 0 || Index >= GetDeviceCount()) return nullptr;
  return attached_[static_cast<std::size_t>(Index)];
}

// By address: a device being destroyed no longer answers as one.
bool TrpPublisher::IsAttached(const TrpCommunicator* Device) const {
  return std::any_of(attached_.begin(), attached_.end(),
                     [Device](TrpDevice* d) { return static_cast<TrpCommunicator*>(d) == Device; });
}

// A device below the top of a stack is missing from attached_, so the stacks must be searched too;
// otherwise it could be entered twice.
bool TrpPublisher::CanAddDevice(const TrpDevice* Device) const {
  if (IsAttached(Device)) return false;
  for (const DeviceStack& stack : stacks_)
    if (std::find(stack.Devices.begin(), stack.Devices.end(), Device) != stack.Devices.end()) return false;
  return true;
}

// The pointer leads into stacks_ and holds only until that vector grows.
TrpPublisher::DeviceStack* TrpPublisher::FindStack(const std::string& Name) {
  for (DeviceStack& stack : stacks_)
    if (SameText(stack.Name, Name)) return &stack;
  return nullptr;
}

// Leaves the new device out of attached_, because AddDevice appends it afterwards. With d1
// attached and alone in its stack, pushing d2 takes d1 out of attached_ and leaves the stack as
// d2, d1.
void TrpPublisher::PushStackedDevice(TrpDevice* Device) {
  DeviceStack* stack = FindStack(Device->StackKey());
  // A stack that has run empty stays in stacks_ and is found again here, hence the test for an
  // empty one before front() is read.
  if (stack == nullptr) stack = &stacks_.emplace_back(DeviceStack{Device->StackKey(), {}});
  if (!stack->Devices.empty()) std::erase(attached_, stack->Devices.front());
  stack->Devices.insert(stack->Devices.begin(), Device);
}

// Taking out the top attaches the next device in the stack; taking out a lower one leaves
// attached_ as it is.
void TrpPublisher::PopStackedDevice(TrpCommunicator* Device) {
  for (DeviceStack& stack : stacks_) {
    auto it = std::find_if(stack.Devices.begin(), stack.Devices.end(),
                           [Device](TrpDevice* d) { return static_cast<TrpCommunicator*>(d) == Device; });
    if (it == stack.Devices.end()) continue;
    // Must be asked before the erase, which invalidates the iterator.
    const bool wasTop = it == stack.Devices.begin();
    stack.Devices.erase(it);
    // The device moving up goes to the end of attached_, so its index and its turn in a dispatch
    // can differ from what they were.
    if (wasTop && !stack.Devices.empty()) attached_.push_back(stack.Devices.front());
    return;
  }
}

// Device->Publisher() must name this publisher before the call, as the closing check asserts. A
// null or refused device is passed over without a report to the caller.
void TrpPublisher::AddDevice(TrpDevice* Device) {
  if (Device == nullptr || !CanAddDevice(Device)) return;
  if (Device->JoinsStack()) PushStackedDevice(Device);
  attached_.push_back(Device);
  AddNotify(Device);
  AssertDevicesSound();
}

// Notify passes any sender here; one that is no device of this publisher matches nothing and
// changes nothing.
void TrpPublisher::Detach(TrpCommunicator* Device) {
  std::erase_if(attached_, [Device](TrpDevice* d) { return static_cast<TrpCommunicator*>(d) == Device; });
  PopStackedDevice(Device);
  AssertDevicesSound();
}

void TrpPublisher::AssertDevicesSound() const {
#ifndef NDEBUG
  std::vector<TrpDevice*> devices = attached_;
  for (const TrpDevice* device : attached_) assert(device->Publisher() == this);
  for (const DeviceStack& stack : stacks_) {
    for (const TrpDevice* device : stack.Devices) assert(device->Publisher() == this);
    if (!stack.Devices.empty()) assert(IsAttached(stack.Devices.front()));
    // The top is skipped because attached_ has brought it already. With d2 and d3 attached and a
    // stack of d2, d1 the list becomes d2, d3, d1; a lower device that was also attached would
    // show up twice and fail the check below.
    devices.insert(devices.end(), stack.Devices.begin() + (stack.Devices.empty() ? 0 : 1), stack.Devices.end());
  }
  assert(HoldsEachOnce(devices));
#endif
}

void TrpPublisher::RemoveDevice(TrpDevice* Device) {
  if (Device == nullptr) return;
  Detach(Device);
  RemoveNotify(Device);
}

void TrpPublisher::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCommunicator::Notify(Sender, Operation);
  if (Operation == kNotifyRemove) Detach(Sender);
}

std::string TrpPublisher::GetStatus() const {
  for (TrpDevice* device : attached_)
    if (!device->StatusText().empty()) return device->StatusText();
  return {};
}

void TrpPublisher::SetStatus(const std::string& Value) {
  for (TrpDevice* device : std::vector<TrpDevice*>(attached_)) device->SetStatus(Value);
}

// Compares the exact class name, so a descendant under another name does not count as a screen
// device.
bool TrpPublisher::OnlyScreenDevices() const {
  return std::all_of(attached_.begin(), attached_.end(),
                     [](TrpDevice* d) { return SameText(d->ClassName(), "TrpScreenDevice"); });
}

// --- dispatch ----------------------------------------------------------------------------------

template <class Action>
void TrpPublisher::Dispatch(bool OnlyAwaiting, Action&& Apply) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const std::vector<TrpDevice*> devices = attached_;
  for (TrpDevice* device : devices) {
    // Has to come before Active(): only addresses are compared, so a pointer in the copy whose
    // device is gone is never followed.
    if (!IsAttached(device)) continue;   // detached or freed by an earlier action
    // Read right before each call, since the action on one device may change the state of the
    // next.
    if (!device->Active() || (OnlyAwaiting && !device->AwaitingPages())) continue;
    Apply(device);
  }
}

void TrpPublisher::StartJobs() {
  Dispatch(false, [](TrpDevice* d) { d->StartJob(); });
}

void TrpPublisher::EndJobs() {
  // Lowered before the walk, so that a Publish started from a device's EndJob can raise it again
  // without losing it here.
  cycleRunning_ = false;
  Dispatch(false, [](TrpDevice* d) { d->EndJob(); });
  ResetPageRequest();
}

// Reaches only active devices that still wait for pages; one that has received all it wanted is
// not cancelled.
void TrpPublisher::Cancel() {
  Dispatch(true, [](TrpDevice* d) { d->CancelJob(); });
}

void TrpPublisher::ResetDeviceRequests() {
  Dispatch(false, [](TrpDevice* d) { d->ResetPageRequest(); });
}

void TrpPublisher::ResetPageRequest() {
  newRequestDue_ = true;
  pageRequest_->Clear();
}

// The event goes out last, so its listeners find the cache and the request already empty.
void TrpPublisher::Reset() {
  ClearPages();
  ResetPageRequest();
  SendEventNotify(this, kEventPublisherReset, nullptr);
}

void TrpPublisher::ClearPages() {
  // Falls together with the cache, because replaying all pages or the last page relies on it.
  lastPageSeen_ = false;
  absolutePageCount_ = 0;
  requestSatisfied_ = false;
  FreeCachedPages();
}

// --- publish cycle -----------------------------------------------------------------------------

void TrpPublisher::Publish() {
  collectingRequests_ = true;
  newRequestDue_ = true;
  servedThisCycle_.clear();
  {
    // Lowers the flag even when a device's handler throws; left raised, it would make every later
    // GrantPageRequest return at once.
    ScopeExit collected([this] { collectingRequests_ = false; });
    // The device's own event runs first, so a handler can still adjust the request before it is
    // merged.
    Dispatch(true, [this](TrpDevice* d) {
      d->OnPageRequest(d);
      AddPageRequest(d->PageRequest());
    });
  }
  cycleRunning_ = true;
  GrantPageRequest();
}

void TrpPublisher::AddPageRequest(TrpPageRequest* Request) {
  // A device asking outside any cycle starts a new merged request.
  if (!newRequestDue_ && !collectingRequests_ && !cycleRunning_) newRequestDue_ = true;
  // A new wish reopens the request, even if the last page of an earlier one has already arrived.
  requestSatisfied_ = false;
  if (newRequestDue_) {
    newRequestDue_ = false;
    pageRequest_->Assign(Request);
  } else if (pageRequest_->PageSetting() != psAll) {
    // Skipped once the merged request asks for all pages, since nothing can be added to that.
    pageRequest_->Merge(Request);
  }
}

void TrpPublisher::GrantPageRequest() {
  if (collectingRequests_ || requestSatisfied_) return;
  // Overwrites what ReceivePage set during the replay: after a list served in part, this result
  // decides that the engine is still needed.
  requestSatisfied_ = PublishCachedPages();
  if (requestSatisfied_) return;
  OnPageRequest(this, pageRequest_.get());
  SendEventNotify(this, kEventPagesNeeded, nullptr);
}

// During a replay the page number is already in servedThisCycle_, so without the replayingStore_
// test the cached page itself would be withheld from the devices. Calculation and unfinished pages
// are not matched by number.
bool TrpPublisher::ServedThisCycle(const TrpPage* Page) const {
  return !replayingStore_ && Page->Final() && !Page->Calculation() &&
         servedThisCycle_.contains(Page->AbsolutePageNo());
}

void TrpPublisher::ReceivePage(TrpPage* Page) {
  // Cached before any device is handed the page, and also when the devices are not given it again.
  CachePage(Page);
  if (!ServedThisCycle(Page)) Dispatch(true, [Page](TrpDevice* d) { d->ReceivePage(Page); });
  requestSatisfied_ = pageRequest_->IsLastRequested(Page);
  // The first last page counts until ClearPages: if it is number 12, absolutePageCount_ stays 12
  // and a request for the last page looks up 12.
  if (!lastPageSeen_ && Page->LastPage()) {
    lastPageSeen_ = true;
    absolutePageCount_ = Page->AbsolutePageNo();
  }
  SendPageEvent(this, kEventPublisherReceivedPage, Page);
}

// --- page cache --------------------------------------------------------------------------------

void TrpPublisher::FreeCachedPages() {
  // The counts must go with the pages, or old maxima would be stamped on pages cached later.
  store_.clear();
  largestPageCount_ = 0;
  groupPageCounts_.clear();
}

TrpPage* TrpPublisher::FindCachedPage(Integer PageNo) {
  auto it = std::lower_bound(store_.begin(), store_.end(), PageNo,
                             [](const CachedPage& entry, Integer no) { return entry.first < no; });
  if (it == store_.end() || it->first != PageNo) return nullptr;
  UpdateCachedPageCounts(it->second.get());
  return it->second.get();
}

// Index is a position, not a page number: with pages 3 and 5 cached, index 1 gives page 5. The
// cache keeps ownership, so the pointer ends when that page is replaced or freed.
TrpPage* TrpPublisher::GetCachedPage(Integer Index) {
  if (Index < 0 || Index >= GetCachedPageCount()) return nullptr;
  TrpPage* page = store_[static_cast<std::size_t>(Index)].second.get();
  UpdateCachedPageCounts(page);
  return page;
}

void TrpPublisher::CachePage(TrpPage* Page) {
  // The replay test also protects ownership: a replayed page is the cached object itself, and
  // storing a new copy under its number would destroy it while ReceivePage still uses it.
  if (!cachePages_ || replayingStore_ || !Page->Final() || Page->Calculation()) return;
  std::unique_ptr<TrpPage, TObjectDeleter> copy(NewObject<TrpPage>(nullptr));
  copy->Assign(Page);
  copy->SetCalculation(false);
  const Integer no = Page->AbsolutePageNo();
  auto it = std::lower_bound(store_.begin(), store_.end(), no,
                             [](const CachedPage& entry, Integer key) { return entry.first < key; });
  // A regenerated page replaces the older copy; a new number is inserted where the search stopped,
  // so page 3 goes between 2 and 5 and the binary searches keep working.
  if (it != store_.end() && it->first == no) it->second = std::move(copy);
  else store_.emplace(it, no, std::move(copy));
  largestPageCount_ = std::max(largestPageCount_, Page->AbsolutePageCount());
  const Integer group = Page->ControlGroupBreakNo();
  auto counted = std::find_if(groupPageCounts_.begin(), groupPageCounts_.end(),
                              [group](const auto& entry) { return entry.first == group; });
  if (counted == groupPageCounts_.end()) groupPageCounts_.emplace_back(group, Page->PageCount());
  else counted->second = std::max(counted->second, Page->PageCount());
}

// A cached page takes the largest counts that later pages brought; its look-ahead commands (page
// numbers) then follow without a device.
void TrpPublisher::UpdateCachedPageCounts(TrpPage* Page) {
  bool changed = false;
  // Counts only grow: page 1 cached with a count of 1 reads 3 once a page with a count of 3 has
  // been cached.
  if (Page->AbsolutePageCount() < largestPageCount_) {
    Page->SetAbsolutePageCount(largestPageCount_);
    changed = true;
  }
  const Integer group = Page->ControlGroupBreakNo();
  for (const auto& [breakNo, pageCount] : groupPageCounts_)
    if (breakNo == group && Page->PageCount() < pageCount) {
      Page->SetPageCount(pageCount);
      changed = true;
    }
  if (changed && Page->HasLookAheadCommands()) Page->RedrawLookAheadCommands(nullptr);
}

void TrpPublisher::ReplayCachedPage(TrpPage* Page) {
  // Remembered so that the engine's version of the page is held back from the devices later in the
  // cycle.
  servedThisCycle_.insert(Page->AbsolutePageNo());
  ReceivePage(Page);
}

// Returns true only when the cache met the whole request; false sends the remaining request to the
// producer.
bool TrpPublisher::PublishCachedPages() {
  if (!cachePages_) return false;
  replayingStore_ = true;
  // Covers every return below as well as an exception; a flag left raised would stop all further
  // caching.
  ScopeExit replayed([this] { replayingStore_ = false; });
  switch (pageRequest_->PageSetting()) {
    case psAll: {
      TrpPage* first = FindCachedPage(1);
      // Completeness is settled before anything is replayed: the end must have been seen and the
      // number of stored pages must match the page count, so 4 stored pages of 5 leave the whole
      // job to the engine.
      if (!lastPageSeen_ || first == nullptr || GetCachedPageCount() != first->AbsolutePageCount()) return false;
      for (Integer no = 1; no <= GetCachedPageCount(); ++no)
        if (TrpPage* page = FindCachedPage(no)) ReplayCachedPage(page);
      return true;
    }
    case psPageList: {
      // The engine is asked only for the listed pages the cache did not serve.
      TStringList missing;
      missing.Assign(pageRequest_->PageList());
      // The index moves on only past a missing page, because Delete shifts the next entry into
      // place. For a list of 2, 5, 7 with 2 and 7 cached, those two are replayed and 5 remains.
      // Text that is no number is looked up as page 0.
      for (Integer i = 0; i < missing.Count();) {
        TrpPage* page = FindCachedPage(StrToIntDef(missing.Strings(i), 0));
        if (page == nullptr) {
          ++i;
          continue;
        }
        missing.Delete(i);
        ReplayCachedPage(page);
      }
      if (missing.Count() == 0) return true;
      pageRequest_->SetPageList(&missing);
      return false;
    }
    case psSinglePage:
    case psFirstPage:
    case psLastPage: {
      const TrpPageSettingType setting = pageRequest_->PageSetting();
      // Until the last page has been seen, absolutePageCount_ is 0 and names no page to look up.
      if (setting == psLastPage && !lastPageSeen_) return false;
      const Integer no = setting == psSinglePage ? pageRequest_->PageRequested()
                         : setting == psFirstPage ? 1
                                                  : absolutePageCount_;
      TrpPage* page = FindCachedPage(no);
      if (page == nullptr) return false;
      ReplayCachedPage(page);
      return true;
    }
    // A range is left to the engine in full, even if its pages are cached.
    case psPageRange: return false;
  }
  return false;
}
