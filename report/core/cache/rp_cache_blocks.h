// TrpCacheBlocks: the memory storage of a page cache stream, its bytes in blocks of kBlockSize,
// every block but the one in use packed with deflate.
//
// A cache stream grows by a record per object and page for the whole run, and the records of one
// object differ little from page to page.  In one contiguous buffer every growth copied the stream
// and the spare capacity stayed allocated; here a page adds at most a block, nothing is copied, and
// a block the stream has moved past keeps its packed bytes only (a tenth of them or less for a
// list's records).  Records are written and read in page order, so a block is rarely unpacked
// again; a block that packs to no less than its size stays plain.
//
// Behaves as a memory stream: a write past the end extends the stream, reading the gap as zeros;
// SetSize cuts or extends with zeros; positions beyond the end read nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/streams/stream.h"

class TrpCacheBlocks : public TStream {
  PR_CLASS(TrpCacheBlocks, TStream)

 public:
  static constexpr Integer kBlockSize = 8192;   // bytes of a block unpacked

  TrpCacheBlocks();
  ~TrpCacheBlocks() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return size_; }
  void SetSize(Int64 NewSize) override;

  // The blocks held packed (tests and benchmarks).
  Integer PackedBlockCount() const;

 private:
  struct Block {
    std::unique_ptr<Byte[]> plain;   // kBlockSize bytes; nil while packed
    std::vector<Byte> packed;
  };
  // Blocks for every byte below End (new blocks plain and zeroed).
  void Reserve(Int64 End);
  // Block Index's bytes, unpacked; the block in use before is packed.
  Byte* Use(std::size_t Index);
  void Pack(Block& What) const;
  // Copies Count bytes at the position to (ToBlocks) or from the blocks, moving the position.
  void Transfer(Byte* Buffer, Integer Count, bool ToBlocks);
  // Zeroes the bytes [From, To) of blocks already there.
  void Zero(Int64 From, Int64 To);

  std::vector<Block> blocks_;
  std::size_t inUse_ = 0;   // the block left unpacked (may be past the last)
  Int64 size_ = 0;
  Int64 position_ = 0;
};
