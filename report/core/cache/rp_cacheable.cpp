/*
 * Turns an object's page number into a record index of the stream it shares, and reads or writes
 * record and text there. Without a stream, with a record size other than the stream's, or for a
 * negative page, the calls do nothing.
 */
#include "report/core/cache/rp_cacheable.h"

#include <cmath>
#include <exception>

#include "platform/classes/type_info/publisher.h"
#include "report/core/cache/rp_cache_stream.h"

PR_IMPLEMENT_CLASS(TrpCacheable)

TrpCacheable::TrpCacheable(TComponent* AOwner) : TrpRelative(AOwner) {}

// With 3 objects on the stream, the object at position 1 has page 2 in record 2 x 3 + 1 = 7. The
// product is formed in 64 bits.
Int64 TrpCacheable::RecordIndex(Integer Page) const { return Int64{Page} * cacheCount_ + cachePosition_; }

Integer TrpCacheable::LastCachedPage() const {
  if (cacheStream_ == nullptr || cacheRecordSize_ <= 0 || cacheCount_ <= 0) return -1;
  const auto records = static_cast<Integer>(std::lround(static_cast<double>(cacheStream_->Size()) / cacheRecordSize_));
  // A partly saved page counts from half on: with 3 objects, 7 records give 2 pages (last page 1),
  // 8 records give 3 (last page 2).
  return static_cast<Integer>(std::lround(static_cast<double>(records) / cacheCount_)) - 1;
}

void TrpCacheable::ReadCacheRecord(Integer Page, void* Buffer) {
  if (cacheStream_ == nullptr || cacheRecordSize_ != cacheStream_->RecordSize() || Page < 0) return;
  cacheStream_->ReadRecord(RecordIndex(Page), Buffer);
}

void TrpCacheable::WriteCacheRecord(Integer Page, const void* Buffer) {
  if (cacheStream_ == nullptr || cacheRecordSize_ != cacheStream_->RecordSize() || Page < 0) return;
  try {
    cacheStream_->WriteRecord(RecordIndex(Page), Buffer);
    return;
  } catch (const std::exception&) {
    // The manager moves the cache to files (or gives up, raising) and refreshes CacheStream.
    SendEventNotify(this, kEventCacheWriteFailed, nullptr);
  }
  try {
    // The pointer is tested and read again, because the event's handler may have changed it.
    if (cacheStream_ != nullptr) cacheStream_->WriteRecord(RecordIndex(Page), Buffer);
  } catch (const std::exception&) {
    SendEventNotify(this, kEventCacheFailure, nullptr);
  }
}

bool TrpCacheable::ReadCacheText(Integer Page, std::string& Text) const {
  if (cacheStream_ == nullptr || cacheRecordSize_ != cacheStream_->RecordSize() || Page < 0) return false;
  return cacheStream_->ReadText(RecordIndex(Page), Text);
}

void TrpCacheable::WriteCacheText(Integer Page, std::string_view Text) {
  if (cacheStream_ == nullptr || cacheRecordSize_ != cacheStream_->RecordSize() || Page < 0) return;
  cacheStream_->WriteText(RecordIndex(Page), Text);
}
