// The mend of a record file refused with 10010 ("File defect, that can be corrected by
// reindexing"): its index is rebuilt from what its files still hold, its free chain from its
// records' status words, and OpenFlag cleared.
//
// The records decide: a record is in use when its status word is 0, free otherwise, for every
// record the data file holds whole, past the data header's allocated count included (outside save
// mode the header reaches the disk at close, so a writer killed after adds leaves acknowledged
// records beyond it).  Records of the count that the file no longer holds whole (a file cut short)
// are named, as is a record cut by the file's end; the data file is never cut below a whole record.
// Where the old index cannot be read to tell which of them were written, they are named as
// unjudged (the report's unjudged range), which a caller must not report as a finished mend.
// Each key lists the records in use under the texts the caller's deriver reads from the records
// (each record judged on its own: in a file whose records are in the deriver's form, a record out
// of it keeps the entries the old index holds for it), or, without one (or in a file of another
// layout), under the texts of the entries the old index still holds for them (entries on a page
// whose count or text length is out of range are passed over).  Each record in use ends under every
// key or under none, and what could not be restored is reported, never dropped in silence.  A file
// that opens as sound lists every record in use under every key: where records in use are left
// unlisted, the new files are written refused (OpenFlag 1, 10010 at the next open) and the report
// names what lists them (the reindex of the program that wrote them, where their keys came from the
// old index; the file's own key table, where a table given kept them out), so that the mend is
// offered again.  Records that no key of the file's own key table can hold although their keys were
// read from them (a second record of a text a key without duplicates holds, a text longer than its
// key) were additions the key refused and that ended before they freed their record: those are
// freed, their bytes kept, and named.
//
// The keys are those of the caller's key table where one is given (it takes the place of the
// stored one, so that a second reindex mends a wrong table), else those the index file's headers
// describe.  A table under which not one record in use can be listed, where the records or the old
// index gave texts, is refused before anything is written.
//
// The work goes through copies that the saved-copy recovery of the suite's wrapper knows
// (saved_copies.h): NAME.SAV (the data file) and NAME.IX~ (the index), written complete under other
// names first, then marked as the reindex's own (reindex_mark.h) and moved into place: NAME.IX,
// then NAME.DAT, each rename made durable before the next step.  Before any of that the old data
// file's OpenFlag is set, so that whatever step a reindex is cut short at, the files in place are
// refused (10010) until the copies are moved in, by the recovery before the next open or by the
// next reindex, which finishes copies its mark vouches for before it reads anything (under the
// opening lock, which a running reindex holds to its end: 10355 beside one, nothing touched).  A save-mode
// journal left in NAME.DIA (a save-mode change cut short) is undone before anything else of the
// file is judged (IsamUndoSaveJournal); one that fails the undo's checks, or whose files are
// damaged, is kept beside the file under a name of its own (NAME.JNL, or NAME.JN1 .. NAME.JN9 where
// that exists) and cut away with any station area (they describe the files before the reindex),
// and the report says so.  An undo that fails for a reason outside the files (a station has them
// open, the system failed) leaves the journal as it is and stops the reindex.  No station may have
// the file open meanwhile (the exclusivity probe of net_access.h and the opening lock, held for the
// whole reindex: 10360 otherwise, with the line that says why).  A reindex that fails before it
// moved anything into place (a full disk) removes its part copies, and a journal it kept while the
// dialog file still holds that journal (written back into it where its cut went through), and puts
// the old data file's OpenFlag back as it found it; where the dialog file cannot be made to hold
// the journal again, the kept journal stays, named in the failure, and the old data file refused.
// A reindex that finds no journal in the dialog file names the journals kept beside the file.
#pragma once

#include <string>
#include <vector>

#include "suite/isam/engine/isam_engine.h"
#include "suite/isam/reindex/reindex_entries.h"

// What lists the records a reindex left unlisted.
enum class IsamReindexMend {
  None,              // every record in use is listed
  ProgramsReindex,   // the reindex of the program that wrote them: their keys came from the old index
  KeyTable,          // a reindex under the file's own key table: a table given kept them out
};

struct IsamReindexReport {
  Integer recordsInUse = 0;
  Integer freeRecords = 0;
  Integer unlisted = 0;   // records in use that no key lists (kept in the data file)
  Integer freed = 0;      // records in use no key of the file's own could hold: freed (counted free)
  // Records known written and not held whole: one cut by the file's end, and those of the header's
  // count beyond it that the old index lists (records_beyond_end.h; the rest of a count is named in
  // `notRestored`, not counted).
  Integer lost = 0;
  // Records of the header's count beyond the data file's end that no readable index could judge
  // (the old index missing or without its key headers, or a file without keys): they may have
  // been written and are not restored.  0 and 0 where there are none.
  Integer unjudgedFirst = 0, unjudgedLast = 0;
  bool keysFromRecords = false;
  // What lists the records in use left unlisted (None where there are none).
  IsamReindexMend mend = IsamReindexMend::None;
  // Copies a reindex cut short had left (and marked) were put in place before anything was read.
  bool copiesFinished = false;
  // The first record the deriver could not read, where one was given and the keys came from the
  // old index for that reason (0 otherwise).
  Integer unreadRecord = 0;
  // In a file whose records are in the deriver's form, one line per record out of it ("record N:
  // ..."), whose keys came from the old index.
  std::vector<std::string> outOfForm;
  std::vector<std::string> notRestored;   // one line per record or run of records, "record N: ..."
  // What became of a save-mode journal the dialog file held: undone first, or why it could not be
  // and the name it was kept under (empty where there was none).
  std::string journal;
  std::string journalKept;   // the name of a journal that could not be undone, kept; empty otherwise
  Integer RecordsListed() const { return recordsInUse - unlisted; }
  // The files were written refused (10010 at the next open) because records in use are unlisted;
  // `mend` says what lists them.
  bool Refused() const { return unlisted > 0; }
  Integer Unjudged() const { return unjudgedFirst > 0 ? unjudgedLast - unjudgedFirst + 1 : 0; }
  // Records that may have been written and are not in the mended file: lost or unjudged.
  bool SomethingNotRestored() const { return lost > 0 || Unjudged() > 0; }
};

// Reindexes the Fileblock `name` (without extension).  `keys`: the key table to rebuild with, in
// place of the stored one; may be empty (then the index file's key headers must be readable).
// False with the engine's status: 10215 when the data file's header is unusable, the key headers
// are and no table was given, the table has another key count or lists no record in use, 10360
// while another station has the file open, or the error of a failing read or write.
bool IsamReindexFile(const std::string& name, const IsamKeyDeriver& derive, const std::vector<KeyTableEntry>& keys,
                     IsamReindexReport& report);
// Whether an open of `name` refused with `code` met an index whose key headers are lost: the data
// file's header names keys, the index file is missing or its key headers are not all readable and
// sound, and the refusal is one such an index gives (10010, 10070, 10120-10122).  Only a reindex
// under the key table given mends it.
bool IsamIndexKeyHeadersLost(const std::string& name, Integer code);
