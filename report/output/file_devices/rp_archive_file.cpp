#include "report/output/file_devices/rp_archive_file.h"

#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/stream.h"
#include "report/core/pages/rp_page.h"

namespace {

std::int32_t ArchiveReadInteger(TStream* Stream) {
  unsigned char bytes[4];
  Stream->ReadBuffer(bytes, 4);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[3]) << 24);
}

[[noreturn]] void RefuseArchive(const std::string& What) { throw EReadError("Not a report archive: " + What); }

}  // namespace

std::string EncodeArchiveInteger(std::int32_t Value) {
  const auto bits = static_cast<std::uint32_t>(Value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF), static_cast<char>(bits >> 16 & 0xFF),
          static_cast<char>(bits >> 24 & 0xFF)};
}

std::string EncodeArchiveIndexEntry(const TrpArchiveIndexEntry& Entry) {
  return EncodeArchiveInteger(Entry.PageOffset) + EncodeArchiveInteger(Entry.AbsolutePageNo);
}

TrpArchiveReader::TrpArchiveReader(TStream* Stream) : stream_(Stream) {
  const Int64 size = Stream->Size();
  if (size < kArchiveIndexStart) RefuseArchive("shorter than 4 bytes");
  Stream->SetPosition(0);
  pageDataStart_ = ArchiveReadInteger(Stream);
  const std::string start = "PageDataStart " + std::to_string(pageDataStart_);
  if (pageDataStart_ < kArchiveIndexStart) RefuseArchive(start + " is below 4");
  if ((pageDataStart_ - kArchiveIndexStart) % kArchiveIndexEntrySize != 0) RefuseArchive(start + " is not 4 + 8 x N");
  if (pageDataStart_ > size) RefuseArchive(start + " is past the end");
  const Int64 dataSize = size - pageDataStart_;
  for (Integer i = 0; i < (pageDataStart_ - kArchiveIndexStart) / kArchiveIndexEntrySize; ++i) {
    TrpArchiveIndexEntry entry;
    entry.PageOffset = ArchiveReadInteger(Stream);
    entry.AbsolutePageNo = ArchiveReadInteger(Stream);
    const std::int32_t previous = entries_.empty() ? -1 : entries_.back().PageOffset;
    if (entry.PageOffset <= previous || (entries_.empty() && entry.PageOffset != 0) || entry.PageOffset >= dataSize)
      RefuseArchive("page offset " + std::to_string(entry.PageOffset) + " of entry " + std::to_string(i + 1) +
                    " does not follow the one before within the page data");
    entries_.push_back(entry);
  }
}

void TrpArchiveReader::ReadPage(Integer Index, TrpPage* Page) const {
  stream_->SetPosition(static_cast<Int64>(pageDataStart_) + entries_.at(Index).PageOffset);
  stream_->ReadComponent(Page);
}
