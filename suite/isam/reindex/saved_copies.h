// The copies a mend leaves beside a record file, and how they move into place.
//
// A reindex (isam_reindex.h) or the suite's repair writes the data file again as NAME.SAV and the
// index as NAME.IX~ and moves them over NAME.DAT and NAME.IX when it ends; copies found later mean
// it was cut short.  A reindex marks its own copies (reindex_mark.h) by their sizes: copies the mark
// vouches for are sound and newer than the files in place, which the reindex left refused.
//
// Moving copies in keeps one rule: a file that opens as sound lists every record in use under every
// key.  The index copy moves first (until the data file is replaced, the old one's OpenFlag keeps
// the pair refused); a data copy the mark vouches for moves in as it is only with its own index
// copy, or beside an index of the size the mark names (the index copy moved in before), or when
// its file has no keys; otherwise it moves in refused (OpenFlag 1 written into it first), so that
// the next open offers the reindex, which lists its records.  Copies no mark vouches for move as
// the user chose them (the recovery asks about those).  A data file that is missing is no reason to keep a copy
// out: the copy then holds the file's records, and an open that found the data file missing would
// create it empty.  A mark that vouches for no copy present is removed: it would only mislead.
//
// Used by the saved-copy recovery that runs before every open of the suite's wrapper (which asks
// about copies no mark vouches for) and by the reindex, which finishes vouched copies before it
// reads anything (it would otherwise rebuild from the old files over them).
//
// Both act on copies only under the opening lock of the record file's dialog file (CopiesLock): a
// reindex holds that lock from before it reads the files until its copies are in place, so copies
// found under it are never those of a reindex that is still running (moving them in would take
// them from under it, and removing its mark would leave them unvouched).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/runtime/types.h"
#include "platform/core/runtime/win_errors.h"
#include "suite/isam/reindex/reindex_mark.h"

// The files of one record file that its copies concern.  Where NAME.DAT or NAME.IX is a symbolic
// link, `data` or `index` is the file it leads to and that file's copies lie beside it, named after
// it: the copies are renamed over the file the link names, and the link stays a link (renamed over
// the link, a copy took its place and the file it named stayed refused).  The dialog file is
// opened, cut and written through its name, never replaced.
struct SavedCopyNames {
  std::string data, index, dialog;     // NAME.DAT, NAME.IX, NAME.DIA
  std::string savedData, savedIndex;   // NAME.SAV, NAME.IX~
  std::string mark;                    // NAME.RMK
  std::string newData, newIndex;       // NAME.RDX, NAME.RIX: a reindex's copies while it writes them
  // The names for the data stem (the data file's name without ".DAT") and the index stem, through
  // the engine's environment (IsamEnv::FileBehindLinks).
  static SavedCopyNames For(const std::string& dataStem, const std::string& indexStem);
};

// What lies beside the record file: the sizes of the files that open for reading.
struct SavedCopies {
  std::optional<Int64> savedData, savedIndex, data, index;
  std::optional<ReindexMark> mark;
  bool markFile = false;    // NAME.RMK exists (a mark, or one that cannot be read)
  bool partFiles = false;   // NAME.RDX or NAME.RIX: a reindex was writing its copies

  bool Any() const { return savedData || savedIndex; }
  // The mark names every copy present by its size (and there is one).
  bool Vouched() const;
  // Whether the mark names at least one copy present by its size.
  bool MarkNamesACopy() const;
  // A mark (vouching or not, readable or not) or a reindex's part files beside the copies: they are
  // a reindex's.
  bool FromAReindex() const { return markFile || partFiles; }
};

SavedCopies FindSavedCopies(const SavedCopyNames& names);

// The opening lock (byte 3 of NAME.DIA, net_access.h) held through a handle of its own while copies
// are looked at and moved.  Released when it ends.
class CopiesLock {
 public:
  CopiesLock();
  ~CopiesLock();
  CopiesLock(const CopiesLock&) = delete;
  CopiesLock& operator=(const CopiesLock&) = delete;
  // Takes the lock, waiting as long as an open beside a reindex waits for it (LockTable::
  // FileBlockLimit).  False with 10355 and the reason in IsamErrorDetail when the lock stays held
  // past that (a reindex holds the file); then nothing may be touched.  A dialog file this process
  // may not write is locked through a read handle.  A missing one (or one that cannot be opened)
  // leaves nothing to lock, and no reindex runs: a reindex makes it before it reads the files and
  // holds it to its end (true, nothing held, nothing made).
  bool Take(const std::string& dialogName);
  void Release();

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

// Looks for the copies beside the record file with the opening lock held: where the first look
// finds anything of a mend (copies, a mark, a reindex's part files) the lock is taken and they are
// looked for again under it; a look that finds nothing takes no lock and touches nothing.  False
// with 10355 (IsamErrorDetail saying why) where a reindex holds the file past the wait.
bool FindSavedCopiesLocked(const SavedCopyNames& names, CopiesLock& lock, SavedCopies& found);

// Moves the copies present into place by the rule above; with `cutDialog` (copies a reindex's mark
// vouches for) the dialog file is first cut to one byte, as the reindex would have cut it (it
// describes the old files: their station area, or a journal the reindex could not undo and kept).
// Then removes the mark where no copy is left.  ERROR_SUCCESS, or the system error of the step that
// failed (the steps after it not taken).
DWORD PutSavedCopiesInPlace(const SavedCopyNames& names, const SavedCopies& found, bool cutDialog);
// Removes a mark that names no copy present (none left, copies of other sizes, a mark that cannot
// be read).
void RemoveStaleReindexMark(const SavedCopyNames& names, const SavedCopies& found);
