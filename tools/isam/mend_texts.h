// The mends isam names: after a refusal of a damaged file, after a reindex that left records
// unlisted, and after each problem of check.  Each, followed to the letter, ends with every record
// in use listed under every key.
//
// isam reads the records of its own layout only.  For the files of the payroll tool (PRFILE01,
// PRFILE03: records of the tool's layout, whose keys the tool's key builders read) the tool's own
// reindex comes first: Yes at its next start, which it offers for a file refused with 10010.  isam's
// reindex of such a file takes the keys from the entries the old index still holds and leaves the
// file refused where those miss a record, so that the tool's reindex is offered.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/reindex/isam_reindex.h"

// Whether `name` (code page 874) is one of the payroll tool's files that its reindex reads: the
// first 12 characters of its own name, without case, PRFILE01 or PRFILE03, and the record length
// the tool gives that file.
bool IsPayrollToolFile(const std::string& name);

// The line after a refusal with error `code` ("" for a failure that is no damage to the files);
// `opening`: the open refused the file (OpenFlag 1 there is a program that ended in the middle of
// a change).  `name` is code page 874; the text is UTF-8.
std::string RefusalMend(const std::string& name, Integer code, bool opening);
// What lists the records a reindex of `name` left unlisted (the file left refused).
std::string UnlistedMend(const std::string& name, IsamReindexMend mend);
// What check names as the mends of the problems of `name`.
IsamCheckMends CheckMends(const std::string& name);
// What mends a file of another layout than isam's that repair found damaged.
std::string OtherLayoutMend(const std::string& name);
