// The write-ahead rules of save mode, as seen by the code that changes pages, headers and records.
// Outside save mode (or outside a changing operation) every call succeeds at once and does nothing.
//
// A change is what one journal covers and one undo rolls back: in save mode the span of the
// Fileblock lock (SaveChangeBegin .. SaveChangeEnd), or else a single operation.
#pragma once

#include "suite/isam/io/file_block.h"
#include "suite/isam/pages/page_pool.h"

// Journals the before-image of a page about to change (once per change).
bool WriteAheadJournalPage(IsamFileBlock& fb, const PageBuffer& buffer);
// Journals the header of `section` about to change (once per change); `chainValue` is the free
// chain's head after the change took from it, -2 when it took nothing.
bool WriteAheadJournalHeader(IsamFileBlock& fb, Integer section, Integer chainValue = -2);
// Whether a record or page may be taken from the section's free chain: in save mode one change
// takes at most one, recorded by the header's chain value (later allocations append new records
// or pages, which undo releases by restoring the allocated count).
bool WriteAheadMayTakeFromChain(IsamFileBlock& fb, Integer section);
// A record about to be rewritten, or freed, or just added by the change (journal_undo.h).
bool WriteAheadJournalRewrite(IsamFileBlock& fb, Integer ref);
bool WriteAheadJournalFree(IsamFileBlock& fb, Integer ref);
void WriteAheadNoteAdded(IsamFileBlock& fb, Integer ref);
// True inside a change that spans the Fileblock lock.
bool WriteAheadSpanning(IsamFileBlock& fb);
// Must precede every write to the data or index file.
bool WriteAheadBeforeWrite(IsamFileBlock& fb);

// The frame of one changing operation in save mode (no-ops otherwise).
void SaveOperationBegin(IsamFileBlock& fb);
// Success: writes the dirty pages and headers; a change of its own is then committed (the data and
// index files) and its journal ended.
bool SaveOperationCommit(IsamFileBlock& fb);
// Failure: rolls the change back (inside a spanning change, everything since the lock) and reports
// `undoneCode` (10180 when the undo fails itself).
void SaveOperationUndo(IsamFileBlock& fb, Integer undoneCode);

// The Fileblock lock taken in save mode: every operation until SaveChangeEnd is one change.
void SaveChangeBegin(IsamFileBlock& fb);
// The lock released (or the Fileblock closed): commits the change and ends its journal.  When that
// fails the change is rolled back and 10005 reported (10180 when the undo fails too), as when a
// rewrite inside the change fails.
bool SaveChangeEnd(IsamFileBlock& fb);
