#include "suite/runtime/save_failure.h"

#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/sys_error_text.h"
#include "suite/runtime/user_interface.h"
#include "suite/texts/number_text.h"

namespace {

std::string CannotSave(const std::string& name) {
  return std::string("ไม่สามารถบันทึกแฟ้ม "_cp874) + name + std::string(" ได้"_cp874);
}

// The cause as the classic text names it, or the system's text for a number it has none for.
std::string CauseText(Integer ioResult) {
  if (ioResult == FileHeldIOResult) return IntToText(ioResult) + ": " + SysErrorMessage(ERROR_SHARING_VIOLATION);
  const std::string classic = InOutErrorMessage(ioResult);
  const bool unnamed = classic.rfind("I/O error", 0) == 0 && ioResult < 100;
  return IntToText(ioResult) + ": " + (unnamed ? SysErrorMessage(static_cast<DWORD>(ioResult)) : classic);
}

constexpr std::string_view kFileAsItWas = "แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874;

}  // namespace

std::string CannotSaveFileText(const std::string& name) { return CannotSave(name) + " " + std::string(kFileAsItWas); }

void ReportSaveFailure(const std::string& name, Integer ioResult) {
  ShowErrorBox(CannotSave(name) + " (" + CauseText(ioResult) + ") " + std::string(kFileAsItWas));
}

void ReportChangedElsewhere(const std::string& name) {
  ShowErrorBox(std::string("ไม่ได้บันทึกแฟ้ม "_cp874) + name +
               std::string(" เพราะมีการแก้ไขแฟ้มนี้จากเครื่องอื่นหรือโปรแกรมอื่นระหว่างนี้ "_cp874) + std::string(kFileAsItWas));
}

void ReportSaveHeldElsewhere(const std::string& name) {
  ShowErrorBox(std::string("ไม่ได้บันทึกแฟ้ม "_cp874) + name + std::string(" เพราะโปรแกรมอื่นกำลังบันทึกแฟ้มนี้อยู่ "_cp874) +
               std::string(kFileAsItWas));
}

void ReportReadFailure(const std::string& name, Integer ioResult) {
  ShowErrorBox(std::string("ไม่สามารถอ่านแฟ้ม "_cp874) + name + std::string(" ได้ ("_cp874) + CauseText(ioResult) +
               std::string(") จึงใช้ค่าเริ่มต้นแทน"_cp874));
}
