// What the wrapper does with a record file refused with 10010 ("File defect, that can be corrected
// by reindexing": a program ended in the middle of a change outside save mode), or refused because
// its index lost its key headers (missing, cut or overwritten: IsamIndexKeyHeadersLost, which the
// caller's key table mends) or its dialog file holds a save-mode journal that cannot be undone
// (10180, which the reindex keeps aside as NAME.JNL): it asks the user
// whether to reindex the file now (Yes being the default) and, on Yes, reindexes it
// (suite/isam/reindex/isam_reindex.h) with the keys the caller's key builder reads from each
// record, or, without a builder, with the entries the old index still holds; then tells the user
// how many records every key now lists and what could not be restored (where records are left
// unlisted the file stays refused, and the box says what lists them; where records that may have
// been written lie beyond a short file's end, the box says the mend is not whole and advises a
// backup instead of reporting it finished).  Texts are code page 874.
#pragma once

#include <string>

#include "suite/isam/check/record_keys.h"
#include "suite/wrapper/data_file.h"

enum class ReindexOutcome {
  Reindexed,   // the file is mended: open it again
  Declined,    // the user said No: nothing was changed
  Failed,      // the reindex failed; IsamErrorCode (and IsamErrorDetail) say why
};

// What the open met, as the question names it after the refusal's number and text.
enum class ReindexCause {
  ChangeCutShort,   // "แฟ้มข้อมูล <name> ไม่ได้ถูกปิดอย่างถูกต้อง เพราะโปรแกรมหยุดทำงานกลางคัน" (10010)
  IndexLost,        // "ดัชนีของแฟ้มข้อมูล <name> หายไปหรือเสียหาย": the index lost its key headers
  // "แฟ้มข้อมูล <name> มีการแก้ไขที่ค้างอยู่ซึ่งย้อนกลับไม่ได้" (10180): a save-mode journal that cannot be
  // undone, which the reindex keeps under a name of its own
  JournalLost,
  // "แฟ้มข้อมูล <name>.DAT สั้นกว่าที่ส่วนหัวของแฟ้มระบุ ..." (a data file shorter than the records its
  // header counts, whatever else the open met: its index may be lost too): how many records it
  // holds whole and how many known written lie beyond its end (records_beyond_end.h), which no
  // reindex brings back, or that the index cannot tell, with the advice to restore a backup
  DataFileShort,
};
struct ReindexRefusal {
  Integer code = 0;
  ReindexCause cause = ReindexCause::ChangeCutShort;
  // The index lost its key headers: the command that mends it needs the caller's key table.
  bool indexLost = false;
};

// The keys of a record as the caller's builder gives them (each cut to 100 characters, as an add
// inserts them), for the reindex and the check; empty without a builder.
IsamKeyDeriver BuilderKeys(KeyBuilder builder, Word keyCount);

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
