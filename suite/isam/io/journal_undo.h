// Rolling a Fileblock back to the state before the change its save-mode journal records
// (save_journal.h gives the records' layout).
//
// Every record is read and checked before the first is undone, so a damaged journal changes
// nothing and stays in place (the file stays refused until it is repaired): a header image must
// pass the checks of the open and match the open file's layout, a chain value must name a record
// or page inside the image's counts, a page image must hold at most E entries of an existing key
// and lie inside the index file, a record image must name a record the file holds, and no header,
// page or record may be journaled twice (one change journals each once).  Since every image is the
// before-image of the change, the records are undone in the order they are read, which is no
// order any result depends on.
#pragma once

#include "suite/isam/io/file_block.h"

// Undoes the journal in the dialog file and cuts it back to one byte.  A read-only Fileblock writes
// nothing: true when the dialog file holds no journal record, else false with 10430.  Otherwise
// false with 10180 when the journal is damaged or a read or write fails.
bool UndoJournal(IsamFileBlock& fb);
