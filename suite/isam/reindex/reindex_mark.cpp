// Writing and reading the reindex's mark.
#include "suite/isam/reindex/reindex_mark.h"

#include <charconv>
#include <vector>

#include "suite/isam/io/offline_file.h"

namespace {
constexpr std::string_view kTag = "REINDEX ";
// The longest text the encoder can write is 8 + 20 + 1 + 20 + 1 = 50 bytes, so a larger file is
// refused before it is read.
constexpr Int64 kMaxMarkBytes = 64;

// The decimal number at `at` up to `end` (an optional minus sign, then digits); false otherwise.
bool Number(const char*& at, const char* end, Int64& value) {
  const auto [next, error] = std::from_chars(at, end, value);
  // A number too large for Int64 also sets the error, so it is refused rather than wrapped.
  if (error != std::errc{} || next == at) return false;
  at = next;
  return true;
}
}  // namespace

std::string ReindexMarkName(const std::string& stem) { return stem + ".RMK"; }

std::string EncodeReindexMark(const ReindexMark& mark) {
  return std::string(kTag) + std::to_string(mark.dataBytes) + " " + std::to_string(mark.indexBytes) + "\n";
}

std::optional<ReindexMark> ReadReindexMark(const std::string& name) {
  OfflineFile file(name);
  std::vector<Byte> bytes;
  if (!file.IsOpen() || file.Size() > kMaxMarkBytes || !file.ReadAll(bytes)) return std::nullopt;
  const std::string text(bytes.begin(), bytes.end());
  if (text.compare(0, kTag.size(), kTag) != 0) return std::nullopt;
  const char* at = text.data() + kTag.size();
  const char* end = text.data() + text.size();
  ReindexMark mark;
  if (!Number(at, end, mark.dataBytes) || at == end || *at++ != ' ' || !Number(at, end, mark.indexBytes))
    return std::nullopt;
  // Exactly one byte, the line feed, must remain. A mark cut to "REINDEX 500 12" is therefore
  // refused instead of passing 12 off as the index size. Only the index size may be -1.
  if (at + 1 != end || *at != '\n' || mark.dataBytes < 0 || mark.indexBytes < -1) return std::nullopt;
  return mark;
}
