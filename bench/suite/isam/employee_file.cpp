/*
 * Carries one employee file through a benchmark: a single-station creation, additions by competing
 * station processes, and a single-station reading back. The engine reports through the global
 * IsamLastOK, so a result that must outlive a later engine call is copied first.
 */
#include "bench/suite/isam/employee_file.h"

#include "platform/os/system/random.h"
#include "suite/isam/check/isam_check.h"
#include "suite/isam/env/isam_env.h"

IsamFileBlock* OpenAsStation(IsamEnv& env, const std::string& base) {
  IsamSetEnv(&env);
  Randomize();
  IsamInit(2, 500);
  IsamFileBlock* fb = nullptr;
  RetryWhileLocked([&] { IsamOpenFileBlock(fb, base, false, false, false, true); });
  return fb;
}

bool CreateEmployeeFile(const std::string& base) {
  IsamInit(0, 8);
  const KeyTableEntry keys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};
  IsamCreateFileBlock(base, 2567, 5, keys);
  const bool ok = IsamLastOK;
  IsamExit();
  return ok;
}

bool AddEmployeeRows(IsamFileBlock* fb, const std::vector<EmployeeRow>& rows, std::size_t first, std::size_t count) {
  std::string buffer;   // one reused record buffer, as in the import
  for (std::size_t i = first; i < first + count; ++i) {
    buffer = rows[i].record;
    RetryWhileLocked([&] { IsamLockFileBlock(fb); });
    Integer ref = 0;
    IsamAddRecord(fb, ref, buffer.data());
    // Engine key numbers start at 1, so key[0] goes in as key 1; a failure ends the loop with
    // IsamLastOK still false.
    for (int k = 0; k < 5 && IsamLastOK; ++k) IsamInsertKey(fb, k + 1, ref, rows[i].key[k]);
    // Kept across the unlock, which runs even after a failed add so that other stations are not
    // held up.
    const bool ok = IsamLastOK;
    IsamUnlockFileBlock(fb);
    if (!ok || !IsamLastOK) return false;
  }
  return true;
}

bool EmployeeFileHolds(const std::string& base, const std::vector<EmployeeRow>& rows, std::size_t added) {
  if (!IsamCheckFile(base).Ok()) return false;
  IsamInit(0, 500);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, base, false, false, false, false);
  // The count rules out surplus records, the loop below missing or altered ones.
  bool ok = fb && IsamUsedRecords(fb) == static_cast<Integer>(added);
  std::string record(2567, '\0');
  for (std::size_t i = 0; i < added && ok; ++i) {
    Integer byCode = 0, byId = 0;
    IsamFindKey(fb, 1, byCode, rows[i].key[0]);
    IsamFindKey(fb, 2, byId, rows[i].key[1]);
    IsamReadRecord(fb, byCode, record.data(), false);
    ok = IsamLastOK && byCode == byId && record == rows[i].record;
  }
  if (fb) IsamCloseFileBlock(fb);
  IsamExit();
  return ok;
}
