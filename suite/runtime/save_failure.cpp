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

// A save whose new file took the old one's place but whose folder the disk did not confirm: the
// new bytes are what every program reads now, yet a power cut may bring the old file back.
std::string WrittenUnconfirmed(const std::string& name) {
  return std::string("ได้เขียนข้อมูลใหม่ลงแฟ้ม "_cp874) + name +
         std::string(" แล้ว แต่ดิสก์ไม่ยืนยันการเปลี่ยนแปลงในโฟลเดอร์ของแฟ้ม"_cp874);
}

constexpr std::string_view kPowerCutMayUndo =
    "หากไฟดับ แฟ้มเดิมอาจกลับมาแทนข้อมูลใหม่ ควรตรวจสอบดิสก์แล้วบันทึกอีกครั้ง"_cp874;

}  // namespace

std::string CannotSaveFileText(const std::string& name) { return CannotSave(name) + " " + std::string(kFileAsItWas); }

std::string SaveFailedFileText(const std::string& name, Integer ioResult) {
  if (ioResult == UnconfirmedSaveIOResult) return WrittenUnconfirmed(name) + " " + std::string(kPowerCutMayUndo);
  return CannotSaveFileText(name);
}

void ReportSaveFailure(const std::string& name, Integer ioResult) {
  if (ioResult == UnconfirmedSaveIOResult) {
    ShowErrorBox(WrittenUnconfirmed(name) + " (" + CauseText(ioResult) + ") " + std::string(kPowerCutMayUndo));
    return;
  }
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
