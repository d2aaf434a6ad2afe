#include "app/startup/own_company_files.h"

#include <string>

#include "app/records/departments.h"
#include "app/records/income_types.h"
#include "app/settings/payroll_settings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/files/file_node.h"
#include "platform/os/paths/path.h"
#include "suite/runtime/program_end.h"
#include "suite/runtime/user_interface.h"
#include "suite/settings/company_settings.h"

namespace {

constexpr const char* kSettingsFiles[] = {kPayrollSettingsFileName, kDepartmentFileName, kIncomeTypeFileName,
                                          "MESSAGE.BOX", "QZACC.INI"};
constexpr const char* kRecordFiles[] = {"PRFILE01", "PRFILE02", "PRFILE03"};
// Every file the engine, its mends and the wrapper's recovery open, create or rename beside a record
// file of that name.
constexpr const char* kRecordFileExtensions[] = {".DAT", ".IX",  ".DIA", ".SAV", ".IX~", ".RMK", ".RDX", ".RIX",
                                                 ".JNL", ".JN1", ".JN2", ".JN3", ".JN4", ".JN5", ".JN6", ".JN7",
                                                 ".JN8", ".JN9"};

// What stands in the file's place, as the box says it.
std::string NodeText(TFileNode node, const std::string& linkTarget) {
  switch (node) {
    case TFileNode::Link:
      return std::string("ลิงก์ (symbolic link) ที่ชี้ไปยัง "_cp874) + linkTarget;
    case TFileNode::Fifo:
      return std::string("ท่อข้อมูล (FIFO) ไม่ใช่แฟ้มข้อมูล"_cp874);
    case TFileNode::Device:
      return std::string("อุปกรณ์ (device) ไม่ใช่แฟ้มข้อมูล"_cp874);
    default:
      return std::string("socket ไม่ใช่แฟ้มข้อมูล"_cp874);
  }
}

bool Refuse(const std::string& name, TFileNode node, const std::string& linkTarget) {
  ClearCompanyAutoSelect();
  ShowErrorBox(std::string("ไม่สามารถเปิดข้อมูลของบริษัทนี้ได้: "_cp874) + name +
               std::string(" ในโฟลเดอร์ของบริษัทเป็น"_cp874) + NodeText(node, linkTarget) +
               std::string(" โปรแกรมใช้ได้เฉพาะแฟ้มข้อมูลจริงที่อยู่ในโฟลเดอร์ของบริษัทเท่านั้น"
                           " และยังไม่ได้อ่านหรือเขียนแฟ้มใด ให้นำแฟ้มข้อมูลจริงมาวางแทน"
                           " (เช่น คัดลอกโฟลเดอร์ของบริษัทมาใหม่โดยไม่มีลิงก์) แล้วเปิดโปรแกรมอีกครั้ง"_cp874));
  RequestProgramEnd(1);
  return false;
}

// False after the refusal when `name` is a link or a special file; the box names the entry as the
// folder spells it (prfile01.dia where that stands for PRFILE01.DIA).
bool Own(const std::string& name) {
  std::string target;
  const TFileNode node = FileNodeOf(name, &target);
  return node == TFileNode::Folder || IsRegularOrMissing(node) ||
         Refuse(ProgramPathOfNative(ResolvePath(name)), node, target);
}

}  // namespace

bool CompanyFilesAreItsOwn() {
  for (const char* name : kSettingsFiles)
    if (!Own(name)) return false;
  for (const char* file : kRecordFiles)
    for (const char* extension : kRecordFileExtensions)
      if (!Own(std::string(file) + extension)) return false;
  return true;
}
