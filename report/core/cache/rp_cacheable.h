// TrpCacheable: a report object whose state is saved per generated page, so that generation can
// restart at any page already generated.
//
// The state of one object for one page is a record of CacheRecordSize bytes that the object lays
// out itself (SaveToCache / RestoreFromCache, with WriteCacheRecord / ReadCacheRecord).  Objects of
// one record size share a stream of their cache manager, page-major: the record of page P of the
// object at position K among the CacheCount objects sharing the stream lies at byte offset
// CacheRecordSize x (P x CacheCount + K).  A record is written and read at exactly that offset, in
// memory and in files; a record never written (beyond the stream's end or in a gap before it)
// reads nothing: the buffer keeps its bytes.  Beside its record an object may keep a text of any
// length (WriteCacheText), kept and cut back by the same stream.
#pragma once

#include <string>
#include <string_view>

#include "report/core/objects/rp_relative.h"

class TrpCacheStream;

// Events a cacheable object sends its cache manager when it cannot write a record.
inline constexpr Integer kEventCacheWriteFailed = 48;
inline constexpr Integer kEventCacheFailure = 49;

class TrpCacheable : public TrpRelative {
  PR_CLASS(TrpCacheable, TrpRelative)

 public:
  explicit TrpCacheable(TComponent* AOwner);

  Integer CacheCount() const { return cacheCount_; }
  Integer CachePageCount() const { return cachePageCount_; }
  Integer CachePosition() const { return cachePosition_; }
  Integer CacheRecordSize() const { return cacheRecordSize_; }
  TrpCacheStream* CacheStream() const { return cacheStream_; }
  // Set by the cache manager that holds the object.
  void SetCacheCount(Integer Value) { cacheCount_ = Value; }
  void SetCachePageCount(Integer Value) { cachePageCount_ = Value; }
  void SetCachePosition(Integer Value) { cachePosition_ = Value; }
  void SetCacheStream(TrpCacheStream* Value) { cacheStream_ = Value; }

  // The last page the cache stream holds a record of for this object's record size: the stream's
  // records (size / CacheRecordSize, rounded) over CacheCount, rounded, less 1; -1 without stream,
  // record size or count.
  Integer LastCachedPage() const;
  // Page's record into Buffer; nothing when it was never written or the object is in no stream.
  void ReadCacheRecord(Integer Page, void* Buffer);
  // Page's record from Buffer.  A write that fails is reported to the manager (event 48) and tried
  // once more at the same offset; a second failure is reported as event 49.
  void WriteCacheRecord(Integer Page, const void* Buffer);
  // The text beside Page's record (the state that has no fixed size), in the same stream, into Text;
  // false, Text untouched, when none was written or the object is in no stream.
  bool ReadCacheText(Integer Page, std::string& Text) const;
  void WriteCacheText(Integer Page, std::string_view Text);

  virtual void TruncateCache(Integer /*Page*/) {}
  virtual void RestoreFromCache(Integer /*Page*/) {}
  virtual void SaveToCache(Integer /*Page*/) {}

 protected:
  // Descendants set their record size when constructed.
  void SetCacheRecordSize(Integer Value) { cacheRecordSize_ = Value; }

 private:
  // The index of Page's record among the stream's records of CacheRecordSize bytes.
  Int64 RecordIndex(Integer Page) const;

  Integer cacheCount_ = 0;
  Integer cachePageCount_ = -1;
  Integer cachePosition_ = 0;
  Integer cacheRecordSize_ = 0;
  TrpCacheStream* cacheStream_ = nullptr;
};
