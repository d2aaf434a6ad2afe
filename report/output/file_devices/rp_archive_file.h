// The archive file (docs/format-report-archive.md): PageDataStart, then one index entry of page
// offset and absolute page number per page, then the pages' component streams.  All integers are
// 32-bit signed little-endian.
//
// TrpArchiveReader checks the index when it opens a file and refuses one whose PageDataStart is
// below 4, not 4 + 8 x N or past the end, whose page offsets do not increase from 0, or whose pages
// start at or past the end of the data (a file cut short): EReadError naming the file and what is
// wrong.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

class TStream;
class TrpPage;

inline constexpr Integer kArchiveIndexStart = 4;
inline constexpr Integer kArchiveIndexEntrySize = 8;

struct TrpArchiveIndexEntry {
  std::int32_t PageOffset = 0;   // from PageDataStart
  std::int32_t AbsolutePageNo = 0;
};

std::string EncodeArchiveInteger(std::int32_t Value);
std::string EncodeArchiveIndexEntry(const TrpArchiveIndexEntry& Entry);

class TrpArchiveReader {
 public:
  // Reads and checks the index of Stream (not owned; it must outlive the reader), the archive file
  // FileName: "FILE is not a report archive: CAUSE" ("Not a report archive: CAUSE" without a name).
  explicit TrpArchiveReader(TStream* Stream, const std::string& FileName = {});

  Integer PageDataStart() const { return pageDataStart_; }
  Integer PageCount() const { return static_cast<Integer>(entries_.size()); }
  const TrpArchiveIndexEntry& Entry(Integer Index) const { return entries_.at(Index); }
  // The stored page Index (0 for the first) read into Page.
  void ReadPage(Integer Index, TrpPage* Page) const;

 private:
  TStream* stream_;
  Integer pageDataStart_ = 0;
  std::vector<TrpArchiveIndexEntry> entries_;
};
