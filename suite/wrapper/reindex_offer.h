// What the wrapper does with a record file refused with 10010 ("File defect, that can be corrected
// by reindexing": a program ended in the middle of a change outside save mode): it asks the user
// whether to reindex the file now (Yes being the default) and, on Yes, reindexes it
// (suite/isam/reindex/isam_reindex.h) with the keys the caller's key builder reads from each
// record, or, without a builder, with the entries the old index still holds; then tells the user
// that it is done and what could not be restored.  Texts are code page 874.
#pragma once

#include <string>

#include "suite/wrapper/data_file.h"

enum class ReindexOutcome {
  Reindexed,   // the file is mended: open it again
  Declined,    // the user said No: nothing was changed
  Failed,      // the reindex failed; IsamErrorCode (and IsamErrorDetail) say why
};

ReindexOutcome OfferReindex(const std::string& name, Word keyCount, const KeyTableEntry* keys, KeyBuilder builder);

// The line that names the command which mends the file, for the report of a refused open.
std::string ReindexCommandText(const std::string& name);
// "ไม่สามารถสร้างดัชนีของแฟ้มข้อมูล <name> ใหม่ได้." (cannot rebuild the index of data file <name>).
std::string CannotReindexText(const std::string& name);
