// The check that every file the tool opens in the company folder is the folder's own regular file:
// the settings files (PRINFO.DAT, PRDEPT.DAT, PRACCNO.DAT, MESSAGE.BOX, QZACC.INI) and, for each record file
// (PRFILE01, PRFILE02, PRFILE03), its data, index and station files with every copy and journal a
// mend makes beside them (.DAT .IX .DIA .SAV .IX~ .RMK .RDX .RIX .JNL .JN1-.JN9).
//
// A folder received from elsewhere may hold a symbolic link in a file's place, leading to a file
// outside it (another company's, or any file the user may write), or a FIFO, device or socket; or a
// record file of more than one name (hard links: a folder copied with `cp -al`, or restored from a
// hard-link snapshot), which is another folder's file as much as this one's.  The tool would read,
// lock, cut or rewrite the file behind it, so the company is refused before anything is read or
// written: an error box names the first such file and what stands there (for a file of several
// names, how many), and the program is to end (exit code 1).  The settings files are replaced by a
// rename at each save, which leaves their other names as they were: those may have several.  A
// missing file is fine (the tool creates its own); a folder in a file's place is left to the open,
// which reports it.
#pragma once

// True when no file of the list in the current folder is a link or a special file, nor a record
// file of several names; otherwise the box has been shown and the program end requested.
bool CompanyFilesAreItsOwn();
