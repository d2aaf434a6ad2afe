// TrpPublisher: one per producer; it carries generated pages to the attached devices.
//
// A publish cycle collects the page requests of the waiting devices into one merged request,
// serves it from the page cache when it can and otherwise asks the producer (OnPageRequest) to
// generate, and hands every page to each active device that still waits for pages.
//
// Dispatch: the walk over the devices holds a lock the same thread may take again (a device's
// EndJob may ask for its next copy, which dispatches again).  It walks the devices attached when
// the action began; a device that leaves meanwhile (detached or freed) is not called.
//
// Page cache (CachePages): a copy of every final, non-calculation page, by absolute page number.
// A page served from the cache in a cycle is not handed to the devices again when the engine
// regenerates it in the same cycle.  Page counts learnt from later pages reach a cached page when
// it is read (GetCachedPage, replay): the cache keeps the largest AbsolutePageCount and, per
// ControlGroupBreakNo, the largest PageCount seen, so caching a page never walks the cache.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/components/event.h"
#include "report/core/objects/rp_communicator.h"

class TrpDevice;
class TrpPage;
class TrpPageRequest;

using TrpPageRequestEvent = Event<void(TObject* Sender, TrpPageRequest* PageRequest)>;

class TrpPublisher : public TrpCommunicator {
  PR_CLASS(TrpPublisher, TrpCommunicator)

 public:
  explicit TrpPublisher(TComponent* AOwner);
  ~TrpPublisher() override;

  // Called by TrpDevice::SetPublisher only.  A device the publisher holds already is refused.
  void AddDevice(TrpDevice* Device);
  void RemoveDevice(TrpDevice* Device);
  TrpDevice* GetDevice(Integer Index) const;
  Integer GetDeviceCount() const { return static_cast<Integer>(attached_.size()); }

  void Reset();
  void ClearPages();
  void StartJobs();
  void EndJobs();
  void Cancel();
  void ResetDeviceRequests();
  void ResetPageRequest();
  void Publish();
  // Every page the producer's engine finishes.
  void ReceivePage(TrpPage* Page);

  bool CachePages() const { return cachePages_; }
  void SetCachePages(bool Value) { cachePages_ = Value; }
  // The cached pages in page order, their counts brought up to date.
  TrpPage* GetCachedPage(Integer Index);
  Integer GetCachedPageCount() const { return static_cast<Integer>(store_.size()); }
  void FreeCachedPages();

  // The first non-empty status text of the attached devices; SetStatus gives the text to all.
  std::string GetStatus() const;
  void SetStatus(const std::string& Value);
  // True when every attached device is a screen device (also with none attached).
  bool OnlyScreenDevices() const;

  TrpPageRequest* PageRequest() const { return pageRequest_.get(); }
  bool LastPageSeen() const { return lastPageSeen_; }
  Integer AbsolutePageCount() const { return absolutePageCount_; }

  void Notify(TrpCommunicator* Sender, Byte Operation) override;

  // Set by the producer: generates the pages of the request (calling ReceivePage) before it returns.
  TrpPageRequestEvent OnPageRequest;

 private:
  struct DeviceStack {
    std::string Name;
    std::vector<TrpDevice*> Devices;   // the top first
  };
  using CachedPage = std::pair<Integer, std::unique_ptr<TrpPage, TObjectDeleter>>;

  template <class Action>
  void Dispatch(bool OnlyAwaiting, Action&& Apply);
  bool IsAttached(const TrpCommunicator* Device) const;
  bool CanAddDevice(const TrpDevice* Device) const;
  DeviceStack* FindStack(const std::string& Name);
  void PushStackedDevice(TrpDevice* Device);
  void PopStackedDevice(TrpCommunicator* Device);
  void Detach(TrpCommunicator* Device);
  // Where asserts are compiled: each attached device is attached once and names this publisher,
  // each stacked device is in one stack once and names this publisher, the top of every stack is
  // attached and the devices below it are not.  Devices are few: every attach and detach walks
  // them all.
  void AssertDevicesSound() const;
  friend struct TrpPublisherTestDoor;   // tests break the publisher on purpose to see the check fire
  void AddPageRequest(TrpPageRequest* Request);
  void GrantPageRequest();
  bool PublishCachedPages();
  void ReplayCachedPage(TrpPage* Page);
  void CachePage(TrpPage* Page);
  TrpPage* FindCachedPage(Integer PageNo);
  void UpdateCachedPageCounts(TrpPage* Page);
  bool ServedThisCycle(const TrpPage* Page) const;

  std::vector<TrpDevice*> attached_;
  std::vector<DeviceStack> stacks_;
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::vector<CachedPage> store_;   // sorted by page number
  Integer largestPageCount_ = 0;    // of the pages cached since the cache was last emptied
  std::vector<std::pair<Integer, Integer>> groupPageCounts_;   // break number -> largest PageCount
  std::set<Integer> servedThisCycle_;   // page numbers the cache served in this cycle
  bool cachePages_ = false;
  bool lastPageSeen_ = false;
  Integer absolutePageCount_ = 0;
  bool newRequestDue_ = true;
  bool collectingRequests_ = false;
  bool cycleRunning_ = false;
  bool requestSatisfied_ = false;
  bool replayingStore_ = false;
  std::recursive_mutex lock_;
};
