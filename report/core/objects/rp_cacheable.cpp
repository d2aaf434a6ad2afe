/*
 * Reads and writes an object's fixed-size page records in a stream shared with other objects. The
 * page, the number of sharing objects and the object's own position give the offset of a record. A
 * write that fails is announced to the listeners and then tried once more on whatever stream they
 * have left set.
 */
#include "report/core/objects/rp_cacheable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/classes/publisher.h"
#include "platform/classes/stream.h"

PR_IMPLEMENT_CLASS(TrpCacheable)

TrpCacheable::TrpCacheable(TComponent* AOwner) : TrpRelative(AOwner) {}

Int64 TrpCacheable::RecordOffset(Integer Page) const {
  // Size 20, three sharing objects, position 1 and page 2 give 20 * (2 * 3 + 1) = 140; pages count
  // from 0.
  return Int64{cacheRecordSize_} * (Int64{Page} * cacheCount_ + cachePosition_);
}

Integer TrpCacheable::LastCachedPage() const {
  if (cacheStream_ == nullptr || cacheRecordSize_ <= 0 || cacheCount_ <= 0) return -1;
  const auto records = static_cast<Integer>(std::lround(static_cast<double>(cacheStream_->Size()) / cacheRecordSize_));
  // Rounds to the nearest whole page: with three objects, 5 records give page 1 and 4 records give
  // page 0.
  return static_cast<Integer>(std::lround(static_cast<double>(records) / cacheCount_)) - 1;
}

void TrpCacheable::ReadCacheRecord(Integer Page, void* Buffer) {
  if (cacheStream_ == nullptr || cacheRecordSize_ <= 0 || Page < 0) return;
  const Int64 offset = RecordOffset(Page);
  const Int64 size = cacheStream_->Size();
  // Nothing is stored there, and Buffer keeps what the caller put in it.
  if (size <= offset) return;
  cacheStream_->SetPosition(offset);
  cacheStream_->ReadBuffer(Buffer, static_cast<Integer>(std::min<Int64>(cacheRecordSize_, size - offset)));
}

void TrpCacheable::WriteRecordAt(Int64 Offset, const void* Buffer) {
  // The gap before the record (pages or objects not saved yet) reads as zeros.
  static constexpr std::array<Byte, 4096> kZeros{};
  Int64 size = cacheStream_->Size();
  if (size < Offset) {
    cacheStream_->SetPosition(size);
    // From size 0 to offset 5000 this writes 4096 and then 904 zeros.
    for (; size < Offset; size += kZeros.size())
      cacheStream_->WriteBuffer(kZeros.data(), static_cast<Integer>(std::min<Int64>(kZeros.size(), Offset - size)));
  }
  cacheStream_->SetPosition(Offset);
  cacheStream_->WriteBuffer(Buffer, cacheRecordSize_);
}

void TrpCacheable::WriteCacheRecord(Integer Page, const void* Buffer) {
  if (cacheStream_ == nullptr || cacheRecordSize_ <= 0 || Page < 0) return;
  try {
    WriteRecordAt(RecordOffset(Page), Buffer);
    return;
  } catch (const std::exception&) {
    // The manager moves the cache elsewhere (or gives up) and refreshes CacheStream.
    SendEventNotify(this, kEventCacheWriteFailed, nullptr);
  }
  try {
    // The offset is worked out again because a listener may have changed the stream, count or
    // position.
    if (cacheStream_ != nullptr) WriteRecordAt(RecordOffset(Page), Buffer);
  } catch (const std::exception&) {
    SendEventNotify(this, kEventCacheFailure, nullptr);
  }
}
