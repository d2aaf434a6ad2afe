// TrpCacheStream: one stream of a page cache, holding the state records of one record size.
//
// Its bytes live in a storage stream (memory at first, a temporary file after the cache moved to
// files); the cache stream stays the same object when the storage is replaced, so the objects that
// share it keep their reference.  Record I lies at byte offset RecordSize x I.  The stream knows
// which records were written: a record never written reads nothing (the caller's buffer keeps its
// bytes), also when it lies before the end of the stream (a gap left by a page or an object not
// saved).  Writing beyond the end extends the storage with zero bytes.  Beside each record the
// stream keeps a text (an object's state that has no fixed size), in memory whatever the storage,
// cut back with the records: each cache manager's streams keep their own, so a keep-together
// group's or region's cache never touches the texts of the report's page cache.
//
// Tests make writes fail (FailNextWrites): the next Count writes raise EWriteError before a byte
// is written, whatever the storage.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/streams/stream.h"
#include "report/core/cache/rp_record_texts.h"

class TrpCacheStream : public TStream {
  PR_CLASS(TrpCacheStream, TStream)

 public:
  TrpCacheStream(Integer RecordSize, std::unique_ptr<TStream> Storage);
  ~TrpCacheStream() override;

  Integer RecordSize() const { return recordSize_; }
  TStream* Storage() const { return storage_.get(); }
  // Storage, holding a copy of every byte, replaces the current storage (freed); positioned at its end.
  void ReplaceStorage(std::unique_ptr<TStream> Storage);

  // Record Index into Buffer (RecordSize bytes); false, Buffer untouched, when it was never written.
  bool ReadRecord(Int64 Index, void* Buffer);
  // Buffer as record Index (RecordSize bytes).
  void WriteRecord(Int64 Index, const void* Buffer);
  // Keeps the first Records records and their texts (a longer stream is cut; a shorter one stays).
  void KeepRecords(Int64 Records);
  // The text beside record Index into Text; false, Text untouched, when none was written.
  bool ReadText(Int64 Index, std::string& Text) const;
  void WriteText(Int64 Index, std::string_view Text) { texts_.Store(Index, Text); }

  void FailNextWrites(Integer Count) { failingWrites_ = Count; }

  Integer Read(void* Buffer, Integer Count) override;
  // Marks every record it touches as written.
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  void SetSize(Int64 NewSize) override;

 private:
  void CheckInjectedFailure();
  void MarkWritten(Int64 From, Int64 To);   // bytes [From, To)

  Integer recordSize_;
  std::unique_ptr<TStream> storage_;
  std::vector<bool> written_;   // by record index
  TrpRecordTexts texts_;        // by record index
  Integer failingWrites_ = 0;
};
