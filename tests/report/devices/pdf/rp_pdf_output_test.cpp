// The writer's output path: numbers as the exact decimal expansion rounds them, writes gathered in
// blocks before they reach the file, and one compressor reused from page to page.
#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "report/devices/pdf/rp_pdf_output_buffer.h"
#include "report/devices/pdf/rp_pdf_utils.h"

namespace {

// The number form from the shortest exact route: every digit of the fixed five-decimal expansion,
// trailing zeros trimmed to one decimal, no negative zero.
std::string ExactFiveDecimals(double Value) {
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed, 5);
  std::string text(digits, result.ptr);
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text == "-0.0" ? "0.0" : text;
}

std::string MemoryBytes(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

// A write at a position (-1: where the stream is).
struct OutputStep {
  Int64 at;
  std::string bytes;
};

// Bytes that deflate poorly and well: a pseudo-random run, then a repeated page line.
std::string OutputTestBlock(std::size_t Size, unsigned Seed) {
  std::string block;
  for (std::size_t i = 0; i < Size; ++i) {
    Seed = Seed * 1103515245u + 12345u;
    block += i < Size / 2 ? char(Seed >> 24) : "72.0 700.5 Td\r\n"[i % 15];
  }
  return block;
}

std::string Inflated(std::string_view Packed, std::size_t Size) {
  std::string plain(Size, '\0');
  uLongf length = uLongf(Size);
  const int result = uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                                reinterpret_cast<const Bytef*>(Packed.data()), uLong(Packed.size()));
  return result == Z_OK ? plain.substr(0, length) : "(not zlib)";
}

}  // namespace

TEST(PdfOutput, NumbersRoundAsTheirExactDecimalExpansion) {
  // Ties (1/64 and its odd multiples are exact halves of the fifth decimal), values a hair either
  // side of a half, negative values that round to zero, and the ends of the quick range.
  std::vector<double> values = {0.015625,    -0.015625,   0.046875,  1.0 / 3,      0.000005,   -0.000005,
                                0.0000049999, 0.0000050001, -0.000004, -0.000006, 9999.999995, 10000.000005,
                                -9999.999995, 1e9,          -1e9,      123456.123455, 1e-300,    0.0};
  for (int k = -20000; k <= 20000; ++k) {
    values.push_back(k / 4096.0);
    values.push_back(k * 0.00001 + 0.000005);
    values.push_back(k * 0.0393701 * 72 / 1000);
  }
  for (double value : values) EXPECT_EQ(TrpPDFUtils::FormatNumber(value), ExactFiveDecimals(value)) << value;
}

TEST(PdfOutput, BufferedWritesLeaveTheBytesOfDirectWrites) {
  struct Case {
    const char* name;
    std::vector<OutputStep> steps;
  };
  const std::string big(20, 'B');
  const Case cases[] = {
      {"appends across blocks", {{-1, "abc"}, {-1, "defgh"}, {-1, "ijklmnop"}, {-1, "q"}}},
      {"a number written back into a sent block",
       {{-1, "len "}, {-1, "   \r\n"}, {-1, "strea"}, {-1, "m da"}, {-1, "ta"}, {4, "123"}, {20, "!"}}},
      {"written back inside the block", {{-1, "abcdef"}, {2, "XY"}, {6, "gh"}}},
      {"a write of more than a block", {{-1, "head"}, {-1, big}, {-1, "tail"}, {2, big}}},
      {"a gap past the end", {{-1, "ab"}, {5, "cd"}, {12, "efghij"}}},
      {"a write extending the block from inside", {{-1, "abcd"}, {2, "wxyz"}}},
  };
  for (const Case& c : cases) {
    TMemoryStream direct, target;
    TrpPDFOutputBuffer buffered(&target, "target", 8);
    for (const OutputStep& step : c.steps) {
      for (TStream* stream : {static_cast<TStream*>(&direct), static_cast<TStream*>(&buffered)}) {
        if (step.at >= 0) stream->SetPosition(step.at);
        stream->WriteBuffer(step.bytes.data(), Integer(step.bytes.size()));
      }
      EXPECT_EQ(buffered.Position(), direct.Position()) << c.name;
      EXPECT_EQ(buffered.Size(), direct.Size()) << c.name;
    }
    buffered.Flush();
    EXPECT_EQ(MemoryBytes(target), MemoryBytes(direct)) << c.name;
    // Read back through the buffer: what was written, from the position asked.
    std::string tail(3, '\0');
    buffered.SetPosition(direct.Size() - 3);
    buffered.ReadBuffer(tail.data(), 3);
    EXPECT_EQ(tail, MemoryBytes(direct).substr(std::size_t(direct.Size()) - 3)) << c.name;
  }
}

TEST(PdfOutput, AReusedDeflaterMakesAFreshOnesBytesBlockAfterBlock) {
  const std::vector<std::string> blocks = {OutputTestBlock(70000, 1), "", OutputTestBlock(1, 2),
                                           OutputTestBlock(5000, 3), OutputTestBlock(70000, 1)};
  for (TrpCompressionLevel level : {TrpCompressionLevel::clNone, TrpCompressionLevel::clFastest,
                                    TrpCompressionLevel::clDefault, TrpCompressionLevel::clMax}) {
    TrpPDFDeflater reused(level);
    for (const std::string& block : blocks) {
      const std::string packed(reused.Compress(block.data(), block.size()));
      TrpPDFDeflater fresh(level);
      EXPECT_EQ(packed, fresh.Compress(block.data(), block.size())) << int(level) << " " << block.size();
      EXPECT_EQ(Inflated(packed, block.size()), block);
    }
  }
}
