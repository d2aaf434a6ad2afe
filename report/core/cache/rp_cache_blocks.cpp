/*
 * Keeps a stream's bytes in fixed-size blocks and routes reads, writes and zero fills through Use,
 * which unpacks the block entered and packs the one left. Transfer and Zero cut their range at
 * block borders, so each step touches a single block. Blocks are reserved before size_ grows, and
 * a gap is zeroed before it becomes readable. A failed block allocation or zlib call raises
 * EStreamError.
 */
#include "report/core/cache/rp_cache_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpCacheBlocks)

namespace {
// As a memory stream: larger streams are refused outright.
constexpr Int64 kMaxSize = Int64{1} << 40;

[[noreturn]] void Fail() { throw EStreamError(classes_text::kMemoryStreamError); }

// make_unique zeroes the bytes, which Reserve relies on for new blocks.
std::unique_ptr<Byte[]> NewBlock() {
  try {
    return std::make_unique<Byte[]>(TrpCacheBlocks::kBlockSize);
  } catch (const std::bad_alloc&) {
    Fail();
  }
}
}  // namespace

TrpCacheBlocks::TrpCacheBlocks() = default;

TrpCacheBlocks::~TrpCacheBlocks() = default;

Integer TrpCacheBlocks::PackedBlockCount() const {
  return static_cast<Integer>(std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return !b.plain; }));
}

void TrpCacheBlocks::Reserve(Int64 End) {
  if (End > kMaxSize) Fail();
  // Rounds up to whole blocks: End 8192 needs one, End 8193 needs two.
  const auto needed = static_cast<std::size_t>((End + kBlockSize - 1) / kBlockSize);
  while (blocks_.size() < needed) blocks_.push_back({NewBlock(), {}});
}

void TrpCacheBlocks::Pack(Block& What) const {
  if (!What.plain) return;
  uLongf length = compressBound(kBlockSize);
  std::vector<Byte> packed(length);
  if (compress2(packed.data(), &length, What.plain.get(), kBlockSize, Z_BEST_SPEED) != Z_OK) Fail();
  // Packing gained nothing, so plain stays set and Use hands it out without unpacking.
  if (length >= static_cast<uLongf>(kBlockSize)) return;
  // Copied at its real length, so the larger compressBound buffer is not kept.
  What.packed.assign(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(length));
  What.plain.reset();
}

// The pointer holds until a call with another Index, which may pack this block and free its plain
// bytes.
Byte* TrpCacheBlocks::Use(std::size_t Index) {
  // After a cut by SetSize, inUse_ can lie past the last block; there is nothing to pack then.
  if (Index != inUse_ && inUse_ < blocks_.size()) Pack(blocks_[inUse_]);
  inUse_ = Index;
  Block& block = blocks_[Index];
  if (!block.plain) {
    std::unique_ptr<Byte[]> plain = NewBlock();
    uLongf length = kBlockSize;
    if (uncompress(plain.get(), &length, block.packed.data(), block.packed.size()) != Z_OK || length != kBlockSize)
      Fail();
    block.plain = std::move(plain);
    block.packed = {};
  }
  return block.plain.get();
}

void TrpCacheBlocks::Transfer(Byte* Buffer, Integer Count, bool ToBlocks) {
  for (Integer done = 0; done < Count;) {
    const auto offset = static_cast<std::size_t>(position_ % kBlockSize);
    // At position 8000 a Count of 500 takes 192 bytes from block 0, then 308 from the start of
    // block 1.
    const auto count = static_cast<Integer>(std::min<Int64>(kBlockSize - static_cast<Int64>(offset), Count - done));
    Byte* bytes = Use(static_cast<std::size_t>(position_ / kBlockSize)) + offset;
    if (ToBlocks)
      std::memcpy(bytes, Buffer + done, static_cast<std::size_t>(count));
    else
      std::memcpy(Buffer + done, bytes, static_cast<std::size_t>(count));
    done += count;
    position_ += count;
  }
}

void TrpCacheBlocks::Zero(Int64 From, Int64 To) {
  while (From < To) {
    const Int64 offset = From % kBlockSize;
    const Int64 count = std::min<Int64>(kBlockSize - offset, To - From);
    std::memset(Use(static_cast<std::size_t>(From / kBlockSize)) + offset, 0, static_cast<std::size_t>(count));
    From += count;
  }
}

Integer TrpCacheBlocks::Read(void* Buffer, Integer Count) {
  if (position_ < 0 || Count <= 0 || position_ >= size_) return 0;
  const auto total = static_cast<Integer>(std::min<Int64>(Count, size_ - position_));
  Transfer(static_cast<Byte*>(Buffer), total, false);
  return total;
}

Integer TrpCacheBlocks::Write(const void* Buffer, Integer Count) {
  if (position_ < 0 || Count <= 0) return 0;
  const Int64 end = position_ + Count;
  if (end > size_) {
    Reserve(end);
    // New blocks come zeroed, but a cut (SetSize) leaves old bytes behind the end in its last block.
    Zero(size_, position_);
    size_ = end;
  }
  // The const_cast is sound because Transfer only reads Buffer when ToBlocks is true.
  Transfer(static_cast<Byte*>(const_cast<void*>(Buffer)), Count, true);
  return Count;
}

// The position is not clamped: Read and Write answer 0 at a negative one, and Write fills the gap
// when it lies past the end.
Int64 TrpCacheBlocks::Seek(Int64 Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case soBeginning: position_ = Offset; break;
    case soCurrent: position_ += Offset; break;
    case soEnd: position_ = size_ + Offset; break;
  }
  return position_;
}

void TrpCacheBlocks::SetSize(Int64 NewSize) {
  NewSize = std::max<Int64>(NewSize, 0);
  if (NewSize > size_) {
    Reserve(NewSize);
    // The old last block may still hold bytes from before a cut, so the whole new range is
    // cleared.
    Zero(size_, NewSize);
  } else {
    blocks_.resize(static_cast<std::size_t>((NewSize + kBlockSize - 1) / kBlockSize));
  }
  size_ = NewSize;
  position_ = std::min(position_, size_);
}
