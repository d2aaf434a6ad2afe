// The page cache's block storage reads back what a memory stream would, through packed blocks,
// gaps, cuts and extensions, and packs the blocks it has moved past.
#include "report/core/cache/rp_cache_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/classes/streams/memory_stream.h"

namespace reporttest {
namespace {

constexpr Integer kBlock = TrpCacheBlocks::kBlockSize;

std::vector<Byte> AllBytes(TStream& Stream) {
  std::vector<Byte> bytes(static_cast<std::size_t>(Stream.Size()));
  Stream.SetPosition(0);
  const auto count = static_cast<Integer>(bytes.size());
  if (count > 0) {
    EXPECT_EQ(Stream.Read(bytes.data(), count), count);
  }
  return bytes;
}

// Random writes (some past the end), reads, cuts and extensions, done on both streams alike.
TEST(CacheBlocksTest, ReadsWhatAMemoryStreamReads) {
  std::mt19937 random(155);
  TrpCacheBlocks blocks;
  TMemoryStream memory;
  for (int step = 0; step < 400; ++step) {
    const int kind = static_cast<int>(random() % 10);
    const auto at = static_cast<Int64>(random() % (5 * kBlock));
    if (kind < 6) {
      // Records as a page writes them: few distinct bytes, so blocks pack.
      std::vector<Byte> record(1 + random() % (kBlock + 100), static_cast<Byte>(random() % 4));
      blocks.SetPosition(at);
      memory.SetPosition(at);
      ASSERT_EQ(blocks.Write(record.data(), static_cast<Integer>(record.size())),
                memory.Write(record.data(), static_cast<Integer>(record.size())));
    } else if (kind < 8) {
      std::vector<Byte> a(300, 0xEE), b(300, 0xEE);
      blocks.SetPosition(at);
      memory.SetPosition(at);
      ASSERT_EQ(blocks.Read(a.data(), 300), memory.Read(b.data(), 300)) << "step " << step;
      ASSERT_EQ(a, b) << "step " << step;
    } else {
      blocks.SetSize(at);
      memory.SetSize(at);
    }
    ASSERT_EQ(blocks.Size(), memory.Size());
    ASSERT_EQ(blocks.Position(), memory.Position());
  }
  EXPECT_EQ(AllBytes(blocks), AllBytes(memory));
}

TEST(CacheBlocksTest, PacksTheBlocksItMovedPastAndReadsThemBack) {
  TrpCacheBlocks blocks;
  std::vector<Byte> record(100);
  for (int page = 0; page < 1000; ++page) {
    std::fill(record.begin(), record.end(), static_cast<Byte>(page % 7));
    blocks.Write(record.data(), 100);
  }
  // 100,000 bytes: every block but the one written last is packed.
  EXPECT_EQ(blocks.PackedBlockCount(), (100000 + kBlock - 1) / kBlock - 1);
  for (int page : {999, 0, 500, 1, 998}) {
    blocks.SetPosition(page * 100);
    ASSERT_EQ(blocks.Read(record.data(), 100), 100);
    EXPECT_EQ(record, std::vector<Byte>(100, static_cast<Byte>(page % 7))) << "page " << page;
  }
}

TEST(CacheBlocksTest, AGapAndAnExtensionAfterACutReadAsZeros) {
  TrpCacheBlocks blocks;
  const std::vector<Byte> ones(3 * kBlock, 1);
  blocks.Write(ones.data(), static_cast<Integer>(ones.size()));
  blocks.SetSize(kBlock + 10);                     // the cut keeps old bytes in its last block
  blocks.SetPosition(2 * kBlock + 5);
  const Byte two = 2;
  blocks.Write(&two, 1);                            // gap [kBlock + 10, 2 kBlock + 5)
  std::vector<Byte> expected(2 * kBlock + 6, 0);
  std::fill(expected.begin(), expected.begin() + kBlock + 10, 1);
  expected.back() = 2;
  EXPECT_EQ(AllBytes(blocks), expected);
  blocks.SetSize(5);
  blocks.SetSize(kBlock);
  expected.assign(kBlock, 0);
  std::fill(expected.begin(), expected.begin() + 5, 1);
  EXPECT_EQ(AllBytes(blocks), expected);
  EXPECT_EQ(blocks.Position(), kBlock);
}

}  // namespace
}  // namespace reporttest
