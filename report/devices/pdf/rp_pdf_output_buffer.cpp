/*
 * Gathers small writes into one block that stands for a contiguous stretch of the target from
 * blockStart_ on, while position_ tracks the document position apart from the target's own. Seek
 * only moves position_; Read and SetSize flush first, so that they work on current data.
 */
#include "report/devices/pdf/rp_pdf_output_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "report/core/producer/rp_output_devices.h"

PR_IMPLEMENT_CLASS(TrpPDFOutputBuffer)

TrpPDFOutputBuffer::TrpPDFOutputBuffer(TStream* Target, std::string TargetName, std::size_t BlockSize)
    : target_(Target), targetName_(std::move(TargetName)), blockSize_(std::max<std::size_t>(BlockSize, 1)) {
  if (target_ != nullptr) position_ = blockStart_ = target_->Position();
  block_.reserve(blockSize_);
}

void TrpPDFOutputBuffer::Flush() {
  if (block_.empty()) return;
  target_->SetPosition(blockStart_);
  WriteTarget(block_.data(), Integer(block_.size()));
  block_.clear();
}

void TrpPDFOutputBuffer::WriteTarget(const void* Buffer, Integer Count) {
  WriteWhole(target_, Buffer, Count, targetName_);
}

Integer TrpPDFOutputBuffer::Write(const void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  const std::size_t count = std::size_t(Count);
  // A write may start inside the block or exactly at its end: with blockStart_ 1000 and 50 bytes
  // held, 1000 to 1050 qualify, while 1051 would leave a gap.
  const bool continues = position_ >= blockStart_ && position_ <= BlockEnd();
  if (!block_.empty() && (!continues || std::size_t(position_ - blockStart_) + count > blockSize_)) Flush();
  if (count >= blockSize_) {
    target_->SetPosition(position_);
    WriteTarget(Buffer, Count);
  } else {
    if (block_.empty()) blockStart_ = position_;
    const std::size_t offset = std::size_t(position_ - blockStart_);
    // Grows only when the write passes the end, so overwriting bytes in the middle keeps those
    // behind them.
    if (offset + count > block_.size()) block_.resize(offset + count);
    std::memcpy(block_.data() + offset, Buffer, count);
  }
  position_ += Count;
  return Count;
}

Integer TrpPDFOutputBuffer::Read(void* Buffer, Integer Count) {
  Flush();
  target_->SetPosition(position_);
  const Integer read = target_->Read(Buffer, Count);
  position_ += read;
  return read;
}

Int64 TrpPDFOutputBuffer::Seek(Int64 Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case soBeginning: position_ = Offset; break;
    case soCurrent: position_ += Offset; break;
    case soEnd: position_ = Size() + Offset; break;
  }
  return position_;
}

Int64 TrpPDFOutputBuffer::Size() {
  const Int64 targetSize = target_->Size();
  // An empty block is left out because its old blockStart_ may lie past the end after SetSize has
  // shrunk the target.
  return block_.empty() ? targetSize : std::max(targetSize, BlockEnd());
}

void TrpPDFOutputBuffer::SetSize(Int64 NewSize) {
  Flush();
  target_->SetSize(NewSize);
  position_ = std::min(position_, NewSize);
}
