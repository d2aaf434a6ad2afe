// Reading the keys of a file's records through the caller's deriver.
#include "suite/isam/check/record_keys.h"

#include "suite/isam/pages/le_bytes.h"

// Walks the records once, sorting those in use into read and unread, the two tallies InForm
// compares.
RecordKeyTexts ReadRecordKeys(const std::vector<Byte>& dat, Integer recordLength, Integer records, Integer keyCount,
                              const IsamKeyDeriver& derive) {
  RecordKeyTexts texts;
  texts.byRecord.resize(static_cast<size_t>(records) + 1);
  for (Integer n = 1; n <= records; ++n) {
    // Slot 0 is the header's, so with length 100 record 3 starts at byte 300.
    const Byte* record = dat.data() + static_cast<size_t>(n) * static_cast<size_t>(recordLength);
    // A record not in use enters neither tally.
    if (GetInt32LE(record) != 0) continue;
    auto keys = derive(record);
    if (keys && static_cast<Integer>(keys->size()) == keyCount) {
      texts.byRecord[static_cast<size_t>(n)] = std::move(keys);
      ++texts.read;
    } else {
      texts.unread.push_back(n);
    }
  }
  return texts;
}
