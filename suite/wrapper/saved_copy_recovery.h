// Recovery from the copies that an interrupted mend of a record file leaves behind.
//
// A repair (or a reindex) rebuilds the data file X.DAT as X.SAV and the index X.IX as X.IX~ and
// moves the copies into place when it finishes; copies found before an open mean it did not finish.
// How copies move in is saved_copies.h's: the index copy first, a data copy as it is only with its
// own index copy (else it moves in refused, so that the open offers the reindex), a mark that
// vouches for no copy present removed.
//
// Names: X is the record file's name as passed to the open, folder included; the copies are looked
// for under the folder and the first 12 characters of X's own file name (the folder is never cut).
// A file that cannot be opened for reading counts as absent.  The data copy is looked at first, also
// where X.DAT is missing (an open would otherwise create an empty X.DAT beside the copy that holds
// its records): the user sees the copies (the data copy with the index copy, which Yes puts in
// place together) with their sizes beside the current files' (0 for one that is missing), all in
// bytes, and the advice (the larger file; sizes that tell nothing; Yes for a reindex's copies), and
// decides.  Invariant: nothing is deleted or renamed unless the user chose the copy; refusing
// names every copy present and what to do with each, asks the program to end (exit code 1) and
// changes no file; so does a rename that fails (after an error report).
//
// Copies that a reindex of the record engine left (isam_reindex.h) are known by its mark
// (reindex_mark.h): they are sound and newer than the files in place, which stay refused until the
// copies move in, so the recovery moves them in without a question and removes the mark.
//
// Copies are acted on only under the opening lock of X.DIA (saved_copies.h, CopiesLock), which a
// running reindex holds to its end: held past the wait an open beside a reindex waits, the recovery
// touches nothing and reports a failed open (10355, "a reindex holds the file ..."; the program is
// to end).  The lock is not held while the user is asked, nor while a box is shown.
#pragma once

#include <string>

// The data-file check: X.SAV (beside X.DAT, or where X.DAT is missing).  False when the user
// refused, a rename failed or a reindex holds the file (the program is to end).
bool RecoverSaveCopy(const std::string& name);
// The index check: X.IX~ (the current index may be missing).  False when the user refused or a
// reindex holds the file.
bool RecoverIndexCopy(const std::string& name);
// The folder of `name` followed by the first 12 characters of its file name.
std::string RecoveryBaseName(const std::string& name);
