// What the wrapper does with a record file refused with 10010 ("File defect, that can be corrected
// by reindexing": a program ended in the middle of a change outside save mode), or refused because
// its index lost its key headers (missing, cut or overwritten: IsamIndexKeyHeadersLost, which the
// caller's key table mends): it asks the user
// whether to reindex the file now (Yes being the default) and, on Yes, reindexes it
// (suite/isam/reindex/isam_reindex.h) with the keys the caller's key builder reads from each
// record, or, without a builder, with the entries the old index still holds; then tells the user
// how many records every key now lists and what could not be restored (where records are left
// unlisted the file stays refused, and the box says what lists them).  Texts are code page 874.
#pragma once

#include <string>

#include "suite/wrapper/data_file.h"

enum class ReindexOutcome {
  Reindexed,   // the file is mended: open it again
  Declined,    // the user said No: nothing was changed
  Failed,      // the reindex failed; IsamErrorCode (and IsamErrorDetail) say why
};

// The refusal of the open the question names: its error, and whether the index lost its key headers
// ("ดัชนีของแฟ้มข้อมูล <name> หายไปหรือเสียหาย": the index of <name> is missing or damaged) rather than a
// change cut short.
struct ReindexRefusal {
  Integer code = 0;
  bool indexLost = false;
};

ReindexOutcome OfferReindex(const std::string& name, ReindexRefusal refusal, Word keyCount, const KeyTableEntry* keys,
                            KeyBuilder builder);

// The line that names what mends the file, for the report of a refused open: Yes at the next start
// first (with `fromRecords`: the caller's key builder reads every record's keys), then the command
// isam reindex in the company's folder, with `keyTable` (" LEN:DUP ...", the caller's key table)
// after the name where the index lost its key headers.
std::string ReindexCommandText(const std::string& name, bool fromRecords, const std::string& keyTable = "");
// The key table as isam reindex takes it: " LEN:DUP" for each key.
std::string KeyTableText(Word keyCount, const KeyTableEntry* keys);
// "ไม่สามารถสร้างดัชนีของแฟ้มข้อมูล <name> ใหม่ได้." (cannot rebuild the index of data file <name>).
std::string CannotReindexText(const std::string& name);
