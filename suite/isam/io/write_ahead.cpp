// Save-mode write-ahead rules and the frame of a change.
#include "suite/isam/io/write_ahead.h"

#include "platform/core/runtime/win_errors.h"
#include "suite/isam/io/network_mode.h"
#include "suite/isam/status/isam_errors.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/io/save_journal.h"
#include "suite/isam/io/section_io.h"
#include "suite/isam/io/test_point.h"

namespace {
SaveJournal* Journal(IsamFileBlock& fb) { return fb.saveMode && fb.journal ? fb.journal.get() : nullptr; }

SaveJournal* ActiveJournal(IsamFileBlock& fb) {
  SaveJournal* j = Journal(fb);
  return j && j->Active() ? j : nullptr;
}

SaveJournal* SpanningJournal(IsamFileBlock& fb) {
  SaveJournal* j = Journal(fb);
  return j && j->Spanning() ? j : nullptr;
}

// Writes what the change has left in the cache, commits the data and index files and ends the
// journal.
bool CommitChange(IsamFileBlock& fb, SaveJournal& j) {
  const bool network = fb.net && IsamNetworkMode();
  if (!WriteDirtyPagesAndKeyHeaders(fb, false)) return false;
  if (fb.Data().dirty && !WriteDataHeader(fb, 0)) return false;
  if (!fb.data.Commit(network)) return false;
  if (fb.keyCount > 0 && !fb.index.Commit(network)) return false;
  IsamTestPoint(IsamPoint::CommitBeforeJournalEnd);
  return j.End();
}
}  // namespace

bool WriteAheadJournalPage(IsamFileBlock& fb, const PageBuffer& buffer) {
  SaveJournal* j = ActiveJournal(fb);
  return !j || j->JournalPage(buffer);
}

bool WriteAheadJournalHeader(IsamFileBlock& fb, Integer section, Integer chainValue) {
  SaveJournal* j = ActiveJournal(fb);
  return !j || j->JournalHeader(section, chainValue);
}

bool WriteAheadMayTakeFromChain(IsamFileBlock& fb, Integer section) {
  SaveJournal* j = ActiveJournal(fb);
  return !j || !j->HeaderJournaled(section);
}

bool WriteAheadJournalRewrite(IsamFileBlock& fb, Integer ref) {
  SaveJournal* j = SpanningJournal(fb);
  if (!j) return true;
  j->BeginOperation();
  return j->JournalRewrite(ref);
}

bool WriteAheadJournalFree(IsamFileBlock& fb, Integer ref) {
  SaveJournal* j = ActiveJournal(fb);
  return !j || !j->Spanning() || j->JournalFree(ref);
}

void WriteAheadNoteAdded(IsamFileBlock& fb, Integer ref) {
  if (SaveJournal* j = ActiveJournal(fb)) j->NoteAdded(ref);
}

bool WriteAheadSpanning(IsamFileBlock& fb) { return SpanningJournal(fb) != nullptr; }

bool WriteAheadBeforeWrite(IsamFileBlock& fb) {
  SaveJournal* j = ActiveJournal(fb);
  return !j || j->Sync();
}

void SaveOperationBegin(IsamFileBlock& fb) {
  if (SaveJournal* j = Journal(fb)) j->BeginOperation();
}

bool SaveOperationCommit(IsamFileBlock& fb) {
  SaveJournal* j = ActiveJournal(fb);
  if (!j) return true;
  if (!j->Spanning()) return CommitChange(fb, *j);
  // Inside a spanning change the operation's pages go out now (so that a failure is the
  // operation's own); the commit and the journal's end wait for the end of the change.
  return WriteDirtyPagesAndKeyHeaders(fb, false) && (!fb.Data().dirty || WriteDataHeader(fb, 0));
}

void SaveOperationUndo(IsamFileBlock& fb, Integer undoneCode) {
  SaveJournal* j = ActiveJournal(fb);
  if (!j) return;
  // A change that failed because the file server is gone cannot be undone from here either: the
  // station is told the server is gone (the journal on the server undoes it at the next open).
  const DWORD cause = IsamSystemError;
  if (j->Undo()) return IsamForceError(undoneCode);
  const DWORD system = IsamSystemError != ERROR_SUCCESS ? IsamSystemError : cause;
  IsamForceError(system == ERROR_NETNAME_DELETED ? isam_error::ServerNotReachable : isam_error::UndoFailed);
  IsamSystemError = system;
}

void SaveChangeBegin(IsamFileBlock& fb) {
  SaveJournal* j = Journal(fb);
  if (j && !fb.readOnly && !j->Spanning()) j->BeginChange();
}

bool SaveChangeEnd(IsamFileBlock& fb) {
  SaveJournal* j = SpanningJournal(fb);
  if (!j) return true;
  j->StopSpanning();
  if (!j->Active() || CommitChange(fb, *j)) return true;
  SaveOperationUndo(fb, isam_error::SaveChangeFailed);
  return false;
}
