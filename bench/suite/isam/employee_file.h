// The employee file as the record-file benchmarks' stations use it: created with the import's
// five keys, rows added one at a time under the Fileblock lock as the import adds them, and read
// back afterwards to tell whether anything acknowledged was lost.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/suite/isam/employee_rows.h"
#include "suite/isam/engine/isam_engine.h"

// Repeats `op` while it fails with a lock conflict (error class 2), up to 100,001 times.
template <class Op> void RetryWhileLocked(Op op) {
  for (int i = 0; i <= 100000; ++i) {
    op();
    if (IsamLastOK || IsamErrorClass() != 2) return;
  }
}

class IsamEnv;
// A station process's start: the engine on `env` (random station number), started for network use,
// and `base` opened shared as a network station, retried while locked; nullptr when it does not open.
IsamFileBlock* OpenAsStation(IsamEnv& env, const std::string& base);

// Creates the employee file `base` (2,567-byte records, the five keys); false on failure.
bool CreateEmployeeFile(const std::string& base);

// Adds rows[first, first + count) to the open file: each record with its five keys under the
// Fileblock lock.  False at the first add that fails.
bool AddEmployeeRows(IsamFileBlock* fb, const std::vector<EmployeeRow>& rows, std::size_t first, std::size_t count);

// The file checks clean and holds exactly rows[0, added), each found by its code and identity
// keys with its whole record.
bool EmployeeFileHolds(const std::string& base, const std::vector<EmployeeRow>& rows, std::size_t added);
