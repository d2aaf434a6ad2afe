// Records counted beyond a data file's end; see records_beyond_end.h.
#include "suite/isam/reindex/records_beyond_end.h"

#include <algorithm>
#include <limits>

#include "suite/isam/io/offline_file.h"
#include "suite/isam/pages/isam_page.h"
#include "suite/isam/reindex/stored_key_tree.h"

namespace {

// Raises `highest` to the last record in [first, last] that one key's tree lists.
void ListedByKey(const std::vector<Byte>& ix, Integer slotSize, const StoredKeyHeader& key, Integer first,
                 Integer last, Integer& highest) {
  VisitStoredEntries(ix, slotSize, key.header, key.offset, key.maxKeyLength, key.header.entriesPerPage,
                     [&](const IsamPage& page, int i) {
                       if (const Integer ref = page.Ref(i); ref >= first && ref <= last) highest = std::max(highest, ref);
                     });
}

}  // namespace

RecordsBeyondEnd MeasureRecordsBeyondEnd(const DataHeader& header, Int64 dataFileSize, const std::vector<Byte>& index) {
  RecordsBeyondEnd m;
  // The floor keeps a zero or negative length in a damaged header out of the divisions below.
  const Int64 r = std::max<Int64>(header.recordLength, isam_format::MinRecordLength);
  // The header fills the place of record 0, hence the minus 1. With r = 100, a file of 1050 bytes
  // holds 9 records, and bytes past 1000 make record 10 the cut one. An empty file's -1 is clamped
  // to 0.
  m.held = static_cast<Integer>(std::clamp<Int64>(dataFileSize / r - 1, 0, std::numeric_limits<Integer>::max()));
  m.cutRecord = dataFileSize > (static_cast<Int64>(m.held) + 1) * r;
  m.counted = std::max<Integer>(header.allocated, 0);
  if (header.keyCount <= 0) return m;
  const std::vector<StoredKeyHeader> keys = ReadStoredKeyHeaders(index.data(), index.size(), header.keyCount);
  // A partial list of key headers counts as no index, so indexRead stays false.
  if (static_cast<Integer>(keys.size()) != header.keyCount) return m;
  m.indexRead = true;
  if (m.CountedBeyond() == 0) return m;
  const Integer slotSize = keys.back().offset + keys.back().header.pageSize;
  // The running maximum passes through all keys, and references above the header's count are
  // ignored. With 9 held, record 10 cut and 20 counted, references 12 and 25 give lastListed 12,
  // so WrittenBeyond is 2 and Lost is 3.
  for (const StoredKeyHeader& key : keys) ListedByKey(index, slotSize, key, m.FirstBeyond(), m.counted, m.lastListed);
  return m;
}

std::optional<RecordsBeyondEnd> IsamRecordsBeyondEnd(const std::string& name) {
  const IsamFileNames names = MakeIsamFileNames(name);
  OfflineFile data(names.data);
  Byte bytes[isam_format::DataHeaderSize];
  if (!data.IsOpen() || !data.Read(0, bytes, sizeof bytes)) return std::nullopt;
  const DataHeader header = DataHeader::Decode(bytes);
  std::vector<Byte> index;
  if (header.keyCount > 0) {
    OfflineFile ix(names.index);
    // An index that fails to read is dropped whole, and the data file is still measured.
    if (!ix.IsOpen() || !ix.ReadAll(index)) index.clear();
  }
  return MeasureRecordsBeyondEnd(header, data.Size(), index);
}
