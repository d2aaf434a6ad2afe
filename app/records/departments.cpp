/*
 * Loads the department records into the global Departments and writes them back, leaving the file
 * work to the slot-file routines.
 */
#include "app/records/departments.h"

#include "app/records/slot_file.h"
#include "app/records/typed_records.h"
#include "suite/wrapper/fatal_error.h"

std::vector<Byte> Departments;

bool ReadDepartments() {
  const Integer result = ReadSlotFile(kDepartmentFileName, kDepartmentRecordSize, Departments);
  // A missing file is no error: an empty one is created, and only a failure to create it is
  // reported.
  if (result == kFileNotFoundResult) {
    if (const Integer created = RewriteTypedRecords(kDepartmentFileName, kDepartmentRecordSize, {}); created != 0) {
      FileFatalErrorText(created, CannotCreateFileText(kDepartmentFileName));
      return false;
    }
    return true;
  }
  if (result != 0) FileFatalErrorText(result, CannotOpenFileText(kDepartmentFileName));
  return result == 0;
}

bool WriteDepartments() {
  // The callback is empty because no department bytes are edited here.
  return RewriteSlotFileIfChanged(kDepartmentFileName, kDepartmentRecordSize, Departments, [](std::vector<Byte>&) {});
}

void ReleaseDepartments() { Departments = {}; }
