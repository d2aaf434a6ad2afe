/*
 * Keeps the state records of a report's cacheable objects in memory streams, one for each record
 * size, and leads the objects through saving, restoring and truncating pages. InitFromList links
 * the objects and runs two ForAll passes that hand out streams, positions and counts. SavePage,
 * RestorePage and Truncate run ForAll again, which renews those values in an object before asking
 * it to act. The objects do the reading and writing themselves and announce a failed write as an
 * event, which ends here as an exception.
 */
#include "report/core/objects/rp_cache_manager.h"

#include <algorithm>
#include <map>

#include "platform/classes/memory_stream.h"
#include "platform/classes/publisher.h"
#include "report/core/objects/rp_cacheable.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpCacheManager)

TrpCacheManager::TrpCacheManager(TComponent* Report) : TrpCommunicator(Report), report_(Report) {
  // Only codes set in the mask reach EventNotify; without these two a failed record write would go
  // unheard.
  EventMask().set(kEventCacheWriteFailed);
  EventMask().set(kEventCacheFailure);
}

TrpCacheManager::~TrpCacheManager() { Clear(); }

TrpCacheManager::Stream* TrpCacheManager::StreamOf(Integer RecordSize) {
  const auto it = std::find_if(streams_.begin(), streams_.end(), [&](const Stream& s) { return s.recordSize == RecordSize; });
  return it == streams_.end() ? nullptr : &*it;
}

void TrpCacheManager::ForAll(Step What, Integer Page) {
  std::map<Integer, Integer> before;   // record size -> objects of that size met so far
  // What an object does in its turn must not add or remove cacheables, since that would invalidate
  // this loop's iterator.
  for (TrpCacheable* object : cachedObjects_) {
    const Integer size = object->CacheRecordSize();
    if (What == Step::Register) {
      Stream* stream = StreamOf(size);
      if (stream == nullptr) {
        streams_.push_back({size, 0, std::make_unique<TMemoryStream>()});
        stream = &streams_.back();
      }
      object->SetCachePosition(stream->objectCount++);
      // The memory stream is a heap object of its own, so this pointer still holds when streams_
      // grows and moves its entries.
      object->SetCacheStream(stream->data.get());
      continue;
    }
    Stream* stream = StreamOf(size);
    if (What == Step::Recount) {
      object->SetCacheCount(stream != nullptr ? stream->objectCount : 0);
      continue;
    }
    object->SetCacheStream(stream != nullptr ? stream->data.get() : nullptr);
    object->SetCachePageCount(cachePageCount_);
    object->SetCacheCount(stream != nullptr ? stream->objectCount : 0);
    object->SetCachePosition(before[size]++);
    switch (What) {
      case Step::Save: object->SaveToCache(Page); break;
      case Step::Restore: object->RestoreFromCache(Page); break;
      case Step::Truncate:
      case Step::Clear:
        object->TruncateCache(Page);
        object->SetCachePageCount(Page - 1);
        break;
      default: break;
    }
  }
}

void TrpCacheManager::InitFromList(const std::vector<TrpCacheable*>& Objects) {
  Clear();
  for (TrpCacheable* object : Objects) AddCacheable(object);
  ForAll(Step::Register, 0);
  // Counts are final only once all objects are registered: record sizes 20, 20 and 8 give
  // positions 0, 1, 0, and this pass then sets the counts 2, 2, 1.
  ForAll(Step::Recount, 0);
}

void TrpCacheManager::AddCacheable(TrpCacheable* Object) {
  if (Object == nullptr || std::find(cachedObjects_.begin(), cachedObjects_.end(), Object) != cachedObjects_.end())
    return;
  cachedObjects_.push_back(Object);
  Object->AddEventNotify(this);
}

void TrpCacheManager::RemoveCacheable(TrpCacheable* Object) {
  const auto it = std::find(cachedObjects_.begin(), cachedObjects_.end(), Object);
  if (it == cachedObjects_.end()) return;
  // The object must let go of the stream here, because Clear frees the streams right after the
  // last removal.
  Object->SetCacheStream(nullptr);
  cachedObjects_.erase(it);
  Object->RemoveEventNotify(this);
}

void TrpCacheManager::SavePage(Integer Page) {
  ForAll(Step::Save, Page);
  if (Page > cachePageCount_) cachePageCount_ = Page;
}

void TrpCacheManager::RestorePage(Integer Page) { ForAll(Step::Restore, Page); }

void TrpCacheManager::Truncate(Integer PageCount) {
  if (cachePageCount_ == -1) return;
  if (notifyOnTruncate_) ForAll(Step::Truncate, PageCount);
  for (Stream& stream : streams_) {
    // Record size 20, two objects and PageCount 3 keep 20 * 2 * 3 = 120 bytes; a negative
    // PageCount keeps none.
    const Int64 size = Int64{stream.recordSize} * stream.objectCount * std::max(PageCount, 0);
    if (stream.data->Size() > size) stream.data->SetSize(size);
  }
  cachePageCount_ = PageCount - 1;
}

void TrpCacheManager::Clear() {
  ForAll(Step::Clear, 0);
  cachePageCount_ = -1;
  while (!cachedObjects_.empty()) RemoveCacheable(cachedObjects_.back());
  while (!streams_.empty()) streams_.pop_back();
}

void TrpCacheManager::Notify(TrpCommunicator* Sender, Byte Operation) {
  // A freed object is only forgotten: it is being taken apart and unlinks itself.
  if (Operation == kNotifyRemove) std::erase(cachedObjects_, Sender);
  TrpCommunicator::Notify(Sender, Operation);
}

void TrpCacheManager::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  // The exception passes out through the sender's WriteCacheRecord, so the second write attempt
  // there is not reached.
  if (EventID == kEventCacheWriteFailed || EventID == kEventCacheFailure) CacheFailure();
}

void TrpCacheManager::CacheFailure() { throw EPrintError(LoadMessageText(284)); }
