// The mends isam names: after a refusal of a damaged file, after a reindex that left records
// unlisted, and after each problem of check.  Each, followed to the letter, ends with every record
// in use listed under every key.
//
// isam reads the keys of the records of its own layout, and those of the payroll tool's files whose
// keys the tool reads (PRFILE01, PRFILE03) with the tool's own key builders
// (app/record_layouts/record_file_keys.h): its reindex and the tool's (Yes at the tool's next start)
// rebuild such a file alike.  Where the index of one of the tool's files lost its key headers, the
// mends name the tool's key table, which the reindex then needs.
#pragma once

#include <string>

#include "app/record_layouts/record_file_keys.h"
#include "platform/core/runtime/types.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"

// The payroll tool's file that `name` (a program path, code page 874) is, or nullptr: the first 12 characters of
// its own name, without case, are the file's (PRFILE01, PRFILE02, PRFILE03), and its data header
// gives the record length the tool gives that file.
const PayrollRecordFile* PayrollToolFile(const std::string& name);
// The same for the file `name` whose records are `recordLength` bytes (the file open: its header is
// not read again, which a station's exclusive open would refuse).
const PayrollRecordFile* PayrollFileNamed(const std::string& name, Integer recordLength);

// The line after a refusal with error `code` ("" for a failure that is no damage to the files);
// `opening`: the open refused the file (OpenFlag 1 there is a program that ended in the middle of
// a change).  `name` is a program path (platform/os/paths/path.h); the text is UTF-8, the name in
// it spelled as on disk.
std::string RefusalMend(const std::string& name, Integer code, bool opening);
// What lists the records a reindex of `name` left unlisted (the file left refused).
std::string UnlistedMend(const std::string& name, IsamReindexMend mend);
// What check names as the mends of the problems of `name`.
IsamCheckMends CheckMends(const std::string& name);
// What mends a file of another layout than isam's that repair found damaged.
std::string OtherLayoutMend(const std::string& name);
