/*
 * Compresses picture rows with zlib and reuses the result when identical pixels come again.
 * Compress searches a list ordered by last use, calls Deflate on a miss and lets Trim evict from
 * the back.
 */
#include "report/devices/pdf/rp_pdf_pixel_cache.h"

#include <functional>

#include "report/devices/pdf/rp_pdf_utils.h"

namespace {

std::size_t HashOf(const std::vector<Byte>& Raw) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(Raw.data()), Raw.size()));
}

}  // namespace

std::string_view TrpPDFPixelCache::Compress(std::vector<Byte> Raw, std::size_t RowBytes, TrpCompressionLevel Level) {
  const std::size_t hash = HashOf(Raw);
  // The cheap comparisons come first; the full byte comparison still decides, since different
  // pictures can share a hash.
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
    if (entry->hash == hash && entry->rowBytes == RowBytes && entry->level == Level && entry->raw == Raw) {
      entries_.splice(entries_.begin(), entries_, entry);
      ++hits_;
      return entries_.front().compressed;
    }
  std::string compressed = Deflate(Raw, RowBytes, Level);
  // The sizes are added before both buffers are moved into the entry.
  heldBytes_ += Raw.size() + compressed.size();
  entries_.push_front({hash, RowBytes, Level, std::move(Raw), std::move(compressed)});
  Trim();
  return entries_.front().compressed;
}

std::string TrpPDFPixelCache::Deflate(const std::vector<Byte>& Raw, std::size_t RowBytes, TrpCompressionLevel Level) {
  scratch_.SetPosition(0);
  TrpPDFDeflateStream pixels(&scratch_, Level, Int64(Raw.size()));
  for (std::size_t offset = 0; offset < Raw.size(); offset += RowBytes) pixels.Append(Raw.data() + offset, RowBytes);
  pixels.Finish();
  return {static_cast<const char*>(scratch_.Memory()), std::size_t(scratch_.Size())};
}

// Drops the least recently used pictures past the limits; the newest stays.
void TrpPDFPixelCache::Trim() {
  // Keeping one entry protects the picture just added, whose bytes Compress is about to return as
  // a view, even if it alone exceeds the budget.
  while (entries_.size() > 1 && (heldBytes_ > kBudgetBytes || entries_.size() > kMaxEntries)) {
    heldBytes_ -= entries_.back().raw.size() + entries_.back().compressed.size();
    entries_.pop_back();
  }
}
