// The optional link to the general-ledger file GLFILE01 (records of 1,248 bytes, keys (10, no)
// (11, no) (21, no)) in the ledger folder that PRINFO.DAT names.  The tool opens and closes the file
// and never reads its records.
//
// The ledger folder belongs to the ledger program and may lie anywhere (another drive, another
// company's folder), so the link only ever takes GLFILE01 as it finds it: it is made when the folder
// holds GLINFO.DAT, GLPCK.DAT and GLFILE01's data, index and station files, each a regular file
// (no link, FIFO, device or socket) that opens, no copy or mark of a mend lies beside GLFILE01, and
// the engine opens the file for reading as a station in network mode with records of 1,248 bytes.
// Otherwise the link stays off without a message.  It never creates, recovers, reindexes or writes
// a file there: an open for reading writes nothing (a station file that is not a whole station
// area is refused, not made anew), and its close leaves every file of the folder as it was.
#pragma once

#include <string>

#include "suite/isam/engine/isam_engine.h"

inline constexpr Integer kLedgerRecordSize = 1248;

extern IsamFileBlock* LedgerFile;
// Whether GLFILE01 was opened.
extern bool LedgerOpen;

// Makes the link for `folder` (at most 80 characters are used; an empty folder gives false).
bool OpenLedgerLink(const std::string& folder);
// Opens GLFILE01 under `workingName` (folder + "\GLFILE01") for reading, as it is; false (the
// engine's status cleared) when it cannot be, or holds records of another length.
bool OpenLedgerFile(const std::string& workingName);
void CloseLedgerFile();
