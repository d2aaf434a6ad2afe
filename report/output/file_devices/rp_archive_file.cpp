/*
 * Turns index integers into bytes for writing, and reads an archive back through a reader that
 * checks the whole index before any page is loaded. The constructor walks the stream once from
 * position 0 and keeps the entries that pass; ReadPage later seeks by them. Both move the position
 * of the one shared stream.
 */
#include "report/output/file_devices/rp_archive_file.h"

#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/stream.h"
#include "report/core/pages/rp_page.h"

namespace {

std::int32_t ArchiveReadInteger(TStream* Stream) {
  unsigned char bytes[4];
  Stream->ReadBuffer(bytes, 4);
  // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not
  // shift into the sign bit of an int.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

std::string EncodeArchiveInteger(std::int32_t Value) {
  const auto bits = static_cast<std::uint32_t>(Value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF), static_cast<char>(bits >> 16 & 0xFF),
          static_cast<char>(bits >> 24 & 0xFF)};
}

std::string EncodeArchiveIndexEntry(const TrpArchiveIndexEntry& Entry) {
  return EncodeArchiveInteger(Entry.PageOffset) + EncodeArchiveInteger(Entry.AbsolutePageNo);
}

TrpArchiveReader::TrpArchiveReader(TStream* Stream, const std::string& FileName) : stream_(Stream) {
  const auto refuse = [&FileName](const std::string& Cause) {
    throw EReadError((FileName.empty() ? "Not a report archive: " : FileName + " is not a report archive: ") + Cause);
  };
  const Int64 size = Stream->Size();
  if (size < kArchiveIndexStart) refuse("it is shorter than 4 bytes");
  Stream->SetPosition(0);
  pageDataStart_ = ArchiveReadInteger(Stream);
  const std::string start = "PageDataStart " + std::to_string(pageDataStart_);
  if (pageDataStart_ < kArchiveIndexStart) refuse(start + " is below 4");
  // A start of 20 gives (20 - 4) / 8 = 2 entries; 10 leaves a remainder of 6 and is refused. A
  // start of 4 means no pages.
  if ((pageDataStart_ - kArchiveIndexStart) % kArchiveIndexEntrySize != 0) refuse(start + " is not 4 + 8 x N");
  if (pageDataStart_ > size) refuse(start + " is past the end of its " + std::to_string(size) + " bytes");
  const Int64 dataSize = size - pageDataStart_;
  for (Integer i = 0; i < (pageDataStart_ - kArchiveIndexStart) / kArchiveIndexEntrySize; ++i) {
    TrpArchiveIndexEntry entry;
    entry.PageOffset = ArchiveReadInteger(Stream);
    entry.AbsolutePageNo = ArchiveReadInteger(Stream);
    const std::string page = "page " + std::to_string(i + 1) + " of the index starts at " +
                             std::to_string(entry.PageOffset);
    const std::int32_t previous = entries_.empty() ? -1 : entries_.back().PageOffset;
    // For the first entry previous is -1, so the second test is what refuses a first offset above
    // 0.
    if (entry.PageOffset <= previous || (entries_.empty() && entry.PageOffset != 0))
      refuse(page + ", not after the page before it");
    if (entry.PageOffset >= dataSize)
      refuse(page + ", but the page data holds " + std::to_string(dataSize) + " bytes: the file is cut short");
    entries_.push_back(entry);
  }
}

void TrpArchiveReader::ReadPage(Integer Index, TrpPage* Page) const {
  // The sum is made in 64 bits, as two large 32-bit values could overflow; at() throws for an
  // Index outside the entries.
  stream_->SetPosition(static_cast<Int64>(pageDataStart_) + entries_.at(Index).PageOffset);
  stream_->ReadComponent(Page);
}
