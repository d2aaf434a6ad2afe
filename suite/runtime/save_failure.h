// Telling the user that a file the suite rewrites whole (a settings file, the company list, a
// payroll file written back) could not be saved.  Such a rewrite never cuts the file
// (platform/os/classic_files/whole_file.h), so the message can promise that the file is as it was,
// except for the one failure that comes after the new file took the old one's place: the folder's
// sync (UnconfirmedSaveIOResult), which has a message of its own.
//
// Texts are code page 874: "ไม่สามารถบันทึกแฟ้ม <name> ได้" (the file <name> cannot be saved),
// then the cause as "(<number>: <the classic text>)" (the system's text for a number the classic
// texts do not name: "31: A device attached to the system is not functioning"; for 255, a file
// another program holds, the system's text of a sharing violation), then "แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง" (the
// file stays as it was).  A save that another station's change meanwhile stopped says
// "ไม่ได้บันทึกแฟ้ม <name> เพราะมีการแก้ไขแฟ้มนี้จากเครื่องอื่นหรือโปรแกรมอื่นระหว่างนี้" (<name> was
// not saved because it was changed from another machine or program meanwhile), then the same end.
// A save given up because another program kept saving the file past the bound says
// "ไม่ได้บันทึกแฟ้ม <name> เพราะโปรแกรมอื่นกำลังบันทึกแฟ้มนี้อยู่" (<name> was not saved because
// another program is saving it), then the same end.  A settings file that exists but cannot be
// read says "ไม่สามารถอ่านแฟ้ม <name> ได้" (the file <name> cannot be read), the cause, then
// "จึงใช้ค่าเริ่มต้นแทน" (so the defaults are used instead).  A save whose folder sync failed says
// "ได้เขียนข้อมูลใหม่ลงแฟ้ม <name> แล้ว แต่ดิสก์ไม่ยืนยันการเปลี่ยนแปลงในโฟลเดอร์ของแฟ้ม" (the new
// contents were written to <name>, but the disk did not confirm the change of its folder), the
// cause, then "หากไฟดับ แฟ้มเดิมอาจกลับมาแทนข้อมูลใหม่ ควรตรวจสอบดิสก์แล้วบันทึกอีกครั้ง" (after a
// power cut the old file may come back in place of the new contents; check the disk and save again).
#pragma once

#include <string>

#include "platform/core/runtime/types.h"

// "ไม่สามารถบันทึกแฟ้ม <name> ได้ แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง": the second box of a fatal report.
std::string CannotSaveFileText(const std::string& name);
// The second box of a fatal report of a save that failed with the classic result `ioResult`: the
// one above, or for UnconfirmedSaveIOResult the new contents written, not confirmed, and the advice.
std::string SaveFailedFileText(const std::string& name, Integer ioResult);
// The one error box of a save that failed with the classic result `ioResult`, the cause in it (its
// own wording for UnconfirmedSaveIOResult).
void ReportSaveFailure(const std::string& name, Integer ioResult);
// The error box of a save given up because the file changed since it was read.
void ReportChangedElsewhere(const std::string& name);
// The error box of a save given up while another program held the file's save lock.
void ReportSaveHeldElsewhere(const std::string& name);
// The error box of a settings file that exists but could not be read (classic result `ioResult`).
void ReportReadFailure(const std::string& name, Integer ioResult);
