// TrpCacheManager: the streams that hold the per-page state records of a report's cacheable
// objects (rp_cacheable.h gives the layout).
//
// One stream per distinct record size, in order of first use; the objects of one size share it in
// their registration order.  The manager listens to each registered object (a failed record write
// reaches it as event 48 or 49) and forgets an object that is freed.  Streams are kept in memory;
// a write that fails there is a cache failure: EPrintError with message 284.
//
// Invariants: every registered object is in the stream of its record size, at the position given
// by the number of registered objects of that size before it, and knows that stream, the number of
// objects sharing it (CacheCount) and the manager's CachePageCount after every save, restore and
// truncation; CachePageCount is the highest page saved, -1 when the cache is empty.
#pragma once

#include <memory>
#include <vector>

#include "report/core/objects/rp_communicator.h"

class TMemoryStream;
class TrpCacheable;

class TrpCacheManager : public TrpCommunicator {
  PR_CLASS(TrpCacheManager, TrpCommunicator)

 public:
  // The manager of Report's cacheable objects (Report is its owner).
  explicit TrpCacheManager(TComponent* Report);
  ~TrpCacheManager() override;

  TComponent* Report() const { return report_; }
  Integer CachePageCount() const { return cachePageCount_; }
  bool NotifyOnTruncate() const { return notifyOnTruncate_; }
  void SetNotifyOnTruncate(bool Value) { notifyOnTruncate_ = Value; }
  Integer CachedObjectCount() const { return static_cast<Integer>(cachedObjects_.size()); }
  TrpCacheable* CachedObjects(Integer Index) const { return cachedObjects_.at(static_cast<std::size_t>(Index)); }
  Integer CacheStreamCount() const { return static_cast<Integer>(streams_.size()); }

  // Clears the cache and registers Objects, in their order.
  void InitFromList(const std::vector<TrpCacheable*>& Objects);
  void AddCacheable(TrpCacheable* Object);
  void RemoveCacheable(TrpCacheable* Object);
  // Every object saves its state as Page / restores its state from Page.
  void SavePage(Integer Page);
  void RestorePage(Integer Page);
  // Keeps the first PageCount pages (the objects are told first when NotifyOnTruncate is set).
  void Truncate(Integer PageCount);
  // Forgets every object and frees the streams.
  void Clear();

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 private:
  enum class Step { Register, Save, Restore, Truncate, Clear, Refresh, Recount };
  struct Stream {
    Integer recordSize;
    Integer objectCount;
    std::unique_ptr<TMemoryStream> data;
  };
  void ForAll(Step What, Integer Page);
  Stream* StreamOf(Integer RecordSize);
  [[noreturn]] void CacheFailure();

  TComponent* report_;
  std::vector<TrpCacheable*> cachedObjects_;
  std::vector<Stream> streams_;
  Integer cachePageCount_ = -1;
  bool notifyOnTruncate_ = true;
};
