// The payroll's record files in the company folder, opened through the data-file wrapper: the
// employee file PRFILE01, the payroll file PRFILE02 and the tax-table file PRFILE03, each with the
// record length, key table and key builder of app/record_layouts/record_file_keys.h.
//
// Each opener leaves its file block null unless the open succeeded; after a failed open the wrapper
// has reported it and the program is to end (exit code 1).  A file refused with 10010 (a station
// ended in the middle of a change) is offered for reindexing first, its keys read from its records
// by the key builder where the file has one.
#pragma once

#include "suite/isam/engine/isam_engine.h"

extern IsamFileBlock* EmployeeFile;
extern IsamFileBlock* PayFile;
extern IsamFileBlock* TaxFile;

// Each returns DataFileCallOK.
bool OpenEmployeeFile();
bool OpenPayFile();
bool OpenTaxFile();
// Closes whichever of PRFILE01, PRFILE03 and PRFILE02 are open, in that order.
void ClosePayrollRecordFiles();
