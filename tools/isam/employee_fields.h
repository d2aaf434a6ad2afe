// An employee record of PRFILE01 shown field by field, for `isam show`: each field named as
// docs/format-payroll-files.md names it, in the order of its offset, one "name: value" line each.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"

// The lines (code page 874, each ending in '\n') showing the employee record `record`
// (employee_record::kSize bytes): texts as stored (a length byte over its field's width is shown
// cut to the width and named), bytes and the status as numbers, amounts as the shortest decimal
// that reads back to the stored value.
std::string EmployeeFieldLines(const Byte* record);
