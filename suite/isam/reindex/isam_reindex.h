// The mend of a record file refused with 10010 ("File defect, that can be corrected by
// reindexing"): its index is rebuilt from what its files still hold, its free chain from its
// records' status words, and OpenFlag cleared.
//
// The records decide: a record is in use when its status word is 0 and its number within the data
// header's allocated count (a record written by a change whose header never reached the disk lies
// beyond it, and was never acknowledged), free otherwise.  Each key lists the records in use under
// the texts the caller's deriver reads from the records, or, without one (or when one record does
// not hold its keys in the deriver's form), under the texts of the entries the old index still
// holds for them.  Each record in use ends under every key or under none, and what could not be
// restored is reported, never dropped in silence: the record stays in the data file.
//
// The work goes through copies that the saved-copy recovery of the suite's wrapper knows
// (saved_copy_recovery.h): NAME.SAV (the data file) and NAME.IX~ (the index), written complete under
// other names first, then moved into place: NAME.IX, then NAME.DAT.  Before any of that the old
// data file's OpenFlag is set, so that whatever step a reindex is cut short at, the files in place
// are refused (10010) until the copies are moved in, by the recovery before the next open or by the
// next reindex; and a save-mode journal or station area left in NAME.DIA is cut away (it describes
// the files before the reindex).  No station may have the file open meanwhile (the exclusivity
// probe of net_access.h, held for the whole reindex: 10360 otherwise).
#pragma once

#include <string>
#include <vector>

#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/reindex/reindex_entries.h"

struct IsamReindexReport {
  Integer recordsInUse = 0;
  Integer freeRecords = 0;
  bool keysFromRecords = false;
  // Why the keys came from the old index although a deriver was given (empty otherwise).
  std::string whyNotFromRecords;
  std::vector<std::string> notRestored;   // one line per record, "record N: ..."
};

// Reindexes the Fileblock `name` (without extension).  `keys`: the key table to rebuild with when
// the index file's key headers cannot be read (missing, or failing their checks); may be empty.
// False with the engine's status: 10215 when the data file's header is unusable or the key headers
// are and no table (or one of another key count) was given, 10360 while another station has the
// file open, or the error of a failing read or write.
bool IsamReindexFile(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
                     IsamReindexReport& report);
