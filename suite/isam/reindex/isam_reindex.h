// The mend of a record file refused with 10010 ("File defect, that can be corrected by
// reindexing"): its index is rebuilt from what its files still hold, its free chain from its
// records' status words, and OpenFlag cleared.
//
// The records decide: a record is in use when its status word is 0, free otherwise, for every
// record the data file holds whole, past the data header's allocated count included (outside save
// mode the header reaches the disk at close, so a writer killed after adds leaves acknowledged
// records beyond it).  Records of the count that the file no longer holds whole (a file cut short)
// are named, as is a record cut by the file's end; the data file is never cut below a whole record.
// Each key lists the records in use under the texts the caller's deriver reads from the records,
// or, without one (or when one record does not hold its keys in the deriver's form), under the
// texts of the entries the old index still holds for them (entries on a page whose count or text
// length is out of range are passed over).  Each record in use ends under every key or under none,
// and what could not be restored is reported, never dropped in silence: the record stays in the
// data file.
//
// The keys are those of the caller's key table where one is given (it takes the place of the
// stored one, so that a second reindex mends a wrong table), else those the index file's headers
// describe.  A table under which not one record in use can be listed, where the records or the old
// index gave texts, is refused before anything is written.
//
// The work goes through copies that the saved-copy recovery of the suite's wrapper knows
// (saved_copy_recovery.h): NAME.SAV (the data file) and NAME.IX~ (the index), written complete under
// other names first, then marked as the reindex's own (reindex_mark.h) and moved into place:
// NAME.IX, then NAME.DAT, each rename made durable before the next step.  Before any of that the
// old data file's OpenFlag is set, so that whatever step a reindex is cut short at, the files in
// place are refused (10010) until the copies are moved in, by the recovery before the next open or
// by the next reindex.  A save-mode journal left in NAME.DIA (a save-mode change cut short) is undone
// first, as an open in save mode undoes it; one that fails the undo's checks, or that the open
// cannot reach, is cut away with any station area (they describe the files before the reindex), and
// the report says so.  No station may have the file open meanwhile (the
// exclusivity probe of net_access.h, held for the whole reindex: 10360 otherwise).
#pragma once

#include <string>
#include <vector>

#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/reindex/reindex_entries.h"

struct IsamReindexReport {
  Integer recordsInUse = 0;
  Integer freeRecords = 0;
  Integer unlisted = 0;   // records in use that no key lists (kept in the data file)
  Integer lost = 0;       // records of the header's count, or cut by the file's end, not held whole
  bool keysFromRecords = false;
  // The first record the deriver could not read, where one was given and the keys came from the
  // old index for that reason (0 otherwise).
  Integer unreadRecord = 0;
  std::vector<std::string> notRestored;   // one line per record or run of records, "record N: ..."
  // What became of a save-mode journal the dialog file held: undone first, or cut away and why
  // (empty where there was none).
  std::string journal;
};

// Reindexes the Fileblock `name` (without extension).  `keys`: the key table to rebuild with, in
// place of the stored one; may be empty (then the index file's key headers must be readable).
// False with the engine's status: 10215 when the data file's header is unusable, the key headers
// are and no table was given, the table has another key count or lists no record in use, 10360
// while another station has the file open, or the error of a failing read or write.
bool IsamReindexFile(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
                     IsamReindexReport& report);
