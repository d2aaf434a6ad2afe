// The payroll's record files in the company folder as the engine holds them: each one's name
// (without extension; the engine adds .DAT, .IX and .DIA), record length, key table and key builder.
//
//   file      record  keys (maximum length, duplicates)                    key builder
//   PRFILE01  2,567   (9, no) (11, no) (26, yes) (40, yes) (20, yes)        BuildEmployeeKey
//   PRFILE03    705   (6, no)                                               BuildTaxKey
//   PRFILE02    142   (13, yes) (13, yes)                                   none (opened only)
//
// The tool opens its files with them (app/records/payroll_record_files.h) and adds records with
// their builders; the isam tool reads the keys of their records with the same builders, so that its
// check and reindex judge each record by the texts the tool gives it.
#pragma once

#include <algorithm>
#include <span>

#include "app/record_layouts/employee_keys.h"
#include "app/record_layouts/employee_record.h"
#include "app/record_layouts/tax_key.h"
#include "platform/core/runtime/types.h"
#include "suite/wrapper/data_file.h"

inline constexpr Integer kPayRecordSize = 142;
inline constexpr Integer kTaxRecordSize = 705;

struct PayrollRecordFile {
  const char* name;
  Integer recordLength;
  std::span<const KeyTableEntry> keys;
  KeyBuilder builder;   // nullptr: the tool never reads the file's records (PRFILE02)
  // Whether a record is in the file's layout, as far as the tool knows it (every text field it
  // reads no longer than its width); nullptr where the builder is.  A record out of it (one of
  // another program's layout) gives no keys worth comparing or rebuilding.
  bool (*inLayout)(const Byte* record);
};

inline constexpr KeyTableEntry kEmployeeKeys[] = {{9, 0}, {11, 0}, {26, 1}, {40, 1}, {20, 1}};
inline constexpr KeyTableEntry kTaxKeys[] = {{6, 0}};
inline constexpr KeyTableEntry kPayKeys[] = {{13, 1}, {13, 1}};

inline constexpr PayrollRecordFile kEmployeeFileLayout{"PRFILE01", employee_record::kSize, kEmployeeKeys,
                                                       BuildEmployeeKey, IsEmployeeRecord};
inline constexpr PayrollRecordFile kTaxFileLayout{"PRFILE03", kTaxRecordSize, kTaxKeys, BuildTaxKey, IsTaxRecord};
inline constexpr PayrollRecordFile kPayFileLayout{"PRFILE02", kPayRecordSize, kPayKeys, nullptr, nullptr};
// In the order the tool opens them.
inline constexpr PayrollRecordFile kPayrollRecordFiles[] = {kEmployeeFileLayout, kTaxFileLayout, kPayFileLayout};

// The payroll file whose record length and key table (each key's length and duplicates flag, in
// order) these are, or nullptr.  A file of that shape holds the payroll's records whatever it is
// called: nothing else in a record file tells who writes its records.
inline const PayrollRecordFile* PayrollFileOfLayout(Integer recordLength, std::span<const KeyTableEntry> keys) {
  const auto sameKey = [](const KeyTableEntry& a, const KeyTableEntry& b) {
    return a.KeyLength == b.KeyLength && a.AllowDups == b.AllowDups;
  };
  for (const PayrollRecordFile& f : kPayrollRecordFiles)
    if (f.recordLength == recordLength && std::ranges::equal(f.keys, keys, sameKey)) return &f;
  return nullptr;
}
