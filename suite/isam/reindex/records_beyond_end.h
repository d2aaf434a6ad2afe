// The records a data file's header counts beyond the file's end (a file cut short, or a header
// whose count is damaged), and how many of them are known to have been written.  A header's count
// alone proves nothing (a damaged one may claim two billion records in a file of ten).  Records are
// handed out in order, so a record the old index lists proves that every record before it was
// written: the records known written beyond the end run up to the last one the index lists there
// (at most the header's count).  That number, with a record the file's end cuts, is what a mend
// names as lost and what the question before a mend names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "suite/isam/pages/isam_format.h"

struct RecordsBeyondEnd {
  Integer held = 0;          // records the data file holds whole
  Integer counted = 0;       // the header's count of records handed out (never below 0)
  bool cutRecord = false;    // record held + 1 is cut by the file's end (some of its bytes are there)
  bool indexRead = false;    // the old index's key headers could be read, so `listed` is known
  // The last record wholly beyond the end (after the cut one), of the header's count, that the index
  // lists; 0 when it lists none there.
  Integer lastListed = 0;
  // The first record wholly beyond the end.
  Integer FirstBeyond() const { return held + (cutRecord ? 2 : 1); }
  // Records of the header's count wholly beyond the end.
  Integer CountedBeyond() const { return counted >= FirstBeyond() ? counted - FirstBeyond() + 1 : 0; }
  // Whether the header counts records the file does not hold whole.
  bool Short() const { return counted > held; }
  // Records wholly beyond the end known to have been written: up to the last one the index lists.
  Integer WrittenBeyond() const { return lastListed >= FirstBeyond() ? lastListed - FirstBeyond() + 1 : 0; }
  // Records known to have been written and not held whole: the cut one and those beyond it.
  Integer Lost() const { return WrittenBeyond() + (cutRecord ? 1 : 0); }
};

// From the data file's header, its size in bytes and the old index file's bytes (empty when there
// is none).  Every page is read once, only inside the index file and the key's page count.
RecordsBeyondEnd MeasureRecordsBeyondEnd(const DataHeader& header, Int64 dataFileSize, const std::vector<Byte>& index);
// The same for the record file `name` (without extension), read directly; nothing when its data
// file cannot be read or is shorter than its header.
std::optional<RecordsBeyondEnd> IsamRecordsBeyondEnd(const std::string& name);
