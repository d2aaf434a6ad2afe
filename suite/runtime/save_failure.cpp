#include "suite/runtime/save_failure.h"

#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
#include "suite/runtime/user_interface.h"
#include "suite/texts/number_text.h"

namespace {

std::string CannotSave(const std::string& name) {
  return std::string("ไม่สามารถบันทึกแฟ้ม "_cp874) + name + std::string(" ได้"_cp874);
}

constexpr std::string_view kFileAsItWas = "แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874;

}  // namespace

std::string CannotSaveFileText(const std::string& name) { return CannotSave(name) + " " + std::string(kFileAsItWas); }

void ReportSaveFailure(const std::string& name, Integer ioResult) {
  ShowErrorBox(CannotSave(name) + " (" + IntToText(ioResult) + ": " + InOutErrorMessage(ioResult) + ") " +
               std::string(kFileAsItWas));
}

void ReportChangedElsewhere(const std::string& name) {
  ShowErrorBox(std::string("ไม่ได้บันทึกแฟ้ม "_cp874) + name +
               std::string(" เพราะมีการแก้ไขแฟ้มนี้จากเครื่องอื่นหรือโปรแกรมอื่นระหว่างนี้ "_cp874) + std::string(kFileAsItWas));
}
