/*
 * Keeps fixed-size records in a replaceable storage stream, with one flag a record to tell written
 * bytes from gaps. Record calls and plain stream calls share the storage's single position, so
 * record calls seek first, while Write marks whichever records its bytes fall in. Cutting the
 * stream shortens storage, flags and texts together, so no flag outlives its bytes.
 */
#include "report/core/cache/rp_cache_stream.h"

#include <algorithm>
#include <utility>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpCacheStream)

TrpCacheStream::TrpCacheStream(Integer RecordSize, std::unique_ptr<TStream> Storage)
    : recordSize_(std::max(RecordSize, 1)), storage_(std::move(Storage)) {}

TrpCacheStream::~TrpCacheStream() = default;

void TrpCacheStream::ReplaceStorage(std::unique_ptr<TStream> Storage) {
  storage_ = std::move(Storage);
  storage_->Seek(0, soEnd);
}

bool TrpCacheStream::ReadRecord(Int64 Index, void* Buffer) {
  // The flag decides, not the stream's size: a gap inside the storage would read as zeros and
  // overwrite the caller's buffer.
  if (Index < 0 || Index >= static_cast<Int64>(written_.size()) || !written_[static_cast<std::size_t>(Index)])
    return false;
  storage_->SetPosition(Index * recordSize_);
  storage_->ReadBuffer(Buffer, recordSize_);
  return true;
}

void TrpCacheStream::WriteRecord(Int64 Index, const void* Buffer) {
  CheckInjectedFailure();
  // Both storages read a gap left by seeking past the end as zeros.
  storage_->SetPosition(Index * recordSize_);
  storage_->WriteBuffer(Buffer, recordSize_);
  if (Index >= static_cast<Int64>(written_.size())) written_.resize(static_cast<std::size_t>(Index) + 1, false);
  // Flagged only once WriteBuffer has returned, so a write that throws leaves the flag as it was.
  written_[static_cast<std::size_t>(Index)] = true;
}

void TrpCacheStream::KeepRecords(Int64 Records) {
  const Int64 size = std::max<Int64>(Records, 0) * recordSize_;
  if (storage_->Size() > size) storage_->SetSize(size);
  if (static_cast<Int64>(written_.size()) > Records) written_.resize(static_cast<std::size_t>(std::max<Int64>(Records, 0)));
  texts_.Truncate(Records);
}

bool TrpCacheStream::ReadText(Int64 Index, std::string& Text) const {
  if (!texts_.Holds(Index)) return false;
  Text = texts_.Find(Index);
  return true;
}

void TrpCacheStream::CheckInjectedFailure() {
  if (failingWrites_ <= 0) return;
  --failingWrites_;
  throw EWriteError(classes_text::kWriteError);
}

void TrpCacheStream::MarkWritten(Int64 From, Int64 To) {
  if (To <= From) return;
  // To is exclusive, hence To - 1. With 16-byte records, bytes [10, 40) mark records 0 to 2, and
  // bytes [0, 16) mark record 0 alone.
  const auto last = static_cast<std::size_t>((To - 1) / recordSize_);
  if (last >= written_.size()) written_.resize(last + 1, false);
  for (auto index = static_cast<std::size_t>(From / recordSize_); index <= last; ++index) written_[index] = true;
}

Integer TrpCacheStream::Read(void* Buffer, Integer Count) { return storage_->Read(Buffer, Count); }

Integer TrpCacheStream::Write(const void* Buffer, Integer Count) {
  CheckInjectedFailure();
  const Int64 from = storage_->Position();
  const Integer written = storage_->Write(Buffer, Count);
  MarkWritten(from, from + written);
  return written;
}

Int64 TrpCacheStream::Seek(Int64 Offset, TSeekOrigin Origin) { return storage_->Seek(Offset, Origin); }

Int64 TrpCacheStream::Size() { return storage_->Size(); }

void TrpCacheStream::SetSize(Int64 NewSize) {
  storage_->SetSize(NewSize);
  // Rounded down: 40 bytes of 16-byte records keep 2. Growing the stream flags nothing, so the
  // added records still count as never written.
  const Int64 records = storage_->Size() / recordSize_;   // a cut record is gone
  if (static_cast<Int64>(written_.size()) > records) written_.resize(static_cast<std::size_t>(records));
  texts_.Truncate(records);
}
