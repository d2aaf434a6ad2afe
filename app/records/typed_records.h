// Whole-file reads and writes of the payroll's small typed files (records of one fixed size stored
// back to back, no header), with the classic files' results.
//
// An open or rewrite that another program prevents (FileLockedIOResult) is retried, at most
// kHeldFileRetries more times, kHeldFilePauseMs apart on the platform's clock (locked_open.h); any
// other result ends the tries.  Records are whole: bytes after the last whole record are not part
// of the data.  A settings file that holds such bytes (a copy cut short) is reported when the start
// reads it (ReportCutTypedFile) and never rewritten by the run: its writers leave it as it is.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

// The result of an open of a file that does not exist.
inline constexpr Integer kFileNotFoundResult = 2;

// The file's first records, at most `maxRecords` of `recordSize` bytes each.
struct TypedRecords {
  std::vector<Byte> bytes;   // the records read, back to back
  Int64 fileRecords = 0;     // how many whole records the file holds
  Int64 strayBytes = 0;      // bytes after the last whole record (0 in a file of whole records)
};

// Opens `path` for reading and reads its first records.  Returns the IOResult: 0 when read, 2 when
// the file does not exist, anything else when it exists but cannot be read.
Integer ReadTypedRecords(const std::string& path, Integer recordSize, Integer maxRecords, TypedRecords& out);
// Makes `bytes` (whole records of `recordSize`) the whole file `path` through the platform's
// whole-file rewrite (whole_file.h): a failure or a kill at any moment leaves the old file or the
// new one whole.  Returns the IOResult; a file held elsewhere is retried as an open is.
Integer RewriteTypedRecords(const std::string& path, Integer recordSize, const std::vector<Byte>& bytes);
// The warning box of a file that exists but holds stray bytes after its last whole record: its name,
// its size, the record size, that the run goes on with the whole records read (or, with none, with
// `withoutRecords`) and never writes over the file.
void ReportCutTypedFile(const std::string& path, Integer recordSize, const TypedRecords& stored,
                        const std::string& withoutRecords);
// True when the file holds exactly `bytes` (whole records of `recordSize`) and nothing more.
bool HoldsExactly(const TypedRecords& stored, Integer recordSize, const std::vector<Byte>& bytes);
