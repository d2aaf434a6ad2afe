#include "app/records/payroll_record_files.h"

#include "app/record_layouts/record_file_keys.h"
#include "suite/wrapper/data_file.h"

IsamFileBlock* EmployeeFile = nullptr;
IsamFileBlock* PayFile = nullptr;
IsamFileBlock* TaxFile = nullptr;

namespace {

// The file's builder reads a record's keys, to reindex a file refused with 10010 (none: the entries
// its index still holds).
bool Open(IsamFileBlock*& fb, const PayrollRecordFile& file) {
  OpenDataFile(fb, file.name, file.recordLength, static_cast<Word>(file.keys.size()), file.keys.data(), file.builder);
  if (!DataFileCallOK) fb = nullptr;
  return DataFileCallOK;
}

void CloseIfOpen(IsamFileBlock*& fb) {
  if (fb != nullptr) CloseDataFile(fb);
  fb = nullptr;
}

}  // namespace

bool OpenEmployeeFile() { return Open(EmployeeFile, kEmployeeFileLayout); }
bool OpenPayFile() { return Open(PayFile, kPayFileLayout); }
bool OpenTaxFile() { return Open(TaxFile, kTaxFileLayout); }

void ClosePayrollRecordFiles() {
  CloseIfOpen(EmployeeFile);
  CloseIfOpen(TaxFile);
  CloseIfOpen(PayFile);
}
