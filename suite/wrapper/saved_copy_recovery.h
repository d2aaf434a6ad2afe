// Recovery from the copies that an interrupted repair of a record file leaves behind.
//
// A repair rebuilds the data file X.DAT as X.SAV and the index X.IX as X.IX~ and moves the copies
// into place when it finishes; copies found before an open mean the repair did not finish.  The
// user sees the copy's size next to the current file's and decides whether the copy replaces it.
//
// Names: X is the record file's name as passed to the open, folder included; the copies are looked
// for under the folder and the first 12 characters of X's own file name (the folder is never cut).
// A file that cannot be opened for reading counts as absent.  Invariant: nothing is deleted or
// renamed unless the user chose the copy; refusing says that the file stays closed and how to
// finish the mend, asks the program to end (exit code 1) and changes no file; so does a rename that
// fails (after an error report).
//
// Copies that a reindex of the record engine left (isam_reindex.h) are known by its mark
// (reindex_mark.h): they are sound and newer than the files in place, which stay refused until the
// copies move in, so the recovery moves them in without a question (whose advice to keep the
// larger file fits a repair's copies, not these) and removes the mark.
#pragma once

#include <string>

// The data-file check: X.SAV beside X.DAT.  False when the user refused (the program is to end).
bool RecoverSaveCopy(const std::string& name);
// The index check: X.IX~ (the current index may be missing).  False when the user refused.
bool RecoverIndexCopy(const std::string& name);
// Replaces `base`.IX by `base`.IX~ (when the copy exists), then `base`.DAT by `base`.SAV (when both
// exist).  A rename that fails is reported as an open of `name` that failed (fatal_error.h: the
// program is to end) and stops the recovery: false then.
bool RecoverSavedFiles(const std::string& base, const std::string& name);
// The folder of `name` followed by the first 12 characters of its file name.
std::string RecoveryBaseName(const std::string& name);
