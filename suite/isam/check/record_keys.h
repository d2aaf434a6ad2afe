// How a caller that knows a file's record layout reads each record's keys: the offline check
// compares the index's entries with them, the reindex rebuilds the index from them.
//
// The layout is judged record by record: a record that does not hold its keys in the deriver's
// form gives none, and every other record gives its own.  A file whose records are of another
// program's layout reads in none or few of them; one in the deriver's form reads in most, so that
// each record that does not is one at fault, not a sign that the file is another program's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

// The keys of a record in use (its R bytes): the texts of keys 1..K, or nothing when the record
// does not hold them in a form the deriver knows.
using IsamKeyDeriver = std::function<std::optional<std::vector<std::string>>(const Byte* record)>;

// The keys the deriver reads from each record in use (status word 0) of a data file's bytes.
struct RecordKeyTexts {
  std::vector<std::optional<std::vector<std::string>>> byRecord;   // by record number (0: the header)
  Integer read = 0;              // records in use whose keys were read
  std::vector<Integer> unread;   // records in use the deriver could not read, ascending
  // The records are in the deriver's form: more of them read than not.
  bool InForm() const { return read > static_cast<Integer>(unread.size()); }
  // The keys of record `ref`, where they were read.
  const std::vector<std::string>* Of(Integer ref) const {
    const size_t n = static_cast<size_t>(ref);
    return n < byRecord.size() && byRecord[n] ? &*byRecord[n] : nullptr;
  }
};

// Records 1..`records` of `dat` (records of `recordLength` bytes, every one whole in `dat`), each
// record in use asked of `derive` for its `keyCount` keys (a result of another count counts as
// unread).
RecordKeyTexts ReadRecordKeys(const std::vector<Byte>& dat, Integer recordLength, Integer records, Integer keyCount,
                              const IsamKeyDeriver& derive);
