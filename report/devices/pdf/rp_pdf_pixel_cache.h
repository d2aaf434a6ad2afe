// TrpPDFPixelCache: a document's recently compressed picture pixels, by their raw bytes.  A report
// that draws the same picture on every record (a label sheet's fixed bar codes, drawn at 600 pixels
// per inch: 4 MB of rows a label) compresses it once; each drawing still gets its own image object.
//
// A hit is exact: the same raw bytes, row length and compression level, and zlib is fed the same
// rows in the same order as for a new compression, so the bytes equal a new compression's.  The
// pictures held are the most recently used ones, at most kBudgetBytes of raw and compressed bytes
// and kMaxEntries pictures.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "report/core/types/rp_types.h"

class TrpPDFPixelCache {
 public:
  // Pictures of more raw bytes are compressed as they are read, never held.
  static constexpr std::size_t kMaxPictureBytes = std::size_t(8) << 20;
  static constexpr std::size_t kBudgetBytes = std::size_t(16) << 20;
  static constexpr std::size_t kMaxEntries = 16;

  // Raw's Flate compression at Level, rows of RowBytes fed to zlib one by one: held bytes when the
  // same rows were compressed before, else compressed now and held.  Valid until the next call.
  std::string_view Compress(std::vector<Byte> Raw, std::size_t RowBytes, TrpCompressionLevel Level);
  std::size_t Hits() const { return hits_; }

 private:
  struct Entry {
    std::size_t hash;
    std::size_t rowBytes;
    TrpCompressionLevel level;
    std::vector<Byte> raw;
    std::string compressed;
  };
  std::string Deflate(const std::vector<Byte>& Raw, std::size_t RowBytes, TrpCompressionLevel Level);
  void Trim();

  std::list<Entry> entries_;   // most recently used first
  std::size_t heldBytes_ = 0;
  std::size_t hits_ = 0;
  TMemoryStream scratch_;
};
