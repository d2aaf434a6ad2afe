/*
 * Runs the start-up steps in a fixed order and, at the end, writes back and releases what they
 * loaded. The settings come first because the tax steps change them and the ledger folder is read
 * from them.
 */
#include "app/startup/payroll_files.h"

#include "app/records/bank_list.h"
#include "app/records/departments.h"
#include "app/records/income_types.h"
#include "app/records/ledger_link.h"
#include "app/records/message_lines.h"
#include "app/records/payroll_record_files.h"
#include "app/settings/payroll_settings.h"
#include "app/settings/tax_record.h"
#include "app/records/title_codes.h"
#include "suite/runtime/program_end.h"

namespace {

// A start-up step went through: it succeeded and the program is not to end.
bool Done(bool succeeded) { return succeeded && !ProgramEndRequested(); }

bool OpenSettingsFiles() {
  if (!Done(ReadPayrollSettings()) || !Done(ReadDepartments()) || !Done(ReadIncomeTypes())) return false;
  ReadMessageLines();
  return true;
}

bool OpenRecordFiles() {
  if (!Done(OpenEmployeeFile()) || !Done(OpenTaxFile()) || !Done(OpenPayFile())) return false;
  // The tax steps return nothing, so a requested program end is the only sign of failure.
  EnsureTaxRecord(false);
  if (ProgramEndRequested()) return false;
  UpgradeTaxRecord();
  return !ProgramEndRequested();
}

}  // namespace

bool OpenPayrollFiles() {
  if (!OpenSettingsFiles() || !OpenRecordFiles()) return false;
  FillBankList();
  ReadTitleCodes();
  // A ledger that does not open is only remembered, for the close; it does not fail the start by
  // itself.
  LedgerOpen = OpenLedgerLink(LedgerFolder());
  return !ProgramEndRequested();
}

void ClosePayrollFiles() {
  StampCloseDate();
  // The date is stamped before this so that the write carries it. If the check or write fails, the
  // other two lists are not written, but everything is still closed and released.
  if (CheckPeriodStart() && WritePayrollSettings()) {
    WriteDepartments();
    WriteIncomeTypes();
  }
  ClosePayrollRecordFiles();
  ReleaseDepartments();
  ReleaseIncomeTypes();
  ReleaseBankList();
  TitleCodes.clear();
  if (LedgerOpen) CloseLedgerFile();
}
