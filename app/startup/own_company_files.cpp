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

// A record file of more than one name: another folder's file too (a copy made with cp -al).
std::string HardLinkText(unsigned long names) {
  return std::string("แฟ้มที่มีชื่ออื่นอยู่ด้วย (hard link: แฟ้มนี้มี "_cp874) + std::to_string(names) +
         std::string(" ชื่อ) ซึ่งอาจเป็นแฟ้มของบริษัทอื่น การบันทึกลงแฟ้มนี้จะเปลี่ยนแฟ้มนั้นด้วย"_cp874);
}

// The box names the entry as the folder spells it (prfile01.dia where that stands for PRFILE01.DIA)
// and what stands there.
bool Refuse(const std::string& name, const std::string& standing) {
  ClearCompanyAutoSelect();
  ShowErrorBox(std::string("ไม่สามารถเปิดข้อมูลของบริษัทนี้ได้: "_cp874) + ProgramPathOfNative(ResolvePath(name)) +
               std::string(" ในโฟลเดอร์ของบริษัทเป็น"_cp874) + standing +
               std::string(" โปรแกรมใช้ได้เฉพาะแฟ้มข้อมูลจริงที่อยู่ในโฟลเดอร์ของบริษัทเท่านั้น"
                           " และยังไม่ได้อ่านหรือเขียนแฟ้มใด ให้นำแฟ้มข้อมูลจริงมาวางแทน"
                           " (เช่น คัดลอกโฟลเดอร์ของบริษัทมาใหม่โดยไม่มีลิงก์) แล้วเปิดโปรแกรมอีกครั้ง"_cp874));
  RequestProgramEnd(1);
  return false;
}

// False after the refusal when `name` is a link or a special file, or, for a file the engine
// writes in place (`inPlace`: a record file's), a regular file of more than one name.  A file
// replaced by a rename at each save leaves its other names behind at the first save.
bool Own(const std::string& name, bool inPlace) {
  std::string target;
  const TFileNode node = FileNodeOf(name, &target);
  if (node != TFileNode::Folder && !IsRegularOrMissing(node)) return Refuse(name, NodeText(node, target));
  const unsigned long names = inPlace ? HardLinkCountOf(name) : 0;
  return names <= 1 || Refuse(name, HardLinkText(names));
}

}  // namespace

bool CompanyFilesAreItsOwn() {
  for (const char* name : kSettingsFiles)
    if (!Own(name, false)) return false;
  for (const char* file : kRecordFiles)
    for (const char* extension : kRecordFileExtensions)
      if (!Own(std::string(file) + extension, true)) return false;
  return true;
}
