#include "app/startup/payroll_start.h"

#include "app/records/ledger_link.h"
#include "app/startup/own_company_files.h"
#include "app/startup/payroll_files.h"
#include "app/records/payroll_record_files.h"
#include "app/settings/payroll_settings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "suite/settings/configuration.h"
#include "suite/wrapper/data_file.h"
#include "suite/wrapper/fatal_error.h"
#include "suite/settings/ini_settings.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/user_interface.h"

namespace {

constexpr Byte kNetworkMode = 2;
constexpr Integer kPageBuffers = 500;

// Whether the company's files are open and still to be written back and closed.
bool companyOpen = false;

bool EnterFolder(const std::string& folder) {
  ChDir(folder);
  if (const Integer result = IOResult(); result != 0) {
    ShowErrorBox(InOutErrorMessage(result));
    RequestProgramEnd(1);
    return false;
  }
  if (!FileExists(kPayrollSettingsFileName)) {
    // The second line says where the file was looked for and what makes it: a company created in
    // the company dialog has a folder, but only the payroll program writes its files.
    ShowErrorBox(std::string("ไม่พบแฟ้มข้อมูลของโปรแกรมเงินเดือนและค่าแรง"_cp874) + "\n" +
                 std::string("ไดเร็คทอรี่ "_cp874) + folder + std::string(" ไม่มีแฟ้ม "_cp874) +
                 kPayrollSettingsFileName +
                 std::string(": ต้องตั้งกิจการนี้ด้วยโปรแกรมเงินเดือนและค่าแรงก่อน"_cp874));
    RequestProgramEnd(1);
    return false;
  }
  return true;
}

// Ends a start that stopped half-way: closes what is open, writes nothing back.
void AbandonStart() {
  ClosePayrollRecordFiles();
  CloseLedgerFile();
  IsamExit();
}

}  // namespace

bool HoldsPayrollFiles(const std::string& Folder) {
  return FileExists(IncludeTrailingPathDelimiter(Folder) + kPayrollSettingsFileName);
}

bool StartRecordEngine() {
  IsamInit(kNetworkMode, kPageBuffers);
  if (!IsamLastOK) {
    IsamFatalError(IsamErrorCode);
    return false;
  }
  SaveModeSwitch = SaveModeSetting;
  return true;
}

bool StartPayrollCompany(const std::string& folder) {
  if (!EnterFolder(folder) || !CompanyFilesAreItsOwn()) return false;
  LoadConfiguration();
  if (!StartRecordEngine()) return false;
  SaveModeSwitch = false;
  FlushAfterChange = false;
  if (!OpenPayrollFiles()) {
    AbandonStart();
    return false;
  }
  companyOpen = true;
  return true;
}

void ClosePayrollCompany() {
  if (!companyOpen) return;
  companyOpen = false;
  ClosePayrollFiles();
  IsamExit();
}
