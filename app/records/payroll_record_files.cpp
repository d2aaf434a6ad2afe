#include "app/records/payroll_record_files.h"

#include "app/records/employee_keys.h"
#include "app/records/employee_record.h"
#include "suite/wrapper/data_file.h"

IsamFileBlock* EmployeeFile = nullptr;
IsamFileBlock* PayFile = nullptr;
IsamFileBlock* TaxFile = nullptr;

namespace {

constexpr KeyTableEntry kEmployeeKeys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};
constexpr KeyTableEntry kPayKeys[] = {{13, 1}, {13, 1}};
constexpr KeyTableEntry kTaxKeys[] = {{6, 0}};

// `builder` reads a record's keys, to reindex a file refused with 10010 (none: the entries its index
// still holds).
template <size_t N>
bool Open(IsamFileBlock*& fb, const char* name, Integer recordLength, const KeyTableEntry (&keys)[N],
          KeyBuilder builder) {
  OpenDataFile(fb, name, recordLength, static_cast<Word>(N), keys, builder);
  if (!DataFileCallOK) fb = nullptr;
  return DataFileCallOK;
}

void CloseIfOpen(IsamFileBlock*& fb) {
  if (fb != nullptr) CloseDataFile(fb);
  fb = nullptr;
}

}  // namespace

bool OpenEmployeeFile() {
  return Open(EmployeeFile, "PRFILE01", employee_record::kSize, kEmployeeKeys, BuildEmployeeKey);
}
bool OpenPayFile() { return Open(PayFile, "PRFILE02", kPayRecordSize, kPayKeys, nullptr); }
bool OpenTaxFile(KeyBuilder taxKeys) { return Open(TaxFile, "PRFILE03", kTaxRecordSize, kTaxKeys, taxKeys); }

void ClosePayrollRecordFiles() {
  CloseIfOpen(EmployeeFile);
  CloseIfOpen(TaxFile);
  CloseIfOpen(PayFile);
}
